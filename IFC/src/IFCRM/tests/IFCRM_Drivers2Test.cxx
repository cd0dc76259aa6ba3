// The hand-written read drivers from IfcMeasureWithUnit to IfcWindowType, over one fixture
// file per schema version (fixtures/drivers2_*.ifc: the same instances, each written with
// its schema's attribute list), and single records read by their driver directly.

#include <IFCRM_Parser.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_TestFiles.hxx>
#include <IFCSchema_Classes.hxx>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <typeinfo>

using namespace mirol;
using namespace mirol::internal;

namespace {

// The index is the theVersion taken by the helpers below, so THE_FILES in Fixture and aCounts in
// FixturesReadWhole have to keep this same order. The strings serve only as labels in traces and
// failure messages.
const char* const THE_SCHEMAS[] = {"IFC2X3", "IFC4", "IFC4X3"};

//! The model of the fixture of schema version theVersion (0 IFC2X3, 1 IFC4, 2 IFC4X3),
//! read once.
const std::shared_ptr<IFCBase_Model>& Fixture (std::uint32_t theVersion)
{
  // The static array owns the models until the program ends. That is why Get and Any can hand out
  // plain references and pointers into them. An index above 2 makes at() throw before THE_FILES is
  // indexed with it.
  static std::array<std::shared_ptr<IFCBase_Model>, 3> aModels;
  std::shared_ptr<IFCBase_Model>& aModel = aModels.at (theVersion);
  // An empty slot means either that the file has not been read yet or that reading it failed.
  // After a failure each further call parses again and still returns a null pointer, so callers
  // have to expect one.
  if (aModel == nullptr) {
    static const char* const THE_FILES[] = {"drivers2_ifc2x3.ifc", "drivers2_ifc4.ifc", "drivers2_ifc4x3.ifc"};
    // The drivers have to be registered before a parser is used. This call runs once for each slot
    // that gets filled and again in Driver, so InitDrivers has to bear being called repeatedly.
    InitDrivers();
    const std::string aPath = std::string (MIROL_SOURCE_DIR) + "/IFC/src/IFCRM/tests/fixtures/" + THE_FILES[theVersion];
    IFCRM_Parser aParser;
    // Only a successful parse fills the slot, so a model that was read halfway never reaches a
    // test.
    if (aParser.Parse (Base_UTF16String (aPath.c_str()))) {
      aModel = aParser.Model();
    }
  }
  return aModel;
}

//! Instance #theRank of the fixture of theVersion as a T; a failed test when it is missing.
template <typename T>
const T& Get (std::uint32_t theVersion, std::uint64_t theRank)
{
  const std::shared_ptr<IFCBase_Model>& aModel = Fixture (theVersion);
  // The model is tested first, so that a fixture that could not be read ends in the same failure
  // message as a missing instance. An instance of another class than T also counts as missing.
  const T* anEntity = aModel == nullptr ? nullptr : IFCRM_Instance<T> (aModel, theRank);
  if (anEntity == nullptr) {
    // ADD_FAILURE records the failure without leaving the function. The ASSERT macros cannot stand
    // here, because they return without a value and this function has to return a reference.
    ADD_FAILURE() << THE_SCHEMAS[theVersion] << ": no " << typeid (T).name() << " #" << theRank;
    // There is one default instance per T. It is static so that the returned reference stays
    // valid; the calling test then runs on over default attributes and may report further failures
    // after the first one.
    static const auto aDefault = MakeEntity<T>();
    return *aDefault;
  }
  return *anEntity;
}

//! Instance #theRank of the fixture of theVersion, whatever its class.
const P21Schema_BaseEntity* Any (std::uint32_t theVersion, std::uint64_t theRank)
{
  // The tests compare this address with the one held by an attribute. Equality therefore means
  // that a reference was resolved to the very instance in the model, not to one with the same
  // content.
  return IFCRM_Instance<P21Schema_BaseEntity> (Fixture (theVersion), theRank);
}

//! The driver of theKeyword.
const P21RM_BaseDriver& Driver (const char* theKeyword)
{
  // Tests that feed text straight to a driver, such as BarRoleTable, may run without any fixture
  // having been loaded, so the registration cannot be left to Fixture.
  InitDrivers();
  // The using declaration makes CreateContext a public member of Probe, so it can be called from
  // here even if the base class keeps it protected.
  struct Probe : IFCRM_Parser
  {
    using IFCRM_Parser::CreateContext;
  };
  // The context is static because the returned driver is reached through its registry. It is built
  // once and outlives the temporary Probe that created it.
  static const std::shared_ptr<P21RM_ParserContext> aContext = Probe().CreateContext();
  // The keyword has to be a registered one, written in capitals as in the calls below, since the
  // result of find is dereferenced at once.
  return *aContext->Registry()->find (Base_String (theKeyword))->second;
}

//! Reads theText (the attributes behind the opening parenthesis, without references) into
//! theEntity with the driver of theKeyword; returns what is left of the text.
std::string Read (const char* theKeyword, const std::string& theText, P21Schema_BaseEntity& theEntity,
                  std::uint32_t theVersion, bool theWithSupertypes = true)
{
  // The context carries the schema version and two null pointers, so there is nothing here against
  // which a reference such as #8 could be resolved. The version decides which attribute list the
  // driver expects.
  const IFCRM_ParserContext aContext (nullptr, nullptr, theVersion);
  // ReadAttributes takes the view by reference and moves its start forward over what it has read;
  // theText itself is not changed.
  boost::string_view aSource (theText);
  Driver (theKeyword).ReadAttributes (aSource, theEntity, aContext, theWithSupertypes);
  // The rest is copied into a string of its own, because the view points into theText, which may
  // be a temporary of the caller. An empty result means that the closing parenthesis was consumed
  // too: "'N','D')" read as two values leaves "".
  return std::string (aSource.data(), aSource.size());
}

// Compares an optional enumeration value with a literal, for use inside EXPECT_TRUE. An unset
// value is a failure of its own and is never dereferenced; a wrong one is reported by its number.
// Both arguments have to give the same E, so a literal of another enumeration does not compile.
template <typename E>
::testing::AssertionResult HasValue (const boost::optional<E>& theValue, E theExpected)
{
  if (!theValue.has_value()) {
    return ::testing::AssertionFailure() << "unset";
  }
  if (*theValue != theExpected) {
    return ::testing::AssertionFailure() << "value " << static_cast<std::uint64_t> (*theValue);
  }
  return ::testing::AssertionSuccess();
}

//! The double held by the typed value of theSelect, or NaN.
template <typename Select>
double RealOf (const Select& theSelect)
{
  // The cast gives null both for an empty select and for a value that is not stored as a double.
  // NaN equals no number, so the comparison in the caller then fails instead of matching by
  // chance.
  const auto* aValue = dynamic_cast<const P21Schema_ValueEntity<double>*> (theSelect.Entity().get());
  return aValue == nullptr ? std::numeric_limits<double>::quiet_NaN() : aValue->Value();
}

// the element list: GlobalId .. Tag, the placement #8
template <typename T>
void ExpectElementList (const T& theElement, const char* theName, const char* theTag, std::uint32_t theVersion)
{
  // Each ASSERT guards the dereference that follows it. A failing one leaves only this helper, not
  // the test that called it, so the checks behind the call still run.
  ASSERT_TRUE (theElement.Name.has_value());
  EXPECT_EQ (*theElement.Name, theName);
  ASSERT_TRUE (theElement.Tag.has_value());
  EXPECT_EQ (*theElement.Tag, theTag);
  // An IFC GlobalId is written in a compressed form of exactly 22 characters, so a cut or shifted
  // value shows here.
  EXPECT_EQ (theElement.GlobalId.size(), 22u);
  ASSERT_TRUE (theElement.ObjectPlacement.has_value());
  // The arrow goes through the optional and get() through the pointer inside it. Both checks
  // expect the same two instances, #8 and #5, for each element, so a new element record in a
  // fixture has to refer to these as well.
  EXPECT_EQ (theElement.ObjectPlacement->get(), Any (theVersion, 8));
  ASSERT_TRUE (theElement.OwnerHistory.has_value());
  EXPECT_EQ (theElement.OwnerHistory->get(), Any (theVersion, 5));
}

}

// Every record of each fixture has a driver and becomes an instance.
TEST (IFCRM_Drivers2, FixturesReadWhole)
{
  // The later tests explain the differences: #141, #142 and #143 are looked up from IFC4 on only,
  // which fits 58 + 3 = 61, and #139 up to IFC4 only, which fits 61 - 1 = 60. A record added to a
  // fixture has to be added to its count.
  const std::size_t aCounts[] = {58, 61, 60};
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    // This has to be an ASSERT, since the next line dereferences the model.
    ASSERT_NE (Fixture (aVersion), nullptr);
    EXPECT_EQ (Fixture (aVersion)->Entities().size(), aCounts[aVersion]);
  }
}

// IFC2X3 Id and the newer Identification stand in the same place.
TEST (IFCRM_Drivers2, OrganizationAndPersonIdentification)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& anOrganization = Get<IFCSchema_IfcOrganization> (aVersion, 2);
    ASSERT_TRUE (anOrganization.Identification.has_value());
    EXPECT_EQ (*anOrganization.Identification, "ORG-1");
    EXPECT_EQ (anOrganization.Name, "Org");
    EXPECT_TRUE (anOrganization.Description.has_value());
    const auto& aPerson = Get<IFCSchema_IfcPerson> (aVersion, 1);
    ASSERT_TRUE (aPerson.Identification.has_value());
    EXPECT_EQ (*aPerson.Identification, "P-7");
    ASSERT_TRUE (aPerson.GivenName.has_value());
    EXPECT_EQ (*aPerson.GivenName, "John");
    // This person is written without an identification. FamilyName is the very next attribute, so
    // reading "Roe" there shows that the empty value took up exactly one place.
    const auto& anAnonymous = Get<IFCSchema_IfcPerson> (aVersion, 14);
    EXPECT_FALSE (anAnonymous.Identification.has_value());
    ASSERT_TRUE (anAnonymous.FamilyName.has_value());
    EXPECT_EQ (*anAnonymous.FamilyName, "Roe");
  }
}

// ChangeAction '$' (required in IFC2X3) stays unset and the rest stays in step; a
// LastModifyingUser naming a point (an instance of the wrong class) stays absent.
TEST (IFCRM_Drivers2, OwnerHistory)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aFirst = Get<IFCSchema_IfcOwnerHistory> (aVersion, 5);
    EXPECT_EQ (aFirst.OwningUser.get(), Any (aVersion, 3));
    EXPECT_EQ (aFirst.OwningApplication.get(), Any (aVersion, 4));
    EXPECT_FALSE (aFirst.State.has_value());
    EXPECT_TRUE (HasValue (aFirst.ChangeAction, IFCSchema_IfcChangeActionEnum::ADDED));
    EXPECT_FALSE (aFirst.LastModifiedDate.has_value());
    EXPECT_FALSE (aFirst.LastModifyingUser.has_value());
    // CreationDate is the last attribute of the record. It only gets its number if each value
    // before it, the unset ones included, took exactly one place.
    EXPECT_EQ (aFirst.CreationDate, 1700000000);

    const auto& aSecond = Get<IFCSchema_IfcOwnerHistory> (aVersion, 20);
    EXPECT_TRUE (HasValue (aSecond.State, IFCSchema_IfcStateEnum::READWRITE));
    EXPECT_FALSE (aSecond.ChangeAction.has_value());
    ASSERT_TRUE (aSecond.LastModifiedDate.has_value());
    EXPECT_EQ (*aSecond.LastModifiedDate, 1600000000);
    // The reference is well formed but its target is not of the class that the attribute needs.
    // The attribute is dropped, while the record itself and the values behind it are kept.
    EXPECT_FALSE (aSecond.LastModifyingUser.has_value());
    EXPECT_FALSE (aSecond.LastModifyingApplication.has_value());
    EXPECT_EQ (aSecond.CreationDate, 1700000001);
  }
}

// '*' for a derived value reads as absent: Dimensions of IfcSIUnit, EdgeStart and EdgeEnd
// of IfcOrientedEdge; the values behind stay in step.
TEST (IFCRM_Drivers2, DerivedValuesWrittenAsStar)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aUnit = Get<IFCSchema_IfcSIUnit> (aVersion, 13);
    // Dimensions is a plain pointer and not an optional, so absence shows as null. It is the first
    // value of the record; if the star were not consumed, UnitType, Prefix and Name would each be
    // read from the wrong place.
    EXPECT_EQ (aUnit.Dimensions, nullptr);
    EXPECT_EQ (aUnit.UnitType, IFCSchema_IfcUnitEnum::LENGTHUNIT);
    EXPECT_TRUE (HasValue (aUnit.Prefix, IFCSchema_IfcSIPrefix::MILLI));
    EXPECT_EQ (aUnit.Name, IFCSchema_IfcSIUnitName::METRE);
    const auto& anEdge = Get<IFCSchema_IfcOrientedEdge> (aVersion, 19);
    EXPECT_EQ (anEdge.EdgeStart, nullptr);
    EXPECT_EQ (anEdge.EdgeEnd, nullptr);
    EXPECT_EQ (anEdge.EdgeElement.get(), Any (aVersion, 18));
    EXPECT_FALSE (anEdge.Orientation);
    // The same attribute on an ordinary edge is written as a reference and is resolved. The null
    // pointers above thus come from the star and not from a driver that skips the edge ends.
    const auto& aPlainEdge = Get<IFCSchema_IfcEdge> (aVersion, 18);
    EXPECT_EQ (aPlainEdge.EdgeStart.get(), Any (aVersion, 15));
  }
}

// Elements whose IFC2X3 record ends with Tag: PredefinedType unset there, read as the
// ninth value in IFC4 and IFC4X3.
TEST (IFCRM_Drivers2, ElementsWithoutPredefinedTypeInIfc2x3)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const bool isNewer = aVersion > 0;
    // The attribute is expected to hold the literal from IFC4 on and to be unset in IFC2X3. Unset
    // matters here: a default literal would claim a type that the IFC2X3 record never stated.
    const auto Expect = [isNewer] (const auto& theType, auto theLiteral) {
      if (isNewer) {
        EXPECT_TRUE (HasValue (theType, theLiteral));
      } else {
        EXPECT_FALSE (theType.has_value());
      }
    };
    const auto& aMember = Get<IFCSchema_IfcMember> (aVersion, 102);
    ExpectElementList (aMember, "Member", "T-102", aVersion);
    Expect (aMember.PredefinedType, IFCSchema_IfcMemberTypeEnum::POST);
    const auto& anOpening = Get<IFCSchema_IfcOpeningElement> (aVersion, 103);
    ExpectElementList (anOpening, "Opening", "T-103", aVersion);
    Expect (anOpening.PredefinedType, IFCSchema_IfcOpeningElementTypeEnum::OPENING);
    const auto& aPlate = Get<IFCSchema_IfcPlate> (aVersion, 104);
    ExpectElementList (aPlate, "Plate", "T-104", aVersion);
    Expect (aPlate.PredefinedType, IFCSchema_IfcPlateTypeEnum::CURTAIN_PANEL);
    const auto& aFlight = Get<IFCSchema_IfcRampFlight> (aVersion, 122);
    ExpectElementList (aFlight, "RampFlight", "T-122", aVersion);
    Expect (aFlight.PredefinedType, IFCSchema_IfcRampFlightTypeEnum::STRAIGHT);
    const auto& aWall = Get<IFCSchema_IfcWall> (aVersion, 138);
    ExpectElementList (aWall, "Wall A", "T-138", aVersion);
    // Get also accepts subclasses, and IfcWallStandardCase is one of IfcWall. Only the comparison
    // of the dynamic type shows that #138 became a plain wall.
    EXPECT_EQ (typeid (aWall), typeid (IFCSchema_IfcWall));
    Expect (aWall.PredefinedType, IFCSchema_IfcWallTypeEnum::SOLIDWALL);
    // The standard case is looked up in the IFC2X3 and IFC4 fixtures only; the loop index 2 stands
    // for IFC4X3.
    if (aVersion < 2) {
      const auto& aStandardCase = Get<IFCSchema_IfcWallStandardCase> (aVersion, 139);
      ExpectElementList (aStandardCase, "Wall B", "T-139", aVersion);
      Expect (aStandardCase.PredefinedType, IFCSchema_IfcWallTypeEnum::STANDARD);
    }
    // The fastener has two more values behind Tag in all three schemas, the diameter as the ninth
    // and the length as the tenth. PredefinedType is therefore the eleventh value, and in IFC2X3
    // the record ends before it.
    const auto& aFastener = Get<IFCSchema_IfcMechanicalFastener> (aVersion, 100);
    ExpectElementList (aFastener, "Fastener", "T-100", aVersion);
    ASSERT_TRUE (aFastener.NominalDiameter.has_value());
    EXPECT_DOUBLE_EQ (*aFastener.NominalDiameter, 0.012);
    ASSERT_TRUE (aFastener.NominalLength.has_value());
    EXPECT_DOUBLE_EQ (*aFastener.NominalLength, 0.1);
    Expect (aFastener.PredefinedType, IFCSchema_IfcMechanicalFastenerTypeEnum::BOLT);

    const auto& aWindow = Get<IFCSchema_IfcWindow> (aVersion, 140);
    ExpectElementList (aWindow, "Window", "T-140", aVersion);
    ASSERT_TRUE (aWindow.OverallHeight.has_value());
    EXPECT_DOUBLE_EQ (*aWindow.OverallHeight, 1.2);
    ASSERT_TRUE (aWindow.OverallWidth.has_value());
    EXPECT_DOUBLE_EQ (*aWindow.OverallWidth, 0.9);
    Expect (aWindow.PredefinedType, IFCSchema_IfcWindowTypeEnum::WINDOW);
    Expect (aWindow.PartitioningType, IFCSchema_IfcWindowTypePartitioningEnum::SINGLE_PANEL);
    // Height and width are the ninth and tenth values, and the three newer attributes follow as
    // eleventh to thirteenth. This is the last one, so its presence shows that the longer list was
    // read to its end.
    EXPECT_EQ (aWindow.UserDefinedPartitioningType.has_value(), isNewer);
  }
}

// Element types: IFC2X3 ends with ElementType. The mechanical fastener type's required
// PredefinedType then says NOTDEFINED (IFC2X3 has none), not the first literal.
TEST (IFCRM_Drivers2, ElementTypes)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aFastenerType = Get<IFCSchema_IfcMechanicalFastenerType> (aVersion, 101);
    ASSERT_TRUE (aFastenerType.ElementType.has_value());
    EXPECT_EQ (*aFastenerType.ElementType, "BOLT");
    ASSERT_TRUE (aFastenerType.Tag.has_value());
    EXPECT_EQ (*aFastenerType.Tag, "T-101");
    ASSERT_TRUE (aFastenerType.ApplicableOccurrence.has_value());
    const auto& aFurnitureType = Get<IFCSchema_IfcSystemFurnitureElementType> (aVersion, 135);
    ASSERT_TRUE (aFurnitureType.ElementType.has_value());
    EXPECT_EQ (*aFurnitureType.ElementType, "desk");
    if (aVersion == 0) {
      EXPECT_EQ (aFastenerType.PredefinedType, IFCSchema_IfcMechanicalFastenerTypeEnum::NOTDEFINED);
      EXPECT_FALSE (aFastenerType.NominalDiameter.has_value());
      EXPECT_FALSE (aFastenerType.NominalLength.has_value());
      // This type declares PredefinedType as optional, so the missing value can stay unset. The
      // fastener type above has no such state and needs a literal to say the same.
      EXPECT_FALSE (aFurnitureType.PredefinedType.has_value());
      // The rest needs attributes that IFC2X3 does not write, and the stair type #143, which is
      // looked up from IFC4 on only.
      continue;
    }
    EXPECT_EQ (aFastenerType.PredefinedType, IFCSchema_IfcMechanicalFastenerTypeEnum::BOLT);
    ASSERT_TRUE (aFastenerType.NominalDiameter.has_value());
    EXPECT_DOUBLE_EQ (*aFastenerType.NominalDiameter, 0.012);
    ASSERT_TRUE (aFastenerType.NominalLength.has_value());
    EXPECT_DOUBLE_EQ (*aFastenerType.NominalLength, 0.1);
    EXPECT_TRUE (HasValue (aFurnitureType.PredefinedType, IFCSchema_IfcSystemFurnitureElementTypeEnum::PANEL));
    const auto& aStairType = Get<IFCSchema_IfcStairType> (aVersion, 143);
    EXPECT_EQ (aStairType.PredefinedType, IFCSchema_IfcStairTypeEnum::SPIRAL_STAIR);
    ASSERT_TRUE (aStairType.Tag.has_value());
    EXPECT_EQ (*aStairType.Tag, "T-143");
  }
}

// IFC2X3 ShapeType becomes a present PredefinedType; '$' leaves it unset in every schema.
TEST (IFCRM_Drivers2, ShapeTypeIntoPredefinedType)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aRamp = Get<IFCSchema_IfcRamp> (aVersion, 120);
    ExpectElementList (aRamp, "Ramp", "T-120", aVersion);
    EXPECT_TRUE (HasValue (aRamp.PredefinedType, IFCSchema_IfcRampTypeEnum::SPIRAL_RAMP));
    const auto& aRoof = Get<IFCSchema_IfcRoof> (aVersion, 126);
    ExpectElementList (aRoof, "Roof", "T-126", aVersion);
    EXPECT_TRUE (HasValue (aRoof.PredefinedType, IFCSchema_IfcRoofTypeEnum::FLAT_ROOF));
    const auto& aStair = Get<IFCSchema_IfcStair> (aVersion, 127);
    ExpectElementList (aStair, "Stair", "T-127", aVersion);
    EXPECT_TRUE (HasValue (aStair.PredefinedType, IFCSchema_IfcStairTypeEnum::SPIRAL_STAIR));
    // These two records are written with '$' in the place of the type. The result has to be unset
    // and not NOTDEFINED, which would be a value that the file gave.
    const auto& anEmptyRamp = Get<IFCSchema_IfcRamp> (aVersion, 121);
    const auto& anEmptyStair = Get<IFCSchema_IfcStair> (aVersion, 128);
    {
      EXPECT_FALSE (anEmptyRamp.PredefinedType.has_value());
      EXPECT_FALSE (anEmptyStair.PredefinedType.has_value());
    }

    // The flight has four numbers between Tag and PredefinedType, so the type is the thirteenth
    // value. Unlike ramp, roof and stair, its IFC2X3 record has no ShapeType to take it from,
    // hence the two outcomes at the end.
    const auto& aFlight = Get<IFCSchema_IfcStairFlight> (aVersion, 129);
    ExpectElementList (aFlight, "Flight", "T-129", aVersion);
    ASSERT_TRUE (aFlight.NumberOfRisers.has_value());
    EXPECT_EQ (*aFlight.NumberOfRisers, 16);
    ASSERT_TRUE (aFlight.NumberOfTreads.has_value());
    EXPECT_EQ (*aFlight.NumberOfTreads, 15);
    ASSERT_TRUE (aFlight.RiserHeight.has_value());
    EXPECT_DOUBLE_EQ (*aFlight.RiserHeight, 0.18);
    ASSERT_TRUE (aFlight.TreadLength.has_value());
    EXPECT_DOUBLE_EQ (*aFlight.TreadLength, 0.28);
    if (aVersion == 0) {
      EXPECT_FALSE (aFlight.PredefinedType.has_value());
    } else {
      EXPECT_TRUE (HasValue (aFlight.PredefinedType, IFCSchema_IfcStairFlightTypeEnum::STRAIGHT));
    }
  }
}

// One set of expectations holds for all three schemas: the IFC2X3 BarRole stands in the place of
// PredefinedType and is converted while reading, so users of the model need not ask for the
// version.
TEST (IFCRM_Drivers2, ReinforcingBar)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aBar = Get<IFCSchema_IfcReinforcingBar> (aVersion, 123);
    ExpectElementList (aBar, "Bar", "T-123", aVersion);
    ASSERT_TRUE (aBar.SteelGrade.has_value());
    EXPECT_EQ (*aBar.SteelGrade, "S500");
    ASSERT_TRUE (aBar.NominalDiameter.has_value());
    EXPECT_DOUBLE_EQ (*aBar.NominalDiameter, 0.016);
    ASSERT_TRUE (aBar.CrossSectionArea.has_value());
    EXPECT_DOUBLE_EQ (*aBar.CrossSectionArea, 2.01e-4);
    ASSERT_TRUE (aBar.BarLength.has_value());
    EXPECT_DOUBLE_EQ (*aBar.BarLength, 6.0);
    EXPECT_TRUE (HasValue (aBar.PredefinedType, IFCSchema_IfcReinforcingBarTypeEnum::STUD));
    EXPECT_TRUE (HasValue (aBar.BarSurface, IFCSchema_IfcReinforcingBarSurfaceEnum::TEXTURED));
    const auto& aSecond = Get<IFCSchema_IfcReinforcingBar> (aVersion, 124);
    EXPECT_FALSE (aSecond.SteelGrade.has_value());
    EXPECT_FALSE (aSecond.BarLength.has_value());
    EXPECT_TRUE (HasValue (aSecond.PredefinedType, IFCSchema_IfcReinforcingBarTypeEnum::NOTDEFINED));
    EXPECT_FALSE (aSecond.BarSurface.has_value());
    // The bar before this one has the literal NOTDEFINED written out and keeps it; this one has no
    // value and stays unset. The two cases must not be merged into one.
    const auto& aThird = Get<IFCSchema_IfcReinforcingBar> (aVersion, 125);
    EXPECT_FALSE (aThird.PredefinedType.has_value());
  }
}

// IFC2X3 BarRole onto the bar type of the same name (the tables differ from STUD on); a role
// that does not read leaves the bar type unset.
TEST (IFCRM_Drivers2, BarRoleTable)
{
  using Type = IFCSchema_IfcReinforcingBarTypeEnum;
  // Each pair holds the text of the role and the bar type expected from it. The conversion has to
  // go by name, because a cast of the number would give wrong types from STUD on. For '$' and for
  // SPACEBAR the expected result is unset.
  const std::pair<const char*, boost::optional<Type>> aCases[] = {
    {".ANCHORING.", Type::ANCHORING}, {".EDGE.", Type::EDGE},   {".LIGATURE.", Type::LIGATURE},
    {".MAIN.", Type::MAIN},           {".PUNCHING.", Type::PUNCHING}, {".RING.", Type::RING},
    {".SHEAR.", Type::SHEAR},         {".STUD.", Type::STUD},   {".USERDEFINED.", Type::USERDEFINED},
    {".NOTDEFINED.", Type::NOTDEFINED}, {"$", boost::none}, {".SPACEBAR.", boost::none},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.first);
    // A new instance for each case keeps a type set by an earlier role from hiding that the
    // current one was not read.
    const auto aBar = MakeEntity<IFCSchema_IfcReinforcingBar>();
    // The text is a complete IFC2X3 list of 14 values: 'g' is the first, eight '$' run up to
    // SteelGrade, then come diameter 0.01, area 1.E-4 and an unset length. The role is the
    // thirteenth and the surface the fourteenth.
    const std::string aText = std::string ("'g',$,$,$,$,$,$,$,$,0.01,1.E-4,$,") + aCase.first + ",.PLAIN.)";
    EXPECT_EQ (Read ("IFCREINFORCINGBAR", aText, *aBar, 0), "");
    // The optionals are compared as a whole, so that unset equals unset. HasValue cannot be used
    // here, as it treats unset as a failure.
    EXPECT_TRUE (aBar->PredefinedType == aCase.second);
    // The surface stands behind the role. Reading PLAIN also for the role SPACEBAR shows that a
    // literal that does not fit is still passed over and does not stop the record.
    EXPECT_TRUE (HasValue (aBar->BarSurface, IFCSchema_IfcReinforcingBarSurfaceEnum::PLAIN));
  }
}

// In IFC2X3 the tenth value is InteriorOrExteriorSpace, in the newer schemas PredefinedType. Both
// end up in PredefinedType, with LongName and CompositionType before it and ElevationWithFlooring
// behind it in each version.
TEST (IFCRM_Drivers2, Space)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aRoom = Get<IFCSchema_IfcSpace> (aVersion, 130);
    ASSERT_TRUE (aRoom.Name.has_value());
    EXPECT_EQ (*aRoom.Name, "Room1");
    ASSERT_TRUE (aRoom.ObjectType.has_value());
    EXPECT_EQ (*aRoom.ObjectType, "Office");
    ASSERT_TRUE (aRoom.ObjectPlacement.has_value());
    EXPECT_EQ (aRoom.ObjectPlacement->get(), Any (aVersion, 8));
    ASSERT_TRUE (aRoom.LongName.has_value());
    EXPECT_EQ (*aRoom.LongName, "Long Room1");
    EXPECT_TRUE (HasValue (aRoom.CompositionType, IFCSchema_IfcElementCompositionEnum::ELEMENT));
    EXPECT_TRUE (HasValue (aRoom.PredefinedType, IFCSchema_IfcSpaceTypeEnum::INTERNAL));
    ASSERT_TRUE (aRoom.ElevationWithFlooring.has_value());
    EXPECT_DOUBLE_EQ (*aRoom.ElevationWithFlooring, 0.05);
    const auto& aSecond = Get<IFCSchema_IfcSpace> (aVersion, 131);
    const auto& aThird = Get<IFCSchema_IfcSpace> (aVersion, 132);
    // The second space expects the literal GFA from IFC4 on but NOTDEFINED from IFC2X3, so the
    // versions need separate branches here. The third has no type in any of them.
    if (aVersion == 0) {
      EXPECT_TRUE (HasValue (aSecond.PredefinedType, IFCSchema_IfcSpaceTypeEnum::NOTDEFINED));
      EXPECT_FALSE (aThird.PredefinedType.has_value());
    } else {
      EXPECT_TRUE (HasValue (aSecond.PredefinedType, IFCSchema_IfcSpaceTypeEnum::GFA));
      EXPECT_FALSE (aThird.PredefinedType.has_value());
    }
    ASSERT_TRUE (aThird.ElevationWithFlooring.has_value());
  }
}

// IFC2X3 InteriorOrExteriorSpace onto the space type; a value that does not read leaves it unset.
TEST (IFCRM_Drivers2, InteriorOrExteriorSpaceTable)
{
  using Type = IFCSchema_IfcSpaceTypeEnum;
  // Two names carry over unchanged. The three finer kinds of external space have no counterpart
  // and become NOTDEFINED, which still counts as set, whereas '$' and the unknown PARKING give an
  // unset type.
  const std::pair<const char*, boost::optional<Type>> aCases[] = {
    {".EXTERNAL.", Type::EXTERNAL},         {".INTERNAL.", Type::INTERNAL},
    {".EXTERNAL_EARTH.", Type::NOTDEFINED}, {".EXTERNAL_FIRE.", Type::NOTDEFINED},
    {".EXTERNAL_WATER.", Type::NOTDEFINED}, {".NOTDEFINED.", Type::NOTDEFINED},
    {"$", boost::none},                     {".PARKING.", boost::none},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.first);
    const auto aSpace = MakeEntity<IFCSchema_IfcSpace>();
    // Seven values run from GlobalId to Representation, then come LongName 'L', PARTIAL as the
    // ninth, the tested value as the tenth and 2.5 as the eleventh. A tested value that took more
    // or less than one place would spoil the elevation.
    const std::string aText = std::string ("'g',$,'S',$,$,$,$,'L',.PARTIAL.,") + aCase.first + ",2.5)";
    EXPECT_EQ (Read ("IFCSPACE", aText, *aSpace, 0), "");
    EXPECT_TRUE (aSpace->PredefinedType == aCase.second);
    EXPECT_TRUE (HasValue (aSpace->CompositionType, IFCSchema_IfcElementCompositionEnum::PARTIAL));
    ASSERT_TRUE (aSpace->ElevationWithFlooring.has_value());
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ (*aSpace->ElevationWithFlooring, 2.5);
  }
}

// Properties: the second value is Specification in every version; the property set holds them.
TEST (IFCRM_Drivers2, Properties)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aSingle = Get<IFCSchema_IfcPropertySingleValue> (aVersion, 105);
    EXPECT_EQ (aSingle.Name, "Width");
    ASSERT_TRUE (aSingle.Specification.has_value());
    EXPECT_EQ (*aSingle.Specification, "Width desc");
    ASSERT_TRUE (aSingle.NominalValue.has_value());
    // RealOf accepts any value held as a double, so the class is checked separately: the measure
    // type written around the number has to survive reading.
    EXPECT_NE (dynamic_cast<const IFCSchema_IfcLengthMeasureEntity*> (aSingle.NominalValue->Entity().get()), nullptr);
    EXPECT_DOUBLE_EQ (RealOf (*aSingle.NominalValue), 0.25);
    ASSERT_TRUE (aSingle.Unit.has_value());
    EXPECT_EQ (aSingle.Unit->Entity().get(), Any (aVersion, 13));

    const auto& anEnumerated = Get<IFCSchema_IfcPropertyEnumeratedValue> (aVersion, 106);
    EXPECT_EQ (anEnumerated.Name, "Finish");
    ASSERT_TRUE (anEnumerated.Specification.has_value());
    ASSERT_TRUE (anEnumerated.EnumerationValues.has_value());
    ASSERT_EQ (anEnumerated.EnumerationValues->size(), 2u);
    // The second entry is checked, not the first, which shows that reading went on behind the
    // first typed value of the list.
    const auto* aLabel = dynamic_cast<const IFCSchema_IfcLabelEntity*> ((*anEnumerated.EnumerationValues)[1].Entity().get());
    ASSERT_NE (aLabel, nullptr);
    EXPECT_EQ (aLabel->Value(), "Gloss");
    EXPECT_FALSE (anEnumerated.EnumerationReference.has_value());

    const auto& aList = Get<IFCSchema_IfcPropertyListValue> (aVersion, 107);
    ASSERT_TRUE (aList.Specification.has_value());
    EXPECT_EQ (*aList.Specification, "Sizes desc");
    ASSERT_TRUE (aList.ListValues.has_value());
    ASSERT_EQ (aList.ListValues->size(), 2u);
    const auto* anInteger = dynamic_cast<const IFCSchema_IfcIntegerEntity*> ((*aList.ListValues)[1].Entity().get());
    ASSERT_NE (anInteger, nullptr);
    EXPECT_EQ (anInteger->Value(), 2);
    EXPECT_FALSE (aList.Unit.has_value());

    const auto& aSet = Get<IFCSchema_IfcPropertySet> (aVersion, 108);
    ASSERT_EQ (aSet.HasProperties.size(), 3u);
    // The set refers to the same object that Get returned for #105, and as its first member, so
    // properties are shared with the model and keep the order of the file.
    EXPECT_EQ (aSet.HasProperties[0].get(), &aSingle);
  }
}

// IFC2X3 quantities have four values and no Formula; the newer ones five.
TEST (IFCRM_Drivers2, Quantities)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    // The ASSERT inside leaves only the lambda, so the remaining quantities are still checked
    // after a missing formula.
    const auto ExpectFormula = [aVersion] (const boost::optional<Base_String>& theFormula, const char* theText) {
      if (aVersion == 0) {
        EXPECT_FALSE (theFormula.has_value());
      } else {
        ASSERT_TRUE (theFormula.has_value());
        EXPECT_EQ (*theFormula, theText);
      }
    };
    const auto& anArea = Get<IFCSchema_IfcQuantityArea> (aVersion, 110);
    EXPECT_EQ (anArea.Name, "NetArea");
    ASSERT_TRUE (anArea.Description.has_value());
    EXPECT_EQ (*anArea.Description, "Area desc");
    EXPECT_FALSE (anArea.Unit.has_value());
    // The value is the fourth attribute in all three schemas, behind Name, Description and Unit.
    // Formula comes after it, so its absence in IFC2X3 does not move the number.
    EXPECT_DOUBLE_EQ (anArea.AreaValue, 12.5);
    ExpectFormula (anArea.Formula, "F110");
    const auto& aCount = Get<IFCSchema_IfcQuantityCount> (aVersion, 111);
    EXPECT_DOUBLE_EQ (aCount.CountValue, 3.0);
    ExpectFormula (aCount.Formula, "F111");
    const auto& aLength = Get<IFCSchema_IfcQuantityLength> (aVersion, 112);
    ASSERT_TRUE (aLength.Unit.has_value());
    EXPECT_EQ (aLength.Unit->get(), Any (aVersion, 13));
    EXPECT_DOUBLE_EQ (aLength.LengthValue, 4250.0);
    ExpectFormula (aLength.Formula, "F112");
    const auto& aVolume = Get<IFCSchema_IfcQuantityVolume> (aVersion, 113);
    EXPECT_DOUBLE_EQ (aVolume.VolumeValue, 0.75);
    ExpectFormula (aVolume.Formula, "F113");
    const auto& aWeight = Get<IFCSchema_IfcQuantityWeight> (aVersion, 114);
    EXPECT_EQ (aWeight.Name, "Weight");
    EXPECT_DOUBLE_EQ (aWeight.WeightValue, 80.5);
    ExpectFormula (aWeight.Formula, "F114");
  }
}

// The IFC2X3 attributes of IfcRelDecomposes and IfcRelDefines are read by the subtypes,
// right after the root list.
TEST (IFCRM_Drivers2, DecomposesAndDefines)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& anAggregate = Get<IFCSchema_IfcRelAggregates> (aVersion, 150);
    ASSERT_TRUE (anAggregate.Name.has_value());
    EXPECT_EQ (*anAggregate.Name, "Agg");
    ASSERT_TRUE (anAggregate.Description.has_value());
    EXPECT_EQ (anAggregate.RelatingObject.get(), Any (aVersion, 127));
    ASSERT_EQ (anAggregate.RelatedObjects.size(), 2u);
    // The members are expected as #129 and then #128, so the list has to keep the order in which
    // it was written and must not be sorted by instance number.
    EXPECT_EQ (anAggregate.RelatedObjects[0].get(), Any (aVersion, 129));
    EXPECT_EQ (anAggregate.RelatedObjects[1].get(), Any (aVersion, 128));
    const auto& aByProperties = Get<IFCSchema_IfcRelDefinesByProperties> (aVersion, 151);
    // The IFC4X3 fixture relates one object fewer than the other two. The wall #138 stands first
    // in each of them, so the next line needs no distinction.
    EXPECT_EQ (aByProperties.RelatedObjects.size(), aVersion < 2 ? 2u : 1u);
    EXPECT_EQ (aByProperties.RelatedObjects[0].get(), Any (aVersion, 138));
    EXPECT_EQ (aByProperties.RelatingPropertyDefinition.Entity().get(), Any (aVersion, 108));
    const auto& aByType = Get<IFCSchema_IfcRelDefinesByType> (aVersion, 152);
    EXPECT_FALSE (aByType.Name.has_value());
    ASSERT_EQ (aByType.RelatedObjects.size(), 1u);
    EXPECT_EQ (aByType.RelatedObjects[0].get(), Any (aVersion, 140));
    EXPECT_EQ (aByType.RelatingType.get(), Any (aVersion, 135));
  }
}

// IFC2X3 declares Transparency on the rendering; both forms give the same instance.
TEST (IFCRM_Drivers2, SurfaceStyles)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aShading = Get<IFCSchema_IfcSurfaceStyleShading> (aVersion, 133);
    EXPECT_EQ (aShading.SurfaceColour.get(), Any (aVersion, 12));
    // In IFC2X3 the shading consists of its colour alone, so there is no transparency to read. In
    // the newer schemas it is the second value of this class and passes on to the rendering.
    if (aVersion == 0) {
      EXPECT_FALSE (aShading.Transparency.has_value());
    } else {
      ASSERT_TRUE (aShading.Transparency.has_value());
      EXPECT_DOUBLE_EQ (*aShading.Transparency, 0.25);
    }
    const auto& aRendering = Get<IFCSchema_IfcSurfaceStyleRendering> (aVersion, 134);
    EXPECT_EQ (aRendering.SurfaceColour.get(), Any (aVersion, 12));
    // Transparency is the second value of the rendering record in each schema, whether the class
    // declares or inherits it. That is why no branch by version is needed here.
    ASSERT_TRUE (aRendering.Transparency.has_value());
    EXPECT_DOUBLE_EQ (*aRendering.Transparency, 0.5);
    ASSERT_TRUE (aRendering.DiffuseColour.has_value());
    EXPECT_DOUBLE_EQ (RealOf (*aRendering.DiffuseColour), 0.8);
    EXPECT_FALSE (aRendering.TransmissionColour.has_value());
    EXPECT_FALSE (aRendering.SpecularColour.has_value());
    ASSERT_TRUE (aRendering.SpecularHighlight.has_value());
    EXPECT_DOUBLE_EQ (RealOf (*aRendering.SpecularHighlight), 10.0);
    // The method is the ninth and last value. Reading PHONG confirms that the unset colours in
    // between took one place each.
    EXPECT_EQ (aRendering.ReflectanceMethod, IFCSchema_IfcReflectanceMethodEnum::PHONG);
  }
}

// The IFC2X3 centres of gravity are read and dropped.
TEST (IFCRM_Drivers2, ProfilesDropCentreOfGravity)
{
  for (std::uint32_t aVersion = 0; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aTee = Get<IFCSchema_IfcTShapeProfileDef> (aVersion, 136);
    EXPECT_EQ (aTee.ProfileType, IFCSchema_IfcProfileTypeEnum::AREA);
    ASSERT_TRUE (aTee.ProfileName.has_value());
    EXPECT_EQ (*aTee.ProfileName, "T300");
    ASSERT_TRUE (aTee.Position.has_value());
    EXPECT_EQ (aTee.Position->get(), Any (aVersion, 11));
    EXPECT_DOUBLE_EQ (aTee.Depth, 0.3);
    EXPECT_DOUBLE_EQ (aTee.FlangeThickness, 0.015);
    ASSERT_TRUE (aTee.FilletRadius.has_value());
    EXPECT_DOUBLE_EQ (*aTee.FilletRadius, 0.005);
    EXPECT_FALSE (aTee.FlangeSlope.has_value());
    const auto& aChannel = Get<IFCSchema_IfcUShapeProfileDef> (aVersion, 137);
    ASSERT_TRUE (aChannel.ProfileName.has_value());
    EXPECT_EQ (*aChannel.ProfileName, "U200");
    EXPECT_DOUBLE_EQ (aChannel.FlangeWidth, 0.08);
    ASSERT_TRUE (aChannel.FilletRadius.has_value());
    EXPECT_DOUBLE_EQ (*aChannel.FilletRadius, 0.004);
    EXPECT_FALSE (aChannel.EdgeRadius.has_value());
    EXPECT_FALSE (aChannel.FlangeSlope.has_value());
  }
  // the IFC2X3 list is consumed to its end
  const auto aTee = MakeEntity<IFCSchema_IfcTShapeProfileDef>();
  // The text has 13 values: type, name, position, four sizes, four unset ones, FlangeSlope 0.5 as
  // the twelfth and the centre of gravity 7. as the thirteenth. A driver that stopped after the
  // slope would leave the 7. in the returned text.
  EXPECT_EQ (Read ("IFCTSHAPEPROFILEDEF", ".AREA.,'T',$,1.,2.,3.,4.,$,$,$,$,0.5,7.)", *aTee, 0), "");
  ASSERT_TRUE (aTee->FlangeSlope.has_value());
  EXPECT_EQ (*aTee->FlangeSlope, 0.5);
  const auto aChannel = MakeEntity<IFCSchema_IfcUShapeProfileDef>();
  // The channel has two values fewer before the slope, so 0.5 is the tenth and the dropped centre
  // of gravity the eleventh.
  EXPECT_EQ (Read ("IFCUSHAPEPROFILEDEF", ".AREA.,'U',$,1.,2.,3.,4.,$,$,0.5,7.)", *aChannel, 0), "");
  ASSERT_TRUE (aChannel->FlangeSlope.has_value());
  EXPECT_EQ (*aChannel->FlangeSlope, 0.5);
}

// IFC4 and IFC4X3 both write Coordinates, Normals, Closed, CoordIndex, PnIndex.
TEST (IFCRM_Drivers2, TriangulatedFaceSet)
{
  for (std::uint32_t aVersion = 1; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_SCHEMAS[aVersion]);
    const auto& aSet = Get<IFCSchema_IfcTriangulatedFaceSet> (aVersion, 142);
    EXPECT_EQ (aSet.Coordinates.get(), Any (aVersion, 141));
    ASSERT_TRUE (aSet.Normals.has_value());
    ASSERT_EQ (aSet.Normals->size(), 3u);
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into further macro arguments.
    EXPECT_EQ ((*aSet.Normals)[2], (Base_Vector<double> {0.0, 0.0, 1.0}));
    ASSERT_TRUE (aSet.Closed.has_value());
    EXPECT_TRUE (*aSet.Closed);
    ASSERT_EQ (aSet.CoordIndex.size(), 1u);
    // The indices keep the counting of IFC, where 1 is the first point. Code that uses them on a
    // zero-based array has to subtract one.
    EXPECT_EQ (aSet.CoordIndex[0], (Base_Vector<std::int32_t> {1, 2, 3}));
    ASSERT_TRUE (aSet.PnIndex.has_value());
    EXPECT_EQ (*aSet.PnIndex, (Base_Vector<std::int32_t> {1, 2, 3}));
  }
  // the whole list, withSupertypes false too
  for (std::uint32_t aVersion = 1; aVersion < 3; ++aVersion) {
    const auto aSet = MakeEntity<IFCSchema_IfcTriangulatedFaceSet>();
    // The text starts at Coordinates although supertypes are switched off, so this driver reads
    // the inherited values in any case. The '$' for Coordinates does not stop it, and two
    // triangles are read from the nested list.
    EXPECT_EQ (Read ("IFCTRIANGULATEDFACESET", "$,$,.F.,((1,2,3),(3,2,4)),$)", *aSet, aVersion, false), "");
    EXPECT_FALSE (aSet->Normals.has_value());
    ASSERT_TRUE (aSet->Closed.has_value());
    EXPECT_FALSE (*aSet->Closed);
    EXPECT_EQ (aSet->CoordIndex.size(), 2u);
    EXPECT_FALSE (aSet->PnIndex.has_value());
  }
}

// An IFC2X3 path reads the whole list whatever withSupertypes says; the newer path then
// reads the class's own attributes only.
TEST (IFCRM_Drivers2, Ifc2x3PathIgnoresWithSupertypes)
{
  const auto aWall = MakeEntity<IFCSchema_IfcWallStandardCase>();
  // The flag is false, yet the text starts at GlobalId and holds the eight values up to Tag. They
  // are all consumed, and no ninth value is there to set PredefinedType.
  EXPECT_EQ (Read ("IFCWALLSTANDARDCASE", "'g',$,'W',$,$,$,$,'T')", *aWall, 0, false), "");
  ASSERT_TRUE (aWall->Name.has_value());
  EXPECT_EQ (*aWall->Name, "W");
  ASSERT_TRUE (aWall->Tag.has_value());
  EXPECT_FALSE (aWall->PredefinedType.has_value());
  const auto aNewerWall = MakeEntity<IFCSchema_IfcWall>();
  // With version 1 the flag takes effect: the text holds only the wall's own attribute, and Name
  // stays unset because the supertypes were not read.
  EXPECT_EQ (Read ("IFCWALL", ".SOLIDWALL.)", *aNewerWall, 1, false), "");
  EXPECT_TRUE (HasValue (aNewerWall->PredefinedType, IFCSchema_IfcWallTypeEnum::SOLIDWALL));
  EXPECT_FALSE (aNewerWall->Name.has_value());

  // IfcSimpleProperty and IfcRelDefines as supertype steps of a subclass's instance
  const auto aProperty = MakeEntity<IFCSchema_IfcPropertySingleValue>();
  // The driver of the supertype fills an instance of a subclass. In IFC2X3 it reads Name and the
  // description itself, the latter into Specification.
  EXPECT_EQ (Read ("IFCSIMPLEPROPERTY", "'N','D')", *aProperty, 0, false), "");
  EXPECT_EQ (aProperty->Name, "N");
  ASSERT_TRUE (aProperty->Specification.has_value());
  EXPECT_EQ (*aProperty->Specification, "D");
  // From IFC4 on this step has no attributes of its own to read, so with supertypes switched off
  // the text comes back untouched.
  EXPECT_EQ (Read ("IFCSIMPLEPROPERTY", "'N','D')", *MakeEntity<IFCSchema_IfcPropertySingleValue>(), 2, false),
             "'N','D')");
  const auto aRelation = MakeEntity<IFCSchema_IfcRelDefinesByType>();
  // Only the four values of the root list are read here. RelatedObjects is left to the drivers of
  // the subtypes, as otherwise it would be read twice.
  EXPECT_EQ (Read ("IFCRELDEFINES", "'g',$,'R',$)", *aRelation, 0, false), "");
  ASSERT_TRUE (aRelation->Name.has_value());
  EXPECT_EQ (*aRelation->Name, "R");

  const auto aQuantity = MakeEntity<IFCSchema_IfcQuantityVolume>();
  EXPECT_EQ (Read ("IFCQUANTITYVOLUME", "'V',$,$,2.5)", *aQuantity, 0, false), "");
  EXPECT_EQ (aQuantity->Name, "V");
  EXPECT_EQ (aQuantity->VolumeValue, 2.5);

  // the rendering reads the IFC2X3 Transparency after the cast, also without supertypes
  const auto aRendering = MakeEntity<IFCSchema_IfcSurfaceStyleRendering>();
  // Here the flag does count: SurfaceColour belongs to the supertype and is missing from the text.
  // The eight values start with Transparency, which the rendering reads itself in IFC2X3, and end
  // with the method.
  EXPECT_EQ (Read ("IFCSURFACESTYLERENDERING", "0.3,$,$,$,$,$,$,.MATT.)", *aRendering, 0, false), "");
  ASSERT_TRUE (aRendering->Transparency.has_value());
  EXPECT_EQ (*aRendering->Transparency, 0.3);
  EXPECT_EQ (aRendering->ReflectanceMethod, IFCSchema_IfcReflectanceMethodEnum::MATT);
}

// The IFC2X3 path checks the class before it reads anything.
TEST (IFCRM_Drivers2, Ifc2x3PathChecksTheClassFirst)
{
  // A space shares Name and the rest of the root list with a wall but is not one. If the common
  // values were read before the class check, "W" would turn up in its Name.
  const auto aSpace = MakeEntity<IFCSchema_IfcSpace>();
  const std::string aText = "'g',$,'W',$,$,$,$,'T')";
  const IFCRM_ParserContext aContext (nullptr, nullptr, 0);
  // The view is kept here instead of calling Read, because its position has to be examined after
  // the exception, when Read would have returned nothing.
  boost::string_view aSource (aText);
  EXPECT_THROW (Driver ("IFCWALL").ReadAttributes (aSource, *aSpace, aContext, true), std::bad_cast);
  // An unchanged length means that not a single character was consumed before the throw.
  EXPECT_EQ (aSource.size(), aText.size());
  EXPECT_FALSE (aSpace->Name.has_value());
  const IFCRM_ParserContext aNewer (nullptr, nullptr, 2);
  // The newer path of the face set has to behave alike. The view still covers the whole text after
  // the first attempt, so it can be used again, and its length is checked once more.
  EXPECT_THROW (Driver ("IFCTRIANGULATEDFACESET").ReadAttributes (aSource, *aSpace, aNewer, true), std::bad_cast);
  EXPECT_EQ (aSource.size(), aText.size());
}
