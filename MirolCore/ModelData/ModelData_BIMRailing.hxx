#ifndef ModelData_BIMRailing_HeaderFile
#define ModelData_BIMRailing_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A railing of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMRailing : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMRailing, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 4 in this order.
  enum SubType
  {
    NotDefined = 0,
    Balustrade = 1,
    Fence,
    GuardRail,
    HandRail
  };

  //! A new railing, null until something is set.
  ModelData_BIMRailing();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
};

}

#endif
