#include <IFCGTopo_Edges.hxx>

#include <Algo_Edge.hxx>
#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <IFCGGeom_CurveTo3D.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcEdgeCurve.hxx>
#include <IFCSchema_IfcEdgeLoop.hxx>
#include <IFCSchema_IfcOrientedEdge.hxx>
#include <IFCSchema_IfcPolyLoop.hxx>
#include <IFCSchema_IfcCurve.hxx>
#include <IFCSchema_IfcPoint.hxx>
#include <IFCSchema_IfcVertex.hxx>
#include <IFCSchema_IfcVertexPoint.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <BRep_Builder.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_HShape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cfloat>
#include <vector>

namespace mirol {
namespace internal {

namespace {

IFCG_GeneratorContext* TopologyContext (Base_GeneratorV2& theGenerator)
{
  return dynamic_cast<IFCG_GeneratorContext*> (theGenerator.Context().get());
}

//! The 3D curve of an edge's curve result, by the kind of the result; null when none.
Handle(Geom_Curve) CurveOfResult (const Handle(Standard_Transient)& theResult, double theUnitCoef)
{
  if (const Handle(BaseGGeom_Curve) aCurve = Handle(BaseGGeom_Curve)::DownCast (theResult)) {
    return aCurve->Curve();
  }
  if (const Handle(BaseGGeom_PCurve) aCurve = Handle(BaseGGeom_PCurve)::DownCast (theResult)) {
    return aCurve->Curve().IsNull() ? Handle(Geom_Curve)() : Convert2DCurveTo3D (aCurve->Curve(), theUnitCoef);
  }
  if (const Handle(TColGeom_HArray1OfCurve) aCurves = Handle(TColGeom_HArray1OfCurve)::DownCast (theResult)) {
    return aCurves->IsEmpty() ? Handle(Geom_Curve)() : aCurves->First();
  }
  if (const Handle(TColGeom2d_HArray1OfCurve) aCurves = Handle(TColGeom2d_HArray1OfCurve)::DownCast (theResult)) {
    if (aCurves->IsEmpty() || aCurves->First().IsNull()) {
      return Handle(Geom_Curve)();
    }
    return Convert2DCurveTo3D (aCurves->First(), theUnitCoef);
  }
  return Handle(Geom_Curve)();
}

//! True when theVertex lies within its tolerance of theCurve's point at theParameter.
bool IsAt (const Handle(Geom_Curve)& theCurve, double theParameter, const TopoDS_Vertex& theVertex)
{
  const double aTolerance = std::max (BRep_Tool::Tolerance (theVertex), Precision::Confusion());
  return theCurve->Value (theParameter).Distance (BRep_Tool::Pnt (theVertex)) <= aTolerance;
}

//! A periodic copy of a closed, non-periodic B-spline curve that runs through the same points;
//! null for another curve or when the copy would differ.
Handle(Geom_Curve) PeriodicCopy (const Handle(Geom_Curve)& theCurve)
{
  const Handle(Geom_BSplineCurve) aSpline = Handle(Geom_BSplineCurve)::DownCast (theCurve);
  if (aSpline.IsNull() || aSpline->IsPeriodic() || !aSpline->IsClosed()) {
    return Handle(Geom_Curve)();
  }
  try {
    Handle(Geom_BSplineCurve) aCopy = Handle(Geom_BSplineCurve)::DownCast (aSpline->Copy());
    aCopy->SetPeriodic();
    const double aFirst = aSpline->FirstParameter();
    const double aLast = aSpline->LastParameter();
    for (int i = 0; i <= 16; ++i) {
      const double aParameter = aFirst + (aLast - aFirst) * i / 16.0;
      if (aCopy->Value (aParameter).Distance (aSpline->Value (aParameter)) > Precision::Confusion()) {
        return Handle(Geom_Curve)();
      }
    }
    return Handle(Geom_Curve) (aCopy);
  } catch (const Standard_Failure&) {
    return Handle(Geom_Curve)();
  }
}

//! The edge of an IfcEdgeCurve from theStart to theEnd on theCurve.
//! On a periodic curve the edge runs from theStart in the curve's sense (theSameSense) or
//! against it, to theEnd; when the two vertices are one, over a whole period.
//! On a bounded curve the edge is the part between the two vertices, whatever theSameSense
//! says (tools write false on curves that run from the start to the end): only a closed
//! B-spline, on which the part through the curve's junction is meant when the sense and the
//! vertices' order disagree, is taken as periodic. An edge whose two vertices are one runs
//! over the whole closed curve.
TopoDS_Edge MakeEdgeOnCurve (const Handle(Geom_Curve)& theCurve, const TopoDS_Vertex& theStart,
                             const TopoDS_Vertex& theEnd, bool theSameSense)
{
  const std::pair<TopoDS_Vertex, TopoDS_Vertex> aVertices (theStart, theEnd);
  const std::pair<double, double> aProjected (-DBL_MAX, DBL_MAX);
  try {
    if (theCurve->IsPeriodic()) {
      return Algo_Edge::MakeEdge (theCurve, aVertices, aProjected, !theSameSense);
    }
    const bool isRing = theStart.IsSame (theEnd);
    const double aFirst = theCurve->FirstParameter();
    const double aLast = theCurve->LastParameter();
    if (isRing) {
      if (Precision::IsInfinite (aFirst) || Precision::IsInfinite (aLast)) {
        return TopoDS_Edge();
      }
      if (IsAt (theCurve, aFirst, theStart) && IsAt (theCurve, aLast, theStart)) {
        return theSameSense ? Algo_Edge::MakeEdge (theCurve, aVertices, std::make_pair (aFirst, aLast), false)
                            : Algo_Edge::MakeEdge (theCurve, aVertices, std::make_pair (aLast, aFirst), true);
      }
      // The vertex lies inside a closed curve: around from it, on the periodic copy.
      const Handle(Geom_Curve) aPeriodic = PeriodicCopy (theCurve);
      return aPeriodic.IsNull() ? TopoDS_Edge() : Algo_Edge::MakeEdge (aPeriodic, aVertices, aProjected, !theSameSense);
    }
    double aStartParameter = 0.0, anEndParameter = 0.0;
    if (!Algo_Edge::VertexParameter (theCurve, theStart, aStartParameter)
        || !Algo_Edge::VertexParameter (theCurve, theEnd, anEndParameter)) {
      return TopoDS_Edge();
    }
    const bool isAlong = aStartParameter < anEndParameter;
    if (isAlong != theSameSense) {
      const Handle(Geom_Curve) aPeriodic = PeriodicCopy (theCurve);
      if (!aPeriodic.IsNull()) {
        return Algo_Edge::MakeEdge (aPeriodic, aVertices, aProjected, !theSameSense);
      }
    }
    return Algo_Edge::MakeEdge (theCurve, aVertices, std::make_pair (aStartParameter, anEndParameter), !isAlong);
  } catch (const Standard_Failure&) {
    return TopoDS_Edge();
  }
}

//! The largest distance (mm) from an edge's curve at which a vertex is taken as the
//! edge's end: a vertex written from a B-rep lies within the B-rep's tolerance of its
//! edges' curves (a few 1e-6 mm after booleans), not on them.
constexpr double THE_MAX_END_GAP = 1e-4;

//! Raises the tolerance of each of theVertices that lies off theCurve by more than the
//! confusion tolerance and at most THE_MAX_END_GAP to that distance; true when one was.
bool CoverEndGaps (const Handle (Geom_Curve)& theCurve, const TopoDS_Vertex (&theVertices)[2],
                   const Base_GeneratorV2& theGenerator)
{
  bool isRaised = false;
  for (const TopoDS_Vertex& aVertex : theVertices) {
    GeomAPI_ProjectPointOnCurve aProjector (BRep_Tool::Pnt (aVertex), theCurve);
    if (aProjector.NbPoints() < 1) {
      continue;
    }
    const double aGap = aProjector.LowerDistance();
    if (aGap > Precision::Confusion() && aGap <= THE_MAX_END_GAP) {
      // The vertex may be shared with edges converted on other threads.
      IFCGTopo_SharedShapeLock aLock (theGenerator);
      RaiseTolerance (aVertex, aGap * 1.001);
      isRaised = true;
    }
  }
  return isRaised;
}

}

void IFCGTopo_Edges::CartesianPoint (const IFCSchema_IfcCartesianPoint& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  const auto& aCoordinates = theEntity.Coordinates;
  IFCG_GeneratorContext* aContext = TopologyContext (theScope.Generator());
  if (aCoordinates.empty() || !aContext) {
    return;
  }
  const double aCoef = theScope.Generator().UnitCoef();
  double aXYZ[3] = {0.0, 0.0, 0.0};
  for (std::size_t i = 0; i < 3 && i < aCoordinates.size(); ++i) {
    aXYZ[i] = aCoordinates[i] * aCoef;
  }
  Handle(TopoDS_HShape) aVertex;
  aContext->FindOrMakeVertex (aVertex, gp_Pnt (aXYZ[0], aXYZ[1], aXYZ[2]));
  if (aVertex.IsNull() || aVertex->Shape().IsNull()) {
    return;
  }
  theScope.SetResult (aVertex);
}

void IFCGTopo_Edges::VertexPoint (const IFCSchema_IfcVertexPoint& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  Handle(Standard_Transient) aPoint;
  TopoDS_Shape aVertex;
  if (theScope.Paste (theEntity.VertexGeometry, aPoint)) {
    bool isShape = false;
    aVertex = IFCGTopo_ShapeOf (aPoint, isShape);
  }
  if (aVertex.IsNull() || aVertex.ShapeType() != TopAbs_VERTEX) {
    theScope.Fail ("Failed to convert the point of a vertex");
    return;
  }
  theScope.SetResult (aPoint);
}

void IFCGTopo_Edges::EdgeCurve (const IFCSchema_IfcEdgeCurve& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  const IFCSchema_IfcVertexPoint* aStart = dynamic_cast<const IFCSchema_IfcVertexPoint*> (theEntity.EdgeStart.get());
  const IFCSchema_IfcVertexPoint* anEnd = dynamic_cast<const IFCSchema_IfcVertexPoint*> (theEntity.EdgeEnd.get());
  if (!aStart || !anEnd) {
    theScope.Fail ("The edge is missing a vertex");
    return;
  }
  TopoDS_Shape aStartVertex, anEndVertex;
  const bool isStart = theScope.PasteShape (theEntity.EdgeStart, TopAbs_VERTEX, aStartVertex);
  const bool isEnd = theScope.PasteShape (theEntity.EdgeEnd, TopAbs_VERTEX, anEndVertex);
  if (!isStart || !isEnd) {
    theScope.Fail ("Failed to convert the edge vertices");
    return;
  }
  Handle(Standard_Transient) aCurveResult;
  if (!theScope.Paste (theEntity.EdgeGeometry, aCurveResult)) {
    theScope.Fail ("Failed to convert the edge curve");
    return;
  }
  const Handle(Geom_Curve) aCurve = CurveOfResult (aCurveResult, theScope.Generator().UnitCoef());
  if (aCurve.IsNull()) {
    theScope.Fail ("Failed to create 3d curve for IfcEdgeCurve");
    return;
  }
  const TopoDS_Vertex aVertices[2] = { TopoDS::Vertex (aStartVertex), TopoDS::Vertex (anEndVertex) };
  const auto aMake = [&]() { return MakeEdgeOnCurve (aCurve, aVertices[0], aVertices[1], theEntity.SameSense); };
  TopoDS_Edge anEdge = aMake();
  // Vertices slightly off the curve (within THE_MAX_END_GAP) are taken with a tolerance
  // that covers their distance.
  if ((anEdge.IsNull() || !Algo_Edge::HasCurve (anEdge)) && CoverEndGaps (aCurve, aVertices, theScope.Generator())) {
    anEdge = aMake();
  }
  if (anEdge.IsNull() || !Algo_Edge::HasCurve (anEdge)) {
    theScope.Fail ("Failed to project vertices on curve for IfcEdgeCurve");
    return;
  }
  theScope.SetShape (anEdge);
}

void IFCGTopo_Edges::OrientedEdge (const IFCSchema_IfcOrientedEdge& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  TopoDS_Shape anEdge;
  if (!theScope.PasteShape (theEntity.EdgeElement, TopAbs_EDGE, anEdge)) {
    theScope.Fail ("Failed to convert oriented edge");
    return;
  }
  theScope.SetShape (theEntity.Orientation ? anEdge : anEdge.Reversed());
}

void IFCGTopo_Edges::EdgeLoop (const IFCSchema_IfcEdgeLoop& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  std::vector<TopoDS_Shape> anEdges;
  anEdges.reserve (theEntity.EdgeList.size());
  for (const auto& anEntry : theEntity.EdgeList) {
    Handle(Standard_Transient) aResult;
    bool isShape = false;
    TopoDS_Shape anEdge;
    if (theScope.Paste (anEntry, aResult, theScope.Context())) {
      anEdge = IFCGTopo_ShapeOf (aResult, isShape);
    }
    if (anEdge.IsNull() || anEdge.ShapeType() != TopAbs_EDGE) {
      theScope.Fail ("Failed to convert an edge of a loop");
      return;
    }
    anEdges.push_back (anEdge);
  }
  // The edges are shared with the loops of neighbouring faces, which may be pasted on other
  // threads: adding them to the wire marks them as used.
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  {
    IFCGTopo_SharedShapeLock aLock (theScope.Generator());
    for (const TopoDS_Shape& anEdge : anEdges) {
      aBuilder.Add (aWire, anEdge);
    }
  }
  theScope.SetShape (aWire);
}

bool IFCGTopo_AddPolygonEdges (const std::vector<TopoDS_Vertex>& theVertices, IFCG_EdgeMap& theEdgeMap,
                                const BRep_Builder& theBuilder, TopoDS_Wire& theWire)
{
  const std::size_t aCount = theVertices.size();
  for (std::size_t i = 0; i < aCount; ++i) {
    const TopoDS_Vertex& aFirst = theVertices[i];
    const TopoDS_Vertex& aSecond = theVertices[(i + 1) % aCount];
    if (aFirst.IsSame (aSecond)) {
      continue;
    }
    const IFCG_EdgeKey aKey (aFirst, aSecond);
    TopoDS_Edge anEdge;
    const auto aFound = theEdgeMap.find (aKey);
    if (aFound == theEdgeMap.end()) {
      BRepBuilderAPI_MakeEdge aMaker (aFirst, aSecond);
      if (!aMaker.IsDone()) {
        return false;
      }
      anEdge = aMaker.Edge();
      theEdgeMap.emplace (aKey, anEdge);
    } else {
      anEdge = aFound->second;
      TopoDS_Vertex aStored, aStoredEnd;
      TopExp::Vertices (anEdge, aStored, aStoredEnd);
      if (aStored.IsSame (aSecond)) {
        anEdge.Reverse();
      }
    }
    theBuilder.Add (theWire, anEdge);
  }
  return true;
}

void IFCGTopo_Edges::PolyLoop (const IFCSchema_IfcPolyLoop& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  std::vector<TopoDS_Vertex> aVertices;
  aVertices.reserve (theEntity.Polygon.size());
  for (const auto& aPoint : theEntity.Polygon) {
    TopoDS_Shape aVertex;
    if (!theScope.PasteShape (aPoint, TopAbs_VERTEX, aVertex)) {
      theScope.Fail ("Failed to convert a vertex in polyloop");
      return;
    }
    aVertices.push_back (TopoDS::Vertex (aVertex));
  }
  IFCG_GeneratorContext* aContext = TopologyContext (theScope.Generator());
  if (!aContext) {
    theScope.Fail ("Failed to convert an edge in polyloop");
    return;
  }
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  if (!IFCGTopo_AddPolygonEdges (aVertices, aContext->EdgeMap(), aBuilder, aWire)) {
    theScope.Fail ("Failed to convert an edge in polyloop");
    return;
  }
  theScope.SetShape (aWire);
}

}
}
