#ifndef ModelData_BIMWindow_HeaderFile
#define ModelData_BIMWindow_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A window of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMWindow : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMWindow, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 3 in this order.
  enum SubType
  {
    NotDefined = 0,
    Window = 1,
    LightDome,
    Skylight
  };

  //! 0: not defined; 1 to 9 in this order.
  enum PartitioningType
  {
    NoPartitioningType = 0,
    DoublePanelHorizontal = 1,
    DoublePanelVertical,
    SinglePanel,
    TriplePanelBottom,
    TriplePanelHorizontal,
    TriplePanelLeft,
    TriplePanelRight,
    TriplePanelTop,
    TriplePanelVertical
  };

  //! A new window, null until something is set.
  ModelData_BIMWindow();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
  void SetPartitioningType (PartitioningType theValue) { SetClassValue (1, static_cast<std::int32_t> (theValue)); }
  PartitioningType GetPartitioningType() const noexcept { return static_cast<PartitioningType> (ClassValue (1)); }
};

}

#endif
