// Golden texts of the entity writers: value forms, per-version attribute lists,
// enumeration literals and the file header.

#include <IFC2WM_DriverDispatcher.hxx>
#include <IFCWM_DriverDispatcher.hxx>
#include <IFCWM_EnumFormat.hxx>
#include <IFCWM_FileHeaderBuilder.hxx>
#include <IFCWM_WriteLog.hxx>

#include <Base_LoggerCapture.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFC_WriterParameters.hxx>
#include <P21WM_FormatterContext.hxx>

#include <gtest/gtest.h>

#include <string>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Gives the text one entity produces, and the writer tests below compare that text with a literal.
// A new string, context and dispatcher are made for each call, so two calls share only what lives
// outside them, such as the once-only log. D picks the schema version. theComplete set to false
// asks for the partial form: an entity keeps its keyword but lists only its own attributes, while
// a typed value gives no text.
template <class D>
std::string Write (const P21Schema_BaseEntity& theEntity, bool theComplete = true)
{
  Base_String anOut;
  P21WM_FormatterContext aContext;
  D aWriter (&anOut, &aContext, theComplete);
  theEntity.Accept (static_cast<P21Base_EntityVisitor&> (aWriter), true);
  // Built from pointer and size, so a writer that appended nothing gives an empty string, which
  // the tests use to check that an entity was not written.
  return std::string (anOut.data(), anOut.size());
}

std::string Write4 (const P21Schema_BaseEntity& theEntity, bool theComplete = true)
{
  return Write<IFCWM_DriverDispatcher> (theEntity, theComplete);
}

// Same entity objects as Write4, written with the IFC2X3 attribute lists; a type that this schema
// lacks gives "".
std::string Write2 (const P21Schema_BaseEntity& theEntity, bool theComplete = true)
{
  return Write<IFC2WM_DriverDispatcher> (theEntity, theComplete);
}

// An entity that can be referred to: the rank is the number after "#", so rank 4 is written as #4.
// MakeEntity alone leaves the rank at 0, which the writer takes as an instance that is not in the
// file.
template <class T>
boost::intrusive_ptr<T> Ranked (std::uint64_t theRank)
{
  boost::intrusive_ptr<T> anEntity = MakeEntity<T>();
  anEntity->SetRank (theRank);
  return anEntity;
}

// Counts captured lines, not occurrences: a line that holds thePart twice still adds 1.
int CountLines (const Base_LoggerCapture& theCapture, const std::string& thePart)
{
  int aCount = 0;
  for (const Base_LoggerCapture::Line& aLine : theCapture.Lines()) {
    aCount += aLine.Text.find (thePart) != std::string::npos ? 1 : 0;
  }
  return aCount;
}

}

TEST (IFCWM_Writer, TypedValuesWriteTheirOwnKeyword)
{
  auto aLabel = MakeEntity<IFCSchema_IfcLabelEntity>();
  aLabel->Value() = "x";
  EXPECT_EQ (Write4 (*aLabel), "IFCLABEL('x')");
  // The partial form of a typed value is empty, without even the keyword, unlike that of an entity
  // such as IFCWALLSTANDARDCASE().
  EXPECT_EQ (Write4 (*aLabel, false), "");

  auto aBool = MakeEntity<IFCSchema_IfcBooleanEntity>();
  aBool->Value() = true;
  EXPECT_EQ (Write2 (*aBool), "IFCBOOLEAN(.T.)");

  auto anArea = MakeEntity<IFCSchema_IfcAreaMeasureEntity>();
  anArea->Value() = 2.0;
  auto aMeasure = MakeEntity<IFCSchema_IfcMeasureValueEntity>();
  // The select holds another typed value, so both keywords appear, one inside the other. The real
  // 2.0 is written "2.", with the point kept and no trailing zero.
  aMeasure->Value().SetEntity (anArea);
  EXPECT_EQ (Write4 (*aMeasure), "IFCMEASUREVALUE(IFCAREAMEASURE(2.))");

  auto anArc = MakeEntity<IFCSchema_IfcArcIndexEntity>();
  // The value is left empty: the outer parentheses belong to the keyword and the inner pair is the
  // empty list.
  EXPECT_EQ (Write4 (*anArc), "IFCARCINDEX(())");
  // IFC2X3 has no IfcArcIndex: nothing is written.
  EXPECT_EQ (Write2 (*anArc), "");
}

TEST (IFCWM_Writer, TypedValueInsideAnAttribute)
{
  auto aProperty = MakeEntity<IFCSchema_IfcPropertySingleValue>();
  aProperty->Name = "p";
  auto aLabel = MakeEntity<IFCSchema_IfcLabelEntity>();
  aLabel->Value() = "x";
  // NominalValue is optional and has to be engaged before the arrow on the next line may be used.
  aProperty->NominalValue.emplace();
  aProperty->NominalValue->SetEntity (aLabel);
  EXPECT_EQ (Write4 (*aProperty), "IFCPROPERTYSINGLEVALUE('p',$,IFCLABEL('x'),$)");
  EXPECT_EQ (Write2 (*aProperty), "IFCPROPERTYSINGLEVALUE('p',$,IFCLABEL('x'),$)");
  // The label was written in place, inside the property, so writing must not have given it an
  // instance number.
  EXPECT_EQ (aLabel->Rank(), 0u);
}

TEST (IFCWM_Writer, ListForms)
{
  auto aList = MakeEntity<IFCSchema_IfcCartesianPointList2D>();
  EXPECT_EQ (Write4 (*aList), "IFCCARTESIANPOINTLIST2D(())");
  // Adds one empty inner list, which must stay visible: "(())" becomes "((()))", the innermost
  // pair being the new row.
  aList->CoordList.emplace_back();
  EXPECT_EQ (Write4 (*aList), "IFCCARTESIANPOINTLIST2D((()))");
  aList->CoordList.assign ({{1.0, 2.0}, {3.0, 4.5}});
  EXPECT_EQ (Write4 (*aList), "IFCCARTESIANPOINTLIST2D(((1.,2.),(3.,4.5)))");

  // A list of references leaves out an instance that is not written (no rank).
  auto aLoop = MakeEntity<IFCSchema_IfcPolyLoop>();
  aLoop->Polygon.push_back (Ranked<IFCSchema_IfcCartesianPoint> (4));
  aLoop->Polygon.push_back (MakeEntity<IFCSchema_IfcCartesianPoint>());
  aLoop->Polygon.push_back (Ranked<IFCSchema_IfcCartesianPoint> (7));
  EXPECT_EQ (Write4 (*aLoop), "IFCPOLYLOOP((#4,#7))");
}

TEST (IFCWM_Writer, EachVersionWritesItsOwnAttributeList)
{
  auto aWall = MakeEntity<IFCSchema_IfcWall>();
  // The "$" inside this identifier stays within the quotes and is not an unset value.
  aWall->GlobalId = "2O2Fr$t4X7Zf8NOew3FLOH";
  aWall->OwnerHistory = Ranked<IFCSchema_IfcOwnerHistory> (1);
  aWall->Name = Base_String ("w");
  // IFC4 has this as the ninth value of a wall; the IFC2X3 list ends after eight, so the value is
  // dropped there without a placeholder.
  aWall->PredefinedType = IFCSchema_IfcWallTypeEnum::SOLIDWALL;
  EXPECT_EQ (Write4 (*aWall), "IFCWALL('2O2Fr$t4X7Zf8NOew3FLOH',#1,'w',$,$,$,$,$,.SOLIDWALL.)");
  EXPECT_EQ (Write2 (*aWall), "IFCWALL('2O2Fr$t4X7Zf8NOew3FLOH',#1,'w',$,$,$,$,$)");

  // A level that adds nothing: the same values under its own keyword; the partial form
  // holds only the own attributes.
  auto aStandard = MakeEntity<IFCSchema_IfcWallStandardCase>();
  aStandard->GlobalId = "g";
  EXPECT_EQ (Write4 (*aStandard), "IFCWALLSTANDARDCASE('g',$,$,$,$,$,$,$,$)");
  EXPECT_EQ (Write4 (*aStandard, false), "IFCWALLSTANDARDCASE()");

  auto aMaterial = MakeEntity<IFCSchema_IfcMaterial>();
  aMaterial->Name = "steel";
  EXPECT_EQ (Write4 (*aMaterial), "IFCMATERIAL('steel',$,$)");
  EXPECT_EQ (Write2 (*aMaterial), "IFCMATERIAL('steel')");

  // Attributes that a schema redeclares as derived are "*".
  auto aUnit = MakeEntity<IFCSchema_IfcSIUnit>();
  // Set on purpose although it is not written: if the derived attribute were treated as a plain
  // one, #3 would appear in place of "*".
  aUnit->Dimensions = Ranked<IFCSchema_IfcDimensionalExponents> (3);
  aUnit->UnitType = IFCSchema_IfcUnitEnum::LENGTHUNIT;
  aUnit->Prefix = IFCSchema_IfcSIPrefix::MILLI;
  aUnit->Name = IFCSchema_IfcSIUnitName::METRE;
  EXPECT_EQ (Write4 (*aUnit), "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)");
  EXPECT_EQ (Write2 (*aUnit), "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)");

  // IFC4 gives Closed after Normals; a logical that IFC4 holds as an optional boolean.
  auto aFaces = MakeEntity<IFCSchema_IfcTriangulatedFaceSet>();
  aFaces->Coordinates = Ranked<IFCSchema_IfcCartesianPointList3D> (5);
  aFaces->Closed = true;
  aFaces->CoordIndex.assign ({{1, 2, 3}});
  EXPECT_EQ (Write4 (*aFaces), "IFCTRIANGULATEDFACESET(#5,$,.T.,((1,2,3)),$)");
  EXPECT_EQ (Write2 (*aFaces), "");
  auto aCurve = MakeEntity<IFCSchema_IfcIndexedPolyCurve>();
  aCurve->Points = Ranked<IFCSchema_IfcCartesianPointList2D> (6);
  // An optional boolean has no third state, so U can only be written as unset, "$", while F below
  // keeps its literal.
  aCurve->SelfIntersect = IFCSchema_IfcLogical::U;
  EXPECT_EQ (Write4 (*aCurve), "IFCINDEXEDPOLYCURVE(#6,$,$)");
  aCurve->SelfIntersect = IFCSchema_IfcLogical::F;
  EXPECT_EQ (Write4 (*aCurve), "IFCINDEXEDPOLYCURVE(#6,$,.F.)");
}

TEST (IFCWM_Writer, OlderAttributesAreMappedBack)
{
  // IFC2X3: Id for Identification, and the space's IfcInternalOrExternalEnum by literal name.
  auto aPerson = MakeEntity<IFCSchema_IfcPerson>();
  aPerson->Identification = Base_String ("id");
  EXPECT_EQ (Write2 (*aPerson), "IFCPERSON('id',$,$,$,$,$,$,$)");

  auto aSpace = MakeEntity<IFCSchema_IfcSpace>();
  aSpace->GlobalId = "g";
  aSpace->OwnerHistory = Ranked<IFCSchema_IfcOwnerHistory> (1);
  aSpace->CompositionType = IFCSchema_IfcElementCompositionEnum::ELEMENT;
  aSpace->PredefinedType = IFCSchema_IfcSpaceTypeEnum::INTERNAL;
  EXPECT_EQ (Write2 (*aSpace), "IFCSPACE('g',#1,$,$,$,$,$,$,.ELEMENT.,.INTERNAL.,$)");
  // PARKING has no literal of the same name in the IFC2X3 enumeration, so it falls back to
  // NOTDEFINED; INTERNAL above exists in both and passes through.
  aSpace->PredefinedType = IFCSchema_IfcSpaceTypeEnum::PARKING;
  EXPECT_EQ (Write2 (*aSpace), "IFCSPACE('g',#1,$,$,$,$,$,$,.ELEMENT.,.NOTDEFINED.,$)");
  // IFC2X3 requires this attribute, so an unset value also becomes NOTDEFINED, whereas IFC4 writes
  // "$".
  aSpace->PredefinedType.reset();
  EXPECT_EQ (Write2 (*aSpace), "IFCSPACE('g',#1,$,$,$,$,$,$,.ELEMENT.,.NOTDEFINED.,$)");
  EXPECT_EQ (Write4 (*aSpace), "IFCSPACE('g',#1,$,$,$,$,$,$,.ELEMENT.,$,$)");
}

TEST (IFCWM_Writer, EmptyMandatoryReferenceIsDollarAndLoggedOncePerType)
{
  Base_LoggerCapture aCapture;
  // Called after the capture is in place and before the first write, since the once-only rule
  // counts from here.
  IFCWM_WriteLog::BeginWrite();
  auto aRepresentation = MakeEntity<IFCSchema_IfcShapeRepresentation>();
  EXPECT_EQ (Write4 (*aRepresentation), "IFCSHAPEREPRESENTATION($,$,$,())");
  EXPECT_EQ (Write4 (*aRepresentation), "IFCSHAPEREPRESENTATION($,$,$,())");
  // The two calls above used separate dispatchers, yet one line is expected: what was already
  // reported is remembered outside the dispatcher.
  EXPECT_EQ (CountLines (aCapture, "IFCSHAPEREPRESENTATION.ContextOfItems"), 1);
}

TEST (IFCWM_EnumFormat, Literals)
{
  Base_String anOut;
  // FormatEnumValue appends without a separator, so three calls run together as ".T..F..U.".
  FormatEnumValue (IFCSchema_IfcLogical::T, anOut);
  FormatEnumValue (IFCSchema_IfcLogical::F, anOut);
  FormatEnumValue (IFCSchema_IfcLogical::U, anOut);
  EXPECT_EQ (std::string (anOut.c_str()), ".T..F..U.");
  anOut.clear();
  // Cast from numbers to pin the order of the literals: 0 must give REDUCER and 1 BEND, so a
  // literal table shifted by one fails here.
  FormatEnumValue (static_cast<IFCSchema_IfcCableCarrierFittingTypeEnum> (0), anOut);
  FormatEnumValue (static_cast<IFCSchema_IfcCableCarrierFittingTypeEnum> (1), anOut);
  EXPECT_EQ (std::string (anOut.c_str()), ".REDUCER..BEND.");
  // The leading "x" shows that the optional form also appends, and that an empty optional adds
  // "$".
  anOut = "x";
  FormatOptionalEnumValue (boost::optional<IFCSchema_IfcFurnitureTypeEnum>(), anOut);
  FormatOptionalEnumValue (boost::optional<IFCSchema_IfcFurnitureTypeEnum> (IFCSchema_IfcFurnitureTypeEnum::DESK), anOut);
  EXPECT_EQ (std::string (anOut.c_str()), "x$.DESK.");
  // The writer and the generate rule give the same text for every value of a type.
  for (std::uint32_t aValue = 0; aValue < IFCSchema_EnumCount<IFCSchema_IfcFireSuppressionTerminalTypeEnum>; ++aValue) {
    const auto anEnum = static_cast<IFCSchema_IfcFireSuppressionTerminalTypeEnum> (aValue);
    std::string aGenerated;
    // Stops the test at the first value without a literal, before the two texts are compared.
    ASSERT_TRUE (IFCSchema_GenerateEnum (anEnum, aGenerated));
    // Needed on each pass, as the formatter would otherwise add to the text of the previous value.
    anOut.clear();
    FormatEnumValue (anEnum, anOut);
    EXPECT_EQ (std::string (anOut.c_str()), aGenerated);
  }
}

TEST (IFCWM_EnumFormat, ValueWithoutLiteralIsDollarAndLogged)
{
  Base_LoggerCapture aCapture;
  IFCWM_WriteLog::BeginWrite();
  Base_String anOut;
  FormatEnumValue (static_cast<IFCSchema_IfcWallTypeEnum> (999), anOut);
  // A different bad number of the same type: it gives its own "$" but no second log line, because
  // the report is once per type, not per value.
  FormatEnumValue (static_cast<IFCSchema_IfcWallTypeEnum> (998), anOut);
  EXPECT_EQ (std::string (anOut.c_str()), "$$");
  EXPECT_EQ (CountLines (aCapture, "IfcWallTypeEnum has no literal"), 1);
}

TEST (IFCWM_FileHeaderBuilder, SchemaByVersion)
{
  // 0 is IFC2X3 and 1 is IFC4; 2 is a version for which the builder adds no schema name.
  for (int aVersion : {0, 1, 2}) {
    IFC_WriterParameters aParameters;
    aParameters.Version() = static_cast<IFC_WriterParameters::VersionType> (aVersion);
    IFCWM_FileHeaderBuilder aBuilder (aParameters);
    P21Schema_FileDescription aDescription;
    // Filled beforehand to tell the two fields apart: the description list is appended to, so
    // "before" stays at index 0, while implementationLevel is overwritten.
    aDescription.description.emplace_back ("before");
    aDescription.implementationLevel = "x";
    aBuilder.BuildDescription (aDescription);
    ASSERT_EQ (aDescription.description.size(), 2u);
    EXPECT_EQ (aDescription.description[1], "IFC Model");
    EXPECT_EQ (aDescription.implementationLevel, "2;1");
    P21Schema_FileSchema aSchema;
    aBuilder.BuildSchema (aSchema);
    if (aVersion == 2) {
      EXPECT_TRUE (aSchema.empty());
    } else {
      ASSERT_EQ (aSchema.size(), 1u);
      EXPECT_EQ (aSchema[0], aVersion == 0 ? "IFC2X3" : "IFC4");
    }
    // Version is read when the record is built, not when the builder is made.
    aParameters.Version() = IFC_WriterParameters::IFC4;
    // A new record, so the single name expected comes from this call alone. For version 2 the same
    // builder first gave no name and now gives IFC4, so it works on the caller's parameters, which
    // must outlive it.
    P21Schema_FileSchema aLater;
    aBuilder.BuildSchema (aLater);
    ASSERT_EQ (aLater.size(), 1u);
    EXPECT_EQ (aLater[0], "IFC4");
  }
}
