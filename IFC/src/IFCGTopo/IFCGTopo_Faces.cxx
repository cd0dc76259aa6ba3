#include <IFCGTopo_Faces.hxx>

#include <BaseGGeom_Surface.hxx>
#include <IFCGGeom_CurveTo3D.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCSchema_IfcAdvancedFace.hxx>
#include <IFCSchema_IfcFace.hxx>
#include <IFCSchema_IfcFaceBound.hxx>
#include <IFCSchema_IfcFaceOuterBound.hxx>
#include <IFCSchema_IfcFaceSurface.hxx>
#include <IFCSchema_IfcLoop.hxx>
#include <IFCSchema_IfcSurface.hxx>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Wire.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>

#include <vector>

namespace mirol {
namespace internal {

IFCGTopo_FaceSurfaceContext::~IFCGTopo_FaceSurfaceContext() = default;

namespace {

//! The surface of a surface result; null for a result of another kind.
Handle(BaseGGeom_Surface) SurfaceResult (const Handle(Standard_Transient)& theResult)
{
  const Handle(BaseGGeom_Surface) aSurface = Handle(BaseGGeom_Surface)::DownCast (theResult);
  return (aSurface.IsNull() || aSurface->Surface().IsNull()) ? Handle(BaseGGeom_Surface)() : aSurface;
}

//! Pastes a bound (or loop) and gives its wire; false for a failed paste or another kind.
bool PasteWire (const IFCGTopo_HandlerScope& theScope, const boost::intrusive_ptr<Base_HandledObject>& theBound,
                TopoDS_Wire& theWire, Base_GDriverContext* theContext = nullptr)
{
  Handle(Standard_Transient) aResult;
  const bool isPasted = theContext ? theScope.Paste (theBound, aResult, *theContext) : theScope.Paste (theBound, aResult);
  if (!isPasted) {
    return false;
  }
  bool isShape = false;
  const TopoDS_Shape aShape = IFCGTopo_ShapeOf (aResult, isShape);
  if (aShape.IsNull() || aShape.ShapeType() != TopAbs_WIRE) {
    return false;
  }
  theWire = TopoDS::Wire (aShape);
  return true;
}

bool IsOuterBound (const boost::intrusive_ptr<IFCSchema_IfcFaceBound>& theBound)
{
  return dynamic_cast<const IFCSchema_IfcFaceOuterBound*> (theBound.get()) != nullptr;
}

//! Pastes theBounds in list order: the wire of the (last) outer bound in theOuter, the others
//! in theOthers. A bound that fails is reported with theFailure and left out.
void PasteBounds (const IFCGTopo_HandlerScope& theScope, const Base_Vector<boost::intrusive_ptr<IFCSchema_IfcFaceBound>>& theBounds,
                  const char* theFailure, Base_GDriverContext* theContext, TopoDS_Wire& theOuter,
                  std::vector<TopoDS_Wire>& theOthers)
{
  for (const auto& aBound : theBounds) {
    TopoDS_Wire aWire;
    if (!PasteWire (theScope, aBound, aWire, theContext)) {
      theScope.Fail (theFailure);
      continue;
    }
    if (IsOuterBound (aBound)) {
      theOuter = aWire;
    } else {
      theOthers.push_back (aWire);
    }
  }
}

bool IsPlane (const Handle(Geom_Surface)& theSurface)
{
  Handle(Geom_Surface) aSurface = theSurface;
  while (const Handle(Geom_RectangularTrimmedSurface) aTrimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast (aSurface)) {
    aSurface = aTrimmed->BasisSurface();
  }
  return aSurface->IsKind (STANDARD_TYPE (Geom_Plane));
}

}

void IFCGTopo_Faces::AddCurvesOnSurface (const TopoDS_Face& theFace, Base_GeneratorV2& theGenerator)
{
  if (IsPlane (BRep_Tool::Surface (theFace))) {
    return;
  }
  // Seen from the forward face, each wire runs as its curves on the surface must run.
  const TopoDS_Face aFace = TopoDS::Face (theFace.Oriented (TopAbs_FORWARD));
  IFCGTopo_SharedShapeLock aLock (theGenerator);
  for (TopoDS_Iterator aWires (aFace); aWires.More(); aWires.Next()) {
    if (aWires.Value().ShapeType() != TopAbs_WIRE) {
      continue;
    }
    ShapeFix_Wire aFixer;
    aFixer.Load (TopoDS::Wire (aWires.Value()));
    aFixer.SetFace (aFace);
    aFixer.SetPrecision (Precision::Confusion());
    aFixer.FixEdgeCurves();
  }
}

namespace {

//! On a closed surface the file's loops have no edges at the poles, and a seam edge used
//! twice leaves open which of its sides each use lies on: the face is completed and its
//! loops set the right way round on the surface.
void CompleteOnClosedSurface (TopoDS_Face& theFace, Base_GeneratorV2& theGenerator)
{
  const Handle(Geom_Surface) aSurface = BRep_Tool::Surface (theFace);
  if (aSurface.IsNull() || (!aSurface->IsUClosed() && !aSurface->IsVClosed())) {
    return;
  }
  IFCGTopo_SharedShapeLock aLock (theGenerator);
  ShapeFix_Face aFixer (theFace);
  aFixer.SetPrecision (Precision::Confusion());
  aFixer.Perform();
  theFace = aFixer.Face();
}

}

void IFCGTopo_Faces::FaceBound (const IFCSchema_IfcFaceBound& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  TopoDS_Wire aWire;
  if (!PasteWire (theScope, theEntity.Bound, aWire)) {
    theScope.Fail ("Failed to convert face bound");
    return;
  }
  theScope.SetShape (aWire.Oriented (theEntity.Orientation ? TopAbs_FORWARD : TopAbs_REVERSED));
}

void IFCGTopo_Faces::Face (const IFCSchema_IfcFace& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  TopoDS_Wire anOuter;
  std::vector<TopoDS_Wire> anInner;
  PasteBounds (theScope, theEntity.Bounds, "Failed to convert face bound", nullptr, anOuter, anInner);
  if (anOuter.IsNull()) {
    if (anInner.empty()) {
      theScope.Fail ("The face doesn't have any wire");
      return;
    }
    anOuter = anInner.back();
    anInner.pop_back();
    if (!anInner.empty()) {
      theScope.Warn ("The face has an ambiguous outer wire. It contains several IFCBOUND entities and does not "
                     "contain an IFCOUTERBOUND entity");
    }
  }
  const double aTolerance = theScope.Generator().UnitCoef() * 0.01;
  TopoDS_Face aFace = MakePlanarFace (anOuter, aTolerance, theScope.Generator());
  if (aFace.IsNull()) {
    // A polygon that is not planar becomes a compound of planar triangles (cut round its
    // holes), a degenerate one an empty compound; the face set counts both.
    std::vector<TopoDS_Face> aTriangles;
    const IFCGTopo_PolygonOutcome anOutcome =
        MakePolygonFaces (anOuter, anInner, aTolerance, theScope.Generator().Context().get(), aTriangles);
    if (anOutcome == IFCGTopo_PolygonOutcome::Triangulated || anOutcome == IFCGTopo_PolygonOutcome::Degenerate) {
      BRep_Builder aBuilder;
      TopoDS_Compound aCompound;
      aBuilder.MakeCompound (aCompound);
      if (anOutcome == IFCGTopo_PolygonOutcome::Triangulated) {
        for (const TopoDS_Face& aTriangle : aTriangles) {
          aBuilder.Add (aCompound, aTriangle);
        }
      }
      theScope.SetShape (aCompound);
      return;
    }
    theScope.Fail ("Failed to convert face");
    return;
  }
  BRep_Builder aBuilder;
  for (const TopoDS_Wire& aWire : anInner) {
    aBuilder.Add (aFace, aWire);
  }
  theScope.SetShape (aFace);
}

void IFCGTopo_Faces::FaceSurface (const IFCSchema_IfcFaceSurface& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  Handle(Standard_Transient) aResult;
  Handle(BaseGGeom_Surface) aSurface;
  if (theScope.Paste (theEntity.FaceSurface, aResult)) {
    aSurface = SurfaceResult (aResult);
  }
  if (aSurface.IsNull()) {
    theScope.Fail ("Failed to convert the surface for a face");
    return;
  }
  BRep_Builder aBuilder;
  TopoDS_Face aFace;
  aBuilder.MakeFace (aFace, aSurface->Surface(), 1e-7);
  if (!theEntity.SameSense) {
    // Wires added to the reversed face are stored reversed and keep their orientation as
    // seen from the face.
    aFace.Reverse();
  }
  IFCGTopo_FaceSurfaceContext aContext (aSurface);
  for (const auto& aBound : theEntity.Bounds) {
    TopoDS_Wire aWire;
    if (!PasteWire (theScope, aBound, aWire, &aContext)) {
      theScope.Fail ("Failed to convert the bound for a face");
      return;
    }
    aBuilder.Add (aFace, aWire);
  }
  AddCurvesOnSurface (aFace, theScope.Generator());
  CompleteOnClosedSurface (aFace, theScope.Generator());
  theScope.SetShape (aFace);
}

void IFCGTopo_Faces::AdvancedFace (const IFCSchema_IfcAdvancedFace& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  Handle(Standard_Transient) aResult;
  Handle(BaseGGeom_Surface) aSurface;
  if (theScope.Paste (theEntity.FaceSurface, aResult, theScope.Context())) {
    aSurface = SurfaceResult (aResult);
  }
  if (aSurface.IsNull()) {
    theScope.Fail ("Failed to convert face surface for advanced face");
    return;
  }
  const Handle(Geom_Surface)& aGeomSurface = aSurface->Surface();
  if (theEntity.Bounds.empty()) {
    if (!aGeomSurface->IsKind (STANDARD_TYPE (Geom_SphericalSurface))
        && !aGeomSurface->IsKind (STANDARD_TYPE (Geom_ToroidalSurface))) {
      theScope.Fail ("The face doesn't have any bounds for advanced face");
      return;
    }
    BRepBuilderAPI_MakeFace aMaker (aGeomSurface, 1e-7);
    if (!aMaker.IsDone()) {
      theScope.Fail ("Failed to create naturally bounded face for advanced face");
      return;
    }
    theScope.Inform ("Create naturally bounded face for advanced face");
    TopoDS_Face aFace = aMaker.Face();
    if (!theEntity.SameSense) {
      aFace.Reverse();
    }
    theScope.SetShape (aFace);
    return;
  }
  BRep_Builder aBuilder;
  TopoDS_Face aFace;
  aBuilder.MakeFace (aFace, aGeomSurface, 1e-7);
  if (aFace.IsNull()) {
    theScope.Fail ("Failed to convert face for advanced face");
    return;
  }
  IFCGTopo_FaceSurfaceContext aContext (aSurface);
  TopoDS_Wire anOuter;
  std::vector<TopoDS_Wire> anOthers;
  PasteBounds (theScope, theEntity.Bounds, "Failed to convert face bound for advanced face", &aContext, anOuter, anOthers);
  if (anOuter.IsNull()) {
    theScope.Fail ("The face doesn't have an outer bound for advanced face, but has other bounds");
    return;
  }
  // Reversed before the wires are added, as for IfcFaceSurface, so that the wires keep
  // their orientation as seen from the face.
  if (!theEntity.SameSense) {
    aFace.Reverse();
  }
  aBuilder.Add (aFace, anOuter);
  for (const TopoDS_Wire& aWire : anOthers) {
    aBuilder.Add (aFace, aWire);
  }
  AddCurvesOnSurface (aFace, theScope.Generator());
  CompleteOnClosedSurface (aFace, theScope.Generator());
  theScope.SetShape (aFace);
}

}
}
