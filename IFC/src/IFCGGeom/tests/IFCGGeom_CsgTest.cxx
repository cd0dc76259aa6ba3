// CSG primitives: blocks, rectangular pyramids, right circular cones and cylinders.

#include "../../IFCGTopo/tests/IFCGTopo_TestSupport.hxx"
#include "IFCGGeom_TestData.hxx"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Pastes CSG primitives from short STEP records and checks the Open CASCADE solid that results, or
// the message reported in its place. Both tests are tables: a row holds record text and the
// expected outcome, IFCGGeom_Paste returns shape, result and messages together, and the loop
// compares them. The primitive has rank #1 in both tables, because rank 1 is what gets pasted and
// what the expected messages start with. Expected sizes stay in file units and are multiplied by
// the length coefficient in the loop, so one row serves the millimetre and the metre run.
const double THE_PI = 3.14159265358979323846;

}

// Each primitive in a millimetre and a metre file: volume against its closed form,
// bounding box, faces, characteristic vertices and validity.
TEST (IFCGGeom_CsgTest, PrimitiveTable)
{
  struct Case
  {
    const char* Name;
    std::string Data; // #1 is the primitive
    // Also scales the tolerance of the volume check, so it must be positive: zero would demand an
    // exact match and a negative value could not pass.
    double Volume;    // in file units cubed
    double Box[6];    // xmin ymin zmin xmax ymax zmax in file units
    int Faces;
    // Need not list the whole solid; with an empty list, as for the cylinder, no vertex is
    // checked.
    std::vector<gp_Pnt> Vertices; // in file units
  };
  // A position at the origin without Axis or RefDir. Rows that need another frame leave this out
  // and define #2 and #3 themselves, since a rank may be defined once per file.
  const std::string aDefault = "#2=IFCAXIS2PLACEMENT3D(#3,$,$);#3=IFCCARTESIANPOINT((0.,0.,0.));";
  // In the turned block, local x is world +Y and local y, being Z cross X, is world -X: its 3
  // units run from x = 10 down to 7 and its 2 units along Y. In the turned pyramid the axis is -Y
  // and local y becomes +Z, so the apex, local (2, 1, 3), lands at (2, -3, 1).
  const Case aCases[] = {
      {"block", aDefault + "#1=IFCBLOCK(#2,2.,3.,4.);", 24.0, {0, 0, 0, 2, 3, 4}, 6, {gp_Pnt (0, 0, 0), gp_Pnt (2, 3, 4)}},
      {"rectangular pyramid", aDefault + "#1=IFCRECTANGULARPYRAMID(#2,4.,2.,3.);", 8.0, {0, 0, 0, 4, 2, 3}, 5,
       {gp_Pnt (0, 0, 0), gp_Pnt (4, 0, 0), gp_Pnt (4, 2, 0), gp_Pnt (0, 2, 0), gp_Pnt (2, 1, 3)}},
      {"right circular cone",
       "#2=IFCAXIS2PLACEMENT3D(#3,$,$);#3=IFCCARTESIANPOINT((1.,1.,1.));#1=IFCRIGHTCIRCULARCONE(#2,10.,2.);",
       THE_PI * 4.0 * 10.0 / 3.0, {-1, -1, 1, 3, 3, 11}, 2, {gp_Pnt (1, 1, 11)}},
      {"right circular cylinder along X",
       "#2=IFCAXIS2PLACEMENT3D(#3,#4,$);#3=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCDIRECTION((1.,0.,0.));"
       "#5=IFCDIRECTION((0.,1.,0.));#1=IFCRIGHTCIRCULARCYLINDER(#6,5.,1.5);#6=IFCAXIS2PLACEMENT3D(#3,#4,#5);",
       THE_PI * 1.5 * 1.5 * 5.0, {0, -1.5, -1.5, 5, 1.5, 1.5}, 3, {}},
      {"block in a turned frame",
       "#2=IFCAXIS2PLACEMENT3D(#3,#4,#5);#3=IFCCARTESIANPOINT((10.,0.,0.));#4=IFCDIRECTION((0.,0.,1.));"
       "#5=IFCDIRECTION((0.,1.,0.));#1=IFCBLOCK(#2,2.,3.,4.);",
       24.0, {7, 0, 0, 10, 2, 4}, 6, {gp_Pnt (10, 0, 0), gp_Pnt (7, 2, 4)}},
      {"pyramid in a turned frame",
       "#2=IFCAXIS2PLACEMENT3D(#3,#4,#5);#3=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCDIRECTION((0.,-1.,0.));"
       "#5=IFCDIRECTION((1.,0.,0.));#1=IFCRECTANGULARPYRAMID(#2,4.,2.,3.);",
       8.0, {0, -3, 0, 4, 0, 2}, 5, {gp_Pnt (2, -3, 1), gp_Pnt (4, 0, 2)}},
  };
  for (const double aCoef : {1.0, 1000.0}) {
    for (const Case& aCase : aCases) {
      SCOPED_TRACE (std::string (aCase.Name) + (aCoef == 1.0 ? " (mm)" : " (m)"));
      const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (aCase.Data, 1, aCoef);
      // The two assertions leave the whole test on failure, because the checks below need a shape
      // to work on.
      ASSERT_TRUE (aPasted.IsPasted);
      ASSERT_FALSE (aPasted.Shape.IsNull());
      EXPECT_TRUE (aPasted.Messages.empty());
      EXPECT_EQ (aPasted.Shape.ShapeType(), TopAbs_SOLID);
      EXPECT_TRUE (BRepCheck_Analyzer (aPasted.Shape).IsValid());
      const double aCube = aCoef * aCoef * aCoef;
      // Volume grows with the cube of the coefficient: the block's 24 becomes 2.4e10 in the metre
      // run, where the relative tolerance allows an error of 24.
      EXPECT_NEAR (IFCGGeom_Volume (aPasted.Shape), aCase.Volume * aCube, 1e-9 * aCase.Volume * aCube);
      EXPECT_EQ (TopoTest_Count (aPasted.Shape, TopAbs_FACE), aCase.Faces);
      double aBox[6];
      IFCGGeom_Box (aPasted.Shape).Get (aBox[0], aBox[1], aBox[2], aBox[3], aBox[4], aBox[5]);
      for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR (aBox[i], aCase.Box[i] * aCoef, 1e-6 * aCoef) << "box value " << i;
      }
      for (const gp_Pnt& aVertex : aCase.Vertices) {
        EXPECT_TRUE (IFCGGeom_HasVertexAt (aPasted.Shape, gp_Pnt (aVertex.XYZ() * aCoef)))
            << aVertex.X() << " " << aVertex.Y() << " " << aVertex.Z();
      }
    }
  }
}

// Sizes a solid cannot be built with, and missing or broken positions: a failure message on
// the primitive, no result, nothing thrown.
TEST (IFCGGeom_CsgTest, Failures)
{
  struct Case
  {
    const char* Record; // #1, positioned by #2
    double Coef;
    const char* Message;
  };
  const char* const aBadSize = "#1: Invalid dimensions of CSG primitive";
  // Besides zero and negative sizes, 1.E-8 is positive but still refused, and 1.E306 times 1000
  // exceeds the range of a double. #99 is defined nowhere, so the position counts as absent. #5
  // has its axis along -X and gives no RefDir, and #6 has a location that overflows once scaled.
  const Case aCases[] = {
      {"#1=IFCBLOCK(#2,0.,3.,4.);", 1.0, aBadSize},
      {"#1=IFCBLOCK(#2,2.,-3.,4.);", 1.0, aBadSize},
      {"#1=IFCBLOCK(#2,2.,3.,1.E-8);", 1.0, aBadSize},
      {"#1=IFCBLOCK(#2,2.,3.,1.E306);", 1000.0, aBadSize},
      {"#1=IFCRECTANGULARPYRAMID(#2,4.,0.,3.);", 1.0, aBadSize},
      {"#1=IFCRECTANGULARPYRAMID(#2,4.,2.,-3.);", 1.0, aBadSize},
      {"#1=IFCRIGHTCIRCULARCONE(#2,0.,2.);", 1.0, aBadSize},
      {"#1=IFCRIGHTCIRCULARCONE(#2,10.,-2.);", 1.0, aBadSize},
      {"#1=IFCRIGHTCIRCULARCYLINDER(#2,0.,1.);", 1.0, aBadSize},
      {"#1=IFCRIGHTCIRCULARCYLINDER(#2,5.,0.);", 1.0, aBadSize},
      {"#1=IFCRIGHTCIRCULARCYLINDER(#2,-5.,1.);", 1.0, aBadSize},
      {"#1=IFCBLOCK(#99,2.,3.,4.);", 1.0, "#1: Missing attribute: Position"},
      {"#1=IFCRECTANGULARPYRAMID(#99,4.,2.,3.);", 1.0, "#1: Missing attribute: Position"},
      {"#1=IFCRIGHTCIRCULARCONE(#99,10.,2.);", 1.0, "#1: Missing attribute: Position"},
      {"#1=IFCRIGHTCIRCULARCYLINDER(#99,5.,1.);", 1.0, "#1: Missing attribute: Position"},
      {"#1=IFCRIGHTCIRCULARCYLINDER(#5,5.,1.);", 1.0, "#1: The Axis and RefDir vectors are parallel"},
      {"#1=IFCBLOCK(#6,2.,3.,4.);", 1000.0, "#1: Invalid coordinates"},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Record);
    IFCGGeom_Pasted aPasted;
    // The result is declared outside the macro so that the checks after it can still read it.
    EXPECT_NO_THROW (aPasted = IFCGGeom_Paste (
                         std::string ("#2=IFCAXIS2PLACEMENT3D(#3,$,$);#3=IFCCARTESIANPOINT((0.,0.,0.));"
                                      "#4=IFCDIRECTION((-1.,0.,0.));#5=IFCAXIS2PLACEMENT3D(#3,#4,$);"
                                      "#6=IFCAXIS2PLACEMENT3D(#7,$,$);#7=IFCCARTESIANPOINT((1.E306,0.,0.));") +
                             aCase.Record,
                         1, aCase.Coef));
    EXPECT_FALSE (aPasted.IsPasted);
    EXPECT_TRUE (aPasted.Result.IsNull());
    // Compares the whole list, so a second message fails the row just as a wrong text does.
    EXPECT_EQ (aPasted.Messages, std::vector<std::string> {aCase.Message});
  }
}
