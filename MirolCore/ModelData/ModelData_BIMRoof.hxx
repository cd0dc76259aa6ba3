#ifndef ModelData_BIMRoof_HeaderFile
#define ModelData_BIMRoof_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A roof of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMRoof : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMRoof, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 13 in this order.
  enum SubType
  {
    NotDefined = 0,
    BarrelRoof = 1,
    ButterflyRoof,
    DomeRoof,
    FlatRoof,
    FreeForm,
    GableRoof,
    GambrelRoof,
    HippedGableRoof,
    HipRoof,
    MansardRoof,
    PavilionRoof,
    RainbowRoof,
    ShedRoof
  };

  //! A new roof, null until something is set.
  ModelData_BIMRoof();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
};

}

#endif
