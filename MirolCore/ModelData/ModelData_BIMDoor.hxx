/*
 * Describes a door by two independent codes, its kind and the way it opens. Both are kept as
 * 32-bit integers in numbered class values inherited from the geometry element, and the accessors
 * only convert between enum and integer.
 */
#ifndef ModelData_BIMDoor_HeaderFile
#define ModelData_BIMDoor_HeaderFile

#include <ModelData_BIMGeometryElement.hxx>

namespace mirol {

//! A door of a BIM model.
class MIROLCORE_EXPORT ModelData_BIMDoor : public ModelData_BIMGeometryElement
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMDoor, ModelData_BIMGeometryElement)

  //! 0: not defined; 1 to 5 in this order.
  enum SubType
  {
    NotDefined = 0,
    Door = 1,
    BoomBarrier,
    Gate,
    TrapDoor,
    Turnstile
  };

  //! 0: not defined; 1 to 23 in this order.
  enum OperationType
  {
    // Unscoped enumerators share the class's scope, where SubType already has NotDefined, so zero
    // needs another name here.
    NoOperationType = 0,
    // The later values count up from here, so a new enumerator in the middle would change the
    // meaning of stored numbers.
    DoublePanelDoubleSwing = 1,
    DoublePanelFolding,
    DoublePanelLiftingVertical,
    DoublePanelSingleSwing,
    DoublePanelSingleSwingOppositeLeft,
    DoublePanelSingleSwingOppositeRight,
    DoublePanelSliding,
    DoubleSwingLeft,
    DoubleSwingRight,
    FoldingToLeft,
    FoldingToRight,
    LiftingHorizontal,
    LiftingVerticalLeft,
    LiftingVerticalRight,
    RevolvingHorizontal,
    RevolvingVertical,
    RollingUp,
    SingleSwingLeft,
    SingleSwingRight,
    SlidingToLeft,
    SlidingToRight,
    SwingFixedLeft,
    SwingFixedRight
  };

  //! A new door, null until something is set.
  ModelData_BIMDoor();

  void SetSubType (SubType theValue) { SetClassValue (0, static_cast<std::int32_t> (theValue)); }
  SubType GetSubType() const noexcept { return static_cast<SubType> (ClassValue (0)); }
  // Slot 1; slot 0 holds the subtype.
  void SetOperationType (OperationType theValue) { SetClassValue (1, static_cast<std::int32_t> (theValue)); }
  OperationType GetOperationType() const noexcept { return static_cast<OperationType> (ClassValue (1)); }
};

}

#endif
