// Export drivers of the B-spline, elementary and rectangular trimmed surfaces, and the
// parameter scales of an exported surface.

#include <IFCWGGeom_Surfaces.hxx>

#include <Base_GeneratorV2.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Curves.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWGTopo_Drivers.hxx>

namespace mirol {
namespace internal {

// Both parameters of a torus are angles, one around the main axis and one around the tube, so
// neither factor depends on the radii.
bool SurfScaleGetter::VisitEnter (const IFCSchema_IfcToroidalSurface&)
{
  myU = myV = myGenerator->AngleCoef();
  return false;
}

// U is the angle of rotation and V runs along the profile, so V takes the scale of the exported
// profile curve. With a line of magnitude 1 as profile and a UnitCoef of 1000, V is divided by
// 1000 and U by AngleCoef.
bool SurfScaleGetter::VisitEnter (const IFCSchema_IfcSurfaceOfRevolution& theEntity)
{
  const auto* aProfile = dynamic_cast<const IFCSchema_IfcArbitraryOpenProfileDef*> (theEntity.SweptCurve.get());
  // The cast also gives null when SweptCurve is empty. In that case, for another profile class or
  // for a profile without a curve, the factors keep the values they had.
  if (aProfile != nullptr && aProfile->Curve) {
    myU = myGenerator->AngleCoef();
    myV = ExportCurveScale (*myGenerator, *aProfile->Curve);
  }
  return false;
}

// Both parameters are angles, longitude in U and latitude in V.
bool SurfScaleGetter::VisitEnter (const IFCSchema_IfcSphericalSurface&)
{
  myU = myV = myGenerator->AngleCoef();
  return false;
}

bool SurfScaleGetter::VisitEnter (const IFCSchema_IfcRectangularTrimmedSurface& theEntity)
{
  if (theEntity.BasisSurface) {
    // Trimming does not change the parametrisation, so the factors are those of the basis surface.
    // A separate getter works them out, which also handles a trimmed surface whose basis is itself
    // trimmed.
    SurfScaleGetter aBasis (*myGenerator);
    theEntity.BasisSurface->Accept (aBasis, true);
    myU = aBasis.UFactor();
    myV = aBasis.VFactor();
  }
  return false;
}

// Both parameters of a plane are distances along its axes, so both scale as lengths.
bool SurfScaleGetter::VisitEnter (const IFCSchema_IfcPlane&)
{
  myU = myV = myGenerator->UnitCoef();
  return false;
}

// U is an angle and V a height along the axis: with a UnitCoef of 1000, V = 3000 becomes 3 while U
// follows AngleCoef.
bool SurfScaleGetter::VisitEnter (const IFCSchema_IfcCylindricalSurface&)
{
  myU = myGenerator->AngleCoef();
  myV = myGenerator->UnitCoef();
  return false;
}

bool SurfScaleGetter::VisitEnter (const IFCSchema_IfcBSplineSurface&)
{
  // The knots are written undivided, so the parameters keep their values.
  myU = myV = 1.0;
  return false;
}

namespace {

// The entity has one KnotSpec for both directions, so a named kind is given when U and V agree.
// Uniform in U with quasi-uniform in V gives UNSPECIFIED.
IFCSchema_IfcKnotType KnotSpecOf (GeomAbs_BSplKnotDistribution theU, GeomAbs_BSplKnotDistribution theV)
{
  if (theU != theV) {
    return IFCSchema_IfcKnotType::UNSPECIFIED;
  }
  switch (theU) {
    case GeomAbs_Uniform: return IFCSchema_IfcKnotType::UNIFORM_KNOTS;
    case GeomAbs_QuasiUniform: return IFCSchema_IfcKnotType::QUASI_UNIFORM_KNOTS;
    case GeomAbs_PiecewiseBezier: return IFCSchema_IfcKnotType::PIECEWISE_BEZIER_KNOTS;
    default: return IFCSchema_IfcKnotType::UNSPECIFIED;
  }
}

//! The right-handed placement of an elementary surface.
IFCSchema_IfcAxis2Placement3DHandle PositionOf (const Handle (Standard_Transient)& theSource, double theCoef)
{
  // Geom_ElementarySurface is the common base of the plane, cylinder, sphere and torus, so one
  // cast serves all their drivers. Any other class would give a null handle here.
  return ConvertAxis2Placement3D (Handle (Geom_ElementarySurface)::DownCast (theSource)->Position().Ax2(), theCoef);
}

//! The entity E of a cylinder or a sphere (S): its position and its radius in the file's unit.
template <class E, class S>
boost::intrusive_ptr<E> ConvertRoundSurface (const Handle (Standard_Transient)& theSource, double theCoef)
{
  // E and S must describe the same kind of surface; the template does not check the pairing. The
  // handle is const, but the entity it points to can still be filled.
  const boost::intrusive_ptr<E> anEntity = MakeEntity<E>();
  anEntity->Position = PositionOf (theSource, theCoef);
  anEntity->Radius = Handle (S)::DownCast (theSource)->Radius() / theCoef;
  return anEntity;
}

}

template <>
void IFCWG_TransientDriver<Geom_BSplineSurface>::Conversion (const Handle (Standard_Transient)& theSource,
                                                             Entity& theEntity, Base_GDriverContext& theContext)
{
  const double aCoef = theContext.Generator()->UnitCoef();
  Handle (Geom_BSplineSurface) aSurface = Handle (Geom_BSplineSurface)::DownCast (theSource);
  if (aSurface->IsUPeriodic() || aSurface->IsVPeriodic()) {
    // Opening a direction changes the surface in place, so a copy is used to leave the model's
    // surface as it is. Both calls are made even if one direction is periodic, since the call does
    // nothing on a direction that is not.
    aSurface = Handle (Geom_BSplineSurface)::DownCast (aSurface->Copy());
    aSurface->SetVNotPeriodic();
    aSurface->SetUNotPeriodic();
  }
  IFCSchema_IfcBSplineSurfaceWithKnotsHandle anEntity;
  // One rational direction is enough to need the whole weight grid. Weights() is dereferenced in
  // this branch alone, as a non-rational surface has no grid to point to.
  if (aSurface->IsURational() || aSurface->IsVRational()) {
    IFCSchema_IfcRationalBSplineSurfaceWithKnotsHandle aRational =
      MakeEntity<IFCSchema_IfcRationalBSplineSurfaceWithKnots>();
    aRational->WeightsData = ToRealMatrix (*aSurface->Weights());
    anEntity = aRational;
  } else {
    anEntity = MakeEntity<IFCSchema_IfcBSplineSurfaceWithKnots>();
  }
  anEntity->UDegree = aSurface->UDegree();
  anEntity->VDegree = aSurface->VDegree();
  const int aNbU = aSurface->NbUPoles();
  const int aNbV = aSurface->NbVPoles();
  anEntity->ControlPointsList.reserve (static_cast<std::size_t> (aNbU));
  // The outer list runs over U and the inner one over V, as in the weight matrix. A grid of 4 by 3
  // poles gives 4 rows of 3, with Pole (2, 3) at row index 1, column index 2.
  for (int i = 1; i <= aNbU; ++i) {
    Base_Vector<IFCSchema_IfcCartesianPointHandle> aRow;
    aRow.reserve (static_cast<std::size_t> (aNbV));
    for (int j = 1; j <= aNbV; ++j) {
      aRow.push_back (ConvertCartesianPoint (aSurface->Pole (i, j), aCoef));
    }
    anEntity->ControlPointsList.push_back (std::move (aRow));
  }
  anEntity->SurfaceForm = IFCSchema_IfcBSplineSurfaceForm::UNSPECIFIED;
  // Asked of the opened copy, so a direction that was periodic can still be reported as closed.
  anEntity->UClosed = aSurface->IsUClosed() ? IFCSchema_IfcLogical::T : IFCSchema_IfcLogical::F;
  anEntity->VClosed = aSurface->IsVClosed() ? IFCSchema_IfcLogical::T : IFCSchema_IfcLogical::F;
  anEntity->SelfIntersect = IFCSchema_IfcLogical::U;
  // Multiplicities and knots must come from the same opened surface as the poles. In each
  // direction the multiplicities add up to poles + degree + 1: 4 poles of degree 3 go with
  // multiplicities 4 and 4.
  anEntity->UMultiplicities = ToIntegerVector (aSurface->UMultiplicities());
  anEntity->VMultiplicities = ToIntegerVector (aSurface->VMultiplicities());
  anEntity->UKnots = ToRealVector (aSurface->UKnots());
  anEntity->VKnots = ToRealVector (aSurface->VKnots());
  anEntity->KnotSpec = KnotSpecOf (aSurface->UKnotDistribution(), aSurface->VKnotDistribution());
  theEntity = anEntity;
}

template <>
void IFCWG_TransientDriver<Geom_Plane>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                    Base_GDriverContext& theContext)
{
  IFCSchema_IfcPlaneHandle anEntity = MakeEntity<IFCSchema_IfcPlane>();
  anEntity->Position = PositionOf (theSource, theContext.Generator()->UnitCoef());
  theEntity = anEntity;
}

template <>
void IFCWG_TransientDriver<Geom_CylindricalSurface>::Conversion (const Handle (Standard_Transient)& theSource,
                                                                 Entity& theEntity, Base_GDriverContext& theContext)
{
  theEntity = ConvertRoundSurface<IFCSchema_IfcCylindricalSurface, Geom_CylindricalSurface> (
    theSource, theContext.Generator()->UnitCoef());
}

template <>
void IFCWG_TransientDriver<Geom_SphericalSurface>::Conversion (const Handle (Standard_Transient)& theSource,
                                                               Entity& theEntity, Base_GDriverContext& theContext)
{
  theEntity = ConvertRoundSurface<IFCSchema_IfcSphericalSurface, Geom_SphericalSurface> (
    theSource, theContext.Generator()->UnitCoef());
}

template <>
void IFCWG_TransientDriver<Geom_ToroidalSurface>::Conversion (const Handle (Standard_Transient)& theSource,
                                                              Entity& theEntity, Base_GDriverContext& theContext)
{
  const double aCoef = theContext.Generator()->UnitCoef();
  const Handle (Geom_ToroidalSurface) aTorus = Handle (Geom_ToroidalSurface)::DownCast (theSource);
  // A torus has two radii, so it is filled here and not through ConvertRoundSurface; both are
  // lengths and are divided by the coefficient.
  IFCSchema_IfcToroidalSurfaceHandle anEntity = MakeEntity<IFCSchema_IfcToroidalSurface>();
  anEntity->Position = PositionOf (theSource, aCoef);
  anEntity->MajorRadius = aTorus->MajorRadius() / aCoef;
  anEntity->MinorRadius = aTorus->MinorRadius() / aCoef;
  theEntity = anEntity;
}

template <>
void IFCWG_TransientDriver<Geom_RectangularTrimmedSurface>::Conversion (const Handle (Standard_Transient)& theSource,
                                                                        Entity& theEntity, Base_GDriverContext& theContext)
{
  const Handle (Geom_RectangularTrimmedSurface) aSurface = Handle (Geom_RectangularTrimmedSurface)::DownCast (theSource);
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  IFCSchema_IfcSurfaceHandle aBasis;
  // The caller's context is passed on, so a face range it may hold also reaches the driver of the
  // basis surface. On failure theEntity stays untouched and the message goes to the trimmed
  // surface.
  if (!PasteSurface (aGenerator, aSurface->BasisSurface(), aBasis, theContext)) {
    ReportFailure (aGenerator, theSource, "Failed to convert basis surface");
    return;
  }
  double aU1 = 0.0, aU2 = 0.0, aV1 = 0.0, aV2 = 0.0;
  aSurface->Bounds (aU1, aU2, aV1, aV2);
  SurfScaleGetter aScale (aGenerator);
  // The factors are read from the exported basis, so it must be converted first. For a cylinder
  // with U from 0 to pi/2, V from 0 to 3000, an AngleCoef of pi/180 and a UnitCoef of 1000, the
  // trims become U 0 to 90 and V 0 to 3.
  aBasis->Accept (aScale, true);
  IFCSchema_IfcRectangularTrimmedSurfaceHandle anEntity = MakeEntity<IFCSchema_IfcRectangularTrimmedSurface>();
  anEntity->BasisSurface = aBasis;
  anEntity->U1 = aU1 / aScale.UFactor();
  anEntity->U2 = aU2 / aScale.UFactor();
  anEntity->V1 = aV1 / aScale.VFactor();
  anEntity->V2 = aV2 / aScale.VFactor();
  // Bounds gives the lower parameter first in each direction, so the trimmed surface runs the same
  // way as its basis and both senses are true.
  anEntity->Usense = true;
  anEntity->Vsense = true;
  theEntity = anEntity;
}

}
}
