/*
 * Turns the solids, shells, face sets, surface models and geometric sets of an IFC model into Open
 * CASCADE shapes. A handler has its child entities converted through the handler scope, gathers
 * their shapes in a solid, shell or compound, and ends with SetShape, or with Fail when there is
 * nothing to give. A child that fails is left out and the rest goes on; a missing outer shell or a
 * result with nothing in it ends the handler without a shape. The code keeps no state of its own,
 * but converted children are shared with their other users, hence the binder lock around additions
 * to compounds of children and the shared-shape lock around healing. The orientation check of
 * advanced B-reps comes last, once outer shell and voids are all in the solid.
 */
#include <IFCGTopo_Shells.hxx>

#include <Algo_Shape.hxx>
#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <BaseGGeom_Surface.hxx>
#include <Base_Binder.hxx>
#include <IFCGGeom_CurveTo3D.hxx>
#include <IFCGTopo_FaceSets.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcAdvancedBrep.hxx>
#include <IFCSchema_IfcAdvancedBrepWithVoids.hxx>
#include <IFCSchema_IfcFacetedBrepWithVoids.hxx>
#include <IFCSchema_IfcClosedShell.hxx>
#include <IFCSchema_IfcConnectedFaceSet.hxx>
#include <IFCSchema_IfcFace.hxx>
#include <IFCSchema_IfcFaceBasedSurfaceModel.hxx>
#include <IFCSchema_IfcGeometricSet.hxx>
#include <IFCSchema_IfcGeometricSetSelect.hxx>
#include <IFCSchema_IfcManifoldSolidBrep.hxx>
#include <IFCSchema_IfcOpenShell.hxx>
#include <IFCSchema_IfcShell.hxx>
#include <IFCSchema_IfcShellBasedSurfaceModel.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <ShapeFix_Shape.hxx>
#include <Standard_Failure.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_HShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <oneapi/tbb/spin_mutex.h>

#include <vector>

namespace mirol {
namespace internal {

namespace {

//! Pastes theChild with the handler's own driver context; gives its result and binder.
bool PasteWithBinder (const IFCGTopo_HandlerScope& theScope, const boost::intrusive_ptr<Base_HandledObject>& theChild,
                      Handle(Standard_Transient)& theResult, boost::intrusive_ptr<Base_Binder>& theBinder)
{
  // A null child gives false before the driver is called, so callers need not test for it.
  return theChild && PasteEntityWithBinder (theScope.Generator(), theChild, theResult, theBinder, theScope.Context());
}

//! Adds theShape to theCompound while the child's binder is locked: the shape belongs to a
//! result that every user of the child shares.
void AddLocked (TopoDS_Compound& theCompound, const TopoDS_Shape& theShape, const boost::intrusive_ptr<Base_Binder>& theBinder)
{
  BRep_Builder aBuilder;
  if (theBinder) {
    // Adding is a write to the child too: the builder clears the Free flag of the shape it adds,
    // which sits in the data that all copies of the shape share.
    oneapi::tbb::spin_mutex::scoped_lock aLock (theBinder->Mutex());
    aBuilder.Add (theCompound, theShape);
  } else {
    aBuilder.Add (theCompound, theShape);
  }
}

// The volume is signed: it comes from the direction of the face normals, so a closed shell whose
// faces look inwards gives a negative value. Both the void orientation and the repair check rely
// on that sign.
double SolidVolume (const TopoDS_Shape& theShape)
{
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theShape, aProps);
  return aProps.Mass();
}

//! Compound of the shapes of theChildren (failed or empty children skipped).
void MakeCompoundOfChildren (const std::vector<boost::intrusive_ptr<Base_HandledObject>>& theChildren,
                             const IFCGTopo_HandlerScope& theScope, const char* theNothingText)
{
  BRep_Builder aBuilder;
  TopoDS_Compound aCompound;
  aBuilder.MakeCompound (aCompound);
  bool isAdded = false;
  for (const auto& aChild : theChildren) {
    Handle(Standard_Transient) aResult;
    boost::intrusive_ptr<Base_Binder> aBinder;
    if (!PasteWithBinder (theScope, aChild, aResult, aBinder)) {
      continue;
    }
    bool isShape = false;
    // The flag is not read here: a null shape alone decides that the child is skipped.
    const TopoDS_Shape aShape = IFCGTopo_ShapeOf (aResult, isShape);
    if (aShape.IsNull()) {
      continue;
    }
    AddLocked (aCompound, aShape, aBinder);
    isAdded = true;
  }
  // Failure is reported for the whole only when no child gave a shape; with one good child out of
  // three, the compound holds that one.
  if (!isAdded) {
    theScope.Fail (theNothingText);
    return;
  }
  theScope.SetShape (aCompound);
}

//! The wire of a chain of curves; null when the chain holds a null curve or gives no wire.
TopoDS_Wire WireOfCurves (const std::vector<Handle(Geom_Curve)>& theCurves)
{
  // One null curve rejects the whole chain before any edge is built, so a wire with a link missing
  // never comes out of here.
  for (const Handle(Geom_Curve)& aCurve : theCurves) {
    if (aCurve.IsNull()) {
      return TopoDS_Wire();
    }
  }
  return MakeWireFromCurveList (theCurves);
}

//! The faces of an advanced B-rep follow the file's flags (SameSense of faces and edges,
//! Orientation of bounds and oriented edges). Some tools write flags that contradict each
//! other, e.g. one orientation for an edge used by two faces: the loops then do not chain or
//! the shell is inside out. Such a solid (invalid, or of no positive volume) is handed to
//! shape healing, which reorders and turns the loops' edges and orients faces and shell;
//! theSolid is replaced when that gives a valid solid of positive volume. True then.
bool RepairOrientations (TopoDS_Solid& theSolid, const Base_GeneratorV2& theGenerator)
{
  // Open CASCADE reports trouble by raising Standard_Failure. The solid is assigned only after
  // every check has passed, so a raise on the way leaves the caller's solid as it was.
  try {
    // The topology alone tells loops that do not chain and faces that disagree; the
    // geometric checks, the costly part, are left to the repaired result.
    if (BRepCheck_Analyzer (theSolid, false).IsValid() && SolidVolume (theSolid) > 0.0) {
      // False means that the solid was not replaced, whether it was sound or healing did not help;
      // the caller warns only on true.
      return false;
    }
    // Shape healing writes to the shared edges and vertices (curves on surfaces, tolerances).
    IFCGTopo_SharedShapeLock aLock (theGenerator);
    // The lock stays held to the end of the try block and is not recursive, so nothing added below
    // may call MakePlanarFace or take a shared-shape lock again.
    ShapeFix_Shape aFixer (theSolid);
    aFixer.SetPrecision (Precision::Confusion());
    aFixer.Perform();
    const TopoDS_Shape aFixed = aFixer.Shape();
    // The null test must come first, since a null shape has no type to ask for, and the type test
    // guards the cast to a solid below. This time the analyzer also checks the geometry. Writing
    // the volume test as a negated comparison rejects a volume that is not a number as well.
    if (aFixed.IsNull() || aFixed.ShapeType() != TopAbs_SOLID || !BRepCheck_Analyzer (aFixed).IsValid()
        || !(SolidVolume (aFixed) > 0.0)) {
      return false;
    }
    theSolid = TopoDS::Solid (aFixed);
    return true;
  } catch (const Standard_Failure&) {
    return false;
  }
}

}

// The shell is put into a temporary solid only to measure its signed volume. A box of 2 x 3 x 4
// with outward normals gives +24 and is returned reversed, so in a solid with an outer volume of
// 100 it counts as -24 and leaves 76. A shell that already gives -24, or gives 0, is returned
// unchanged.
TopoDS_Shape IFCGTopo_Shells::OrientAsVoid (const TopoDS_Shape& theShell)
{
  BRep_Builder aBuilder;
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  aBuilder.Add (aSolid, theShell);
  return SolidVolume (aSolid) > 0.0 ? theShell.Reversed() : theShell;
}

// Builds the solid from the outer shell first, then the voids, then checks orientations. Without
// an outer shell there is no result, whereas a void that cannot be converted is reported and the
// solid is still set without it.
void IFCGTopo_Shells::ManifoldSolidBrep (const IFCSchema_IfcManifoldSolidBrep& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  BRep_Builder aBuilder;
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  if (!theEntity.Outer) {
    theScope.Fail ("Solid doesn't have outer shell");
    return;
  }
  TopoDS_Shape anOuter;
  if (!theScope.PasteShape (theEntity.Outer, TopAbs_SHELL, anOuter)) {
    theScope.Fail ("Failed to convert solid: couldn't convert outer shell");
    return;
  }
  aBuilder.Add (aSolid, anOuter);
  // The voids of both forms, each oriented to bound its cavity.
  const Base_Vector<boost::intrusive_ptr<IFCSchema_IfcClosedShell>>* aVoids = nullptr;
  // Both stay null for a solid whose type has no voids, and the loop below is then skipped.
  const char* aVoidFailure = nullptr;
  if (const auto* anAdvanced = dynamic_cast<const IFCSchema_IfcAdvancedBrepWithVoids*> (&theEntity)) {
    aVoids = &anAdvanced->Voids;
    aVoidFailure = "Failed to convert inner shell for advanced brep";
  } else if (const auto* aFaceted = dynamic_cast<const IFCSchema_IfcFacetedBrepWithVoids*> (&theEntity)) {
    aVoids = &aFaceted->Voids;
    aVoidFailure = "Failed to convert inner shell for faceted brep";
  }
  if (aVoids != nullptr) {
    for (const auto& aVoid : *aVoids) {
      TopoDS_Shape aShell;
      if (!theScope.PasteShape (aVoid, TopAbs_SHELL, aShell, true)) {
        theScope.Fail (aVoidFailure);
        continue;
      }
      // A successful paste may still leave the shell null; it is then skipped without a message,
      // as there is nothing to orient or add.
      if (!aShell.IsNull()) {
        aBuilder.Add (aSolid, OrientAsVoid (aShell));
      }
    }
  }
  // The test also matches advanced B-reps with voids, a subtype. It has to follow the loop above,
  // because the volume it judges is that of the outer shell less the cavities.
  if (dynamic_cast<const IFCSchema_IfcAdvancedBrep*> (&theEntity) != nullptr
      && RepairOrientations (aSolid, theScope.Generator())) {
    theScope.Warn ("The orientations of the faces and edges of the advanced brep disagree: the solid was repaired");
  }
  theScope.SetShape (aSolid);
}

// Collects the faces into a shell for open and closed shells, or into a compound that is sewn at
// the end for a plain face set. Faces that fail are reported one by one and left out; split and
// degenerate polygons are counted and reported together in one warning.
void IFCGTopo_Shells::ConnectedFaceSet (const IFCSchema_IfcConnectedFaceSet& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  const bool isShell = dynamic_cast<const IFCSchema_IfcOpenShell*> (&theEntity)
                       || dynamic_cast<const IFCSchema_IfcClosedShell*> (&theEntity);
  BRep_Builder aBuilder;
  TopoDS_Shape aResult;
  if (isShell) {
    TopoDS_Shell aShell;
    aBuilder.MakeShell (aShell);
    // The assignment shares the underlying shape, so the faces added to aResult below go into this
    // very shell, and one loop serves both kinds of container.
    aResult = aShell;
  } else {
    TopoDS_Compound aCompound;
    aBuilder.MakeCompound (aCompound);
    aResult = aCompound;
  }
  if (theEntity.CfsFaces.empty()) {
    theScope.Fail ("Connected face set contains no faces");
    return;
  }
  std::size_t aNbFaces = 0;
  std::size_t aNbTriangulated = 0;
  std::size_t aNbDegenerate = 0;
  for (const auto& aFace : theEntity.CfsFaces) {
    TopoDS_Shape aShape;
    // Any shape type is asked for because a face entity may give a single face or a compound of
    // triangles; other types count as a failed face.
    if (!theScope.PasteShape (aFace, TopAbs_SHAPE, aShape)
        || (aShape.ShapeType() != TopAbs_FACE && aShape.ShapeType() != TopAbs_COMPOUND)) {
      theScope.Fail ("Failed to convert face for connected face set");
      continue;
    }
    if (aShape.ShapeType() == TopAbs_FACE) {
      aBuilder.Add (aResult, aShape);
      ++aNbFaces;
      continue;
    }
    // A polygon face split into triangles, or a degenerate one (no triangle).
    std::size_t aTriangles = 0;
    // The triangles are added singly, since a shell cannot hold a compound.
    for (TopoDS_Iterator anIt (aShape); anIt.More(); anIt.Next()) {
      aBuilder.Add (aResult, anIt.Value());
      ++aTriangles;
    }
    aNbFaces += aTriangles;
    // Picks which counter to raise. A polygon cut into two triangles adds 2 to aNbFaces and 1 to
    // aNbTriangulated; an empty compound adds 0 faces and 1 to aNbDegenerate.
    ++(aTriangles != 0 ? aNbTriangulated : aNbDegenerate);
  }
  if (aNbFaces == 0) {
    // Every face failed or was degenerate: an empty shell would pass for a body of nothing.
    theScope.Fail (aNbDegenerate != 0 ? "Connected face set contains no faces"
                                      : "No faces translated for connected face set");
    return;
  }
  if (aNbTriangulated != 0 || aNbDegenerate != 0) {
    theScope.Warn (IFCGTopo_RepairedFacesText ("Connected face set", aNbTriangulated, aNbDegenerate).c_str());
  }
  if (!isShell) {
    // The tolerance is 1e-7, with sewing, the analysis of degenerated shapes and the cutting of
    // free edges switched on and non-manifold processing off.
    BRepBuilderAPI_Sewing aSewing (1e-7, true, true, true, false);
    for (TopExp_Explorer aFaces (aResult, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
      aSewing.Add (aFaces.Current());
    }
    aSewing.Perform();
    const TopoDS_Shape aSewed = aSewing.SewedShape();
    // When sewing gives nothing, the compound of loose faces stands as the result.
    if (!aSewed.IsNull()) {
      aResult = aSewed;
    }
  }
  theScope.SetShape (aResult);
}

void IFCGTopo_Shells::FaceBasedSurfaceModel (const IFCSchema_IfcFaceBasedSurfaceModel& theEntity,
                                             const IFCGTopo_HandlerScope& theScope)
{
  // The sets are copied into a list of the common base type that the shared helper takes, and null
  // references are dropped on the way.
  std::vector<boost::intrusive_ptr<Base_HandledObject>> aChildren;
  for (const auto& aSet : theEntity.FbsmFaces) {
    if (aSet) {
      aChildren.emplace_back (aSet);
    }
  }
  MakeCompoundOfChildren (aChildren, theScope, "No face sets translated");
}

void IFCGTopo_Shells::ShellBasedSurfaceModel (const IFCSchema_IfcShellBasedSurfaceModel& theEntity,
                                              const IFCGTopo_HandlerScope& theScope)
{
  std::vector<boost::intrusive_ptr<Base_HandledObject>> aChildren;
  for (const auto& aSelect : theEntity.SbsmBoundary) {
    // A boundary that holds neither a closed nor an open shell is passed over, and the order of
    // the others is kept.
    if (const auto aClosed = aSelect.IfcClosedShell()) {
      aChildren.emplace_back (aClosed);
    } else if (const auto anOpen = aSelect.IfcOpenShell()) {
      aChildren.emplace_back (anOpen);
    }
  }
  MakeCompoundOfChildren (aChildren, theScope, "No shells translated");
}

// The type of each converted result, not of the IFC entity, decides how it becomes a shape: shapes
// are taken as they are, surfaces become faces, single curves edges and curve collections wires.
// An element that cannot be turned into a shape is left out, and the set fails only when none is
// left.
void IFCGTopo_Shells::GeometricSet (const IFCSchema_IfcGeometricSet& theEntity, const IFCGTopo_HandlerScope& theScope)
{
  // Needed only for the 2D curves, which are converted to 3D with it.
  const double aCoef = theScope.Generator().UnitCoef();
  BRep_Builder aBuilder;
  TopoDS_Compound aCompound;
  aBuilder.MakeCompound (aCompound);
  bool isAdded = false;
  for (const auto& aSelect : theEntity.Elements) {
    const boost::intrusive_ptr<Base_HandledObject> anElement (aSelect.Entity().get());
    if (!anElement) {
      continue;
    }
    Handle(Standard_Transient) aResult;
    boost::intrusive_ptr<Base_Binder> aBinder;
    if (!PasteWithBinder (theScope, anElement, aResult, aBinder)) {
      continue;
    }
    TopoDS_Shape aShape;
    if (const Handle(TopoDS_HShape) aHShape = Handle(TopoDS_HShape)::DownCast (aResult)) {
      aShape = aHShape->Shape();
    } else if (const Handle(BaseGGeom_Surface) aSurface = Handle(BaseGGeom_Surface)::DownCast (aResult)) {
      BRepBuilderAPI_MakeFace aMaker;
      // The maker is initialised only with a surface that exists; the condition after it then
      // covers a null surface and a failed build with one message. The curve branches below follow
      // the same pattern.
      if (!aSurface->Surface().IsNull()) {
        // The face takes the natural bounds of the surface; 1e-7 is the tolerance for finding
        // degenerated edges.
        aMaker.Init (aSurface->Surface(), true, 1e-7);
      }
      if (aSurface->Surface().IsNull() || !aMaker.IsDone()) {
        theScope.Fail ("Failed to convert surface in geometric set");
        continue;
      }
      aShape = aMaker.Face();
    } else if (const Handle(BaseGGeom_Curve) aCurve = Handle(BaseGGeom_Curve)::DownCast (aResult)) {
      BRepBuilderAPI_MakeEdge aMaker;
      if (!aCurve->Curve().IsNull()) {
        aMaker.Init (aCurve->Curve());
      }
      if (aCurve->Curve().IsNull() || !aMaker.IsDone()) {
        theScope.Fail ("Failed to convert 3D curve in geometric set");
        continue;
      }
      aShape = aMaker.Edge();
    } else if (const Handle(BaseGGeom_PCurve) aPCurve = Handle(BaseGGeom_PCurve)::DownCast (aResult)) {
      Handle(Geom_Curve) aCurve;
      if (!aPCurve->Curve().IsNull()) {
        aCurve = Convert2DCurveTo3D (aPCurve->Curve(), aCoef);
      }
      BRepBuilderAPI_MakeEdge aMaker;
      if (!aCurve.IsNull()) {
        aMaker.Init (aCurve);
      }
      if (aCurve.IsNull() || !aMaker.IsDone()) {
        theScope.Fail ("Failed to convert 2D curve in geometric set");
        continue;
      }
      aShape = aMaker.Edge();
    } else if (const Handle(TColGeom_HArray1OfCurve) aCurves = Handle(TColGeom_HArray1OfCurve)::DownCast (aResult)) {
      std::vector<Handle(Geom_Curve)> aList (aCurves->begin(), aCurves->end());
      const TopoDS_Wire aWire = WireOfCurves (aList);
      // A wire without edges is not null, so its children are tested too; otherwise an empty
      // collection would count as a translated element.
      if (aWire.IsNull() || !aWire.NbChildren()) {
        theScope.Fail ("Failed to convert 3D curve collection in geometric set");
        continue;
      }
      aShape = aWire;
    } else if (const Handle(TColGeom2d_HArray1OfCurve) aCurves2d = Handle(TColGeom2d_HArray1OfCurve)::DownCast (aResult)) {
      std::vector<Handle(Geom_Curve)> aList;
      for (const Handle(Geom2d_Curve)& aCurve2d : *aCurves2d) {
        // A null 2D curve keeps its place as a null 3D curve, so that WireOfCurves rejects the
        // collection instead of joining the neighbours of the missing curve.
        aList.push_back (aCurve2d.IsNull() ? Handle(Geom_Curve)() : Convert2DCurveTo3D (aCurve2d, aCoef));
      }
      const TopoDS_Wire aWire = WireOfCurves (aList);
      if (aWire.IsNull() || !aWire.NbChildren()) {
        theScope.Fail ("Failed to convert 2D curve collection in geometric set");
        continue;
      }
      aShape = aWire;
    }
    // Reached with a null shape when the result is of none of the kinds above, or holds a null
    // shape itself; the element is then skipped without a message here.
    if (aShape.IsNull()) {
      continue;
    }
    AddLocked (aCompound, aShape, aBinder);
    isAdded = true;
  }
  if (!isAdded) {
    theScope.Fail ("No elements translated");
    return;
  }
  theScope.SetShape (Algo_Shape::TrySimplify (aCompound));
}

}
}
