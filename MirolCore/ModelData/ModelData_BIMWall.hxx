#ifndef ModelData_BIMWall_HeaderFile
#define ModelData_BIMWall_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A wall of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMWall : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMWall, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 9 in this order.
  enum SubType
  {
    NotDefined = 0,
    Movable = 1,
    Parapet,
    Partitioning,
    PlumbingWall,
    RetainingWall,
    Shear,
    SolidWall,
    Standard,
    WaveWall
  };

  //! A new wall, null until something is set.
  ModelData_BIMWall();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
};

}

#endif
