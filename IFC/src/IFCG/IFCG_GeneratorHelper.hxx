#ifndef IFCG_GeneratorHelper_HeaderFile
#define IFCG_GeneratorHelper_HeaderFile

#include <Base_UTF16String.hxx>
#include <IFCBase_Export.hxx>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace mirol {
namespace internal {

class Base_GeneratorV2;
class Base_RWInfo;
class IFC_ReaderParametersImpl;

//! Makes geometry generators outside a conversion.
class MIROLIFC_EXPORT IFCG_GeneratorHelper
{
public:
  //! The generator IFCG_GeneratorBuilder::Build makes, except that its messages stay in
  //! the generator (no error saver): they do not become import errors of theInfo.
  static boost::shared_ptr<Base_GeneratorV2> Create (const mirol::Base_UTF16String& theName,
                                                     const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                                     const std::shared_ptr<Base_RWInfo>& theInfo, double theFuzzy,
                                                     double theUnitCoef, double theAngleCoef);

  //! Create with an empty name, default reader parameters, no read information, fuzzy
  //! value 1e-7 and both coefficients 1.0.
  static boost::shared_ptr<Base_GeneratorV2> Create();
};

}
}

#endif
