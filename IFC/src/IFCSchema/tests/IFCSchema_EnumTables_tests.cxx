/*
 * Checks the enumeration tables in both directions, through the raw Spirit rules and through the
 * IFCSchema_ helper functions. Rows of the case tables carry a pointer to a template
 * instantiation, which lets one loop run the same check for many enumeration types. Expected
 * values are plain numbers, since the tests pin where a literal stands in its list. RulesRoundTrip
 * takes one literal there and back, CheckEnumTable takes a whole list, and RunParse reports
 * partial and failed parses.
 */
#include <IFCSchema_EnumGenerateTable.hxx>
#include <IFCSchema_EnumParseTable.hxx>
#include <IFCSchema_EnumTableCheck.hxx>
#include <IFCSchema_EnumTables.hxx>
#include <IFCSchema_Enums.hxx>

#include <boost/spirit/include/karma_generate.hpp>
#include <boost/spirit/include/qi_parse.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace mirol {
namespace internal {
namespace {

//! Runs the raw start rules of E's tables: ".LIT." parses to theValue consuming all,
//! and theValue generates ".LIT.".
template <typename E>
testing::AssertionResult RulesRoundTrip (const char* theLiteral, std::uint32_t theValue)
{
  const std::string aDotted = std::string (".") + theLiteral + ".";
  const char* aFirst = aDotted.data();
  // Starts at a value that no row expects, so a parse that reports success without writing aParsed
  // fails the comparison below.
  E aParsed = static_cast<E> (0xffffffffu);
  // qi::parse advances aFirst and also succeeds when it stops early; only the last condition
  // catches a rule that leaves the closing dot unread.
  if (!boost::spirit::qi::parse (aFirst, aDotted.data() + aDotted.size(), GetEnumParseTable<E>(), aParsed)
      || static_cast<std::uint32_t> (aParsed) != theValue || aFirst != aDotted.data() + aDotted.size()) {
    return testing::AssertionFailure() << aDotted << " does not parse to " << theValue;
  }
  std::string anOut;
  std::back_insert_iterator<std::string> aSink (anOut);
  if (!boost::spirit::karma::generate (aSink, GetEnumGenerateTable<E>(), static_cast<E> (theValue))
      || anOut != aDotted) {
    return testing::AssertionFailure() << theValue << " generates \"" << anOut << "\"";
  }
  return testing::AssertionSuccess();
}

// The enumeration type is fixed inside the Check pointer, so rows of different types fit in one
// array; Type serves the failure message.
struct LiteralCase
{
  const char* Type;
  testing::AssertionResult (*Check) (const char*, std::uint32_t);
  const char* Literal;
  std::uint32_t Value;
};

// For PLANEANGLEUNIT the text ".PLANEANGLEUNIT." must parse to 21 and 21 must generate that text
// again. A literal inserted ahead of it shifts the number and fails the row.
TEST (IFCSchema_EnumTables, LiteralsStandAtTheirListedValues)
{
  const LiteralCase aCases[] = {
    {"IfcUnitEnum", &RulesRoundTrip<IFCSchema_IfcUnitEnum>, "LENGTHUNIT", 15},
    {"IfcUnitEnum", &RulesRoundTrip<IFCSchema_IfcUnitEnum>, "PLANEANGLEUNIT", 21},
    {"IfcUnitEnum", &RulesRoundTrip<IFCSchema_IfcUnitEnum>, "USERDEFINED", 29},
    {"IfcSIPrefix", &RulesRoundTrip<IFCSchema_IfcSIPrefix>, "MILLI", 11},
    {"IfcSIUnitName", &RulesRoundTrip<IFCSchema_IfcSIUnitName>, "METRE", 15},
    {"IfcDoorTypeOperationEnum", &RulesRoundTrip<IFCSchema_IfcDoorTypeOperationEnum>, "REVOLVING", 6},
    {"IfcBuildingElementProxyTypeEnum", &RulesRoundTrip<IFCSchema_IfcBuildingElementProxyTypeEnum>, "PROVISIONFORSPACE", 0},
    {"IfcCableCarrierFittingTypeEnum", &RulesRoundTrip<IFCSchema_IfcCableCarrierFittingTypeEnum>, "REDUCER", 0},
    {"IfcCableCarrierFittingTypeEnum", &RulesRoundTrip<IFCSchema_IfcCableCarrierFittingTypeEnum>, "BEND", 1},
    {"IfcLogical", &RulesRoundTrip<IFCSchema_IfcLogical>, "F", 0},
    {"IfcLogical", &RulesRoundTrip<IFCSchema_IfcLogical>, "T", 1},
    {"IfcLogical", &RulesRoundTrip<IFCSchema_IfcLogical>, "U", 2},
    {"IfcElementCompositionEnum", &RulesRoundTrip<IFCSchema_IfcElementCompositionEnum>, "PARTIAL", 2},
    {"IfcInternalOrExternalEnum", &RulesRoundTrip<IFCSchema_IfcInternalOrExternalEnum>, "INTERNAL", 4},
    {"IfcSpaceTypeEnum", &RulesRoundTrip<IFCSchema_IfcSpaceTypeEnum>, "SPACE", 5},
    {"IfcReinforcingBarRoleEnum", &RulesRoundTrip<IFCSchema_IfcReinforcingBarRoleEnum>, "STUD", 7},
    {"IfcReinforcingBarTypeEnum", &RulesRoundTrip<IFCSchema_IfcReinforcingBarTypeEnum>, "STUD", 8},
    {"IfcStairTypeEnum", &RulesRoundTrip<IFCSchema_IfcStairTypeEnum>, "CURVED_RUN_STAIR", 0},
    {"IfcRampTypeEnum", &RulesRoundTrip<IFCSchema_IfcRampTypeEnum>, "HALF_TURN_RAMP", 0},
    {"IfcRoofTypeEnum", &RulesRoundTrip<IFCSchema_IfcRoofTypeEnum>, "BARREL_ROOF", 0},
    {"IfcFastenerTypeEnum", &RulesRoundTrip<IFCSchema_IfcFastenerTypeEnum>, "GLUE", 0},
    {"IfcFacilityUsageEnum", &RulesRoundTrip<IFCSchema_IfcFacilityUsageEnum>, "LATERAL", 0},
    // The same text stands at each type's own value.
    {"IfcAddressTypeEnum", &RulesRoundTrip<IFCSchema_IfcAddressTypeEnum>, "SITE", 3},
    {"IfcAssemblyPlaceEnum", &RulesRoundTrip<IFCSchema_IfcAssemblyPlaceEnum>, "SITE", 1},
    {"IfcBuildingElementPartTypeEnum", &RulesRoundTrip<IFCSchema_IfcBuildingElementPartTypeEnum>, "INSULATION", 2},
    {"IfcCoveringTypeEnum", &RulesRoundTrip<IFCSchema_IfcCoveringTypeEnum>, "INSULATION", 4},
    {"IfcCableFittingTypeEnum", &RulesRoundTrip<IFCSchema_IfcCableFittingTypeEnum>, "CONNECTOR", 0},
  };
  for (const LiteralCase& aCase : aCases) {
    EXPECT_TRUE (aCase.Check (aCase.Literal, aCase.Value)) << aCase.Type << " " << aCase.Literal;
  }
}

// Whole lists, where the index in the braces is the expected value. Sorting the first list would
// move COMPLEX from 2 to 0, and sorting the third would move REVOLVING away from 6, so a table
// built in alphabetical order fails.
TEST (IFCSchema_EnumTables, ListsOutOfAsciiOrderKeepTheirOrder)
{
  // Seven literals also mean that the value 7 must have none, so the list has to be complete, down
  // to USERDEFINED and NOTDEFINED.
  EXPECT_TRUE (CheckEnumTable<IFCSchema_IfcBuildingElementProxyTypeEnum> (
    {"PROVISIONFORSPACE", "PROVISIONFORVOID", "COMPLEX", "ELEMENT", "PARTIAL", "USERDEFINED", "NOTDEFINED"}));
  EXPECT_TRUE (CheckEnumTable<IFCSchema_IfcCableCarrierFittingTypeEnum> (
    {"REDUCER", "BEND", "CONNECTOR", "CROSS", "JUNCTION", "TEE", "TRANSITION", "USERDEFINED", "NOTDEFINED"}));
  EXPECT_TRUE (CheckEnumTable<IFCSchema_IfcDoorTypeOperationEnum> (
    {"DOUBLE_DOOR_DOUBLE_SWING", "DOUBLE_DOOR_FOLDING", "DOUBLE_DOOR_SINGLE_SWING",
     "DOUBLE_DOOR_SINGLE_SWING_OPPOSITE_LEFT", "DOUBLE_DOOR_SINGLE_SWING_OPPOSITE_RIGHT", "DOUBLE_DOOR_SLIDING",
     "REVOLVING", "DOUBLE_PANEL_DOUBLE_SWING", "DOUBLE_PANEL_FOLDING", "DOUBLE_PANEL_LIFTING_VERTICAL",
     "DOUBLE_PANEL_SINGLE_SWING", "DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_LEFT",
     "DOUBLE_PANEL_SINGLE_SWING_OPPOSITE_RIGHT", "DOUBLE_PANEL_SLIDING", "DOUBLE_SWING_LEFT",
     "DOUBLE_SWING_RIGHT", "FOLDING_TO_LEFT", "FOLDING_TO_RIGHT", "LIFTING_HORIZONTAL", "LIFTING_VERTICAL_LEFT",
     "LIFTING_VERTICAL_RIGHT", "REVOLVING_HORIZONTAL", "REVOLVING_VERTICAL", "ROLLINGUP", "SINGLE_SWING_LEFT",
     "SINGLE_SWING_RIGHT", "SLIDING_TO_LEFT", "SLIDING_TO_RIGHT", "SWING_FIXED_LEFT", "SWING_FIXED_RIGHT",
     "USERDEFINED", "NOTDEFINED"}));
}

struct ParseOutcome
{
  bool Matched;
  std::uint32_t Value;
  std::size_t Consumed;
};

//! Parses theText with E's table, through the raw rule or the helper; the value starts
//! at a sentinel so that a failed parse shows whether it was touched.
template <typename E>
ParseOutcome RunParse (const std::string& theText, bool theRawRule)
{
  const char* aFirst = theText.data();
  const char* aLast = theText.data() + theText.size();
  // The 77 must stay different from the values that the successful rows expect, or an unwritten
  // value would pass as a match.
  E aValue = static_cast<E> (77);
  const bool aMatched = theRawRule ? boost::spirit::qi::parse (aFirst, aLast, GetEnumParseTable<E>().Rule, aValue)
                                   : IFCSchema_ParseEnum (aFirst, aLast, aValue);
  return {aMatched, static_cast<std::uint32_t> (aValue), static_cast<std::size_t> (aFirst - theText.data())};
}

// Run takes the text and the choice of raw rule or helper; one Expected serves both, so the two
// must agree.
struct ParseCase
{
  const char* Type;
  ParseOutcome (*Run) (const std::string&, bool);
  const char* Text;
  ParseOutcome Expected;
};

// Dots around a literal are optional and repeatable: "...HOME..." uses 3 + 4 + 3 = 10 characters.
// Text after the closing dots is left unread, so ".HOME.," stops at 6, before the comma. Without a
// dot behind the literal the match ends there: ".NOTDEFINEDX." uses 1 + 10 = 11.
TEST (IFCSchema_EnumTables, ParseTakesTheLongestLiteralBetweenAnyDots)
{
  const auto aBridgePart = &RunParse<IFCSchema_IfcBridgePartTypeEnum>;
  const auto anAddress = &RunParse<IFCSchema_IfcAddressTypeEnum>;
  // A failed parse must put the iterator back as well as keep the value, so Consumed is 0 even for
  // "...", which starts with readable dots.
  const ParseOutcome aNoMatch {false, 77, 0};
  const ParseCase aCases[] = {
    {"IfcBridgePartTypeEnum", aBridgePart, ".DECK.", {true, 1, 6}},
    {"IfcBridgePartTypeEnum", aBridgePart, ".DECK_SEGMENT.", {true, 2, 14}},
    {"IfcBridgePartTypeEnum", aBridgePart, ".DECK_SEG.", {true, 1, 5}}, // left on the '_'
    {"IfcBridgePartTypeEnum", aBridgePart, ".DEC.", aNoMatch},         // the walk passes no literal
    {"IfcAddressTypeEnum", anAddress, "HOME", {true, 1, 4}},
    {"IfcAddressTypeEnum", anAddress, "...HOME...", {true, 1, 10}},
    {"IfcAddressTypeEnum", anAddress, ".HOME.,", {true, 1, 6}},
    {"IfcAddressTypeEnum", anAddress, ".home.", aNoMatch},
    {"IfcAddressTypeEnum", anAddress, "", aNoMatch},
    {"IfcAddressTypeEnum", anAddress, "...", aNoMatch},
    {"IfcAddressTypeEnum", anAddress, " .HOME.", aNoMatch},
    {"IfcAddressTypeEnum", anAddress, ".NOTDEFINED.", aNoMatch},
    {"IfcAddressTypeEnum", anAddress, ".FACTORY.", aNoMatch}, // another type's literal
    {"IfcAirTerminalTypeEnum", &RunParse<IFCSchema_IfcAirTerminalTypeEnum>, ".NOTDEFINEDX.", {true, 5, 11}},
    {"IfcAssemblyPlaceEnum", &RunParse<IFCSchema_IfcAssemblyPlaceEnum>, ".USERDEFINED.", aNoMatch},
    {"IfcCableCarrierFittingTypeEnum", &RunParse<IFCSchema_IfcCableCarrierFittingTypeEnum>, ".BEND.", {true, 1, 6}},
  };
  for (const ParseCase& aCase : aCases) {
    for (const bool aRawRule : {true, false}) {
      const ParseOutcome anOutcome = aCase.Run (aCase.Text, aRawRule);
      EXPECT_EQ (anOutcome.Matched, aCase.Expected.Matched) << aCase.Type << " \"" << aCase.Text << "\" raw " << aRawRule;
      EXPECT_EQ (anOutcome.Value, aCase.Expected.Value) << aCase.Type << " \"" << aCase.Text << "\" raw " << aRawRule;
      EXPECT_EQ (anOutcome.Consumed, aCase.Expected.Consumed) << aCase.Type << " \"" << aCase.Text << "\" raw " << aRawRule;
    }
  }
}

// USERDEFINED is 0 and NOTDEFINED is 1 in this type, so 2 is the first number without a literal;
// 0xffffffff tests the far end.
TEST (IFCSchema_EnumTables, GenerateFailsForAValueWithoutLiteral)
{
  using Chimney = IFCSchema_IfcChimneyTypeEnum;
  const auto aRawGenerate = [] (std::uint32_t theValue, std::string& theOut) {
    std::back_insert_iterator<std::string> aSink (theOut);
    return boost::spirit::karma::generate (aSink, GetEnumGenerateTable<Chimney>().Rule, static_cast<Chimney> (theValue));
  };
  std::string anOut;
  EXPECT_TRUE (aRawGenerate (0, anOut));
  EXPECT_TRUE (aRawGenerate (1, anOut));
  // The second call appended behind the first, with no separator added and nothing cleared.
  EXPECT_EQ (anOut, ".USERDEFINED..NOTDEFINED.");
  // For the raw rule only the failing result is tested, not what aFailed holds afterwards; the
  // helper below has the stricter contract.
  std::string aFailed;
  EXPECT_FALSE (aRawGenerate (2, aFailed));
  EXPECT_FALSE (aRawGenerate (0xffffffffu, aFailed));

  // The bracket plays the part of output already written, which two failures must leave without a
  // stray dot.
  std::string aKept = "(";
  EXPECT_FALSE (IFCSchema_GenerateEnum (static_cast<Chimney> (2), aKept));
  EXPECT_FALSE (IFCSchema_GenerateEnum (static_cast<Chimney> (0xffffffffu), aKept));
  EXPECT_EQ (aKept, "(");
  EXPECT_EQ (IFCSchema_EnumLiteral (static_cast<Chimney> (2)), nullptr);
}

// Ties the generate lookup to its container as well as to its answers. A change of hash or of map
// setup fails here even if the literals still come out right.
TEST (IFCSchema_EnumTables, GenerateLookupIsAnFnvHashedMap)
{
  const MirolHash<IFCSchema_IfcLogical> aHash;
  EXPECT_EQ (aHash (static_cast<IFCSchema_IfcLogical> (0)), 0x4d25767f9dce13f5ull);
  EXPECT_EQ (aHash (static_cast<IFCSchema_IfcLogical> (1)), 0xad2aca7747985764ull);
  // The hash is over the number only, whatever the type.
  EXPECT_EQ (MirolHash<IFCSchema_IfcWallTypeEnum>() (static_cast<IFCSchema_IfcWallTypeEnum> (1)),
             0xad2aca7747985764ull);
  EXPECT_TRUE (MirolEqual<IFCSchema_IfcLogical>() (IFCSchema_IfcLogical::T, IFCSchema_IfcLogical::T));
  EXPECT_FALSE (MirolEqual<IFCSchema_IfcLogical>() (IFCSchema_IfcLogical::T, IFCSchema_IfcLogical::U));

  const auto& aLookup = *GetEnumGenerateTable<IFCSchema_IfcUnitEnum>().Symbols.lookup;
  EXPECT_EQ (aLookup.size(), 30u);
  EXPECT_EQ (aLookup.max_load_factor(), 1.0f);
  // With a load factor of at most 1.0, 30 entries need at least 30 buckets.
  EXPECT_GE (aLookup.bucket_count(), 30u);
  const auto& aSmall = *GetEnumGenerateTable<IFCSchema_IfcLogical>().Symbols.lookup;
  EXPECT_GE (aSmall.bucket_count(), 8u);
}

// The literal carries over, not the number: INSULATION is 2 in the part type and 4 in the covering
// type, CONNECTOR is 2 in the carrier fitting list and 0 in the cable fitting list. A plain cast
// would keep the 2.
TEST (IFCSchema_EnumTables, ValuesCarryOverBetweenTypesByLiteral)
{
  // Targets start at NOTDEFINED, so a conversion that succeeds without writing shows up in the
  // number check.
  IFCSchema_IfcCoveringTypeEnum aCovering = IFCSchema_IfcCoveringTypeEnum::NOTDEFINED;
  EXPECT_TRUE (IFCSchema_ConvertEnumByLiteral (IFCSchema_IfcBuildingElementPartTypeEnum::INSULATION, aCovering));
  EXPECT_EQ (static_cast<std::uint32_t> (aCovering), 4u);

  IFCSchema_IfcCableFittingTypeEnum aFitting = IFCSchema_IfcCableFittingTypeEnum::NOTDEFINED;
  EXPECT_TRUE (IFCSchema_ConvertEnumByLiteral (IFCSchema_IfcCableCarrierFittingTypeEnum::CONNECTOR, aFitting));
  EXPECT_EQ (static_cast<std::uint32_t> (aFitting), 0u);

  // USERDEFINED is no literal of the assembly place type, so the call must fail and leave the
  // target alone.
  IFCSchema_IfcAssemblyPlaceEnum aPlace = IFCSchema_IfcAssemblyPlaceEnum::NOTDEFINED;
  EXPECT_FALSE (IFCSchema_ConvertEnumByLiteral (IFCSchema_IfcAddressTypeEnum::USERDEFINED, aPlace));
  EXPECT_EQ (aPlace, IFCSchema_IfcAssemblyPlaceEnum::NOTDEFINED);

  // By name the whole text must be a literal: no dots, no prefix match.
  IFCSchema_IfcBridgePartTypeEnum aPart = IFCSchema_IfcBridgePartTypeEnum::NOTDEFINED;
  // The parse rule would take DECK out of this text and stop at the underscore; the lookup by name
  // must refuse it.
  const char* aPrefix = "DECK_SEG";
  EXPECT_FALSE (IFCSchema_EnumFromLiteral (aPrefix, aPrefix + std::strlen (aPrefix), aPart));
  const char* aDotted = ".DECK.";
  EXPECT_FALSE (IFCSchema_EnumFromLiteral (aDotted, aDotted + std::strlen (aDotted), aPart));
  EXPECT_EQ (aPart, IFCSchema_IfcBridgePartTypeEnum::NOTDEFINED);
}

}
}
}
