// The planar face that swept solids sweep, built from a profile result, and its repair
// when the profile's edges cross or overlap.
#include <IFCGTopo_SweepFace.hxx>

#include <IFCGGeom_Profile.hxx>
#include <IFCGTopo_Bop.hxx>
#include <IFCGTopo_Helper.hxx>
#include <IFCGTopo_PlanarFace.hxx>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Plane.hxx>
#include <NCollection_UBTree.hxx>
#include <NCollection_UBTreeFiller.hxx>
#include <GProp_GProps.hxx>
#include <ShapeAnalysis_Curve.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_ShapeTolerance.hxx>
#include <ShapeFix_SplitTool.hxx>
#include <ShapeFix_Wire.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! True when theFace reaches 1e11 mm (100,000 km) or farther from the origin. Double
//! precision resolves only about 1e-5 mm out there, coarser than the modelling tolerances,
//! and Open CASCADE's edge intersections bisect such edges without end (a profile with one
//! point at 1e12 mm, an I-section flange of 2e12 mm): the crossing search and the repair of
//! a faulty profile face are not tried on it: it fails.
bool ReachesTooFar (const TopoDS_Face& theFace)
{
  constexpr double aLimit = 1e11;
  Bnd_Box aBox;
  BRepBndLib::Add (theFace, aBox, false);
  if (aBox.IsVoid()) {
    return false;
  }
  double aXmin = 0.0, aYmin = 0.0, aZmin = 0.0, aXmax = 0.0, aYmax = 0.0, aZmax = 0.0;
  aBox.Get (aXmin, aYmin, aZmin, aXmax, aYmax, aZmax);
  return std::max ({-aXmin, -aYmin, -aZmin, aXmax, aYmax, aZmax}) >= aLimit;
}

//! theFace with theOld replaced by theNew.
void ReplaceInFace (TopoDS_Face& theFace, const TopoDS_Shape& theOld, const TopoDS_Shape& theNew)
{
  Handle (ShapeBuild_ReShape) aReShape = new ShapeBuild_ReShape;
  aReShape->Replace (theOld, theNew);
  const TopoDS_Shape aShape = aReShape->Apply (theFace);
  if (!aShape.IsNull() && aShape.ShapeType() == TopAbs_FACE) {
    theFace = TopoDS::Face (aShape);
  }
}

bool HasEdge (const TopoDS_Face& theFace, const TopoDS_Edge& theEdge)
{
  for (TopExp_Explorer anExp (theFace, TopAbs_EDGE); anExp.More(); anExp.Next()) {
    if (anExp.Current().IsSame (theEdge)) {
      return true;
    }
  }
  return false;
}

//! A wire that bounds something: not null and holding at least one edge (a chain without
//! curves makes an empty wire, on which the face maker would build the unbounded plane).
bool IsBoundary (const TopoDS_Wire& theWire)
{
  return !theWire.IsNull() && TopExp_Explorer (theWire, TopAbs_EDGE).More();
}

double EdgeLength (const TopoDS_Edge& theEdge)
{
  GProp_GProps aProps;
  BRepGProp::LinearProperties (theEdge, aProps);
  return aProps.Mass();
}

//! The pairs (i, j), i < j, of theBoxes that overlap, ordered by i then j. The boxes go into a
//! tree of boxes, so that each is compared with its neighbours only: O(n log n) for edges
//! that do not crowd.
std::vector<std::pair<std::size_t, std::size_t>> OverlappingPairs (const std::vector<Bnd_Box>& theBoxes)
{
  using Tree = NCollection_UBTree<std::size_t, Bnd_Box>;
  Tree aTree;
  {
    NCollection_UBTreeFiller<std::size_t, Bnd_Box> aFiller (aTree);
    for (std::size_t i = 0; i < theBoxes.size(); ++i) {
      aFiller.Add (i, theBoxes[i]);
    }
    aFiller.Fill();
  }
  class Selector : public Tree::Selector
  {
  public:
    Selector (const Bnd_Box& theBox, std::size_t theIndex, std::vector<std::size_t>& theFound)
    : myBox (theBox), myIndex (theIndex), myFound (theFound)
    {
    }
    Standard_Boolean Reject (const Bnd_Box& theBox) const override { return myBox.IsOut (theBox); }
    Standard_Boolean Accept (const std::size_t& theIndex) override
    {
      if (theIndex > myIndex) {
        myFound.push_back (theIndex);
      }
      return Standard_True;
    }

  private:
    const Bnd_Box& myBox;
    std::size_t myIndex;
    std::vector<std::size_t>& myFound;
  };
  std::vector<std::pair<std::size_t, std::size_t>> aPairs;
  std::vector<std::size_t> aFound;
  for (std::size_t i = 0; i < theBoxes.size(); ++i) {
    aFound.clear();
    Selector aSelector (theBoxes[i], i, aFound);
    aTree.Select (aSelector);
    std::sort (aFound.begin(), aFound.end());
    for (const std::size_t j : aFound) {
      aPairs.emplace_back (i, j);
    }
  }
  return aPairs;
}

//! The box of theEdge, enlarged by its tolerance.
Bnd_Box EdgeBox (const TopoDS_Edge& theEdge)
{
  Bnd_Box aBox;
  BRepBndLib::Add (theEdge, aBox, Standard_False);
  return aBox;
}

//! The squared distance from thePoint to the segment theA-theB (plane z = 0).
double SquareDistanceToSegment (const gp_XY& thePoint, const gp_XY& theA, const gp_XY& theB)
{
  const gp_XY anAB = theB - theA;
  const double aSquare = anAB.SquareModulus();
  double aT = aSquare > 0.0 ? (thePoint - theA).Dot (anAB) / aSquare : 0.0;
  aT = std::min (1.0, std::max (0.0, aT));
  return (theA + anAB * aT - thePoint).SquareModulus();
}

//! Whether the segments theA1-theA2 and theB1-theB2 come within theTolerance of each other.
bool SegmentsMeet (const gp_XY& theA1, const gp_XY& theA2, const gp_XY& theB1, const gp_XY& theB2, double theTolerance)
{
  const auto aSide = [] (const gp_XY& theP, const gp_XY& theQ, const gp_XY& theR) { return (theQ - theP) ^ (theR - theP); };
  const double aD1 = aSide (theB1, theB2, theA1);
  const double aD2 = aSide (theB1, theB2, theA2);
  const double aD3 = aSide (theA1, theA2, theB1);
  const double aD4 = aSide (theA1, theA2, theB2);
  if (((aD1 > 0.0 && aD2 < 0.0) || (aD1 < 0.0 && aD2 > 0.0)) && ((aD3 > 0.0 && aD4 < 0.0) || (aD3 < 0.0 && aD4 > 0.0))) {
    return true; // a proper crossing
  }
  const double aSquare = theTolerance * theTolerance;
  return SquareDistanceToSegment (theA1, theB1, theB2) <= aSquare || SquareDistanceToSegment (theA2, theB1, theB2) <= aSquare
      || SquareDistanceToSegment (theB1, theA1, theA2) <= aSquare || SquareDistanceToSegment (theB2, theA1, theA2) <= aSquare;
}

//! One edge of a face as the quick check sees it.
struct CheckedEdge
{
  TopoDS_Edge Edge;
  TopoDS_Vertex First, Last; // as the wire runs
  bool IsSegment = false;
  gp_XY Start, End; // of a segment, as the wire runs
  double Tolerance = 0.0;
};

bool IsOrientedForwardOrReversed (const TopoDS_Shape& theShape)
{
  return theShape.Orientation() == TopAbs_FORWARD || theShape.Orientation() == TopAbs_REVERSED;
}

}

bool IFCGTopo_Helper::IsPlainProfileFace (const TopoDS_Face& theFace)
{
  if (theFace.IsNull() || Handle (Geom_Plane)::DownCast (BRep_Tool::Surface (theFace)).IsNull()) {
    return false;
  }
  const gp_Pln aPlane = Handle (Geom_Plane)::DownCast (BRep_Tool::Surface (theFace))->Pln();
  TopoDS_Iterator aWires (theFace);
  if (!aWires.More() || aWires.Value().ShapeType() != TopAbs_WIRE) {
    return false;
  }
  const TopoDS_Shape aWire = aWires.Value();
  aWires.Next();
  if (aWires.More()) {
    return false; // holes: their nesting is left to the full analysis
  }
  std::vector<CheckedEdge> anEdges;
  for (TopoDS_Iterator anIter (aWire); anIter.More(); anIter.Next()) {
    if (anIter.Value().ShapeType() != TopAbs_EDGE) {
      return false;
    }
    CheckedEdge anEdge;
    anEdge.Edge = TopoDS::Edge (anIter.Value());
    if (BRep_Tool::Degenerated (anEdge.Edge) || !IsOrientedForwardOrReversed (anEdge.Edge)) {
      return false;
    }
    TopExp::Vertices (anEdge.Edge, anEdge.First, anEdge.Last, Standard_True);
    if (anEdge.First.IsNull() || anEdge.Last.IsNull()) {
      return false;
    }
    anEdge.Tolerance = std::max ({BRep_Tool::Tolerance (anEdge.Edge), BRep_Tool::Tolerance (anEdge.First),
                                  BRep_Tool::Tolerance (anEdge.Last)});
    double aFirst = 0.0, aLast = 0.0;
    if (BRep_Tool::Curve (anEdge.Edge, aFirst, aLast).IsNull()) {
      return false;
    }
    const BRepAdaptor_Curve aCurve (anEdge.Edge);
    const bool isForward = anEdge.Edge.Orientation() == TopAbs_FORWARD;
    // The curve ends at the vertices, and it and a few inner points lie on the plane.
    const gp_Pnt aStart = aCurve.Value (isForward ? aCurve.FirstParameter() : aCurve.LastParameter());
    const gp_Pnt anEnd = aCurve.Value (isForward ? aCurve.LastParameter() : aCurve.FirstParameter());
    if (aStart.Distance (BRep_Tool::Pnt (anEdge.First)) > BRep_Tool::Tolerance (anEdge.First)
        || anEnd.Distance (BRep_Tool::Pnt (anEdge.Last)) > BRep_Tool::Tolerance (anEdge.Last)) {
      return false;
    }
    for (const double aShare : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      const double aParameter = aCurve.FirstParameter() + (aCurve.LastParameter() - aCurve.FirstParameter()) * aShare;
      if (aPlane.Distance (aCurve.Value (aParameter)) > anEdge.Tolerance) {
        return false;
      }
    }
    anEdge.IsSegment = aCurve.GetType() == GeomAbs_Line;
    if (anEdge.IsSegment) {
      // In the plane's own coordinates.
      anEdge.Start = gp_XY ((aStart.XYZ() - aPlane.Location().XYZ()).Dot (aPlane.XAxis().Direction().XYZ()),
                            (aStart.XYZ() - aPlane.Location().XYZ()).Dot (aPlane.YAxis().Direction().XYZ()));
      anEdge.End = gp_XY ((anEnd.XYZ() - aPlane.Location().XYZ()).Dot (aPlane.XAxis().Direction().XYZ()),
                          (anEnd.XYZ() - aPlane.Location().XYZ()).Dot (aPlane.YAxis().Direction().XYZ()));
    }
    anEdges.push_back (anEdge);
  }
  if (aWire.Orientation() == TopAbs_REVERSED) {
    std::reverse (anEdges.begin(), anEdges.end()); // a reversed wire runs its edges backwards
  }
  const std::size_t aCount = anEdges.size();
  if (aCount == 0) {
    return false;
  }
  for (std::size_t i = 0; i < aCount; ++i) {
    if (!anEdges[i].Last.IsSame (anEdges[(i + 1) % aCount].First)) {
      return false; // open, or not in order
    }
  }
  if (aCount == 1) {
    return true; // one closed edge: a circle, an ellipse
  }

  std::vector<Bnd_Box> aBoxes;
  aBoxes.reserve (aCount);
  for (const CheckedEdge& anEdge : anEdges) {
    aBoxes.push_back (EdgeBox (anEdge.Edge));
  }
  for (const auto& aPair : OverlappingPairs (aBoxes)) {
    const CheckedEdge& anA = anEdges[aPair.first];
    const CheckedEdge& aB = anEdges[aPair.second];
    if (!anA.IsSegment || !aB.IsSegment) {
      return false;
    }
    const double aTolerance = anA.Tolerance + aB.Tolerance;
    const bool isNext = aPair.second == aPair.first + 1;
    const bool isWrapped = aPair.first == 0 && aPair.second == aCount - 1;
    if (aCount == 2) {
      return false; // two segments that share both ends
    }
    if (isNext || isWrapped) {
      // Consecutive segments share a vertex; they meet elsewhere only when one folds back
      // onto the other.
      const gp_XY& aCommon = isNext ? anA.End : anA.Start;
      const gp_XY& aFarA = isNext ? anA.Start : anA.End;
      const gp_XY& aFarB = isNext ? aB.End : aB.Start;
      const double aSquare = aTolerance * aTolerance;
      if (SquareDistanceToSegment (aFarA, aCommon, aFarB) <= aSquare
          || SquareDistanceToSegment (aFarB, aCommon, aFarA) <= aSquare) {
        return false;
      }
      // Collinear and overlapping: the far end of one projects inside the other.
      const gp_XY aDirA = aFarA - aCommon;
      const gp_XY aDirB = aFarB - aCommon;
      if (std::abs (aDirA ^ aDirB) <= aTolerance * std::sqrt (std::max (aDirA.SquareModulus(), aDirB.SquareModulus()))
          && aDirA.Dot (aDirB) > 0.0) {
        return false;
      }
      continue;
    }
    if (SegmentsMeet (anA.Start, anA.End, aB.Start, aB.End, aTolerance)) {
      return false;
    }
  }
  return true;
}

void SplitEdgeAtVertex (TopoDS_Face& theFace, const TopoDS_Edge& theEdge, const TopoDS_Vertex& theVertex)
{
  if (theFace.IsNull() || theEdge.IsNull() || theVertex.IsNull() || !HasEdge (theFace, theEdge)) {
    return;
  }
  double aFirst = 0.0, aLast = 0.0;
  const Handle (Geom_Curve) aCurve = BRep_Tool::Curve (theEdge, aFirst, aLast);
  if (aCurve.IsNull()) {
    return;
  }
  gp_Pnt aProjection;
  double aParameter = 0.0;
  const double aDistance = ShapeAnalysis_Curve().Project (aCurve, BRep_Tool::Pnt (theVertex), 1e-7, aProjection,
                                                          aParameter, aFirst, aLast, true);
  if (aDistance > BRep_Tool::Tolerance (theEdge)) {
    return;
  }
  TopoDS_Edge aPiece1, aPiece2;
  ShapeFix_SplitTool aTool;
  if (!aTool.SplitEdge (theEdge, aParameter, theVertex, theFace, aPiece1, aPiece2, 1e-7, 1e-7)
      || aPiece1.IsNull() || aPiece2.IsNull()) {
    return;
  }
  ReplaceInFace (theFace, theEdge, EdgeLength (aPiece1) > EdgeLength (aPiece2) ? aPiece1 : aPiece2);
}

void IFCGTopo_Helper::FindAndSplitSectingEdges (TopoDS_Face& theFace)
{
  if (theFace.IsNull()) {
    return;
  }
  ShapeFix_ShapeTolerance().LimitTolerance (theFace, 1e-5, 0.0, TopAbs_SHAPE);

  // The edges as first collected: replacements below do not update the list, so a later
  // pair may name an edge that is no longer in the face and then changes nothing.
  std::vector<TopoDS_Edge> anEdges;
  for (TopExp_Explorer anExp (theFace, TopAbs_EDGE); anExp.More(); anExp.Next()) {
    anEdges.push_back (TopoDS::Edge (anExp.Current()));
  }
  // Only edges whose boxes overlap can cross or overlap: the pairs come from a tree of the
  // boxes, in the order of the all-pairs walk (i, then j above i).
  std::vector<Bnd_Box> aBoxes;
  aBoxes.reserve (anEdges.size());
  for (const TopoDS_Edge& anEdge : anEdges) {
    aBoxes.push_back (EdgeBox (anEdge));
  }
  for (const auto& aPair : OverlappingPairs (aBoxes)) {
    const std::size_t i = aPair.first;
    const std::size_t j = aPair.second;
    {
      BRepAlgoAPI_Section aSection (anEdges[i], anEdges[j], true);
      aSection.Approximation (true);
      aSection.Build();
      if (!aSection.IsDone() || aSection.Shape().IsNull()) {
        continue;
      }
      const TopoDS_Shape& aCommon = aSection.Shape();
      TopExp_Explorer anEdgeExp (aCommon, TopAbs_EDGE);
      if (!anEdgeExp.More()) {
        // The edges cross or touch at points.
        for (TopExp_Explorer aVertexExp (aCommon, TopAbs_VERTEX); aVertexExp.More(); aVertexExp.Next()) {
          const TopoDS_Vertex& aVertex = TopoDS::Vertex (aVertexExp.Current());
          SplitEdgeAtVertex (theFace, anEdges[i], aVertex);
          SplitEdgeAtVertex (theFace, anEdges[j], aVertex);
        }
        continue;
      }
      // The edges overlap: the later edge loses the common part.
      for (; anEdgeExp.More(); anEdgeExp.Next()) {
        TopoDS_Shape aRest;
        if (!RunBOP<BRepAlgoAPI_Cut> (anEdges[j], anEdgeExp.Current(), aRest, 1e-7)) {
          continue;
        }
        TopExp_Explorer aRestExp (aRest, TopAbs_EDGE);
        if (aRestExp.More() && HasEdge (theFace, anEdges[j])) {
          ReplaceInFace (theFace, anEdges[j], aRestExp.Current());
        }
      }
    }
  }
}

TopoDS_Face IFCGTopo_Helper::MakeSweepFaceFromProfile (const IFCGGeom_Profile& theProfile, double theTolerance)
{
  const TopoDS_Wire anOuter = MakeWireFromCurves (theProfile.OuterCurves(), true);
  if (!IsBoundary (anOuter)) {
    return TopoDS_Face();
  }
  const gp_Pln aPlane (gp_Ax3 (gp_Pnt (0.0, 0.0, 0.0), gp_Dir (0.0, 0.0, 1.0), gp_Dir (1.0, 0.0, 0.0)));
  // The builder's inside check turns a clockwise outline round. For an outline that is a
  // clear polygon its answer is known: the face is made on the outline as it runs, or on
  // the outline turned round, without the check.
  bool isCounterClockwise = false;
  const bool isClear = IsClearPolygon (anOuter, aPlane.Axis().Direction(), isCounterClockwise);
  const TopoDS_Wire aBound = isClear && !isCounterClockwise ? TopoDS::Wire (anOuter.Reversed()) : anOuter;
  BRepBuilderAPI_MakeFace aMaker (aPlane, aBound, !isClear);
  if (!aMaker.IsDone()) {
    return TopoDS_Face();
  }
  for (const auto& aLoop : theProfile.InnerLoops()) {
    const TopoDS_Wire anInner = MakeWireFromCurves (aLoop, true);
    if (!IsBoundary (anInner)) {
      return TopoDS_Face(); // one bad hole discards the whole face
    }
    aMaker.Add (anInner);
  }
  ShapeFix_Face anOrientationFix (aMaker.Face());
  anOrientationFix.FixOrientation();
  TopoDS_Face aFace = anOrientationFix.Face();
  // The full analysis compares every vertex with every edge: only a face that the quick
  // check cannot pass goes through it, and on to the repair when it finds a fault.
  if (IsPlainProfileFace (aFace) || BRepCheck_Analyzer (aFace, true).IsValid()) {
    return aFace;
  }

  if (ReachesTooFar (aFace)) {
    return TopoDS_Face(); // the crossing search and the wire repair do not end out there
  }
  FindAndSplitSectingEdges (aFace);
  ShapeFix_Face aFix;
  aFix.Init (aFace);
  aFix.SetPrecision (theTolerance);
  const Handle (ShapeFix_Wire)& aWireFix = aFix.FixWireTool();
  aWireFix->FixSmallMode() = 1;
  aWireFix->FixConnectedMode() = 1;
  aWireFix->FixSelfIntersectionMode() = 1;
  if (aFix.Perform()) {
    aFace = aFix.Face();
  }
  return aFace; // valid or not: the caller's shape healing may follow
}

}
}
