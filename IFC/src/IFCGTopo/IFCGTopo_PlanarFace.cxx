#include <IFCGTopo_PlanarFace.hxx>

#include <Algo_Edge.hxx>
#include <Base_GeneratorV2.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <ShapeExtend_WireData.hxx>
#include <ShapeFix_Wire.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <gp_XY.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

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
//! theIsChecked: the maker classifies a far point against the face and turns the wire
//! round when the face would be the plane outside it.
TopoDS_Face FaceOnPlane (const gp_Pnt& theOrigin, const gp_Dir& theNormal, const TopoDS_Wire& theWire,
                         bool theIsChecked = true)
{
  const Handle (Geom_Plane) aPlane = new Geom_Plane (gp_Pln (theOrigin, theNormal));
  BRepBuilderAPI_MakeFace aMaker (aPlane, theWire, theIsChecked);
  if (!aMaker.IsDone()) {
    return TopoDS_Face();
  }
  return aMaker.Face();
}

//! Whether theCurve is a straight line (or a piece of one).
bool IsStraight (const Handle (Geom_Curve)& theCurve)
{
  if (theCurve->DynamicType() == STANDARD_TYPE (Geom_Line)) {
    return true;
  }
  const Geom_TrimmedCurve* aTrimmed = dynamic_cast<const Geom_TrimmedCurve*> (theCurve.get());
  return aTrimmed && aTrimmed->BasisCurve()->DynamicType() == STANDARD_TYPE (Geom_Line);
}

//! The oriented start or end vertex of an edge as a wire walks it.
TopoDS_Vertex WalkedVertex (const TopoDS_Edge& theEdge, bool theIsEnd)
{
  return theIsEnd ? TopExp::LastVertex (theEdge, Standard_True) : TopExp::FirstVertex (theEdge, Standard_True);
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
  const bool isSampledCounterClockwise = aPoints.SignedArea (aP0.XYZ(), aN) >= 0.0;
  const gp_Dir aFirstNormal = isSampledCounterClockwise ? aNormal : aNormal.Reversed();
  // A clear polygon that winds as its samples do keeps its wire on that plane: the face
  // needs no inside check.
  bool isCounterClockwise = false;
  if (IsClearPolygon (theWire, aNormal, isCounterClockwise) && isCounterClockwise == isSampledCounterClockwise) {
    return FaceOnPlane (aP0, aFirstNormal, theWire, false);
  }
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

bool IsClearPolygon (const TopoDS_Wire& theWire, const gp_Dir& theNormal, bool& theIsCounterClockwise)
{
  if (theWire.IsNull()) {
    return false;
  }
  TopoDS_Vertex aChainStart;
  TopoDS_Vertex aChainEnd;
  gp_XYZ anOrigin;
  gp_XYZ aPrevious;
  gp_XYZ aSum (0.0, 0.0, 0.0);
  double aReach = 0.0;
  for (TopoDS_Iterator anIt (theWire, true, true); anIt.More(); anIt.Next()) {
    if (anIt.Value().ShapeType() != TopAbs_EDGE) {
      return false;
    }
    const TopoDS_Edge& anEdge = TopoDS::Edge (anIt.Value());
    double aFirst = 0.0;
    double aLast = 0.0;
    const Handle (Geom_Curve) aCurve = BRep_Tool::Curve (anEdge, aFirst, aLast);
    const TopoDS_Vertex aStart = WalkedVertex (anEdge, false);
    if (aCurve.IsNull() || !IsStraight (aCurve) || aStart.IsNull() || (!aChainEnd.IsNull() && !aChainEnd.IsSame (aStart))) {
      return false;
    }
    // The corners are the ends of the edges' curves, taken in the order of the walk.
    const gp_XYZ aCorner = aCurve->Value (anEdge.Orientation() == TopAbs_REVERSED ? aLast : aFirst).XYZ();
    if (aChainStart.IsNull()) {
      aChainStart = aStart;
      anOrigin = aCorner;
      aPrevious = gp_XYZ (0.0, 0.0, 0.0);
    } else {
      const gp_XYZ aCurrent = aCorner - anOrigin;
      aSum += aPrevious.Crossed (aCurrent);
      aReach = std::max (aReach, aCurrent.SquareModulus());
      aPrevious = aCurrent;
    }
    aChainEnd = WalkedVertex (anEdge, true);
  }
  if (aChainEnd.IsNull() || !aChainEnd.IsSame (aChainStart)) {
    return false;
  }
  const double aSignedArea = aSum.Dot (theNormal.XYZ());
  theIsCounterClockwise = aSignedArea > 0.0;
  return std::abs (aSignedArea) > std::max (1e-9 * aReach, 1e-10);
}

namespace {

//! The oriented edges of theWire in the order the wire runs, with the start vertex of
//! each; false when an edge is not straight or the edges do not form a closed chain.
bool PolygonWalk (const TopoDS_Wire& theWire, std::vector<TopoDS_Edge>& theEdges, std::vector<TopoDS_Vertex>& theStarts)
{
  for (TopoDS_Iterator anIt (theWire, true, true); anIt.More(); anIt.Next()) {
    if (anIt.Value().ShapeType() != TopAbs_EDGE) {
      return false;
    }
    const TopoDS_Edge& anEdge = TopoDS::Edge (anIt.Value());
    double aFirst = 0.0;
    double aLast = 0.0;
    Handle (Geom_Curve) aCurve = BRep_Tool::Curve (anEdge, aFirst, aLast);
    if (const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (aCurve)) {
      aCurve = aTrimmed->BasisCurve();
    }
    if (aCurve.IsNull() || !aCurve->IsKind (STANDARD_TYPE (Geom_Line))) {
      return false;
    }
    theEdges.push_back (anEdge);
  }
  // The edges are stored in the order of the forward wire; a reversed wire runs them back.
  if (theWire.Orientation() == TopAbs_REVERSED) {
    std::reverse (theEdges.begin(), theEdges.end());
  }
  for (std::size_t i = 0; i < theEdges.size(); ++i) {
    const TopoDS_Vertex aStart = TopExp::FirstVertex (theEdges[i], true);
    const TopoDS_Vertex anEnd = TopExp::LastVertex (theEdges[i], true);
    const TopoDS_Vertex aNext = TopExp::FirstVertex (theEdges[(i + 1) % theEdges.size()], true);
    if (aStart.IsNull() || anEnd.IsNull() || !anEnd.IsSame (aNext)) {
      return false;
    }
    theStarts.push_back (aStart);
  }
  return true;
}

//! Twice the signed area of the triangle (a, b, c) of the plane.
double Orientation2d (const gp_XY& theA, const gp_XY& theB, const gp_XY& theC)
{
  return (theB - theA).Crossed (theC - theA);
}

//! True when thePoint lies inside or on the counter-clockwise triangle (a, b, c).
bool IsInTriangle (const gp_XY& thePoint, const gp_XY& theA, const gp_XY& theB, const gp_XY& theC, double theEps)
{
  return Orientation2d (theA, theB, thePoint) >= -theEps && Orientation2d (theB, theC, thePoint) >= -theEps
         && Orientation2d (theC, theA, thePoint) >= -theEps;
}

//! The triangles of the counter-clockwise polygon thePoints by ear clipping, as corner
//! positions. A vertex met twice (theSame) never blocks an ear made at its other use.
std::vector<std::array<std::size_t, 3>> ClipEars (const std::vector<gp_XY>& thePoints,
                                                  const std::vector<std::size_t>& theSame, double theEps)
{
  std::vector<std::array<std::size_t, 3>> aTriangles;
  std::vector<std::size_t> aRest (thePoints.size());
  for (std::size_t i = 0; i < aRest.size(); ++i) {
    aRest[i] = i;
  }
  while (aRest.size() > 3) {
    const std::size_t aCount = aRest.size();
    std::size_t anEar = aCount;
    std::size_t aMostConvex = aCount;
    double aLargest = 0.0;
    for (std::size_t k = 0; k < aCount && anEar == aCount; ++k) {
      const std::size_t i0 = aRest[(k + aCount - 1) % aCount];
      const std::size_t i1 = aRest[k];
      const std::size_t i2 = aRest[(k + 1) % aCount];
      const double anArea = Orientation2d (thePoints[i0], thePoints[i1], thePoints[i2]);
      if (!(anArea > theEps)) {
        continue;
      }
      if (anArea > aLargest) {
        aLargest = anArea;
        aMostConvex = k;
      }
      bool isBlocked = false;
      for (std::size_t j : aRest) {
        if (theSame[j] == theSame[i0] || theSame[j] == theSame[i1] || theSame[j] == theSame[i2]) {
          continue;
        }
        if (IsInTriangle (thePoints[j], thePoints[i0], thePoints[i1], thePoints[i2], theEps)) {
          isBlocked = true;
          break;
        }
      }
      if (!isBlocked) {
        anEar = k;
      }
    }
    // A polygon that crosses itself may have no free ear left: cut its most convex corner.
    if (anEar == aCount) {
      anEar = aMostConvex;
    }
    if (anEar == aCount) {
      break;
    }
    aTriangles.push_back ({aRest[(anEar + aCount - 1) % aCount], aRest[anEar], aRest[(anEar + 1) % aCount]});
    aRest.erase (aRest.begin() + static_cast<std::ptrdiff_t> (anEar));
  }
  if (aRest.size() == 3) {
    aTriangles.push_back ({aRest[0], aRest[1], aRest[2]});
  }
  return aTriangles;
}

}

namespace {

//! True when the open segments (a, b) and (c, d) of the plane cross or touch away from
//! their shared ends.
bool SegmentsMeet (const gp_XY& theA, const gp_XY& theB, const gp_XY& theC, const gp_XY& theD, double theEps)
{
  const double d1 = Orientation2d (theC, theD, theA);
  const double d2 = Orientation2d (theC, theD, theB);
  const double d3 = Orientation2d (theA, theB, theC);
  const double d4 = Orientation2d (theA, theB, theD);
  if (((d1 > theEps && d2 < -theEps) || (d1 < -theEps && d2 > theEps))
      && ((d3 > theEps && d4 < -theEps) || (d3 < -theEps && d4 > theEps))) {
    return true;
  }
  // A corner of one segment lying on the other.
  auto isOn = [theEps] (const gp_XY& theP, const gp_XY& theFrom, const gp_XY& theTo, double theSide) {
    if (std::fabs (theSide) > theEps) {
      return false;
    }
    const gp_XY aDir = theTo - theFrom;
    const double aT = (theP - theFrom).Dot (aDir);
    return aT > 0.0 && aT < aDir.SquareModulus();
  };
  return isOn (theA, theC, theD, d1) || isOn (theB, theC, theD, d2) || isOn (theC, theA, theB, d3)
         || isOn (theD, theA, theB, d4);
}

//! True when thePoint lies inside the closed polygon (even-odd rule).
bool IsInPolygon (const gp_XY& thePoint, const std::vector<gp_XY>& thePolygon)
{
  bool isInside = false;
  for (std::size_t i = 0, j = thePolygon.size() - 1; i < thePolygon.size(); j = i++) {
    const gp_XY& a = thePolygon[i];
    const gp_XY& b = thePolygon[j];
    if ((a.Y() > thePoint.Y()) != (b.Y() > thePoint.Y())
        && thePoint.X() < (b.X() - a.X()) * (thePoint.Y() - a.Y()) / (b.Y() - a.Y()) + a.X()) {
      isInside = !isInside;
    }
  }
  return isInside;
}

//! One closed chain of straight edges of a polygon: its corners (the start vertex of each
//! edge) and its edges in the order the chain runs.
struct PolygonLoop
{
  std::vector<TopoDS_Edge> Edges;
  std::vector<TopoDS_Vertex> Corners;
  std::vector<gp_XY> Planar;
};

//! The loop run the other way round: the edges reversed in reverse order.
void ReverseLoop (PolygonLoop& theLoop)
{
  std::reverse (theLoop.Edges.begin(), theLoop.Edges.end());
  for (TopoDS_Edge& anEdge : theLoop.Edges) {
    anEdge.Reverse();
  }
  for (std::size_t i = 0; i < theLoop.Edges.size(); ++i) {
    theLoop.Corners[i] = TopExp::FirstVertex (theLoop.Edges[i], true);
  }
  std::vector<gp_XY> aPlanar (theLoop.Planar.size());
  const std::size_t aCount = aPlanar.size();
  for (std::size_t i = 0; i < aCount; ++i) {
    // Corner i of the reversed loop starts the reversed edge that ended at old corner
    // (aCount - i) % aCount.
    aPlanar[i] = theLoop.Planar[(aCount - i) % aCount];
  }
  theLoop.Planar = std::move (aPlanar);
}

//! Twice the signed area of a closed polygon of the plane.
double SignedArea2d (const std::vector<gp_XY>& thePoints)
{
  double anArea = 0.0;
  for (std::size_t i = 0; i < thePoints.size(); ++i) {
    anArea += thePoints[i].Crossed (thePoints[(i + 1) % thePoints.size()]);
  }
  return anArea;
}

}

IFCGTopo_PolygonOutcome MakePolygonFaces (const TopoDS_Wire& theWire, double theTolerance,
                                          const Base_GeneratorContext* theContext, std::vector<TopoDS_Face>& theFaces)
{
  return MakePolygonFaces (theWire, std::vector<TopoDS_Wire>(), theTolerance, theContext, theFaces);
}

IFCGTopo_PolygonOutcome MakePolygonFaces (const TopoDS_Wire& theWire, const std::vector<TopoDS_Wire>& theHoles,
                                          double theTolerance, const Base_GeneratorContext* theContext,
                                          std::vector<TopoDS_Face>& theFaces)
{
  theFaces.clear();
  if (theWire.IsNull()) {
    return IFCGTopo_PolygonOutcome::Degenerate;
  }
  PolygonLoop anOuter;
  if (!PolygonWalk (theWire, anOuter.Edges, anOuter.Corners)) {
    return IFCGTopo_PolygonOutcome::NotPolygon;
  }
  const std::size_t anOuterCount = anOuter.Corners.size();
  std::size_t aDistinct = 0;
  for (std::size_t i = 0; i < anOuterCount; ++i) {
    bool isRepeated = false;
    for (std::size_t j = 0; j < i && !isRepeated; ++j) {
      isRepeated = anOuter.Corners[j].IsSame (anOuter.Corners[i]);
    }
    aDistinct += isRepeated ? 0 : 1;
  }
  if (aDistinct < 3) {
    return IFCGTopo_PolygonOutcome::Degenerate;
  }
  // The area vector (Newell) of the outer loop gives the plane and the side the polygon
  // winds round.
  std::vector<gp_XYZ> aPoints (anOuterCount);
  for (std::size_t i = 0; i < anOuterCount; ++i) {
    aPoints[i] = BRep_Tool::Pnt (anOuter.Corners[i]).XYZ();
  }
  gp_XYZ anArea (0.0, 0.0, 0.0);
  double anExtent = 0.0;
  for (std::size_t i = 0; i < anOuterCount; ++i) {
    const gp_XYZ aCurrent = aPoints[i] - aPoints[0];
    anArea += aCurrent.Crossed (aPoints[(i + 1) % anOuterCount] - aPoints[0]);
    anExtent = std::max (anExtent, aCurrent.Modulus());
  }
  if (!(anArea.Modulus() / 2.0 > Precision::Confusion() * std::max (anExtent, 1.0))) {
    return IFCGTopo_PolygonOutcome::Degenerate;
  }
  const gp_Ax3 aFrame {gp_Pnt (aPoints[0]), gp_Dir (anArea)};
  const gp_XYZ anU = aFrame.XDirection().XYZ();
  const gp_XYZ aV = aFrame.YDirection().XYZ();
  auto aToPlane = [&] (const TopoDS_Vertex& theVertex) {
    const gp_XYZ aLocal = BRep_Tool::Pnt (theVertex).XYZ() - aPoints[0];
    return gp_XY (aLocal.Dot (anU), aLocal.Dot (aV));
  };
  for (const TopoDS_Vertex& aCorner : anOuter.Corners) {
    anOuter.Planar.push_back (aToPlane (aCorner));
  }
  const double anEps = 1e-12 * anExtent * anExtent;

  // The holes, each running clockwise in the plane; a hole of no area is left out.
  std::vector<PolygonLoop> aHoles;
  for (const TopoDS_Wire& aWire : theHoles) {
    PolygonLoop aHole;
    if (aWire.IsNull() || !PolygonWalk (aWire, aHole.Edges, aHole.Corners)) {
      return IFCGTopo_PolygonOutcome::NotPolygon;
    }
    for (const TopoDS_Vertex& aCorner : aHole.Corners) {
      aHole.Planar.push_back (aToPlane (aCorner));
    }
    const double aHoleArea = SignedArea2d (aHole.Planar);
    if (std::fabs (aHoleArea) <= anEps) {
      continue;
    }
    if (aHoleArea > 0.0) {
      ReverseLoop (aHole);
    }
    aHoles.push_back (std::move (aHole));
  }

  // One chain round the face: the outer loop with every hole spliced in through a bridge
  // edge (run there and back) from a corner of the chain to a corner of the hole.
  std::vector<TopoDS_Vertex> aCorners = anOuter.Corners;
  std::vector<TopoDS_Edge> anEdges = anOuter.Edges;
  std::vector<gp_XY> aPlanar = anOuter.Planar;
  for (std::size_t h = 0; h < aHoles.size(); ++h) {
    const PolygonLoop& aHole = aHoles[h];
    // Every boundary segment a bridge must not cross: the chain's and all holes'.
    auto isClear = [&] (const gp_XY& theFrom, const gp_XY& theTo) {
      for (std::size_t i = 0; i < aPlanar.size(); ++i) {
        if (SegmentsMeet (theFrom, theTo, aPlanar[i], aPlanar[(i + 1) % aPlanar.size()], anEps)) {
          return false;
        }
      }
      for (std::size_t k = h; k < aHoles.size(); ++k) {
        const std::vector<gp_XY>& aLoop = aHoles[k].Planar;
        for (std::size_t i = 0; i < aLoop.size(); ++i) {
          if (SegmentsMeet (theFrom, theTo, aLoop[i], aLoop[(i + 1) % aLoop.size()], anEps)) {
            return false;
          }
        }
      }
      // The segment lies in one region; its middle tells which.
      const gp_XY aMiddle = (theFrom + theTo) / 2.0;
      if (!IsInPolygon (aMiddle, anOuter.Planar)) {
        return false;
      }
      for (const PolygonLoop& anOther : aHoles) {
        if (IsInPolygon (aMiddle, anOther.Planar)) {
          return false;
        }
      }
      return true;
    };
    std::vector<std::pair<double, std::pair<std::size_t, std::size_t>>> aCandidates;
    for (std::size_t p = 0; p < aPlanar.size(); ++p) {
      for (std::size_t q = 0; q < aHole.Planar.size(); ++q) {
        aCandidates.push_back ({(aPlanar[p] - aHole.Planar[q]).SquareModulus(), {p, q}});
      }
    }
    std::sort (aCandidates.begin(), aCandidates.end());
    bool isBridged = false;
    for (const auto& aCandidate : aCandidates) {
      const std::size_t p = aCandidate.second.first;
      const std::size_t q = aCandidate.second.second;
      if (aCorners[p].IsSame (aHole.Corners[q]) || !isClear (aPlanar[p], aHole.Planar[q])) {
        continue;
      }
      BRepBuilderAPI_MakeEdge aMaker (aCorners[p], aHole.Corners[q]);
      if (!aMaker.IsDone()) {
        continue;
      }
      const TopoDS_Edge aBridge = aMaker.Edge();
      std::vector<TopoDS_Vertex> aNewCorners (aCorners.begin(), aCorners.begin() + static_cast<std::ptrdiff_t> (p + 1));
      std::vector<TopoDS_Edge> aNewEdges (anEdges.begin(), anEdges.begin() + static_cast<std::ptrdiff_t> (p));
      std::vector<gp_XY> aNewPlanar (aPlanar.begin(), aPlanar.begin() + static_cast<std::ptrdiff_t> (p + 1));
      aNewEdges.push_back (aBridge);
      const std::size_t aHoleCount = aHole.Corners.size();
      for (std::size_t k = 0; k <= aHoleCount; ++k) {
        const std::size_t i = (q + k) % aHoleCount;
        aNewCorners.push_back (aHole.Corners[i]);
        aNewPlanar.push_back (aHole.Planar[i]);
        aNewEdges.push_back (k < aHoleCount ? aHole.Edges[i] : TopoDS::Edge (aBridge.Reversed()));
      }
      aNewCorners.insert (aNewCorners.end(), aCorners.begin() + static_cast<std::ptrdiff_t> (p), aCorners.end());
      aNewPlanar.insert (aNewPlanar.end(), aPlanar.begin() + static_cast<std::ptrdiff_t> (p), aPlanar.end());
      aNewEdges.insert (aNewEdges.end(), anEdges.begin() + static_cast<std::ptrdiff_t> (p), anEdges.end());
      aCorners = std::move (aNewCorners);
      anEdges = std::move (aNewEdges);
      aPlanar = std::move (aNewPlanar);
      isBridged = true;
      break;
    }
    if (!isBridged) {
      return IFCGTopo_PolygonOutcome::NotPolygon;
    }
  }

  // Corners met more than once (a vertex used twice by the polygon, the ends of bridges)
  // share one number.
  const std::size_t aCount = aCorners.size();
  std::vector<std::size_t> aSame (aCount);
  for (std::size_t i = 0; i < aCount; ++i) {
    aSame[i] = i;
    for (std::size_t j = 0; j < i; ++j) {
      if (aCorners[j].IsSame (aCorners[i])) {
        aSame[i] = aSame[j];
        break;
      }
    }
  }
  const std::vector<std::array<std::size_t, 3>> aTriangles = ClipEars (aPlanar, aSame, anEps);

  // Every edge between two corners is made once: the chain's own edges (the polygon's and
  // the bridges), then the diagonals, each shared by the triangles on either side.
  std::map<std::pair<std::size_t, std::size_t>, TopoDS_Edge> aKnown;
  for (std::size_t i = 0; i < aCount; ++i) {
    const std::size_t a = aSame[i];
    const std::size_t b = aSame[(i + 1) % aCount];
    if (a != b) {
      aKnown.emplace (std::make_pair (std::min (a, b), std::max (a, b)), anEdges[i]);
    }
  }
  auto anEdgeOf = [&] (std::size_t theFrom, std::size_t theTo, TopoDS_Edge& theEdge) -> bool {
    if (aSame[theFrom] == aSame[theTo]) {
      return false;
    }
    const std::pair<std::size_t, std::size_t> aKey (std::min (aSame[theFrom], aSame[theTo]),
                                                    std::max (aSame[theFrom], aSame[theTo]));
    auto aFound = aKnown.find (aKey);
    if (aFound == aKnown.end()) {
      BRepBuilderAPI_MakeEdge aMaker (aCorners[theFrom], aCorners[theTo]);
      if (!aMaker.IsDone()) {
        return false;
      }
      aFound = aKnown.emplace (aKey, aMaker.Edge()).first;
    }
    theEdge = aFound->second;
    if (!TopExp::FirstVertex (theEdge, true).IsSame (aCorners[theFrom])) {
      theEdge.Reverse();
    }
    return true;
  };
  BRep_Builder aBuilder;
  for (const std::array<std::size_t, 3>& aTriangle : aTriangles) {
    TopoDS_Wire aWire;
    aBuilder.MakeWire (aWire);
    bool isMade = true;
    for (std::size_t k = 0; k < 3 && isMade; ++k) {
      TopoDS_Edge anEdge;
      isMade = anEdgeOf (aTriangle[k], aTriangle[(k + 1) % 3], anEdge);
      if (isMade) {
        aBuilder.Add (aWire, anEdge);
      }
    }
    if (!isMade) {
      continue;
    }
    const TopoDS_Face aFace = MakePlanarFace (aWire, theTolerance, theContext);
    if (!aFace.IsNull()) {
      theFaces.push_back (aFace);
    }
  }
  return theFaces.empty() ? IFCGTopo_PolygonOutcome::Degenerate : IFCGTopo_PolygonOutcome::Triangulated;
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
