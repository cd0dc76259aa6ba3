#ifndef IFCG_DriverDispatcher_HeaderFile
#define IFCG_DriverDispatcher_HeaderFile

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class IFCG_GeneratorContext;

//! The geometry handlers: one VisitEnter per IFC class that converts, bound to the exact
//! class (Accept calls the VisitEnter of the entity's own class only; every handler and
//! every class without one answers false, so supertype levels and attributes are never
//! visited). One dispatcher lives on the stack for each conversion (IFCG_DriverApplier).
//!
//! A handler's frame (see docs/geometry-framework.md):
//! - Entity(): the handle of the entity being converted (Hold (theEntity) gives it as a
//!   handle of the handler's own class, to keep the entity alive while it works);
//! - Generator(): the generator that runs the conversion (unit and angle coefficients,
//!   tr, pastes and messages);
//! - GeneratorContext(): the IFCG_GeneratorContext of the generator (vertex pool, edge
//!   map, fuzzy value, reader parameters), null for a generator made with another context;
//! - DriverContext(): the driver context the entity was pasted with (a derived context
//!   passed down by the parent's handler, read back with dynamic_cast);
//! - Result(): the result handle; a handler stores one new result object in it on
//!   success and leaves it empty on failure (after AddFailMessage about Entity()).
//! Children are pasted with PasteEntity / PasteEntityWithBinder (IFCG_Paste.hxx), never
//! visited directly. Every handler answers false.
//!
//! The definitions of the handlers that only call a converter are generated from the handler
//! table IFCGTopo/IFCG_DriverDispatcher_Handlers.txt (families marked "table" below); the
//! others live in one source per family, named in the comments below.
class MIROLIFC_EXPORT IFCG_DriverDispatcher : public IFCBase_VoidEntityVisitor<0>
{
public:
  IFCG_DriverDispatcher (const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                         Handle (Standard_Transient)& theResult, Base_GDriverContext& theContext)
  : myEntity (theEntity), myResult (theResult), myContext (theContext)
  {
  }
  ~IFCG_DriverDispatcher() override;

  const boost::intrusive_ptr<Base_HandledObject>& Entity() const noexcept { return myEntity; }
  Handle (Standard_Transient)& Result() noexcept { return myResult; }
  Base_GDriverContext& DriverContext() noexcept { return myContext; }
  //! The generator of the driver context (set by every paste).
  Base_GeneratorV2& Generator() const noexcept { return *myContext.Generator(); }
  //! The generator's context as IFCG_GeneratorContext, or null.
  IFCG_GeneratorContext* GeneratorContext() const;

  //! theEntity (the entity a handler was called with) as a handle of its own class.
  template <class T>
  static boost::intrusive_ptr<T> Hold (const T& theEntity)
  {
    return boost::intrusive_ptr<T> (const_cast<T*> (&theEntity));
  }

  using IFCBase_VoidEntityVisitor<0>::VisitEnter;

  // Points, vertices, edges and loops: table
  bool VisitEnter (const IFCSchema_IfcCartesianPoint& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcVertexPoint& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcEdgeCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcOrientedEdge& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcEdgeLoop& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcPolyLoop& theEntity) override;

  // Faces and face bounds: table
  bool VisitEnter (const IFCSchema_IfcFace& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcFaceSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcAdvancedFace& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcFaceBound& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcFaceOuterBound& theEntity) override;

  // Shells, B-reps, surface models and geometric sets: table
  bool VisitEnter (const IFCSchema_IfcConnectedFaceSet& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcOpenShell& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcClosedShell& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcFacetedBrep& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcAdvancedBrep& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcAdvancedBrepWithVoids& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcFaceBasedSurfaceModel& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcShellBasedSurfaceModel& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcGeometricSet& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcGeometricCurveSet& theEntity) override;

  // Tessellated face sets: table
  bool VisitEnter (const IFCSchema_IfcTriangulatedFaceSet& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcPolygonalFaceSet& theEntity) override;

  // Swept area solids: table
  bool VisitEnter (const IFCSchema_IfcExtrudedAreaSolid& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRevolvedAreaSolid& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSurfaceCurveSweptAreaSolid& theEntity) override;

  // Swept disk solids: table
  bool VisitEnter (const IFCSchema_IfcSweptDiskSolid& theEntity) override;

  // CSG primitives: table
  bool VisitEnter (const IFCSchema_IfcBlock& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRectangularPyramid& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRightCircularCone& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRightCircularCylinder& theEntity) override;

  // Half-space solids: table
  bool VisitEnter (const IFCSchema_IfcHalfSpaceSolid& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcPolygonalBoundedHalfSpace& theEntity) override;

  // Boolean results: table
  bool VisitEnter (const IFCSchema_IfcBooleanResult& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBooleanClippingResult& theEntity) override;

  // Mapped items: IFCG_DriverDispatcher_MappedItems.cxx
  bool VisitEnter (const IFCSchema_IfcMappedItem& theEntity) override;

  // Simple and derived profiles: table
  bool VisitEnter (const IFCSchema_IfcCircleProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcCircleHollowProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRectangleProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRectangleHollowProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRoundedRectangleProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcEllipseProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcDerivedProfileDef& theEntity) override;

  // I-, L-, T-, U- and C-shaped profiles: table
  bool VisitEnter (const IFCSchema_IfcIShapeProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcAsymmetricIShapeProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcLShapeProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcTShapeProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcUShapeProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcCShapeProfileDef& theEntity) override;

  // Curve-based profiles: table
  bool VisitEnter (const IFCSchema_IfcArbitraryClosedProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcArbitraryProfileDefWithVoids& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcArbitraryOpenProfileDef& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcCenterLineProfileDef& theEntity) override;

  // Lines, conics and indexed poly curves: table; polylines: IFCG_DriverDispatcher_Polylines.cxx
  bool VisitEnter (const IFCSchema_IfcLine& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcCircle& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcEllipse& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcPolyline& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcIndexedPolyCurve& theEntity) override;

  // Trimmed and composite curves: IFCG_DriverDispatcher_CompositeCurves.cxx
  bool VisitEnter (const IFCSchema_IfcTrimmedCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcCompositeCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_Ifc2DCompositeCurve& theEntity) override;

  // B-spline curves and surfaces: table
  bool VisitEnter (const IFCSchema_IfcBSplineCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBSplineCurveWithKnots& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRationalBSplineCurveWithKnots& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBSplineSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBSplineSurfaceWithKnots& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRationalBSplineSurfaceWithKnots& theEntity) override;

  // Elementary and swept surfaces: table
  bool VisitEnter (const IFCSchema_IfcPlane& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcCylindricalSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSphericalSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcToroidalSurface& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSurfaceOfLinearExtrusion& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSurfaceOfRevolution& theEntity) override;

  // Offset curves and rectangular trimmed surfaces: IFCG_DriverDispatcher_OffsetCurvesAndTrimmedSurfaces.cxx
  bool VisitEnter (const IFCSchema_IfcOffsetCurve3D& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRectangularTrimmedSurface& theEntity) override;
  // Faceted B-reps with voids: IFCG_DriverDispatcher_FacetedBrepsWithVoids.cxx
  bool VisitEnter (const IFCSchema_IfcFacetedBrepWithVoids& theEntity) override;

private:
  const boost::intrusive_ptr<Base_HandledObject>& myEntity;
  Handle (Standard_Transient)& myResult;
  Base_GDriverContext& myContext;
};

}
}

#endif
