// The planar face that swept solids sweep, built from a profile result, and its repair
// when the profile's edges cross or overlap.
#include <IFCGTopo_SweepFace.hxx>

#include <IFCGGeom_Profile.hxx>
#include <IFCGTopo_Bop.hxx>
#include <IFCGTopo_Helper.hxx>
#include <IFCGTopo_PlanarFace.hxx>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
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
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>

#include <vector>

namespace mirol {
namespace internal {

namespace {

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
  for (size_t i = 0; i < anEdges.size(); ++i) {
    for (size_t j = i + 1; j < anEdges.size(); ++j) {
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
  BRepBuilderAPI_MakeFace aMaker (aPlane, anOuter, true);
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
  if (BRepCheck_Analyzer (aFace, true).IsValid()) {
    return aFace;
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
