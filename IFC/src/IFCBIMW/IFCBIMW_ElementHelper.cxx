/*
 * Translates the model's numeric classifications into IFC enumeration values by way of their
 * literals. Each Convert overload passes its value and an ordered list of names to ByPosition,
 * which picks the name by position and has IFCSchema_EnumFromLiteral turn it into the enumerator.
 * The order of each list is therefore the mapping itself: it has to follow the numbering of the
 * model's enumeration, starting at 1, and not the order of the IFC one. Inserting or moving a name
 * silently changes the result for the values after it.
 */
#include <IFCBIMW_ElementHelper.hxx>

#include <IFCSchema_EnumTables.hxx>

#include <cstring>
#include <initializer_list>

namespace mirol {
namespace internal {

namespace {

//! The value of the literal at position theValue - 1 of theLiterals; NOTDEFINED when
//! theValue has no literal there.
template <typename E>
E ByPosition (std::int32_t theValue, std::initializer_list<const char*> theLiterals) noexcept
{
  // The lower bound is tested first, so zero and negative values never reach the cast to an
  // unsigned type. With the 12 beam names, 3 reads index 2 and gives DIAPHRAGM, while 0 and 13
  // fall through to NOTDEFINED.
  if (theValue >= 1 && static_cast<std::size_t> (theValue) <= theLiterals.size()) {
    const char* aLiteral = theLiterals.begin()[theValue - 1];
    E aResult;
    // The lookup takes a begin and end pointer, hence the strlen. aResult is uninitialized until
    // the lookup succeeds, so it is read only inside this branch.
    if (IFCSchema_EnumFromLiteral (aLiteral, aLiteral + std::strlen (aLiteral), aResult)) {
      return aResult;
    }
  }
  // Also reached when the name is in the list but the lookup rejects it, so a misspelt literal
  // shows up as NOTDEFINED and not as an error. E must have a NOTDEFINED enumerator.
  return E::NOTDEFINED;
}

}

IFCSchema_IfcBeamTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMBeam::SubType theValue) noexcept
{
  // The sub-type converts implicitly to std::int32_t here, as in the other overloads; a scoped
  // enumeration would need a cast.
  return ByPosition<IFCSchema_IfcBeamTypeEnum> (theValue,
    {"BEAM", "CORNICE", "DIAPHRAGM", "EDGEBEAM", "GIRDER_SEGMENT", "HATSTONE", "HOLLOWCORE", "JOIST", "LINTEL",
     "PIERCAP", "SPANDREL", "T_BEAM"});
}

IFCSchema_IfcColumnTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMColumn::SubType theValue) noexcept
{
  return ByPosition<IFCSchema_IfcColumnTypeEnum> (theValue,
    {"COLUMN", "PIERSTEM", "PIERSTEM_SEGMENT", "PILASTER", "STANDCOLUMN"});
}

IFCSchema_IfcDoorTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMDoor::SubType theValue) noexcept
{
  // Not alphabetical as a whole: DOOR comes first as value 1 and the other names follow, so
  // sorting this list would break the mapping.
  return ByPosition<IFCSchema_IfcDoorTypeEnum> (theValue, {"DOOR", "BOOM_BARRIER", "GATE", "TRAPDOOR", "TURNSTILE"});
}

IFCSchema_IfcDoorTypeOperationEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMDoor::OperationType theValue) noexcept
{
  // The longest list, with 23 names. Left and right variants are neighbours, so a shift by one
  // would swap the sides: 18 is SINGLE_SWING_LEFT and 19 SINGLE_SWING_RIGHT.
  return ByPosition<IFCSchema_IfcDoorTypeOperationEnum> (theValue,
    {"DOUBLE_PANEL_DOUBLE_SWING", "DOUBLE_PANEL_FOLDING", "DOUBLE_PANEL_LIFTING_VERTICAL",
     "DOUBLE_PANEL_SINGLE_SWING", "DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_LEFT",
     "DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_RIGHT", "DOUBLE_PANEL_SLIDING", "DOUBLE_SWING_LEFT",
     "DOUBLE_SWING_RIGHT", "FOLDING_TO_LEFT", "FOLDING_TO_RIGHT", "LIFTING_HORIZONTAL", "LIFTING_VERTICAL_LEFT",
     "LIFTING_VERTICAL_RIGHT", "REVOLVING_HORIZONTAL", "REVOLVING_VERTICAL", "ROLLINGUP", "SINGLE_SWING_LEFT",
     "SINGLE_SWING_RIGHT", "SLIDING_TO_LEFT", "SLIDING_TO_RIGHT", "SWING_FIXED_LEFT", "SWING_FIXED_RIGHT"});
}

IFCSchema_IfcFurnitureTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMFurniture::SubType theValue) noexcept
{
  return ByPosition<IFCSchema_IfcFurnitureTypeEnum> (theValue,
    {"BED", "CHAIR", "DESK", "FILECABINET", "SHELF", "SOFA", "TABLE", "TECHNICALCABINET"});
}

IFCSchema_IfcPlateTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMPlate::SubType theValue) noexcept
{
  return ByPosition<IFCSchema_IfcPlateTypeEnum> (theValue,
    {"BASE_PLATE", "COVER_PLATE", "CURTAIN_PANEL", "FLANGE_PLATE", "GUSSET_PLATE", "SHEET", "SPLICE_PLATE",
     "STIFFENER_PLATE", "WEB_PLATE"});
}

IFCSchema_IfcSlabTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMSlab::SubType theValue) noexcept
{
  // ROOF is value 6 here and means a slab used as a roof; it is unrelated to the roof types
  // converted below.
  return ByPosition<IFCSchema_IfcSlabTypeEnum> (theValue,
    {"APPROACH_SLAB", "BASESLAB", "FLOOR", "LANDING", "PAVING", "ROOF", "SIDEWALK", "TRACKSLAB", "WEARING"});
}

IFCSchema_IfcWindowTypePartitioningEnum
IFCBIMW_ElementHelper::Convert (ModelData_BIMWindow::PartitioningType theValue) noexcept
{
  // SINGLE_PANEL is value 3, after the two double-panel names, so the value is not the number of
  // panels.
  return ByPosition<IFCSchema_IfcWindowTypePartitioningEnum> (theValue,
    {"DOUBLE_PANEL_HORIZONTAL", "DOUBLE_PANEL_VERTICAL", "SINGLE_PANEL", "TRIPLE_PANEL_BOTTOM",
     "TRIPLE_PANEL_HORIZONTAL", "TRIPLE_PANEL_LEFT", "TRIPLE_PANEL_RIGHT", "TRIPLE_PANEL_TOP",
     "TRIPLE_PANEL_VERTICAL"});
}

IFCSchema_IfcRoofTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMRoof::SubType theValue) noexcept
{
  return ByPosition<IFCSchema_IfcRoofTypeEnum> (theValue,
    {"BARREL_ROOF", "BUTTERFLY_ROOF", "DOME_ROOF", "FLAT_ROOF", "FREEFORM", "GABLE_ROOF", "GAMBREL_ROOF",
     "HIPPED_GABLE_ROOF", "HIP_ROOF", "MANSARD_ROOF", "PAVILION_ROOF", "RAINBOW_ROOF", "SHED_ROOF"});
}

IFCSchema_IfcRailingTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMRailing::SubType theValue) noexcept
{
  return ByPosition<IFCSchema_IfcRailingTypeEnum> (theValue, {"BALUSTRADE", "FENCE", "GUARDRAIL", "HANDRAIL"});
}

IFCSchema_IfcStairTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMStair::SubType theValue) noexcept
{
  // The names run to 15, TWO_STRAIGHT_RUN_STAIR; a value of 16 gives NOTDEFINED.
  return ByPosition<IFCSchema_IfcStairTypeEnum> (theValue,
    {"CURVED_RUN_STAIR", "DOUBLE_RETURN_STAIR", "HALF_TURN_STAIR", "HALF_WINDING_STAIR", "LADDER",
     "QUARTER_TURN_STAIR", "QUARTER_WINDING_STAIR", "SPIRAL_STAIR", "STRAIGHT_RUN_STAIR",
     "THREE_QUARTER_TURN_STAIR", "THREE_QUARTER_WINDING_STAIR", "TWO_CURVED_RUN_STAIR", "TWO_QUARTER_TURN_STAIR",
     "TWO_QUARTER_WINDING_STAIR", "TWO_STRAIGHT_RUN_STAIR"});
}

IFCSchema_IfcWallTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMWall::SubType theValue) noexcept
{
  return ByPosition<IFCSchema_IfcWallTypeEnum> (theValue,
    {"MOVABLE", "PARAPET", "PARTITIONING", "PLUMBINGWALL", "RETAININGWALL", "SHEAR", "SOLIDWALL", "STANDARD",
     "WAVEWALL"});
}

IFCSchema_IfcWindowTypeEnum IFCBIMW_ElementHelper::Convert (ModelData_BIMWindow::SubType theValue) noexcept
{
  // WINDOW leads as value 1, out of alphabetical order like DOOR in the door list.
  return ByPosition<IFCSchema_IfcWindowTypeEnum> (theValue, {"WINDOW", "LIGHTDOME", "SKYLIGHT"});
}

}
}
