#include <IFCGGeom_HalfSpace.hxx>

#include <IFCGGeom_Helper.hxx>
#include <IFCGTopo_HalfSpaceCreationContext.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_DriverDispatcher.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_Paste.hxx>

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <BaseGGeom_Surface.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcBoundedCurve.hxx>
#include <IFCSchema_IfcHalfSpaceSolid.hxx>
#include <IFCSchema_IfcPolygonalBoundedHalfSpace.hxx>
#include <IFCSchema_IfcSurface.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI.hxx>
#include <GeomProjLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Plane.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_HShape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! The margin added to the operand's box, as a share of its extent.
constexpr double THE_MARGIN = 0.1;

//! Below this |Z . N| Position's Z axis counts as lying in the base plane.
constexpr double THE_PARALLEL_LIMIT = 1e-12;

//! The tolerance of the boundary's repair when the generator has no IFCG_GeneratorContext.
constexpr double THE_DEFAULT_FUZZY_VALUE = 1e-7;

//! The smallest area (in mm2) of a boundary face.
constexpr double THE_MIN_AREA = 1e-6;

double FaceArea (const TopoDS_Face& theFace)
{
  GProp_GProps aProps;
  BRepGProp::SurfaceProperties (theFace, aProps);
  return std::abs (aProps.Mass());
}

//! The plane of the pasted BaseSurface. False, after reporting theNoSurface when the paste
//! fails or gives no surface, or theNotPlanar when the surface is not a plane.
bool PasteBasePlane (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcHalfSpaceSolid& theEntity,
                     const char* theNoSurface, const char* theNotPlanar, gp_Pln& thePlane)
{
  Handle (Standard_Transient) aResult;
  const boost::intrusive_ptr<Base_HandledObject> aSurface (theEntity.BaseSurface.get());
  const Handle (BaseGGeom_Surface) aWrapper =
    PasteEntity (theDispatcher.Generator(), aSurface, aResult, theDispatcher.DriverContext())
      ? Handle (BaseGGeom_Surface)::DownCast (aResult)
      : Handle (BaseGGeom_Surface)();
  if (aWrapper.IsNull() || aWrapper->Surface().IsNull()) {
    AddFailMessage (theDispatcher.Generator(), theDispatcher.Entity(), theNoSurface);
    return false;
  }
  const Handle (Geom_Plane) aPlane = Handle (Geom_Plane)::DownCast (aWrapper->Surface());
  if (aPlane.IsNull()) {
    AddFailMessage (theDispatcher.Generator(), theDispatcher.Entity(), theNotPlanar);
    return false;
  }
  thePlane = aPlane->Pln();
  return true;
}

//! The operand's box in the local coordinates of thePlane (z along its normal); false when
//! the entity was not pasted for a boolean operand or the box is void.
bool OperandBox (IFCG_DriverDispatcher& theDispatcher, const gp_Pln& thePlane, gp_Pnt& theMin, gp_Pnt& theMax)
{
  const auto* aContext = dynamic_cast<const IFCGTopo_HalfSpaceCreationContext*> (&theDispatcher.DriverContext());
  if (aContext == nullptr || aContext->Box().IsVoid()) {
    return false;
  }
  gp_Trsf aToLocal;
  aToLocal.SetTransformation (thePlane.Position());
  const Bnd_Box aLocal = aContext->Box().Transformed (aToLocal);
  if (aLocal.IsVoid()) {
    return false;
  }
  theMin = aLocal.CornerMin();
  theMax = aLocal.CornerMax();
  return true;
}

//! The 2D curves of the pasted boundary: a chain, or a single curve taken as a chain of one.
//! False for any other result (a 3D curve, for instance) or a null curve.
bool BoundaryCurves (const Handle (Standard_Transient)& theResult, std::vector<Handle (Geom2d_Curve)>& theCurves)
{
  if (const Handle (TColGeom2d_HArray1OfCurve) aChain = Handle (TColGeom2d_HArray1OfCurve)::DownCast (theResult)) {
    for (Standard_Integer i = aChain->Lower(); i <= aChain->Upper(); ++i) {
      theCurves.push_back (aChain->Value (i));
    }
  } else if (const Handle (BaseGGeom_PCurve) aCurve = Handle (BaseGGeom_PCurve)::DownCast (theResult)) {
    theCurves.push_back (aCurve->Curve());
  }
  if (theCurves.empty()) {
    return false;
  }
  return std::none_of (theCurves.begin(), theCurves.end(),
                       [] (const Handle (Geom2d_Curve)& theCurve) { return theCurve.IsNull(); });
}

}

void IFCGGeom_ConvertHalfSpaceSolid (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcHalfSpaceSolid& theEntity)
{
  const boost::intrusive_ptr<IFCSchema_IfcHalfSpaceSolid> aHold = IFCG_DriverDispatcher::Hold (theEntity);
  Base_GeneratorV2& aGenerator = theDispatcher.Generator();
  const auto Fail = [&] (const char* theText) { AddFailMessage (aGenerator, theDispatcher.Entity(), theText); };

  gp_Pln aPlane;
  if (!PasteBasePlane (theDispatcher, theEntity, "Failed to translate base surface for half space",
                       "Failed to convert halfspace: base surface is not planar", aPlane)) {
    return;
  }

  // Without a box the four corners coincide and the rectangle cannot be made.
  gp_Pnt aMin (0.0, 0.0, 0.0);
  gp_Pnt aMax (0.0, 0.0, 0.0);
  OperandBox (theDispatcher, aPlane, aMin, aMax);
  const double aDX = (aMax.X() - aMin.X()) * THE_MARGIN;
  const double aDY = (aMax.Y() - aMin.Y()) * THE_MARGIN;

  gp_Trsf aToGlobal;
  aToGlobal.SetTransformation (aPlane.Position());
  aToGlobal.Invert();
  const auto Corner = [&aToGlobal] (double theX, double theY) { return gp_Pnt (theX, theY, 0.0).Transformed (aToGlobal); };
  BRepBuilderAPI_MakePolygon aPolygon (Corner (aMin.X() - aDX, aMin.Y() - aDY), Corner (aMax.X() + aDX, aMin.Y() - aDY),
                                       Corner (aMax.X() + aDX, aMax.Y() + aDY), Corner (aMin.X() - aDX, aMax.Y() + aDY),
                                       Standard_True);
  if (!aPolygon.IsDone()) {
    Fail ("Failed to convert halfspace: couldn't create base face wire");
    return;
  }
  BRepBuilderAPI_MakeFace aFace (aPlane, aPolygon.Wire(), Standard_True);
  if (!aFace.IsDone()) {
    Fail ("Failed to convert halfspace: couldn't create base face");
    return;
  }
  const gp_Ax3& anAxes = aPlane.Position();
  const gp_Vec aNormal (anAxes.Direction());
  const gp_Pnt aReference = theEntity.AgreementFlag ? anAxes.Location().Translated (-aNormal)
                                                    : anAxes.Location().Translated (aNormal);
  BRepPrimAPI_MakeHalfSpace aHalfSpace (aFace.Face(), aReference);
  if (!aHalfSpace.IsDone()) {
    Fail ("Failed to convert halfspace");
    return;
  }
  theDispatcher.Result() = new TopoDS_HShape (aHalfSpace.Solid());
}

void IFCGGeom_ConvertPolygonalBoundedHalfSpace (IFCG_DriverDispatcher& theDispatcher,
                                                const IFCSchema_IfcPolygonalBoundedHalfSpace& theEntity)
{
  const boost::intrusive_ptr<IFCSchema_IfcPolygonalBoundedHalfSpace> aHold = IFCG_DriverDispatcher::Hold (theEntity);
  Base_GeneratorV2& aGenerator = theDispatcher.Generator();
  const auto Fail = [&] (const char* theText) { AddFailMessage (aGenerator, theDispatcher.Entity(), theText); };
  const double aCoef = aGenerator.UnitCoef();

  gp_Pln aPlane;
  if (!PasteBasePlane (theDispatcher, theEntity, "Failed to translate base surface for polygonal bounded half space",
                       "Failed to convert bounded halfspace: base surface is not planar", aPlane)) {
    return;
  }
  Handle (Standard_Transient) aBoundary;
  const boost::intrusive_ptr<Base_HandledObject> aBoundaryEntity (theEntity.PolygonalBoundary.get());
  if (!PasteEntity (aGenerator, aBoundaryEntity, aBoundary, theDispatcher.DriverContext())) {
    Fail ("Failed to translate polygonal boundary for polygonal bounded half space");
    return;
  }
  if (!theEntity.Position) {
    Fail ("Missing attribute: Position");
    return;
  }
  const gp_Ax2 aPosition = IFCGGeom_Helper::Convert3DPlacement (*theEntity.Position, aCoef);
  const gp_Dir aZ = aPosition.Direction();
  const gp_Dir aNormal = aPlane.Axis().Direction();
  const double aCosine = aZ.Dot (aNormal);
  const bool isAlongPlane = std::abs (aCosine) < THE_PARALLEL_LIMIT;

  std::vector<Handle (Geom2d_Curve)> aCurves;
  if (!BoundaryCurves (aBoundary, aCurves)) {
    Fail ("Failed to convert bounded halfspace: couldn't create base boundary edge");
    return;
  }
  const gp_Pln aPositionPlane {gp_Ax3 (aPosition)};
  const Handle (Geom_Plane) aBaseSurface = new Geom_Plane (aPlane);
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  for (const Handle (Geom2d_Curve)& aCurve : aCurves) {
    // A scaled copy: the pasted curves may be results the generator keeps for other users.
    const Handle (Geom2d_Curve) aScaled = Handle (Geom2d_Curve)::DownCast (aCurve->Scaled (gp::Origin2d(), aCoef));
    if (aScaled.IsNull()) {
      Fail ("Failed to convert bounded halfspace: couldn't create base boundary edge");
      return;
    }
    const double aFirst = aScaled->FirstParameter();
    const double aLast = aScaled->LastParameter();
    const Handle (Geom_Curve) aPlaced = GeomAPI::To3d (aScaled, aPositionPlane);
    const Handle (Geom_Curve) aProjected = isAlongPlane ? GeomProjLib::Project (aPlaced, aBaseSurface)
                                                        : GeomProjLib::ProjectOnPlane (aPlaced, aBaseSurface, aZ, Standard_True);
    if (aProjected.IsNull()) {
      Fail ("Failed to convert bounded halfspace: couldn't create base boundary edge");
      return;
    }
    BRepBuilderAPI_MakeEdge anEdge (aProjected, aFirst, aLast);
    if (!anEdge.IsDone()) {
      Fail ("Failed to convert bounded halfspace: couldn't convert base boundary edge");
      return;
    }
    aBuilder.Add (aWire, anEdge.Edge());
  }
  const IFCG_GeneratorContext* aGeneratorContext = theDispatcher.GeneratorContext();
  const TopoDS_Wire aFixed =
    FixWire (aWire, aGeneratorContext ? aGeneratorContext->FuzzyValue() : THE_DEFAULT_FUZZY_VALUE);
  if (aFixed.IsNull()) {
    Fail ("Failed to convert bounded halfspace: couldn't convert base face");
    return;
  }
  // A boundary left open by the repair bounds no area: the face made on it would cut nothing.
  if (!BRep_Tool::IsClosed (aFixed)) {
    Fail ("Failed to convert bounded halfspace: the polygonal boundary is not closed");
    return;
  }
  BRepBuilderAPI_MakeFace aFace (aPlane, aFixed, Standard_True);
  // A boundary seen edge-on (Position's Z in the base plane) projects onto a line: the face
  // is made, but bounds nothing.
  if (!aFace.IsDone() || !(FaceArea (aFace.Face()) > THE_MIN_AREA)) {
    Fail ("Failed to convert bounded halfspace: couldn't convert base face");
    return;
  }

  // Towards the material side: along the normal when AgreementFlag is false.
  gp_Dir aDirection = aZ;
  if ((aCosine > 0.0) != !theEntity.AgreementFlag) {
    aDirection.Reverse();
  }
  // Far enough to pass the farthest corner of the operand's box on the material side, by
  // 10 % of the box's extent across the plane.
  double aDepth = 0.0;
  gp_Pnt aMin, aMax;
  if (OperandBox (theDispatcher, aPlane, aMin, aMax)) {
    const double aFarthest = theEntity.AgreementFlag ? -aMin.Z() : aMax.Z();
    aDepth = std::max (aFarthest, 0.0) + (aMax.Z() - aMin.Z()) * THE_MARGIN;
  }
  if (!(aDepth > 0.0) || !std::isfinite (aDepth) || isAlongPlane) {
    Fail ("Failed to convert bounded halfspace");
    return;
  }
  BRepPrimAPI_MakePrism aPrism (aFace.Face(), gp_Vec (aDirection) * (aDepth / std::abs (aCosine)), Standard_False,
                                Standard_True);
  if (!aPrism.IsDone() || aPrism.Shape().IsNull()) {
    Fail ("Failed to convert bounded halfspace");
    return;
  }
  theDispatcher.Result() = new TopoDS_HShape (aPrism.Shape());
}

}
}
