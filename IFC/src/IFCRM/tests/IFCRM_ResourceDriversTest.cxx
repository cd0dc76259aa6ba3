// The read drivers of resources (actors and owner history, units, properties and quantities,
// profiles, styles, curves, face sets, materials) where the attribute lists differ between
// the schema versions: the instances of the driver fixtures of every version, and single
// records read by their driver directly.

#include <IFCRM_DriverFixtures.hxx>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

using namespace mirol;
using namespace mirol::internal;
using namespace mirol::internal::DriverTest;

namespace {

//! ProfileType, ProfileName and Position as the fixtures of the first set write them.
void ExpectProfileList (const IFCSchema_IfcParameterizedProfileDef& theProfile, const char* theName)
{
  EXPECT_EQ (theProfile.ProfileType, IFCSchema_IfcProfileTypeEnum::CURVE);
  EXPECT_EQ (Str (theProfile.ProfileName), theName);
  // A fatal assertion returns only from this helper, so the dereference below is guarded, while
  // ExpectProfile still goes on to compare its numbers.
  ASSERT_TRUE (theProfile.Position.has_value());
  EXPECT_NE (*theProfile.Position, nullptr);
}

// Each pair is a pointer to a member of T and the value expected in it, for example
// {&Asym::WebThickness, 10.0}. T cannot be deduced from nested braces, so callers have to name it,
// as in ExpectProfile<Asym>.
template <typename T>
using RealsOf = std::initializer_list<std::pair<double T::*, double>>;
// An optional attribute has another member type than a required one, so it needs a list of its
// own. A field that changes between double and boost::optional<double> has to move between the two
// lists, or the test no longer compiles.
template <typename T>
using OptionalRealsOf = std::initializer_list<std::pair<boost::optional<double> T::*, double>>;

//! Profile #theRank of theModel (of the first set) with its list (ExpectProfileList),
//! theReals and theOptionals holding their values, and theNewer (values that IFC2X3 does
//! not have) holding theirs when theNewerSet, unset otherwise.
template <typename T>
void ExpectProfile (const Model& theModel, std::uint64_t theRank, const char* theName, RealsOf<T> theReals,
                    OptionalRealsOf<T> theOptionals, OptionalRealsOf<T> theNewer = {}, bool theNewerSet = false)
{
  // The trace puts the profile name into every failure below, as the loops report the same source
  // line for each field they check.
  SCOPED_TRACE (theName);
  const T& aProfile = Get<T> (theModel, theRank);
  ExpectProfileList (aProfile, theName);
  for (const auto& aReal : theReals) {
    EXPECT_DOUBLE_EQ (aProfile.*aReal.first, aReal.second);
  }
  for (const auto& anOptional : theOptionals) {
    ExpectReal (aProfile.*anOptional.first, anOptional.second);
  }
  // When theNewerSet is false the numbers in theNewer are not compared, only the absence of a
  // value is. One table can so serve both versions: FlangeSlope 0.1 must be 0.1 with true and
  // unset with false.
  for (const auto& aNewer : theNewer) {
    if (theNewerSet) {
      ExpectReal (aProfile.*aNewer.first, aNewer.second);
    } else {
      // The parentheses around the member access are needed: .* binds weaker than the dot and the
      // call, so without them has_value would be looked up on the pointer to member.
      EXPECT_FALSE ((aProfile.*aNewer.first).has_value());
    }
  }
}

//! The typed value T held by theSelect, with theExpected as its value.
template <typename T>
void ExpectTypedValue (const boost::optional<IFCSchema_IfcCurveMeasureSelect>& theSelect, double theExpected)
{
  ASSERT_TRUE (theSelect.has_value());
  // The cast gives null both for a value of another type and for a select without an entity, so
  // the assertion below covers the two cases before Value is called.
  const auto* aValue = dynamic_cast<const T*> (theSelect->Entity().get());
  ASSERT_NE (aValue, nullptr);
  EXPECT_DOUBLE_EQ (aValue->Value(), theExpected);
}

//! A quantity of the second set: its value, and its Formula (none in IFC2X3).
template <typename T>
void ExpectQuantity (std::uint32_t theVersion, std::uint64_t theRank, double T::*theValue, double theExpected)
{
  SCOPED_TRACE ("#" + std::to_string (theRank));
  const T& aQuantity = Get<T> (theVersion, theRank);
  EXPECT_DOUBLE_EQ (aQuantity.*theValue, theExpected);
  // Version 0 is IFC2X3, whose quantities carry no Formula.
  if (theVersion == 0) {
    EXPECT_FALSE (aQuantity.Formula.has_value());
  } else {
    // The newer fixtures are expected to name the formula after the record: quantity 110 has
    // "F110". A Formula taken from a neighbouring record would therefore be noticed.
    EXPECT_EQ (Str (aQuantity.Formula), "F" + std::to_string (theRank));
  }
}

}

// IFC2X3 Id and the newer Identification stand in the same place.
TEST (IFCRM_ResourceDrivers, OrganizationAndPersonIdentification)
{
  // The lambda runs with the index of a schema version: 0 for IFC2X3, 1 for IFC4, 2 for IFC4X3.
  // The ranks inside must name matching records in the fixtures of each version it is run for.
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const auto& anOrganization = Get<IFCSchema_IfcOrganization> (aVersion, 2);
    EXPECT_EQ (Str (anOrganization.Identification), "ORG-1");
    EXPECT_EQ (anOrganization.Name, "Org");
    EXPECT_TRUE (anOrganization.Description.has_value());
    const auto& aPerson = Get<IFCSchema_IfcPerson> (aVersion, 1);
    EXPECT_EQ (Str (aPerson.Identification), "P-7");
    EXPECT_EQ (Str (aPerson.GivenName), "John");
    // This person has no identification. The family name must still be "Roe", which shows that the
    // absent first value does not shift the ones behind it.
    const auto& anAnonymous = Get<IFCSchema_IfcPerson> (aVersion, 14);
    EXPECT_FALSE (anAnonymous.Identification.has_value());
    EXPECT_EQ (Str (anAnonymous.FamilyName), "Roe");
  });
}

// ChangeAction '$' (required in IFC2X3) stays unset and the rest stays in step; a
// LastModifyingUser naming a point (an instance of the wrong class) stays absent.
TEST (IFCRM_ResourceDrivers, OwnerHistory)
{
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const auto& aFirst = Get<IFCSchema_IfcOwnerHistory> (aVersion, 5);
    // The pointers are compared, not the contents: the reference has to be resolved to the very
    // instance the model holds under that rank.
    EXPECT_EQ (aFirst.OwningUser.get(), Any (aVersion, 3));
    EXPECT_EQ (aFirst.OwningApplication.get(), Any (aVersion, 4));
    EXPECT_FALSE (aFirst.State.has_value());
    EXPECT_TRUE (HasValue (aFirst.ChangeAction, IFCSchema_IfcChangeActionEnum::ADDED));
    EXPECT_FALSE (aFirst.LastModifiedDate.has_value());
    EXPECT_FALSE (aFirst.LastModifyingUser.has_value());
    EXPECT_EQ (aFirst.CreationDate, 1700000000);

    // The second history has State set and ChangeAction unset, the reverse of the first, so a
    // driver that loses a place at the unset value would go wrong in one of the two.
    const auto& aSecond = Get<IFCSchema_IfcOwnerHistory> (aVersion, 20);
    EXPECT_TRUE (HasValue (aSecond.State, IFCSchema_IfcStateEnum::READWRITE));
    EXPECT_FALSE (aSecond.ChangeAction.has_value());
    // Inside the lambda a fatal assertion returns from this call of the lambda only, and it has to
    // come before the dereference of the optional.
    ASSERT_TRUE (aSecond.LastModifiedDate.has_value());
    EXPECT_EQ (*aSecond.LastModifiedDate, 1600000000);
    EXPECT_FALSE (aSecond.LastModifyingUser.has_value());
    EXPECT_FALSE (aSecond.LastModifyingApplication.has_value());
    // This date differs by one from that of record 5. Standing behind the absent modifying user
    // and application, it shows that both were passed over as one value each.
    EXPECT_EQ (aSecond.CreationDate, 1700000001);
  });
}

// '*' for a derived value reads as absent: Dimensions of IfcSIUnit, EdgeStart and EdgeEnd
// of IfcOrientedEdge; the values behind stay in step.
TEST (IFCRM_ResourceDrivers, DerivedValuesWrittenAsStar)
{
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const auto& aUnit = Get<IFCSchema_IfcSIUnit> (aVersion, 13);
    // Dimensions is a plain reference and not an optional, so absence shows as a null pointer
    // here, where other attributes are asked for has_value.
    EXPECT_EQ (aUnit.Dimensions, nullptr);
    EXPECT_EQ (aUnit.UnitType, IFCSchema_IfcUnitEnum::LENGTHUNIT);
    EXPECT_TRUE (HasValue (aUnit.Prefix, IFCSchema_IfcSIPrefix::MILLI));
    EXPECT_EQ (aUnit.Name, IFCSchema_IfcSIUnitName::METRE);
    const auto& anEdge = Get<IFCSchema_IfcOrientedEdge> (aVersion, 19);
    // The ends stay null although the edge element, record 18, has a start point of its own: the
    // driver leaves derived values unset and does not compute them from the element. Code that
    // needs the ends has to go through EdgeElement.
    EXPECT_EQ (anEdge.EdgeStart, nullptr);
    EXPECT_EQ (anEdge.EdgeEnd, nullptr);
    EXPECT_EQ (anEdge.EdgeElement.get(), Any (aVersion, 18));
    EXPECT_FALSE (anEdge.Orientation);
    const auto& aPlainEdge = Get<IFCSchema_IfcEdge> (aVersion, 18);
    EXPECT_EQ (aPlainEdge.EdgeStart.get(), Any (aVersion, 15));
  });
}

// The property, the curve style and the derived unit of each version.
TEST (IFCRM_ResourceDrivers, PropertyStyleAndUnit)
{
  // IFC2X3 and IFC4 share these ranks and nearly all expected values, so one body serves both.
  // IFC4X3 is checked apart, below the loop.
  for (const bool anIsIfc4 : {false, true}) {
    SCOPED_TRACE (anIsIfc4 ? "IFC4" : "IFC2X3");
    const Model& aModel = anIsIfc4 ? Ifc4() : Ifc2x3();

    const auto& aProperty = Get<IFCSchema_IfcComplexProperty> (aModel, 44);
    EXPECT_EQ (aProperty.Name, "Layer");
    EXPECT_EQ (Str (aProperty.Specification), "Note");
    EXPECT_EQ (aProperty.UsageName, "Usage");
    // The size is asserted first, as indexing an empty list in the next line would be undefined.
    ASSERT_EQ (aProperty.HasProperties.size(), 1u);
    EXPECT_NE (aProperty.HasProperties[0], nullptr);

    const auto& aStyle = Get<IFCSchema_IfcCurveStyle> (aModel, 47);
    EXPECT_EQ (Str (aStyle.Name), "Style");
    ASSERT_TRUE (aStyle.CurveFont.has_value());
    EXPECT_FALSE (aStyle.CurveFont->IsEmpty());
    ASSERT_TRUE (aStyle.CurveWidth.has_value());
    EXPECT_NE (aStyle.CurveWidth->IfcPositiveLengthMeasure(), nullptr);
    ASSERT_TRUE (aStyle.CurveColour.has_value());
    EXPECT_FALSE (aStyle.CurveColour->IsEmpty());
    // Whole optionals are compared, so an unset value and a false one are told apart. IFC2X3 must
    // leave the attribute unset, IFC4 must give true.
    EXPECT_EQ (aStyle.ModelOrDraughting, anIsIfc4 ? boost::optional<bool> (true) : boost::none);

    const auto& aUnit = Get<IFCSchema_IfcDerivedUnit> (aModel, 52);
    ASSERT_EQ (aUnit.Elements.size(), 1u);
    EXPECT_NE (aUnit.Elements[0], nullptr);
    EXPECT_EQ (aUnit.UnitType, IFCSchema_IfcDerivedUnitEnum::USERDEFINED);
    EXPECT_EQ (Str (aUnit.UserDefinedType), "square metre");
    EXPECT_FALSE (aUnit.Name.has_value());
  }
  // Together with style 47 these two cover the three states in IFC4: true, false and unset.
  EXPECT_EQ (Get<IFCSchema_IfcCurveStyle> (Ifc4(), 48).ModelOrDraughting, boost::optional<bool> (false));
  EXPECT_FALSE (Get<IFCSchema_IfcCurveStyle> (Ifc4(), 49).ModelOrDraughting.has_value());

  const auto& aNamed = Get<IFCSchema_IfcDerivedUnit> (Ifc4x3(), 52);
  EXPECT_EQ (Str (aNamed.UserDefinedType), "square metre");
  EXPECT_EQ (Str (aNamed.Name), "Area");
  // Name may also be missing in IFC4X3; the unit then has no value there, just as in the older
  // versions.
  EXPECT_FALSE (Get<IFCSchema_IfcDerivedUnit> (Ifc4x3(), 53).Name.has_value());

  // A fourth value is no Name before IFC4X3: the driver stops in front of it.
  const char THE_TEXT[] = "(),.AREAUNIT.,$,'x')";
  const auto anIfc4Unit = MakeEntity<IFCSchema_IfcDerivedUnit>();
  // Read returns the text the driver left unread. In version 1 the empty list, AREAUNIT and $ are
  // taken with the comma behind them, which leaves "'x')". The entity is checked as well, so that
  // the leftover value has not reached Name.
  EXPECT_EQ (Read ("IFCDERIVEDUNIT", THE_TEXT, *anIfc4Unit, 1, true), "'x')");
  EXPECT_FALSE (anIfc4Unit->Name.has_value());
  const auto anIfc4x3Unit = MakeEntity<IFCSchema_IfcDerivedUnit>();
  // In version 2 the same text is read through its closing parenthesis, so nothing is left and
  // Name becomes "x".
  EXPECT_EQ (Read ("IFCDERIVEDUNIT", THE_TEXT, *anIfc4x3Unit, 2, true), "");
  EXPECT_EQ (Str (anIfc4x3Unit->Name), "x");
}

// Properties: the second value is Specification in every version; the property set holds them.
TEST (IFCRM_ResourceDrivers, Properties)
{
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const auto& aSingle = Get<IFCSchema_IfcPropertySingleValue> (aVersion, 105);
    EXPECT_EQ (aSingle.Name, "Width");
    EXPECT_EQ (Str (aSingle.Specification), "Width desc");
    ASSERT_TRUE (aSingle.NominalValue.has_value());
    // The type is checked beside the number: the select has to keep the measure the value was
    // written with, and a bare 0.25 of another measure would pass the numeric test alone.
    EXPECT_NE (dynamic_cast<const IFCSchema_IfcLengthMeasureEntity*> (aSingle.NominalValue->Entity().get()), nullptr);
    EXPECT_DOUBLE_EQ (RealOf (*aSingle.NominalValue), 0.25);
    ASSERT_TRUE (aSingle.Unit.has_value());
    // The unit is the same SI unit, record 13, that DerivedValuesWrittenAsStar reads.
    EXPECT_EQ (aSingle.Unit->Entity().get(), Any (aVersion, 13));

    const auto& anEnumerated = Get<IFCSchema_IfcPropertyEnumeratedValue> (aVersion, 106);
    EXPECT_EQ (anEnumerated.Name, "Finish");
    ASSERT_TRUE (anEnumerated.Specification.has_value());
    ASSERT_TRUE (anEnumerated.EnumerationValues.has_value());
    ASSERT_EQ (anEnumerated.EnumerationValues->size(), 2u);
    // The second value is examined, not the first, so the driver has to continue correctly after
    // one typed value in the list.
    const auto* aLabel = dynamic_cast<const IFCSchema_IfcLabelEntity*> ((*anEnumerated.EnumerationValues)[1].Entity().get());
    ASSERT_NE (aLabel, nullptr);
    EXPECT_EQ (aLabel->Value(), "Gloss");
    EXPECT_FALSE (anEnumerated.EnumerationReference.has_value());

    const auto& aList = Get<IFCSchema_IfcPropertyListValue> (aVersion, 107);
    EXPECT_EQ (Str (aList.Specification), "Sizes desc");
    ASSERT_TRUE (aList.ListValues.has_value());
    ASSERT_EQ (aList.ListValues->size(), 2u);
    // The list keeps an integer as an integer entity; a value turned into a real would fail the
    // cast.
    const auto* anInteger = dynamic_cast<const IFCSchema_IfcIntegerEntity*> ((*aList.ListValues)[1].Entity().get());
    ASSERT_NE (anInteger, nullptr);
    EXPECT_EQ (anInteger->Value(), 2);
    EXPECT_FALSE (aList.Unit.has_value());

    const auto& aSet = Get<IFCSchema_IfcPropertySet> (aVersion, 108);
    ASSERT_EQ (aSet.HasProperties.size(), 3u);
    // Get returns a reference to the instance in the model, so its address can be compared: the
    // set must hold the single value read above itself, not an equal copy of it.
    EXPECT_EQ (aSet.HasProperties[0].get(), &aSingle);
  });
}

// IFC2X3 quantities have four values and no Formula; the newer ones five.
TEST (IFCRM_ResourceDrivers, Quantities)
{
  ForEachVersion ([&] (std::uint32_t aVersion) {
    // Each quantity type names its value differently, so the member is passed in. The five numbers
    // are all different, which shows up a mix-up of records.
    ExpectQuantity (aVersion, 110, &IFCSchema_IfcQuantityArea::AreaValue, 12.5);
    ExpectQuantity (aVersion, 111, &IFCSchema_IfcQuantityCount::CountValue, 3.0);
    ExpectQuantity (aVersion, 112, &IFCSchema_IfcQuantityLength::LengthValue, 4250.0);
    ExpectQuantity (aVersion, 113, &IFCSchema_IfcQuantityVolume::VolumeValue, 0.75);
    ExpectQuantity (aVersion, 114, &IFCSchema_IfcQuantityWeight::WeightValue, 80.5);
    const auto& anArea = Get<IFCSchema_IfcQuantityArea> (aVersion, 110);
    EXPECT_EQ (anArea.Name, "NetArea");
    EXPECT_EQ (Str (anArea.Description), "Area desc");
    EXPECT_FALSE (anArea.Unit.has_value());
    const auto& aLength = Get<IFCSchema_IfcQuantityLength> (aVersion, 112);
    // Unit is an optional holding a reference, so it is tested for a value first and the reference
    // inside is compared afterwards. The area above covers the case without a unit.
    ASSERT_TRUE (aLength.Unit.has_value());
    EXPECT_EQ (aLength.Unit->get(), Any (aVersion, 13));
    EXPECT_EQ (Get<IFCSchema_IfcQuantityWeight> (aVersion, 114).Name, "Weight");
  });
}

// IFC2X3 profiles: renamed values land in their new fields, centre-of-gravity values are
// dropped, the newer attributes stay unset.
TEST (IFCRM_ResourceDrivers, Profiles)
{
  using Asym = IFCSchema_IfcAsymmetricIShapeProfileDef;
  using C = IFCSchema_IfcCShapeProfileDef;
  using I = IFCSchema_IfcIShapeProfileDef;
  using L = IFCSchema_IfcLShapeProfileDef;
  for (const bool anIsIfc4 : {false, true}) {
    SCOPED_TRACE (anIsIfc4 ? "IFC4" : "IFC2X3");
    const Model& aModel = anIsIfc4 ? Ifc4() : Ifc2x3();
    // The last list holds the attributes IFC2X3 lacks. In the first pass all four must be unset;
    // in the second, anIsIfc4 is true and they must be 3.0, 0.1, 2.5 and 0.2.
    ExpectProfile<Asym> (aModel, 40, "Asym",
                         {{&Asym::BottomFlangeWidth, 200.0},
                          {&Asym::OverallDepth, 300.0},
                          {&Asym::WebThickness, 10.0},
                          {&Asym::BottomFlangeThickness, 15.0},
                          {&Asym::TopFlangeWidth, 150.0}},
                         {{&Asym::BottomFlangeFilletRadius, 5.0},
                          {&Asym::TopFlangeThickness, 12.0},
                          {&Asym::TopFlangeFilletRadius, 4.0}},
                         {{&Asym::BottomFlangeEdgeRadius, 3.0},
                          {&Asym::BottomFlangeSlope, 0.1},
                          {&Asym::TopFlangeEdgeRadius, 2.5},
                          {&Asym::TopFlangeSlope, 0.2}},
                         anIsIfc4);
    // No newer attributes are listed here, so the default empty list applies and both versions
    // must give the same values.
    ExpectProfile<C> (aModel, 41, "C", {{&C::Depth, 100.0}, {&C::Width, 50.0}, {&C::WallThickness, 5.0}, {&C::Girth, 20.0}},
                      {{&C::InternalFilletRadius, 3.0}});
    ExpectProfile<I> (aModel, 42, "I",
                      {{&I::OverallWidth, 200.0}, {&I::OverallDepth, 300.0}, {&I::WebThickness, 10.0}, {&I::FlangeThickness, 15.0}},
                      {{&I::FilletRadius, 5.0}}, {{&I::FlangeEdgeRadius, 2.0}, {&I::FlangeSlope, 0.1}}, anIsIfc4);
    // Width is optional for this profile, unlike Depth and Thickness, and therefore stands in the
    // second list.
    ExpectProfile<L> (aModel, 43, "L", {{&L::Depth, 100.0}, {&L::Thickness, 8.0}},
                      {{&L::Width, 80.0}, {&L::FilletRadius, 6.0}, {&L::EdgeRadius, 2.0}, {&L::LegSlope, 1.5}});
  }
  // The slope is passed as an ordinary optional and not as a newer value, so it must be set. The
  // required numbers are left out, but type, name and position are still checked by
  // ExpectProfileList.
  ExpectProfile<I> (Ifc4x3(), 42, "I", {}, {{&I::FlangeSlope, 0.1}});
}

// The IFC2X3 centres of gravity are read and dropped.
TEST (IFCRM_ResourceDrivers, ProfilesDropCentreOfGravity)
{
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const auto& aTee = Get<IFCSchema_IfcTShapeProfileDef> (aVersion, 136);
    EXPECT_EQ (aTee.ProfileType, IFCSchema_IfcProfileTypeEnum::AREA);
    EXPECT_EQ (Str (aTee.ProfileName), "T300");
    ASSERT_TRUE (aTee.Position.has_value());
    EXPECT_EQ (aTee.Position->get(), Any (aVersion, 11));
    EXPECT_DOUBLE_EQ (aTee.Depth, 0.3);
    EXPECT_DOUBLE_EQ (aTee.FlangeThickness, 0.015);
    ExpectReal (aTee.FilletRadius, 0.005);
    EXPECT_FALSE (aTee.FlangeSlope.has_value());
    const auto& aChannel = Get<IFCSchema_IfcUShapeProfileDef> (aVersion, 137);
    EXPECT_EQ (Str (aChannel.ProfileName), "U200");
    EXPECT_DOUBLE_EQ (aChannel.FlangeWidth, 0.08);
    ExpectReal (aChannel.FilletRadius, 0.004);
    EXPECT_FALSE (aChannel.EdgeRadius.has_value());
    EXPECT_FALSE (aChannel.FlangeSlope.has_value());
  });
  // the IFC2X3 list is consumed to its end
  const auto aTee = MakeEntity<IFCSchema_IfcTShapeProfileDef>();
  // Four numbers and four unset values follow the position, then 0.5 and 7. The 0.5 must land in
  // FlangeSlope, and the 7., a centre of gravity, must be consumed without being stored. An empty
  // rest shows that the driver did not stop in front of it.
  EXPECT_EQ (Read ("IFCTSHAPEPROFILEDEF", ".AREA.,'T',$,1.,2.,3.,4.,$,$,$,$,0.5,7.)", *aTee, 0), "");
  EXPECT_EQ (aTee->FlangeSlope, boost::optional<double> (0.5));
  const auto aChannel = MakeEntity<IFCSchema_IfcUShapeProfileDef>();
  // The same check with two unset values in front of the slope: 0.5 is kept and the trailing 7. is
  // dropped.
  EXPECT_EQ (Read ("IFCUSHAPEPROFILEDEF", ".AREA.,'U',$,1.,2.,3.,4.,$,$,0.5,7.)", *aChannel, 0), "");
  EXPECT_EQ (aChannel->FlangeSlope, boost::optional<double> (0.5));
}

// IFC2X3 declares Transparency on the rendering; both forms give the same instance.
TEST (IFCRM_ResourceDrivers, SurfaceStyles)
{
  ForEachVersion ([&] (std::uint32_t aVersion) {
    const auto& aShading = Get<IFCSchema_IfcSurfaceStyleShading> (aVersion, 133);
    EXPECT_EQ (aShading.SurfaceColour.get(), Any (aVersion, 12));
    // The plain shading has no Transparency in IFC2X3, so only the newer versions can give 0.25.
    // The rendering below expects 0.5 in all of them, a different number, so the two records
    // cannot be confused.
    if (aVersion == 0) {
      EXPECT_FALSE (aShading.Transparency.has_value());
    } else {
      ExpectReal (aShading.Transparency, 0.25);
    }
    const auto& aRendering = Get<IFCSchema_IfcSurfaceStyleRendering> (aVersion, 134);
    EXPECT_EQ (aRendering.SurfaceColour.get(), Any (aVersion, 12));
    ExpectReal (aRendering.Transparency, 0.5);
    ASSERT_TRUE (aRendering.DiffuseColour.has_value());
    EXPECT_DOUBLE_EQ (RealOf (*aRendering.DiffuseColour), 0.8);
    // These two unset colours lie between values that are set, so the highlight of 10.0 and the
    // method also show that the driver kept its place.
    EXPECT_FALSE (aRendering.TransmissionColour.has_value());
    EXPECT_FALSE (aRendering.SpecularColour.has_value());
    ASSERT_TRUE (aRendering.SpecularHighlight.has_value());
    EXPECT_DOUBLE_EQ (RealOf (*aRendering.SpecularHighlight), 10.0);
    EXPECT_EQ (aRendering.ReflectanceMethod, IFCSchema_IfcReflectanceMethodEnum::PHONG);
  });
}

// StartParam and EndParam: older REALs become typed values made by the driver; IFC4X3
// selects keep the typed value the file wrote.
TEST (IFCRM_ResourceDrivers, DirectrixParameters)
{
  for (const bool anIsIfc4 : {false, true}) {
    SCOPED_TRACE (anIsIfc4 ? "IFC4" : "IFC2X3");
    const auto& aSolid = Get<IFCSchema_IfcSurfaceCurveSweptAreaSolid> (anIsIfc4 ? Ifc4() : Ifc2x3(), 58);
    EXPECT_NE (aSolid.SweptArea, nullptr);
    ASSERT_TRUE (aSolid.Position.has_value());
    EXPECT_NE (*aSolid.Position, nullptr);
    EXPECT_NE (aSolid.Directrix, nullptr);
    ExpectTypedValue<IFCSchema_IfcParameterValueEntity> (aSolid.StartParam, 0.25);
    ExpectTypedValue<IFCSchema_IfcParameterValueEntity> (aSolid.EndParam, 0.75);
    // Each parameter must own a separate entity; one shared value would make the start and the end
    // equal.
    EXPECT_NE (aSolid.StartParam->Entity(), aSolid.EndParam->Entity());
    // A value made by the driver comes from no numbered record of the file, and its rank stays 0.
    EXPECT_EQ (aSolid.StartParam->Entity()->Rank(), 0u);
    EXPECT_NE (aSolid.ReferenceSurface, nullptr);
  }
  // Only the start is missing: the 0.5 has to arrive in EndParam and not move forward into
  // StartParam.
  const auto& aSparse = Get<IFCSchema_IfcSurfaceCurveSweptAreaSolid> (Ifc4(), 59);
  EXPECT_FALSE (aSparse.StartParam.has_value());
  ExpectTypedValue<IFCSchema_IfcParameterValueEntity> (aSparse.EndParam, 0.5);
  EXPECT_NE (aSparse.ReferenceSurface, nullptr);

  // Rank 59 is another solid here than in the IFC4 model, where it is the one without a start. The
  // IFC4X3 counterpart of that one is rank 60.
  const auto& aSolid4x3 = Get<IFCSchema_IfcSurfaceCurveSweptAreaSolid> (Ifc4x3(), 59);
  ExpectTypedValue<IFCSchema_IfcParameterValueEntity> (aSolid4x3.StartParam, 0.25);
  // The two ends of one solid may hold different types: the start is a parameter value, the end a
  // length of 3.0. Turning both into parameter values, as for the older versions, would fail here.
  ExpectTypedValue<IFCSchema_IfcLengthMeasureEntity> (aSolid4x3.EndParam, 3.0);
  EXPECT_NE (aSolid4x3.ReferenceSurface, nullptr);
  const auto& aSparse4x3 = Get<IFCSchema_IfcSurfaceCurveSweptAreaSolid> (Ifc4x3(), 60);
  EXPECT_FALSE (aSparse4x3.StartParam.has_value());
  ExpectTypedValue<IFCSchema_IfcParameterValueEntity> (aSparse4x3.EndParam, 0.5);
}

// SelfIntersect: an optional BOOLEAN in IFC4 ('$' is unknown), a LOGICAL in IFC4X3 ('$' is F).
TEST (IFCRM_ResourceDrivers, PolyCurveSelfIntersect)
{
  using L = IFCSchema_IfcLogical;
  // Each row gives a rank and the result expected in either version. Only the first row differs:
  // curve 70 reads as U in IFC4 and as F in IFC4X3.
  const struct
  {
    std::uint64_t Rank;
    L Ifc4;
    L Ifc4x3;
  } aCases[] = {{70, L::U, L::F}, {71, L::T, L::T}, {72, L::F, L::F}};
  for (const auto& aCase : aCases) {
    SCOPED_TRACE ("#" + std::to_string (aCase.Rank));
    const auto& aCurve4 = Get<IFCSchema_IfcIndexedPolyCurve> (Ifc4(), aCase.Rank);
    EXPECT_NE (aCurve4.Points, nullptr);
    ASSERT_TRUE (aCurve4.Segments.has_value());
    EXPECT_EQ (aCurve4.Segments->size(), 1u);
    EXPECT_EQ (aCurve4.SelfIntersect, aCase.Ifc4);
    const auto& aCurve4x3 = Get<IFCSchema_IfcIndexedPolyCurve> (Ifc4x3(), aCase.Rank);
    EXPECT_NE (aCurve4x3.Points, nullptr);
    EXPECT_EQ (aCurve4x3.SelfIntersect, aCase.Ifc4x3);
  }
  const auto aCurve = MakeEntity<IFCSchema_IfcIndexedPolyCurve>();
  // An unknown that is written out stays U in IFC4X3, so the fallback to F applies to the unset
  // value only.
  EXPECT_EQ (Read ("IFCINDEXEDPOLYCURVE", "$,$,.U.)", *aCurve, 2, true), "");
  EXPECT_EQ (aCurve->SelfIntersect, L::U);
}

// IFC4 and IFC4X3 both write Coordinates, Normals, Closed, CoordIndex, PnIndex.
TEST (IFCRM_ResourceDrivers, TriangulatedFaceSet)
{
  // The loop starts at 1 because the IFC2X3 fixtures are not part of this test.
  for (std::uint32_t aVersion = 1; aVersion < 3; ++aVersion) {
    SCOPED_TRACE (THE_DRIVER_SCHEMAS[aVersion]);
    const auto& aSet = Get<IFCSchema_IfcTriangulatedFaceSet> (aVersion, 142);
    EXPECT_EQ (aSet.Coordinates.get(), Any (aVersion, 141));
    ASSERT_TRUE (aSet.Normals.has_value());
    ASSERT_EQ (aSet.Normals->size(), 3u);
    // The outer parentheses keep the commas of the braced list from being taken as separators of
    // the macro arguments.
    EXPECT_EQ ((*aSet.Normals)[2], (Base_Vector<double> {0.0, 0.0, 1.0}));
    ASSERT_TRUE (aSet.Closed.has_value());
    EXPECT_TRUE (*aSet.Closed);
    ASSERT_EQ (aSet.CoordIndex.size(), 1u);
    EXPECT_EQ (aSet.CoordIndex[0], (Base_Vector<std::int32_t> {1, 2, 3}));
    ASSERT_TRUE (aSet.PnIndex.has_value());
    EXPECT_EQ (*aSet.PnIndex, (Base_Vector<std::int32_t> {1, 2, 3}));
  }
  // the whole list, withSupertypes false too
  for (std::uint32_t aVersion = 1; aVersion < 3; ++aVersion) {
    const auto aSet = MakeEntity<IFCSchema_IfcTriangulatedFaceSet>();
    // Here the optional lists are unset and Closed is F, the opposite of the fixture. The two
    // triangles between them must both be read, and the empty rest shows that the last unset value
    // was consumed too.
    EXPECT_EQ (Read ("IFCTRIANGULATEDFACESET", "$,$,.F.,((1,2,3),(3,2,4)),$)", *aSet, aVersion, false), "");
    EXPECT_FALSE (aSet->Normals.has_value());
    // Closed has three states, so the test asks for a value first: an unset one must not pass for
    // false.
    ASSERT_TRUE (aSet->Closed.has_value());
    EXPECT_FALSE (*aSet->Closed);
    EXPECT_EQ (aSet->CoordIndex.size(), 2u);
    EXPECT_FALSE (aSet->PnIndex.has_value());
  }
}

// The same ranks, 60 to 63, are read from the IFC2X3 and the IFC4 model. The first half mainly
// shows that attributes missing in IFC2X3 stay unset, the second that they are filled when the
// file has them.
TEST (IFCRM_ResourceDrivers, Materials)
{
  const Model& anOld = Ifc2x3();
  const auto& aMaterial = Get<IFCSchema_IfcMaterial> (anOld, 60);
  EXPECT_EQ (aMaterial.Name, "Concrete");
  EXPECT_FALSE (aMaterial.Description.has_value());
  EXPECT_FALSE (aMaterial.Category.has_value());
  const auto& aLayer = Get<IFCSchema_IfcMaterialLayer> (anOld, 61);
  ASSERT_TRUE (aLayer.Material.has_value());
  EXPECT_NE (*aLayer.Material, nullptr);
  EXPECT_DOUBLE_EQ (aLayer.LayerThickness, 0.2);
  // Both sides go through Value, which makes the enumerators comparable. The IFC4 layer expects U
  // where this one expects T, so a fixed result would fail one of them.
  EXPECT_EQ (Value (aLayer.IsVentilated), Value (IFCSchema_IfcLogical::T));
  EXPECT_FALSE (aLayer.Name.has_value());
  EXPECT_FALSE (aLayer.Description.has_value());
  EXPECT_FALSE (aLayer.Category.has_value());
  EXPECT_FALSE (aLayer.Priority.has_value());
  const auto& aSet = Get<IFCSchema_IfcMaterialLayerSet> (anOld, 62);
  ASSERT_EQ (aSet.MaterialLayers.size(), 1u);
  EXPECT_NE (aSet.MaterialLayers[0], nullptr);
  EXPECT_EQ (Str (aSet.LayerSetName), "Wall 200");
  EXPECT_FALSE (aSet.Description.has_value());
  const auto& aUsage = Get<IFCSchema_IfcMaterialLayerSetUsage> (anOld, 63);
  EXPECT_NE (aUsage.ForLayerSet, nullptr);
  EXPECT_EQ (aUsage.LayerSetDirection, IFCSchema_IfcLayerSetDirectionEnum::AXIS3);
  EXPECT_EQ (aUsage.DirectionSense, IFCSchema_IfcDirectionSenseEnum::POSITIVE);
  EXPECT_DOUBLE_EQ (aUsage.OffsetFromReferenceLine, -0.1);
  EXPECT_FALSE (aUsage.ReferenceExtent.has_value());

  // IFC2X3 declares IfcMaterialProperties abstract; the keyword is still read.
  const auto aPropertiesModel = IFCRM_ReadData ("IFC2X3", "#1=IFCMATERIAL('Steel');\n#2=IFCMATERIALPROPERTIES(#1);\n");
  ASSERT_NE (aPropertiesModel, nullptr);
  const auto& anOldProperties = Get<IFCSchema_IfcMaterialProperties> (aPropertiesModel, 2);
  // The only value of the IFC2X3 list is the material. It must reach Material and not Name, which
  // is the first attribute in IFC4.
  EXPECT_NE (anOldProperties.Material, nullptr);
  EXPECT_FALSE (anOldProperties.Name.has_value());
  EXPECT_FALSE (anOldProperties.Description.has_value());
  // Properties is a plain list and not an optional, so its absence shows as an empty list.
  EXPECT_TRUE (anOldProperties.Properties.empty());

  const Model& aNew = Ifc4();
  const auto& aMaterial4 = Get<IFCSchema_IfcMaterial> (aNew, 60);
  EXPECT_EQ (aMaterial4.Name, "Concrete");
  EXPECT_EQ (Str (aMaterial4.Description), "Cast in place");
  EXPECT_EQ (Str (aMaterial4.Category), "Concrete");
  const auto& aLayer4 = Get<IFCSchema_IfcMaterialLayer> (aNew, 61);
  ASSERT_TRUE (aLayer4.Material.has_value());
  EXPECT_NE (*aLayer4.Material, nullptr);
  EXPECT_DOUBLE_EQ (aLayer4.LayerThickness, 0.2);
  EXPECT_EQ (Value (aLayer4.IsVentilated), Value (IFCSchema_IfcLogical::U));
  EXPECT_EQ (Str (aLayer4.Name), "Core");
  EXPECT_EQ (Str (aLayer4.Description), "Load bearing core");
  EXPECT_EQ (Str (aLayer4.Category), "LoadBearing");
  // Layer 61 of IFC4 has all the attributes that the IFC2X3 layer must leave unset; the optional
  // comparison fails for an unset Priority as well as for a wrong one.
  EXPECT_EQ (aLayer4.Priority, boost::optional<std::int32_t> (5));
  const auto& aSet4 = Get<IFCSchema_IfcMaterialLayerSet> (aNew, 62);
  EXPECT_EQ (aSet4.MaterialLayers.size(), 1u);
  EXPECT_EQ (Str (aSet4.LayerSetName), "Wall 200");
  EXPECT_EQ (Str (aSet4.Description), "Exterior wall");
  const auto& aUsage4 = Get<IFCSchema_IfcMaterialLayerSetUsage> (aNew, 63);
  EXPECT_NE (aUsage4.ForLayerSet, nullptr);
  EXPECT_EQ (aUsage4.LayerSetDirection, IFCSchema_IfcLayerSetDirectionEnum::AXIS3);
  EXPECT_EQ (aUsage4.DirectionSense, IFCSchema_IfcDirectionSenseEnum::POSITIVE);
  EXPECT_DOUBLE_EQ (aUsage4.OffsetFromReferenceLine, -0.1);
  // ReferenceExtent comes behind the offset and exists in the newer list only; the first half
  // expects it unset.
  ExpectReal (aUsage4.ReferenceExtent, 1.5);
  const auto& aProperties4 = Get<IFCSchema_IfcMaterialProperties> (aNew, 64);
  EXPECT_EQ (Str (aProperties4.Name), "Pset_MaterialCommon");
  EXPECT_EQ (Str (aProperties4.Description), "Common");
  ASSERT_EQ (aProperties4.Properties.size(), 1u);
  EXPECT_NE (aProperties4.Properties[0], nullptr);
  // In IFC4 the material stands behind Name, Description and Properties, so finding it also shows
  // that the list in front of it was read to its end.
  EXPECT_NE (aProperties4.Material, nullptr);
}
