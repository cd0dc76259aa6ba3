// Planar faces and wires from curves: plane fit, tolerance raises, gap rules, reordering,
// and the raises of shared tolerances from several threads.

#include <IFCGTopo_PlanarFace.hxx>

#include <Algo_MakeBSplineHelper.hxx>

#include "IFCGTopo_TestShapes.hxx"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeSegment.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pln.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cmath>
#include <thread>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

Handle (Geom_Curve) Segment (const gp_Pnt& theFrom, const gp_Pnt& theTo)
{
  return Handle (Geom_Curve) (GC_MakeSegment (theFrom, theTo).Value());
}

//! A closed polygon of line edges through shared vertices, in the order of thePoints.
TopoDS_Wire Polygon (const std::vector<gp_Pnt>& thePoints)
{
  std::vector<TopoDS_Vertex> aVertices;
  for (const gp_Pnt& aPoint : thePoints) {
    aVertices.push_back (BRepBuilderAPI_MakeVertex (aPoint).Vertex());
  }
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  for (std::size_t i = 0; i < aVertices.size(); ++i) {
    aBuilder.Add (aWire, BRepBuilderAPI_MakeEdge (aVertices[i], aVertices[(i + 1) % aVertices.size()]).Edge());
  }
  return aWire;
}

//! The outward normal of a planar face (the plane's normal, turned for a reversed face).
gp_Dir FaceNormal (const TopoDS_Face& theFace)
{
  const BRepAdaptor_Surface aSurface (theFace);
  gp_Dir aNormal = aSurface.Plane().Axis().Direction();
  if (theFace.Orientation() == TopAbs_REVERSED) {
    aNormal.Reverse();
  }
  return aNormal;
}

//! True when each edge of theWire (in order) starts where the one before ends, and the last
//! ends on the first vertex.
bool IsChainClosed (const TopoDS_Wire& theWire, int& theEdgeCount)
{
  const std::vector<TopoDS_Edge> anEdges = TopoTest_EdgesOf (theWire);
  theEdgeCount = static_cast<int> (anEdges.size());
  for (std::size_t i = 0; i < anEdges.size(); ++i) {
    const TopoDS_Vertex anEnd = TopExp::LastVertex (anEdges[i], true);
    const TopoDS_Vertex aNext = TopExp::FirstVertex (anEdges[(i + 1) % anEdges.size()], true);
    if (!anEnd.IsSame (aNext)) {
      return false;
    }
  }
  return !anEdges.empty();
}

}

// The plane fit and the orientation of the face, and the refusals.
TEST (IFCGTopo_PlanarFace, FaceTable)
{
  struct Case
  {
    const char* Name;
    std::vector<gp_Pnt> Points;
    double Tolerance;
    bool Made;
    gp_Dir Normal;
    bool Reversed = false; // the wire handed over reversed
    std::vector<int> Order {}; // the order the wire holds the edges in (none: as made)
  };
  const Case aCases[] = {
      {"square on z = 5, counter-clockwise", {{0, 0, 5}, {2, 0, 5}, {2, 2, 5}, {0, 2, 5}}, 1e-7, true, gp_Dir (0, 0, 1)},
      {"square on z = 5, clockwise", {{0, 0, 5}, {0, 2, 5}, {2, 2, 5}, {2, 0, 5}}, 1e-7, true, gp_Dir (0, 0, -1)},
      {"counter-clockwise square, wire reversed", {{0, 0, 5}, {2, 0, 5}, {2, 2, 5}, {0, 2, 5}}, 1e-7, true,
       gp_Dir (0, 0, -1), true},
      {"triangle starting at its obtuse corner", {{1, 0.2, 0}, {3, 0, 0}, {0, 0, 0}}, 1e-7, true, gp_Dir (0, 0, -1)},
      {"L shape, clockwise", {{0, 0, 1}, {0, 3, 1}, {1, 3, 1}, {1, 1, 1}, {3, 1, 1}, {3, 0, 1}}, 1e-7, true,
       gp_Dir (0, 0, -1)},
      {"L shape, edges out of order", {{0, 0, 1}, {3, 0, 1}, {3, 1, 1}, {1, 1, 1}, {1, 3, 1}, {0, 3, 1}}, 1e-7, true,
       gp_Dir (0, 0, 1), false, {0, 3, 2, 5, 4, 1}},
      {"L shape reversed, edges out of order", {{0, 0, 1}, {3, 0, 1}, {3, 1, 1}, {1, 1, 1}, {1, 3, 1}, {0, 3, 1}},
       1e-7, true, gp_Dir (0, 0, -1), true, {0, 3, 2, 5, 4, 1}},
      {"sliver of next to no area", {{0, 0, 0}, {1e4, 0, 0}, {1e4, 1e-6, 0}}, 1e-7, true, gp_Dir (0, 0, 1)},
      {"collinear triangle", {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}, 1e-7, false, gp_Dir()},
      {"back-and-forth edge pair", {{0, 0, 0}, {4, 1, 0}}, 1e-7, false, gp_Dir()},
      {"corner beyond the tolerance", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0.02}, {0, 10, 0}}, 0.001, false, gp_Dir()},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    TopoDS_Wire aPolygon = Polygon (aCase.Points);
    if (!aCase.Order.empty()) {
      // An order whose samples, taken edge by edge, wind the other way round.
      std::vector<TopoDS_Shape> anEdges;
      for (TopoDS_Iterator anIt (aPolygon); anIt.More(); anIt.Next()) {
        anEdges.push_back (anIt.Value());
      }
      BRep_Builder aBuilder;
      aBuilder.MakeWire (aPolygon);
      for (const int anIndex : aCase.Order) {
        aBuilder.Add (aPolygon, anEdges[anIndex]);
      }
    }
    const TopoDS_Wire aWire = aCase.Reversed ? TopoDS::Wire (aPolygon.Reversed()) : aPolygon;
    const TopoDS_Face aFace = MakePlanarFace (aWire, aCase.Tolerance);
    ASSERT_EQ (!aFace.IsNull(), aCase.Made);
    if (!aCase.Made) {
      continue;
    }
    EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
    EXPECT_TRUE (FaceNormal (aFace).IsEqual (aCase.Normal, 1e-9));
    EXPECT_GT (TopoTest_Area (aFace), 0.0);
    // The wire is kept as it runs: the normal comes from the plane, never from turning the wire.
    TopoDS_Iterator aWires (aFace, true, true);
    ASSERT_TRUE (aWires.More());
    EXPECT_EQ (aWires.Value().Orientation(), aWire.Orientation());
    // The face lies on the points' plane.
    const BRepAdaptor_Surface aSurface (aFace);
    EXPECT_NEAR (aSurface.Plane().Distance (aCase.Points.front()), 0.0, 1e-9);
  }
}

// Within the tolerance, every vertex and edge ends at least its distance from the fitted
// plane + 1e-7.
TEST (IFCGTopo_PlanarFace, RaisesTolerances)
{
  const std::vector<gp_Pnt> aPoints = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0.004}, {0, 10, 0}};
  // The plane is fitted through (0, 0, 0), (10, 10, 0.004) and (10, 0, 0): measure the
  // distances from the face's own plane.
  const TopoDS_Wire aWire = Polygon (aPoints);
  const TopoDS_Face aFace = MakePlanarFace (aWire, 0.01);
  ASSERT_FALSE (aFace.IsNull());
  const gp_Pln aPlane = BRepAdaptor_Surface (aFace).Plane();
  TopTools_IndexedMapOfShape aVertices;
  TopExp::MapShapes (aWire, TopAbs_VERTEX, aVertices);
  ASSERT_EQ (aVertices.Extent(), 4);
  int aRaised = 0;
  for (int i = 1; i <= aVertices.Extent(); ++i) {
    const TopoDS_Vertex& aVertex = TopoDS::Vertex (aVertices (i));
    const double aDistance = aPlane.Distance (BRep_Tool::Pnt (aVertex));
    EXPECT_GE (BRep_Tool::Tolerance (aVertex), aDistance + 1e-7 - 1e-12);
    aRaised += aDistance > 1e-4 ? 1 : 0;
  }
  EXPECT_GE (aRaised, 1);
  for (TopExp_Explorer anIt (aWire, TopAbs_EDGE); anIt.More(); anIt.Next()) {
    const TopoDS_Edge& anEdge = TopoDS::Edge (anIt.Current());
    TopoDS_Vertex aFirst, aLast;
    TopExp::Vertices (anEdge, aFirst, aLast);
    const double aDistance = std::max (aPlane.Distance (BRep_Tool::Pnt (aFirst)), aPlane.Distance (BRep_Tool::Pnt (aLast)));
    EXPECT_GE (BRep_Tool::Tolerance (anEdge), aDistance + 1e-7 - 1e-12);
  }
  EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
}

// The gap rules of a chain of curves and of a list of curves.
TEST (IFCGTopo_PlanarFace, WireTable)
{
  const gp_Pnt O (0, 0, 0);
  struct Case
  {
    const char* Name;
    std::vector<Handle (Geom_Curve)> Curves;
    bool Closed;
    int Edges; // -1: no wire
    int GapVertex; // the edge whose start vertex has the gap as tolerance, -1: none
    double Gap;
  };
  // A degenerate curve: a segment of 1e-10 from (100, 0) straight up.
  const Handle (Geom_Curve) aDegenerate =
      new Geom_TrimmedCurve (new Geom_Line (gp_Pnt (100, 0, 0), gp_Dir (0, 1, 0)), 0.0, 1e-10);
  // 100 long, but with a parameter range of 1e-10: no edge can be made on it.
  const Handle (Geom_Curve) aNoEdge = Algo_MakeBSplineHelper::MakeBSpline (
      1, {gp_Pnt (100, 0, 0), gp_Pnt (0, 100, 0)}, nullptr, {0.0, 1e-10}, {2, 2}, 0.0, nullptr);
  ASSERT_FALSE (aNoEdge.IsNull());
  // Starts 0.3 beyond the end of the segment before it, along its own direction.
  const gp_Pnt aShiftedStart = gp_Pnt (100, 0, 0).Translated (gp_Vec (gp_Dir (-1, 1, 0)) * 0.3);
  const Case aCases[] = {
      {"2 % gap", {Segment (O, {50, 0, 0}), Segment ({50, 2, 0}, {100, 2, 0})}, false, -1, -1, 0.0},
      {"0.5 gap", {Segment (O, {50, 0, 0}), Segment ({50, 0.5, 0}, {100, 0.5, 0})}, false, 2, 1, 0.5},
      {"closed triangle", {Segment (O, {100, 0, 0}), Segment ({100, 0, 0}, {0, 100, 0}), Segment ({0, 100, 0}, O)},
       true, 3, -1, 0.0},
      {"closing gap 0.3",
       {Segment (O, {100, 0, 0}), Segment ({100, 0, 0}, {0, 100, 0}), Segment ({0, 100, 0}, {0, 0.3, 0})}, true, 3,
       0, 0.3},
      {"closing gap 5",
       {Segment (O, {100, 0, 0}), Segment ({100, 0, 0}, {0, 100, 0}), Segment ({0, 100, 0}, {0, 5, 0})}, true, -1,
       -1, 0.0},
      {"gap along the next curve",
       {Segment (O, {100, 0, 0}), Segment (aShiftedStart, {0, 100, 0}), Segment ({0, 100, 0}, O)}, true, 3, 1, 0.3},
      {"gap of 1e-6 before the next curve's start",
       {Segment (O, {100, 0, 0}), Segment ({100.000001, 0, 0}, {200, 0, 0}), Segment ({200, 0, 0}, {200, 50, 0})},
       false, 3, 1, 1e-6},
      {"non-degenerate middle curve without an edge",
       {Segment (O, {100, 0, 0}), aNoEdge, Segment ({0, 100, 0}, O)}, true, -1, -1, 0.0},
      {"degenerate middle curve left out",
       {Segment (O, {100, 0, 0}), aDegenerate, Segment ({100, 1e-10, 0}, {100, 100, 0}), Segment ({100, 100, 0}, O)},
       true, 3, -1, 0.0},
      {"full circle", {Handle (Geom_Curve) (new Geom_Circle (gp_Ax2 (O, gp::DZ()), 5.0))}, true, 1, -1, 0.0},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const TopoDS_Wire aWire = MakeWireFromCurves (aCase.Curves, aCase.Closed);
    ASSERT_EQ (aWire.IsNull(), aCase.Edges < 0);
    if (aCase.Edges < 0) {
      continue;
    }
    std::vector<TopoDS_Edge> anEdges;
    for (TopoDS_Iterator anIt (aWire); anIt.More(); anIt.Next()) {
      anEdges.push_back (TopoDS::Edge (anIt.Value()));
    }
    ASSERT_EQ (static_cast<int> (anEdges.size()), aCase.Edges);
    for (std::size_t i = 0; i + 1 < anEdges.size(); ++i) {
      EXPECT_TRUE (TopExp::LastVertex (anEdges[i], true).IsSame (TopExp::FirstVertex (anEdges[i + 1], true)));
    }
    if (aCase.Closed) {
      EXPECT_TRUE (TopExp::LastVertex (anEdges.back(), true).IsSame (TopExp::FirstVertex (anEdges.front(), true)));
      const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (gp_Pln (gp::XOY()), aWire, true).Face();
      EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
    }
    if (aCase.GapVertex >= 0) {
      // The gap; + 1e-7 where the vertex lies beyond the curve's end.
      const double aTolerance = BRep_Tool::Tolerance (TopExp::FirstVertex (anEdges[aCase.GapVertex], true));
      EXPECT_GE (aTolerance, aCase.Gap - 1e-12);
      EXPECT_LE (aTolerance, aCase.Gap + 1e-7 + 1e-12);
    }
  }

  // A list of curves: made connected in the given order; a curve without an edge refuses it.
  const std::vector<Handle (Geom_Curve)> aList = {Segment (O, {10, 0, 0}), Segment ({10, 0, 0}, {10, 10, 0}),
                                                  Segment ({10, 10, 0}, O)};
  int anEdgeCount = 0;
  const TopoDS_Wire aListWire = MakeWireFromCurveList (aList);
  ASSERT_FALSE (aListWire.IsNull());
  EXPECT_TRUE (IsChainClosed (aListWire, anEdgeCount));
  EXPECT_EQ (anEdgeCount, 3);
  // Curves that give no edge: a null one, and an offset of a curve without a tangent at its
  // end (it cannot be evaluated there).
  const Handle (Geom_BSplineCurve) aStop = Algo_MakeBSplineHelper::MakeBSpline (
      2, {gp_Pnt (10, 10, 0), gp_Pnt (0, 10, 0), gp_Pnt (0, 10, 0)}, nullptr, {0.0, 1.0}, {3, 3}, 0.0, nullptr);
  ASSERT_FALSE (aStop.IsNull());
  const Handle (Geom_Curve) anUndefined = new Geom_OffsetCurve (aStop, 1.0, gp::DZ());
  for (const Handle (Geom_Curve)& aBad : {Handle (Geom_Curve)(), anUndefined}) {
    std::vector<Handle (Geom_Curve)> aBadList = aList;
    aBadList.insert (aBadList.begin() + 1, aBad);
    EXPECT_TRUE (MakeWireFromCurveList (aBadList).IsNull());
    EXPECT_TRUE (MakeWireFromCurves (aBadList, true).IsNull());
  }
}

// Three edges out of order come back ordered and connected.
TEST (IFCGTopo_PlanarFace, FixWireReorders)
{
  const gp_Pnt A (0, 0, 0), B (10, 0, 0), C (0, 10, 0);
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  aBuilder.Add (aWire, BRepBuilderAPI_MakeEdge (A, B).Edge());
  aBuilder.Add (aWire, BRepBuilderAPI_MakeEdge (C, A).Edge());
  aBuilder.Add (aWire, BRepBuilderAPI_MakeEdge (B, C).Edge());
  const TopoDS_Wire aFixed = FixWire (aWire, 1e-7);
  int anEdgeCount = 0;
  EXPECT_TRUE (IsChainClosed (aFixed, anEdgeCount));
  EXPECT_EQ (anEdgeCount, 3);
  const TopoDS_Face aFace = MakePlanarFace (aFixed, 1e-7);
  ASSERT_FALSE (aFace.IsNull());
  EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
  EXPECT_NEAR (TopoTest_Area (aFace), 50.0, 1e-9);
}

namespace {

//! A grid of theRows x theColumns quadrilaterals whose corners are lifted a little, with
//! vertices and edges shared between neighbours, and the tolerances they end with.
struct QuadGrid
{
  std::vector<TopoDS_Vertex> Vertices;
  std::vector<TopoDS_Edge> Edges;
  std::vector<TopoDS_Wire> Wires;

  QuadGrid (int theRows, int theColumns)
  {
    const int aWidth = theColumns + 1;
    for (int j = 0; j <= theRows; ++j) {
      for (int i = 0; i <= theColumns; ++i) {
        // Lifted by up to 0.003, differently for every vertex.
        const double aZ = 0.003 * std::fmod ((i * 7919 + j * 104729) * 0.618033988749895, 1.0);
        Vertices.push_back (BRepBuilderAPI_MakeVertex (gp_Pnt (i * 10.0, j * 10.0, aZ)).Vertex());
      }
    }
    auto aVertex = [&] (int i, int j) { return Vertices[j * aWidth + i]; };
    // Horizontal edges (i, j) -> (i + 1, j), then vertical ones (i, j) -> (i, j + 1).
    std::vector<TopoDS_Edge> aHorizontal, aVertical;
    for (int j = 0; j <= theRows; ++j) {
      for (int i = 0; i < theColumns; ++i) {
        aHorizontal.push_back (BRepBuilderAPI_MakeEdge (aVertex (i, j), aVertex (i + 1, j)).Edge());
      }
    }
    for (int j = 0; j < theRows; ++j) {
      for (int i = 0; i <= theColumns; ++i) {
        aVertical.push_back (BRepBuilderAPI_MakeEdge (aVertex (i, j), aVertex (i, j + 1)).Edge());
      }
    }
    Edges = aHorizontal;
    Edges.insert (Edges.end(), aVertical.begin(), aVertical.end());
    BRep_Builder aBuilder;
    for (int j = 0; j < theRows; ++j) {
      for (int i = 0; i < theColumns; ++i) {
        TopoDS_Wire aWire;
        aBuilder.MakeWire (aWire);
        aBuilder.Add (aWire, aHorizontal[j * theColumns + i]);
        aBuilder.Add (aWire, aVertical[j * aWidth + i + 1]);
        aBuilder.Add (aWire, aHorizontal[(j + 1) * theColumns + i].Reversed());
        aBuilder.Add (aWire, aVertical[j * aWidth + i].Reversed());
        Wires.push_back (aWire);
      }
    }
  }

  std::vector<double> Tolerances() const
  {
    std::vector<double> aResult;
    for (const TopoDS_Vertex& aVertex : Vertices) {
      aResult.push_back (BRep_Tool::Tolerance (aVertex));
    }
    for (const TopoDS_Edge& anEdge : Edges) {
      aResult.push_back (BRep_Tool::Tolerance (anEdge));
    }
    return aResult;
  }
};

}

// 1,000 faces that share vertices and edges, made on 8 threads, 50 times: every final
// tolerance equals that of the serial run.
TEST (IFCGTopo_PlanarFaceParallel, SharedTolerances)
{
  constexpr int THE_ROWS = 25;
  constexpr int THE_COLUMNS = 40;
  constexpr int THE_THREADS = 8;
  constexpr double THE_TOLERANCE = 0.01;

  QuadGrid aSerial (THE_ROWS, THE_COLUMNS);
  for (const TopoDS_Wire& aWire : aSerial.Wires) {
    ASSERT_FALSE (MakePlanarFace (aWire, THE_TOLERANCE).IsNull());
  }
  const std::vector<double> anExpected = aSerial.Tolerances();
  int aRaised = 0;
  for (const double aTolerance : anExpected) {
    aRaised += aTolerance > 1e-4 ? 1 : 0;
  }
  ASSERT_GT (aRaised, 100);

  // A context address of its own, as a generator's would be.
  const int aContextTag = 0;
  const auto* aContext = reinterpret_cast<const Base_GeneratorContext*> (&aContextTag);
  for (int aRun = 0; aRun < 50; ++aRun) {
    QuadGrid aGrid (THE_ROWS, THE_COLUMNS);
    std::atomic<std::size_t> aNext (0);
    std::atomic<int> aFailed (0);
    std::vector<std::thread> aThreads;
    for (int t = 0; t < THE_THREADS; ++t) {
      aThreads.emplace_back ([&] {
        for (std::size_t i = aNext++; i < aGrid.Wires.size(); i = aNext++) {
          if (MakePlanarFace (aGrid.Wires[i], THE_TOLERANCE, aContext).IsNull()) {
            ++aFailed;
          }
        }
      });
    }
    for (std::thread& aThread : aThreads) {
      aThread.join();
    }
    ASSERT_EQ (aFailed.load(), 0);
    ASSERT_EQ (aGrid.Tolerances(), anExpected) << "run " << aRun;
  }
}

