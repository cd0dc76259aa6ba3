#ifndef Base_ImportErrorHelper_HeaderFile
#define Base_ImportErrorHelper_HeaderFile

#include <Base_ErrorSaver.hxx>
#include <Base_Export.hxx>
#include <Base_HandledObject.hxx>
#include <Base_UTF16String.hxx>

#include <ShapeFix_Shape.hxx>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! Turns reports of shape services into import errors.
class MIROLCORE_EXPORT Base_ImportErrorHelper
{
public:
  //! The kinds of repair that theFixer (made by FixShape) reports, each once, sorted:
  //! the codes of its messages ("FixAdvFace.FixOrientation.MSG5"). Empty for a null fixer
  //! or one without a message registrator.
  static std::vector<std::string> FixShapeRepairs (const Handle (ShapeFix_Shape)& theFixer);

  //! Saves one import error per kind of repair of theFixer about theEntity:
  //! ("Shape healing: <kind>", theContext, "Shape healing: <kind>").
  static void AddErrorsFromFixShape (const Handle (ShapeFix_Shape)& theFixer,
                                     const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                     const mirol::Base_UTF16String& theContext, Base_ErrorSaver& theSaver);
};

}
}

#endif
