// Open and centre-line profiles on prepared curve results (the curve entities of the
// fixtures answer chosen 2D or 3D curve chains): open chains, the outline around a centre
// line on both of its paths, the sides of an offset wire in wire order, and the failures.

#include "IFCGGeom_SectionTestSupport.hxx"

#include <IFCGGeom_OpenProfiles.hxx>

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TopoDS_HShape.hxx>
#include <gp_Ax2d.hxx>
#include <gp_Dir2d.hxx>

using namespace mirol;
using namespace mirol::internal;

namespace {

const char* const THE_OFFSET_FAILURE = "Failed to convert centerline profile: couldn't create offsets";

//! A centre-line profile #1 of thickness theThickness on the curve #2 (whose result the
//! test prepares).
std::string CenterLine (const char* theThickness)
{
  return std::string ("#1=IFCCENTERLINEPROFILEDEF(.AREA.,$,#2,") + theThickness
       + ");#2=IFCPOLYLINE((#3,#4));#3=IFCCARTESIANPOINT((0.,0.));#4=IFCCARTESIANPOINT((1.,0.));";
}

const char* const THE_OPEN_PROFILE = "#1=IFCARBITRARYOPENPROFILEDEF(.CURVE.,$,#2);#2=IFCPOLYLINE((#3,#4));"
                                     "#3=IFCCARTESIANPOINT((0.,0.));#4=IFCCARTESIANPOINT((1.,0.));";

Handle (Geom2d_Curve) Segment2d (double x1, double y1, double x2, double y2)
{
  const gp_Vec2d aVector (x2 - x1, y2 - y1);
  return new Geom2d_TrimmedCurve (new Geom2d_Line (gp_Pnt2d (x1, y1), gp_Dir2d (aVector)), 0.0, aVector.Magnitude());
}

Handle (Geom_Curve) Segment3d (double x1, double y1, double x2, double y2)
{
  const gp_Vec aVector (x2 - x1, y2 - y1, 0.0);
  return new Geom_TrimmedCurve (new Geom_Line (gp_Pnt (x1, y1, 0.0), gp_Dir (aVector)), 0.0, aVector.Magnitude());
}

//! A 2D chain of segments through thePoints (x, y pairs).
Handle (TColGeom2d_HArray1OfCurve) Polyline2d (const std::vector<double>& thePoints)
{
  const int aCount = static_cast<int> (thePoints.size() / 2) - 1;
  const Handle (TColGeom2d_HArray1OfCurve) aChain = new TColGeom2d_HArray1OfCurve (1, aCount);
  for (int i = 0; i < aCount; ++i) {
    aChain->SetValue (i + 1, Segment2d (thePoints[2 * i], thePoints[2 * i + 1], thePoints[2 * i + 2],
                                        thePoints[2 * i + 3]));
  }
  return aChain;
}

void ExpectSegment (const Handle (Geom_Curve)& theCurve, double x1, double y1, double x2, double y2)
{
  const gp_Pnt aStart = IFCGGeom_StartOf (theCurve);
  const gp_Pnt anEnd = IFCGGeom_EndOf (theCurve);
  EXPECT_LT (aStart.Distance (gp_Pnt (x1, y1, 0)), 1e-9) << aStart.X() << ", " << aStart.Y();
  EXPECT_LT (anEnd.Distance (gp_Pnt (x2, y2, 0)), 1e-9) << anEnd.X() << ", " << anEnd.Y();
}

//! The outline is one closed chain whose face is valid and has theArea.
void ExpectOutline (const Handle (IFCGGeom_Profile)& theProfile, double theArea)
{
  ASSERT_FALSE (theProfile.IsNull());
  EXPECT_TRUE (theProfile->InnerLoops().empty());
  IFCGGeom_ExpectChain (theProfile->OuterCurves(), true);
  EXPECT_NEAR (std::abs (IFCGGeom_EnclosedArea (theProfile->OuterCurves())), theArea, 1e-9 * theArea);
  const TopoDS_Face aFace = IFCGGeom_ChainFace (theProfile->OuterCurves());
  ASSERT_FALSE (aFace.IsNull());
  EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
  EXPECT_NEAR (TopoTest_Area (aFace), theArea, 1e-9 * theArea);
}

//! A profile that fails: #1 of Data, with #2 (when there is one) answering Prepared.
struct FailureCase
{
  const char* Name;
  std::string Data;
  Handle (Standard_Transient) Prepared;
  const char* Text;
};

//! Each case gives no profile and one failure, its Text, reported on #1.
void ExpectFailures (const std::vector<FailureCase>& theCases)
{
  for (const FailureCase& aCase : theCases) {
    SCOPED_TRACE (aCase.Name);
    IFCGGeom_SectionRun aRun (aCase.Data);
    if (aRun.Entity (2)) {
      aRun.Prepare (2, aCase.Prepared);
    }
    EXPECT_TRUE (aRun.Paste().IsNull());
    const std::vector<std::string> aMessages = aRun.Messages();
    ASSERT_EQ (aMessages.size(), 1u);
    EXPECT_EQ (aMessages[0], aCase.Text);
    EXPECT_EQ (aRun.Generator->Messages()[0].Source, aRun.Entity (1));
    EXPECT_EQ (aRun.Generator->FailureCount(), 1u);
  }
}

}

// A single straight centre line: side A, the far cap, side B backwards, the near cap; in a
// millimetre and in a metre file.
TEST (IFCGGeom_CenterLineProfile, SingleLine)
{
  for (const bool inMetres : {false, true}) {
    SCOPED_TRACE (inMetres ? "metres" : "millimetres");
    IFCGGeom_SectionRun aRun (CenterLine (inMetres ? "0.002" : "2."), inMetres ? 1000.0 : 1.0);
    aRun.Prepare (2, Polyline2d ({0, 0, inMetres ? 0.01 : 10.0, 0}));
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    const IFCGGeom_Profile::CurveList& aCurves = aProfile->OuterCurves();
    ASSERT_EQ (aCurves.size(), 4u);
    ExpectSegment (aCurves[0], 0, -1, 10, -1);
    ExpectSegment (aCurves[1], 10, -1, 10, 1);
    ExpectSegment (aCurves[2], 10, 1, 0, 1);
    ExpectSegment (aCurves[3], 0, 1, 0, -1);
    // Without a corner each side is an offset curve of the centre line.
    EXPECT_TRUE (aCurves[0]->IsKind (STANDARD_TYPE (Geom_OffsetCurve)));
    EXPECT_TRUE (aCurves[2]->IsKind (STANDARD_TYPE (Geom_OffsetCurve)));
    ExpectOutline (aProfile, 20.0);
    EXPECT_TRUE (aRun.Messages().empty());
  }
}

// Centre lines with corners take the offsets of their wire: one closed outline of area
// thickness x length (the intersection joins gain at the outer corner what they lose at the
// inner one). The L is the case whose offset edges do not come in wire order.
TEST (IFCGGeom_CenterLineProfile, Corners)
{
  struct Case
  {
    const char* Name;
    std::vector<double> Points;
    double Length;
  };
  const double aCos60 = 0.5, aSin60 = std::sqrt (3.0) / 2.0;
  const Case aCases[] = {
      {"L", {0, 0, 10, 0, 10, 5}, 15},
      {"L turning right", {0, 0, 10, 0, 10, -5}, 15},
      {"U", {0, 0, 10, 0, 10, 5, 0, 5}, 25},
      {"Z", {0, 0, 10, 0, 10, 5, 20, 5}, 25},
      {"obtuse corner", {0, 0, 10, 0, 10 + 5 * aCos60, 5 * aSin60}, 15},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    IFCGGeom_SectionRun aRun (CenterLine ("2."));
    aRun.Prepare (2, Polyline2d (aCase.Points));
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ExpectOutline (aProfile, 2.0 * aCase.Length);
    EXPECT_TRUE (aRun.Messages().empty());
  }

  // A 3D chain is used as it is (already in millimetres, the thickness is scaled): its curves
  // are offset, never changed.
  const Handle (TColGeom_HArray1OfCurve) aChain = new TColGeom_HArray1OfCurve (1, 2);
  aChain->SetValue (1, Segment3d (0, 0, 10, 0));
  aChain->SetValue (2, Segment3d (10, 0, 10, 5));
  IFCGGeom_SectionRun aRun (CenterLine ("0.002"), 1000.0);
  aRun.Prepare (2, aChain);
  ExpectOutline (aRun.Paste(), 30.0);
  ExpectSegment (aChain->Value (1), 0, 0, 10, 0);
  ExpectSegment (aChain->Value (2), 10, 0, 10, 5);
}

// The sides of the L centre line (0, 0) -> (10, 0) -> (10, 5) at 1: A on the left, from the
// near end to the far end; B on the right, each curve reversed, in the same order, so that
// its last curve starts at the far end.
TEST (IFCGGeom_CenterLineProfile, OffsetSides)
{
  IFCGGeom_Profile::CurveList aCenterLine;
  aCenterLine.push_back (Segment3d (0, 0, 10, 0));
  aCenterLine.push_back (Segment3d (10, 0, 10, 5));
  const auto aSides = MakeCenterLineOffsetCurves (aCenterLine, 1.0);
  const IFCGGeom_Profile::CurveList& aA = aSides.first;
  const IFCGGeom_Profile::CurveList& aB = aSides.second;
  ASSERT_FALSE (aA.empty());
  ASSERT_FALSE (aB.empty());
  IFCGGeom_ExpectChain (aA, false);
  EXPECT_LT (IFCGGeom_StartOf (aA.front()).Distance (gp_Pnt (0, 1, 0)), 1e-7);
  EXPECT_LT (IFCGGeom_EndOf (aA.back()).Distance (gp_Pnt (9, 5, 0)), 1e-7);
  // B walked from last to first is the right side from the far end back to the near end.
  for (std::size_t i = 1; i < aB.size(); ++i) {
    EXPECT_LT (IFCGGeom_EndOf (aB[i]).Distance (IFCGGeom_StartOf (aB[i - 1])), 1e-7) << i;
  }
  EXPECT_LT (IFCGGeom_StartOf (aB.back()).Distance (gp_Pnt (11, 5, 0)), 1e-7);
  EXPECT_LT (IFCGGeom_EndOf (aB.front()).Distance (gp_Pnt (0, -1, 0)), 1e-7);
  // The outer corner at (11, -1) lies on side B.
  bool hasCorner = false;
  for (const Handle (Geom_Curve)& aCurve : aB) {
    hasCorner = hasCorner || IFCGGeom_StartOf (aCurve).Distance (gp_Pnt (11, -1, 0)) < 1e-7;
  }
  EXPECT_TRUE (hasCorner);

  // No wire, no sides.
  IFCGGeom_Profile::CurveList aBroken;
  aBroken.push_back (Segment3d (0, 0, 10, 0));
  aBroken.push_back (Segment3d (20, 0, 20, 5));
  const auto aNone = MakeCenterLineOffsetCurves (aBroken, 1.0);
  EXPECT_TRUE (aNone.first.empty());
  EXPECT_TRUE (aNone.second.empty());

  const Handle (Geom_Line) aLine = MakeLine (gp_Pnt (1, 2, 0), gp_Vec (0, 3, 0));
  EXPECT_LT (aLine->Value (2.0).Distance (gp_Pnt (1, 4, 0)), 1e-12);
}

// A line followed by a tangent arc has no corner: each curve is offset on its own.
TEST (IFCGGeom_CenterLineProfile, TangentArc)
{
  const Handle (TColGeom2d_HArray1OfCurve) aChain = new TColGeom2d_HArray1OfCurve (1, 2);
  aChain->SetValue (1, Segment2d (0, 0, 10, 0));
  aChain->SetValue (2, new Geom2d_TrimmedCurve (new Geom2d_Circle (gp_Ax2d (gp_Pnt2d (10, 5), gp_Dir2d (1, 0)), 5.0),
                                                -M_PI / 2.0, 0.0));
  IFCGGeom_SectionRun aRun (CenterLine ("2."));
  aRun.Prepare (2, aChain);
  const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
  ASSERT_FALSE (aProfile.IsNull());
  const IFCGGeom_Profile::CurveList& aCurves = aProfile->OuterCurves();
  ASSERT_EQ (aCurves.size(), 6u);
  for (const std::size_t i : {0u, 1u, 3u, 4u}) {
    EXPECT_TRUE (aCurves[i]->IsKind (STANDARD_TYPE (Geom_OffsetCurve))) << i;
  }
  ExpectSegment (aCurves[0], 0, -1, 10, -1);
  // The arc's right side has radius 6 and ends at (16, 5); the far cap runs to (14, 5).
  ExpectSegment (aCurves[2], 16, 5, 14, 5);
  ExpectOutline (aProfile, 2.0 * (10.0 + 5.0 * M_PI / 2.0));
}

// Centre-line profiles that fail, each with one message and no profile.
TEST (IFCGGeom_CenterLineProfile, Failures)
{
  const Handle (Standard_Transient) aLine = Polyline2d ({0, 0, 10, 0});
  ExpectFailures ({
      {"thickness 0", CenterLine ("0."), aLine, THE_OFFSET_FAILURE},
      {"negative thickness", CenterLine ("-2."), aLine, THE_OFFSET_FAILURE},
      {"no curve result", CenterLine ("2."), Handle (Standard_Transient)(), "Failed to convert the curve for a profile"},
      {"a shape instead of a curve", CenterLine ("2."), new TopoDS_HShape(), THE_OFFSET_FAILURE},
      {"a centre line that runs back on itself", CenterLine ("2."), Polyline2d ({0, 0, 10, 0, 5, 0}),
       THE_OFFSET_FAILURE},
      {"a centre line that runs back after a corner", CenterLine ("2."), Polyline2d ({-10, -10, 10, -10, 0, 0, 10, -10}),
       THE_OFFSET_FAILURE},
      {"null curve", "#1=IFCCENTERLINEPROFILEDEF(.AREA.,$,#99,2.);", Handle (Standard_Transient)(),
       "Missing attribute: Curve"},
  });
}

// The open profile is its curve's open chain, 2D curves scaled to millimetres, 3D curves
// shared; it has no face.
TEST (IFCGGeom_OpenProfile, Chain)
{
  {
    IFCGGeom_SectionRun aRun (THE_OPEN_PROFILE, 1000.0);
    aRun.Prepare (2, Polyline2d ({0, 0, 1, 0, 1, 1, 2, 1}));
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    ASSERT_EQ (aProfile->OuterCurves().size(), 3u);
    EXPECT_TRUE (aProfile->InnerLoops().empty());
    IFCGGeom_ExpectChain (aProfile->OuterCurves(), false);
    ExpectSegment (aProfile->OuterCurves()[0], 0, 0, 1000, 0);
    ExpectSegment (aProfile->OuterCurves()[2], 1000, 1000, 2000, 1000);
    EXPECT_TRUE (MakeWireFromCurves (aProfile->OuterCurves(), true).IsNull());
    EXPECT_TRUE (aRun.Messages().empty());
  }
  {
    IFCGGeom_SectionRun aRun (THE_OPEN_PROFILE, 1000.0);
    const Handle (Geom_Curve) aCurve = Segment3d (0, 0, 5, 5);
    aRun.Prepare (2, new BaseGGeom_Curve (aCurve));
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    ASSERT_EQ (aProfile->OuterCurves().size(), 1u);
    EXPECT_EQ (aProfile->OuterCurves()[0], aCurve);
  }
  {
    IFCGGeom_SectionRun aRun (THE_OPEN_PROFILE, 10.0);
    aRun.Prepare (2, new BaseGGeom_PCurve (Segment2d (1, 1, 2, 1)));
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    ASSERT_EQ (aProfile->OuterCurves().size(), 1u);
    ExpectSegment (aProfile->OuterCurves()[0], 10, 10, 20, 10);
  }
}

TEST (IFCGGeom_OpenProfile, Failures)
{
  ExpectFailures ({
      {"no curve result", THE_OPEN_PROFILE, Handle (Standard_Transient)(), "Failed to convert the curve for a profile"},
      {"a shape instead of a curve", THE_OPEN_PROFILE, new TopoDS_HShape(),
       "Failed to convert the curve to profile for a profile"},
      {"an empty chain", THE_OPEN_PROFILE, new TColGeom_HArray1OfCurve (1, 1),
       "Failed to convert the curve to profile for a profile"},
      {"null curve", "#1=IFCARBITRARYOPENPROFILEDEF(.CURVE.,$,#99);", Handle (Standard_Transient)(),
       "Missing attribute: Curve"},
  });
}
