#include <IFCGGeom_Profile.hxx>
#include <IFCGTopo_Helper.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCGTopo_SweepFace.hxx>

#include "IFCGTopo_TestShapes.hxx"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ShapeFix_Face.hxx>
#include <GC_MakeSegment.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp.hxx>
#include <gp_Pln.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace mirol {
namespace {

using namespace internal;
using Curves = Base_Vector<Handle (Geom_Curve)>;

Handle (Geom_Curve) Segment (double theX1, double theY1, double theX2, double theY2)
{
  const Handle (Geom_TrimmedCurve) aSegment = GC_MakeSegment (gp_Pnt (theX1, theY1, 0), gp_Pnt (theX2, theY2, 0)).Value();
  return Handle (Geom_Curve) (aSegment);
}

//! The closed polygon through the points (the last one joined back to the first).
Curves Polygon (const std::vector<std::pair<double, double>>& thePoints)
{
  Curves aCurves;
  for (size_t i = 0; i < thePoints.size(); ++i) {
    const auto& a = thePoints[i];
    const auto& b = thePoints[(i + 1) % thePoints.size()];
    aCurves.push_back (Segment (a.first, a.second, b.first, b.second));
  }
  return aCurves;
}

double MaxEdgeTolerance (const TopoDS_Shape& theShape)
{
  double aMax = 0.0;
  for (TopExp_Explorer anExp (theShape, TopAbs_EDGE); anExp.More(); anExp.Next()) {
    aMax = std::max (aMax, BRep_Tool::Tolerance (TopoDS::Edge (anExp.Current())));
  }
  return aMax;
}

//! The (sorted) lengths of the face's edges.
std::vector<double> EdgeLengths (const TopoDS_Face& theFace)
{
  std::vector<double> aLengths;
  for (TopExp_Explorer anExp (theFace, TopAbs_EDGE); anExp.More(); anExp.Next()) {
    aLengths.push_back (TopoTest_Length (anExp.Current()));
  }
  std::sort (aLengths.begin(), aLengths.end());
  return aLengths;
}

//! A face on z = 0 whose only wire holds theEdges as given (connected or not).
TopoDS_Face FaceOfEdges (const std::vector<TopoDS_Edge>& theEdges)
{
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  for (const TopoDS_Edge& anEdge : theEdges) {
    aBuilder.Add (aWire, anEdge);
  }
  TopoDS_Face aFace = BRepBuilderAPI_MakeFace (gp_Pln (gp::XOY()));
  aBuilder.Add (aFace, aWire);
  return aFace;
}

TopoDS_Edge Edge (double theX1, double theY1, double theX2, double theY2)
{
  return BRepBuilderAPI_MakeEdge (gp_Pnt (theX1, theY1, 0), gp_Pnt (theX2, theY2, 0));
}

TEST (IFCGTopo_SweepFace, RectangleWithCircularHole)
{
  Base_Vector<Curves> aHoles (1);
  aHoles[0].push_back (new Geom_Circle (gp_Ax2 (gp_Pnt (5, 3, 0), gp::DZ()), 1.0));
  const IFCGGeom_Profile aProfile (Polygon ({{0, 0}, {10, 0}, {10, 6}, {0, 6}}), aHoles);
  const TopoDS_Face aFace = IFCGTopo_Helper::MakeSweepFaceFromProfile (aProfile, 1e-7);
  ASSERT_FALSE (aFace.IsNull());
  EXPECT_TRUE (BRepCheck_Analyzer (aFace, true).IsValid());
  EXPECT_EQ (TopoTest_Count (aFace, TopAbs_WIRE), 2);
  EXPECT_NEAR (TopoTest_Area (aFace), 60.0 - M_PI, 1e-6);
  // The face lies on z = 0 with normal +Z.
  const Handle (Geom_Surface) aSurface = BRep_Tool::Surface (aFace);
  const Handle (Geom_Plane) aPlane = Handle (Geom_Plane)::DownCast (aSurface);
  ASSERT_FALSE (aPlane.IsNull());
  EXPECT_NEAR (aPlane->Location().Z(), 0.0, 1e-12);
  EXPECT_TRUE (aPlane->Axis().Direction().IsEqual (gp::DZ(), 1e-12));
  EXPECT_EQ (aFace.Orientation(), TopAbs_FORWARD);
  // A valid face skips the repair, which would have raised every tolerance to 1e-5.
  EXPECT_LT (MaxEdgeTolerance (aFace), 1e-5);
}

TEST (IFCGTopo_SweepFace, ClockwiseOutlineIsTurned)
{
  // A mirrored profile winds clockwise: the orientation fix makes its area positive.
  const IFCGGeom_Profile aProfile (Polygon ({{0, 0}, {0, 4}, {3, 4}, {3, 0}}), {});
  const TopoDS_Face aFace = IFCGTopo_Helper::MakeSweepFaceFromProfile (aProfile, 1e-7);
  ASSERT_FALSE (aFace.IsNull());
  EXPECT_TRUE (BRepCheck_Analyzer (aFace, true).IsValid());
  EXPECT_NEAR (TopoTest_Area (aFace), 12.0, 1e-9);
}

TEST (IFCGTopo_SweepFace, OpenChainsGiveNoFace)
{
  // A hole whose chain leaves a gap of 5 % of its side discards the whole face.
  Base_Vector<Curves> aHoles (1);
  aHoles[0] = {Segment (2, 2, 4, 2), Segment (4, 2, 4, 4), Segment (4, 4, 2, 4), Segment (2, 4, 2, 2.1)};
  EXPECT_TRUE (IFCGTopo_Helper::MakeSweepFaceFromProfile (
                   IFCGGeom_Profile (Polygon ({{0, 0}, {10, 0}, {10, 6}, {0, 6}}), aHoles), 1e-7)
                   .IsNull());
  // So does an outline with such a gap, and an empty outline.
  const Curves anOpen = {Segment (0, 0, 2, 0), Segment (2, 0, 2, 2), Segment (2, 2, 0, 0.1)};
  EXPECT_TRUE (IFCGTopo_Helper::MakeSweepFaceFromProfile (IFCGGeom_Profile (anOpen, {}), 1e-7).IsNull());
  // An empty outline or an empty hole (a chain whose segments were all too short) bounds
  // nothing: no face rather than the unbounded plane.
  EXPECT_TRUE (IFCGTopo_Helper::MakeSweepFaceFromProfile (IFCGGeom_Profile (Curves(), {}), 1e-7).IsNull());
  EXPECT_TRUE (IFCGTopo_Helper::MakeSweepFaceFromProfile (
                   IFCGGeom_Profile (Polygon ({{0, 0}, {10, 0}, {10, 6}, {0, 6}}), Base_Vector<Curves> (1)), 1e-7)
                   .IsNull());
}

TEST (IFCGTopo_SweepFace, CrossingOutlineIsRepairedWithoutThrowing)
{
  // A bow tie: the two diagonals cross at (5, 5).
  const IFCGGeom_Profile aProfile (Polygon ({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), {});
  TopoDS_Face aFace;
  ASSERT_NO_THROW (aFace = IFCGTopo_Helper::MakeSweepFaceFromProfile (aProfile, 1e-7));
  EXPECT_FALSE (aFace.IsNull());
}

TEST (IFCGTopo_SweepFace, CrossingEdgesAreCutBackAtTheCrossing)
{
  const double aHalfDiagonal = std::sqrt (50.0);
  TopoDS_Face aFace =
      FaceOfEdges ({Edge (0, 0, 10, 10), Edge (10, 10, 10, 0), Edge (10, 0, 0, 10), Edge (0, 10, 0, 0)});
  IFCGTopo_Helper::FindAndSplitSectingEdges (aFace);
  // Each diagonal keeps one half (of equal length: the second piece); the sides are untouched.
  const std::vector<double> aLengths = EdgeLengths (aFace);
  ASSERT_EQ (aLengths.size(), 4u);
  EXPECT_NEAR (aLengths[0], aHalfDiagonal, 1e-6);
  EXPECT_NEAR (aLengths[1], aHalfDiagonal, 1e-6);
  EXPECT_NEAR (aLengths[2], 10.0, 1e-9);
  EXPECT_NEAR (aLengths[3], 10.0, 1e-9);
  // Every tolerance was raised to at least 1e-5.
  for (TopExp_Explorer anExp (aFace, TopAbs_VERTEX); anExp.More(); anExp.Next()) {
    EXPECT_GE (BRep_Tool::Tolerance (TopoDS::Vertex (anExp.Current())), 1e-5);
  }

  // A T: the stem touching the bar at its middle cuts the bar back to its longer side.
  TopoDS_Face aTee = FaceOfEdges ({Edge (0, 0, 10, 0), Edge (4, 0, 4, 5)});
  IFCGTopo_Helper::FindAndSplitSectingEdges (aTee);
  const std::vector<double> aTeeLengths = EdgeLengths (aTee);
  ASSERT_EQ (aTeeLengths.size(), 2u);
  EXPECT_NEAR (aTeeLengths[0], 5.0, 1e-9);
  EXPECT_NEAR (aTeeLengths[1], 6.0, 1e-6);
}

TEST (IFCGTopo_SweepFace, LaterOverlappingEdgeLosesTheOverlap)
{
  TopoDS_Face aFace = FaceOfEdges ({Edge (0, 0, 6, 0), Edge (10, 0, 4, 0)});
  IFCGTopo_Helper::FindAndSplitSectingEdges (aFace);
  const std::vector<double> aLengths = EdgeLengths (aFace);
  ASSERT_EQ (aLengths.size(), 2u);
  EXPECT_NEAR (aLengths[0], 4.0, 1e-6); // the later edge, now from (10, 0) to (6, 0)
  EXPECT_NEAR (aLengths[1], 6.0, 1e-9);
  // The pieces no longer overlap: together they cover [0, 10] once.
  EXPECT_NEAR (TopoTest_Length (aFace), 10.0, 1e-6);
}

TEST (IFCGTopo_SweepFace, SplitEdgeAtVertexLeavesOtherCasesAlone)
{
  const TopoDS_Edge aBar = Edge (0, 0, 10, 0);
  TopoDS_Face aFace = FaceOfEdges ({aBar});
  // A vertex off the edge, an edge that is not in the face, a vertex at the edge's end.
  SplitEdgeAtVertex (aFace, aBar, BRepBuilderAPI_MakeVertex (gp_Pnt (5, 1, 0)));
  SplitEdgeAtVertex (aFace, Edge (0, 1, 10, 1), BRepBuilderAPI_MakeVertex (gp_Pnt (5, 1, 0)));
  SplitEdgeAtVertex (aFace, aBar, BRepBuilderAPI_MakeVertex (gp_Pnt (10, 0, 0)));
  EXPECT_NEAR (TopoTest_Length (aFace), 10.0, 1e-9);
  // On the edge: the longer piece stays.
  SplitEdgeAtVertex (aFace, aBar, BRepBuilderAPI_MakeVertex (gp_Pnt (3, 0, 0)));
  EXPECT_NEAR (TopoTest_Length (aFace), 7.0, 1e-6);
  // The face no longer holds aBar: a second split finds nothing to replace.
  SplitEdgeAtVertex (aFace, aBar, BRepBuilderAPI_MakeVertex (gp_Pnt (8, 0, 0)));
  EXPECT_NEAR (TopoTest_Length (aFace), 7.0, 1e-6);
  TopoDS_Face aNull;
  ASSERT_NO_THROW (IFCGTopo_Helper::FindAndSplitSectingEdges (aNull));
}

//! The face on z = 0 of a closed outline as the profile road builds it before any check:
//! the wire of the curves, the face on it, its orientation fixed.
TopoDS_Face UncheckedFace (const Curves& theCurves)
{
  const TopoDS_Wire aWire = MakeWireFromCurves (theCurves, true);
  BRepBuilderAPI_MakeFace aMaker (gp_Pln (gp::XOY()), aWire, true);
  ShapeFix_Face aFix (aMaker.Face());
  aFix.FixOrientation();
  return aFix.Face();
}

//! A wavy circle of theCount points about the origin.
std::vector<std::pair<double, double>> WavyCircle (int theCount)
{
  std::vector<std::pair<double, double>> aPoints;
  for (int i = 0; i < theCount; ++i) {
    const double anAngle = 2.0 * M_PI * i / theCount;
    const double aRadius = 100.0 + 5.0 * std::sin (7.0 * anAngle);
    aPoints.emplace_back (aRadius * std::cos (anAngle), aRadius * std::sin (anAngle));
  }
  return aPoints;
}

std::vector<std::pair<double, double>> Reversed (std::vector<std::pair<double, double>> thePoints)
{
  std::reverse (thePoints.begin(), thePoints.end());
  return thePoints;
}

double ShoelaceArea (const std::vector<std::pair<double, double>>& thePoints)
{
  double aSum = 0.0;
  for (std::size_t i = 0; i < thePoints.size(); ++i) {
    const auto& a = thePoints[i];
    const auto& b = thePoints[(i + 1) % thePoints.size()];
    aSum += a.first * b.second - b.first * a.second;
  }
  return std::abs (aSum) / 2.0;
}

// The quick check passes plain outlines, and only faces that the full analysis finds valid;
// what it cannot pass (edges that cross, touch or fold back, curved edges side by side) is
// left to the full analysis and the repair.
TEST (IFCGTopo_SweepFace, QuickCheckPassesOnlyValidFaces)
{
  Curves aCircle;
  aCircle.push_back (new Geom_Circle (gp::XOY(), 2.0));
  const struct
  {
    const char* Name;
    Curves Outline;
    bool IsPlain;
  } aCases[] = {
      {"square", Polygon ({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), true},
      {"clockwise L", Polygon ({{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 0}}), true},
      {"1,000 points", Polygon (WavyCircle (1000)), true},
      {"1,000 points clockwise", Polygon (Reversed (WavyCircle (1000))), true},
      {"a point on the way of a straight edge", Polygon ({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}), true},
      {"one circle", aCircle, true},
      {"bow tie", Polygon ({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), false},
      {"a far edge crossing the first", Polygon ({{0, 0}, {4, 0}, {4, 3}, {1, 3}, {1, -1}, {0, -1}}), false},
      {"a vertex on a far edge", Polygon ({{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}), false},
      {"two loops touching at a vertex", Polygon ({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}),
       false},
      {"a spike folding back", Polygon ({{0, 0}, {2, 0}, {2, 1}, {3, 1}, {2, 1}, {0, 1}}), false},
      {"rounded corners", MakeRectangleCurves (0, 0, 4, 2, 0.5), false},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const TopoDS_Face aFace = UncheckedFace (aCase.Outline);
    ASSERT_FALSE (aFace.IsNull());
    const bool isPlain = IFCGTopo_Helper::IsPlainProfileFace (aFace);
    EXPECT_EQ (isPlain, aCase.IsPlain);
    if (isPlain) {
      EXPECT_TRUE (BRepCheck_Analyzer (aFace, true).IsValid());
    }
  }
  // A face with a hole is left to the full analysis.
  TopoDS_Face aHoled = UncheckedFace (Polygon ({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}));
  BRepBuilderAPI_MakeFace aMaker (aHoled, TopoDS::Wire (MakeWireFromCurves (aCircle, true).Reversed()));
  EXPECT_FALSE (IFCGTopo_Helper::IsPlainProfileFace (aMaker.Face()));
  EXPECT_FALSE (IFCGTopo_Helper::IsPlainProfileFace (TopoDS_Face()));
}

// A large outline passes the quick check: the face is the polygon, valid, of its area.
TEST (IFCGTopo_SweepFace, LargeOutlineKeepsItsArea)
{
  const std::vector<std::pair<double, double>> aPoints = WavyCircle (20000);
  const IFCGGeom_Profile aProfile (Polygon (aPoints), IFCGGeom_Profile::LoopList());
  const TopoDS_Face aFace = IFCGTopo_Helper::MakeSweepFaceFromProfile (aProfile, 1e-7);
  ASSERT_FALSE (aFace.IsNull());
  EXPECT_EQ (TopoTest_Count (aFace, TopAbs_EDGE), 20000);
  EXPECT_NEAR (TopoTest_Area (aFace), ShoelaceArea (aPoints), 1e-9 * ShoelaceArea (aPoints));
}

}
}
