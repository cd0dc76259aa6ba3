// The conversions of the six shape drivers: vertices, edges, wires, faces, shells and
// solids. Sub-shapes are pasted through the generator, so a vertex or an edge shared by
// several shapes gives one entity. The generator context's faceted flag chooses between
// the faceted forms (polygons of points, plane faces, faceted B-reps; edges give nothing)
// and the advanced ones (loops of oriented edge curves, faces on their surfaces).

#include <IFCWGTopo_Drivers.hxx>

#include <Algo_Curve.hxx>
#include <Algo_Shape.hxx>
#include <Algo_Surface.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCBase_CoordinateLimit.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWGGeom_SurfaceDriverContext.hxx>
#include <IFCWGTopo_ShapeHelper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFCWG_Styles.hxx>

#include <BRepBndLib.hxx>
#include <BRepClass3d.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Bnd_Box2d.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax3.hxx>
#include <ShapeExtend_WireData.hxx>
#include <ShapeFix_Wire.hxx>
#include <TopAbs.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf2d.hxx>

#include <cmath>
#include <vector>

namespace mirol {
namespace internal {

namespace {

template <class T>
boost::intrusive_ptr<T> PasteAs (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape)
{
  return boost::dynamic_pointer_cast<T> (PasteShape (theGenerator, theShape));
}

bool IsSameLocated (const TopoDS_Shape& a, const TopoDS_Shape& b)
{
  return a.TShape() == b.TShape() && a.Location().IsEqual (b.Location());
}

//! True when theWire's edges, as listed, run head to tail round one closed loop through
//! distinct vertices (each edge forward or reversed, with both vertices): theChain gets the
//! first vertex of each edge in that order. The wire explorer walks such a wire in the
//! listed order from its first edge, so the chain is the one its walk gives. False (theChain
//! left partly filled) for any other wire.
bool SimpleClosedChain (const TopoDS_Wire& theWire, std::vector<TopoDS_Vertex>& theChain)
{
  // Beyond this many edges the distinctness test below would cost more than the walk.
  constexpr std::size_t aMaxEdges = 64;
  TopoDS_Vertex aLast;
  for (TopoDS_Iterator anIter (theWire); anIter.More(); anIter.Next()) {
    const TopoDS_Shape& anEdge = anIter.Value();
    const TopAbs_Orientation anOrientation = anEdge.Orientation();
    if (anEdge.ShapeType() != TopAbs_EDGE || (anOrientation != TopAbs_FORWARD && anOrientation != TopAbs_REVERSED)
        || theChain.size() == aMaxEdges) {
      return false;
    }
    TopoDS_Vertex aFirst, aNext;
    TopExp::Vertices (TopoDS::Edge (anEdge), aFirst, aNext, Standard_True);
    if (aFirst.IsNull() || aNext.IsNull() || (!theChain.empty() && !IsSameLocated (aFirst, aLast))) {
      return false;
    }
    for (const TopoDS_Vertex& aVertex : theChain) {
      if (IsSameLocated (aVertex, aFirst)) {
        return false;
      }
    }
    theChain.push_back (aFirst);
    aLast = aNext;
  }
  return !theChain.empty() && IsSameLocated (aLast, theChain.front());
}

//! BRepTools::OuterWire of theFace; a face of one wire alone (most faces) answers that wire
//! without searching.
TopoDS_Wire OuterWire (const TopoDS_Face& theFace)
{
  TopoDS_Iterator anIter (theFace);
  if (anIter.More() && anIter.Value().ShapeType() == TopAbs_WIRE) {
    const TopoDS_Shape aWire = anIter.Value();
    anIter.Next();
    if (!anIter.More()) {
      return TopoDS::Wire (aWire);
    }
  }
  return BRepTools::OuterWire (theFace);
}

//! True when every edge of theFace that is not degenerated is a seam of it: the face
//! covers the whole of a surface closed in both directions.
bool IsWholeSurface (const TopoDS_Face& theFace)
{
  bool hasEdge = false;
  for (TopExp_Explorer anEdges (theFace, TopAbs_EDGE); anEdges.More(); anEdges.Next()) {
    const TopoDS_Edge& anEdge = TopoDS::Edge (anEdges.Current());
    if (BRep_Tool::Degenerated (anEdge)) {
      continue;
    }
    if (!BRep_Tool::IsClosed (anEdge, theFace)) {
      return false;
    }
    hasEdge = true;
  }
  return hasEdge;
}

//! True when theFace encloses no area: its area is below the confusion tolerance times
//! the size of its box (a sliver whose loop runs out and back along a line, a loop of
//! collinear points). Readers drop or fail such a face, so it is not written.
bool IsDegenerateFace (const TopoDS_Face& theFace, const IFCWGTopo_GeneratorContext& theBodyContext)
{
  Algo_Shape::PlanarLoops aLoops;
  if (FindPlanarLoops (theBodyContext, theFace, aLoops) && HasClearPlanarArea (aLoops)) {
    return false; // most faces: told without integrating over them
  }
  Bnd_Box aBox;
  BRepBndLib::Add (theFace, aBox, Standard_False);
  if (aBox.IsVoid()) {
    return false;
  }
  const double aSize = std::sqrt (aBox.SquareExtent());
  GProp_GProps aProps;
  try {
    BRepGProp::SurfaceProperties (theFace, aProps);
  } catch (const Standard_Failure&) {
    return false;
  }
  return std::fabs (aProps.Mass()) <= Precision::Confusion() * aSize;
}

//! The curve a straight edge of a face on a cylinder is written on: the degree-1 B-spline
//! through its ends and its middle, knotted at the line's own parameters theFirst, middle,
//! theLast (theCurve itself when it is no line or the range is empty). web-ifc meshes a face
//! on a cylinder over the angles of one curved edge's points, the first after a straight edge
//! of the loop, less the points equal to earlier ones of the loop: an arc whose recomputed
//! end matches the seam vertex bit for bit loses a step and the mesh opens. Seams sampled at
//! three points or more make it take the points of the whole loop; the edge stays the same
//! straight segment, run at the same speed, for every reader.
Handle (Geom_Curve) SeamCurve (const Handle (Geom_Curve)& theCurve, double theFirst, double theLast)
{
  Handle (Geom_Curve) aBasis = theCurve;
  if (const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (aBasis)) {
    aBasis = aTrimmed->BasisCurve();
  }
  if (aBasis.IsNull() || aBasis->DynamicType() != STANDARD_TYPE (Geom_Line) || !(theLast - theFirst > Precision::PConfusion())) {
    return theCurve;
  }
  try {
    const double aMiddle = (theFirst + theLast) / 2.0;
    TColgp_Array1OfPnt aPoles (1, 3);
    aPoles (1) = aBasis->Value (theFirst);
    aPoles (2) = aBasis->Value (aMiddle);
    aPoles (3) = aBasis->Value (theLast);
    TColStd_Array1OfReal aKnots (1, 3);
    aKnots (1) = theFirst;
    aKnots (2) = aMiddle;
    aKnots (3) = theLast;
    TColStd_Array1OfInteger aMults (1, 3);
    aMults (1) = aMults (3) = 2;
    aMults (2) = 1;
    return new Geom_BSplineCurve (aPoles, aKnots, aMults, 1);
  } catch (const Standard_Failure&) {
    return theCurve;
  }
}

//! The torus (or sphere) that a surface of revolution of a circle is, when the circle lies
//! in a plane through the axis; null otherwise. theReversed tells whether the elementary
//! surface's normal is opposite to the surface of revolution's (tested at theUV).
Handle (Geom_ElementarySurface) ElementaryOfRevolution (const Handle (Geom_Surface)& theSurface, const gp_Pnt2d& theUV,
                                                        bool& theReversed)
{
  const Handle (Geom_SurfaceOfRevolution) aRevolution = Handle (Geom_SurfaceOfRevolution)::DownCast (theSurface);
  if (aRevolution.IsNull()) {
    return nullptr;
  }
  Handle (Geom_Curve) aBasis = aRevolution->BasisCurve();
  while (const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (aBasis)) {
    aBasis = aTrimmed->BasisCurve();
  }
  const Handle (Geom_Circle) aCircle = Handle (Geom_Circle)::DownCast (aBasis);
  if (aCircle.IsNull()) {
    return nullptr;
  }
  const gp_Ax1 anAxis = aRevolution->Axis();
  const gp_Pnt aCentre = aCircle->Location();
  const gp_Dir& aNormal = aCircle->Axis().Direction();
  const gp_Vec aToCentre (anAxis.Location(), aCentre);
  const double aTol = Precision::Confusion();
  // The circle's plane holds the axis: the axis is normal to the circle's normal and
  // passes through the plane.
  if (std::fabs (anAxis.Direction().Dot (aNormal)) > Precision::Angular() || std::fabs (aToCentre.Dot (aNormal)) > aTol) {
    return nullptr;
  }
  const double aHeight = aToCentre.Dot (gp_Vec (anAxis.Direction()));
  const gp_Pnt aFoot = anAxis.Location().Translated (gp_Vec (anAxis.Direction()) * aHeight);
  const double aMajor = aFoot.Distance (aCentre);
  const double aMinor = aCircle->Radius();
  Handle (Geom_ElementarySurface) aResult;
  try {
    if (aMajor <= aTol) {
      aResult = new Geom_SphericalSurface (gp_Ax3 (aFoot, anAxis.Direction()), aMinor);
    } else if (aMajor > aMinor + aTol) {
      const gp_Dir aRadial (gp_Vec (aFoot, aCentre));
      aResult = new Geom_ToroidalSurface (gp_Ax3 (aFoot, anAxis.Direction(), aRadial), aMajor, aMinor);
    } else {
      return nullptr;
    }
    gp_Pnt aPoint;
    gp_Vec aDU, aDV;
    aRevolution->D1 (theUV.X(), theUV.Y(), aPoint, aDU, aDV);
    const gp_Vec aOld = aDU.Crossed (aDV);
    // The elementary surfaces' normals point away from the circle's centre at the
    // point's angle about the axis.
    const gp_Vec aFromAxis (aFoot, aPoint);
    const gp_Vec aRadial = aFromAxis - gp_Vec (anAxis.Direction()) * aFromAxis.Dot (gp_Vec (anAxis.Direction()));
    gp_Pnt aRing = aFoot;
    if (aMajor > aTol && aRadial.Magnitude() > aTol) {
      aRing.Translate (aRadial.Normalized() * aMajor);
    }
    const gp_Vec aNew (aRing, aPoint);
    if (aOld.Magnitude() <= aTol || aNew.Magnitude() <= aTol) {
      return nullptr;
    }
    theReversed = aOld.Dot (aNew) < 0.0;
  } catch (const Standard_Failure&) {
    return nullptr;
  }
  return aResult;
}

}

template <>
void IFCWG_ShapeDriver<TopoDS_Vertex, 7>::ConvertShape (const TopoDS_Shape& theSource, Entity& theEntity,
                                                        Base_GDriverContext& theContext, IFCWGTopo_GeneratorContext&)
{
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  const gp_Pnt aPoint = BRep_Tool::Pnt (TopoDS::Vertex (theSource));
  // The read side takes no point at or beyond this magnitude (in mm): such a body would
  // come back collapsed, so it is not written.
  const double aLimit = IFCBase_CoordinateLimit;
  for (int i = 1; i <= 3; ++i) {
    const double aCoord = aPoint.Coord (i);
    if (!std::isfinite (aCoord) || std::fabs (aCoord) >= aLimit) {
      ReportFailure (aGenerator, theSource, "Vertex coordinate beyond 1E14 mm");
      return;
    }
  }
  const IFCSchema_IfcVertexPointHandle aVertex = CreateVertexPoint (ConvertCartesianPoint (aPoint, aGenerator.UnitCoef()));
  AddSubShapeStyle (theSource, aVertex, aGenerator);
  theEntity = aVertex;
}

template <>
void IFCWG_ShapeDriver<TopoDS_Edge, 6>::ConvertShape (const TopoDS_Shape& theSource, Entity& theEntity,
                                                      Base_GDriverContext& theContext,
                                                      IFCWGTopo_GeneratorContext& theBodyContext)
{
  if (theBodyContext.myFaceted == 1) {
    return;
  }
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  const TopoDS_Edge& anEdge = TopoDS::Edge (theSource);
  if (BRep_Tool::Degenerated (anEdge)) {
    ReportInfo (aGenerator, theSource, "Degenerated edge skipped");
    return;
  }
  double aFirst = 0.0, aLast = 0.0;
  Handle (Geom_Curve) aCurve = BRep_Tool::Curve (anEdge, aFirst, aLast);
  if (aCurve.IsNull()) {
    ReportFailure (aGenerator, theSource, "Edge does not have 3D curve");
    return;
  }
  if (Algo_Curve::PreprocessCurve (aCurve, aFirst, aLast)) {
    ReportInfo (aGenerator, theSource, "Curve has been preprocessed");
  }
  if (theBodyContext.myCylinderSeams.Contains (anEdge)) {
    aCurve = SeamCurve (aCurve, aFirst, aLast);
  }
  IFCSchema_IfcCurveHandle aGeometry;
  if (!PasteCurve (aGenerator, aCurve, aGeometry)) {
    ReportFailure (aGenerator, theSource, "Failed to convert 3D curve");
    return;
  }
  // The edge curve runs along its curve (SameSense true): from the vertex at the curve's
  // first parameter to the one at its last, whatever the orientation of the edge pasted
  // first; the oriented edges of the loops give each use its direction. Readers that trim
  // a conic between its vertices counter-clockwise then see the same arc.
  TopoDS_Vertex aVertices[2];
  TopExp::Vertices (TopoDS::Edge (anEdge.Oriented (TopAbs_FORWARD)), aVertices[0], aVertices[1], Standard_True);
  IFCSchema_IfcVertexHandle anEnds[2];
  for (int i = 0; i < 2; ++i) {
    anEnds[i] = PasteAs<IFCSchema_IfcVertex> (aGenerator, aVertices[i]);
    if (!anEnds[i]) {
      ReportFailure (aGenerator, theSource, "Failed to translate vertex %d", i + 1);
      return;
    }
  }
  IFCSchema_IfcEdgeCurveHandle anEdgeCurve = MakeEntity<IFCSchema_IfcEdgeCurve>();
  anEdgeCurve->EdgeStart = anEnds[0];
  anEdgeCurve->EdgeEnd = anEnds[1];
  anEdgeCurve->EdgeGeometry = aGeometry;
  anEdgeCurve->SameSense = true;
  theEntity = anEdgeCurve;
}

template <>
void IFCWG_ShapeDriver<TopoDS_Wire, 5>::ConvertShape (const TopoDS_Shape& theSource, Entity& theEntity,
                                                      Base_GDriverContext& theContext,
                                                      IFCWGTopo_GeneratorContext& theBodyContext)
{
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  const TopoDS_Wire& aWire = TopoDS::Wire (theSource);
  if (theBodyContext.myFaceted == 1) {
    // The polygon follows the wire as given: of the reordered edges only their number
    // matters here, which reordering does not change.
    if (!TopExp_Explorer (aWire, TopAbs_EDGE).More()) {
      ReportFailure (aGenerator, theSource, "Failed to translate zero edges wire");
      return;
    }
    // The chain of vertices along the wire as given, the closing vertex once.
    std::vector<TopoDS_Vertex> aChain;
    aChain.reserve (8);
    if (!SimpleClosedChain (aWire, aChain)) {
      aChain.clear();
      for (BRepTools_WireExplorer anExplorer (aWire); anExplorer.More(); anExplorer.Next()) {
        TopoDS_Vertex aFirst, aLast;
        TopExp::Vertices (anExplorer.Current(), aFirst, aLast, Standard_True);
        if (aChain.empty()) {
          aChain.push_back (aFirst);
          aChain.push_back (aLast);
        } else if (IsSameLocated (aFirst, aChain.back())) {
          aChain.push_back (aLast);
        } else if (IsSameLocated (aLast, aChain.back())) {
          aChain.push_back (aFirst);
        }
      }
      if (aChain.size() > 1 && IsSameLocated (aChain.front(), aChain.back())) {
        aChain.pop_back();
      }
    }
    Base_Vector<IFCSchema_IfcCartesianPointHandle> aPoints;
    aPoints.reserve (aChain.size());
    for (std::size_t i = 0; i < aChain.size(); ++i) {
      const IFCSchema_IfcVertexPointHandle aVertex = PasteAs<IFCSchema_IfcVertexPoint> (aGenerator, aChain[i]);
      const IFCSchema_IfcCartesianPointHandle aPoint =
        aVertex ? boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (aVertex->VertexGeometry)
                : IFCSchema_IfcCartesianPointHandle();
      if (!aPoint) {
        ReportFailure (aGenerator, theSource, "Failed to translate cartesian point %d", static_cast<int> (i + 1));
        return;
      }
      aPoints.push_back (aPoint);
    }
    const IFCSchema_IfcPolyLoopHandle aLoop = CreatePolyLoop (aPoints);
    AddSubShapeStyle (theSource, aLoop, aGenerator);
    theEntity = aLoop;
    return;
  }

  ShapeFix_Wire aFix;
  aFix.Load (aWire);
  aFix.FixReorder();
  const Handle (ShapeExtend_WireData) aData = aFix.WireData();
  if (aData.IsNull() || aData->NbEdges() == 0) {
    ReportFailure (aGenerator, theSource, "Failed to translate zero edges wire");
    return;
  }
  // The loop starts at an edge that is not a seam (used twice in the wire): a reader that
  // takes the extent of a face on a closed surface from the loop's first edge (web-ifc)
  // otherwise drops a strip of a whole cylinder.
  const int aNbEdges = aData->NbEdges();
  TopTools_MapOfShape aSeen, aTwice;
  for (int i = 1; i <= aNbEdges; ++i) {
    if (!aSeen.Add (aData->Edge (i))) {
      aTwice.Add (aData->Edge (i));
    }
  }
  int aStart = 0;
  for (int i = 1; i <= aNbEdges && !aTwice.IsEmpty(); ++i) {
    if (!aTwice.Contains (aData->Edge (i))) {
      aStart = i - 1;
      break;
    }
  }
  Base_Vector<IFCSchema_IfcOrientedEdgeHandle> anEdges;
  anEdges.reserve (static_cast<std::size_t> (aNbEdges));
  for (int k = 1; k <= aNbEdges; ++k) {
    const int i = (k - 1 + aStart) % aNbEdges + 1;
    const TopoDS_Edge anEdge = aData->Edge (i);
    const IFCSchema_IfcEdgeCurveHandle anEdgeCurve = PasteAs<IFCSchema_IfcEdgeCurve> (aGenerator, anEdge);
    if (!anEdgeCurve) {
      ReportFailure (aGenerator, theSource, "Failed to translate edge %d", i);
      continue;
    }
    const bool isForward = anEdge.Orientation() == TopAbs_FORWARD;
    anEdges.push_back (CreateOrientedEdge (anEdgeCurve, isForward == anEdgeCurve->SameSense));
  }
  if (anEdges.empty()) {
    ReportFailure (aGenerator, theSource, "No edges converted");
    return;
  }
  const IFCSchema_IfcEdgeLoopHandle aLoop = CreateEdgeLoop (anEdges);
  AddSubShapeStyle (theSource, aLoop, aGenerator);
  theEntity = aLoop;
}

template <>
void IFCWG_ShapeDriver<TopoDS_Face, 4>::ConvertShape (const TopoDS_Shape& theSource, Entity& theEntity,
                                                      Base_GDriverContext& theContext,
                                                      IFCWGTopo_GeneratorContext& theBodyContext)
{
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  const TopoDS_Face& aFace = TopoDS::Face (theSource);
  Handle (Geom_Surface) aSurface = BRep_Tool::Surface (aFace);
  if (aSurface.IsNull()) {
    ReportFailure (aGenerator, theSource, "Face does not have surface");
    return;
  }
  // A face lies on the basis of a trimmed surface (its parameters are the basis's): the
  // face's bounds carry the trim, and an advanced face takes only elementary, swept and
  // B-spline surfaces.
  while (const Handle (Geom_RectangularTrimmedSurface) aTrimmed = Handle (Geom_RectangularTrimmedSurface)::DownCast (aSurface)) {
    aSurface = aTrimmed->BasisSurface();
  }
  bool isReversed = false;
  gp_Trsf2d aUVTrsf;
  double aFaceU1 = 0.0, aFaceU2 = 0.0, aFaceV1 = 0.0, aFaceV2 = 0.0;
  const bool isAdvanced = theBodyContext.myFaceted != 1;
  if (isAdvanced) {
    BRepTools::UVBounds (aFace, aFaceU1, aFaceU2, aFaceV1, aFaceV2);
  }
  // A circle revolved about an axis in its plane is written as the torus or sphere it is:
  // readers rebuild those (a whole ring too) where a revolved closed profile would need
  // a side of each seam chosen.
  // The face whose loops are written: the face itself, or for a whole torus or sphere the
  // face of that surface bounded at its own seams (a revolved profile's seams need not lie
  // on the elementary surface's).
  TopoDS_Face aBounded = aFace;
  bool isFaceReversed = aFace.Orientation() == TopAbs_REVERSED;
  if (const Handle (Geom_ElementarySurface) anElementary =
        isAdvanced ? ElementaryOfRevolution (aSurface, gp_Pnt2d ((aFaceU1 + aFaceU2) / 2.0, (aFaceV1 + aFaceV2) / 2.0),
                                             isReversed)
                   : Handle (Geom_ElementarySurface)()) {
    aSurface = anElementary;
    if (IsWholeSurface (aFace)) {
      // The whole surface with the face's sense: the new face lies on the surface as
      // made (right-handed, not reversed).
      const gp_Ax2 anAxes = anElementary->Position().Ax2();
      aBounded = anElementary->IsKind (STANDARD_TYPE (Geom_ToroidalSurface))
                   ? BRepPrimAPI_MakeTorus (anAxes, Handle (Geom_ToroidalSurface)::DownCast (anElementary)->MajorRadius(),
                                            Handle (Geom_ToroidalSurface)::DownCast (anElementary)->MinorRadius())
                       .Face()
                   : BRepPrimAPI_MakeSphere (anAxes, Handle (Geom_SphericalSurface)::DownCast (anElementary)->Radius()).Face();
      isFaceReversed = isReversed != isFaceReversed;
      isReversed = false;
      aBounded.Orientation (isFaceReversed ? TopAbs_REVERSED : TopAbs_FORWARD);
    }
    aUVTrsf = gp_Trsf2d();
    ReportInfo (aGenerator, theSource, "Surface has been preprocessed");
  } else if (Algo_Surface::PreprocessSurface (aSurface, aFace, isReversed, aUVTrsf, false)) {
    ReportInfo (aGenerator, theSource, "Surface has been preprocessed");
  }
  const TopoDS_Wire anOuter = OuterWire (aBounded);
  // The loops run as seen from the face (its outer loop counter-clockwise about the face's
  // normal), whichever sense the written surface has: a preprocessing that turned the
  // surface changes SameSense, not the way round the face's loops go.
  const TopoDS_Shape aCopy = aBounded.Oriented (isFaceReversed ? TopAbs_REVERSED : TopAbs_FORWARD);

  Base_Vector<IFCSchema_IfcFaceBoundHandle> aBounds;
  int aNumber = 0;
  for (TopoDS_Iterator anIter (aCopy, Standard_True, Standard_True); anIter.More(); anIter.Next()) {
    ++aNumber;
    const IFCSchema_IfcLoopHandle aLoop = PasteAs<IFCSchema_IfcLoop> (aGenerator, anIter.Value());
    if (!aLoop) {
      ReportWarning (aGenerator, theSource, "Failed to convert wire %d", aNumber);
      continue;
    }
    IFCSchema_IfcFaceBoundHandle aBound = IsSameLocated (anIter.Value(), anOuter)
                                            ? IFCSchema_IfcFaceBoundHandle (MakeEntity<IFCSchema_IfcFaceOuterBound>())
                                            : MakeEntity<IFCSchema_IfcFaceBound>();
    aBound->Bound = aLoop;
    aBound->Orientation = true;
    aBounds.push_back (std::move (aBound));
  }
  if (aBounds.empty()) {
    ReportFailure (aGenerator, theSource, "No wires converted");
    return;
  }

  IFCSchema_IfcFaceHandle aResult;
  if (theBodyContext.myFaceted == 1) {
    aResult = MakeEntity<IFCSchema_IfcFace>();
  } else {
    // The face's range on the surface as written: mapped by the preprocessing's
    // transformation, then sorted.
    gp_Pnt2d aLow (aFaceU1, aFaceV1), aHigh (aFaceU2, aFaceV2);
    aLow.Transform (aUVTrsf);
    aHigh.Transform (aUVTrsf);
    Bnd_Box2d aBox;
    aBox.Update (aLow.X(), aLow.Y());
    aBox.Update (aHigh.X(), aHigh.Y());
    double aUMin = 0.0, aVMin = 0.0, aUMax = 0.0, aVMax = 0.0;
    aBox.Get (aUMin, aVMin, aUMax, aVMax);
    IFCWGGeom_SurfaceDriverContext aSurfaceContext (aGenerator, aUMin, aUMax, aVMin, aVMax);
    IFCSchema_IfcSurfaceHandle aFaceSurface;
    if (!PasteSurface (aGenerator, aSurface, aFaceSurface, aSurfaceContext)) {
      ReportFailure (aGenerator, theSource, "Failed to convert surface");
      return;
    }
    IFCSchema_IfcAdvancedFaceHandle anAdvanced = MakeEntity<IFCSchema_IfcAdvancedFace>();
    anAdvanced->FaceSurface = aFaceSurface;
    anAdvanced->SameSense = isReversed == isFaceReversed;
    aResult = anAdvanced;
  }
  aResult->Bounds = std::move (aBounds);
  AddSubShapeStyle (theSource, aResult, aGenerator);
  theEntity = aResult;
}

template <>
void IFCWG_ShapeDriver<TopoDS_Shell, 3>::ConvertShape (const TopoDS_Shape& theSource, Entity& theEntity,
                                                       Base_GDriverContext& theContext,
                                                       IFCWGTopo_GeneratorContext& theBodyContext)
{
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  Base_Vector<IFCSchema_IfcFaceHandle> aFaces;
  int aNumber = 0;
  int aSkipped = 0;
  for (TopoDS_Iterator anIter (theSource, Standard_True, Standard_True); anIter.More(); anIter.Next()) {
    ++aNumber;
    if (anIter.Value().ShapeType() == TopAbs_FACE && IsDegenerateFace (TopoDS::Face (anIter.Value()), theBodyContext)) {
      ReportInfo (aGenerator, anIter.Value(), "Degenerate face skipped");
      ++aSkipped;
      continue;
    }
    IFCSchema_IfcFaceHandle aFace = PasteAs<IFCSchema_IfcFace> (aGenerator, anIter.Value());
    if (!aFace) {
      ReportFailure (aGenerator, theSource, "Failed to convert face %d", aNumber);
      continue;
    }
    aFaces.push_back (std::move (aFace));
  }
  if (aFaces.empty()) {
    ReportFailure (aGenerator, theSource, "No face converted");
    return;
  }
  const bool isComplete = static_cast<int> (aFaces.size()) + aSkipped == aNumber;
  if (!isComplete) {
    ReportWarning (aGenerator, theSource, "Not all faces converted");
  }
  IFCSchema_IfcConnectedFaceSetHandle aShell;
  if (isComplete && Algo_Shape::IsClosed (TopoDS::Shell (theSource))) {
    aShell = CreateClosedShell (aFaces);
  } else {
    aShell = CreateOpenShell (aFaces);
  }
  AddSubShapeStyle (theSource, aShell, aGenerator);
  theEntity = aShell;
}

template <>
void IFCWG_ShapeDriver<TopoDS_Solid, 2>::ConvertShape (const TopoDS_Shape& theSource, Entity& theEntity,
                                                       Base_GDriverContext& theContext,
                                                       IFCWGTopo_GeneratorContext& theBodyContext)
{
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  // The outer shell is the one that bounds the solid from outside, wherever it is listed;
  // every other sub-shape is a void.
  std::vector<TopoDS_Shape> aShells;
  for (TopoDS_Iterator anIter (theSource, Standard_True, Standard_True); anIter.More(); anIter.Next()) {
    aShells.push_back (anIter.Value());
  }
  if (aShells.size() > 1) {
    const TopoDS_Shell anOuter = BRepClass3d::OuterShell (TopoDS::Solid (theSource));
    for (std::size_t i = 1; !anOuter.IsNull() && i < aShells.size(); ++i) {
      if (aShells[i].IsSame (anOuter)) {
        std::swap (aShells[0], aShells[i]);
        break;
      }
    }
  }
  Base_Vector<IFCSchema_IfcClosedShellHandle> aClosed;
  for (std::size_t i = 0; i < aShells.size(); ++i) {
    const TopoDS_Shape aShell = i == 0 ? aShells[i] : aShells[i].Oriented (TopAbs::Reverse (aShells[i].Orientation()));
    const IFCSchema_IfcConnectedFaceSetHandle aSet = PasteAs<IFCSchema_IfcConnectedFaceSet> (aGenerator, aShell);
    if (i == 0) {
      if (!aSet) {
        ReportFailure (aGenerator, theSource, "Failed to convert outer shell");
        return;
      }
      if (!boost::dynamic_pointer_cast<IFCSchema_IfcClosedShell> (aSet)) {
        ReportFailure (aGenerator, theSource, "Outer shell id not closed - cannot create solid");
        return;
      }
    } else if (!aSet) {
      ReportFailure (aGenerator, theSource, "Failed to convert inner shell %d", static_cast<int> (i));
      continue;
    } else if (!boost::dynamic_pointer_cast<IFCSchema_IfcClosedShell> (aSet)) {
      ReportWarning (aGenerator, theSource, "Void shell not closed - left out");
      continue;
    }
    aClosed.push_back (boost::static_pointer_cast<IFCSchema_IfcClosedShell> (aSet));
  }
  if (aClosed.empty()) {
    ReportFailure (aGenerator, theSource, "There are no converted shells for solid");
    return;
  }
  IFCSchema_IfcManifoldSolidBrepHandle aBrep;
  const bool hasVoids = aClosed.size() > 1;
  if (theBodyContext.myFaceted == 1) {
    if (hasVoids) {
      IFCSchema_IfcFacetedBrepWithVoidsHandle aWithVoids = MakeEntity<IFCSchema_IfcFacetedBrepWithVoids>();
      aWithVoids->Voids.assign (aClosed.begin() + 1, aClosed.end());
      aBrep = aWithVoids;
    } else {
      aBrep = MakeEntity<IFCSchema_IfcFacetedBrep>();
    }
  } else {
    if (hasVoids) {
      IFCSchema_IfcAdvancedBrepWithVoidsHandle aWithVoids = MakeEntity<IFCSchema_IfcAdvancedBrepWithVoids>();
      aWithVoids->Voids.assign (aClosed.begin() + 1, aClosed.end());
      aBrep = aWithVoids;
    } else {
      aBrep = MakeEntity<IFCSchema_IfcAdvancedBrep>();
    }
  }
  aBrep->Outer = aClosed.front();
  AddSubShapeStyle (theSource, aBrep, aGenerator);
  theEntity = aBrep;
}

}
}
