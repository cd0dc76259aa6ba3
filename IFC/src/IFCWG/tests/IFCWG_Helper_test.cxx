// Entity construction helpers, contexts and units: each entity written through the IFC4
// (and where it differs the IFC2X3) entity writer; a small project checked as a file.

#include <IFCWG_Helper.hxx>

#include "../../IFCWM/tests/IFCWM_CheckedWrite.hxx"

#include <Base_Helper.hxx>
#include <Base_Settings.hxx>
#include <IFC2WM_DriverDispatcher.hxx>
#include <IFCModelWG_Contexts.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_DriverDispatcher.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>
#include <P21WM_FormatterContext.hxx>

#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Gives the text of a single entity as the writer D produces it, with no rank in front and no file
// around it. Entities it refers to appear only as #rank, so their ranks must be set before the
// call or the expected text cannot match.
template <class D>
std::string Write (const P21Schema_BaseEntity& theEntity)
{
  Base_String anOut;
  P21WM_FormatterContext aContext;
  D aWriter (&anOut, &aContext, true);
  // The entity dispatches to the writer through the visitor base, which is why the writer is
  // passed as that base and not as D.
  theEntity.Accept (static_cast<P21Base_EntityVisitor&> (aWriter), true);
  // Copied by length into a std::string, so the result outlives the local buffer that the writer
  // filled.
  return std::string (anOut.data(), anOut.size());
}

// The IFC4 text, which the tests use by default.
std::string Write4 (const P21Schema_BaseEntity& theEntity)
{
  return Write<IFCWM_DriverDispatcher> (theEntity);
}

// The IFC2X3 text, for entities whose attributes differ between the schemas or are expected to
// come out the same in both.
std::string Write2 (const P21Schema_BaseEntity& theEntity)
{
  return Write<IFC2WM_DriverDispatcher> (theEntity);
}

// An otherwise default entity with a fixed rank, for use as a reference target.
// Ranked<IFCSchema_IfcPolyline> (3), for example, shows up as #3 in whatever refers to it, and its
// own attributes are of no importance there.
template <class T>
boost::intrusive_ptr<T> Ranked (std::uint64_t theRank)
{
  boost::intrusive_ptr<T> anEntity = MakeEntity<T>();
  anEntity->SetRank (theRank);
  return anEntity;
}

template <class H>
H WithRank (H theEntity, std::uint64_t theRank)
{
  theEntity->SetRank (theRank);
  return theEntity;
}

Base_String S (const char* theText)
{
  return Base_String (theText);
}

}

// Calls the creation helpers one by one and compares the full text of each result, so an attribute
// that is swapped, missing or wrongly defaulted changes the string and fails the case.
TEST (IFCWG_Helper, HelpersWriteTheirAttributes)
{
  // Each of these has its own rank, so an expected text such as IFCLINE(#1,#2) also proves the
  // order of the references. A new entity needs a rank not used here yet.
  const auto aPoint = Ranked<IFCSchema_IfcCartesianPoint> (1);
  const auto aVector = Ranked<IFCSchema_IfcVector> (2);
  const auto aCurve = Ranked<IFCSchema_IfcPolyline> (3);
  const auto anAxis = Ranked<IFCSchema_IfcAxis1Placement> (4);
  const auto aProfile = Ranked<IFCSchema_IfcArbitraryClosedProfileDef> (5);
  const auto aDirection = Ranked<IFCSchema_IfcDirection> (6);
  const auto aPlacement = Ranked<IFCSchema_IfcAxis2Placement3D> (7);
  const auto anEdge = Ranked<IFCSchema_IfcEdgeCurve> (8);
  const auto anOriented1 = Ranked<IFCSchema_IfcOrientedEdge> (9);
  const auto anOriented2 = Ranked<IFCSchema_IfcOrientedEdge> (10);
  const auto aFace = Ranked<IFCSchema_IfcFace> (11);
  const auto aBound = Ranked<IFCSchema_IfcFaceOuterBound> (12);
  const auto aContext = Ranked<IFCSchema_IfcGeometricRepresentationContext> (13);
  const auto anItem = Ranked<IFCSchema_IfcFacetedBrep> (14);
  const auto aColour = Ranked<IFCSchema_IfcColourRgb> (17);
  const auto aProperty = Ranked<IFCSchema_IfcPropertySingleValue> (18);
  const auto aHistory = Ranked<IFCSchema_IfcOwnerHistory> (19);
  const auto aStorey = Ranked<IFCSchema_IfcBuildingStorey> (20);
  const auto aSet = Ranked<IFCSchema_IfcPropertySet> (21);
  const auto aUnits = Ranked<IFCSchema_IfcUnitAssignment> (22);
  const auto aWall = Ranked<IFCSchema_IfcWall> (23);
  const auto aMaterial = Ranked<IFCSchema_IfcMaterial> (24);
  const auto aMap = Ranked<IFCSchema_IfcRepresentationMap> (25);
  const auto anOperator = Ranked<IFCSchema_IfcCartesianTransformationOperator3D> (26);
  const auto aRepresentation = Ranked<IFCSchema_IfcShapeRepresentation> (27);
  // A measure is written inline with its value, as IFCLENGTHMEASURE(2.), and not by reference, so
  // it needs no rank.
  const auto aLength = MakeEntity<IFCSchema_IfcLengthMeasureEntity>();
  aLength->Value() = 2.0;

  // One helper call and the text it has to give. Make is a function, so the entity is created when
  // its case runs; the lambdas capture the ranked entities by reference and must not outlive this
  // test.
  struct Case
  {
    const char* Name;
    std::function<boost::intrusive_ptr<IFCSchema_BaseEntity>()> Make;
    const char* Text;
  };
  // In the expected texts $ is an unset attribute, * a derived one and '' an empty string that is
  // set. Entities that start with a GlobalId show '' there, because the helpers leave it unfilled.
  const std::vector<Case> aCases = {
    { "point of two given coordinates and 0", [] { return CreateCartesianPoint (1., 2., 0.); }, "IFCCARTESIANPOINT((1.,2.,0.))" },
    { "direction", [] { return CreateDirection (0., 0., 1.); }, "IFCDIRECTION((0.,0.,1.))" },
    { "line", [&] { return CreateLine (aPoint, aVector); }, "IFCLINE(#1,#2)" },
    { "trimmed curve", [&] {
        // Select values that hold a measure are written with their type name, hence
        // IFCPARAMETERVALUE(0.) and not a bare 0.
        return CreateTrimmedCurve (aCurve, IFCSchema_IfcTrimmingSelect (MakeParameterValue (0.)),
                                   IFCSchema_IfcTrimmingSelect (MakeParameterValue (1.)));
      }, "IFCTRIMMEDCURVE(#3,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.)),.T.,.PARAMETER.)" },
    { "trimmed curve by points keeps PARAMETER", [&] {
        // The same point serves as both trims: only the form of the trims and the fixed PARAMETER
        // preference are checked, not whether the curve makes sense geometrically.
        return CreateTrimmedCurve (aCurve, IFCSchema_IfcTrimmingSelect (aPoint), IFCSchema_IfcTrimmingSelect (aPoint));
      }, "IFCTRIMMEDCURVE(#3,(#1),(#1),.T.,.PARAMETER.)" },
    { "open profile", [&] { return CreateArbitraryOpenProfileDef (aCurve, IFCSchema_IfcProfileTypeEnum::CURVE); },
      "IFCARBITRARYOPENPROFILEDEF(.CURVE.,$,#3)" },
    { "closed profile", [&] { return CreateArbitraryClosedProfileDef (aCurve, IFCSchema_IfcProfileTypeEnum::AREA); },
      "IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#3)" },
    { "surface of revolution", [&] { return CreateSurfaceOfRevolution (anAxis, aProfile, boost::none); },
      "IFCSURFACEOFREVOLUTION(#5,$,#4)" },
    { "surface of linear extrusion", [&] { return CreateSurfaceOfLinearExtrusion (aDirection, aProfile, 2.5, IFCSchema_IfcAxis2Placement3DHandle (aPlacement)); },
      "IFCSURFACEOFLINEAREXTRUSION(#5,#7,#6,2.5)" },
    { "vertex point", [&] { return CreateVertexPoint (aPoint); }, "IFCVERTEXPOINT(#1)" },
    { "oriented edge", [&] { return CreateOrientedEdge (anEdge, false); }, "IFCORIENTEDEDGE(*,*,#8,.F.)" },
    { "edge loop", [&] { return CreateEdgeLoop ({ anOriented1, anOriented2 }); }, "IFCEDGELOOP((#9,#10))" },
    { "closed shell", [&] { return CreateClosedShell ({ aFace }); }, "IFCCLOSEDSHELL((#11))" },
    { "open shell", [&] { return CreateOpenShell ({ aFace }); }, "IFCOPENSHELL((#11))" },
    { "poly loop", [&] { return CreatePolyLoop ({ aPoint, aPoint }); }, "IFCPOLYLOOP((#1,#1))" },
    { "face", [&] { return CreateFace (aBound); }, "IFCFACE((#12))" },
    { "shape representation", [&] { return CreateShapeRepresentation (aContext, S ("Body"), S ("Brep"), { anItem }); },
      "IFCSHAPEREPRESENTATION(#13,'Body','Brep',(#14))" },
    { "surface style rendering", [&] { return CreateSurfaceStyleRendering (aColour, 0.25); },
      "IFCSURFACESTYLERENDERING(#17,0.25,$,$,$,$,$,$,.BLINN.)" },
    { "single value", [&] {
        // Description and unit are passed as none and come out as $, while the value keeps its
        // measure type.
        return CreatePropertySingleValue (S ("Width"), IFCSchema_IfcValue (aLength), boost::none, boost::none);
      }, "IFCPROPERTYSINGLEVALUE('Width',$,IFCLENGTHMEASURE(2.),$)" },
    { "complex property leaves UsageName empty", [&] { return CreateComplexProperty ({ aProperty }, S ("C"), S ("d")); },
      "IFCCOMPLEXPROPERTY('C','d','',(#18))" },
    { "property set without a name", [&] { return CreatePropertySet ({ aProperty }, boost::none, aHistory); },
      "IFCPROPERTYSET('',#19,$,$,(#18))" },
    { "property set with an empty name", [&] { return CreatePropertySet ({ aProperty }, S (""), aHistory); },
      "IFCPROPERTYSET('',#19,'',$,(#18))" },
    { "defines by properties", [&] {
        // The helper takes one object and puts it into a list, so #20 stands in parentheses while
        // the property set #21 does not.
        return CreateRelDefinesByProperties (aStorey, IFCSchema_IfcPropertySetDefinitionSelect (aSet), aHistory);
      }, "IFCRELDEFINESBYPROPERTIES('',#19,$,$,(#20),#21)" },
    { "project", [&] { return CreateProject ({ aContext }, aUnits, aHistory); },
      "IFCPROJECT('',#19,$,$,$,$,$,(#13),#22)" },
    { "aggregates", [&] { return CreateRelAggregates (S ("Agg"), aStorey, aHistory); },
      "IFCRELAGGREGATES('',#19,'Agg',$,#20,())" },
    { "contained in a storey", [&] { return CreateRelContainedInSpatialStructure (aStorey, aHistory); },
      "IFCRELCONTAINEDINSPATIALSTRUCTURE('',#19,$,$,(),#20)" },
    { "contained in a wall: no structure", [&] { return CreateRelContainedInSpatialStructure (aWall, aHistory); },
      "IFCRELCONTAINEDINSPATIALSTRUCTURE('',#19,$,$,(),$)" },
    { "associates material", [&] {
        // The related objects keep the order in which they are given, storey #20 before wall #23,
        // and the material follows them as the last attribute.
        return CreateRelAssociatesMaterial (IFCSchema_IfcMaterialSelect (aMaterial),
                                            { IFCSchema_IfcDefinitionSelect (aStorey), IFCSchema_IfcDefinitionSelect (aWall) },
                                            aHistory);
      }, "IFCRELASSOCIATESMATERIAL('',#19,$,$,(#20,#23),#24)" },
    { "mapped item", [&] { return CreateMappedItem (aMap, anOperator); }, "IFCMAPPEDITEM(#25,#26)" },
    { "representation map", [&] { return CreateRepresentationMap (IFCSchema_IfcAxis2Placement (aPlacement), aRepresentation); },
      "IFCREPRESENTATIONMAP(#7,#27)" },
    { "product definition shape", [&] { return CreateProductDefinitionShape ({ aRepresentation }); },
      "IFCPRODUCTDEFINITIONSHAPE($,$,(#27))" },
  };
  for (const Case& aCase : aCases) {
    // The created entity is a temporary that lives until the end of this statement, long enough
    // for its text to be taken. The case name goes into the failure message, since the line number
    // is the same for all cases.
    EXPECT_EQ (Write4 (*aCase.Make()), aCase.Text) << aCase.Name;
  }

  // Related elements: a copy, and the relation's own list left as it is.
  const auto aRelation = CreateRelContainedInSpatialStructure (aStorey, aHistory);
  Base_Vector<IFCSchema_IfcProductHandle> anElements { aWall };
  SetRelatedElements (aRelation, anElements);
  // Clearing the caller's vector must not empty the relation, which shows that the elements were
  // copied and not referred to.
  anElements.clear();
  ASSERT_EQ (aRelation->RelatedElements.size(), 1u);
  // Source and destination are the same list here. An implementation that clears the destination
  // before copying would lose the wall and leave 0 elements instead of 1.
  SetRelatedElements (aRelation, aRelation->RelatedElements);
  EXPECT_EQ (aRelation->RelatedElements.size(), 1u);
}

// Both helpers create an entity in between that the caller never passes: a style assignment around
// the style, and a styled representation around the styled item. The tests fetch these from the
// result and rank them before writing the outer entity.
TEST (IFCWG_Helper, StyledItemsAndMaterialRepresentationsWrapTheirParts)
{
  const auto aStyle = Ranked<IFCSchema_IfcSurfaceStyle> (15);
  const auto anItem = Ranked<IFCSchema_IfcFacetedBrep> (14);
  for (const bool hasItem : { false, true }) {
    // Without an item the styled item stands alone, as it does when it describes a material, and
    // its first attribute is written as $.
    const auto aStyled = CreateStyledItem (hasItem ? boost::make_optional (IFCSchema_IfcRepresentationItemHandle (anItem))
                                                   : boost::none,
                                           aStyle);
    ASSERT_EQ (aStyled->Styles.size(), 1u);
    // The style is not referenced directly: the first entry of Styles must be the assignment, so
    // the cast fails if the surface style itself was stored there.
    const auto anAssignment = boost::dynamic_pointer_cast<IFCSchema_IfcPresentationStyleAssignment> (aStyled->Styles[0].Entity());
    ASSERT_TRUE (anAssignment);
    // Set before aStyled is written, since #16 in its text is the rank of this inner entity.
    anAssignment->SetRank (16);
    EXPECT_EQ (Write4 (*anAssignment), "IFCPRESENTATIONSTYLEASSIGNMENT((#15))");
    EXPECT_EQ (Write4 (*aStyled), hasItem ? "IFCSTYLEDITEM(#14,(#16),$)" : "IFCSTYLEDITEM($,(#16),$)");
  }

  const auto aContext = Ranked<IFCSchema_IfcGeometricRepresentationContext> (1);
  const auto aStyled = Ranked<IFCSchema_IfcStyledItem> (2);
  const auto aMaterial = Ranked<IFCSchema_IfcMaterial> (3);
  const auto aRepresentation = CreateMaterialDefinitionRepresentation (aContext, aStyled, aMaterial);
  ASSERT_EQ (aRepresentation->Representations.size(), 1u);
  const auto aStyledRepresentation = aRepresentation->Representations[0];
  // The representation is created inside the helper, so its rank can only be set now; the outer
  // text then refers to it as #4 and to the material as #3.
  aStyledRepresentation->SetRank (4);
  EXPECT_EQ (Write4 (*aStyledRepresentation), "IFCSTYLEDREPRESENTATION(#1,$,$,(#2))");
  EXPECT_EQ (Write4 (*aRepresentation), "IFCMATERIALDEFINITIONREPRESENTATION($,$,(#4),#3)");
}

// Checks the creation date with and without a timestamp, the person, organization and application
// entities, and the change action, which depends on the target schema.
TEST (IFCWG_Helper, OwnerHistory)
{
  // The clock is read before and after the call, so the creation date can be checked against a
  // range without knowing the exact second.
  const std::time_t aBefore = std::time (nullptr);
  const auto aHistory = CreateOwnerHistory (S ("me"), S ("Org"), false, IFC_WriterParameters::IFC4);
  const std::time_t anAfter = std::time (nullptr);
  EXPECT_GE (aHistory->CreationDate, 0);
  // The date is stored as a 32-bit integer and kept in range by taking the time modulo 2147483647,
  // so the largest possible value is 2147483646. A time of 2147483650, for instance, would be
  // stored as 3.
  EXPECT_LE (aHistory->CreationDate, 2147483646);
  EXPECT_GE (aHistory->CreationDate, static_cast<std::int32_t> (aBefore % 2147483647));
  EXPECT_LE (aHistory->CreationDate, static_cast<std::int32_t> (anAfter % 2147483647));

  // The third argument suppresses the timestamp, which gives the fixed date 0 and makes the
  // complete text comparable.
  const auto aQuiet = CreateOwnerHistory (S (""), S (""), true, IFC_WriterParameters::IFC4);
  EXPECT_EQ (aQuiet->CreationDate, 0);
  // These handles share their entities with the history, so the ranks set through them appear in
  // the history's own text.
  auto aUser = aQuiet->OwningUser;
  auto anApplication = aQuiet->OwningApplication;
  // The entities are numbered by hand from the inside out: person 1, organization 2, the two
  // together 3, developer 4, application 5. The texts below refer to them by these numbers.
  aUser->ThePerson->SetRank (1);
  aUser->TheOrganization->SetRank (2);
  aUser->SetRank (3);
  anApplication->ApplicationDeveloper->SetRank (4);
  anApplication->SetRank (5);
  // Empty input is written as '' and not as $: the strings are set, but empty.
  EXPECT_EQ (Write4 (*aUser->ThePerson), "IFCPERSON('','','',$,$,$,$,$)");
  EXPECT_EQ (Write4 (*aUser->TheOrganization), "IFCORGANIZATION($,'',$,$,$)");
  EXPECT_EQ (Write4 (*aUser), "IFCPERSONANDORGANIZATION(#1,#2,$)");
  EXPECT_EQ (Write4 (*anApplication->ApplicationDeveloper), "IFCORGANIZATION($,'Quillmark',$,$,$)");
  EXPECT_EQ (Write4 (*anApplication),
             "IFCAPPLICATION(#4,'3.24.20','Quillmark 3.24.20 (https://quillmark.example.org)','Quillmark')");
  EXPECT_EQ (Write4 (*aQuiet), "IFCOWNERHISTORY(#3,#5,$,.NOTDEFINED.,$,$,$,0)");
  // IFC2X3 has no NOTDEFINED change action: a history made for it holds NOCHANGE.
  const auto aQuiet2 = CreateOwnerHistory (S (""), S (""), true, IFC_WriterParameters::IFC2X3);
  EXPECT_TRUE (aQuiet2->ChangeAction == IFCSchema_IfcChangeActionEnum::NOCHANGE);
  // The second history has its own user and application, which carry no ranks set here. Replacing
  // them with the ranked ones makes #3 and #5 appear, so the text differs from the IFC4 one in the
  // change action only.
  aQuiet2->OwningUser = aUser;
  aQuiet2->OwningApplication = anApplication;
  EXPECT_EQ (Write2 (*aQuiet2), "IFCOWNERHISTORY(#3,#5,$,.NOCHANGE.,$,$,$,0)");

  // The user name goes into the first attribute of the person; the next two remain empty strings.
  EXPECT_EQ (Write4 (*aHistory->OwningUser->ThePerson), "IFCPERSON('me','','',$,$,$,$,$)");
}

// Goes through the length units by number and checks which become SI units with a prefix and which
// become conversion-based units with a name and a factor.
TEST (IFCWG_Helper, LengthUnits)
{
  struct Case
  {
    // The numeric value of the Base_LengthUnit under test, cast in the loop.
    int Value;
    const char* Text; //!< of an SI unit, or the name of a conversion-based one
    bool IsSI;
  };
  // Metre has no prefix, so $ stands in its place. Value 11 has no name but must still give a
  // conversion-based unit with an empty name, not a null handle.
  const std::vector<Case> aCases = {
    { 0, "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)", true },
    { 1, "IFCSIUNIT(*,.LENGTHUNIT.,.CENTI.,.METRE.)", true },
    { 2, "IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)", true },
    { 3, "INCH", false },
    { 4, "FOOT", false },
    { 5, "YARD", false },
    { 6, "IFCSIUNIT(*,.LENGTHUNIT.,.MICRO.,.METRE.)", true },
    { 7, "IFCSIUNIT(*,.LENGTHUNIT.,.DECI.,.METRE.)", true },
    { 8, "IFCSIUNIT(*,.LENGTHUNIT.,.KILO.,.METRE.)", true },
    { 9, "MIL", false },
    { 10, "MILE", false },
    { 11, "", false },
  };
  for (const Case& aCase : aCases) {
    const Base_LengthUnit aUnit = static_cast<Base_LengthUnit> (aCase.Value);
    const IFCSchema_IfcNamedUnitHandle aNamed = CreateLengthUnit (aUnit);
    if (aCase.IsSI) {
      ASSERT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcSIUnit> (aNamed)) << aCase.Value;
      EXPECT_EQ (Write4 (*aNamed), aCase.Text) << aCase.Value;
      // An SI unit is fully described by its text; the checks that follow apply to
      // conversion-based units only.
      continue;
    }
    const auto aConverted = boost::dynamic_pointer_cast<IFCSchema_IfcConversionBasedUnit> (aNamed);
    ASSERT_TRUE (aConverted) << aCase.Value;
    EXPECT_EQ (aConverted->Name, aCase.Text) << aCase.Value;
    EXPECT_EQ (aConverted->UnitType, IFCSchema_IfcUnitEnum::LENGTHUNIT);
    // The factor is held in a select, so it has to be fetched as an entity and cast to the length
    // measure before its number can be read.
    const auto aMeasure =
      boost::dynamic_pointer_cast<IFCSchema_IfcLengthMeasureEntity> (aConverted->ConversionFactor->ValueComponent.Entity());
    ASSERT_TRUE (aMeasure) << aCase.Value;
    // The factor must agree with the coefficient used elsewhere for the same unit, or written
    // lengths and their declared unit would drift apart.
    EXPECT_DOUBLE_EQ (aMeasure->Value(), Base_Helper::UnitCoef (aUnit)) << aCase.Value;
  }

  // The inch in full: its dimensions and its factor in SI millimetres.
  const auto anInch = CreateConversionBasedLengthUnit (static_cast<Base_LengthUnit> (3));
  anInch->Dimensions->SetRank (1);
  anInch->ConversionFactor->SetRank (2);
  anInch->SetRank (3);
  // The factor needs a unit of its own to be expressed in: 25.4 counts millimetres, so this SI
  // unit is ranked too and appears as #4 in the measure.
  boost::dynamic_pointer_cast<IFCSchema_IfcSIUnit> (anInch->ConversionFactor->UnitComponent.Entity())->SetRank (4);
  EXPECT_EQ (Write4 (*anInch), "IFCCONVERSIONBASEDUNIT(#1,.LENGTHUNIT.,'INCH',#2)");
  // Length has exponent 1 and the other six base dimensions 0.
  EXPECT_EQ (Write4 (*anInch->Dimensions), "IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0)");
  EXPECT_EQ (Write4 (*anInch->ConversionFactor), "IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(25.4),#4)");
  EXPECT_EQ (Write4 (*anInch->ConversionFactor->UnitComponent.Entity()), "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)");
}

// Covers both ways to construct the contexts: with parameters, which gives the context and the
// units, and without, which gives the context alone.
TEST (IFCModelWG_Contexts, ModelContextAndUnitAssignment)
{
  IFC_WriterParametersImpl aParameters;
  // Value 2 is the metre, so the length unit is expected without a prefix.
  aParameters.SetLengthUnit (static_cast<Base_LengthUnit> (2));
  const IFCModelWG_Contexts aContexts (aParameters);
  ASSERT_TRUE (aContexts.myUnits);
  ASSERT_EQ (aContexts.myUnits->Units.size(), 3u);
  // The position in Units matters: length comes first, then plane angle, then solid angle.
  // SmallProject also relies on entry 0 being the length unit.
  const auto aLength = boost::dynamic_pointer_cast<IFCSchema_IfcSIUnit> (aContexts.myUnits->Units[0].Entity());
  const auto aPlane = boost::dynamic_pointer_cast<IFCSchema_IfcSIUnit> (aContexts.myUnits->Units[1].Entity());
  const auto aSolid = boost::dynamic_pointer_cast<IFCSchema_IfcSIUnit> (aContexts.myUnits->Units[2].Entity());
  ASSERT_TRUE (aLength && aPlane && aSolid);
  EXPECT_EQ (Write4 (*aLength), "IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
  EXPECT_EQ (Write4 (*aPlane), "IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
  EXPECT_EQ (Write4 (*aSolid), "IFCSIUNIT(*,.SOLIDANGLEUNIT.,$,.STERADIAN.)");

  const auto& aContext = aContexts.myContext;
  EXPECT_EQ (aContext->WorldCoordinateSystem.Entity(), DefaultAxis2Placement3D());
  // The default placement is shared by the whole process, so its rank is set just for this text
  // and put back to 0 afterwards; otherwise later code would find the 7.
  DefaultAxis2Placement3D()->SetRank (7);
  EXPECT_EQ (Write4 (*aContext), "IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-07,#7,$)");
  DefaultAxis2Placement3D()->SetRank (0);

  const IFCModelWG_Contexts aBare;
  EXPECT_FALSE (aBare.myUnits);
  EXPECT_TRUE (aBare.myContext);
  EXPECT_NE (aBare.myContext, aContext); // each call makes a new context
}

// The pack takes one base length unit and derives the area and volume units from it; the derived
// units differ only in their name and in the exponent of their single element.
TEST (IFCWG_Helper, UnitsPackTypesItsDerivedUnits)
{
  const IFCWG_Helper::UnitsPack aPack (CreateLengthUnit (static_cast<Base_LengthUnit> (0)));
  aPack.myBase->SetRank (1);
  for (const auto& aUnit : { aPack.mySquare, aPack.myCube }) {
    ASSERT_EQ (aUnit->Elements.size(), 1u);
    // Both elements must point to the very unit that was passed in, not to a copy, or the file
    // would hold duplicate length units.
    EXPECT_EQ (aUnit->Elements[0]->Unit, aPack.myBase);
    // Square and cube elements can share rank 2 because each text is produced on its own and never
    // shows both.
    aUnit->Elements[0]->SetRank (2);
  }
  EXPECT_EQ (Write4 (*aPack.mySquare), "IFCDERIVEDUNIT((#2),.USERDEFINED.,'AREA')");
  EXPECT_EQ (Write4 (*aPack.myCube), "IFCDERIVEDUNIT((#2),.USERDEFINED.,'VOLUME')");
  EXPECT_EQ (Write2 (*aPack.myCube), "IFCDERIVEDUNIT((#2),.USERDEFINED.,'VOLUME')");
  // The exponent makes the difference: length squared is the area and length cubed the volume,
  // both over base unit #1.
  EXPECT_EQ (Write4 (*aPack.mySquare->Elements[0]), "IFCDERIVEDUNITELEMENT(#1,2)");
  EXPECT_EQ (Write4 (*aPack.myCube->Elements[0]), "IFCDERIVEDUNITELEMENT(#1,3)");
  EXPECT_EQ (Write4 (*aPack.myTime), "IFCSIUNIT(*,.TIMEUNIT.,$,.SECOND.)");
}

// Checks how a transformation turns into a location and two directions, first with a pure
// translation and then with a rotation that also carries a scale.
TEST (IFCWG_Helper, PlacementFromTransformation)
{
  gp_Trsf aMove;
  aMove.SetTranslation (gp_Vec (1000., 0., 0.));
  // The second argument divides the translation: 1000 / 1000 = 1, as when a model in millimetres
  // is written in metres.
  const auto aMoved = CreatePlacementFromTransformation (aMove, 1000.);
  EXPECT_EQ (boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (aMoved->Location)->Coordinates,
             (Base_Vector<double> { 1., 0., 0. }));

  gp_Trsf aTurn;
  // A quarter turn about Z leaves the Z axis alone and takes X to (0, 1, 0), which is what Axis
  // and RefDirection have to hold.
  aTurn.SetRotation (gp::OZ(), M_PI / 2.);
  // Were the scale carried over, RefDirection would come out as (0, 3, 0) and the comparison below
  // would fail.
  aTurn.SetScaleFactor (3.); // ignored
  const auto aTurned = CreatePlacementFromTransformation (aTurn, 1.);
  ASSERT_TRUE (aTurned->Axis && aTurned->RefDirection);
  const auto& anAxis = (*aTurned->Axis)->DirectionRatios;
  const auto& aRef = (*aTurned->RefDirection)->DirectionRatios;
  ASSERT_EQ (anAxis.size(), 3u);
  ASSERT_EQ (aRef.size(), 3u);
  const double anExpectedAxis[] = { 0., 0., 1. };
  const double anExpectedRef[] = { 0., 1., 0. };
  for (int i = 0; i < 3; ++i) {
    // A tolerance is needed because the cosine of M_PI / 2 is a tiny number near 6e-17 in double
    // precision, not exactly 0.
    EXPECT_NEAR (anAxis[i], anExpectedAxis[i], 1e-12);
    EXPECT_NEAR (aRef[i], anExpectedRef[i], 1e-12);
  }
  EXPECT_EQ (boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (aTurned->Location)->Coordinates,
             (Base_Vector<double> { 0., 0., 0. }));
}

// Two calls must return the same entity, so callers must not modify it: a change would show in
// every mapped item that uses it.
TEST (IFCWG_Helper, IdentityOperatorIsSharedAndWritten)
{
  const auto anOperator = IdentityTransformationOperator();
  EXPECT_EQ (IdentityTransformationOperator(), anOperator);
  // The axes and the scale are optional in the schema; they have to be set explicitly here, and
  // they are tested first because the lines below dereference them.
  ASSERT_TRUE (anOperator->Axis1 && anOperator->Axis2 && anOperator->Axis3 && anOperator->Scale);
  EXPECT_EQ ((*anOperator->Axis1)->DirectionRatios, (Base_Vector<double> { 1., 0., 0. }));
  EXPECT_EQ ((*anOperator->Axis2)->DirectionRatios, (Base_Vector<double> { 0., 1., 0. }));
  EXPECT_EQ ((*anOperator->Axis3)->DirectionRatios, (Base_Vector<double> { 0., 0., 1. }));
  EXPECT_EQ (anOperator->LocalOrigin->Coordinates, (Base_Vector<double> { 0., 0., 0. }));
  EXPECT_EQ (*anOperator->Scale, 1.0);
  // A two-byte UTF-8 character has to survive the way to UTF-16 and back unchanged.
  EXPECT_EQ (IFCWG_Helper::UTF16ToString (Base_UTF16String ("Stockwerk \xc3\xa4")), S ("Stockwerk \xc3\xa4"));
}

namespace {

//! A small project: context, units, owner history, a storey aggregated under it with a
//! property set, a mapped item over the identity operator and a styled item.
std::shared_ptr<IFCWG_ModelBuilder> SmallProject()
{
  // Default parameters, so this project uses the default length unit.
  IFC_WriterParametersImpl aParameters;
  const IFCModelWG_Contexts aContexts (aParameters);
  const auto aHistory = CreateOwnerHistory (S ("me"), S ("Org"), true, IFC_WriterParameters::IFC4);
  const auto aProject = CreateProject ({ aContexts.myContext }, aContexts.myUnits, aHistory);
  AssignEmptyOptionalString (aProject->Name);

  const auto aStorey = MakeEntity<IFCSchema_IfcBuildingStorey>();
  aStorey->OwnerHistory = aHistory;
  aStorey->Name = S ("Level 1");
  const auto anAggregates = CreateRelAggregates (boost::none, aProject, aHistory);
  // CreateRelAggregates leaves the list of related objects empty; without this line the storey
  // would not belong to the project.
  anAggregates->RelatedObjects.push_back (aStorey);

  // Entry 0 is the length unit of the project, so the area unit derived from it matches the unit
  // the project declares.
  const IFCWG_Helper::UnitsPack aPack (boost::dynamic_pointer_cast<IFCSchema_IfcNamedUnit> (aContexts.myUnits->Units[0].Entity()));
  const auto anArea = MakeEntity<IFCSchema_IfcAreaMeasureEntity>();
  anArea->Value() = 12.5;
  // The value names its own unit, the derived square, which puts a derived unit and its element
  // into the written file.
  const auto aProperty = CreatePropertySingleValue (S ("GrossArea"), IFCSchema_IfcValue (anArea),
                                                    IFCSchema_IfcUnit (aPack.mySquare), boost::none);
  const auto aSet = CreatePropertySet ({ aProperty }, S ("Pset_Test"), aHistory);
  const auto aDefines = CreateRelDefinesByProperties (aStorey, IFCSchema_IfcPropertySetDefinitionSelect (aSet), aHistory);

  const auto aPoint = CreateCartesianPoint (0., 0., 0.);
  const auto aSource = CreateShapeRepresentation (aContexts.myContext, S ("Body"), S ("PointCloud"), { aPoint });
  // The source shape sits at the shared default placement and is mapped through the shared
  // identity operator, so the file also covers entities that several exports have in common.
  const auto aMap = CreateRepresentationMap (IFCSchema_IfcAxis2Placement (DefaultAxis2Placement3D()), aSource);
  const auto aMapped = CreateMappedItem (aMap, IdentityTransformationOperator());
  const auto aShape = CreateShapeRepresentation (aContexts.myContext, S ("Body"), S ("MappedRepresentation"), { aMapped });
  aStorey->Representation = CreateProductDefinitionShape ({ aShape });

  const auto aColour = MakeEntity<IFCSchema_IfcColourRgb>();
  aColour->Red = 0.5;
  const auto aRendering = CreateSurfaceStyleRendering (aColour, 0.);
  const auto aStyle = MakeEntity<IFCSchema_IfcSurfaceStyle>();
  aStyle->Side = IFCSchema_IfcSurfaceSide::BOTH;
  aStyle->Styles.emplace_back (aRendering);
  // The style is attached to the point inside the mapped source, not to the mapped item, so that
  // point is reached by two paths and must still be written once.
  const auto aStyled = CreateStyledItem (IFCSchema_IfcRepresentationItemHandle (aPoint), aStyle);

  auto aBuilder = std::make_shared<IFCWG_ModelBuilder>();
  // Only three roots are added. Project, storey, property set, shape and style are reached from
  // them through their handles, so dropping one of these lines also drops what hangs on it alone.
  aBuilder->AddEntity (anAggregates);
  aBuilder->AddEntity (aDefines);
  aBuilder->AddEntity (aStyled);
  return aBuilder;
}

}

// Writes one and the same builder in both schemas and has each file checked, so the first write
// must leave the builder fit for the second.
TEST (IFCWG_Helper, ASmallProjectIsAValidFileInBothSchemas)
{
  MIROL_REQUIRE_SHARED();
  const std::string aDir = (std::filesystem::temp_directory_path() / "mirol_ifcwg_helper").string();
  std::filesystem::create_directories (aDir);
  // The owner history in this builder was made for IFC4, and the IFC2X3 pass writes the same one.
  const auto aBuilder = SmallProject();
  for (const auto aVersion : { IFC_WriterParameters::IFC2X3, IFC_WriterParameters::IFC4 }) {
    IFC_WriterParameters aParameters;
    aParameters.Version() = aVersion;
    // Each schema gets its own file name, so the second write does not replace the first file.
    const std::string aPath = aDir + (aVersion == IFC_WriterParameters::IFC2X3 ? "/project-ifc2x3.ifc" : "/project-ifc4.ifc");
    ASSERT_TRUE (IFCWM_FileWriter::Write (*aBuilder, aParameters, Base_UTF16String (aPath.c_str())));
    std::map<std::string, int> aCounts = IFCWM_CheckFile (aPath);
    // A missing key reads as 0 in a map, so this stops the test when the checker did not run;
    // otherwise an empty result would pass as a file without errors.
    ASSERT_EQ (aCounts["checked"], 1) << "the checker did not run on " << aPath;
    // Removed because its value is 1, while every count left in the map must be 0 in the loop
    // below.
    aCounts.erase ("checked");
    for (const auto& aKind : aCounts) {
      EXPECT_EQ (aKind.second, 0) << aKind.first << " in " << aPath;
    }
  }
}
