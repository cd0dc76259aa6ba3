// Units and precisions of the context, relationships, merged part geometry and appearances.

#include "IFCBIM_TestFiles.hxx"

#include <IFCBIM_Context.hxx>
#include <IFCBIM_Converter.hxx>
#include <IFCBIM_LinkConverter.hxx>
#include <IFCBIM_Structure.hxx>

#include <Base_LoggerCapture.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMHost.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_Part.hxx>

#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

// Eight representation contexts, #3 to #10, and four units that nothing refers to yet. #3 gives a
// precision of 1.E-05 and is the parent of #4 and #9, #5 gives none and is the parent of #6, #7
// and #8 give 1.E-09 and -1., and #10 has no parent. ProjectUnits appends unit assignments from
// #20 on and a project #30, so those ranks must stay free here.
const char THE_CONTEXTS[] =
  "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
  "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
  "#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);\n"
  "#4=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#3,$,.MODEL_VIEW.,$);\n"
  "#5=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Plan',3,$,#2,$);\n"
  "#6=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Axis','Plan',*,*,*,*,#5,$,.PLAN_VIEW.,$);\n"
  "#7=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Fine',3,1.E-09,#2,$);\n"
  "#8=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Odd',3,-1.,#2,$);\n"
  "#9=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Own','Model',*,*,*,*,#3,$,.MODEL_VIEW.,$);\n"
  "#10=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Orphan','Model',*,*,*,*,$,$,.MODEL_VIEW.,$);\n"
  "#11=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
  "#12=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
  "#13=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
  "#14=IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.);\n";

// Takes the rank of any entity, not just of a context: for a rank without a recorded precision the
// look-up answers the fallback, which the Precisions test uses with the point #1.
double Precision (const IFCBIM_Context& theContext, const IFC_Reader& theReader, std::uint64_t theRank)
{
  return theContext.Precision (EntityOf (theReader, theRank));
}

}

// Each case writes a file of its own in which only the last argument of the project differs, then
// runs the context conversion alone. The expected factors show the target units: millimetres for
// lengths, since METRE gives 1000, and radians for angles, since RADIAN gives 1.
TEST (IFCBIM_Context, ProjectUnits)
{
  const struct
  {
    // Pasted as the last argument of IFCPROJECT, so it is either $ or a reference to one of the
    // assignments #20 to #23.
    const char* Units;
    double Length;
    // 0.017453292519943295 is pi/180: angles count as degrees unless the project assigns a
    // plane-angle unit.
    double Angle;
    // Not derived from the length unit: case #21 has metres but keeps 1.0, and only the assigned
    // SQUARE_METRE of case #22 gives 1000 * 1000 = 1e6.
    double Area;
  } aCases[] = {
    {"$", 1.0, 0.017453292519943295, 1.0},                       // no unit assignment: the defaults
    {"#20", 1.0, 0.017453292519943295, 1.0},                     // MILLI METRE, no plane-angle unit
    {"#21", 1000.0, 0.017453292519943295, 1.0},                  // METRE
    {"#22", 1000.0, 1.0, 1e6},                                   // METRE, RADIAN, SQUARE_METRE
    {"#23", 1000.0, 0.017453292519943295, 1.0},                  // two length units: the second
  };
  // Numbers the files units0.ifc to units4.ifc, so that no case overwrites the file of another.
  int aFile = 0;
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Units);
    const std::string aData = std::string (THE_CONTEXTS)
                              + "#20=IFCUNITASSIGNMENT((#11));\n#21=IFCUNITASSIGNMENT((#12));\n"
                                "#22=IFCUNITASSIGNMENT((#12,#13,#14));\n#23=IFCUNITASSIGNMENT((#11,#12));\n"
                                "#30=IFCPROJECT('p',$,'P',$,$,$,$,(#3),"
                              + aCase.Units + ");\n";
    const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("units" + std::to_string (aFile++) + ".ifc", "IFC4", aData));
    IFCBIM_Context aContext;
    IFCBIM_Converter::ConvertContext (*aReader->EntityModel(), aContext);
    // The factors are compared exactly, without a tolerance, so a conversion that reaches them by
    // a different rounding fails here.
    EXPECT_EQ (aContext.LengthCoef(), aCase.Length);
    EXPECT_EQ (aContext.AngleCoef(), aCase.Angle);
    // 258 is the key under which the area factor is looked up.
    EXPECT_EQ (aContext.UnitCoef (258), aCase.Area);
    // A key without a unit answers 1.0, whatever length or area unit the case assigns.
    EXPECT_EQ (aContext.UnitCoef (0), 1.0);
    // Without an assignment the two defaults are still stored as entries. They are not just
    // look-up fallbacks: an untouched context answers 1.0 for the angle, not pi/180, as the
    // Precisions test shows.
    if (aCase.Units[0] == '$') {
      EXPECT_EQ (aContext.UnitCoefs().size(), 2u);
    }
  }
}

// The rule behind the figures: a context's own precision counts, a subcontext takes that of its
// parent, and whatever is absent, negative or below 1e-7 ends as 1e-7. So 1.E-05 stays, while
// 1.E-09 is raised.
TEST (IFCBIM_Context, Precisions)
{
  // The data has neither a project nor a unit assignment here; precisions are recorded all the
  // same.
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("precisions.ifc", "IFC4", THE_CONTEXTS));
  IFCBIM_Context aContext;
  IFCBIM_Converter::ConvertContext (*aReader->EntityModel(), aContext);
  EXPECT_EQ (Precision (aContext, *aReader, 3), 1e-5);
  EXPECT_EQ (Precision (aContext, *aReader, 4), 1e-5) << "inherited from the parent";
  EXPECT_EQ (Precision (aContext, *aReader, 5), 1e-7) << "none given";
  EXPECT_EQ (Precision (aContext, *aReader, 6), 1e-7) << "a parent without precision";
  EXPECT_EQ (Precision (aContext, *aReader, 7), 1e-7) << "raised to the smallest";
  EXPECT_EQ (Precision (aContext, *aReader, 8), 1e-7) << "a negative precision";
  EXPECT_EQ (Precision (aContext, *aReader, 10), 1e-7) << "no parent";
  EXPECT_EQ (Precision (aContext, *aReader, 1), 1e-7) << "not a context";
  // The eight are #3 to #10, so a context without a usable precision gets an entry too. The point
  // #1 gets none, although its look-up above also answers 1e-7.
  EXPECT_EQ (aContext.Precisions().Size(), 8u);
  // Without the converter nothing is recorded: every look-up answers its fallback.
  IFCBIM_Context anEmpty;
  EXPECT_EQ (anEmpty.LengthCoef(), 1.0);
  EXPECT_EQ (anEmpty.AngleCoef(), 1.0);
  EXPECT_EQ (Precision (anEmpty, *aReader, 3), 1e-7);
}

namespace {

// A storey with elements, plus relationships that overlap on purpose. Flight #23 is aggregated by
// stair #22 and also contained in storey #4; proxy #42 is a part of both #40 and #41; wall #5 has
// opening #7 and is itself named as the opening of slab #6; the material and type relationships
// also list #7 and #4, which cannot take them. The ranks of the relationships fix the order of the
// expected log lines, so renumbering them changes that test.
const char THE_LINKS[] =
  "#1=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n"
  "#2=IFCSITE('s',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
  "#3=IFCBUILDING('b',$,'B',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
  "#4=IFCBUILDINGSTOREY('st',$,'Storey',$,$,$,$,$,.ELEMENT.,$);\n"
  "#5=IFCWALL('w',$,'Wall',$,$,$,$,$,$);\n"
  "#6=IFCSLAB('sl',$,'Slab',$,$,$,$,$,$);\n"
  "#7=IFCOPENINGELEMENT('o',$,'Open',$,$,$,$,$,$);\n"
  "#8=IFCRELAGGREGATES('r1',$,$,$,#1,(#2));\n"
  "#9=IFCRELAGGREGATES('r2',$,$,$,#2,(#3));\n"
  "#10=IFCRELAGGREGATES('r3',$,$,$,#3,(#4));\n"
  "#11=IFCRELCONTAINEDINSPATIALSTRUCTURE('r4',$,$,$,(#5,#6,#7,#12,#17,#22),#4);\n"
  "#12=IFCELEMENTASSEMBLY('ea',$,'Assembly',$,$,$,$,$,$,$);\n"
  "#13=IFCBEAM('b1',$,'Beam1',$,$,$,$,$,$);\n"
  "#14=IFCBEAM('b2',$,'Beam2',$,$,$,$,$,$);\n"
  "#15=IFCRELAGGREGATES('r5',$,$,$,#12,(#13,#14));\n"
  "#17=IFCSTAIR('st1',$,'Stair',$,$,$,$,$,$);\n"
  "#18=IFCSTAIRFLIGHT('sf',$,'Flight',$,$,$,$,$,$,$,$,$,$);\n"
  "#19=IFCRAILING('ra',$,'Railing',$,$,$,$,$,$);\n"
  "#20=IFCRELAGGREGATES('r6',$,$,$,#17,(#18,#19));\n"
  "#22=IFCSTAIR('st2',$,'Other stair',$,$,$,$,$,$);\n"
  "#23=IFCSTAIRFLIGHT('sf2',$,'Contained flight',$,$,$,$,$,$,$,$,$,$);\n"
  "#24=IFCRELAGGREGATES('r7',$,$,$,#22,(#23));\n"
  "#25=IFCRELCONTAINEDINSPATIALSTRUCTURE('r8',$,$,$,(#23),#4);\n"
  "#30=IFCMATERIAL('Concrete',$,$);\n"
  "#31=IFCWALLTYPE('wt',$,'WallType',$,$,$,$,$,$,.STANDARD.);\n"
  "#32=IFCRELASSOCIATESMATERIAL('m1',$,$,$,(#31),#30);\n"
  "#33=IFCRELASSOCIATESMATERIAL('m2',$,$,$,(#5,#7),#30);\n"
  "#34=IFCRELDEFINESBYTYPE('t1',$,$,$,(#5,#4),#31);\n"
  "#35=IFCRELVOIDSELEMENT('v1',$,$,$,#5,#7);\n"
  "#36=IFCRELVOIDSELEMENT('v2',$,$,$,#6,#5);\n"
  "#40=IFCBUILDINGELEMENTPROXY('x1',$,'Outer',$,$,$,$,$,$);\n"
  "#41=IFCBUILDINGELEMENTPROXY('x2',$,'Middle',$,$,$,$,$,$);\n"
  "#42=IFCBUILDINGELEMENTPROXY('x3',$,'Inner',$,$,$,$,$,$);\n"
  "#43=IFCRELAGGREGATES('r9',$,$,$,#40,(#41,#42));\n"
  "#44=IFCRELAGGREGATES('r10',$,$,$,#41,(#42));\n"
  "#45=IFCRELCONTAINEDINSPATIALSTRUCTURE('r11',$,$,$,(#40),#4);\n"
  "#46=IFCRELVOIDSELEMENT('v3',$,$,$,#40,#7);\n";

// The reader is kept beside the structure because the tests fetch entities from it by rank and ask
// the structure about those same entities. Declared first, it is destroyed last, after the
// structure.
struct LinkedFile
{
  std::unique_ptr<IFC_Reader> Reader;
  IFCBIM_Structure Structure;
  std::vector<Base_LoggerCapture::Line> Lines;
};

//! Reads theData and runs the structure and relationship walks, the hand-down of openings
//! and the merges of the transfer, capturing the log lines of level 2 and above.
void Link (LinkedFile& theFile, const std::string& theName, const std::string& theData)
{
  // The file is written and read anew on each call, so two tests that use the same name would
  // share a path; each passes its own.
  theFile.Reader = Read (WriteIFC (theName, "IFC4", theData));
  // The logger is global, so its level is saved here and put back below; otherwise the level set
  // for the capture would stay in force for later tests.
  const int aLevel = Base_Logger::GlobalInstance().GetLevel();
  Base_LoggerCapture aCapture;
  Base_Logger::GlobalInstance().SetLevel (2);
  // The order matters: the objects must exist before ConvertLinks can connect them, and the
  // hand-down and the merges work on the openings and part lists that the links have left in the
  // structure.
  IFCBIM_Converter::ConvertStructure (*theFile.Reader->EntityModel(), theFile.Structure, false);
  IFCBIM_Converter::ConvertLinks (*theFile.Reader->EntityModel(), theFile.Structure);
  IFCBIM_Converter::HandDownOpenings (theFile.Structure);
  // Goes through the part lists by index, in their stored order. An element already merged as a
  // part of an earlier one is met again here, which is harmless because attached parts are not
  // merged twice.
  for (std::size_t i = 0; i < theFile.Structure.Parts.Size(); ++i) {
    // The handle is copied out of the entry, so no reference into Parts is held while the merge
    // works on the same structure.
    const IFCBIM_EntityHandle anElement = theFile.Structure.Parts.Items()[i].first;
    MergePartGeometry (anElement, theFile.Structure);
  }
  Base_Logger::GlobalInstance().SetLevel (aLevel);
  theFile.Lines = aCapture.Lines();
}

std::vector<std::string> RootNames (const ModelData_Model& theModel)
{
  std::vector<std::string> aNames;
  // Next() both returns the element and advances, hence the empty increment. Only the roots are
  // listed, not what lies below them.
  for (ModelData_Model::ElementIterator anIter (theModel); anIter.HasNext();) {
    aNames.push_back (anIter.Next().Name().ToStdString());
  }
  return aNames;
}

std::vector<std::string> ChildNames (const ModelData_BIMBaseObject& theHost)
{
  std::vector<std::string> aNames;
  // The braces are needed: with parentheses in their place the compiler would read a function
  // declaration with a parameter theHost instead of an iterator.
  for (ModelData_BIMHost::ObjectIterator anIter {ModelData_BIMHost (theHost)}; anIter.HasNext();) {
    aNames.push_back (anIter.Next().Name().ToStdString());
  }
  return aNames;
}

}

// Checks the structure right after Link, without a transfer, so that attachment, merged geometry,
// openings and log lines can be seen before a model is built from them.
TEST (IFCBIM_Links, RelationshipsAndLogLines)
{
  LinkedFile aFile;
  Link (aFile, "links.ifc", THE_LINKS);
  IFCBIM_Structure& aStructure = aFile.Structure;
  const IFC_Reader& aReader = *aFile.Reader;
  const auto Entity = [&] (std::uint64_t theRank) -> const IFCSchema_BaseEntity& { return EntityOf (aReader, theRank); };

  // Project, site, building, storey.
  ASSERT_EQ (aStructure.TopElements.size(), 1u);
  // The project has no object of its own; the site it aggregates becomes the only top element.
  EXPECT_TRUE (aStructure.TopElements[0] == aStructure.Element (Entity (2)));
  EXPECT_EQ (ChildNames (aStructure.Element (Entity (2))), std::vector<std::string> {"B"});
  EXPECT_EQ (ChildNames (aStructure.Element (Entity (3))), std::vector<std::string> {"Storey"});
  // Being attached covers three ways to get a parent: as a top element (#2), as a child in the
  // tree (such as #5 or #13), and as a part merged into the geometry of another element (such as
  // #18 or #42). #7 is left out because it has no object.
  for (std::uint64_t aRank : {2, 3, 4, 5, 6, 12, 13, 14, 17, 18, 19, 22, 23, 40, 41, 42}) {
    EXPECT_TRUE (aStructure.IsAttached (Entity (aRank))) << "#" << aRank;
  }
  // The opening has no object and is skipped; the aggregated stair parts are merged, not children.
  EXPECT_EQ (ChildNames (aStructure.Element (Entity (4))),
             (std::vector<std::string> {"Wall", "Slab", "Assembly", "Stair", "Other stair", "Contained flight", "Outer"}));
  // The element assembly is a composite: its beams are its children.
  std::size_t aBeams = 0;
  // Next() stands in the increment since only the number of beams matters, not the beams
  // themselves.
  for (ModelData_BIMCompositeElement::ElementIterator anIter (*aStructure.CompositeElement (Entity (12))); anIter.HasNext(); anIter.Next()) {
    ++aBeams;
  }
  EXPECT_EQ (aBeams, 2u);

  // Parts: the stair holds one assembly per part; a part contained in a storey is not merged.
  EXPECT_EQ (RootNames (aStructure.GeometryElement (Entity (17)).Geometry()), (std::vector<std::string> {"Flight", "Railing"}));
  // #24 aggregates flight #23 under this stair, but #25 contains it in the storey, and the
  // containment wins: the stair stays empty and the flight is a child of the storey.
  EXPECT_TRUE (aStructure.GeometryElement (Entity (22)).Geometry().IsEmpty());
  // The part of a part goes into the part first, and only there.
  EXPECT_EQ (RootNames (aStructure.GeometryElement (Entity (40)).Geometry()), std::vector<std::string> {"Middle"});
  EXPECT_EQ (RootNames (aStructure.GeometryElement (Entity (41)).Geometry()), std::vector<std::string> {"Inner"});
  EXPECT_TRUE (aStructure.GeometryElement (Entity (42)).Geometry().IsEmpty());
  // Follows the nesting one level down: the root of #40 is the assembly Middle, whose single
  // instance refers to the assembly Inner. Middle can only carry Inner if Inner was merged into
  // #41 before #41 was merged into #40.
  const ModelData_Assembly aMiddle (ModelData_Model::ElementIterator (aStructure.GeometryElement (Entity (40)).Geometry()).Next());
  ASSERT_EQ (aMiddle.NumberOfInstances(), 1u);
  EXPECT_EQ (ModelData_Assembly::InstanceIterator (aMiddle).Next().Reference().Name().ToStdString(), "Inner");

  // Material and prototype of the wall; the type's own material association sets nothing.
  const ModelData_BIMGeometryElement aWall = aStructure.GeometryElement (Entity (5));
  // Comes from #33, which lists the wall and the opening; the opening is skipped with a log line
  // and does not keep the wall from getting its material.
  EXPECT_TRUE (aWall.Material() == aStructure.Material (Entity (30)));
  // The prototype is read through the implementation object. It comes from #34, which also lists
  // the storey; that one only yields a log line.
  EXPECT_TRUE (aWall.Impl<ModelData_BIMGeometryElementImpl>()->Prototype() == aStructure.Prototype (Entity (31)));
  EXPECT_TRUE (aStructure.Prototype (Entity (31)).Material().IsNull());

  // Openings: only opening elements; handed down to the parts of their element.
  ASSERT_EQ (aStructure.Openings (Entity (5)).size(), 1u);
  EXPECT_EQ (aStructure.Openings (Entity (5))[0]->Rank(), 7u);
  EXPECT_TRUE (aStructure.Openings (Entity (6)).empty()) << "a wall is no opening";
  // Received from #40, which #46 links to the opening #7; no relationship in the data names #41 as
  // a voided element.
  EXPECT_EQ (aStructure.Openings (Entity (41)).size(), 1u);
  // #42 is a part of #40 and of #41, whose entry the one pass reaches after #40's.
  EXPECT_EQ (aStructure.Openings (Entity (42)).size(), 2u);

  // The lines, in the order of the walk.
  const std::vector<std::pair<int, std::string>> anExpected = {
    {2, "Add BIM elements to Construction Elemenent for IfcElement: #17 Stair"},
    {2, "Add BIM elements to Construction Elemenent for IfcElement: #22 Other stair"},
    {3, "Setting BIM material, can not find construction element: #7 Open"},
    {3, "Setting BIM prototype, can not find construction element: #4 Storey"},
    {2, "Add BIM elements to Construction Elemenent for IfcElement: #40 Outer"},
    {2, "Add BIM elements to Construction Elemenent for IfcElement: #41 Middle"},
  };
  std::vector<std::pair<int, std::string>> aLines;
  for (const Base_LoggerCapture::Line& aLine : aFile.Lines) {
    aLines.emplace_back (aLine.Level, aLine.Text);
  }
  EXPECT_EQ (aLines, anExpected);
}

// Sends the same data through the public Transfer and expects the tree that the structure test
// found step by step, with the same children of the storey in the same order.
TEST (IFCBIM_Links, TransferFollowsTheFileStructure)
{
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("links-transfer.ifc", "IFC4", THE_LINKS));
  ModelData_BIMModel aModel;
  ASSERT_TRUE (aReader->Transfer (aModel));
  EXPECT_EQ (aReader->ImportErrors().size(), 0u);
  // With a single site, the site itself is the root of the model, not a child of it.
  EXPECT_EQ (aModel.Root().Name().ToStdString(), "Site");
  EXPECT_EQ (ChildNames (aModel.Root()), std::vector<std::string> {"B"});
  ModelData_BIMHost::ObjectIterator aBuilding (aModel.Root());
  // Steps from the root to its first building and on to that building's first storey; the data has
  // one of each.
  const ModelData_BIMBaseObject aStorey = ModelData_BIMHost::ObjectIterator (ModelData_BIMHost (aBuilding.Next())).Next();
  EXPECT_EQ (ChildNames (aStorey),
             (std::vector<std::string> {"Wall", "Slab", "Assembly", "Stair", "Other stair", "Contained flight", "Outer"}));
}

// Two kinds of cycle: A and B aggregate each other and hang on nothing else, while C aggregates
// itself but is contained in the site. The walks must return in both cases, and only C may reach
// the model.
TEST (IFCBIM_Links, AggregationCyclesEnd)
{
  const std::string aData =
    "#1=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n"
    "#2=IFCSITE('s',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
    "#3=IFCRELAGGREGATES('r1',$,$,$,#1,(#2));\n"
    "#10=IFCBUILDINGELEMENTPROXY('a',$,'A',$,$,$,$,$,$);\n"
    "#11=IFCBUILDINGELEMENTPROXY('b',$,'B',$,$,$,$,$,$);\n"
    "#12=IFCRELAGGREGATES('r2',$,$,$,#10,(#11));\n"
    "#13=IFCRELAGGREGATES('r3',$,$,$,#11,(#10));\n"
    "#20=IFCBUILDINGELEMENTPROXY('c',$,'C',$,$,$,$,$,$);\n"
    "#21=IFCRELAGGREGATES('r4',$,$,$,#20,(#20));\n"
    "#22=IFCRELCONTAINEDINSPATIALSTRUCTURE('r5',$,$,$,(#20),#2);\n";
  LinkedFile aFile;
  Link (aFile, "cycle.ifc", aData);
  // No member of a cycle is merged, neither into its partner nor into itself, so the three
  // geometries stay empty.
  for (std::uint64_t aRank : {10, 11, 20}) {
    EXPECT_TRUE (aFile.Structure.GeometryElement (EntityOf (*aFile.Reader, aRank)).Geometry().IsEmpty()) << "#" << aRank;
  }
  // A and B each name the other as parent, yet neither counts as attached; that is what makes the
  // transfer below report both.
  EXPECT_FALSE (aFile.Structure.IsAttached (EntityOf (*aFile.Reader, 10)));
  EXPECT_FALSE (aFile.Structure.IsAttached (EntityOf (*aFile.Reader, 11)));
  EXPECT_TRUE (aFile.Structure.IsAttached (EntityOf (*aFile.Reader, 20))) << "by its container";

  // Both members of the cycle are reported; without bodies they are dropped.
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("cycle-transfer.ifc", "IFC4", aData));
  ModelData_BIMModel aModel;
  ASSERT_TRUE (aReader->Transfer (aModel));
  // One error each for A and B. C raises none, since its containment in the site gives it a
  // parent.
  ASSERT_EQ (aReader->ImportErrors().size(), 2u);
  for (const Base_ImportError& anError : aReader->ImportErrors()) {
    EXPECT_EQ (anError.Text (0).ToStdString(), "Model element has no parent");
  }
  EXPECT_EQ (ChildNames (aModel.Root()), std::vector<std::string> {"C"});
}

TEST (IFCBIM_Links, DeepAggregationEnds)
{
  // A chain of proxies, each aggregating the next, deeper than the walk depth limit.
  const std::size_t aCount = 2500;
  std::string aData;
  for (std::size_t i = 1; i <= aCount; ++i) {
    aData += "#" + std::to_string (i) + "=IFCBUILDINGELEMENTPROXY('x',$,'P" + std::to_string (i) + "',$,$,$,$,$,$);\n";
  }
  for (std::size_t i = 1; i < aCount; ++i) {
    aData += "#" + std::to_string (aCount + i) + "=IFCRELAGGREGATES('r',$,$,$,#" + std::to_string (i) + ",(#"
             + std::to_string (i + 1) + "));\n";
  }
  LinkedFile aFile;
  Link (aFile, "deep.ifc", aData);
  // The head of the chain is a part of nothing, so it alone stays unattached.
  EXPECT_FALSE (aFile.Structure.IsAttached (EntityOf (*aFile.Reader, 1)));
  // The depth limit may cut a walk short but must not leave a part behind: the other 2499 proxies
  // have to end up attached.
  for (std::size_t i = 2; i <= aCount; ++i) {
    // ASSERT rather than EXPECT, so that a broken chain stops at its first gap instead of printing
    // up to 2499 failures.
    ASSERT_TRUE (aFile.Structure.IsAttached (EntityOf (*aFile.Reader, i))) << "#" << i;
  }
  // The head holds its direct part only; the deeper ones are not flattened into its roots.
  EXPECT_EQ (RootNames (aFile.Structure.GeometryElement (EntityOf (*aFile.Reader, 1)).Geometry()),
             std::vector<std::string> {"P2"});
}

namespace {

// The right-hand factor of Multiplied acts first. With a quarter turn about Z and a move of 1000
// along X, the point (1, 0, 0) goes to (0, 1, 0) and then to (1000, 1, 0).
gp_Trsf Placement (const gp_Ax1& theAxis, double theAngle, const gp_Vec& theMove)
{
  gp_Trsf aRotation;
  aRotation.SetRotation (theAxis, theAngle);
  gp_Trsf aTranslation;
  aTranslation.SetTranslation (theMove);
  return aTranslation.Multiplied (aRotation); // turned, then moved
}

}

// Placements of an element and its part are both given in the same outer frame. The merge must
// therefore store the part relative to the element, so that applying the element's placement
// afterwards brings the part back to where it was.
TEST (IFCBIM_Links, MergedPartKeepsItsPlacement)
{
  LinkedFile aFile;
  Link (aFile, "rotated.ifc",
        "#1=IFCBUILDINGELEMENTPROXY('k',$,'K',$,$,$,$,$,$);\n"
        "#2=IFCBUILDINGELEMENTPROXY('p',$,'P',$,$,$,$,$,$);\n"
        "#3=IFCRELAGGREGATES('r',$,$,$,#1,(#2));\n");
  // A fresh structure, whose transformations and geometry are set by hand before the merge.
  IFCBIM_Structure aStructure;
  // Link has already merged its own structure, so only its reader is used from here on. This one
  // stops before the merge; the hand-down is left out because the data has no openings.
  IFCBIM_Converter::ConvertStructure (*aFile.Reader->EntityModel(), aStructure, false);
  IFCBIM_Converter::ConvertLinks (*aFile.Reader->EntityModel(), aStructure);

  // aK and aP refer to the objects in the structure: what is set through them is seen by the
  // merge, and the merged geometry can be read back through aK.
  ModelData_BIMGeometryElement aK = aStructure.GeometryElement (EntityOf (*aFile.Reader, 1));
  ModelData_BIMGeometryElement aP = aStructure.GeometryElement (EntityOf (*aFile.Reader, 2));
  // The two rotations use different axes and both placements have a move, so the result depends on
  // the order of multiplication and a swapped order cannot pass by chance.
  const gp_Trsf aKTrsf = Placement (gp_Ax1 (gp_Pnt(), gp_Dir (0, 0, 1)), M_PI / 2, gp_Vec (1000, 0, 0));
  const gp_Trsf aPTrsf = Placement (gp_Ax1 (gp_Pnt(), gp_Dir (1, 0, 0)), M_PI / 6, gp_Vec (0, 2000, 500));
  aK.SetTransformation (ModelData_Transformation (aKTrsf));
  aP.SetTransformation (ModelData_Transformation (aPTrsf));
  ModelData_Model aPModel;
  const ModelData_Part aBody (Base_UTF16String ("body"));
  aPModel.AddRoot (aBody);
  aP.SetGeometry (aPModel);
  ModelData_BIMMaterial aMaterial;
  // Inserted into the repository of the structure under test, like the appearances the converter
  // makes itself.
  const ModelData_Appearance aGrey = aStructure.AppearanceRepository.Insert (ModelData_Color (0.5f, 0.5f, 0.5f, 1.f));
  aMaterial.SetAppearance (aGrey);
  aP.SetMaterial (aMaterial);

  // Only the element is named; its part #2 is found through the links made above.
  MergePartGeometry (IFCBIM_EntityHandle (&EntityOf (*aFile.Reader, 1)), aStructure);
  EXPECT_TRUE (aStructure.IsAttached (EntityOf (*aFile.Reader, 2)));
  ASSERT_EQ (aK.Geometry().NumberOfRoots(), 1u);
  const ModelData_Assembly anAssembly (ModelData_Model::ElementIterator (aK.Geometry()).Next());
  ASSERT_FALSE (anAssembly.IsNull());
  EXPECT_EQ (anAssembly.Name().ToStdString(), "P");
  ASSERT_EQ (anAssembly.NumberOfInstances(), 1u);
  const ModelData_Instance anInstance = ModelData_Assembly::InstanceIterator (anAssembly).Next();
  // The instance refers to the very part added before, not to a copy, which is also why the
  // appearance can be checked on aBody.
  EXPECT_TRUE (anInstance.Reference() == aBody);
  EXPECT_EQ (anInstance.Name().ToStdString(), "body");
  EXPECT_TRUE (aBody.Appearance() == aGrey) << "the part's material appearance goes to its roots";

  const gp_Trsf aRelative = anInstance.Transformation();
  // The origin and the three unit points fix an affine map completely. For the origin, aPTrsf
  // gives (0, 2000, 500); aRelative must give (2000, 1000, 500), which aKTrsf turns to (-1000,
  // 2000, 500) and moves to the same place.
  for (const gp_Pnt& aPoint : {gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), gp_Pnt (0, 1, 0), gp_Pnt (0, 0, 1)}) {
    const gp_Pnt aPlaced = aPoint.Transformed (aRelative).Transformed (aKTrsf);
    EXPECT_LT (aPlaced.Distance (aPoint.Transformed (aPTrsf)), 1e-9);
  }
  // A second merge changes nothing: the part is attached.
  MergePartGeometry (IFCBIM_EntityHandle (&EntityOf (*aFile.Reader, 1)), aStructure);
  EXPECT_EQ (aK.Geometry().NumberOfRoots(), 1u);
}

// Blocks #6 and #7 get the same colour values through separate entities, one by shading and one by
// rendering, and must share one appearance. The styled item #17 names no shape and adds nothing.
TEST (IFCBIM_Links, StyledItemsAndColourMapsShareAppearances)
{
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("styles.ifc", "IFC4",
    "#1=IFCCOLOURRGB($,0.5,0.25,0.125);\n"
    "#2=IFCSURFACESTYLESHADING(#1,$);\n"
    "#3=IFCSURFACESTYLE($,.BOTH.,(#2));\n"
    "#4=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#5=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
    "#6=IFCBLOCK(#5,1.,1.,1.);\n"
    "#7=IFCBLOCK(#5,2.,2.,2.);\n"
    "#8=IFCSTYLEDITEM(#6,(#3),$);\n"
    "#9=IFCCOLOURRGB($,0.5,0.25,0.125);\n"
    "#10=IFCSURFACESTYLERENDERING(#9,$,$,$,$,$,$,$,.NOTDEFINED.);\n"
    "#11=IFCSURFACESTYLE($,.BOTH.,(#10));\n"
    "#12=IFCSTYLEDITEM(#7,(#11),$);\n"
    "#13=IFCSHAPEREPRESENTATION($,'Body','CSG',(#6));\n"
    "#14=IFCREPRESENTATIONMAP(#5,#13);\n"
    "#15=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#4,$,$);\n"
    "#16=IFCMAPPEDITEM(#14,#15);\n"
    "#17=IFCSTYLEDITEM($,(#3),$);\n"
    "#18=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(0.,1.,0.)),$);\n"
    "#19=IFCTRIANGULATEDFACESET(#18,$,$,((1,2,3)),$);\n"
    "#20=IFCCOLOURRGBLIST(((0.,1.,0.)));\n"
    "#21=IFCINDEXEDCOLOURMAP(#19,$,#20,(1));\n"
    "#22=IFCTRIANGULATEDFACESET(#18,$,$,((1,2,3),(1,3,2)),$);\n"
    "#23=IFCINDEXEDCOLOURMAP(#22,$,#20,(1,2));\n"
    "#24=IFCBLOCK(#5,3.,3.,3.);\n"));
  IFCBIM_Structure aStructure;
  IFCBIM_Converter::ConvertStructure (*aReader->EntityModel(), aStructure, false);
  const auto Appearance = [&] (std::uint64_t theRank) { return aStructure.ShapeAppearance (EntityOf (*aReader, theRank)); };
  // The entries are #6, #7 and #19. The mapped item #16 has none of its own; its look-up goes
  // through the map #14 to the block #6.
  EXPECT_EQ (aStructure.Appearances.Size(), 3u) << "the blocks and the face set with one colour";
  ASSERT_FALSE (Appearance (6).IsNull());
  EXPECT_TRUE (Appearance (6) == Appearance (7)) << "one colour, one appearance";
  ModelData_Color aColor;
  ASSERT_TRUE (Appearance (6).ToColor (aColor));
  EXPECT_EQ (aColor, ModelData_Color (0.5f, 0.25f, 0.125f, 1.f));
  EXPECT_TRUE (Appearance (16) == Appearance (6)) << "through the mapping source";
  ASSERT_TRUE (Appearance (19).ToColor (aColor));
  EXPECT_EQ (aColor, ModelData_Color (0.f, 1.f, 0.f, 1.f));
  // The colour map of #22 gives its two faces the indices 1 and 2, so no single colour can stand
  // for the whole shape.
  EXPECT_TRUE (Appearance (22).IsNull());
  // A block that no styled item refers to.
  EXPECT_TRUE (Appearance (24).IsNull());
  // Three shapes but two appearances: the colour shared by the blocks and the green of the face
  // set.
  EXPECT_EQ (aStructure.AppearanceRepository.Size(), 2u);
}

namespace {

//! "name" for every object of the tree below theHost, depth first, theHost excluded.
void CollectNames (const ModelData_BIMBaseObject& theHost, std::vector<std::string>& theNames)
{
  for (ModelData_BIMHost::ObjectIterator anIter {ModelData_BIMHost (theHost)}; anIter.HasNext();) {
    const ModelData_BIMBaseObject anObject = anIter.Next();
    theNames.push_back (anObject.Name().ToStdString());
    // Objects that cannot hold others are listed but not entered; the type is tested before the
    // call, which treats its argument as a host.
    if (ModelData_BIMHost::CompareType (anObject)) {
      CollectNames (anObject, theNames);
    }
  }
}

}

TEST (IFCBIM_Links, ObjectsHaveOneParent)
{
  // A second containment or aggregation of an object is not followed: it stays under the
  // first one, with a warning, and appears once in the tree.
  const std::string aHead =
    "#1=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n"
    "#2=IFCSITE('s',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
    "#3=IFCBUILDING('b',$,'B1',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
    "#4=IFCBUILDING('c',$,'B2',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
    "#5=IFCBUILDINGSTOREY('d',$,'S1',$,$,$,$,$,.ELEMENT.,$);\n"
    "#6=IFCBUILDINGSTOREY('e',$,'S2',$,$,$,$,$,.ELEMENT.,$);\n"
    "#7=IFCWALL('f',$,'W',$,$,$,$,$,$);\n"
    "#10=IFCRELAGGREGATES('r1',$,$,$,#1,(#2));\n"
    "#11=IFCRELAGGREGATES('r2',$,$,$,#2,(#3,#4));\n";
  const struct
  {
    const char* Name;
    // In each case one link is surplus: the second containment #14, the second aggregation #13, or
    // the repeated #7 inside a single list. The link met first wins, so the order of the
    // relationships decides the tree.
    const char* Links;
    // Names in the order of CollectNames, so what lies under B1 comes before B2. In the second
    // case B2 stays empty because S1 already belongs to B1, and the wall still follows S1.
    std::vector<std::string> Tree;
  } aCases[] = {
    {"wall in two storeys",
     "#12=IFCRELAGGREGATES('r3',$,$,$,#3,(#5,#6));\n"
     "#13=IFCRELCONTAINEDINSPATIALSTRUCTURE('r4',$,$,$,(#7),#5);\n"
     "#14=IFCRELCONTAINEDINSPATIALSTRUCTURE('r5',$,$,$,(#7),#6);\n",
     {"B1", "S1", "W", "S2", "B2"}},
    {"storey in two buildings",
     "#12=IFCRELAGGREGATES('r3',$,$,$,#3,(#5));\n"
     "#13=IFCRELAGGREGATES('r4',$,$,$,#4,(#5));\n"
     "#14=IFCRELCONTAINEDINSPATIALSTRUCTURE('r5',$,$,$,(#7),#5);\n"
     "#15=IFCRELAGGREGATES('r6',$,$,$,#3,(#6));\n",
     {"B1", "S1", "W", "S2", "B2"}},
    {"wall listed twice by one storey",
     "#12=IFCRELAGGREGATES('r3',$,$,$,#3,(#5,#6));\n"
     "#13=IFCRELCONTAINEDINSPATIALSTRUCTURE('r4',$,$,$,(#7,#7),#6);\n",
     {"B1", "S1", "S2", "W", "B2"}},
  };
  int aFile = 0;
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const std::unique_ptr<IFC_Reader> aReader =
      Read (WriteIFC ("one-parent-" + std::to_string (++aFile) + ".ifc", "IFC4", aHead + aCase.Links));
    ModelData_BIMModel aModel;
    ASSERT_TRUE (aReader->Transfer (aModel));
    std::vector<std::string> aTree;
    CollectNames (aModel.Root(), aTree);
    EXPECT_EQ (aTree, aCase.Tree);
    // Exactly one message for each case: the repeated link is reported once, and the transfer
    // still succeeds.
    ASSERT_EQ (aReader->ImportErrors().size(), 1u);
    EXPECT_EQ (aReader->ImportErrors().front().Text (0).ToStdString(),
               "The object already has a container or parent: a further one is ignored");
  }
}
