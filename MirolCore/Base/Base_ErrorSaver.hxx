#ifndef Base_ErrorSaver_HeaderFile
#define Base_ErrorSaver_HeaderFile

#include <Base_Export.hxx>
#include <Base_HandledObject.hxx>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>
#include <TCollection_ExtendedString.hxx>

#include <boost/intrusive_ptr.hpp>

class TopoDS_Shape;

namespace mirol {
namespace internal {

//! Sink for problems found in single items during a conversion. Each operation takes
//! the item and three texts (message, context, detail); the base does nothing with them.
class MIROLCORE_EXPORT Base_ErrorSaver
{
public:
  virtual ~Base_ErrorSaver() {}

  //! A problem of an Open CASCADE object (export side).
  virtual void SaveImportError (const Handle (Standard_Transient)& /*theObject*/,
                                const TCollection_ExtendedString& /*theText1*/,
                                const TCollection_ExtendedString& /*theText2*/,
                                const TCollection_ExtendedString& /*theText3*/)
  {
  }

  //! A problem of a source entity.
  virtual void SaveImportError (const boost::intrusive_ptr<Base_HandledObject>& /*theObject*/,
                                const TCollection_ExtendedString& /*theText1*/,
                                const TCollection_ExtendedString& /*theText2*/,
                                const TCollection_ExtendedString& /*theText3*/)
  {
  }

  //! A problem of a shape (export side).
  virtual void SaveImportError (const TopoDS_Shape& /*theShape*/,
                                const TCollection_ExtendedString& /*theText1*/,
                                const TCollection_ExtendedString& /*theText2*/,
                                const TCollection_ExtendedString& /*theText3*/)
  {
  }
};

}
}

#endif
