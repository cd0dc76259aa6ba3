// The read drivers of elements, element types, spaces and the relations between them, where
// the attribute lists differ between the schema versions: the instances of the driver
// fixtures of every version, and single records read by their driver directly.

#include <IFCRM_DriverFixtures.hxx>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <typeinfo>
#include <utility>

using namespace mirol;
using namespace mirol::internal;
using namespace mirol::internal::DriverTest;

namespace {

//! The PredefinedType of an element as a number, THE_ABSENT when unset.
template <typename T>
int OptionalPredefined (const IFCSchema_IfcElement& theElement)
{
  // The cast to a reference throws std::bad_cast when the element is of another class, so each use
  // also checks which class the driver made.
  return Value (dynamic_cast<const T&> (theElement).PredefinedType);
}

// Stands in the case tables for a class without PredefinedType. It has the signature of
// OptionalPredefined and gives THE_NONE, so such a row passes through the same loop as the others.
int NoPredefined (const IFCSchema_IfcElement&)
{
  return THE_NONE;
}

// One row of a table: which instance to fetch, the name its texts are built from, how to get its
// PredefinedType as a number, and the number expected.
struct ElementCase
{
  std::uint64_t Rank;
  const char* Name;
  // A pointer to a function because PredefinedType has a different enumeration type in each class,
  // while the table needs one type for its rows.
  int (*Predefined) (const IFCSchema_IfcElement&);
  int Expected;
};

//! The eight values of an element that every fixture of the first set writes for #theRank.
void ExpectElementList (const IFCSchema_IfcElement& theElement, std::uint64_t theRank, const std::string& theName)
{
  // An IFC GlobalId is a GUID compressed to 22 characters.
  EXPECT_EQ (theElement.GlobalId.size(), 22u);
  // The ASSERT lines protect the dereference that follows them. They leave only this function on
  // failure; the caller goes on to compare the PredefinedType.
  ASSERT_TRUE (theElement.OwnerHistory.has_value());
  EXPECT_NE (*theElement.OwnerHistory, nullptr);
  EXPECT_EQ (Str (theElement.Name), theName);
  // The expected texts are derived from name and rank: #20 with the name "Beam" must hold "Beam
  // desc", "Beam type" and the tag "T-20".
  EXPECT_EQ (Str (theElement.Description), theName + " desc");
  EXPECT_EQ (Str (theElement.ObjectType), theName + " type");
  ASSERT_TRUE (theElement.ObjectPlacement.has_value());
  EXPECT_NE (*theElement.ObjectPlacement, nullptr);
  ASSERT_TRUE (theElement.Representation.has_value());
  EXPECT_NE (*theElement.Representation, nullptr);
  EXPECT_EQ (Str (theElement.Tag), "T-" + std::to_string (theRank));
}

// Takes a pointer and a count, so one function serves tables of different length. The count has to
// be that of the array passed.
void ExpectElements (const IFCRM_FixtureModel& theModel, const ElementCase* theCases, std::size_t theCount)
{
  for (std::size_t anIndex = 0; anIndex < theCount; ++anIndex) {
    const ElementCase& aCase = theCases[anIndex];
    // Names the rank in the message of a failure, which would otherwise point at the same line for
    // each row.
    SCOPED_TRACE ("#" + std::to_string (aCase.Rank));
    const IFCSchema_IfcElement& anElement = Get<IFCSchema_IfcElement> (theModel, aCase.Rank);
    ExpectElementList (anElement, aCase.Rank, aCase.Name);
    EXPECT_EQ (aCase.Predefined (anElement), aCase.Expected);
  }
}

//! The nine values of an element type that the fixtures of the first set write.
void ExpectElementTypeList (const IFCSchema_IfcElementType& theType, const std::string& theName,
                            const std::string& theOccurrence, const std::string& theElementType)
{
  // As with the elements, the description is derived from the name, while the occurrence and the
  // element type are passed in because they follow no pattern.
  EXPECT_EQ (theType.GlobalId.size(), 22u);
  ASSERT_TRUE (theType.OwnerHistory.has_value());
  EXPECT_NE (*theType.OwnerHistory, nullptr);
  EXPECT_EQ (Str (theType.Name), theName);
  EXPECT_EQ (Str (theType.Description), theName + " desc");
  EXPECT_EQ (Str (theType.ApplicableOccurrence), theOccurrence);
  ASSERT_TRUE (theType.HasPropertySets.has_value());
  // The size has to be settled before the first item is used. The fixtures write one property set
  // and one representation map.
  ASSERT_EQ (theType.HasPropertySets->size(), 1u);
  EXPECT_NE ((*theType.HasPropertySets)[0], nullptr);
  ASSERT_TRUE (theType.RepresentationMaps.has_value());
  ASSERT_EQ (theType.RepresentationMaps->size(), 1u);
  EXPECT_NE ((*theType.RepresentationMaps)[0], nullptr);
  // Only that a tag is present: "<unset>" is the text that Str gives for an optional without a
  // value.
  EXPECT_NE (Str (theType.Tag), "<unset>");
  EXPECT_EQ (Str (theType.ElementType), theElementType);
}

//! The element list of the second set (GlobalId .. Tag, the owner history #5, the
//! placement #8) for #theRank, whose Tag is "T-<rank>".
void ExpectElementList (const IFCSchema_IfcElement& theElement, const char* theName, std::uint64_t theRank,
                        std::uint32_t theVersion)
{
  // Overload for the second set, told apart from the first by its arguments: the name comes before
  // the rank, and the version is last because the instances it compares with belong to one model
  // per version.
  EXPECT_EQ (Str (theElement.Name), theName);
  EXPECT_EQ (Str (theElement.Tag), "T-" + std::to_string (theRank));
  EXPECT_EQ (theElement.GlobalId.size(), 22u);
  ASSERT_TRUE (theElement.ObjectPlacement.has_value());
  // Compares addresses: the placement must be the very instance #8 of the same model, where the
  // first overload is content with a reference that is not null.
  EXPECT_EQ (theElement.ObjectPlacement->get(), Any (theVersion, 8));
  ASSERT_TRUE (theElement.OwnerHistory.has_value());
  EXPECT_EQ (theElement.OwnerHistory->get(), Any (theVersion, 5));
}

//! An element of the second set with its element list and its PredefinedType in IFC2X3
//! and in the newer schemas (THE_ABSENT: unset).
struct VersionedElementCase
{
  // The same rank is fetched from the model of each version, so one row describes three instances.
  std::uint64_t Rank;
  const char* Name;
  int (*Predefined) (const IFCSchema_IfcElement&);
  int Ifc2x3;
  // Applies to IFC4 and IFC4X3 alike. A value that differs between those two cannot be expressed
  // in this table.
  int Newer;
};

void ExpectElements (std::uint32_t theVersion, const VersionedElementCase* theCases, std::size_t theCount)
{
  for (std::size_t anIndex = 0; anIndex < theCount; ++anIndex) {
    const VersionedElementCase& aCase = theCases[anIndex];
    SCOPED_TRACE ("#" + std::to_string (aCase.Rank));
    const IFCSchema_IfcElement& anElement = Get<IFCSchema_IfcElement> (theVersion, aCase.Rank);
    ExpectElementList (anElement, aCase.Name, aCase.Rank, theVersion);
    // Version 0 is IFC2X3; the higher numbers take the newer column.
    EXPECT_EQ (aCase.Predefined (anElement), theVersion == 0 ? aCase.Ifc2x3 : aCase.Newer);
  }
}

//! An IFC2X3 enumeration read by its literal onto a newer PredefinedType: the literals and
//! what each gives (none: left unset).
template <typename E>
using LiteralCases = std::initializer_list<std::pair<const char*, boost::optional<E>>>;

//! Reads, with the IFC2X3 driver of theKeyword, theHead + literal + theTail for each case
//! into a new T: the whole text is read, PredefinedType is what the case gives, and
//! theOthers checks the values around it.
template <typename T, typename E, typename Others>
void ExpectLiterals (const char* theKeyword, const std::string& theHead, const std::string& theTail,
                     LiteralCases<E> theCases, Others theOthers)
{
  // T has to be named by the caller, while E and Others are deduced. The alias does not hinder
  // that, since it stands for the initializer_list itself.
  for (const auto& aCase : theCases) {
    SCOPED_TRACE (aCase.first);
    // A new entity for each case: with a reused one, the value of the previous literal would
    // remain where the current one must leave the attribute unset.
    const auto anEntity = MakeEntity<T>();
    // Read returns the text it did not consume, so "" means that the driver went as far as the
    // closing parenthesis, also behind a literal that does not read. The final 0 is the version,
    // IFC2X3.
    EXPECT_EQ (Read (theKeyword, theHead + aCase.first + theTail, *anEntity, 0), "");
    // Two optionals are equal when both are unset or both hold the same value, so boost::none in a
    // case demands an unset attribute.
    EXPECT_TRUE (anEntity->PredefinedType == aCase.second);
    // The neighbours are checked for each literal, which shows that a failed literal does not
    // shift the values after it.
    theOthers (*anEntity);
  }
}

}

// IFC2X3 elements: the eight flat values, PredefinedType unset except where an older
// attribute carries it (CompositionType of a proxy, converted by literal name).
TEST (IFCRM_ProductDrivers, Ifc2x3Elements)
{
  using Proxy = IFCSchema_IfcBuildingElementProxyTypeEnum;
  // #22 to #24 carry the three literals of CompositionType, and each must arrive as the proxy type
  // of the same name. #25 is the proxy without one and stays unset.
  const ElementCase aCases[] = {
    {20, "Beam", &OptionalPredefined<IFCSchema_IfcBeam>, THE_ABSENT},
    {21, "Part", &OptionalPredefined<IFCSchema_IfcBuildingElementPart>, THE_ABSENT},
    {22, "Proxy", &OptionalPredefined<IFCSchema_IfcBuildingElementProxy>, static_cast<int> (Proxy::COMPLEX)},
    {23, "Proxy", &OptionalPredefined<IFCSchema_IfcBuildingElementProxy>, static_cast<int> (Proxy::ELEMENT)},
    {24, "Proxy", &OptionalPredefined<IFCSchema_IfcBuildingElementProxy>, static_cast<int> (Proxy::PARTIAL)},
    {25, "Proxy", &OptionalPredefined<IFCSchema_IfcBuildingElementProxy>, THE_ABSENT},
    {26, "Column", &OptionalPredefined<IFCSchema_IfcColumn>, THE_ABSENT},
    {27, "Wall", &OptionalPredefined<IFCSchema_IfcCurtainWall>, THE_ABSENT},
    {28, "Accessory", &OptionalPredefined<IFCSchema_IfcDiscreteAccessory>, THE_ABSENT},
    {29, "Control", &NoPredefined, THE_NONE}, // its ninth value, ControlElementId, is dropped
    {30, "Door", &OptionalPredefined<IFCSchema_IfcDoor>, THE_ABSENT},
    {31, "Fastener", &OptionalPredefined<IFCSchema_IfcFastener>, THE_ABSENT},
  };
  // The division gives the number of rows, so a row can be added without changing the call.
  ExpectElements (Ifc2x3(), aCases, sizeof (aCases) / sizeof (aCases[0]));

  const auto& aDoor = Get<IFCSchema_IfcDoor> (Ifc2x3(), 30);
  ExpectReal (aDoor.OverallHeight, 2.1);
  ExpectReal (aDoor.OverallWidth, 0.9);
  // The IFC2X3 record has no place for the two operation attributes, so they stay unset although
  // the door has its height and width.
  EXPECT_FALSE (aDoor.OperationType.has_value());
  EXPECT_FALSE (aDoor.UserDefinedOperationType.has_value());
}

TEST (IFCRM_ProductDrivers, Ifc4Elements)
{
  // Mostly the ranks and names of the IFC2X3 table, read from another fixture: here PredefinedType
  // is a value of the record itself. #23 leaves it unset.
  const ElementCase aCases[] = {
    {20, "Beam", &OptionalPredefined<IFCSchema_IfcBeam>, Value (IFCSchema_IfcBeamTypeEnum::JOIST)},
    {21, "Part", &OptionalPredefined<IFCSchema_IfcBuildingElementPart>,
     Value (IFCSchema_IfcBuildingElementPartTypeEnum::PRECASTPANEL)},
    {22, "Proxy", &OptionalPredefined<IFCSchema_IfcBuildingElementProxy>,
     Value (IFCSchema_IfcBuildingElementProxyTypeEnum::PROVISIONFORVOID)},
    {23, "Proxy", &OptionalPredefined<IFCSchema_IfcBuildingElementProxy>, THE_ABSENT},
    {26, "Column", &OptionalPredefined<IFCSchema_IfcColumn>, Value (IFCSchema_IfcColumnTypeEnum::PILASTER)},
    {27, "Wall", &OptionalPredefined<IFCSchema_IfcCurtainWall>, Value (IFCSchema_IfcCurtainWallTypeEnum::USERDEFINED)},
    {28, "Accessory", &OptionalPredefined<IFCSchema_IfcDiscreteAccessory>,
     Value (IFCSchema_IfcDiscreteAccessoryTypeEnum::BRACKET)},
    {29, "Control", &NoPredefined, THE_NONE},
    {30, "Door", &OptionalPredefined<IFCSchema_IfcDoor>, Value (IFCSchema_IfcDoorTypeEnum::GATE)},
    {31, "Fastener", &OptionalPredefined<IFCSchema_IfcFastener>, Value (IFCSchema_IfcFastenerTypeEnum::WELD)},
  };
  ExpectElements (Ifc4(), aCases, sizeof (aCases) / sizeof (aCases[0]));

  const auto& aDoor = Get<IFCSchema_IfcDoor> (Ifc4(), 30);
  ExpectReal (aDoor.OverallHeight, 2.1);
  ExpectReal (aDoor.OverallWidth, 0.9);
  ASSERT_TRUE (aDoor.OperationType.has_value());
  EXPECT_EQ (*aDoor.OperationType, IFCSchema_IfcDoorTypeOperationEnum::SLIDING_TO_LEFT);
  EXPECT_EQ (Str (aDoor.UserDefinedOperationType), "Sliding");

  const auto& aSparseDoor = Get<IFCSchema_IfcDoor> (Ifc4(), 34);
  // A door with gaps: the missing height must not move the width, 1.0, into its place.
  EXPECT_FALSE (aSparseDoor.OverallHeight.has_value());
  ExpectReal (aSparseDoor.OverallWidth, 1.0);
  EXPECT_FALSE (aSparseDoor.PredefinedType.has_value());
  EXPECT_FALSE (aSparseDoor.OperationType.has_value());
  EXPECT_FALSE (aSparseDoor.UserDefinedOperationType.has_value());
}

// Elements whose IFC2X3 record ends with Tag: PredefinedType unset there, read as the
// ninth value in IFC4 and IFC4X3. An IFC2X3 ShapeType becomes a present PredefinedType.
TEST (IFCRM_ProductDrivers, PredefinedTypeByVersion)
{
  // The fourth entry of a row is for IFC2X3 and the fifth for the newer schemas. Where both are
  // the same literal, the older record supplies it through a different attribute, or at a
  // different place in the list, and the result has to agree.
  const VersionedElementCase aCases[] = {
    {102, "Member", &OptionalPredefined<IFCSchema_IfcMember>, THE_ABSENT, Value (IFCSchema_IfcMemberTypeEnum::POST)},
    {103, "Opening", &OptionalPredefined<IFCSchema_IfcOpeningElement>, THE_ABSENT,
     Value (IFCSchema_IfcOpeningElementTypeEnum::OPENING)},
    {104, "Plate", &OptionalPredefined<IFCSchema_IfcPlate>, THE_ABSENT, Value (IFCSchema_IfcPlateTypeEnum::CURTAIN_PANEL)},
    {122, "RampFlight", &OptionalPredefined<IFCSchema_IfcRampFlight>, THE_ABSENT,
     Value (IFCSchema_IfcRampFlightTypeEnum::STRAIGHT)},
    {138, "Wall A", &OptionalPredefined<IFCSchema_IfcWall>, THE_ABSENT, Value (IFCSchema_IfcWallTypeEnum::SOLIDWALL)},
    {100, "Fastener", &OptionalPredefined<IFCSchema_IfcMechanicalFastener>, THE_ABSENT,
     Value (IFCSchema_IfcMechanicalFastenerTypeEnum::BOLT)},
    {140, "Window", &OptionalPredefined<IFCSchema_IfcWindow>, THE_ABSENT, Value (IFCSchema_IfcWindowTypeEnum::WINDOW)},
    // ShapeType
    {120, "Ramp", &OptionalPredefined<IFCSchema_IfcRamp>, Value (IFCSchema_IfcRampTypeEnum::SPIRAL_RAMP),
     Value (IFCSchema_IfcRampTypeEnum::SPIRAL_RAMP)},
    {126, "Roof", &OptionalPredefined<IFCSchema_IfcRoof>, Value (IFCSchema_IfcRoofTypeEnum::FLAT_ROOF),
     Value (IFCSchema_IfcRoofTypeEnum::FLAT_ROOF)},
    {127, "Stair", &OptionalPredefined<IFCSchema_IfcStair>, Value (IFCSchema_IfcStairTypeEnum::SPIRAL_STAIR),
     Value (IFCSchema_IfcStairTypeEnum::SPIRAL_STAIR)},
    {129, "Flight", &OptionalPredefined<IFCSchema_IfcStairFlight>, THE_ABSENT,
     Value (IFCSchema_IfcStairFlightTypeEnum::STRAIGHT)},
    {123, "Bar", &OptionalPredefined<IFCSchema_IfcReinforcingBar>, Value (IFCSchema_IfcReinforcingBarTypeEnum::STUD),
     Value (IFCSchema_IfcReinforcingBarTypeEnum::STUD)},
  };
  // Runs the checks once per schema version, with 0, 1 and 2. What follows in the lambda covers
  // the attributes that the table has no column for.
  ForEachVersion ([&] (std::uint32_t aVersion) {
    ExpectElements (aVersion, aCases, sizeof (aCases) / sizeof (aCases[0]));
    const bool isNewer = aVersion > 0;
    // typeid of a reference gives the class of the object itself. #138 must be exactly an IfcWall;
    // a Get for IfcWall alone would not rule out a derived class.
    EXPECT_EQ (typeid (Get<IFCSchema_IfcWall> (aVersion, 138)), typeid (IFCSchema_IfcWall));
    // #139 is looked up as a standard case in IFC2X3 and IFC4 only. Get for version 2 would ask
    // for an instance that this test does not expect there.
    if (aVersion < 2) {
      const auto& aStandardCase = Get<IFCSchema_IfcWallStandardCase> (aVersion, 139);
      ExpectElementList (aStandardCase, "Wall B", 139, aVersion);
      EXPECT_EQ (Value (aStandardCase.PredefinedType), isNewer ? Value (IFCSchema_IfcWallTypeEnum::STANDARD) : THE_ABSENT);
    }
    const auto& aFastener = Get<IFCSchema_IfcMechanicalFastener> (aVersion, 100);
    // The two sizes are the same in the three versions, whether or not a PredefinedType
    // accompanies them.
    ExpectReal (aFastener.NominalDiameter, 0.012);
    ExpectReal (aFastener.NominalLength, 0.1);

    const auto& aWindow = Get<IFCSchema_IfcWindow> (aVersion, 140);
    ExpectReal (aWindow.OverallHeight, 1.2);
    ExpectReal (aWindow.OverallWidth, 0.9);
    // Partitioning is stated by the newer window records only. For IFC2X3 both attributes have to
    // be unset, while height and width are read in each version.
    EXPECT_EQ (Value (aWindow.PartitioningType),
               isNewer ? Value (IFCSchema_IfcWindowTypePartitioningEnum::SINGLE_PANEL) : THE_ABSENT);
    EXPECT_EQ (aWindow.UserDefinedPartitioningType.has_value(), isNewer);

    // '$' leaves the PredefinedType unset in every schema
    EXPECT_FALSE (Get<IFCSchema_IfcRamp> (aVersion, 121).PredefinedType.has_value());
    EXPECT_FALSE (Get<IFCSchema_IfcStair> (aVersion, 128).PredefinedType.has_value());

    const auto& aFlight = Get<IFCSchema_IfcStairFlight> (aVersion, 129);
    // The counts are optional integers, so their presence is asserted before they are
    // dereferenced.
    ASSERT_TRUE (aFlight.NumberOfRisers.has_value());
    EXPECT_EQ (*aFlight.NumberOfRisers, 16);
    ASSERT_TRUE (aFlight.NumberOfTreads.has_value());
    EXPECT_EQ (*aFlight.NumberOfTreads, 15);
    ExpectReal (aFlight.RiserHeight, 0.18);
    ExpectReal (aFlight.TreadLength, 0.28);
  });
}

// Element types. An IFC2X3 fastener type states no kind: NOTDEFINED, not the first literal
// GLUE; IFC2X3 ends with ElementType, and the mechanical fastener type's required
// PredefinedType then says NOTDEFINED too.
TEST (IFCRM_ProductDrivers, ElementTypes)
{
  // The first set is read per version: the nine common values agree between IFC2X3 and IFC4, and
  // only the kind differs. IFC4X3 is checked for the kind alone, where its fixture has WELD
  // instead of MORTAR.
  const auto& aFastener2x3 = Get<IFCSchema_IfcFastenerType> (Ifc2x3(), 32);
  ExpectElementTypeList (aFastener2x3, "FType", "IfcFastener", "Bolt");
  EXPECT_EQ (aFastener2x3.PredefinedType, IFCSchema_IfcFastenerTypeEnum::NOTDEFINED);
  const auto& aFastener4 = Get<IFCSchema_IfcFastenerType> (Ifc4(), 32);
  ExpectElementTypeList (aFastener4, "FType", "IfcFastener", "Bolt");
  EXPECT_EQ (aFastener4.PredefinedType, IFCSchema_IfcFastenerTypeEnum::MORTAR);
  EXPECT_EQ (Get<IFCSchema_IfcFastenerType> (Ifc4x3(), 32).PredefinedType, IFCSchema_IfcFastenerTypeEnum::WELD);

  const auto& aFurniture2x3 = Get<IFCSchema_IfcFurnitureType> (Ifc2x3(), 33);
  ExpectElementTypeList (aFurniture2x3, "Chair", "IfcFurnishingElement", "Chair");
  // AssemblyPlace is required and written in both schemas. PredefinedType is optional for
  // furniture, so an IFC2X3 record leaves it unset and needs no NOTDEFINED.
  EXPECT_EQ (aFurniture2x3.AssemblyPlace, IFCSchema_IfcAssemblyPlaceEnum::SITE);
  EXPECT_FALSE (aFurniture2x3.PredefinedType.has_value());
  const auto& aFurniture4 = Get<IFCSchema_IfcFurnitureType> (Ifc4(), 33);
  ExpectElementTypeList (aFurniture4, "Chair", "IfcFurnishingElement", "Chair");
  EXPECT_EQ (aFurniture4.AssemblyPlace, IFCSchema_IfcAssemblyPlaceEnum::SITE);
  ASSERT_TRUE (aFurniture4.PredefinedType.has_value());
  EXPECT_EQ (*aFurniture4.PredefinedType, IFCSchema_IfcFurnitureTypeEnum::SOFA);

  // The second set has its own ranks, 101 and 135, and both types exist in the three versions.
  // What they share is checked before the versions part.
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const auto& aFastenerType = Get<IFCSchema_IfcMechanicalFastenerType> (aVersion, 101);
    EXPECT_EQ (Str (aFastenerType.ElementType), "BOLT");
    EXPECT_EQ (Str (aFastenerType.Tag), "T-101");
    ASSERT_TRUE (aFastenerType.ApplicableOccurrence.has_value());
    const auto& aFurnitureType = Get<IFCSchema_IfcSystemFurnitureElementType> (aVersion, 135);
    EXPECT_EQ (Str (aFurnitureType.ElementType), "desk");
    if (aVersion == 0) {
      // The two types show the rule side by side: a required PredefinedType has to say NOTDEFINED,
      // an optional one is simply unset. The sizes of the fastener type are absent from the IFC2X3
      // record as well.
      EXPECT_EQ (aFastenerType.PredefinedType, IFCSchema_IfcMechanicalFastenerTypeEnum::NOTDEFINED);
      EXPECT_FALSE (aFastenerType.NominalDiameter.has_value());
      EXPECT_FALSE (aFastenerType.NominalLength.has_value());
      EXPECT_FALSE (aFurnitureType.PredefinedType.has_value());
      // Leaves the lambda for this version only; the newer ones still run through the checks
      // below.
      return;
    }
    EXPECT_EQ (aFastenerType.PredefinedType, IFCSchema_IfcMechanicalFastenerTypeEnum::BOLT);
    ExpectReal (aFastenerType.NominalDiameter, 0.012);
    ExpectReal (aFastenerType.NominalLength, 0.1);
    EXPECT_TRUE (HasValue (aFurnitureType.PredefinedType, IFCSchema_IfcSystemFurnitureElementTypeEnum::PANEL));
    // Fetched only after the IFC2X3 branch has returned, so #143 is expected in the two newer
    // fixtures alone.
    const auto& aStairType = Get<IFCSchema_IfcStairType> (aVersion, 143);
    EXPECT_EQ (aStairType.PredefinedType, IFCSchema_IfcStairTypeEnum::SPIRAL_STAIR);
    EXPECT_EQ (Str (aStairType.Tag), "T-143");
  });
}

TEST (IFCRM_ProductDrivers, ReinforcingBar)
{
  // The same expectations hold for the three versions without a branch, although IFC2X3 states the
  // role of the bar where the newer schemas have its type.
  ForEachVersion ([] (std::uint32_t aVersion) {
    const auto& aBar = Get<IFCSchema_IfcReinforcingBar> (aVersion, 123);
    EXPECT_EQ (Str (aBar.SteelGrade), "S500");
    ExpectReal (aBar.NominalDiameter, 0.016);
    // The area fits the diameter: 3.1416 * 0.008 * 0.008 is about 2.01e-4.
    ExpectReal (aBar.CrossSectionArea, 2.01e-4);
    ExpectReal (aBar.BarLength, 6.0);
    EXPECT_TRUE (HasValue (aBar.BarSurface, IFCSchema_IfcReinforcingBarSurfaceEnum::TEXTURED));
    const auto& aSecond = Get<IFCSchema_IfcReinforcingBar> (aVersion, 124);
    EXPECT_FALSE (aSecond.SteelGrade.has_value());
    EXPECT_FALSE (aSecond.BarLength.has_value());
    // NOTDEFINED is a value that the record states. #125 below has no value at all, and the two
    // must not be mixed up.
    EXPECT_TRUE (HasValue (aSecond.PredefinedType, IFCSchema_IfcReinforcingBarTypeEnum::NOTDEFINED));
    EXPECT_FALSE (aSecond.BarSurface.has_value());
    const auto& aThird = Get<IFCSchema_IfcReinforcingBar> (aVersion, 125);
    EXPECT_FALSE (aThird.PredefinedType.has_value());
  });
}

// IFC2X3 enumerations read by literal onto the newer PredefinedType: BarRole onto the bar
// type of the same name (the tables differ from STUD on), InteriorOrExteriorSpace onto the
// space type; a literal that does not read leaves the type unset.
TEST (IFCRM_ProductDrivers, Ifc2x3LiteralTables)
{
  using Bar = IFCSchema_IfcReinforcingBarTypeEnum;
  // An initializer_list does not own its items, but the array behind it lives as long as this
  // variable, so it can be passed on by value.
  const LiteralCases<Bar> aRoles = {
    {".ANCHORING.", Bar::ANCHORING}, {".EDGE.", Bar::EDGE},   {".LIGATURE.", Bar::LIGATURE},
    {".MAIN.", Bar::MAIN},           {".PUNCHING.", Bar::PUNCHING}, {".RING.", Bar::RING},
    {".SHEAR.", Bar::SHEAR},         {".STUD.", Bar::STUD},   {".USERDEFINED.", Bar::USERDEFINED},
    {".NOTDEFINED.", Bar::NOTDEFINED}, {"$", boost::none}, {".SPACEBAR.", boost::none},
  };
  // The head holds twelve values, so the literal is the thirteenth of the record. The tail adds
  // the surface as the fourteenth and the closing parenthesis that Read has to reach.
  ExpectLiterals<IFCSchema_IfcReinforcingBar> ("IFCREINFORCINGBAR", "'g',$,$,$,$,$,$,$,$,0.01,1.E-4,$,", ",.PLAIN.)",
                                              aRoles, [] (const IFCSchema_IfcReinforcingBar& theBar) {
                                                // PLAIN must be read for each role, also behind '$'
                                                // and the unknown .SPACEBAR., so a failed role costs
                                                // nothing but itself.
                                                EXPECT_TRUE (HasValue (theBar.BarSurface,
                                                                       IFCSchema_IfcReinforcingBarSurfaceEnum::PLAIN));
                                              });

  using Space = IFCSchema_IfcSpaceTypeEnum;
  // Three outcomes: INTERNAL and EXTERNAL keep their names; the three longer EXTERNAL_ literals
  // are recognised but have no space type of their own and give NOTDEFINED, which is a present
  // value; '$' and .PARKING. leave the type unset.
  const LiteralCases<Space> aSpaces = {
    {".EXTERNAL.", Space::EXTERNAL},         {".INTERNAL.", Space::INTERNAL},
    {".EXTERNAL_EARTH.", Space::NOTDEFINED}, {".EXTERNAL_FIRE.", Space::NOTDEFINED},
    {".EXTERNAL_WATER.", Space::NOTDEFINED}, {".NOTDEFINED.", Space::NOTDEFINED},
    {"$", boost::none},                      {".PARKING.", boost::none},
  };
  // Nine values come before the literal, which makes it the tenth, and the elevation follows as
  // the eleventh.
  ExpectLiterals<IFCSchema_IfcSpace> ("IFCSPACE", "'g',$,'S',$,$,$,$,'L',.PARTIAL.,", ",2.5)", aSpaces,
                                     [] (const IFCSchema_IfcSpace& theSpace) {
                                       EXPECT_TRUE (HasValue (theSpace.CompositionType,
                                                              IFCSchema_IfcElementCompositionEnum::PARTIAL));
                                       // Compared as an optional, so an unset elevation fails the
                                       // check instead of being dereferenced. The equality is
                                       // exact because 2.5 has an exact binary form.
                                       EXPECT_EQ (theSpace.ElevationWithFlooring, boost::optional<double> (2.5));
                                     });
}

TEST (IFCRM_ProductDrivers, Space)
{
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const auto& aRoom = Get<IFCSchema_IfcSpace> (aVersion, 130);
    EXPECT_EQ (Str (aRoom.Name), "Room1");
    EXPECT_EQ (Str (aRoom.ObjectType), "Office");
    ASSERT_TRUE (aRoom.ObjectPlacement.has_value());
    EXPECT_EQ (aRoom.ObjectPlacement->get(), Any (aVersion, 8));
    EXPECT_EQ (Str (aRoom.LongName), "Long Room1");
    EXPECT_TRUE (HasValue (aRoom.CompositionType, IFCSchema_IfcElementCompositionEnum::ELEMENT));
    // INTERNAL comes from InteriorOrExteriorSpace in IFC2X3 and from PredefinedType in the newer
    // records, and the spaces must not differ by it.
    EXPECT_TRUE (HasValue (aRoom.PredefinedType, IFCSchema_IfcSpaceTypeEnum::INTERNAL));
    ExpectReal (aRoom.ElevationWithFlooring, 0.05);
    const auto& aSecond = Get<IFCSchema_IfcSpace> (aVersion, 131);
    const auto& aThird = Get<IFCSchema_IfcSpace> (aVersion, 132);
    if (aVersion == 0) {
      // The versions part at #131: the older record can only give NOTDEFINED here, where the newer
      // ones state GFA.
      EXPECT_TRUE (HasValue (aSecond.PredefinedType, IFCSchema_IfcSpaceTypeEnum::NOTDEFINED));
      EXPECT_FALSE (aThird.PredefinedType.has_value());
    } else {
      EXPECT_TRUE (HasValue (aSecond.PredefinedType, IFCSchema_IfcSpaceTypeEnum::GFA));
      EXPECT_FALSE (aThird.PredefinedType.has_value());
    }
    // #132 has no type, yet the elevation, which follows it in the record, still has to be read.
    ASSERT_TRUE (aThird.ElevationWithFlooring.has_value());
  });
}

// The IFC2X3 attributes of IfcRelDecomposes and IfcRelDefines are read by the subtypes,
// right after the root list.
TEST (IFCRM_ProductDrivers, DecomposesAndDefines)
{
  // The related instances are compared by address with those of the same version's model, so a
  // reference resolved to the wrong rank fails even when the class would fit.
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const auto& anAggregate = Get<IFCSchema_IfcRelAggregates> (aVersion, 150);
    EXPECT_EQ (Str (anAggregate.Name), "Agg");
    ASSERT_TRUE (anAggregate.Description.has_value());
    EXPECT_EQ (anAggregate.RelatingObject.get(), Any (aVersion, 127));
    // Settles the size before the two items are indexed. Their order is that of the record, #129
    // before #128, and not the order of the ranks.
    ASSERT_EQ (anAggregate.RelatedObjects.size(), 2u);
    EXPECT_EQ (anAggregate.RelatedObjects[0].get(), Any (aVersion, 129));
    EXPECT_EQ (anAggregate.RelatedObjects[1].get(), Any (aVersion, 128));
    const auto& aByProperties = Get<IFCSchema_IfcRelDefinesByProperties> (aVersion, 151);
    // The fixtures of IFC2X3 and IFC4 list two objects, that of IFC4X3 only one. The first is #138
    // in each of them.
    EXPECT_EQ (aByProperties.RelatedObjects.size(), aVersion < 2 ? 2u : 1u);
    EXPECT_EQ (aByProperties.RelatedObjects[0].get(), Any (aVersion, 138));
    // The property definition is held in a value that wraps the instance, so Entity() comes before
    // get(), unlike for the plain references around it.
    EXPECT_EQ (aByProperties.RelatingPropertyDefinition.Entity().get(), Any (aVersion, 108));
    const auto& aByType = Get<IFCSchema_IfcRelDefinesByType> (aVersion, 152);
    // An unset name in the root list must not shift the lists behind it: the related window #140
    // and the type #135 still arrive in their places.
    EXPECT_FALSE (aByType.Name.has_value());
    ASSERT_EQ (aByType.RelatedObjects.size(), 1u);
    EXPECT_EQ (aByType.RelatedObjects[0].get(), Any (aVersion, 140));
    EXPECT_EQ (aByType.RelatingType.get(), Any (aVersion, 135));
  });
}
