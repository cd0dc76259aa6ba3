/*
 * Checks how short IFC texts turn into profiles and into extruded or revolved solids. A test
 * builds a SweptFixture from records, pastes an entity by its rank, and compares the result with
 * hand-computed volumes, bounds and curve ends, or with the exact message texts. Messages gather
 * in the fixture's generator during a paste, so the message checks have to follow it. A fixture
 * has its own model and generator, which lets the cases reuse the same ranks and start without
 * messages. MakeProfileFromCurves is also called directly, without a model.
 */
#include "IFCGGeom_SweptTestSupport.hxx"

#include <IFCGGeom_CurveProfile.hxx>
#include <IFCGGeom_Profile.hxx>

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <gp.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_HShape.hxx>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace mirol {
namespace {

using namespace internal;

//! A closed 2D polyline #theRank over new points numbered from theFirstPoint.
std::string Polyline2D (int theRank, int theFirstPoint, const std::vector<std::array<double, 2>>& thePoints)
{
  // Collects the point records and the list of references in one pass. Four points numbered from
  // 12 give the list (#12,#13,#14,#15,#12). The ranks used here must not occur elsewhere in the
  // same data. std::to_string writes six decimals, so finer coordinates would be rounded.
  std::string aRecords, aList;
  for (size_t i = 0; i < thePoints.size(); ++i) {
    const int aRank = theFirstPoint + static_cast<int> (i);
    aRecords += "#" + std::to_string (aRank) + "=IFCCARTESIANPOINT((" + std::to_string (thePoints[i][0]) + ","
              + std::to_string (thePoints[i][1]) + "));";
    aList += "#" + std::to_string (aRank) + ",";
  }
  // Closes the outline by naming the first point again instead of writing a second point with
  // equal coordinates. With n points the polyline therefore has n segments.
  aList += "#" + std::to_string (theFirstPoint);
  return "#" + std::to_string (theRank) + "=IFCPOLYLINE((" + aList + "));" + aRecords;
}

//! #10: the closed profile of the rectangle [x1, x2] x [y1, y2] (polyline #11, points #12..).
std::string Rectangle (double theX1, double theY1, double theX2, double theY2)
{
  // Takes up ranks 10 to 15, so records joined to this text need other numbers. The corners run
  // counter-clockwise when x1 < x2 and y1 < y2.
  return "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);"
       + Polyline2D (11, 12, {{theX1, theY1}, {theX2, theY1}, {theX2, theY2}, {theX1, theY2}});
}

// A null result, or one that is not a TopoDS_HShape, becomes a null shape. Callers can then treat
// a failed paste and a result of the wrong kind alike, with one IsNull check.
TopoDS_Shape ShapeOf (const Handle (Standard_Transient)& theResult)
{
  const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (theResult);
  return aShape.IsNull() ? TopoDS_Shape() : aShape->Shape();
}

TEST (IFCGGeom_SweptSolid, Extrusions)
{
  // The direction (1, 0, 1) has length sqrt 2, so this depth moves the square by exactly one unit
  // in x and one in z: the box ends at x = 2, z = 1 and the volume stays 1. Written with six
  // decimals the depth is 1.414214, about 3e-7 too large in relative terms, which still fits the
  // 1e-6 tolerance of ExpectSolid.
  const double aRoot2 = std::sqrt (2.0);
  struct Case
  {
    const char* Name;
    std::string Records;
    // The length factor of the generator. It acts on the profile and the depth alike, so volumes
    // grow with its cube: 3 becomes 3e9 for a factor of 1000.
    double Coef;
    // Expected after scaling, and positive throughout. The volume is signed, so a solid turned
    // inside out by a clockwise outline, a mirrored profile or a downward sweep would fail the
    // comparison.
    double Volume;
    std::array<double, 6> Box; // xmin, ymin, zmin, xmax, ymax, zmax
  };
  const std::string aUnit = Rectangle (0, 0, 1, 1);
  // Only the sense of the direction counts: (0, 0, 2) with depth 3 gives height 3, not 6. The
  // L-shape has area 2 * 1 + 1 * 2 = 4, and its hole takes off 0.4 * 0.4 = 0.16, hence 3.84e9. The
  // hollow circle has radius 2 and wall 0.5, so its inner radius is 1.5 and its area pi * (4 -
  // 2.25). With turned axes local Z points along global X and local X along global Y, which puts
  // the depth of 3 between x = 10 and x = 13.
  const std::vector<Case> aCases = {
      {"unit square along (0, 0, 2), depth 3", "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,3.);#2=IFCDIRECTION((0.,0.,2.));" + aUnit,
       1.0, 3.0, {0, 0, 0, 1, 1, 3}},
      {"the same in metres", "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,3.);#2=IFCDIRECTION((0.,0.,2.));" + aUnit, 1000.0,
       3e9, {0, 0, 0, 1000, 1000, 3000}},
      {"placed at (0, 0, 100)",
       "#1=IFCEXTRUDEDAREASOLID(#10,#3,#2,3.);#2=IFCDIRECTION((0.,0.,1.));"
       "#3=IFCAXIS2PLACEMENT3D(#4,$,$);#4=IFCCARTESIANPOINT((0.,0.,100.));" + aUnit,
       1.0, 3.0, {0, 0, 100, 1, 1, 103}},
      {"placed with turned axes",
       "#1=IFCEXTRUDEDAREASOLID(#10,#3,#2,3.);#2=IFCDIRECTION((0.,0.,1.));#3=IFCAXIS2PLACEMENT3D(#4,#5,#6);"
       "#4=IFCCARTESIANPOINT((10.,0.,0.));#5=IFCDIRECTION((1.,0.,0.));#6=IFCDIRECTION((0.,1.,0.));" + aUnit,
       1.0, 3.0, {10, 0, 0, 13, 1, 1}},
      {"oblique (1, 0, 1), depth sqrt 2",
       "#1=IFCEXTRUDEDAREASOLID(#10,$,#2," + std::to_string (aRoot2) + ");#2=IFCDIRECTION((1.,0.,1.));" + aUnit, 1.0,
       1.0, {0, 0, 0, 2, 1, 1}},
      {"downwards", "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,2.);#2=IFCDIRECTION((0.,0.,-1.));" + aUnit, 1.0, 2.0,
       {0, 0, -2, 1, 1, 0}},
      {"L-shaped outline in metres",
       "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,1.);#2=IFCDIRECTION((0.,0.,1.));#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);"
           + Polyline2D (11, 12, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}),
       1000.0, 4e9, {0, 0, 0, 2000, 3000, 1000}},
      {"L-shaped outline with a polyline hole",
       "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,1.);#2=IFCDIRECTION((0.,0.,1.));"
       "#10=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#11,(#30));"
           + Polyline2D (11, 12, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}})
           + Polyline2D (30, 31, {{0.2, 0.2}, {0.6, 0.2}, {0.6, 0.6}, {0.2, 0.6}}),
       1000.0, 3.84e9, {0, 0, 0, 2000, 3000, 1000}},
      {"rectangle profile along (0, 0, 2), depth 3",
       "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,3.);#2=IFCDIRECTION((0.,0.,2.));#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.);",
       1.0, 3.0, {-0.5, -0.5, 0, 0.5, 0.5, 3}},
      {"the same in metres",
       "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,3.);#2=IFCDIRECTION((0.,0.,2.));#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.);",
       1000.0, 3e9, {-500, -500, 0, 500, 500, 3000}},
      {"hollow circle: two wires",
       "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,2.);#2=IFCDIRECTION((0.,0.,1.));"
       "#10=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,2.,0.5);",
       1.0, M_PI * (4.0 - 2.25) * 2.0, {-2, -2, 0, 2, 2, 2}},
      {"mirrored derived profile",
       "#1=IFCEXTRUDEDAREASOLID(#20,$,#2,1.);#2=IFCDIRECTION((0.,0.,1.));"
       "#20=IFCDERIVEDPROFILEDEF(.AREA.,$,#10,#21,$);#21=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#22,#23,#24,$);"
       "#22=IFCDIRECTION((-1.,0.));#23=IFCDIRECTION((0.,1.));#24=IFCCARTESIANPOINT((0.,0.));"
       "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);"
           + Polyline2D (11, 12, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}),
       1000.0, 4e9, {-2000, 0, 0, 0, 3000, 1000}},
      {"clockwise outline",
       "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,2.);#2=IFCDIRECTION((0.,0.,1.));#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);"
           + Polyline2D (11, 12, {{0, 0}, {0, 3}, {2, 3}, {2, 0}}),
       1.0, 12.0, {0, 0, 0, 2, 3, 2}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const SweptFixture aFixture (aCase.Records, aCase.Coef);
    // ExpectSolid stops at a null shape through ASSERT, but that leaves only the helper. The loop
    // goes on with the message check and the next case.
    ExpectSolid (ShapeOf (aFixture.Paste (1)), aCase.Volume, aCase.Box);
    EXPECT_TRUE (aFixture.Failures (1).empty());
  }
}

// Both fixtures give the angle in degrees and pass pi / 180 as the angle factor. The length factor
// is separate from it: 1000 in the second fixture scales the outline and the placement but leaves
// the quarter turn as it is.
TEST (IFCGGeom_SweptSolid, Revolution)
{
  // [1, 2] x [0, 1] turned by 90 degrees about the local Y axis: Pappus gives (pi / 2) * 1 * 1.5.
  const SweptFixture aFixture ("#1=IFCREVOLVEDAREASOLID(#10,$,#2,90.);#2=IFCAXIS1PLACEMENT(#3,#4);"
                               "#3=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCDIRECTION((0.,1.,0.));"
                                   + Rectangle (1, 0, 2, 1),
                               1.0, M_PI / 180.0);
  // A positive turn about +Y carries +X towards -Z, so the far edge at x = 2 ends at z = -2. A
  // turn the other way would have the same volume, and the box is what tells them apart.
  ExpectSolid (ShapeOf (aFixture.Paste (1)), M_PI / 2 * 1.5, {0, 0, -2, 2, 1, 0});
  EXPECT_TRUE (aFixture.Failures (1).empty());

  // Placed at (0, 0, 100) in metres.
  const SweptFixture aPlaced ("#1=IFCREVOLVEDAREASOLID(#10,#5,#2,90.);#2=IFCAXIS1PLACEMENT(#3,#4);"
                              "#3=IFCCARTESIANPOINT((0.,0.,0.));#4=IFCDIRECTION((0.,1.,0.));"
                              "#5=IFCAXIS2PLACEMENT3D(#6,$,$);#6=IFCCARTESIANPOINT((0.,0.,100.));"
                                  + Rectangle (1, 0, 2, 1),
                              1000.0, M_PI / 180.0);
  // The local z range of -2 to 0 becomes -2000 to 0, and the origin at z = 100 becomes 100000,
  // which gives 98000 to 100000.
  ExpectSolid (ShapeOf (aPlaced.Paste (1)), M_PI / 2 * 1.5e9, {0, 0, 98000, 2000, 1000, 100000});
}

// Feeds in records that cannot give a solid and expects a null result together with one exact
// message on the swept solid itself.
TEST (IFCGGeom_SweptSolid, Failures)
{
  const std::string aUnit = Rectangle (0, 0, 1, 1);
  // The hole is written out by hand because Polyline2D would close it. It ends at (2, 2.1) instead
  // of (2, 2), a gap of 0.1 on a side of 2. The outer square is closed, so the hole alone keeps
  // the face from being made.
  const std::string aGap = "#10=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#11,(#30));"
                         + Polyline2D (11, 12, {{0, 0}, {10, 0}, {10, 10}, {0, 10}})
                         + "#30=IFCPOLYLINE((#31,#32,#33,#34,#35));#31=IFCCARTESIANPOINT((2.,2.));"
                           "#32=IFCCARTESIANPOINT((4.,2.));#33=IFCCARTESIANPOINT((4.,4.));"
                           "#34=IFCCARTESIANPOINT((2.,4.));#35=IFCCARTESIANPOINT((2.,2.1));";
  const struct
  {
    const char* Name;
    std::string Records;
    // Makes the angle overflow: 1E308 times 10 exceeds the range of a double and becomes infinite.
    // The other cases leave it at 1.
    double AngleCoef;
    const char* Text;
  } aCases[] = {
      {"no profile", "#1=IFCEXTRUDEDAREASOLID($,$,#2,3.);#2=IFCDIRECTION((0.,0.,1.));", 1.0,
       "Failed to convert profile for extruded area solid"},
      {"a profile that is not one", "#1=IFCEXTRUDEDAREASOLID(#2,$,#2,3.);#2=IFCDIRECTION((0.,0.,1.));", 1.0,
       "Failed to convert profile for extruded area solid"},
      {"a hole with a gap of 5 %", "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,3.);#2=IFCDIRECTION((0.,0.,1.));" + aGap, 1.0,
       "Failed to convert extruded area solid: couldn't create face from profile"},
      {"no direction", "#1=IFCEXTRUDEDAREASOLID(#10,$,$,3.);" + aUnit, 1.0, "Missing attribute: ExtrudedDirection"},
      {"infinite depth", "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,1.E308);#2=IFCDIRECTION((0.,0.,1.));" + aUnit, 1.0,
       "Failed to construct the extruded area solid"},
      {"zero depth", "#1=IFCEXTRUDEDAREASOLID(#10,$,#2,0.);#2=IFCDIRECTION((0.,0.,1.));" + aUnit, 1.0,
       "Failed to construct the extruded area solid"},
      {"revolution without profile", "#1=IFCREVOLVEDAREASOLID($,$,#2,90.);#2=IFCAXIS1PLACEMENT($,$);", 1.0,
       "Failed to convert the profile for revolved area solid"},
      {"revolution of a face that cannot be made", "#1=IFCREVOLVEDAREASOLID(#10,$,#2,90.);#2=IFCAXIS1PLACEMENT($,$);" + aGap,
       1.0, "Failed to convert the profile for revolved area solid"},
      {"revolution of a hollow circle whose wall equals its radius",
       "#1=IFCREVOLVEDAREASOLID(#10,$,#2,90.);#2=IFCAXIS1PLACEMENT($,$);"
       "#10=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,1.,1.);",
       1.0, "Failed to convert the profile for revolved area solid"},
      {"revolution without axis", "#1=IFCREVOLVEDAREASOLID(#10,$,$,90.);" + aUnit, 1.0, "Missing attribute: Axis"},
      {"infinite angle", "#1=IFCREVOLVEDAREASOLID(#10,$,#2,1.E308);#2=IFCAXIS1PLACEMENT($,$);" + aUnit, 10.0,
       "Failed to construct the revolved area solid"},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    // The length factor of 1000 is what makes the depth of 1E308 infinite, in the same way as the
    // angle factor does for the revolution.
    const SweptFixture aFixture (aCase.Records, 1000.0, aCase.AngleCoef);
    EXPECT_TRUE (aFixture.Paste (1).IsNull());
    // Compares the whole list, so a second failure on #1 would also break the test. Failures
    // attached to another entity, such as the profile #10, are not part of this list.
    EXPECT_EQ (aFixture.Failures (1), std::vector<std::string> ({aCase.Text}));
  }
}

TEST (IFCGGeom_CurveProfile, ArbitraryProfiles)
{
  // A 2D outline in metres: four segments in the XY plane, coordinates times 1000.
  {
    const SweptFixture aFixture (Rectangle (0, 0, 1, 2), 1000.0);
    const Handle (IFCGGeom_Profile) aProfile = Handle (IFCGGeom_Profile)::DownCast (aFixture.Paste (10));
    ASSERT_FALSE (aProfile.IsNull());
    // The polyline has four corners and names the first one again, so it has four segments. ASSERT
    // is needed here because the curves are indexed below.
    ASSERT_EQ (aProfile->OuterCurves().size(), 4u);
    EXPECT_TRUE (aProfile->InnerLoops().empty());
    // Index 2 counts from zero and is the top side, which runs from (1, 2) to (0, 2) in file
    // units.
    const Handle (Geom_Curve)& aThird = aProfile->OuterCurves()[2];
    EXPECT_TRUE (aThird->Value (aThird->FirstParameter()).IsEqual (gp_Pnt (1000, 2000, 0), 1e-9));
    EXPECT_TRUE (aThird->Value (aThird->LastParameter()).IsEqual (gp_Pnt (0, 2000, 0), 1e-9));
    // The pasted 2D chain itself is unchanged.
    const Handle (TColGeom2d_HArray1OfCurve) aChain = Handle (TColGeom2d_HArray1OfCurve)::DownCast (aFixture.Paste (11));
    ASSERT_FALSE (aChain.IsNull());
    // The array counts from one, so Value (3) is the same side as OuterCurves()[2]. Its start is
    // still (1, 2) and not (1000, 2000): a 2D chain keeps file units, and scaling happens on the
    // way to the 3D profile curves.
    EXPECT_TRUE (aChain->Value (3)->Value (aChain->Value (3)->FirstParameter()).IsEqual (gp_Pnt2d (1, 2), 1e-12));
  }
  // A 3D outline is used as it is: the profile shares the chain's curves.
  {
    const SweptFixture aFixture ("#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);#11=IFCPOLYLINE((#12,#13,#14,#12));"
                                 "#12=IFCCARTESIANPOINT((0.,0.,0.));#13=IFCCARTESIANPOINT((1.,0.,0.));"
                                 "#14=IFCCARTESIANPOINT((0.,1.,0.));",
                                 1000.0);
    const Handle (IFCGGeom_Profile) aProfile = Handle (IFCGGeom_Profile)::DownCast (aFixture.Paste (10));
    const Handle (TColGeom_HArray1OfCurve) aChain = Handle (TColGeom_HArray1OfCurve)::DownCast (aFixture.Paste (11));
    ASSERT_FALSE (aProfile.IsNull());
    ASSERT_FALSE (aChain.IsNull());
    ASSERT_EQ (aProfile->OuterCurves().size(), 3u);
    for (int i = 1; i <= 3; ++i) {
      // Compares handles, not geometry, so an equal copy would fail. It also relies on pasting #11
      // again giving the very curves that the profile was built from.
      EXPECT_EQ (aProfile->OuterCurves()[i - 1], aChain->Value (i));
    }
  }
  // With voids: the second inner curve fails, so there is no profile at all.
  {
    // The first void #30 is a proper triangle. The second, #40, is a polyline of a single point
    // and has no segment to offer.
    const SweptFixture aFixture ("#10=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#11,(#30,#40));"
                                 + Polyline2D (11, 12, {{0, 0}, {10, 0}, {10, 10}, {0, 10}})
                                 + Polyline2D (30, 31, {{1, 1}, {2, 1}, {2, 2}})
                                 + "#40=IFCPOLYLINE((#41));#41=IFCCARTESIANPOINT((5.,5.));");
    EXPECT_TRUE (aFixture.Paste (10).IsNull());
    // The message is expected on the profile #10, although the faulty curve is #40.
    EXPECT_EQ (aFixture.Failures (10),
               std::vector<std::string> ({"Failed to convert inner contour for arbitrary closed profile"}));
  }
  // An outer curve that is missing or gives no curve.
  for (const char* aRecords : {"#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);#11=IFCDIRECTION((1.,0.));",
                               "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);#11=IFCPOLYLINE(());"}) {
    SCOPED_TRACE (aRecords);
    // The first text gives a direction where a curve belongs, the second a polyline without
    // points. Both must end in the same message on the profile.
    const SweptFixture aFixture (aRecords);
    EXPECT_TRUE (aFixture.Paste (10).IsNull());
    EXPECT_EQ (aFixture.Failures (10),
               std::vector<std::string> ({"Failed to convert outer contour for arbitrary closed profile"}));
  }
}

TEST (IFCGGeom_CurveProfile, MakeProfileFromCurves)
{
  // A null handle and an object that holds no curve both give an empty list, which is how the
  // function reports that there is no profile.
  EXPECT_TRUE (MakeProfileFromCurves (Handle (Standard_Transient)(), 1000.0).empty());
  EXPECT_TRUE (MakeProfileFromCurves (new TopoDS_HShape(), 1000.0).empty());

  // A 2D circle: a new 3D circle in z = 0, scaled; the 2D curve keeps its radius.
  const Handle (Geom2d_Circle) aCircle2d = new Geom2d_Circle (gp_Ax2d (gp_Pnt2d (1, 2), gp_Dir2d (1, 0)), 2.0);
  const Base_Vector<Handle (Geom_Curve)> aCurves = MakeProfileFromCurves (new BaseGGeom_PCurve (aCircle2d), 1000.0);
  ASSERT_EQ (aCurves.size(), 1u);
  const Handle (Geom_Circle) aCircle = Handle (Geom_Circle)::DownCast (aCurves[0]);
  ASSERT_FALSE (aCircle.IsNull());
  EXPECT_NEAR (aCircle->Radius(), 2000.0, 1e-9);
  EXPECT_TRUE (aCircle->Location().IsEqual (gp_Pnt (1000, 2000, 0), 1e-9));
  // IsParallel also accepts the opposite direction, so this fixes the plane of the circle but not
  // the sense in which it runs.
  EXPECT_TRUE (aCircle->Axis().Direction().IsParallel (gp::DZ(), 1e-12));
  // Guards against scaling the source in place, which would change a curve that other results may
  // share.
  EXPECT_EQ (aCircle2d->Radius(), 2.0);
  // A 3D curve: the same object, unscaled.
  const Handle (Geom_Curve) aLine = new Geom_Line (gp::OX());
  const Base_Vector<Handle (Geom_Curve)> aShared = MakeProfileFromCurves (new BaseGGeom_Curve (aLine), 1000.0);
  ASSERT_EQ (aShared.size(), 1u);
  // Handle identity again. 3D curves from a paste already carry the length factor, as
  // SharedCurvesStayUnchanged shows, so applying it here would count it twice.
  EXPECT_EQ (aShared[0], aLine);
}

// The outline crosses itself at (5, 5) and forms two triangles of area 25 with opposite senses, so
// the signed sum is 0.
TEST (IFCGGeom_SweptSolid, CrossingOutlineStillExtrudes)
{
  // A bow tie: the repaired face is swept, but its halves cancel out: the solid check fails
  // the item with its message; nothing throws out of the paste.
  const SweptFixture aFixture ("#1=IFCEXTRUDEDAREASOLID(#10,$,#2,1.);#2=IFCDIRECTION((0.,0.,1.));"
                               "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);"
                                   + Polyline2D (11, 12, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}));
  // Declared outside the macro so that the statement checked for exceptions can assign it and the
  // lines below can still read it.
  Handle (Standard_Transient) aResult;
  ASSERT_NO_THROW (aResult = aFixture.Paste (1));
  EXPECT_TRUE (ShapeOf (aResult).IsNull());
  EXPECT_EQ (aFixture.Failures (1), std::vector<std::string> {"The solid has no volume"});
}

TEST (IFCGGeom_SweptSolid, SharedCurvesStayUnchanged)
{
  // Two placed extrusions of one profile on a shared 3D outline.
  const SweptFixture aFixture ("#1=IFCEXTRUDEDAREASOLID(#10,#3,#2,3.);#5=IFCEXTRUDEDAREASOLID(#10,#6,#2,2.);"
                               "#2=IFCDIRECTION((0.,0.,1.));#3=IFCAXIS2PLACEMENT3D(#4,$,$);"
                               "#4=IFCCARTESIANPOINT((0.,0.,100.));#6=IFCAXIS2PLACEMENT3D(#7,#8,$);"
                               "#7=IFCCARTESIANPOINT((5.,5.,5.));#8=IFCDIRECTION((0.,1.,0.));"
                               "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);#11=IFCPOLYLINE((#12,#13,#14,#12));"
                               "#12=IFCCARTESIANPOINT((0.,0.,0.));#13=IFCCARTESIANPOINT((2.,0.,0.));"
                               "#14=IFCCARTESIANPOINT((0.,2.,0.));",
                               10.0);
  // The triangle has area 2, times 100 for the squared length factor and times 30 for the scaled
  // depth: 6000. The placement at z = 100 puts the bottom at 1000.
  ExpectSolid (ShapeOf (aFixture.Paste (1)), 2 * 2 / 2.0 * 100 * 30, {0, 0, 1000, 20, 20, 1030});
  // Local Z is global Y here, so the depth of 20 runs from y = 50 to 70. Local Y then points along
  // -Z, and the triangle reaches down from z = 50 to 30.
  ExpectSolid (ShapeOf (aFixture.Paste (5)), 2 * 2 / 2.0 * 100 * 20, {50, 50, 30, 70, 70, 50});
  const Handle (TColGeom_HArray1OfCurve) aChain = Handle (TColGeom_HArray1OfCurve)::DownCast (aFixture.Paste (11));
  ASSERT_FALSE (aChain.IsNull());
  const Handle (Geom_Curve)& aSecond = aChain->Value (2);
  // The second segment runs from (2, 0) to (0, 2), times 10. Had either extrusion moved the shared
  // curves to its placement, these ends would be shifted, for example to z = 1000.
  EXPECT_TRUE (aSecond->Value (aSecond->FirstParameter()).IsEqual (gp_Pnt (20, 0, 0), 1e-12));
  EXPECT_TRUE (aSecond->Value (aSecond->LastParameter()).IsEqual (gp_Pnt (0, 20, 0), 1e-12));
}

}
}

namespace mirol {
namespace {

using namespace internal;

//! The texts of the warnings attached through theFixture's generator.
std::vector<std::string> Warnings (const SweptFixture& theFixture)
{
  // Unlike SweptFixture::Failures this does not filter by source, so a warning on the profile is
  // found although the test pastes the solid. The texts keep the order of the generator's
  // messages.
  std::vector<std::string> aTexts;
  for (const Base_GeneratorV2::Message& aMessage : theFixture.Generator->Messages()) {
    if (aMessage.Gravity == Message_Warning) {
      aTexts.push_back (TCollection_AsciiString (aMessage.Text).ToCString());
    }
  }
  return aTexts;
}

double SolidVolume (const TopoDS_Shape& theShape)
{
  // The mass is the volume at density 1. It is signed: a solid with reversed faces gives a
  // negative value.
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theShape, aProps);
  return aProps.Mass();
}

// A column profile of part of an ellipse (semi-axes 1000 and 500, centre at the origin): the
// arc from 0 to 45 degrees of its parameter, the line from the arc's end back to the centre
// (a line through the centre trimmed 0 to 790.57 with SenseAgreement false, so
// run from the trim at 790.57 to the one at 0) and the line from the centre to the arc's
// start. %A% is the end of the arc in the file's angle unit. Extruded by 100.
const char* const THE_PARTIAL_ELLIPSE = R"(
#1=IFCEXTRUDEDAREASOLID(#10,$,#2,100.);
#2=IFCDIRECTION((0.,0.,1.));
#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'partial ellipse',#35);
#20=IFCCARTESIANPOINT((0.,0.));
#21=IFCAXIS2PLACEMENT2D(#20,$);
#22=IFCELLIPSE(#21,1000.,500.);
#23=IFCTRIMMEDCURVE(#22,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(%A%)),.T.,.PARAMETER.);
#24=IFCDIRECTION((0.894427190999916,0.447213595499958));
#25=IFCVECTOR(#24,1.);
#26=IFCLINE(#20,#25);
#27=IFCTRIMMEDCURVE(#26,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(790.569415042095)),.F.,.PARAMETER.);
#28=IFCDIRECTION((1.,0.));
#29=IFCVECTOR(#28,1.);
#30=IFCLINE(#20,#29);
#31=IFCTRIMMEDCURVE(#30,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1000.)),.T.,.PARAMETER.);
#32=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#23);
#33=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#27);
#34=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#31);
#35=IFCCOMPOSITECURVE((#32,#33,#34),.F.);
)";

}

// The partial ellipse in degrees and in radians: a valid prism on the elliptic sector, of
// volume a b theta / 2 times the depth, without a message.
TEST (IFCGGeom_CurveProfile, PartialEllipse)
{
  // Angle is text put into the records, and AngleCoef is the factor that turns it into radians.
  // The two must fit together: 45 * pi / 180 = 0.785398.
  struct Case
  {
    const char* Name;
    const char* Angle;
    double AngleCoef;
  };
  // The angle is the ellipse's parameter, not the polar angle. At 45 degrees the point is (1000
  // cos 45, 500 sin 45) = (707.11, 353.55), whose distance from the centre is 790.57. That is the
  // trim value of the line, so the arc and the line meet.
  const Case aCases[] = {{"degrees", "45.", M_PI / 180.0}, {"radians", "0.785398163397448", 1.0}};
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    std::string aData = THE_PARTIAL_ELLIPSE;
    // Works on a copy of the template, so the placeholder is there again for the next case. The 3
    // is the length of %A%.
    aData.replace (aData.find ("%A%"), 3, aCase.Angle);
    const SweptFixture aFixture (aData, 1.0, aCase.AngleCoef);
    const TopoDS_Shape aSolid = ShapeOf (aFixture.Paste (1));
    // This ASSERT stands in the test body itself, so a null solid ends the whole test and the
    // remaining cases do not run.
    ASSERT_FALSE (aSolid.IsNull());
    EXPECT_TRUE (BRepCheck_Analyzer (aSolid).IsValid());
    // 0.5 * 1000 * 500 * 0.785398 is an area of about 196350, and the depth of 100 makes it about
    // 1.9635e7.
    const double aVolume = 0.5 * 1000.0 * 500.0 * M_PI / 4.0 * 100.0;
    EXPECT_NEAR (SolidVolume (aSolid), aVolume, 1e-6 * aVolume);
    // Stricter than a look at Failures (1): a warning, or a message on one of the curves, would
    // fail it too.
    EXPECT_TRUE (aFixture.Generator->Messages().empty());
  }
}

// Outer curves that do not come back to their start are closed by a straight segment, with a
// warning on the profile: a polyline whose last point is not its first, a half circle, an
// indexed poly curve (with and without its segment list). A closed outline gets no warning.
TEST (IFCGGeom_CurveProfile, OpenOuterCurves)
{
  struct Case
  {
    const char* Name;
    std::string Curve; // #11 and what it needs from #12 on
    // The area after closing, in file units. The test multiplies it by the depth of 10.
    double Area;
    bool IsOpen;
  };
  // The four corners of a 100 by 50 rectangle. The half circle case also needs #12, as its centre.
  const std::string aPoints = "#12=IFCCARTESIANPOINT((0.,0.));#13=IFCCARTESIANPOINT((100.,0.));"
                              "#14=IFCCARTESIANPOINT((100.,50.));#15=IFCCARTESIANPOINT((0.,50.));";
  // The same corners as one list entity. It takes rank 12 as well, so a case uses either this text
  // or aPoints, not both.
  const std::string aList = "#12=IFCCARTESIANPOINTLIST2D(((0.,0.),(100.,0.),(100.,50.),(0.,50.)));";
  // The open outlines on these corners lack the side from (0, 50) back to (0, 0), and closing it
  // restores 100 * 50 = 5000. The half circle of radius 50 is closed along its diameter, which
  // gives pi * 2500 / 2, about 3927. Its end parameter is in radians because the fixture keeps the
  // default angle factor of 1. In the segment list, index 3 ends one line and starts the next, so
  // the two join.
  const Case aCases[] = {
      {"closed polyline", "#11=IFCPOLYLINE((#12,#13,#14,#15,#12));" + aPoints, 5000.0, false},
      {"open polyline", "#11=IFCPOLYLINE((#12,#13,#14,#15));" + aPoints, 5000.0, true},
      {"half circle", "#11=IFCTRIMMEDCURVE(#16,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(3.14159265358979)),.T.,"
                      ".PARAMETER.);#16=IFCCIRCLE(#17,50.);#17=IFCAXIS2PLACEMENT2D(#12,$);"
                          + aPoints,
       M_PI * 2500.0 / 2.0, true},
      {"open indexed poly curve", "#11=IFCINDEXEDPOLYCURVE(#12,$,$);" + aList, 5000.0, true},
      {"open indexed poly curve with segments",
       "#11=IFCINDEXEDPOLYCURVE(#12,(IFCLINEINDEX((1,2,3)),IFCLINEINDEX((3,4))),$);" + aList, 5000.0, true},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const SweptFixture aFixture ("#1=IFCEXTRUDEDAREASOLID(#10,$,#2,10.);#2=IFCDIRECTION((0.,0.,1.));"
                                 "#10=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);"
                                 + aCase.Curve);
    const TopoDS_Shape aSolid = ShapeOf (aFixture.Paste (1));
    ASSERT_FALSE (aSolid.IsNull());
    EXPECT_TRUE (BRepCheck_Analyzer (aSolid).IsValid());
    EXPECT_NEAR (SolidVolume (aSolid), aCase.Area * 10.0, 1e-6 * aCase.Area * 10.0);
    // Counts over the whole generator, so closing the curve must not leave a failure on the curve
    // or the profile either.
    EXPECT_EQ (aFixture.Generator->FailureCount(), 0u);
    const std::vector<std::string> anExpected =
        aCase.IsOpen ? std::vector<std::string> {"The outer curve of the arbitrary closed profile is not closed: closed "
                                                 "with a straight segment"}
                     : std::vector<std::string>();
    // The comparison covers the number of warnings too: an open curve must be reported exactly
    // once, and a closed one not at all.
    EXPECT_EQ (Warnings (aFixture), anExpected);
  }
}

}
