#ifndef ModelData_BIMSlab_HeaderFile
#define ModelData_BIMSlab_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A slab of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMSlab : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMSlab, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 9 in this order.
  enum SubType
  {
    NotDefined = 0,
    ApproachSlab = 1,
    BaseSlab,
    Floor,
    Landing,
    Paving,
    Roof,
    Sidewalk,
    TrackSlab,
    Wearing
  };

  //! A new slab, null until something is set.
  ModelData_BIMSlab();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
};

}

#endif
