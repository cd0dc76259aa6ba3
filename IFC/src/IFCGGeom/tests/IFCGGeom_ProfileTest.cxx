// Parameterised and derived profiles: outlines, positions, closed-form areas, and the
// parent results that derived profiles leave alone.

#include "../../IFCGTopo/tests/IFCGTopo_TestSupport.hxx"
#include "IFCGGeom_SurfaceRun.hxx"

#include <Base_GeneratorV2.hxx>
#include <IFCGGeom_Profile.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFCSchema_Classes.hxx>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pln.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! A fixture model and a generator with the unit coefficient of its file, pasting profiles.
struct ProfileRun : IFCGGeom_SurfaceRun
{
  // theUnitCoef is the number of millimetres in one unit of the data: 1000 for a metre file, 1 for
  // a millimetre file.
  explicit ProfileRun (const std::string& theData, double theUnitCoef = 1.0)
  : IFCGGeom_SurfaceRun (theData, theUnitCoef)
  {
  }

  //! The profile pasted from #theRank, null when the paste fails or gives another kind.
  Handle (IFCGGeom_Profile) Paste (std::uint64_t theRank = 1) const
  {
    // The base class has to be named because this Paste hides the template of the same name.
    return IFCGGeom_SurfaceRun::Paste<IFCGGeom_Profile> (theRank);
  }
};

gp_Pnt Start (const Handle (Geom_Curve)& theCurve)
{
  return theCurve->Value (theCurve->FirstParameter());
}

// For an untrimmed circle or ellipse the parameter range is one full turn, so End and Start give
// the same point.
gp_Pnt End (const Handle (Geom_Curve)& theCurve)
{
  return theCurve->Value (theCurve->LastParameter());
}

//! Every curve ends where the next starts, the last where the first starts, in z = 0.
void ExpectClosedChain (const IFCGGeom_Profile::CurveList& theCurves)
{
  // Without this check an empty list would pass, since the loop below would test nothing. The
  // assertion leaves only this helper; the calling test goes on.
  ASSERT_FALSE (theCurves.empty());
  for (std::size_t i = 0; i < theCurves.size(); ++i) {
    const gp_Pnt anEnd = End (theCurves[i]);
    // The modulo compares the last curve with the first. A lone curve is compared with itself,
    // which a full circle passes because its range closes.
    const gp_Pnt aNext = Start (theCurves[(i + 1) % theCurves.size()]);
    EXPECT_LT (anEnd.Distance (aNext), 1e-9) << "after curve " << i;
    EXPECT_NEAR (anEnd.Z(), 0.0, 1e-12);
    // The middle point catches a curve that has both ends in the plane but leaves it in between,
    // such as an arc about a wrong axis.
    EXPECT_NEAR (theCurves[i]->Value (0.5 * (theCurves[i]->FirstParameter() + theCurves[i]->LastParameter())).Z(), 0.0,
                 1e-12);
  }
}

//! Twice the signed area of the polygon of the curves' start and middle points, seen from +Z.
double SignedArea (const IFCGGeom_Profile::CurveList& theCurves)
{
  std::vector<gp_Pnt> aPoints;
  // Middle points let arcs count with some of their bulge, so the value is exact for straight
  // outlines only. The tests use just its sign. The clockwise rectangle 2 x 1 gives -4, twice its
  // area of 2, and its edge middles add nothing.
  for (const Handle (Geom_Curve)& aCurve : theCurves) {
    aPoints.push_back (Start (aCurve));
    aPoints.push_back (aCurve->Value (0.5 * (aCurve->FirstParameter() + aCurve->LastParameter())));
  }
  double aSum = 0.0;
  for (std::size_t i = 0; i < aPoints.size(); ++i) {
    const gp_Pnt& a = aPoints[i];
    const gp_Pnt& b = aPoints[(i + 1) % aPoints.size()];
    // Shoelace term of one polygon side; the terms add up to a positive sum when the points run
    // counter-clockwise.
    aSum += a.X() * b.Y() - b.X() * a.Y();
  }
  return aSum;
}

//! The face of the profile in z = 0: its outline, with a hole for each inner loop.
TopoDS_Face ProfileFace (const IFCGGeom_Profile& theProfile)
{
  const gp_Pln aPlane (gp::XOY());
  // A chain that gives no closed wire ends in a null face, which the tests assert on, instead of
  // an exception from the face builder.
  const TopoDS_Wire anOuter = MakeWireFromCurves (theProfile.OuterCurves(), true);
  if (anOuter.IsNull()) {
    return TopoDS_Face();
  }
  // The last argument makes the builder turn the wire when it would bound the infinite side of the
  // plane. The clockwise outlines of the rectangles therefore still give a finite face.
  TopoDS_Face aFace = BRepBuilderAPI_MakeFace (aPlane, anOuter, true).Face();
  // BRep_Builder adds a wire exactly as it is given and checks nothing, so the orientation of each
  // hole has to be settled before the call.
  BRep_Builder aBuilder;
  for (const IFCGGeom_Profile::CurveList& aLoop : theProfile.InnerLoops()) {
    const TopoDS_Wire anInner = MakeWireFromCurves (aLoop, true);
    if (anInner.IsNull()) {
      return TopoDS_Face();
    }
    // The loop as the outline of a face of its own (counter-clockwise about +Z), reversed.
    const TopoDS_Face aHoleFace = BRepBuilderAPI_MakeFace (aPlane, anInner, true).Face();
    // The iterator's first value is the only wire of the hole face, already oriented to enclose a
    // finite area. Reversed, it bounds the material outside it, which is what a hole in aFace
    // needs; unreversed, the face would not be valid.
    aBuilder.Add (aFace, TopoDS_Iterator (aHoleFace, true, true).Value().Reversed());
  }
  return aFace;
}

}

// The outlines and positions of the parameterised profiles.
TEST (IFCGGeom_Profile, Outlines)
{
  // Rectangle 2 x 1: four segments clockwise from the top edge.
  {
    // Without a Position the rectangle is centred on the origin, so its corners lie at half the
    // dimensions: the top edge runs from (-1, 0.5) to (1, 0.5).
    const ProfileRun aRun ("#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2.,1.);");
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    // Tests the exact class; the DownCast in Paste would also let a subclass through.
    EXPECT_STREQ (aProfile->DynamicType()->Name(), "IFCGGeom_Profile");
    const IFCGGeom_Profile::CurveList& aCurves = aProfile->OuterCurves();
    ASSERT_EQ (aCurves.size(), 4u);
    EXPECT_TRUE (aProfile->InnerLoops().empty());
    EXPECT_LT (Start (aCurves[0]).Distance (gp_Pnt (-1, 0.5, 0)), 1e-12);
    EXPECT_LT (End (aCurves[0]).Distance (gp_Pnt (1, 0.5, 0)), 1e-12);
    // Negative means clockwise seen from +Z.
    EXPECT_LT (SignedArea (aCurves), 0.0);
    ExpectClosedChain (aCurves);
    for (const Handle (Geom_Curve)& aCurve : aCurves) {
      const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (aCurve);
      ASSERT_FALSE (aTrimmed.IsNull());
      EXPECT_TRUE (aTrimmed->BasisCurve()->IsKind (STANDARD_TYPE (Geom_Line)));
      // A trim from 0 means that the basis line has its origin at the start of the edge, so the
      // last parameter is the length of the edge.
      EXPECT_EQ (aTrimmed->FirstParameter(), 0.0);
    }
  }
  // Rounded rectangle 2 x 1, radius 0.5: the short sides have no straight part.
  {
    // The short sides keep 1 - 2 * 0.5 = 0 of straight length and are left out, as a segment of no
    // length cannot be built. Two long edges and four arcs remain.
    const ProfileRun aRun ("#1=IFCROUNDEDRECTANGLEPROFILEDEF(.AREA.,$,$,2.,1.,0.5);");
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    ASSERT_EQ (aProfile->OuterCurves().size(), 6u);
    ExpectClosedChain (aProfile->OuterCurves());
    EXPECT_LT (SignedArea (aProfile->OuterCurves()), 0.0);
    int anArcs = 0;
    for (const Handle (Geom_Curve)& aCurve : aProfile->OuterCurves()) {
      const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (aCurve);
      ASSERT_FALSE (aTrimmed.IsNull());
      // The cast is null for the straight edges, which are skipped here; only the arcs are
      // counted.
      if (const Handle (Geom_Circle) aCircle = Handle (Geom_Circle)::DownCast (aTrimmed->BasisCurve())) {
        ++anArcs;
        EXPECT_NEAR (aCircle->Radius(), 0.5, 1e-12);
        // Each arc is a quarter turn. The absolute value leaves the direction to the signed area
        // above.
        EXPECT_NEAR (std::abs (aTrimmed->LastParameter() - aTrimmed->FirstParameter()), M_PI / 2.0, 1e-12);
      }
    }
    EXPECT_EQ (anArcs, 4);
  }
  // Hollow rectangle in metres: the inner outline 200 mm smaller, corner radius 50 mm.
  {
    // The wall of 0.1 comes off on both sides, so the outer 1000 x 600 leaves 800 x 400 inside.
    // Only the inner radius is given: the inner loop has four edges and four arcs, the outer
    // outline four plain edges.
    const ProfileRun aRun ("#1=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$,1.,0.6,0.1,0.05,$);", 1000.0);
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    ASSERT_EQ (aProfile->OuterCurves().size(), 4u);
    ASSERT_EQ (aProfile->InnerLoops().size(), 1u);
    const IFCGGeom_Profile::CurveList& anInner = aProfile->InnerLoops().front();
    ASSERT_EQ (anInner.size(), 8u);
    ExpectClosedChain (anInner);
    // Top edge from (-400 + 50, 200) to (400 - 50, 200); its first arc of radius 50.
    EXPECT_LT (Start (anInner[0]).Distance (gp_Pnt (-350, 200, 0)), 1e-9);
    EXPECT_LT (End (anInner[0]).Distance (gp_Pnt (350, 200, 0)), 1e-9);
    const Handle (Geom_Circle) anArc =
        Handle (Geom_Circle)::DownCast (Handle (Geom_TrimmedCurve)::DownCast (anInner[1])->BasisCurve());
    ASSERT_FALSE (anArc.IsNull());
    EXPECT_NEAR (anArc->Radius(), 50.0, 1e-9);
    // The missing outer radius leaves a sharp corner, so the top edge starts right at (-1000 / 2,
    // 600 / 2).
    EXPECT_LT (Start (aProfile->OuterCurves()[0]).Distance (gp_Pnt (-500, 300, 0)), 1e-9);
  }
  // Ellipse 1 / 2: major radius 2 along local Y, starting at (0, 2).
  {
    // Open CASCADE wants the major radius to be at least the minor one. With SemiAxis1 = 1 and
    // SemiAxis2 = 2 the longer half-axis lies along local Y, so the X axis of the ellipse has to
    // be turned there, and parameter 0 with it.
    const ProfileRun aRun ("#1=IFCELLIPSEPROFILEDEF(.AREA.,$,$,1.,2.);");
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    ASSERT_EQ (aProfile->OuterCurves().size(), 1u);
    const Handle (Geom_Ellipse) anEllipse = Handle (Geom_Ellipse)::DownCast (aProfile->OuterCurves()[0]);
    ASSERT_FALSE (anEllipse.IsNull());
    EXPECT_NEAR (anEllipse->MajorRadius(), 2.0, 1e-12);
    EXPECT_NEAR (anEllipse->MinorRadius(), 1.0, 1e-12);
    EXPECT_TRUE (anEllipse->XAxis().Direction().IsEqual (gp::DY(), 1e-12));
    EXPECT_LT (Start (anEllipse).Distance (gp_Pnt (0, 2, 0)), 1e-12);
    // The axis still points to +Z: the swap of the half-axes is a turn in the plane, not a flip,
    // and the ellipse stays counter-clockwise.
    EXPECT_TRUE (anEllipse->Axis().Direction().IsEqual (gp::DZ(), 1e-12));
  }
  // Ellipse on a Position at (5, 0) turned to (0, 1): SemiAxis1 along global Y.
  {
    // SemiAxis1 = 3 is already the longer one, so no swap happens and the Y direction comes from
    // the Position alone. The curve starts at (5, 0) + 3 * (0, 1) = (5, 3).
    const ProfileRun aRun ("#1=IFCELLIPSEPROFILEDEF(.AREA.,$,#2,3.,1.);#2=IFCAXIS2PLACEMENT2D(#3,#4);"
                           "#3=IFCCARTESIANPOINT((5.,0.));#4=IFCDIRECTION((0.,1.));");
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    const Handle (Geom_Ellipse) anEllipse = Handle (Geom_Ellipse)::DownCast (aProfile->OuterCurves()[0]);
    ASSERT_FALSE (anEllipse.IsNull());
    EXPECT_LT (anEllipse->Location().Distance (gp_Pnt (5, 0, 0)), 1e-12);
    EXPECT_TRUE (anEllipse->XAxis().Direction().IsEqual (gp::DY(), 1e-12));
    EXPECT_NEAR (anEllipse->MajorRadius(), 3.0, 1e-12);
    EXPECT_LT (Start (anEllipse).Distance (gp_Pnt (5, 3, 0)), 1e-12);
  }
  // A rectangle on a turned Position: placed, then walked from the placed top edge.
  {
    const ProfileRun aRun ("#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,#2,2.,1.);#2=IFCAXIS2PLACEMENT2D(#3,#4);"
                           "#3=IFCCARTESIANPOINT((0.01,0.02));#4=IFCDIRECTION((0.,1.));",
                           1000.0);
    // A quarter turn takes (x, y) to (-y, x): the top left corner (-1000, 500) goes to (-500,
    // -1000), and the origin of the Position, 0.01 and 0.02 m, adds (10, 20). Turning after the
    // move would give another point.
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    // Local (-1000, 500) turned a quarter turn and moved to (10, 20).
    EXPECT_LT (Start (aProfile->OuterCurves()[0]).Distance (gp_Pnt (10 - 500, 20 - 1000, 0)), 1e-9);
    ExpectClosedChain (aProfile->OuterCurves());
  }
  // Circles: centred on the Position, full circles about +Z.
  {
    const ProfileRun aRun ("#1=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,#2,2.,0.5);#2=IFCAXIS2PLACEMENT2D(#3,$);"
                           "#3=IFCCARTESIANPOINT((1.,2.));");
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    // A full circle is stored as it is, not as a trimmed curve, so the cast goes straight to
    // Geom_Circle, unlike for the edges and arcs above.
    const Handle (Geom_Circle) anOuter = Handle (Geom_Circle)::DownCast (aProfile->OuterCurves()[0]);
    ASSERT_EQ (aProfile->InnerLoops().size(), 1u);
    const Handle (Geom_Circle) anInner = Handle (Geom_Circle)::DownCast (aProfile->InnerLoops()[0][0]);
    ASSERT_FALSE (anOuter.IsNull());
    ASSERT_FALSE (anInner.IsNull());
    EXPECT_NEAR (anOuter->Radius(), 2.0, 1e-12);
    // The second attribute is the wall thickness, not the inner radius: 2 - 0.5 = 1.5.
    EXPECT_NEAR (anInner->Radius(), 1.5, 1e-12);
    EXPECT_LT (anOuter->Location().Distance (gp_Pnt (1, 2, 0)), 1e-12);
    EXPECT_TRUE (anOuter->Axis().Direction().IsEqual (gp::DZ(), 1e-12));
  }
}

// Circles that give no profile, and no message either.
TEST (IFCGGeom_Profile, CirclesWithoutResult)
{
  const char* const aCases[] = {
      "#1=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,1.,1.);",   // inner radius 0
      "#1=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,1.,-0.5);", // inner radius above the outer
      "#1=IFCCIRCLEPROFILEDEF(.AREA.,$,$,5.E-8);",         // below 1e-7 mm
      "#1=IFCCIRCLEPROFILEDEF(.AREA.,$,$,-1.);",
  };
  for (const char* aCase : aCases) {
    SCOPED_TRACE (aCase);
    const ProfileRun aRun (aCase);
    EXPECT_TRUE (aRun.Paste().IsNull());
    // The null result is silent here. A derived profile on such a parent does report a failure of
    // its own, see the first case of the Failures test.
    EXPECT_TRUE (aRun.Messages().empty());
  }
  // 5e-8 m is 5e-5 mm: a circle.
  EXPECT_FALSE (ProfileRun ("#1=IFCCIRCLEPROFILEDEF(.AREA.,$,$,5.E-8);", 1000.0).Paste().IsNull());
}

// Faces of the profiles have the closed-form areas, in millimetre and in metre files.
TEST (IFCGGeom_Profile, Areas)
{
  // Both records describe the same profile and share one expected area, so a length attribute that
  // misses the unit coefficient fails in the metre run only.
  struct Case
  {
    const char* Name;
    const char* Metres;      // #1 in a metre file
    const char* Millimetres; // the same in a millimetre file
    double Area;             // in mm2
  };
  // Outer dimensions, wall thickness, and outer and inner corner radius, all in millimetres.
  const double X = 300.0, Y = 200.0, t = 10.0, R = 30.0, r = 15.0;
  // A rounded corner loses the square on its radius less a quarter disc, so four corners lose (4 -
  // pi) * radius^2. With R = 30 that is about 772.6, which leaves 59227.4 of 60000. The hollow
  // profile then loses its inner outline, 280 x 180 less about 193.1 for the corners of radius 15,
  // and about 9020.6 remains.
  const Case aCases[] = {
      {"rectangle", "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,0.3,0.2);", "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,300.,200.);",
       X * Y},
      {"rounded rectangle", "#1=IFCROUNDEDRECTANGLEPROFILEDEF(.AREA.,$,$,0.3,0.2,0.03);",
       "#1=IFCROUNDEDRECTANGLEPROFILEDEF(.AREA.,$,$,300.,200.,30.);", X * Y - (4 - M_PI) * R * R},
      {"rounded rectangle with half-round ends", "#1=IFCROUNDEDRECTANGLEPROFILEDEF(.AREA.,$,$,0.3,0.2,0.1);",
       "#1=IFCROUNDEDRECTANGLEPROFILEDEF(.AREA.,$,$,300.,200.,100.);", X * Y - (4 - M_PI) * 100.0 * 100.0},
      {"hollow rectangle with both radii", "#1=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$,0.3,0.2,0.01,0.015,0.03);",
       "#1=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$,300.,200.,10.,15.,30.);",
       X * Y - (4 - M_PI) * R * R - ((X - 2 * t) * (Y - 2 * t) - (4 - M_PI) * r * r)},
      {"hollow rectangle without radii", "#1=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$,0.3,0.2,0.01,$,$);",
       "#1=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$,300.,200.,10.,$,$);", X * Y - (X - 2 * t) * (Y - 2 * t)},
      {"circle", "#1=IFCCIRCLEPROFILEDEF(.AREA.,$,$,0.1);", "#1=IFCCIRCLEPROFILEDEF(.AREA.,$,$,100.);",
       M_PI * 100.0 * 100.0},
      {"hollow circle", "#1=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,0.1,0.02);",
       "#1=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,100.,20.);", M_PI * (100.0 * 100.0 - 80.0 * 80.0)},
      {"ellipse", "#1=IFCELLIPSEPROFILEDEF(.AREA.,$,$,0.15,0.05);", "#1=IFCELLIPSEPROFILEDEF(.AREA.,$,$,150.,50.);",
       M_PI * 150.0 * 50.0},
      {"placed ellipse",
       "#1=IFCELLIPSEPROFILEDEF(.AREA.,$,#2,0.05,0.15);#2=IFCAXIS2PLACEMENT2D(#3,#4);"
       "#3=IFCCARTESIANPOINT((1.,-2.));#4=IFCDIRECTION((1.,1.));",
       "#1=IFCELLIPSEPROFILEDEF(.AREA.,$,#2,50.,150.);#2=IFCAXIS2PLACEMENT2D(#3,#4);"
       "#3=IFCCARTESIANPOINT((1000.,-2000.));#4=IFCDIRECTION((1.,1.));",
       M_PI * 150.0 * 50.0},
  };
  for (const Case& aCase : aCases) {
    for (const bool inMetres : {true, false}) {
      SCOPED_TRACE (std::string (aCase.Name) + (inMetres ? " in metres" : " in millimetres"));
      const ProfileRun aRun (inMetres ? aCase.Metres : aCase.Millimetres, inMetres ? 1000.0 : 1.0);
      const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
      ASSERT_FALSE (aProfile.IsNull());
      ExpectClosedChain (aProfile->OuterCurves());
      for (const IFCGGeom_Profile::CurveList& aLoop : aProfile->InnerLoops()) {
        ExpectClosedChain (aLoop);
      }
      // The areas are taken from the face, not from the curves, so that inner loops count as
      // holes.
      const TopoDS_Face aFace = ProfileFace (*aProfile);
      ASSERT_FALSE (aFace.IsNull());
      EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
      // The tolerance is relative because the expected areas differ in size from case to case.
      EXPECT_NEAR (TopoTest_Area (aFace), aCase.Area, 1e-9 * aCase.Area);
    }
  }
}

// Derived profiles: copies of the parent's curves under the operator; the parent's result is
// never changed.
TEST (IFCGGeom_Profile, Derived)
{
  // #2 the parent rectangle 2 x 1; #3 the operator; #10 on: its points and directions.
  const std::string aParent = "#2=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2.,1.);#10=IFCCARTESIANPOINT((0.,0.));"
                              "#11=IFCDIRECTION((1.,0.));#12=IFCDIRECTION((0.,1.));#13=IFCDIRECTION((-1.,0.));"
                              "#14=IFCCARTESIANPOINT((10.,0.));";
  const std::string aDerived = "#1=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#3,$);";
  struct Case
  {
    const char* Name;
    const char* Operator;
    double Coef;
    gp_Trsf2d Expected; // what the operator does to the parent's points
  };
  // Serves two cases: Axis1 (0, 1) and Axis2 (-1, 0) describe the same quarter turn, since the
  // axis left out follows as the perpendicular of the one given.
  gp_Trsf2d aQuarter;
  aQuarter.SetRotation (gp::Origin2d(), M_PI / 2.0);
  gp_Trsf2d aMirror;
  // A mirror about the Y axis takes (x, y) to (-x, y), which is what Axis1 (-1, 0) together with
  // Axis2 (0, 1) describes. Here the second axis matters, as Axis1 alone would give a half turn.
  aMirror.SetMirror (gp_Ax2d (gp::Origin2d(), gp_Dir2d (0, 1)));
  gp_Trsf2d aTurnedScaledMoved;
  // Rows of the matrix, each followed by its translation: (x, y) goes to (10000 - 2y, 2x). The
  // parent's points are already in millimetres, so the 10 m are written as 10000 while the scale
  // stays 2. The start (-1000, 500) of the parent goes to (9000, -2000).
  aTurnedScaledMoved.SetValues (0.0, -2.0, 10000.0, 2.0, 0.0, 0.0);
  const Case aCases[] = {
      {"Axis1 (1, 0) alone", "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#11,$,#10,$);", 1.0, gp_Trsf2d()},
      {"Axis1 (0, 1) alone", "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#12,$,#10,$);", 1.0, aQuarter},
      {"Axis2 (-1, 0) alone", "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D($,#13,#10,$);", 1.0, aQuarter},
      {"mirrored", "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#13,#12,#10,$);", 1.0, aMirror},
      {"turned, scaled 2, moved 10 m", "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#12,$,#14,2.);", 1000.0,
       aTurnedScaledMoved},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const ProfileRun aRun (aDerived + aParent + aCase.Operator, aCase.Coef);
    // The derived profile is pasted first, so it has to convert its parent itself. Had it moved
    // the parent's own curves, the points read from the parent afterwards would no longer lead to
    // the expected ones.
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste (1);
    const Handle (IFCGGeom_Profile) aParentProfile = aRun.Paste (2);
    ASSERT_FALSE (aProfile.IsNull());
    ASSERT_FALSE (aParentProfile.IsNull());
    ASSERT_EQ (aProfile->OuterCurves().size(), aParentProfile->OuterCurves().size());
    for (std::size_t i = 0; i < aProfile->OuterCurves().size(); ++i) {
      // Holds for the identity operator too: there the points coincide, and only the handles show
      // that the curves were copied.
      EXPECT_NE (aProfile->OuterCurves()[i], aParentProfile->OuterCurves()[i]);
      const gp_Pnt aParentStart = Start (aParentProfile->OuterCurves()[i]);
      // Curves are compared by index, start with start, so the copy has to keep the order and the
      // direction of the parent's curves even under the mirror.
      const gp_Pnt2d anExpected = gp_Pnt2d (aParentStart.X(), aParentStart.Y()).Transformed (aCase.Expected);
      const gp_Pnt aStart = Start (aProfile->OuterCurves()[i]);
      EXPECT_NEAR (aStart.X(), anExpected.X(), 1e-9) << i;
      EXPECT_NEAR (aStart.Y(), anExpected.Y(), 1e-9) << i;
      EXPECT_NEAR (aStart.Z(), 0.0, 1e-12);
    }
    ExpectClosedChain (aProfile->OuterCurves());
    const TopoDS_Face aFace = ProfileFace (*aProfile);
    ASSERT_FALSE (aFace.IsNull());
    EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
    const double aScale = aCase.Expected.ScaleFactor();
    // The parent's 2 x 1 in file units, scaled by the coefficient and the operator in both
    // directions: 2 * 1000^2 * 2^2 = 8e6 in the last case. Squaring also drops the sign of a
    // mirror's scale factor.
    const double anArea = 2.0 * aCase.Coef * aCase.Coef * aScale * aScale;
    EXPECT_NEAR (TopoTest_Area (aFace), anArea, 1e-12 * anArea);
  }

  // Three derived users and a direct user of one parent: the parent keeps its curves.
  const ProfileRun aRun ("#1=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#3,$);#4=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#5,$);"
                         "#6=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#3,$);"
                         "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#12,$,#10,$);"
                         "#5=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#13,#12,#14,3.);" + aParent);
  const Handle (IFCGGeom_Profile) aDirect = aRun.Paste (2);
  ASSERT_FALSE (aDirect.IsNull());
  // A copy of the list, but the handles in it still refer to the parent's curves. It shows whether
  // curves were replaced, not whether they were moved.
  const IFCGGeom_Profile::CurveList aParentCurves = aDirect->OuterCurves();
  // Start points kept by value, because a curve moved in place would change behind the handles
  // saved above.
  std::vector<gp_Pnt> aParentStarts;
  for (const Handle (Geom_Curve)& aCurve : aParentCurves) {
    aParentStarts.push_back (Start (aCurve));
  }
  const Handle (IFCGGeom_Profile) aFirst = aRun.Paste (1);
  const Handle (IFCGGeom_Profile) aSecond = aRun.Paste (4);
  const Handle (IFCGGeom_Profile) aThird = aRun.Paste (6);
  ASSERT_FALSE (aFirst.IsNull());
  ASSERT_FALSE (aSecond.IsNull());
  ASSERT_FALSE (aThird.IsNull());
  // #1 and #6 have the same parent and the same operator, yet each gets curves of its own at equal
  // positions.
  EXPECT_NE (aFirst->OuterCurves()[0], aThird->OuterCurves()[0]);
  EXPECT_LT (Start (aFirst->OuterCurves()[0]).Distance (Start (aThird->OuterCurves()[0])), 1e-12);
  // The parent's start (-1, 0.5) goes to (-0.5, -1) under #3 and to (10 + 3, 1.5) = (13, 1.5)
  // under #5, so the operators are not mixed up between users of one parent.
  EXPECT_GT (Start (aFirst->OuterCurves()[0]).Distance (Start (aSecond->OuterCurves()[0])), 1.0);
  const Handle (IFCGGeom_Profile) anAgain = aRun.Paste (2);
  // Pasting the same record again returns the same object, so every later user of the parent sees
  // whatever happened to it.
  EXPECT_EQ (anAgain, aDirect);
  ASSERT_EQ (anAgain->OuterCurves().size(), aParentStarts.size());
  for (std::size_t i = 0; i < aParentStarts.size(); ++i) {
    EXPECT_EQ (anAgain->OuterCurves()[i], aParentCurves[i]);
    // The distance has to be exactly 0: moving the curves and moving them back would leave
    // rounding errors.
    EXPECT_EQ (Start (anAgain->OuterCurves()[i]).Distance (aParentStarts[i]), 0.0);
  }
  // Ties the saved points to the rectangle itself; the comparisons above only show that nothing
  // changed since they were saved.
  EXPECT_LT (aParentStarts[0].Distance (gp_Pnt (-1, 0.5, 0)), 1e-12);
  EXPECT_TRUE (aRun.Messages().empty());
}

// A derived profile reports what it misses; a parameterised profile that Open CASCADE
// refuses fails with the refusal.
TEST (IFCGGeom_Profile, Failures)
{
  struct Case
  {
    const char* Name;
    const char* Data;
    // Null where the text comes from Open CASCADE; then only the number of messages is checked.
    const char* Text;
  };
  const Case aCases[] = {
      {"parent without result", "#1=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#3,$);#2=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,1.,1.);"
                                "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D($,$,#10,$);#10=IFCCARTESIANPOINT((0.,0.));",
       "Failed to convert the parent profile"},
      {"null parent", "#1=IFCDERIVEDPROFILEDEF(.AREA.,$,#99,#3,$);"
                      "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D($,$,#10,$);#10=IFCCARTESIANPOINT((0.,0.));",
       "Failed to convert the parent profile"},
      {"parent of another kind", "#1=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#3,$);#2=IFCPROFILEDEF(.AREA.,$);"
                                 "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D($,$,#10,$);#10=IFCCARTESIANPOINT((0.,0.));",
       "Failed to convert the parent profile"},
      {"null operator", "#1=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#99,$);#2=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2.,1.);",
       "Missing attribute: Operator"},
      {"null local origin", "#1=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#3,$);#2=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2.,1.);"
                            "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D($,$,#99,$);",
       "Missing attribute: LocalOrigin"},
      {"negative semi-axis", "#1=IFCELLIPSEPROFILEDEF(.AREA.,$,$,-1.,2.);", nullptr},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const ProfileRun aRun (aCase.Data);
    EXPECT_TRUE (aRun.Paste().IsNull());
    const std::vector<std::string> aMessages = aRun.Messages();
    // One message in total. The hollow circle of the first case gives no result without saying so,
    // and the message there is the one of the derived profile.
    ASSERT_EQ (aMessages.size(), 1u);
    if (aCase.Text) {
      EXPECT_EQ (aMessages[0], aCase.Text);
    }
    EXPECT_EQ (aRun.Generator->FailureCount(), 1u);
  }

  // Coinciding segment ends are refused by the trimmed curve.
  std::string aText;
  // Without an exception aText stays empty and the comparison below fails, so no separate check
  // for the throw is needed.
  try {
    MakeProfileSegment (1.0, 2.0, 1.0, 2.0);
  } catch (const Standard_Failure& theFailure) {
    aText = theFailure.GetMessageString();
  }
  EXPECT_EQ (aText, "Geom_TrimmedCurve::U1 == U2");

  // The surface-of-revolution report.
  const ProfileRun aRun ("#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2.,1.);");
  // Called directly and without a paste before it, so the single message can only come from this
  // call.
  AddSurfaceOfRevolutionProfileFailure (*aRun.Generator, aRun.Entity (1));
  const std::vector<Base_GeneratorV2::Message> aMessages = aRun.Generator->Messages();
  ASSERT_EQ (aMessages.size(), 1u);
  EXPECT_EQ (aMessages[0].Gravity, Message_Fail);
  EXPECT_EQ (aMessages[0].Source, aRun.Entity (1));
  EXPECT_EQ (TCollection_AsciiString (aMessages[0].Text), "Failed to convert profile for surface of revolution");
}

// The helpers on their own: arcs run from start to start + sweep; Transform works in place.
TEST (IFCGGeom_Profile, Helpers)
{
  // Centre (1, 1), radius 2, start angle pi / 2 and a negative sweep: from (1, 1 + 2) clockwise to
  // (1 + 2, 1).
  const Handle (Geom_Curve) aClockwise = MakeProfileArc (1.0, 1.0, 2.0, M_PI / 2.0, -M_PI / 2.0);
  EXPECT_LT (Start (aClockwise).Distance (gp_Pnt (1, 3, 0)), 1e-12);
  EXPECT_LT (End (aClockwise).Distance (gp_Pnt (3, 1, 0)), 1e-12);
  // The ends alone would also fit the three-quarter arc the other way round. The middle at 45
  // degrees, 1 + 2 * cos (45) = 1 + sqrt (2) in x and y, settles the direction.
  EXPECT_LT (aClockwise->Value (0.5 * (aClockwise->FirstParameter() + aClockwise->LastParameter()))
                 .Distance (gp_Pnt (1 + std::sqrt (2.0), 1 + std::sqrt (2.0), 0)),
             1e-12);
  const Handle (Geom_Curve) aCounter = MakeProfileArc (0.0, 0.0, 1.0, 0.0, M_PI);
  EXPECT_LT (Start (aCounter).Distance (gp_Pnt (1, 0, 0)), 1e-12);
  EXPECT_LT (End (aCounter).Distance (gp_Pnt (-1, 0, 0)), 1e-12);
  // Both half circles share these ends; a middle point near y = 1 shows that the positive sweep
  // took the upper one.
  EXPECT_GT (aCounter->Value (0.5 * (aCounter->FirstParameter() + aCounter->LastParameter())).Y(), 0.9);

  // Square corners give the four edges; a square of side 2r is a circle of four arcs.
  EXPECT_EQ (MakeRectangleCurves (0, 0, 4, 2, 0.0).size(), 4u);
  // Every side has 2 - 2 * 1 = 0 of straight length left, so all four edges drop out and the arcs
  // have to meet each other directly.
  const IFCGGeom_Profile::CurveList aRound = MakeRectangleCurves (0, 0, 2, 2, 1.0);
  ASSERT_EQ (aRound.size(), 4u);
  ExpectClosedChain (aRound);

  IFCGGeom_Profile::CurveList anOuter = MakeRectangleCurves (0, 0, 4, 2, 0.5);
  // The arguments are the lower left and the upper right corner; this loop starts at the top left
  // one, (1, 1.5).
  IFCGGeom_Profile::LoopList anInner (1, MakeRectangleCurves (1, 0.5, 3, 1.5, 0.0));
  // Taken before the profile is built, to show afterwards that the profile holds this very curve.
  const Handle (Geom_Curve) aFirst = anOuter[0];
  const Handle (IFCGGeom_Profile) aProfile = new IFCGGeom_Profile (anOuter, anInner);
  gp_Trsf aShift;
  aShift.SetTranslation (gp_Vec (10, 0, 0));
  aProfile->Transform (aShift);
  // The handle is the same and its points have moved: Transform changes the curves for everyone
  // who shares them. A profile shared with others has to be copied before it is transformed, as
  // derived profiles do with their parent's curves.
  EXPECT_EQ (aProfile->OuterCurves()[0], aFirst);
  EXPECT_LT (Start (aFirst).Distance (gp_Pnt (10.5, 2, 0)), 1e-12);
  // The inner loops move with the outline, here from (1, 1.5) to (11, 1.5); otherwise the hole
  // would stay behind.
  EXPECT_LT (Start (aProfile->InnerLoops()[0][0]).Distance (gp_Pnt (11, 1.5, 0)), 1e-12);
}

// The rectangle, circle and derived profiles of the real files: closed outlines whose faces
// are valid and have the closed-form areas (in the files' units); a derived profile copies a
// parent that converts and reports one that does not.
TEST (IFCGGeom_Profile, Corpus)
{
  MIROL_REQUIRE_SHARED();
  const char* const aFiles[] = {"duplex.ifc", "surface-curve-swept.ifc", "open-house-ifc4.ifc", "example.ifc"};
  // The counters run over all files together, so the function below captures them by reference.
  int aRectangles = 0;
  int aCircles = 0;
  int aDerived = 0;
  IFCGGeom_ForEachCorpusModel (aFiles, [&] (IFCBase_Model& theModel) {
    // A new generator for each model, so that the messages checked at the end belong to this model
    // alone.
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create();
    for (const auto& anEntry : theModel.Entities()) {
      const P21Schema_BaseEntity* const anEntity = anEntry.Entity.get();
      const auto* aRectangle = dynamic_cast<const IFCSchema_IfcRectangleProfileDef*> (anEntity);
      const auto* aCircle = dynamic_cast<const IFCSchema_IfcCircleProfileDef*> (anEntity);
      const auto* aDerivedProfile = dynamic_cast<const IFCSchema_IfcDerivedProfileDef*> (anEntity);
      if (!aRectangle && !aCircle && !aDerivedProfile) {
        continue;
      }
      SCOPED_TRACE ("#" + std::to_string (anEntry.Key));
      Handle (Standard_Transient) aResult;
      const bool isPasted = PasteEntity (*aGenerator, anEntry.Entity, aResult);
      const Handle (IFCGGeom_Profile) aProfile = Handle (IFCGGeom_Profile)::DownCast (aResult);
      if (aDerivedProfile) {
        ++aDerived;
        Handle (Standard_Transient) aParent;
        // The parent is pasted on its own as the reference: the derived profile has to succeed
        // exactly when its parent does.
        if (PasteEntity (*aGenerator, aDerivedProfile->ParentProfile, aParent)) {
          ASSERT_TRUE (isPasted);
          ASSERT_FALSE (aProfile.IsNull());
          EXPECT_EQ (aProfile->OuterCurves().size(), Handle (IFCGGeom_Profile)::DownCast (aParent)->OuterCurves().size());
        } else {
          EXPECT_FALSE (isPasted);
        }
        // The face and area checks below are for rectangles and circles only; the geometry of
        // derived profiles is covered by the Derived test.
        continue;
      }
      // A failed assertion leaves only this function, so the remaining entities of the model are
      // skipped and the totals at the end fall short as well.
      ASSERT_TRUE (isPasted);
      ASSERT_FALSE (aProfile.IsNull());
      ExpectClosedChain (aProfile->OuterCurves());
      const TopoDS_Face aFace = ProfileFace (*aProfile);
      ASSERT_FALSE (aFace.IsNull());
      EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
      if (aRectangle) {
        ++aRectangles;
        // XDim and YDim are the raw numbers of the file. They can be compared directly because no
        // unit coefficient was handed to this generator.
        EXPECT_NEAR (TopoTest_Area (aFace), aRectangle->XDim * aRectangle->YDim, 1e-9 * aRectangle->XDim * aRectangle->YDim);
      } else {
        ++aCircles;
        EXPECT_NEAR (TopoTest_Area (aFace), M_PI * aCircle->Radius * aCircle->Radius, 1e-9 * aCircle->Radius * aCircle->Radius);
      }
    }
    // Messages only for derived profiles whose parent does not convert.
    for (const Base_GeneratorV2::Message& aMessage : aGenerator->Messages()) {
      // A message from a rectangle or a circle would have another text and fail here, even if the
      // profile itself came out right.
      EXPECT_EQ (TCollection_AsciiString (aMessage.Text), "Failed to convert the parent profile");
    }
  });
  // Exact totals show that the loop really met the profiles, since a loop that finds nothing would
  // pass every check above. They depend on the list of files and have to change with it. Derived
  // profiles are counted before their parent is tried, so the 7 would include any that fail.
  EXPECT_EQ (aRectangles, 322);
  EXPECT_EQ (aCircles, 8);
  EXPECT_EQ (aDerived, 7);
}
