#ifndef ModelData_BIMElement_HeaderFile
#define ModelData_BIMElement_HeaderFile

#include <ModelData_BIMBaseObject.hxx>

namespace mirol {

//! Base of the BIM elements: geometry elements and composite elements.
class MIROLCORE_EXPORT ModelData_BIMElement : public ModelData_BIMBaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMElement, ModelData_BIMBaseObject)

  //! A handle without object.
  ModelData_BIMElement() = default;
};

}

#endif
