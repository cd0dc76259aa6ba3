// Surface-curve swept solids: a profile's outline swept along a curve on a surface.
#include <IFCGGeom_SurfaceCurveSweep.hxx>

#include <IFCGGeom_Helper.hxx>
#include <IFCGGeom_PCurveContext.hxx>
#include <IFCGGeom_Profile.hxx>
#include <IFCGGeom_SweptSolid.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_DriverDispatcher.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcCurve.hxx>
#include <IFCSchema_IfcNonNegativeLengthMeasureEntity.hxx>
#include <IFCSchema_IfcParameterValueEntity.hxx>
#include <IFCSchema_IfcProfileDef.hxx>
#include <IFCSchema_IfcSurface.hxx>
#include <IFCSchema_IfcSurfaceCurveSweptAreaSolid.hxx>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <Base_Binder.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <BaseGGeom_Surface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_HShape.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>

#include <cmath>

namespace mirol {
namespace internal {

namespace {

// One text per stage of Convert, so the message tells whether the profile, the reference surface,
// the directrix or the pipe itself stopped the conversion.
constexpr const char* THE_PROFILE_FAILURE = "Failed to convert the profile for surface curve swept area solid";
constexpr const char* THE_SUPPORT_FAILURE = "Failed to convert the spine support for surface curve swept area solid";
constexpr const char* THE_SPINE_FAILURE = "Failed to convert the spine for surface curve swept area solid";
constexpr const char* THE_BUILD_FAILURE = "Failed to build a surface curve swept area solid";

//! The edge of theCurve on theSurface over [theFirst, theLast] with its 3D curve, null when
//! it cannot be made.
TopoDS_Edge MakeEdgeOnSurface (const Handle (Geom2d_Curve)& theCurve, const Handle (Geom_Surface)& theSurface,
                               double theFirst, double theLast)
{
  // The bounds may come straight from the curve, and those of an untrimmed Geom2d_Line are
  // infinite, so the range is tested before an edge is made from it.
  if (theCurve.IsNull() || !IFCGGeom_Helper::IsBoundedRange (theFirst, theLast)) {
    return TopoDS_Edge();
  }
  BRepBuilderAPI_MakeEdge aMaker (theCurve, theSurface, theFirst, theLast);
  if (!aMaker.IsDone()) {
    return TopoDS_Edge();
  }
  const TopoDS_Edge anEdge = aMaker.Edge();
  // An edge made from a 2D curve holds only its curve in the surface's parameters. This adds the
  // 3D curve; where it has to be approximated, the tolerance is 1e-5 with C1 continuity and degree
  // 14 at most.
  if (!BRepLib::BuildCurve3d (anEdge, 1e-5, GeomAbs_C1, 14, 0)) {
    return TopoDS_Edge();
  }
  return anEdge;
}

}

boost::optional<double> IFCGGeom_SurfaceCurveSweep::ConvertTrimParameter (
    const boost::optional<IFCSchema_IfcCurveMeasureSelect>& theParameter)
{
  if (!theParameter) {
    return boost::none;
  }
  // A parameter value of 2.5 is returned as 2.5. A length measure gives none, so a single
  // directrix curve then falls back to its own bound on that side.
  if (const IFCSchema_IfcParameterValueEntityHandle aValue = theParameter->IfcParameterValue()) {
    return aValue->Value();
  }
  return boost::none;
}

TopoDS_Wire IFCGGeom_SurfaceCurveSweep::MakeEdgeOnSurface (const Handle (Standard_Transient)& theDirectrix,
                                                          const boost::optional<double>& theStart,
                                                          const boost::optional<double>& theEnd,
                                                          const BaseGGeom_Surface& theSurface, double theTolerance)
{
  const Handle (Geom_Surface) aSurface = theSurface.Surface();
  if (aSurface.IsNull()) {
    return TopoDS_Wire();
  }
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  if (const Handle (BaseGGeom_PCurve) aResult = Handle (BaseGGeom_PCurve)::DownCast (theDirectrix)) {
    const Handle (Geom2d_Curve)& aCurve = aResult->Curve();
    if (aCurve.IsNull()) {
      return TopoDS_Wire();
    }
    // The internal:: qualifier is needed: inside this method the plain name finds the class's own
    // MakeEdgeOnSurface, which hides the helper.
    const TopoDS_Edge anEdge = internal::MakeEdgeOnSurface (aCurve, aSurface,
                                                            theStart ? *theStart : aCurve->FirstParameter(),
                                                            theEnd ? *theEnd : aCurve->LastParameter());
    if (anEdge.IsNull()) {
      return TopoDS_Wire();
    }
    aBuilder.Add (aWire, anEdge);
  } else if (const Handle (TColGeom2d_HArray1OfCurve) aChain = Handle (TColGeom2d_HArray1OfCurve)::DownCast (theDirectrix)) {
    double aSum = 0.0;
    bool isEmpty = true;
    for (int i = aChain->Lower(); i <= aChain->Upper(); ++i) {
      const Handle (Geom2d_Curve)& aCurve = aChain->Value (i);
      // A null curve gives up the whole chain, even when it lies before theStart, because this
      // test comes before the running sum.
      if (aCurve.IsNull()) {
        return TopoDS_Wire();
      }
      double aFirst = aCurve->FirstParameter();
      if (theStart) {
        aSum += aCurve->LastParameter() - aCurve->FirstParameter();
        if (aSum <= *theStart) {
          continue;
        }
        aFirst = *theStart;
      }
      const TopoDS_Edge anEdge = internal::MakeEdgeOnSurface (aCurve, aSurface, aFirst, aCurve->LastParameter());
      if (anEdge.IsNull()) {
        return TopoDS_Wire();
      }
      aBuilder.Add (aWire, anEdge);
      isEmpty = false;
    }
    // A start at or past the summed ranges leaves out every curve: with two ranges of 1 and a
    // start of 2, the sums 1 and 2 are both skipped. The empty wire is answered as a null one.
    if (isEmpty) {
      return TopoDS_Wire();
    }
  } else {
    return TopoDS_Wire();
  }
  // Each edge was made separately with vertices of its own, and BRep_Builder adds edges without
  // joining them, so the wire is not yet connected here.
  return FixWire (aWire, theTolerance);
}

// Converts the profile, the surface and the directrix in turn, places the profile at the start of
// the spine and sweeps it. The surface must come before the directrix, whose conversion needs its
// scales. The dispatcher's result is assigned only in the last statement, so every failure path
// reports and returns without setting it.
void IFCGGeom_SurfaceCurveSweep::Convert (IFCG_DriverDispatcher& theDispatcher,
                                          const IFCSchema_IfcSurfaceCurveSweptAreaSolid& theSolid)
{
  Base_GeneratorV2& aGenerator = theDispatcher.Generator();
  auto Fail = [&] (const char* theText) { AddFailMessage (aGenerator, theDispatcher.Entity(), theText); };

  // The profile's outline; its holes play no part.
  Handle (Standard_Transient) aResult;
  if (!PasteEntity (aGenerator, theSolid.SweptArea, aResult, theDispatcher.DriverContext())) {
    Fail (THE_PROFILE_FAILURE);
    return;
  }
  // DownCast answers null both for a null handle and for an object of another type, so either ends
  // in the same failure.
  const Handle (IFCGGeom_Profile) aProfile = Handle (IFCGGeom_Profile)::DownCast (aResult);
  if (aProfile.IsNull()) {
    Fail (THE_PROFILE_FAILURE);
    return;
  }
  TopoDS_Wire aProfileWire = MakeWireFromCurves (aProfile->OuterCurves(), true);
  if (aProfileWire.IsNull()) {
    Fail (THE_PROFILE_FAILURE);
    return;
  }

  // The reference face: the whole surface.
  Handle (Standard_Transient) aSurfaceResult;
  boost::intrusive_ptr<Base_Binder> aBinder;
  if (!PasteEntityWithBinder (aGenerator, theSolid.ReferenceSurface, aSurfaceResult, aBinder,
                              theDispatcher.DriverContext())) {
    Fail (THE_SUPPORT_FAILURE);
    return;
  }
  const Handle (BaseGGeom_Surface) aSurface = Handle (BaseGGeom_Surface)::DownCast (aSurfaceResult);
  if (aSurface.IsNull() || aSurface->Surface().IsNull()) {
    Fail (THE_SUPPORT_FAILURE);
    return;
  }
  // Without a wire the face takes the natural bounds of the surface; 1e-7 is the tolerance for
  // finding degenerated edges, such as those at the poles of a sphere.
  BRepBuilderAPI_MakeFace aFaceMaker (aSurface->Surface(), 1e-7);
  if (!aFaceMaker.IsDone()) {
    Fail (THE_SUPPORT_FAILURE);
    return;
  }
  const TopoDS_Face aReferenceFace = aFaceMaker.Face();

  // The directrix in the surface's parameters.
  IFCGGeom_PCurveContext aPCurveContext (aGenerator, aSurface->UScale(), aSurface->VScale());
  // Unlike the profile and the surface, the directrix is pasted with its own context, which
  // carries the U and V scales of the surface just converted.
  Handle (Standard_Transient) aDirectrix;
  if (!PasteEntity (aGenerator, theSolid.Directrix, aDirectrix, aPCurveContext)) {
    Fail (THE_SPINE_FAILURE);
    return;
  }
  const IFCG_GeneratorContext* aContext = theDispatcher.GeneratorContext();
  const double aTolerance = aContext ? aContext->FuzzyValue() : 1e-7;
  const TopoDS_Wire aSpine = MakeEdgeOnSurface (aDirectrix, ConvertTrimParameter (theSolid.StartParam),
                                                ConvertTrimParameter (theSolid.EndParam), *aSurface, aTolerance);
  // The explorer follows connected edges rather than storage order. Its first edge supplies both
  // the starting frame and the vertex at which the section is attached.
  BRepTools_WireExplorer aFirstEdge;
  if (!aSpine.IsNull()) {
    aFirstEdge.Init (aSpine);
  }
  if (aSpine.IsNull() || !aFirstEdge.More()) {
    Fail (THE_SPINE_FAILURE);
    return;
  }

  TopoDS_Shape aPipeShape;
  // gp_Dir throws on a zero vector, as where the surface derivatives are parallel or the tangent
  // vanishes, and gp_Ax2 throws when the normal is parallel to the tangent. Such cases become a
  // build failure instead of leaving the handler as exceptions.
  try {
    // The frame at the spine's start: main direction along the spine, X along the surface normal.
    const TopoDS_Edge& anEdge = aFirstEdge.Current();
    const BRepAdaptor_Curve2d aCurve2d (anEdge, aReferenceFace);
    const gp_Pnt2d aUV = aCurve2d.Value (aCurve2d.FirstParameter());
    gp_Pnt aPoint;
    gp_Vec aDu, aDv;
    BRepAdaptor_Surface (aReferenceFace, true).D1 (aUV.X(), aUV.Y(), aPoint, aDu, aDv);
    const gp_Dir aNormal (aDu.Crossed (aDv));
    const BRepAdaptor_Curve aCurve (anEdge, aReferenceFace);
    gp_Pnt aStart;
    gp_Vec aTangent;
    aCurve.D1 (aCurve.FirstParameter(), aStart, aTangent);
    // For a spine along +X on a plane whose normal is +Z, the profile's X axis goes to +Z and its
    // Y axis to -Y: with the start at the origin, profile point (2, 3) lands at (0, -3, 2).
    const gp_Ax2 aFrame (aPoint, gp_Dir (aTangent), aNormal);

    gp_Trsf aTrsf;
    // The order of the two systems matters: profile coordinates are read as coordinates in aFrame
    // and turned into global ones. Swapping them would apply the inverse movement.
    aTrsf.SetTransformation (gp_Ax3 (aFrame), gp_Ax3 (gp::XOY()));
    aProfileWire = TopoDS::Wire (BRepBuilderAPI_Transform (aProfileWire, aTrsf, false).Shape());

    // The two false flags passed to Add below switch off moving the section into contact with the
    // spine and turning it square to it, so the placement made above is final.
    BRepOffsetAPI_MakePipeShell aPipe (aSpine);
    // On a closed spine the section's nearest spine point is ambiguous (start or end):
    // the section belongs at the start vertex.
    aPipe.Add (aProfileWire, TopExp::FirstVertex (anEdge, true), false, false);
    // At a corner of the spine the swept pieces are extended until they meet, so an L-shaped
    // directrix gets a sharp mitre rather than a rounded joint.
    aPipe.SetTransitionMode (BRepBuilderAPI_RightCorner);
    // The sweep takes its binormal from this face and needs the spine's edges to have parameter
    // curves on it. They do because the edges and the face are built from the same Geom_Surface.
    aPipe.SetMode (aReferenceFace);
    aPipe.Build();
    // MakeSolid closes the shell that Build has made, so it is called only after IsDone. If either
    // answers false, aPipeShape stays null.
    if (aPipe.IsDone() && aPipe.MakeSolid()) {
      aPipeShape = aPipe.Shape();
    }
  } catch (const Standard_Failure&) {
    aPipeShape.Nullify();
  }
  // This one test covers a pipe that was not built, a shell that could not be made solid and a
  // caught exception.
  if (aPipeShape.IsNull()) {
    Fail (THE_BUILD_FAILURE);
    return;
  }
  theDispatcher.Result() = new TopoDS_HShape (IFCGGeom_SweptSolid::Place (aPipeShape, theSolid, aGenerator.UnitCoef()));
}

}
}
