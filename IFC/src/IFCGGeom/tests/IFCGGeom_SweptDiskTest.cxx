// Swept disk solids: pipes along polylines, arcs, indexed poly curves and trimmed lines,
// checked by validity, closed-form volumes and bounding boxes.
#include "IFCGGeom_SweptTestSupport.hxx"

#include <IFCGGeom_SweptDisk.hxx>

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp.hxx>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace mirol {
namespace {

using namespace internal;

const double THE_PI = 3.14159265358979323846;

// The indexed map stores a shared sub-shape once, so an edge or face reached through several
// parents is not counted again.
int Count (const TopoDS_Shape& theShape, TopAbs_ShapeEnum theType)
{
  TopTools_IndexedMapOfShape aMap;
  TopExp::MapShapes (theShape, theType, aMap);
  return aMap.Extent();
}

//! One valid solid of the volume (relative theTolerance) whose box is theBox (absolute 1e-3
//! of its size), when theBox is given.
void ExpectSolid (const TopoDS_Shape& theShape, double theVolume, double theTolerance,
                  const std::array<double, 6>* theBox = nullptr)
{
  // In a helper a fatal assertion returns from the helper alone; the calling test goes on with its
  // next case.
  ASSERT_FALSE (theShape.IsNull());
  EXPECT_TRUE (BRepCheck_Analyzer (theShape, true).IsValid());
  EXPECT_EQ (Count (theShape, TopAbs_SOLID), 1);
  EXPECT_NEAR (IFCGGeom_Volume (theShape), theVolume, theTolerance * theVolume);
  if (theBox) {
    double aBounds[6];
    const Bnd_Box aBox = IFCGGeom_Box (theShape);
    aBox.Get (aBounds[0], aBounds[1], aBounds[2], aBounds[3], aBounds[4], aBounds[5]);
    for (int i = 0; i < 6; ++i) {
      // The allowance grows with the box diagonal: a 20 x 20 x 1000 bar has a diagonal of about
      // 1000.4, so each bound may be off by about 1.
      EXPECT_NEAR (aBounds[i], (*theBox)[i], 1e-3 * std::sqrt (aBox.SquareExtent())) << "bound " << i;
    }
  }
}

//! #1: a swept disk along #2 with the given radius, inner radius and parameters ("$" for none).
std::string Disk (const std::string& theRadius, const std::string& theInner = "$", const std::string& theStart = "$",
                  const std::string& theEnd = "$")
{
  // The directrix is referred to as #2 but not defined here, so the caller appends text that
  // defines it, or leaves it out to test a missing directrix.
  return "#1=IFCSWEPTDISKSOLID(#2," + theRadius + "," + theInner + "," + theStart + "," + theEnd + ");";
}

//! #2: the straight polyline from (0, 0, 0) to (0, 0, theLength).
std::string StraightLine (double theLength)
{
  // std::to_string writes six decimals, so 1000 becomes 1000.000000 and keeps the decimal point a
  // STEP real needs.
  return "#2=IFCPOLYLINE((#3,#4));#3=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCCARTESIANPOINT((0.,0.," +
         std::to_string (theLength) + "));";
}

//! #2: the quarter circle of radius 100 about the origin in the XY plane, from (100, 0, 0)
//! to (0, 100, 0), trimmed by parameters in radians.
const std::string THE_QUARTER_ARC =
    "#2=IFCTRIMMEDCURVE(#5,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.5707963267948966)),.T.,.PARAMETER.);"
    "#5=IFCCIRCLE(#6,100.);#6=IFCAXIS2PLACEMENT3D(#7,$,$);#7=IFCCARTESIANPOINT((0.,0.,0.));";

//! #2: the polyline (0, 0, 0), (0, 0, 500), (500, 0, 500) with its right-angle corner.
const std::string THE_CORNER = "#2=IFCPOLYLINE((#3,#4,#5));#3=IFCCARTESIANPOINT((0.,0.,0.));"
                               "#4=IFCCARTESIANPOINT((0.,0.,500.));#5=IFCCARTESIANPOINT((500.,0.,500.));";

TEST (IFCGGeom_SweptDisk, VolumesAgainstClosedForms)
{
  // Length of a quarter circle of radius 100, about 157.08. The centre line length times the
  // cross-section area gives the volume of a bent pipe as well as a straight one.
  const double aQuarter = 100.0 * THE_PI / 2.0;
  // A bent bar: 500 up, a quarter arc of radius 100 (through the point at 45 degrees), 500 along X.
  const double aBend = 100.0 - 100.0 * std::cos (THE_PI / 4.0);
  // The arc is centred on (100, 0, 500) and passes from (0, 0, 500) through about (29.29, 0,
  // 570.71) to (100, 0, 600). It meets both lines tangentially, so this spine has no sharp corner.
  const std::string aBentBar =
      "#2=IFCINDEXEDPOLYCURVE(#8,(IFCLINEINDEX((1,2)),IFCARCINDEX((2,3,4)),IFCLINEINDEX((4,5))),$);"
      "#8=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(0.,0.,500.),(" + std::to_string (aBend) + ",0.," +
      std::to_string (500.0 + 100.0 * std::sin (THE_PI / 4.0)) + "),(100.,0.,600.),(600.,0.,600.)),$);";
  // Two straight runs of 500 plus the quarter arc, about 1157.08.
  const double aBarLength = 1000.0 + aQuarter;
  struct Case
  {
    const char* Name;
    std::string Data;
    double Coef;
    // Expected after scaling by Coef: radius 0.01 and length 1 with Coef 1000 give the same volume
    // as radius 10 and length 1000 with Coef 1.
    double Volume;
    double Tolerance;
    // When false, Box is left empty and just the solid's validity, count and volume are checked.
    bool HasBox;
    std::array<double, 6> Box;
  };
  // A hollow section's area is pi times the difference of the squared radii: 100 - 25 = 75, or 64
  // - 36 = 28 for the bent bar. A mitred corner adds outside what it loses inside, so the corner
  // cases still use the full centre line length of 1000, and the square ring 4 * 1000. In the
  // metre file the trim from 200 to 700 gives length 500 unscaled, while radius 0.01 becomes 10.
  // Cases with curves or corners get a looser tolerance than straight ones.
  const std::vector<Case> aCases = {
      {"straight, radius 10", Disk ("10.") + StraightLine (1000), 1.0, THE_PI * 100 * 1000, 1e-6, true,
       {-10, -10, 0, 10, 10, 1000}},
      {"straight, inner radius 5", Disk ("10.", "5.") + StraightLine (1000), 1.0, THE_PI * 75 * 1000, 1e-6, true,
       {-10, -10, 0, 10, 10, 1000}},
      {"straight, inner radius 0 is no hole", Disk ("10.", "0.") + StraightLine (1000), 1.0, THE_PI * 100 * 1000,
       1e-6, false, {}},
      {"radius 0.01 in metres", Disk ("0.01") + StraightLine (1), 1000.0, THE_PI * 100 * 1000, 1e-6, true,
       {-10, -10, 0, 10, 10, 1000}},
      {"quarter arc of radius 100", Disk ("10.") + THE_QUARTER_ARC, 1.0, THE_PI * 100 * aQuarter, 1e-4, true,
       {0, 0, -10, 110, 110, 10}},
      {"quarter arc, hollow", Disk ("10.", "5.") + THE_QUARTER_ARC, 1.0, THE_PI * 75 * aQuarter, 1e-4, false, {}},
      {"right-angle corner", Disk ("10.") + THE_CORNER, 1.0, THE_PI * 100 * 1000, 1e-4, true,
       {-10, -10, 0, 500, 10, 510}},
      {"right-angle corner, hollow", Disk ("10.", "5.") + THE_CORNER, 1.0, THE_PI * 75 * 1000, 1e-4, true,
       {-10, -10, 0, 500, 10, 510}},
      {"closed square ring in metres",
       Disk ("0.01") + "#2=IFCPOLYLINE((#3,#4,#5,#6,#3));#3=IFCCARTESIANPOINT((0.,0.,0.));"
                       "#4=IFCCARTESIANPOINT((1.,0.,0.));#5=IFCCARTESIANPOINT((1.,1.,0.));#6=IFCCARTESIANPOINT((0.,1.,0.));",
       1000.0, THE_PI * 100 * 4000, 1e-4, true, {-10, -10, -10, 1010, 1010, 10}},
      {"bent bar of lines and an arc", Disk ("8.") + aBentBar, 1.0, THE_PI * 64 * aBarLength, 1e-3, true,
       {-8, -8, 0, 600, 8, 608}},
      {"bent bar, hollow", Disk ("8.", "6.") + aBentBar, 1.0, THE_PI * 28 * aBarLength, 1e-3, false, {}},
      // Parameters are used as they are stored, also in a metre file.
      {"trimmed line between StartParam and EndParam",
       Disk ("0.01", "$", "200.", "700.") +
           "#2=IFCLINE(#3,#9);#3=IFCCARTESIANPOINT((0.,0.,0.));#9=IFCVECTOR(#10,1.);#10=IFCDIRECTION((0.,0.,1.));",
       1000.0, THE_PI * 100 * 500, 1e-6, true, {-10, -10, 200, 10, 10, 700}},
      {"trimmed arc between StartParam and EndParam", Disk ("10.", "$", "0.", "0.7853981633974483") + THE_QUARTER_ARC,
       1.0, THE_PI * 100 * aQuarter / 2, 1e-4, false, {}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (aCase.Data, 1, aCase.Coef);
    // Ends the whole test at the first case that fails to convert, so later rows are not run.
    ASSERT_TRUE (aPasted.IsPasted);
    // A successful conversion must also be silent, with no message reported along the way.
    EXPECT_TRUE (aPasted.Messages.empty());
    ExpectSolid (aPasted.Shape, aCase.Volume, aCase.Tolerance, aCase.HasBox ? &aCase.Box : nullptr);
  }
}

// The hollow tube assembled by hand along straight, cornered and curved spines run either
// way: every one bounds its material.
TEST (IFCGGeom_SweptDisk, HollowTubesBoundTheirMaterial)
{
  const gp_Pnt aPoints[] = {gp_Pnt (0, 0, 0), gp_Pnt (0, 0, 500), gp_Pnt (500, 0, 500)};
  // An arc of radius 100 fixed by its two ends and the point at 45 degrees; its length is 100 * pi
  // / 2 = 50 * pi, the value used in the table.
  const TopoDS_Edge anArc =
      BRepBuilderAPI_MakeEdge (GC_MakeArcOfCircle (gp_Pnt (100, 0, 0), gp_Pnt (100 * std::sqrt (0.5), 100 * std::sqrt (0.5), 0),
                                                   gp_Pnt (0, 100, 0)).Value()).Edge();
  struct Case
  {
    const char* Name;
    TopoDS_Wire Spine;
    // Centre line length, multiplied below by the ring area 75 * pi; it also identifies the corner
    // cases.
    double Length;
  };
  const std::vector<Case> aCases = {
      {"straight", BRepBuilderAPI_MakePolygon (aPoints[0], aPoints[1]).Wire(), 500},
      {"straight, downwards", BRepBuilderAPI_MakePolygon (aPoints[1], aPoints[0]).Wire(), 500},
      {"corner", BRepBuilderAPI_MakePolygon (aPoints[0], aPoints[1], aPoints[2]).Wire(), 1000},
      {"corner, reversed", BRepBuilderAPI_MakePolygon (aPoints[2], aPoints[1], aPoints[0]).Wire(), 1000},
      {"arc", BRepBuilderAPI_MakeWire (anArc).Wire(), 50 * THE_PI},
      {"arc, reversed", BRepBuilderAPI_MakeWire (TopoDS::Edge (anArc.Reversed())).Wire(), 50 * THE_PI},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    // Both transition modes are built for each spine; they differ in how the pipe is carried
    // across a break in the tangent.
    for (const BRepBuilderAPI_TransitionMode aMode : {BRepBuilderAPI_RightCorner, BRepBuilderAPI_Transformed}) {
      SCOPED_TRACE (aMode);
      // The frame at the spine's start, as the handler takes it.
      BRepAdaptor_CompCurve aSpine (aCase.Spine);
      gp_Pnt aStart;
      gp_Vec aTangent;
      // The tangent at the first parameter follows the wire's own direction, so a reversed spine
      // starts at the other end with its frame turned to match.
      aSpine.D1 (aSpine.FirstParameter(), aStart, aTangent);
      // The tangent becomes the frame's main axis, which puts the circles in the plane
      // perpendicular to the spine. Its length must not be zero, or gp_Dir throws.
      const gp_Ax2 aFrame (aStart, gp_Dir (aTangent));
      const IFCGGeom_SweptDisk::DiskWires aWires = IFCGGeom_SweptDisk::MakeDiskProfileWires (aFrame, 10.0, 5.0);
      ASSERT_FALSE (aWires.Inner.IsNull());
      const TopoDS_Shape aTube = IFCGGeom_SweptDisk::MakePipeShell (aCase.Spine, aWires, aMode, 1e-7);
      // Length 1000 occurs only in the two corner cases, so it serves as their marker; a new spine
      // of that length would be skipped here too. The shell is built before the skip, so that call
      // still runs for these cases.
      if (aMode == BRepBuilderAPI_Transformed && aCase.Length == 1000) {
        continue; // a transformed corner is not a closed tube
      }
      // The volume is signed by face orientation, so a tube turned inside out would come out
      // negative and fail, as would one whose bore was filled and gave 100 * pi instead of 75 * pi
      // per unit of length.
      ExpectSolid (aTube, THE_PI * 75 * aCase.Length, 1e-4);
      // The outer wall, the bore and the two end rings must join in one shell; a bore left as a
      // closed cavity would count as a second one.
      EXPECT_EQ (Count (aTube, TopAbs_SHELL), 1);
    }
  }
}

TEST (IFCGGeom_SweptDisk, Failures)
{
  // Entity #1 is the swept disk itself, so this is the message expected of the solid, whatever
  // made its directrix unusable.
  const char* const aSpineFailure = "#1: Failed to convert the spine for swept disk solid";
  struct Case
  {
    const char* Name;
    std::string Data;
    // Compared whole and in order: no extra message is allowed, and a directrix's own error has to
    // come before the solid's.
    std::vector<std::string> Messages;
  };
  // The first row leaves #2 undefined. The others define it but yield no usable spine: points with
  // two coordinates, two coincident points, a line with neither StartParam nor EndParam, and a
  // polyline of one point, the only row where the directrix reports an error of its own.
  const std::vector<Case> aCases = {
      {"no directrix", Disk ("10."), {aSpineFailure}},
      {"a 2D polyline directrix",
       Disk ("10.") + "#2=IFCPOLYLINE((#3,#4));#3=IFCCARTESIANPOINT((0.,0.));#4=IFCCARTESIANPOINT((1.,0.));",
       {aSpineFailure}},
      {"a polyline whose segments are all too short",
       Disk ("10.") + "#2=IFCPOLYLINE((#3,#4));#3=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCCARTESIANPOINT((0.,0.,0.));",
       {aSpineFailure}},
      {"an unbounded line without parameters",
       Disk ("10.") +
           "#2=IFCLINE(#3,#9);#3=IFCCARTESIANPOINT((0.,0.,0.));#9=IFCVECTOR(#10,1.);#10=IFCDIRECTION((0.,0.,1.));",
       {aSpineFailure}},
      {"a directrix that fails itself", Disk ("10.") + "#2=IFCPOLYLINE((#3));#3=IFCCARTESIANPOINT((0.,0.,0.));",
       {"#2: Less than 2 points in polyline", aSpineFailure}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (aCase.Data, 1);
    EXPECT_FALSE (aPasted.IsPasted);
    EXPECT_EQ (aPasted.Messages, aCase.Messages);
  }
}

}
}
