#include <IFCGTopo_PlanarFace.hxx>

#include <Algo_Edge.hxx>
#include <Base_GeneratorV2.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <ShapeExtend_WireData.hxx>
#include <ShapeFix_Wire.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace mirol {
namespace internal {

namespace {

//! Stripes of the shared-shape lock; index 0 belongs to the null context.
constexpr std::size_t THE_STRIPE_COUNT = 64;

std::array<std::mutex, THE_STRIPE_COUNT>& Stripes()
{
  static std::array<std::mutex, THE_STRIPE_COUNT> aStripes;
  return aStripes;
}

//! The sampled points of a wire (three per edge with a 3D curve, in the order of the
//! curve's parameter) and, per edge, whether the wire walks it against its curve. Kept on
//! the stack for small wires (triangles and quadrilaterals, the bulk of faceted faces).
class PointList
{
public:
  static constexpr std::size_t InlineEdges = 8;

  void AddEdge (const gp_Pnt& theFirst, const gp_Pnt& theMiddle, const gp_Pnt& theLast, bool theReversed)
  {
    if (myEdges == InlineEdges) {
      myHeap.assign (myInline.begin(), myInline.end());
      myHeapReversed.assign (myReversed.begin(), myReversed.end());
    }
    if (myEdges < InlineEdges) {
      myInline[3 * myEdges] = theFirst;
      myInline[3 * myEdges + 1] = theMiddle;
      myInline[3 * myEdges + 2] = theLast;
      myReversed[myEdges] = theReversed;
    } else {
      myHeap.push_back (theFirst);
      myHeap.push_back (theMiddle);
      myHeap.push_back (theLast);
      myHeapReversed.push_back (theReversed);
    }
    ++myEdges;
  }

  std::size_t Size() const noexcept { return 3 * myEdges; }
  const gp_Pnt& operator[] (std::size_t i) const noexcept { return myEdges <= InlineEdges ? myInline[i] : myHeap[i]; }
  bool IsReversed (std::size_t theEdge) const noexcept
  {
    return myEdges <= InlineEdges ? myReversed[theEdge] : myHeapReversed[theEdge] != 0;
  }

  //! The signed area of the polygon of the points, walked as the wire walks its edges,
  //! times 2, seen from theNormal (positive when counter-clockwise).
  double SignedArea (const gp_XYZ& theOrigin, const gp_XYZ& theNormal) const
  {
    gp_XYZ aSum (0.0, 0.0, 0.0);
    const std::size_t aCount = Size();
    gp_XYZ aPrevious = Walked (aCount - 1) - theOrigin;
    for (std::size_t i = 0; i < aCount; ++i) {
      const gp_XYZ aCurrent = Walked (i) - theOrigin;
      aSum += aPrevious.Crossed (aCurrent);
      aPrevious = aCurrent;
    }
    return aSum.Dot (theNormal);
  }

private:
  //! The i-th point in the order of the walk.
  gp_XYZ Walked (std::size_t i) const
  {
    const std::size_t anEdge = i / 3;
    const std::size_t anIndex = IsReversed (anEdge) ? 3 * anEdge + 2 - i % 3 : i;
    return (*this)[anIndex].XYZ();
  }

  std::array<gp_Pnt, 3 * InlineEdges> myInline;
  std::array<bool, InlineEdges> myReversed {};
  Base_Vector<gp_Pnt> myHeap;
  Base_Vector<char> myHeapReversed;
  std::size_t myEdges = 0;
};

//! The face of thePlane (through theOrigin with theNormal) bounded by theWire, null when
//! it cannot be made.
TopoDS_Face FaceOnPlane (const gp_Pnt& theOrigin, const gp_Dir& theNormal, const TopoDS_Wire& theWire)
{
  const Handle (Geom_Plane) aPlane = new Geom_Plane (gp_Pln (theOrigin, theNormal));
  BRepBuilderAPI_MakeFace aMaker (aPlane, theWire, true);
  if (!aMaker.IsDone()) {
    return TopoDS_Face();
  }
  return aMaker.Face();
}

//! The orientation of the first wire of theFace, orientations cumulated.
bool FirstWireOrientation (const TopoDS_Face& theFace, TopAbs_Orientation& theOrientation)
{
  TopoDS_Iterator anIt (theFace, true, true);
  if (!anIt.More()) {
    return false;
  }
  theOrientation = anIt.Value().Orientation();
  return true;
}

TopoDS_Wire WireFromCurveList (const std::vector<Handle (Geom_Curve)>& theCurves);
TopoDS_Wire WireFromCurves (const Handle (Geom_Curve)* theCurves, std::size_t theCount, bool theClosed);

//! The edge of a chain on theCurve from theStart to theEnd (Algo_Edge::MakeEdge), both
//! vertices made by the chain. The core's edge finds the vertices' parameters by
//! projection, which finds none for a vertex that lies off a bounded curve beyond one of
//! its ends (a gap along the curve's direction). Such a vertex, when it lies within its
//! tolerance of that end, takes the end's parameter, and its tolerance is raised to its
//! distance from the end + 1e-7 (a tolerance equal to the distance leaves the check of the
//! vertex on the edge to rounding).
TopoDS_Edge MakeChainEdge (const Handle (Geom_Curve)& theCurve, const TopoDS_Vertex& theStart,
                           const TopoDS_Vertex& theEnd)
{
  TopoDS_Edge anEdge = Algo_Edge::MakeEdge (theCurve, theStart, theEnd);
  if (!anEdge.IsNull()) {
    return anEdge;
  }
  const double aFirst = theCurve->FirstParameter();
  const double aLast = theCurve->LastParameter();
  if (Precision::IsInfinite (aFirst) || Precision::IsInfinite (aLast)) {
    return anEdge;
  }
  const double aStartDistance = BRep_Tool::Pnt (theStart).Distance (theCurve->Value (aFirst));
  const double anEndDistance = BRep_Tool::Pnt (theEnd).Distance (theCurve->Value (aLast));
  auto isNear = [] (const TopoDS_Vertex& theVertex, double theDistance) {
    return theDistance <= std::max (BRep_Tool::Tolerance (theVertex), Precision::Confusion());
  };
  if (!isNear (theStart, aStartDistance) || !isNear (theEnd, anEndDistance)) {
    return anEdge;
  }
  anEdge = Algo_Edge::MakeEdge (theCurve, std::make_pair (theStart, theEnd), std::make_pair (aFirst, aLast), false);
  if (!anEdge.IsNull()) {
    RaiseTolerance (theStart, aStartDistance + 1e-7);
    RaiseTolerance (theEnd, anEndDistance + 1e-7);
  }
  return anEdge;
}

}

std::mutex& IFCGTopo_SharedShapeLock::Mutex (const Base_GeneratorContext* theContext)
{
  if (!theContext) {
    return Stripes()[0];
  }
  const std::size_t aHash = std::hash<const void*>() (theContext);
  // Mix the address bits (allocations are aligned) before taking one of the other stripes.
  const std::uint64_t aMixed = (static_cast<std::uint64_t> (aHash) >> 4) * 0x9E3779B97F4A7C15ULL;
  return Stripes()[1 + static_cast<std::size_t> (aMixed >> 32) % (THE_STRIPE_COUNT - 1)];
}

IFCGTopo_SharedShapeLock::IFCGTopo_SharedShapeLock (const Base_GeneratorContext* theContext)
: myGuard (Mutex (theContext))
{
}

IFCGTopo_SharedShapeLock::IFCGTopo_SharedShapeLock (const Base_GeneratorV2& theGenerator)
: myGuard (Mutex (theGenerator.Context().get()))
{
}

void RaiseTolerance (const TopoDS_Vertex& theVertex, double theTolerance)
{
  if (BRep_Tool::Tolerance (theVertex) < theTolerance) {
    BRep_Builder().UpdateVertex (theVertex, theTolerance);
  }
}

void RaiseTolerance (const TopoDS_Edge& theEdge, double theTolerance)
{
  if (BRep_Tool::Tolerance (theEdge) < theTolerance) {
    BRep_Builder().UpdateEdge (theEdge, theTolerance);
  }
}

TopoDS_Face MakePlanarFace (const TopoDS_Wire& theWire, double theTolerance, const Base_GeneratorV2& theGenerator)
{
  return MakePlanarFace (theWire, theTolerance, theGenerator.Context().get());
}

TopoDS_Face MakePlanarFace (const TopoDS_Wire& theWire, double theTolerance, const Base_GeneratorContext* theContext)
{
  if (theWire.IsNull()) {
    return TopoDS_Face();
  }
  // 1. Points at the start, middle and end of every edge's 3D curve.
  PointList aPoints;
  for (TopoDS_Iterator anIt (theWire, true, true); anIt.More(); anIt.Next()) {
    if (anIt.Value().ShapeType() != TopAbs_EDGE) {
      continue;
    }
    double aFirst = 0.0;
    double aLast = 0.0;
    const Handle (Geom_Curve) aCurve = BRep_Tool::Curve (TopoDS::Edge (anIt.Value()), aFirst, aLast);
    if (aCurve.IsNull()) {
      continue;
    }
    aPoints.AddEdge (aCurve->Value (aFirst), aCurve->Value (aFirst + (aLast - aFirst) / 2.0), aCurve->Value (aLast),
                     anIt.Value().Orientation() == TopAbs_REVERSED);
  }
  // 2.
  const std::size_t aCount = aPoints.Size();
  if (aCount < 2) {
    return TopoDS_Face();
  }
  // 3. The point farthest from the first.
  const gp_Pnt& aP0 = aPoints[0];
  std::size_t anA = 0;
  double aFarthest = -1.0;
  for (std::size_t i = 0; i < aCount; ++i) {
    const double aDistance = aP0.SquareDistance (aPoints[i]);
    if (aDistance > aFarthest) {
      aFarthest = aDistance;
      anA = i;
    }
  }
  if (!(aFarthest >= 9.999999999999998e-15)) {
    return TopoDS_Face();
  }
  // 4. The point farthest from the line p0 a.
  const gp_Vec anU (aP0, aPoints[anA]);
  std::size_t aB = 0;
  double aWidest = -1.0;
  for (std::size_t i = 0; i < aCount; ++i) {
    const double anArea = anU.Crossed (gp_Vec (aP0, aPoints[i])).SquareMagnitude();
    if (anArea > aWidest) {
      aWidest = anArea;
      aB = i;
    }
  }
  const gp_Vec aV (aP0, aPoints[aB]);
  if (!(aV.SquareMagnitude() >= 1e-7)) {
    return TopoDS_Face();
  }
  // 5. (u and v are not null here: both are at least 1e-7 long.)
  if (!(gp_Dir (anU).Angle (gp_Dir (aV)) >= 1e-12)) {
    return TopoDS_Face();
  }
  // 6.
  const gp_Vec aCross = anU.Crossed (aV);
  if (!(aCross.Magnitude() > gp::Resolution())) {
    return TopoDS_Face();
  }
  const gp_Dir aNormal (aCross);
  const gp_XYZ aN = aNormal.XYZ();
  // 7. Every sample within the tolerance of the plane.
  for (std::size_t i = 0; i < aCount; ++i) {
    const double aDistance = std::abs ((aPoints[i].XYZ() - aP0.XYZ()).Dot (aN));
    if (!(aDistance <= theTolerance)) {
      return TopoDS_Face();
    }
  }
  // 8. Raise the tolerances of the vertices and edges, which other faces may share and
  // raise at the same time: under the lock, and only ever up.
  {
    IFCGTopo_SharedShapeLock aLock (theContext);
    for (TopoDS_Iterator anEdges (theWire, true, true); anEdges.More(); anEdges.Next()) {
      if (anEdges.Value().ShapeType() != TopAbs_EDGE) {
        continue;
      }
      const TopoDS_Edge& anEdge = TopoDS::Edge (anEdges.Value());
      for (TopoDS_Iterator aVertices (anEdge, true, true); aVertices.More(); aVertices.Next()) {
        if (aVertices.Value().ShapeType() != TopAbs_VERTEX) {
          continue;
        }
        const TopoDS_Vertex& aVertex = TopoDS::Vertex (aVertices.Value());
        const double aTolerance = std::abs ((BRep_Tool::Pnt (aVertex).XYZ() - aP0.XYZ()).Dot (aN)) + 1e-7;
        RaiseTolerance (aVertex, aTolerance);
        RaiseTolerance (anEdge, aTolerance);
      }
    }
  }
  // 9. The face on the plane of the normal that the wire winds round counter-clockwise.
  // The samples' polygon tells which of n and -n that is for all but odd wires (the
  // check below catches those), so that the face is as a rule made only once.
  const gp_Dir aFirstNormal = aPoints.SignedArea (aP0.XYZ(), aN) < 0.0 ? aNormal.Reversed() : aNormal;
  TopoDS_Face aFace = FaceOnPlane (aP0, aFirstNormal, theWire);
  if (aFace.IsNull()) {
    return TopoDS_Face();
  }
  // 10. The normal follows the winding of the wire: when the face had to turn the wire
  // round, make it on the plane of the opposite normal.
  TopAbs_Orientation anOrientation = TopAbs_FORWARD;
  if (FirstWireOrientation (aFace, anOrientation) && anOrientation == theWire.Orientation()) {
    return aFace;
  }
  return FaceOnPlane (aP0, aFirstNormal.Reversed(), theWire);
}

TopoDS_Wire MakeWireFromCurveList (const std::vector<Handle (Geom_Curve)>& theCurves)
{
  try {
    return WireFromCurveList (theCurves);
  } catch (const Standard_Failure&) {
    // A curve that cannot be evaluated at its ends gives no edge.
    return TopoDS_Wire();
  }
}

TopoDS_Wire MakeWireFromCurves (const Handle (Geom_Curve)* theCurves, std::size_t theCount, bool theClosed)
{
  try {
    return WireFromCurves (theCurves, theCount, theClosed);
  } catch (const Standard_Failure&) {
    // A curve that cannot be evaluated at its ends.
    return TopoDS_Wire();
  }
}

namespace {

TopoDS_Wire WireFromCurveList (const std::vector<Handle (Geom_Curve)>& theCurves)
{
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  for (const Handle (Geom_Curve)& aCurve : theCurves) {
    if (aCurve.IsNull()) {
      return TopoDS_Wire();
    }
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

TopoDS_Wire WireFromCurves (const Handle (Geom_Curve)* theCurves, std::size_t theCount, bool theClosed)
{
  for (std::size_t i = 0; i < theCount; ++i) {
    if (theCurves[i].IsNull()) {
      return TopoDS_Wire();
    }
  }
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  if (theCount == 0) {
    return aWire;
  }

  Bnd_Box aBox;
  double aLargestGap = 0.0;
  double aClosingGap = 0.0;
  TopoDS_Vertex aFirstVertex;
  TopoDS_Vertex aStart;
  for (std::size_t i = 0; i < theCount; ++i) {
    const Handle (Geom_Curve)& aCurve = theCurves[i];
    const gp_Pnt aStartPoint = aCurve->Value (aCurve->FirstParameter());
    const gp_Pnt anEndPoint = aCurve->Value (aCurve->LastParameter());
    if (i == 0) {
      aFirstVertex = BRepBuilderAPI_MakeVertex (aStartPoint).Vertex();
      aStart = aFirstVertex;
      aBox.Add (aStartPoint);
    }
    const bool isLast = i + 1 == theCount;
    TopoDS_Vertex anEnd;
    if (isLast && theClosed) {
      anEnd = aFirstVertex;
      aClosingGap = BRep_Tool::Pnt (aFirstVertex).Distance (anEndPoint);
      RaiseTolerance (anEnd, aClosingGap);
      aLargestGap = std::max (aLargestGap, aClosingGap);
    } else {
      anEnd = BRepBuilderAPI_MakeVertex (anEndPoint).Vertex();
      if (!isLast) {
        const Handle (Geom_Curve)& aNext = theCurves[i + 1];
        const double aGap = anEndPoint.Distance (aNext->Value (aNext->FirstParameter()));
        RaiseTolerance (anEnd, aGap);
        aLargestGap = std::max (aLargestGap, aGap);
      }
      aBox.Add (anEndPoint);
    }
    const TopoDS_Edge anEdge = MakeChainEdge (aCurve, aStart, anEnd);
    if (anEdge.IsNull()) {
      // The chain misses this curve: a gap as long as the curve's own span. A degenerate
      // curve leaves a gap of nothing and is left out quietly.
      aLargestGap = std::max (aLargestGap, aStartPoint.Distance (anEndPoint));
      continue;
    }
    aBuilder.Add (aWire, anEdge);
    aStart = TopExp::LastVertex (anEdge, true);
  }

  // The chain's extent: the diagonal of the box (with the box's own gap, none here).
  double aSize = 1.0;
  const std::size_t aDistinct = theClosed ? theCount : theCount + 1;
  if (aDistinct >= 2 && !aBox.IsVoid()) {
    aSize = std::sqrt (aBox.SquareExtent());
  }
  if (!(aClosingGap < 0.01 * aSize) || !(aLargestGap < 0.01 * aSize)) {
    return TopoDS_Wire();
  }
  return aWire;
}

}

TopoDS_Wire MakeWireFromCurves (const std::vector<Handle (Geom_Curve)>& theCurves, bool theClosed)
{
  return MakeWireFromCurves (theCurves.data(), theCurves.size(), theClosed);
}

TopoDS_Wire MakeWireFromCurves (const Base_Vector<Handle (Geom_Curve)>& theCurves, bool theClosed)
{
  return MakeWireFromCurves (theCurves.data(), theCurves.size(), theClosed);
}

TopoDS_Wire FixWire (const TopoDS_Wire& theWire, double thePrecision)
{
  ShapeFix_Wire aFixer;
  aFixer.ClosedWireMode() = true;
  aFixer.SetMaxTolerance (0.1);
  aFixer.SetPrecision (thePrecision);
  aFixer.Load (theWire);
  aFixer.FixReorder();
  aFixer.FixConnected (-1.0);
  return aFixer.WireData()->Wire();
}

}
}
