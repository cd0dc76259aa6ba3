// The read drivers from Ifc2DCompositeCurve to IfcMaterialUsageDefinition whose attribute
// lists differ between the schema versions: one fixture per version (fixtures/drivers1_*.ifc)
// with every attribute that the version writes, and direct driver calls for the forms that
// a valid file cannot show.

#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_TestFiles.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <Base_UTF16String.hxx>

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

using namespace mirol;
using namespace mirol::internal;

namespace {

using Model = std::shared_ptr<IFCBase_Model>;

// Gives null when the parse fails, so callers must check before they use the model. InitDrivers
// comes before the parser on each call. Driver calls it as well, so it has to stand being run more
// than once in a process.
Model ReadFixture (const char* theName)
{
  InitDrivers();
  const std::string aPath = std::string (MIROL_SOURCE_DIR) + "/IFC/src/IFCRM/tests/fixtures/" + theName;
  IFCRM_Parser aParser;
  if (!aParser.Parse (Base_UTF16String (aPath.c_str()))) {
    return nullptr;
  }
  return aParser.Model();
}

// Parsed at the first call and kept in a function-local static, so all tests of the process look
// at the same instances through a const model. A failed read is kept too: the null pointer is
// returned from then on and the file is not tried again.
const Model& Ifc2x3()
{
  static const Model aModel = ReadFixture ("drivers1_ifc2x3.ifc");
  return aModel;
}

const Model& Ifc4()
{
  static const Model aModel = ReadFixture ("drivers1_ifc4.ifc");
  return aModel;
}

const Model& Ifc4x3()
{
  static const Model aModel = ReadFixture ("drivers1_ifc4x3.ifc");
  return aModel;
}

//! Instance #theRank of theModel as a T; throws (failing the test) when it is missing.
template <typename T>
const T& Get (const Model& theModel, std::uint64_t theRank)
{
  // A null model is caught here and takes the same path as an instance that is not found as a T,
  // so a fixture that failed to parse shows up in each test as a missing instance.
  const T* anEntity = theModel ? IFCRM_Instance<T> (theModel, theRank) : nullptr;
  if (anEntity == nullptr) {
    // The function returns a reference and so has no null to give back. GoogleTest turns the
    // exception into a failure of the running test, and the checks after the call are skipped.
    throw std::runtime_error ("no instance #" + std::to_string (theRank) + " of " + typeid (T).name());
  }
  return *anEntity;
}

//! The text of an optional string, "<unset>" when absent.
std::string Str (const boost::optional<Base_String>& theValue)
{
  // Built from data and size, so the text does not depend on a terminating zero. The marker keeps
  // an absent string apart from an empty one, which a comparison with "" would not do.
  return theValue ? std::string (theValue->data(), theValue->size()) : std::string ("<unset>");
}

// Both markers are negative, apart from enumerators counted from zero, and they differ from each
// other, so a table row can tell an attribute left unset from a class that has no such attribute.
const int THE_ABSENT = -1; //!< an optional enumeration left unset
const int THE_NONE = -2;   //!< the class has no PredefinedType

// For plain enumerators. An optional matches this template as well, but the overload below is more
// specialised and wins, so callers can write Value (x) for both kinds of field.
template <typename E>
int Value (E theValue)
{
  return static_cast<int> (theValue);
}

//! An optional enumeration as a number, THE_ABSENT when unset.
template <typename E>
int Value (const boost::optional<E>& theValue)
{
  return theValue ? static_cast<int> (*theValue) : THE_ABSENT;
}

//! The PredefinedType of an element as a number, THE_ABSENT when unset.
template <typename T>
int OptionalPredefined (const IFCSchema_IfcElement& theElement)
{
  // The cast is to a reference, so an element of another class throws std::bad_cast and fails the
  // test instead of reading a wrong field. T appears only in the body, which gives every
  // instantiation the one signature that ElementCase can point to.
  return Value (dynamic_cast<const T&> (theElement).PredefinedType);
}

// Has the signature of OptionalPredefined so that a row for a class without PredefinedType fits
// the same table. The argument is not looked at.
int NoPredefined (const IFCSchema_IfcElement&)
{
  return THE_NONE;
}

// One row of an element table. Predefined reaches the attribute of the concrete class through the
// common base, and the result is an int, so beams, doors and fasteners with their different
// enumerations can stand in one array.
struct ElementCase
{
  std::uint64_t Rank;
  const char* Name;
  int (*Predefined) (const IFCSchema_IfcElement&);
  int Expected;
};

//! The eight values of an element that every fixture writes for instance #theRank.
void ExpectElementList (const IFCSchema_IfcElement& theElement, std::uint64_t theRank, const std::string& theName)
{
  // An IFC GlobalId is a GUID packed into 22 characters. Only the length is compared here, not the
  // text.
  EXPECT_EQ (theElement.GlobalId.size(), 22u);
  // Each ASSERT guards the dereference behind it. On failure it leaves this helper only: the
  // caller goes on and still compares PredefinedType for the same element.
  ASSERT_TRUE (theElement.OwnerHistory.has_value());
  EXPECT_NE (*theElement.OwnerHistory, nullptr);
  EXPECT_EQ (Str (theElement.Name), theName);
  EXPECT_EQ (Str (theElement.Description), theName + " desc");
  EXPECT_EQ (Str (theElement.ObjectType), theName + " type");
  ASSERT_TRUE (theElement.ObjectPlacement.has_value());
  EXPECT_NE (*theElement.ObjectPlacement, nullptr);
  ASSERT_TRUE (theElement.Representation.has_value());
  EXPECT_NE (*theElement.Representation, nullptr);
  // The tag carries the instance number, for example "T-23" for #23. This tells apart the IFC2X3
  // proxies #22 to #25, which all share the name "Proxy".
  EXPECT_EQ (Str (theElement.Tag), "T-" + std::to_string (theRank));
}

// A wrong value is reported and the loop goes on with the next row, but a missing instance makes
// Get throw and ends the whole table. The trace adds the instance number to each mismatch, since
// the checks themselves sit in shared helpers.
void ExpectElements (const Model& theModel, const ElementCase* theCases, std::size_t theCount)
{
  for (std::size_t anIndex = 0; anIndex < theCount; ++anIndex) {
    const ElementCase& aCase = theCases[anIndex];
    SCOPED_TRACE ("#" + std::to_string (aCase.Rank));
    const IFCSchema_IfcElement& anElement = Get<IFCSchema_IfcElement> (theModel, aCase.Rank);
    ExpectElementList (anElement, aCase.Rank, aCase.Name);
    EXPECT_EQ (aCase.Predefined (anElement), aCase.Expected);
  }
}

//! The nine values of an element type that the fixtures write.
void ExpectElementTypeList (const IFCSchema_IfcElementType& theType, const std::string& theName,
                            const std::string& theOccurrence, const std::string& theElementType)
{
  EXPECT_EQ (theType.GlobalId.size(), 22u);
  ASSERT_TRUE (theType.OwnerHistory.has_value());
  EXPECT_NE (*theType.OwnerHistory, nullptr);
  EXPECT_EQ (Str (theType.Name), theName);
  EXPECT_EQ (Str (theType.Description), theName + " desc");
  EXPECT_EQ (Str (theType.ApplicableOccurrence), theOccurrence);
  // The list is optional and its size is asserted before entry 0 is used, because indexing an
  // empty list would be undefined. A non-null entry shows that the reference to another record was
  // resolved.
  ASSERT_TRUE (theType.HasPropertySets.has_value());
  ASSERT_EQ (theType.HasPropertySets->size(), 1u);
  EXPECT_NE ((*theType.HasPropertySets)[0], nullptr);
  ASSERT_TRUE (theType.RepresentationMaps.has_value());
  ASSERT_EQ (theType.RepresentationMaps->size(), 1u);
  EXPECT_NE ((*theType.RepresentationMaps)[0], nullptr);
  // Only presence is checked, by comparing with the marker that Str gives for an absent value. The
  // helper takes no expected tag.
  EXPECT_NE (Str (theType.Tag), "<unset>");
  EXPECT_EQ (Str (theType.ElementType), theElementType);
}

//! ProfileType, ProfileName and Position as the fixtures write them.
void ExpectProfileList (const IFCSchema_IfcParameterizedProfileDef& theProfile, const char* theName)
{
  EXPECT_EQ (theProfile.ProfileType, IFCSchema_IfcProfileTypeEnum::CURVE);
  EXPECT_EQ (Str (theProfile.ProfileName), theName);
  ASSERT_TRUE (theProfile.Position.has_value());
  EXPECT_NE (*theProfile.Position, nullptr);
}

// The ASSERT stops before an unset optional is dereferenced, and it ends only this helper. The
// comparison allows the few last-place units of EXPECT_DOUBLE_EQ.
void ExpectReal (const boost::optional<double>& theValue, double theExpected)
{
  ASSERT_TRUE (theValue.has_value());
  EXPECT_DOUBLE_EQ (*theValue, theExpected);
}

//! The typed value T held by theSelect, with theExpected as its value.
template <typename T>
void ExpectTypedValue (const boost::optional<IFCSchema_IfcCurveMeasureSelect>& theSelect, double theExpected)
{
  // Three steps: the optional must be set, the entity in the select must be exactly castable to T,
  // and its number must match. The cast matters because a parameter value and a length measure
  // both hold a double, so the number alone would not show which type was read.
  ASSERT_TRUE (theSelect.has_value());
  const auto* aValue = dynamic_cast<const T*> (theSelect->Entity().get());
  ASSERT_NE (aValue, nullptr);
  EXPECT_DOUBLE_EQ (aValue->Value(), theExpected);
}

// The using-declaration makes CreateContext public in this derived class, so that Driver can call
// it on a temporary parser.
struct ParserProbe : IFCRM_Parser
{
  using IFCRM_Parser::CreateContext;
};

//! The registered driver of theKeyword.
const P21RM_BaseDriver& Driver (const char* theKeyword)
{
  InitDrivers();
  // InitDrivers has to run before this context is built, as the context is created once and its
  // registry serves all later lookups. Being static, it also keeps the returned driver reference
  // valid after the call.
  static const std::shared_ptr<P21RM_ParserContext> aContext = ParserProbe().CreateContext();
  // The result of find is used without a test against the end, so theKeyword must be a registered
  // keyword, in the upper-case spelling that the records use.
  return *aContext->Registry()->find (Base_String (theKeyword))->second;
}

//! Runs the driver of theKeyword on theText (one instance's attribute text) in a context
//! of theVersion; returns the text left.
std::string ReadDirect (const char* theKeyword, const char* theText, P21Schema_BaseEntity& theEntity,
                        std::uint32_t theVersion, bool theWithSupertypes)
{
  // Both pointers are null and only the version is given, so the texts passed in should hold no
  // references to other instances. Versions count 0 for IFC2X3, 1 for IFC4 and 2 for IFC4X3.
  const IFCRM_ParserContext aContext (nullptr, nullptr, theVersion);
  // The driver moves this view forward as it reads, so what remains is the unread text. The text
  // starts behind the opening parenthesis, and an empty result means that everything was taken,
  // the closing one included.
  boost::string_view aSource (theText);
  Driver (theKeyword).ReadAttributes (aSource, theEntity, aContext, theWithSupertypes);
  return std::string (aSource.data(), aSource.size());
}

}

// Names the file that failed to parse. In the other tests such a failure appears only as a missing
// instance.
TEST (IFCRM_Drivers1, FixturesRead)
{
  ASSERT_NE (Ifc2x3(), nullptr);
  ASSERT_NE (Ifc4(), nullptr);
  ASSERT_NE (Ifc4x3(), nullptr);
}

// IFC2X3 elements: the eight flat values, PredefinedType unset except where an older
// attribute carries it (CompositionType of a proxy, converted by literal name).
TEST (IFCRM_Drivers1, Ifc2x3Elements)
{
  using Proxy = IFCSchema_IfcBuildingElementProxyTypeEnum;
  // Rows #22 to #25 cover the proxy's conversion in full: each of the three CompositionType
  // literals has its counterpart in the newer enumeration, and an absent one must leave
  // PredefinedType unset and not fall back to a literal.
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
  ExpectElements (Ifc2x3(), aCases, sizeof (aCases) / sizeof (aCases[0]));

  const auto& aDoor = Get<IFCSchema_IfcDoor> (Ifc2x3(), 30);
  ExpectReal (aDoor.OverallHeight, 2.1);
  ExpectReal (aDoor.OverallWidth, 0.9);
  EXPECT_FALSE (aDoor.OperationType.has_value());
  EXPECT_FALSE (aDoor.UserDefinedOperationType.has_value());
}

TEST (IFCRM_Drivers1, Ifc4Elements)
{
  // The numbers match the IFC2X3 table but the kinds now come from the record's own
  // PredefinedType: proxy #22 is PROVISIONFORVOID here and COMPLEX there. #23 shows that the
  // attribute may still be left out.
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

  // An unset height followed by a set width: the '$' must use up its own place, or 1.0 would land
  // in OverallHeight.
  const auto& aSparseDoor = Get<IFCSchema_IfcDoor> (Ifc4(), 34);
  EXPECT_FALSE (aSparseDoor.OverallHeight.has_value());
  ExpectReal (aSparseDoor.OverallWidth, 1.0);
  EXPECT_FALSE (aSparseDoor.PredefinedType.has_value());
  EXPECT_FALSE (aSparseDoor.OperationType.has_value());
  EXPECT_FALSE (aSparseDoor.UserDefinedOperationType.has_value());
}

// An IFC2X3 fastener type states no kind: NOTDEFINED, not the first literal GLUE.
TEST (IFCRM_Drivers1, ElementTypes)
{
  const auto& aFastener2x3 = Get<IFCSchema_IfcFastenerType> (Ifc2x3(), 32);
  ExpectElementTypeList (aFastener2x3, "FType", "IfcFastener", "Bolt");
  EXPECT_EQ (aFastener2x3.PredefinedType, IFCSchema_IfcFastenerTypeEnum::NOTDEFINED);
  const auto& aFastener4 = Get<IFCSchema_IfcFastenerType> (Ifc4(), 32);
  ExpectElementTypeList (aFastener4, "FType", "IfcFastener", "Bolt");
  EXPECT_EQ (aFastener4.PredefinedType, IFCSchema_IfcFastenerTypeEnum::MORTAR);
  // Instance #32 has another kind in each version, NOTDEFINED, MORTAR and WELD, so a mix-up of the
  // models or of the version branches cannot pass.
  EXPECT_EQ (Get<IFCSchema_IfcFastenerType> (Ifc4x3(), 32).PredefinedType, IFCSchema_IfcFastenerTypeEnum::WELD);

  const auto& aFurniture2x3 = Get<IFCSchema_IfcFurnitureType> (Ifc2x3(), 33);
  ExpectElementTypeList (aFurniture2x3, "Chair", "IfcFurnishingElement", "Chair");
  EXPECT_EQ (aFurniture2x3.AssemblyPlace, IFCSchema_IfcAssemblyPlaceEnum::SITE);
  // This field is optional, so an IFC2X3 record without a kind leaves it unset. The fastener type
  // above has a plain field with no unset state and therefore needs NOTDEFINED.
  EXPECT_FALSE (aFurniture2x3.PredefinedType.has_value());
  const auto& aFurniture4 = Get<IFCSchema_IfcFurnitureType> (Ifc4(), 33);
  ExpectElementTypeList (aFurniture4, "Chair", "IfcFurnishingElement", "Chair");
  EXPECT_EQ (aFurniture4.AssemblyPlace, IFCSchema_IfcAssemblyPlaceEnum::SITE);
  ASSERT_TRUE (aFurniture4.PredefinedType.has_value());
  EXPECT_EQ (*aFurniture4.PredefinedType, IFCSchema_IfcFurnitureTypeEnum::SOFA);
}

// IFC2X3 profiles: renamed values land in their new fields, centre-of-gravity values are
// dropped, the newer attributes stay unset.
TEST (IFCRM_Drivers1, Profiles)
{
  // Values that both versions write are checked in the common part of the loop. What differs is in
  // the branch at its end.
  for (const bool anIsIfc4 : {false, true}) {
    SCOPED_TRACE (anIsIfc4 ? "IFC4" : "IFC2X3");
    const Model& aModel = anIsIfc4 ? Ifc4() : Ifc2x3();

    // The eight dimensions are all different (200, 300, 10, 15, 5, 150, 12, 4), so two swapped
    // fields are noticed. The bottom and top flange values are the easiest to confuse, because
    // IFC2X3 has other names for some of them.
    const auto& anAsym = Get<IFCSchema_IfcAsymmetricIShapeProfileDef> (aModel, 40);
    ExpectProfileList (anAsym, "Asym");
    EXPECT_DOUBLE_EQ (anAsym.BottomFlangeWidth, 200.0);
    EXPECT_DOUBLE_EQ (anAsym.OverallDepth, 300.0);
    EXPECT_DOUBLE_EQ (anAsym.WebThickness, 10.0);
    EXPECT_DOUBLE_EQ (anAsym.BottomFlangeThickness, 15.0);
    ExpectReal (anAsym.BottomFlangeFilletRadius, 5.0);
    EXPECT_DOUBLE_EQ (anAsym.TopFlangeWidth, 150.0);
    ExpectReal (anAsym.TopFlangeThickness, 12.0);
    ExpectReal (anAsym.TopFlangeFilletRadius, 4.0);

    const auto& aC = Get<IFCSchema_IfcCShapeProfileDef> (aModel, 41);
    ExpectProfileList (aC, "C");
    EXPECT_DOUBLE_EQ (aC.Depth, 100.0);
    EXPECT_DOUBLE_EQ (aC.Width, 50.0);
    EXPECT_DOUBLE_EQ (aC.WallThickness, 5.0);
    EXPECT_DOUBLE_EQ (aC.Girth, 20.0);
    ExpectReal (aC.InternalFilletRadius, 3.0);

    const auto& anI = Get<IFCSchema_IfcIShapeProfileDef> (aModel, 42);
    ExpectProfileList (anI, "I");
    EXPECT_DOUBLE_EQ (anI.OverallWidth, 200.0);
    EXPECT_DOUBLE_EQ (anI.OverallDepth, 300.0);
    EXPECT_DOUBLE_EQ (anI.WebThickness, 10.0);
    EXPECT_DOUBLE_EQ (anI.FlangeThickness, 15.0);
    ExpectReal (anI.FilletRadius, 5.0);

    const auto& anL = Get<IFCSchema_IfcLShapeProfileDef> (aModel, 43);
    ExpectProfileList (anL, "L");
    EXPECT_DOUBLE_EQ (anL.Depth, 100.0);
    ExpectReal (anL.Width, 80.0);
    EXPECT_DOUBLE_EQ (anL.Thickness, 8.0);
    ExpectReal (anL.FilletRadius, 6.0);
    ExpectReal (anL.EdgeRadius, 2.0);
    ExpectReal (anL.LegSlope, 1.5);

    // The same six fields in both branches: IFC4 must fill them, and IFC2X3 must leave them unset
    // instead of putting leftover values there.
    if (anIsIfc4) {
      ExpectReal (anAsym.BottomFlangeEdgeRadius, 3.0);
      ExpectReal (anAsym.BottomFlangeSlope, 0.1);
      ExpectReal (anAsym.TopFlangeEdgeRadius, 2.5);
      ExpectReal (anAsym.TopFlangeSlope, 0.2);
      ExpectReal (anI.FlangeEdgeRadius, 2.0);
      ExpectReal (anI.FlangeSlope, 0.1);
    } else {
      EXPECT_FALSE (anAsym.BottomFlangeEdgeRadius.has_value());
      EXPECT_FALSE (anAsym.BottomFlangeSlope.has_value());
      EXPECT_FALSE (anAsym.TopFlangeEdgeRadius.has_value());
      EXPECT_FALSE (anAsym.TopFlangeSlope.has_value());
      EXPECT_FALSE (anI.FlangeEdgeRadius.has_value());
      EXPECT_FALSE (anI.FlangeSlope.has_value());
    }
  }
  const auto& anI4x3 = Get<IFCSchema_IfcIShapeProfileDef> (Ifc4x3(), 42);
  ExpectProfileList (anI4x3, "I");
  ExpectReal (anI4x3.FlangeSlope, 0.1);
}

// The property, the curve style and the derived unit of each version.
TEST (IFCRM_Drivers1, PropertyStyleAndUnit)
{
  for (const bool anIsIfc4 : {false, true}) {
    SCOPED_TRACE (anIsIfc4 ? "IFC4" : "IFC2X3");
    const Model& aModel = anIsIfc4 ? Ifc4() : Ifc2x3();

    const auto& aProperty = Get<IFCSchema_IfcComplexProperty> (aModel, 44);
    EXPECT_EQ (aProperty.Name, "Layer");
    EXPECT_EQ (Str (aProperty.Specification), "Note");
    EXPECT_EQ (aProperty.UsageName, "Usage");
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
    // Whole optionals are compared, so unset and false stay different: none is expected for IFC2X3
    // and true for IFC4.
    EXPECT_EQ (aStyle.ModelOrDraughting, anIsIfc4 ? boost::optional<bool> (true) : boost::none);

    const auto& aUnit = Get<IFCSchema_IfcDerivedUnit> (aModel, 52);
    ASSERT_EQ (aUnit.Elements.size(), 1u);
    EXPECT_NE (aUnit.Elements[0], nullptr);
    EXPECT_EQ (aUnit.UnitType, IFCSchema_IfcDerivedUnitEnum::USERDEFINED);
    EXPECT_EQ (Str (aUnit.UserDefinedType), "square metre");
    EXPECT_FALSE (aUnit.Name.has_value());
  }
  // With #47 above, these two styles complete the three states of the flag in IFC4: true, false
  // and unset.
  EXPECT_EQ (Get<IFCSchema_IfcCurveStyle> (Ifc4(), 48).ModelOrDraughting, boost::optional<bool> (false));
  EXPECT_FALSE (Get<IFCSchema_IfcCurveStyle> (Ifc4(), 49).ModelOrDraughting.has_value());

  const auto& aNamed = Get<IFCSchema_IfcDerivedUnit> (Ifc4x3(), 52);
  EXPECT_EQ (Str (aNamed.UserDefinedType), "square metre");
  EXPECT_EQ (Str (aNamed.Name), "Area");
  EXPECT_FALSE (Get<IFCSchema_IfcDerivedUnit> (Ifc4x3(), 53).Name.has_value());

  // A fourth value is no Name before IFC4X3: the driver stops in front of it.
  const char THE_TEXT[] = "(),.AREAUNIT.,$,'x')";
  const auto anIfc4Unit = MakeEntity<IFCSchema_IfcDerivedUnit>();
  // In IFC4 the driver takes "(),.AREAUNIT.,$," and leaves "'x')". The same text in IFC4X3,
  // further down, is used up completely and 'x' becomes the Name, so only the version decides.
  EXPECT_EQ (ReadDirect ("IFCDERIVEDUNIT", THE_TEXT, *anIfc4Unit, 1, true), "'x')");
  EXPECT_FALSE (anIfc4Unit->Name.has_value());
  const auto anIfc4x3Unit = MakeEntity<IFCSchema_IfcDerivedUnit>();
  EXPECT_EQ (ReadDirect ("IFCDERIVEDUNIT", THE_TEXT, *anIfc4x3Unit, 2, true), "");
  EXPECT_EQ (Str (anIfc4x3Unit->Name), "x");
}

// StartParam and EndParam: older REALs become typed values made by the driver; IFC4X3
// selects keep the typed value the file wrote.
TEST (IFCRM_Drivers1, DirectrixParameters)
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
    // Each parameter needs an entity of its own. With a shared one, both ends would show the same
    // number.
    EXPECT_NE (aSolid.StartParam->Entity(), aSolid.EndParam->Entity());
    // Rank 0 marks a value that the driver made itself and that has no instance number from the
    // file.
    EXPECT_EQ (aSolid.StartParam->Entity()->Rank(), 0u);
    EXPECT_NE (aSolid.ReferenceSurface, nullptr);
  }
  // An absent StartParam must stay unset and not become a typed value of zero, and EndParam must
  // still get its own 0.5.
  const auto& aSparse = Get<IFCSchema_IfcSurfaceCurveSweptAreaSolid> (Ifc4(), 59);
  EXPECT_FALSE (aSparse.StartParam.has_value());
  ExpectTypedValue<IFCSchema_IfcParameterValueEntity> (aSparse.EndParam, 0.5);
  EXPECT_NE (aSparse.ReferenceSurface, nullptr);

  // The numbering differs from IFC4: here #59 is the full solid and #60 the sparse one. One end is
  // a parameter and the other a length, so a driver that forced both into IfcParameterValue would
  // fail on EndParam.
  const auto& aSolid4x3 = Get<IFCSchema_IfcSurfaceCurveSweptAreaSolid> (Ifc4x3(), 59);
  ExpectTypedValue<IFCSchema_IfcParameterValueEntity> (aSolid4x3.StartParam, 0.25);
  ExpectTypedValue<IFCSchema_IfcLengthMeasureEntity> (aSolid4x3.EndParam, 3.0);
  EXPECT_NE (aSolid4x3.ReferenceSurface, nullptr);
  const auto& aSparse4x3 = Get<IFCSchema_IfcSurfaceCurveSweptAreaSolid> (Ifc4x3(), 60);
  EXPECT_FALSE (aSparse4x3.StartParam.has_value());
  ExpectTypedValue<IFCSchema_IfcParameterValueEntity> (aSparse4x3.EndParam, 0.5);
}

// SelfIntersect: an optional BOOLEAN in IFC4 ('$' is unknown), a LOGICAL in IFC4X3 ('$' is F).
TEST (IFCRM_Drivers1, PolyCurveSelfIntersect)
{
  using L = IFCSchema_IfcLogical;
  // Only row #70, written with '$', separates the versions: U in IFC4 and F in IFC4X3. The other
  // two rows make sure that a written T or F is kept by both.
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
  // A written .U. must stay U in IFC4X3. This shows that F there stands for '$' alone and not for
  // each unknown value.
  EXPECT_EQ (ReadDirect ("IFCINDEXEDPOLYCURVE", "$,$,.U.)", *aCurve, 2, true), "");
  EXPECT_EQ (aCurve->SelfIntersect, L::U);
}

TEST (IFCRM_Drivers1, Materials)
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
  // Value turns both sides into numbers, so the line works for a plain and for an optional field.
  // The older layer has T and the IFC4 one U, which keeps the two fixtures apart.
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
  // The reference points into aPropertiesModel, so that local pointer has to live until the last
  // check on it.
  const auto& anOldProperties = Get<IFCSchema_IfcMaterialProperties> (aPropertiesModel, 2);
  EXPECT_NE (anOldProperties.Material, nullptr);
  EXPECT_FALSE (anOldProperties.Name.has_value());
  EXPECT_FALSE (anOldProperties.Description.has_value());
  // Properties is a plain list with no unset state, so a record that cannot state it leaves it
  // empty.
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
  // Comparing with an optional asks for two things at once, that the priority is set and that it
  // is 5.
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
  ExpectReal (aUsage4.ReferenceExtent, 1.5);
  const auto& aProperties4 = Get<IFCSchema_IfcMaterialProperties> (aNew, 64);
  EXPECT_EQ (Str (aProperties4.Name), "Pset_MaterialCommon");
  EXPECT_EQ (Str (aProperties4.Description), "Common");
  ASSERT_EQ (aProperties4.Properties.size(), 1u);
  EXPECT_NE (aProperties4.Properties[0], nullptr);
  EXPECT_NE (aProperties4.Material, nullptr);
}

// An IFC2X3 record is read whole whatever withSupertypes says; a newer one then gives
// the class's own values only.
TEST (IFCRM_Drivers1, WithoutSupertypes)
{
  const auto aFurniture = MakeEntity<IFCSchema_IfcFurnitureType>();
  // The flag is false, yet the text begins with the GlobalId and all ten values are taken, as the
  // empty rest shows.
  EXPECT_EQ (ReadDirect ("IFCFURNITURETYPE", "'g',$,'n','d','ao',$,$,'tag','et',.SITE.)", *aFurniture, 0, false), "");
  EXPECT_EQ (aFurniture->GlobalId, "g");
  EXPECT_EQ (Str (aFurniture->ElementType), "et");
  EXPECT_EQ (aFurniture->AssemblyPlace, IFCSchema_IfcAssemblyPlaceEnum::SITE);
  EXPECT_FALSE (aFurniture->PredefinedType.has_value());

  const auto aNewFurniture = MakeEntity<IFCSchema_IfcFurnitureType>();
  // With the same flag in IFC4 the text holds only the two attributes of the class itself. The
  // supertype steps are left out, so GlobalId stays empty below.
  EXPECT_EQ (ReadDirect ("IFCFURNITURETYPE", ".SITE.,.SOFA.)", *aNewFurniture, 1, false), "");
  EXPECT_TRUE (aNewFurniture->GlobalId.empty());
  EXPECT_EQ (aNewFurniture->AssemblyPlace, IFCSchema_IfcAssemblyPlaceEnum::SITE);
  EXPECT_EQ (Value (aNewFurniture->PredefinedType), Value (IFCSchema_IfcFurnitureTypeEnum::SOFA));

  const auto aProfile = MakeEntity<IFCSchema_IfcLShapeProfileDef>();
  // After the type, the name and an unset position come 100 for Depth, 80 for Width, 8 for
  // Thickness, 6 and 2 for the radii and 1.5 for LegSlope. The last two, 30 and 25, are read and
  // dropped: they must be used up, or the rest would not be empty.
  EXPECT_EQ (ReadDirect ("IFCLSHAPEPROFILEDEF", ".CURVE.,'L',$,100.,80.,8.,6.,2.,1.5,30.,25.)", *aProfile, 0, false), "");
  EXPECT_EQ (Str (aProfile->ProfileName), "L");
  ExpectReal (aProfile->LegSlope, 1.5);

  const auto aDoor = MakeEntity<IFCSchema_IfcDoor>();
  // Eight inherited values come first, then 2. as OverallHeight and 1. as OverallWidth. Checking
  // the width shows that the height took its place.
  EXPECT_EQ (ReadDirect ("IFCDOOR", "'g',$,'n',$,$,$,$,'t',2.,1.)", *aDoor, 0, false), "");
  EXPECT_EQ (Str (aDoor->Tag), "t");
  ExpectReal (aDoor->OverallWidth, 1.0);
}

// The IFC2X3 branch checks the instance's class before it reads anything.
TEST (IFCRM_Drivers1, Ifc2x3ClassCheckComesFirst)
{
  const auto aColumn = MakeEntity<IFCSchema_IfcColumn>();
  std::string aRest;
  // A beam and a column both take these eight values, so without the class check the read would go
  // through unnoticed. The exception means no rest is returned, so the evidence is the instance
  // itself: its GlobalId must still be empty although 'g' comes first in the text.
  EXPECT_THROW (aRest = ReadDirect ("IFCBEAM", "'g',$,$,$,$,$,$,$)", *aColumn, 0, true), std::bad_cast);
  EXPECT_TRUE (aColumn->GlobalId.empty());
}
