/*
 * Builds planar faces from wires, wires from curve lists and 3D curves from 2D ones. PlanarFace
 * samples the wire, fits a plane through three samples, checks all of them against it, raises
 * vertex and edge tolerances and only then makes the face. The raises write to shapes that other
 * results may share, so they run under SharedShapeLock, whose single mutex serves the whole
 * process. The face and wire builders report failure by returning a null shape.
 */
#include <IFCGTopo_TopologyDeps.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI.hxx>
#include <Geom_Plane.hxx>
#include <ShapeExtend_WireData.hxx>
#include <ShapeFix_Wire.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pln.hxx>

#include <mutex>

namespace mirol {
namespace internal {
namespace IFCGTopo_Deps {

namespace {
std::mutex& TheSharedShapeMutex()
{
  static std::mutex aMutex;
  return aMutex;
}
}

// The mutex is not recursive: a thread that already holds a SharedShapeLock must not create
// another or call PlanarFace, which takes one itself.
struct SharedShapeLock::Impl
{
  std::lock_guard<std::mutex> Guard {TheSharedShapeMutex()};
};

// The generator is not consulted, so locks made for different generators exclude each other too.
SharedShapeLock::SharedShapeLock (Base_GeneratorV2&) : myImpl (new Impl()) {}
SharedShapeLock::~SharedShapeLock() = default;

TopoDS_Face PlanarFace (const TopoDS_Wire& theWire, double theTolerance, Base_GeneratorV2& theGenerator)
{
  std::vector<gp_Pnt> aPoints;
  for (TopoDS_Iterator anIt (theWire); anIt.More(); anIt.Next()) {
    double aFirst = 0.0, aLast = 0.0;
    const Handle (Geom_Curve) aCurve = BRep_Tool::Curve (TopoDS::Edge (anIt.Value()), aFirst, aLast);
    if (aCurve.IsNull()) {
      continue;
    }
    aPoints.push_back (aCurve->Value (aFirst));
    aPoints.push_back (aCurve->Value (aFirst + (aLast - aFirst) / 2));
    aPoints.push_back (aCurve->Value (aLast));
  }
  if (aPoints.size() < 2) {
    return TopoDS_Face();
  }
  const gp_Pnt aP0 = aPoints.front();
  gp_Pnt anA = aP0;
  for (const gp_Pnt& aPoint : aPoints) {
    if (aPoint.SquareDistance (aP0) > anA.SquareDistance (aP0)) {
      anA = aPoint;
    }
  }
  // Compares squared lengths: samples all within about 1e-7 of aP0 span no plane.
  if (anA.SquareDistance (aP0) < 9.999999999999998e-15) {
    return TopoDS_Face();
  }
  const gp_Vec anU (aP0, anA);
  gp_Vec aV;
  // Starting below zero lets the first sample set aV even when its cross product is zero.
  double aBest = -1.0;
  for (const gp_Pnt& aPoint : aPoints) {
    const double aNorm = anU.Crossed (gp_Vec (aP0, aPoint)).SquareMagnitude();
    if (aNorm > aBest) {
      aBest = aNorm;
      aV = gp_Vec (aP0, aPoint);
    }
  }
  // The length test must come first: with collinear samples aV can be the zero vector, from which
  // gp_Dir raises an exception.
  if (aV.SquareMagnitude() < 1e-7 || gp_Dir (anU).Angle (gp_Dir (aV)) < 1e-12) {
    return TopoDS_Face();
  }
  const gp_Dir aNormal (anU.Crossed (aV));
  for (const gp_Pnt& aPoint : aPoints) {
    if (std::abs (gp_Vec (aP0, aPoint).Dot (gp_Vec (aNormal))) > theTolerance) {
      return TopoDS_Face();
    }
  }
  {
    SharedShapeLock aLock (theGenerator);
    BRep_Builder aBuilder;
    for (TopoDS_Iterator anIt (theWire); anIt.More(); anIt.Next()) {
      const TopoDS_Edge& anEdge = TopoDS::Edge (anIt.Value());
      for (TopoDS_Iterator aVertices (anEdge); aVertices.More(); aVertices.Next()) {
        const TopoDS_Vertex& aVertex = TopoDS::Vertex (aVertices.Value());
        // A vertex 0.002 off the plane needs 0.0020001. Tolerances only grow, and an edge ends up
        // covering the farther of its vertices.
        const double aD = std::abs (gp_Vec (aP0, BRep_Tool::Pnt (aVertex)).Dot (gp_Vec (aNormal))) + 1e-7;
        if (BRep_Tool::Tolerance (aVertex) < aD) {
          aBuilder.UpdateVertex (aVertex, aD);
        }
        if (BRep_Tool::Tolerance (anEdge) < aD) {
          aBuilder.UpdateEdge (anEdge, aD);
        }
      }
    }
  }
  // The sign of aNormal is arbitrary, and MakeFace reverses a wire that would bound the infinite
  // outside. For a unit square running (0,0), (1,0), (1,1), (0,1), anA is (1,1) and aV is (1,0),
  // so aNormal is -Z; the wire comes back reversed and the second pass uses +Z.
  for (int aPass = 0; aPass < 2; ++aPass) {
    const Handle (Geom_Plane) aPlane = new Geom_Plane (gp_Pln (aP0, aPass == 0 ? aNormal : aNormal.Reversed()));
    BRepBuilderAPI_MakeFace aMaker (aPlane, theWire, true);
    if (!aMaker.IsDone()) {
      return TopoDS_Face();
    }
    const TopoDS_Face aFace = aMaker.Face();
    TopoDS_Iterator aWires (aFace);
    if (aPass == 1 || (aWires.More() && aWires.Value().Orientation() == theWire.Orientation())) {
      return aFace;
    }
  }
  return TopoDS_Face();
}

// One curve that yields no edge discards the whole wire. Edges are added unconnected; FixConnected
// then makes neighbours share vertices.
TopoDS_Wire WireFromCurveList (const std::vector<Handle (Geom_Curve)>& theCurves)
{
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  for (const Handle (Geom_Curve)& aCurve : theCurves) {
    BRepBuilderAPI_MakeEdge aMaker (aCurve);
    if (!aMaker.IsDone()) {
      return TopoDS_Wire();
    }
    aBuilder.Add (aWire, aMaker.Edge());
  }
  ShapeFix_Wire aFixer;
  aFixer.Load (aWire);
  aFixer.FixConnected (1e-7);
  return aFixer.WireData()->Wire();
}

Handle (Geom_Curve) CurveTo3D (const Handle (Geom2d_Curve)& theCurve, double theFactor)
{
  // Scale changes the curve in place, so it must work on a copy to leave the caller's curve alone.
  // With factor 0.001 the point (2, 3) ends at (0.002, 0.003, 0).
  const Handle (Geom2d_Curve) aCopy = Handle (Geom2d_Curve)::DownCast (theCurve->Copy());
  aCopy->Scale (gp_Pnt2d (0, 0), theFactor);
  return GeomAPI::To3d (aCopy, gp_Pln (gp::XOY()));
}

}
}
}
