#ifndef ModelData_BIMCustomGeometryElement_HeaderFile
#define ModelData_BIMCustomGeometryElement_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A geometry element of no other class, with an optional type text.
class MIROLCORE_EXPORT ModelData_BIMCustomGeometryElement : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMCustomGeometryElement, ModelData_BIMGeometryElement)

  //! A new element, null until something is set.
  ModelData_BIMCustomGeometryElement();

  const Base_UTF16String& Type() const noexcept;
  void SetType (const Base_UTF16String& theType);
};

}

#endif
