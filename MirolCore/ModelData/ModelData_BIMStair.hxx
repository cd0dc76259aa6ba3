#ifndef ModelData_BIMStair_HeaderFile
#define ModelData_BIMStair_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A stair or stair flight of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMStair : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMStair, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 15 in this order.
  enum SubType
  {
    NotDefined = 0,
    CurvedRunStair = 1,
    DoubleReturnStair,
    HalfTurnStair,
    HalfWindingStair,
    Ladder,
    QuarterTurnStair,
    QuarterWindingStair,
    SpiralStair,
    StraightRunStair,
    ThreeQuarterTurnStair,
    ThreeQuarterWindingStair,
    TwoCurvedRunStair,
    TwoQuarterTurnStair,
    TwoQuarterWindingStair,
    TwoStraightRunStair
  };

  //! A new stair, null until something is set.
  ModelData_BIMStair();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
};

}

#endif
