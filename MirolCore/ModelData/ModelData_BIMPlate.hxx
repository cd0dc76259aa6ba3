#ifndef ModelData_BIMPlate_HeaderFile
#define ModelData_BIMPlate_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A plate of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMPlate : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMPlate, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 9 in this order.
  enum SubType
  {
    NotDefined = 0,
    BasePlate = 1,
    CoverPlate,
    CurtainPanel,
    FlangePlate,
    GussetPlate,
    Sheet,
    SplicePlate,
    StiffenerPlate,
    WebPlate
  };

  //! A new plate, null until something is set.
  ModelData_BIMPlate();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
};

}

#endif
