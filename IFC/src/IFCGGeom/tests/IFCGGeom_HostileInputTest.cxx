// Geometry of hostile input, each case checked by its result: a failure with its message,
// or a valid solid of the expected volume and box.
#include "IFCGGeom_SweptTestSupport.hxx"

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_HShape.hxx>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace mirol {
namespace {

using namespace internal;

const double THE_PI = 3.14159265358979323846;

TopoDS_Shape ShapeOf (const Handle (Standard_Transient)& theResult)
{
  const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (theResult);
  return aShape.IsNull() ? TopoDS_Shape() : aShape->Shape();
}

// An angle of a full turn or more is one full turn, however large; below it, the sweep it
// says.
TEST (IFCGGeom_HostileInput, RevolutionAngles)
{
  // [1, 2] x [0, 1] about the Y axis: a full turn gives 2 pi * 1.5 * 1 (Pappus).
  const std::string aSolid = "#2=IFCAXIS1PLACEMENT(#3,#4);#3=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCDIRECTION((0.,1.,0.));"
                             "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);#11=IFCPOLYLINE((#12,#13,#14,#15,#12));"
                             "#12=IFCCARTESIANPOINT((1.,0.));#13=IFCCARTESIANPOINT((2.,0.));"
                             "#14=IFCCARTESIANPOINT((2.,1.));#15=IFCCARTESIANPOINT((1.,1.));";
  const std::array<double, 6> aFullBox {-2, 0, -2, 2, 1, 2};
  const struct
  {
    const char* Angle;
    double Volume;
    std::array<double, 6> Box;
  } aCases[] = {
      {"1.5707963267948966", THE_PI / 2 * 1.5, {0, 0, -2, 2, 1, 0}},
      {"6.283185307179586", 3 * THE_PI, aFullBox},
      {"6.78", 3 * THE_PI, aFullBox},
      {"-6.78", 3 * THE_PI, aFullBox},
      {"1.E10", 3 * THE_PI, aFullBox},
      {"1.E308", 3 * THE_PI, aFullBox},
      {"-1.E308", 3 * THE_PI, aFullBox},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Angle);
    const SweptFixture aFixture ("#1=IFCREVOLVEDAREASOLID(#10,$,#2," + std::string (aCase.Angle) + ");" + aSolid);
    ExpectSolid (ShapeOf (aFixture.Paste (1)), aCase.Volume, aCase.Box);
    EXPECT_TRUE (aFixture.Failures (1).empty());
  }
}

// Lengths that are infinite or not below 1e14 mm once in millimetres (a metre file) fail their
// item with a message before they reach Open CASCADE.
TEST (IFCGGeom_HostileInput, LengthsBeyondTheLimit)
{
  const std::string anExtrusion = "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,1.);#2=IFCDIRECTION((0.,0.,1.));";
  const std::string anOpen = "#20=IFCPOLYLINE((#21,#22));#21=IFCCARTESIANPOINT((0.,0.));#22=IFCCARTESIANPOINT((1.,0.));";
  const char* const aProfileFailure = "Failed to convert profile for extruded area solid";
  const struct
  {
    const char* Name;
    std::string Records;
    std::vector<std::string> ItemFailures;
    std::vector<std::string> ProfileFailures; // of #10
  } aCases[] = {
      {"rectangle YDim 1E306", anExtrusion + "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.E306);", {aProfileFailure},
       {"Length out of range"}},
      {"rectangle XDim 1E12 (finite, beyond the limit)", anExtrusion + "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.E12,1.);",
       {aProfileFailure}, {"Length out of range"}},
      {"hollow rectangle wall", anExtrusion + "#10=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$,1.,1.,1.E306,$,$);",
       {aProfileFailure}, {"Length out of range"}},
      {"rounded rectangle radius", anExtrusion + "#10=IFCROUNDEDRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.,1.E306);",
       {aProfileFailure}, {"Length out of range"}},
      {"I depth", anExtrusion + "#10=IFCISHAPEPROFILEDEF(.AREA.,$,$,0.2,1.E306,0.01,0.02,$,$,$);", {aProfileFailure},
       {"Length out of range"}},
      {"L depth", anExtrusion + "#10=IFCLSHAPEPROFILEDEF(.AREA.,$,$,1.E306,0.1,0.01,$,$,$);", {aProfileFailure},
       {"Length out of range"}},
      {"T depth", anExtrusion + "#10=IFCTSHAPEPROFILEDEF(.AREA.,$,$,1.E306,0.15,0.008,0.012,$,$,$,$,$);",
       {aProfileFailure}, {"Length out of range"}},
      {"U depth", anExtrusion + "#10=IFCUSHAPEPROFILEDEF(.AREA.,$,$,1.E306,0.075,0.008,0.011,$,$,$);",
       {aProfileFailure}, {"Length out of range"}},
      {"C depth", anExtrusion + "#10=IFCCSHAPEPROFILEDEF(.AREA.,$,$,1.E306,0.075,0.003,0.025,$);", {aProfileFailure},
       {"Length out of range"}},
      {"circle radius", anExtrusion + "#10=IFCCIRCLEPROFILEDEF(.AREA.,$,$,1.E306);", {aProfileFailure},
       {"Length out of range"}},
      {"centre-line thickness", anExtrusion + "#10=IFCCENTERLINEPROFILEDEF(.AREA.,$,#20,1.E306);" + anOpen,
       {aProfileFailure}, {"Length out of range"}},
      {"arbitrary outline point 1E12 m", anExtrusion + "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);"
                                          "#11=IFCPOLYLINE((#12,#13,#14,#12));#12=IFCCARTESIANPOINT((0.,0.));"
                                          "#13=IFCCARTESIANPOINT((1.,0.));#14=IFCCARTESIANPOINT((1.,1.E12));",
       {aProfileFailure}, {"Length out of range"}},
      {"extrusion depth", "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,1.E12);#2=IFCDIRECTION((0.,0.,1.));"
                          "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.);",
       {"Failed to construct the extruded area solid"}, {}},
      {"block", "#1=IFCBLOCK(#2,1.,1.E12,1.);#2=IFCAXIS2PLACEMENT3D(#3,$,$);#3=IFCCARTESIANPOINT((0.,0.,0.));",
       {"Invalid dimensions of CSG primitive"}, {}},
      {"swept disk radius",
       "#1=IFCSWEPTDISKSOLID(#20,1.E306,$,$,$);#20=IFCPOLYLINE((#21,#22));#21=IFCCARTESIANPOINT((0.,0.,0.));"
       "#22=IFCCARTESIANPOINT((1.,0.,0.));",
       {"Length out of range"}, {}},
      {"placement far away", "#1=IFCEXTRUDEDAREASOLID(#10,#3,#2,1.);#2=IFCDIRECTION((0.,0.,1.));"
                             "#3=IFCAXIS2PLACEMENT3D(#4,$,$);#4=IFCCARTESIANPOINT((0.,0.,1.E12));"
                             "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.);",
       {"Invalid coordinates"}, {}},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const SweptFixture aFixture (aCase.Records, 1000.0);
    EXPECT_TRUE (aFixture.Paste (1).IsNull());
    EXPECT_EQ (aFixture.Failures (1), aCase.ItemFailures);
    EXPECT_EQ (aFixture.Failures (10), aCase.ProfileFailures);
  }
  // Within the limit but 1e12 mm out, a profile face that needs repair fails (the crossing
  // search of the repair did not end on this outline: a line 1e9 m long meeting an arc).
  const SweptFixture aFar ("#1=IFCEXTRUDEDAREASOLID(#10,$,#2,2.);#2=IFCDIRECTION((0.,0.,1.));"
                           "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);"
                           "#11=IFCINDEXEDPOLYCURVE(#12,(IFCLINEINDEX((1,2)),IFCARCINDEX((2,3,4)),IFCLINEINDEX((4,5,1))),$);"
                           "#12=IFCCARTESIANPOINTLIST2D(((1.E9,0.),(1.,0.),(2.,1.),(1.,2.),(0.,1.)),$);",
                           1000.0);
  EXPECT_TRUE (aFar.Paste (1).IsNull());
  EXPECT_EQ (aFar.Failures (1),
             std::vector<std::string> ({"Failed to convert extruded area solid: couldn't create face from profile"}));
  // Large but within the limit: a strip 100 km long (1e8 mm).
  const SweptFixture aLong (anExtrusion + "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.E5,1.);", 1000.0);
  ExpectSolid (ShapeOf (aLong.Paste (1)), 1e8 * 1e3 * 1e3, {-5e7, -500, 0, 5e7, 500, 1000});
}

// Nested differences are cut at once; the result is the one of cutting level by level.
TEST (IFCGGeom_HostileInput, NestedDifferences)
{
  // A (2n + 2) x 10 x 10 block; level i cuts the 1 x 6 x 5 notch at x = 2i + 1.5 from its top.
  const auto Chain = [] (int theDepth, const std::string& theLevelTool) {
    std::ostringstream aText;
    aText << "#20=IFCBLOCK(#2," << 2 * theDepth + 2 << ".,10.,10.);#2=IFCAXIS2PLACEMENT3D(#3,$,$);"
          << "#3=IFCCARTESIANPOINT((0.,0.,0.));";
    int aPrevious = 20;
    for (int i = 0; i < theDepth; ++i) {
      const int aBase = 1000 + 10 * i;
      const int aRank = i + 1 == theDepth ? 1 : aBase + 3;
      aText << "#" << aBase << "=IFCCARTESIANPOINT((" << 2 * i + 1 << ".5,2.,5.));#" << aBase + 1
            << "=IFCAXIS2PLACEMENT3D(#" << aBase << ",$,$);#" << aBase + 2 << "=IFCBLOCK(#" << aBase + 1
            << ",1.,6.,10.);#" << aRank << "=IFCBOOLEANRESULT(.DIFFERENCE.,#" << aPrevious << ",#"
            << (i == 1 && !theLevelTool.empty() ? theLevelTool : "#" + std::to_string (aBase + 2)).substr (1)
            << ");";
      aPrevious = aRank;
    }
    return aText.str();
  };
  for (const int aDepth : {2, 30}) {
    SCOPED_TRACE (aDepth);
    const SweptFixture aFixture (Chain (aDepth, ""));
    ExpectSolid (ShapeOf (aFixture.Paste (1)), (2 * aDepth + 2) * 100.0 - aDepth * 30.0,
                 {0, 0, 0, 2.0 * aDepth + 2, 10, 10});
    EXPECT_TRUE (IFCGGeom_Messages (*aFixture.Generator).empty());
  }
  // Overlapping tools: the three bars of 2 x 2 crossing inside a 10 x 10 x 10 block.
  {
    const SweptFixture aFixture (
        "#20=IFCBLOCK(#2,10.,10.,10.);#2=IFCAXIS2PLACEMENT3D(#3,$,$);#3=IFCCARTESIANPOINT((0.,0.,0.));"
        "#30=IFCBLOCK(#31,12.,2.,2.);#31=IFCAXIS2PLACEMENT3D(#32,$,$);#32=IFCCARTESIANPOINT((-1.,4.,4.));"
        "#40=IFCBLOCK(#41,2.,12.,2.);#41=IFCAXIS2PLACEMENT3D(#42,$,$);#42=IFCCARTESIANPOINT((4.,-1.,4.));"
        "#50=IFCBLOCK(#51,2.,2.,12.);#51=IFCAXIS2PLACEMENT3D(#52,$,$);#52=IFCCARTESIANPOINT((4.,4.,-1.));"
        "#5=IFCBOOLEANRESULT(.DIFFERENCE.,#20,#30);#6=IFCBOOLEANRESULT(.DIFFERENCE.,#5,#40);"
        "#1=IFCBOOLEANRESULT(.DIFFERENCE.,#6,#50);");
    ExpectSolid (ShapeOf (aFixture.Paste (1)), 1000.0 - 3 * 40.0 + 2 * 8.0, {0, 0, 0, 10, 10, 10});
  }
  // A level whose tool does not convert: it fails, and each level above it misses its
  // first operand, as when the levels are converted one by one.
  {
    const SweptFixture aFixture (Chain (4, "#77") + "#77=IFCBLOCK(#2,-1.,1.,1.);");
    EXPECT_TRUE (aFixture.Paste (1).IsNull());
    EXPECT_EQ (IFCGGeom_Messages (*aFixture.Generator),
               std::vector<std::string> ({"#77: Invalid dimensions of CSG primitive",
                                          "#1013: Failed to convert the second boolean operand",
                                          "#1023: Failed to convert the first boolean operand",
                                          "#1: Failed to convert the first boolean operand"}));
  }
  // A level that was converted before ends the chain: its result is used as it is.
  {
    const SweptFixture aFixture (Chain (4, ""));
    ExpectSolid (ShapeOf (aFixture.Paste (1013)), 1000.0 - 2 * 30.0, {0, 0, 0, 10, 10, 10});
    ExpectSolid (ShapeOf (aFixture.Paste (1)), 1000.0 - 4 * 30.0, {0, 0, 0, 10, 10, 10});
  }
  // A chain that closes on itself still ends with the cycle failure.
  {
    const SweptFixture aFixture ("#20=IFCBLOCK(#2,1.,1.,1.);#2=IFCAXIS2PLACEMENT3D(#3,$,$);"
                                 "#3=IFCCARTESIANPOINT((0.,0.,0.));#1=IFCBOOLEANRESULT(.DIFFERENCE.,#5,#20);"
                                 "#5=IFCBOOLEANRESULT(.DIFFERENCE.,#1,#20);");
    EXPECT_TRUE (aFixture.Paste (1).IsNull());
    EXPECT_FALSE (aFixture.Failures (1).empty());
  }
}

// An indexed poly curve with an arc that makes no circle fails, and so does the solid
// extruded from it.
TEST (IFCGGeom_HostileInput, DegenerateArcsFailTheirItem)
{
  for (const char* anArc : {"1,2,1", "1,1,2", "1,2,3"}) {
    SCOPED_TRACE (anArc);
    const SweptFixture aFixture (
        "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,1.);#2=IFCDIRECTION((0.,0.,1.));"
        "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);"
        "#11=IFCINDEXEDPOLYCURVE(#12,(IFCARCINDEX((" + std::string (anArc) + ")),IFCLINEINDEX((4,1))),$);"
        "#12=IFCCARTESIANPOINTLIST2D(((0.,0.),(1.,1.),(2.,2.),(0.,2.)));");
    EXPECT_TRUE (aFixture.Paste (1).IsNull());
    EXPECT_EQ (aFixture.Failures (11), std::vector<std::string> (
                                           {"Degenerate arc in indexed poly curve: its points coincide or lie on a line"}));
    EXPECT_FALSE (aFixture.Failures (1).empty());
  }
}

}
}
