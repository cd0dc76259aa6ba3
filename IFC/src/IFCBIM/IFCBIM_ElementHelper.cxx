/*
 * Maps IFC enumerators to the integers that IFCBIM_ElementConverter casts to the sub-type,
 * operation and partitioning enums of the BIM classes. Zero is the common answer for an enumerator
 * without a number. Most overloads look the value up in a ValueTable, a function-local static
 * filled from literal names on the first call and only read afterwards. Three overloads instead
 * derive the number from the enumerator's position through FirstNine. The numbers are a contract
 * with the BIM enums, because the converter casts them without a check.
 */
#include <IFCBIM_ElementHelper.hxx>

#include <IFCSchema_EnumTables.hxx>

#include <array>
#include <cstring>
#include <initializer_list>

namespace mirol {
namespace internal {

namespace {

//! A table from literals to values; literals of other types or without entry give 0.
struct LiteralValue
{
  // Must be null-terminated, as its length is taken with strlen, and spelled as in the schema's
  // literal table.
  const char* Literal;
  std::int32_t Value;
};

//! The values of E's literals by ordinal, made from the literal table once.
template <typename E>
class ValueTable
{
public:
  // Entries are resolved by name, so their order in the list does not matter and the schema enum
  // may be reordered freely. A literal the schema does not know is skipped without notice, and its
  // value is then never returned. If a literal is listed twice, the last entry wins.
  explicit ValueTable (std::initializer_list<LiteralValue> theTable) noexcept
  {
    // The array has no initial values of its own, so without this fill the literals left out of
    // the list would give indeterminate numbers instead of 0.
    myValues.fill (0);
    for (const LiteralValue& anEntry : theTable) {
      E aValue;
      if (IFCSchema_EnumFromLiteral (anEntry.Literal, anEntry.Literal + std::strlen (anEntry.Literal), aValue)) {
        myValues[static_cast<std::size_t> (aValue)] = anEntry.Value;
      }
    }
  }

  std::int32_t operator() (E theValue) const noexcept
  {
    // A negative value wraps to a huge index here, so the single upper bound check turns it into 0
    // as well.
    const auto anIndex = static_cast<std::size_t> (theValue);
    return anIndex < myValues.size() ? myValues[anIndex] : 0;
  }

private:
  // One slot per literal of E, indexed by the enumerator's ordinal; this relies on the enumerators
  // counting up from 0.
  std::array<std::int32_t, IFCSchema_EnumCount<E>> myValues;
};

//! Nine literals numbered 1 to 9 in table order (plate, slab and partitioning types).
template <typename E>
std::int32_t FirstNine (E theValue) noexcept
{
  // Ordinal 0 gives 1 and ordinal 8 gives 9, while ordinal 9 and beyond, or a negative one, gives
  // 0. Unlike ValueTable this depends on the schema's order: a literal inserted among the first
  // nine would shift the numbers after it.
  const auto anIndex = static_cast<std::int32_t> (theValue);
  return anIndex >= 0 && anIndex < 9 ? anIndex + 1 : 0;
}

}

std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcBeamTypeEnum theValue) noexcept
{
  // The language initialises a local static once even if several threads make the first call
  // together, so the table can be shared by parallel walks. CORNICE gives 2, for instance, and a
  // beam literal not listed gives 0.
  static const ValueTable<IFCSchema_IfcBeamTypeEnum> THE_TABLE {
    {"BEAM", 1}, {"CORNICE", 2}, {"DIAPHRAGM", 3}, {"EDGEBEAM", 4}, {"GIRDER_SEGMENT", 5}, {"HATSTONE", 6},
    {"HOLLOWCORE", 7}, {"JOIST", 8}, {"LINTEL", 9}, {"PIERCAP", 10}, {"SPANDREL", 11}, {"T_BEAM", 12}};
  return THE_TABLE (theValue);
}

std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcColumnTypeEnum theValue) noexcept
{
  static const ValueTable<IFCSchema_IfcColumnTypeEnum> THE_TABLE {
    {"COLUMN", 1}, {"PIERSTEM", 2}, {"PIERSTEM_SEGMENT", 3}, {"PILASTER", 4}, {"STANDCOLUMN", 5}};
  return THE_TABLE (theValue);
}

// The numbers do not follow the alphabet: DOOR comes first with 1, ahead of BOOM_BARRIER with 2.
// They have to be kept as written rather than renumbered by sorting.
std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcDoorTypeEnum theValue) noexcept
{
  static const ValueTable<IFCSchema_IfcDoorTypeEnum> THE_TABLE {
    {"DOOR", 1}, {"BOOM_BARRIER", 2}, {"GATE", 3}, {"TRAPDOOR", 4}, {"TURNSTILE", 5}};
  return THE_TABLE (theValue);
}

// Numbers the way a door opens, apart from the door's sub-type, so the same number means different
// things in the two: 4 is DOUBLE_PANEL_SINGLE_SWING here and TRAPDOOR in the table above.
std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcDoorTypeOperationEnum theValue) noexcept
{
  // The DOUBLE_DOOR_ literals and REVOLVING have no value.
  static const ValueTable<IFCSchema_IfcDoorTypeOperationEnum> THE_TABLE {
    {"DOUBLE_PANEL_DOUBLE_SWING", 1}, {"DOUBLE_PANEL_FOLDING", 2}, {"DOUBLE_PANEL_LIFTING_VERTICAL", 3},
    {"DOUBLE_PANEL_SINGLE_SWING", 4}, {"DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_LEFT", 5},
    {"DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_RIGHT", 6}, {"DOUBLE_PANEL_SLIDING", 7}, {"DOUBLE_SWING_LEFT", 8},
    {"DOUBLE_SWING_RIGHT", 9}, {"FOLDING_TO_LEFT", 10}, {"FOLDING_TO_RIGHT", 11}, {"LIFTING_HORIZONTAL", 12},
    {"LIFTING_VERTICAL_LEFT", 13}, {"LIFTING_VERTICAL_RIGHT", 14}, {"REVOLVING_HORIZONTAL", 15},
    {"REVOLVING_VERTICAL", 16}, {"ROLLINGUP", 17}, {"SINGLE_SWING_LEFT", 18}, {"SINGLE_SWING_RIGHT", 19},
    {"SLIDING_TO_LEFT", 20}, {"SLIDING_TO_RIGHT", 21}, {"SWING_FIXED_LEFT", 22}, {"SWING_FIXED_RIGHT", 23}};
  return THE_TABLE (theValue);
}

std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcFurnitureTypeEnum theValue) noexcept
{
  static const ValueTable<IFCSchema_IfcFurnitureTypeEnum> THE_TABLE {
    {"BED", 1}, {"CHAIR", 2}, {"DESK", 3}, {"FILECABINET", 4}, {"SHELF", 5}, {"SOFA", 6}, {"TABLE", 7},
    {"TECHNICALCABINET", 8}};
  return THE_TABLE (theValue);
}

std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcPlateTypeEnum theValue) noexcept
{
  // BASE_PLATE 1 ... WEB_PLATE 9: the table order.
  return FirstNine (theValue);
}

std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcSlabTypeEnum theValue) noexcept
{
  // APPROACH_SLAB 1 ... WEARING 9: the table order.
  return FirstNine (theValue);
}

// Feeds the window's PartitioningType; its sub-type comes from the IfcWindowTypeEnum overload.
std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcWindowTypePartitioningEnum theValue) noexcept
{
  // DOUBLE_PANEL_HORIZONTAL 1 ... TRIPLE_PANEL_VERTICAL 9: the table order.
  return FirstNine (theValue);
}

// HIPPED_GABLE_ROOF is 8 and HIP_ROOF 9, so a new roof literal needs a number that the BIM enum
// also has, not merely a place in the list.
std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcRoofTypeEnum theValue) noexcept
{
  static const ValueTable<IFCSchema_IfcRoofTypeEnum> THE_TABLE {
    {"BARREL_ROOF", 1}, {"BUTTERFLY_ROOF", 2}, {"DOME_ROOF", 3}, {"FLAT_ROOF", 4}, {"FREEFORM", 5},
    {"GABLE_ROOF", 6}, {"GAMBREL_ROOF", 7}, {"HIPPED_GABLE_ROOF", 8}, {"HIP_ROOF", 9}, {"MANSARD_ROOF", 10},
    {"PAVILION_ROOF", 11}, {"RAINBOW_ROOF", 12}, {"SHED_ROOF", 13}};
  return THE_TABLE (theValue);
}

std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcRailingTypeEnum theValue) noexcept
{
  static const ValueTable<IFCSchema_IfcRailingTypeEnum> THE_TABLE {
    {"BALUSTRADE", 1}, {"FENCE", 2}, {"GUARDRAIL", 3}, {"HANDRAIL", 4}};
  return THE_TABLE (theValue);
}

// Reached for stairs only, since stair flights are converted without a sub-type. SPIRAL_STAIR
// gives 8, for example.
std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcStairTypeEnum theValue) noexcept
{
  static const ValueTable<IFCSchema_IfcStairTypeEnum> THE_TABLE {
    {"CURVED_RUN_STAIR", 1}, {"DOUBLE_RETURN_STAIR", 2}, {"HALF_TURN_STAIR", 3}, {"HALF_WINDING_STAIR", 4},
    {"LADDER", 5}, {"QUARTER_TURN_STAIR", 6}, {"QUARTER_WINDING_STAIR", 7}, {"SPIRAL_STAIR", 8},
    {"STRAIGHT_RUN_STAIR", 9}, {"THREE_QUARTER_TURN_STAIR", 10}, {"THREE_QUARTER_WINDING_STAIR", 11},
    {"TWO_CURVED_RUN_STAIR", 12}, {"TWO_QUARTER_TURN_STAIR", 13}, {"TWO_QUARTER_WINDING_STAIR", 14},
    {"TWO_STRAIGHT_RUN_STAIR", 15}};
  return THE_TABLE (theValue);
}

std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcWallTypeEnum theValue) noexcept
{
  // ELEMENTEDWALL and POLYGONAL have no value.
  static const ValueTable<IFCSchema_IfcWallTypeEnum> THE_TABLE {
    {"MOVABLE", 1}, {"PARAPET", 2}, {"PARTITIONING", 3}, {"PLUMBINGWALL", 4}, {"RETAININGWALL", 5},
    {"SHEAR", 6}, {"SOLIDWALL", 7}, {"STANDARD", 8}, {"WAVEWALL", 9}};
  return THE_TABLE (theValue);
}

// Here too the plain kind leads: WINDOW is 1, before LIGHTDOME with 2 and SKYLIGHT with 3.
std::int32_t IFCBIM_ElementHelper::Convert (IFCSchema_IfcWindowTypeEnum theValue) noexcept
{
  static const ValueTable<IFCSchema_IfcWindowTypeEnum> THE_TABLE {{"WINDOW", 1}, {"LIGHTDOME", 2}, {"SKYLIGHT", 3}};
  return THE_TABLE (theValue);
}

}
}
