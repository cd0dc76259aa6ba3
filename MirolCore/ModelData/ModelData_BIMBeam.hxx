#ifndef ModelData_BIMBeam_HeaderFile
#define ModelData_BIMBeam_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A beam or member of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMBeam : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMBeam, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 12 in this order.
  enum SubType
  {
    NotDefined = 0,
    Beam = 1,
    Cornice,
    Diaphragm,
    EdgeBeam,
    GirderSegment,
    Hatstone,
    HollowCore,
    Joist,
    Lintel,
    PierCap,
    Spandrel,
    TBeam
  };

  //! A new beam, null until something is set.
  ModelData_BIMBeam();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
};

}

#endif
