// Export drivers of the curves: B-splines, conics and lines of both dimensions, offset and
// trimmed curves. Lengths are divided by the generator's UnitCoef; knots, weights and
// directions are written as they are.

#include <IFCWGGeom_Curves.hxx>

#include <Base_GeneratorV2.hxx>
#include <IFCBase_CurveScale.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFCWGTopo_Drivers.hxx>

#include <gp_Ax22d.hxx>

namespace mirol {
namespace internal {

namespace {

// Values outside the three named cases, such as GeomAbs_NonUniform, go to UNSPECIFIED. The result
// describes the knots actually written, so ConvertBSpline asks for the distribution after it has
// opened a periodic curve.
IFCSchema_IfcKnotType KnotSpecOf (GeomAbs_BSplKnotDistribution theDistribution)
{
  switch (theDistribution) {
    case GeomAbs_Uniform: return IFCSchema_IfcKnotType::UNIFORM_KNOTS;
    case GeomAbs_QuasiUniform: return IFCSchema_IfcKnotType::QUASI_UNIFORM_KNOTS;
    case GeomAbs_PiecewiseBezier: return IFCSchema_IfcKnotType::PIECEWISE_BEZIER_KNOTS;
    default: return IFCSchema_IfcKnotType::UNSPECIFIED;
  }
}

// Two coordinates make the point a 2D one. Both are divided by theCoef, which must not be zero:
// with a coefficient of 1000, (2500, 400) is written as (2.5, 0.4).
IFCSchema_IfcCartesianPointHandle Point2d (const gp_Pnt2d& thePoint, double theCoef)
{
  IFCSchema_IfcCartesianPointHandle aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
  aPoint->Coordinates = { thePoint.X() / theCoef, thePoint.Y() / theCoef };
  return aPoint;
}

// This overload and the next give ConvertBSpline one name for both dimensions. The type returned
// by the curve's Pole picks the overload, and with it a point of three or two coordinates.
IFCSchema_IfcCartesianPointHandle PoleOf (const gp_Pnt& thePole, double theCoef)
{
  return ConvertCartesianPoint (thePole, theCoef);
}

IFCSchema_IfcCartesianPointHandle PoleOf (const gp_Pnt2d& thePole, double theCoef)
{
  return Point2d (thePole, theCoef);
}

//! The B-spline curve of either dimension (C is Geom_BSplineCurve or Geom2d_BSplineCurve).
template <class C>
IFCSchema_IfcBSplineCurveWithKnotsHandle ConvertBSpline (const Handle (C)& theSource, double theCoef)
{
  Handle (C) aCurve = theSource;
  // A periodic curve stores fewer poles than the IFC entity needs, where the multiplicities must
  // add up to poles + degree + 1. For example, degree 2 with multiplicities 2, 2, 2, 2 has 6 poles
  // while periodic; opened, it has 7 poles and multiplicities 3, 2, 2, 3, and 10 = 7 + 2 + 1.
  if (aCurve->IsPeriodic()) {
    // SetNotPeriodic changes the curve in place, so it works on a copy. Without the copy the
    // export would alter the model's own curve, which other shapes may share.
    aCurve = Handle (C)::DownCast (theSource->Copy());
    aCurve->SetNotPeriodic();
  }
  IFCSchema_IfcBSplineCurveWithKnotsHandle anEntity;
  // Weights() is dereferenced in this branch alone, because a non-rational curve has no weight
  // array to point to. The weights are ratios and take no coefficient.
  if (aCurve->IsRational()) {
    IFCSchema_IfcRationalBSplineCurveWithKnotsHandle aRational = MakeEntity<IFCSchema_IfcRationalBSplineCurveWithKnots>();
    aRational->WeightsData = ToRealVector (*aCurve->Weights());
    anEntity = aRational;
  } else {
    anEntity = MakeEntity<IFCSchema_IfcBSplineCurveWithKnots>();
  }
  // From here on the fields are set through the base handle, so the rational and the plain entity
  // are filled by the same lines.
  anEntity->Degree = aCurve->Degree();
  const int aNbPoles = aCurve->NbPoles();
  anEntity->ControlPointsList.reserve (static_cast<std::size_t> (aNbPoles));
  // Open CASCADE numbers poles from 1, so pole 1 lands at index 0 of the list. The order must
  // match that of the weights.
  for (int i = 1; i <= aNbPoles; ++i) {
    anEntity->ControlPointsList.push_back (PoleOf (aCurve->Pole (i), theCoef));
  }
  anEntity->CurveForm = IFCSchema_IfcBSplineCurveForm::UNSPECIFIED;
  // Closure is asked of the opened curve, so a curve that was periodic can still be reported as
  // closed. Self-intersection is not examined here, hence U for unknown.
  anEntity->ClosedCurve = aCurve->IsClosed() ? IFCSchema_IfcLogical::T : IFCSchema_IfcLogical::F;
  anEntity->SelfIntersect = IFCSchema_IfcLogical::U;
  // Multiplicities and knots are parallel lists with one entry per distinct knot. Both must come
  // from aCurve, not theSource, or they would not fit the poles written above. The knots stay
  // undivided, so a parameter on this curve has the same value in the model and in the file.
  anEntity->KnotMultiplicities = ToIntegerVector (aCurve->Multiplicities());
  anEntity->Knots = ToRealVector (aCurve->Knots());
  anEntity->KnotSpec = KnotSpecOf (aCurve->KnotDistribution());
  return anEntity;
}

// The two Placement overloads let the circle and ellipse templates pass on whatever Position()
// returns: gp_Ax2 gives a 3D placement, gp_Ax22d a 2D one, both wrapped in the same select type.
IFCSchema_IfcAxis2Placement Placement (const gp_Ax2& theAxes, double theCoef)
{
  return IFCSchema_IfcAxis2Placement (ConvertAxis2Placement3D (theAxes, theCoef));
}

IFCSchema_IfcAxis2Placement Placement (const gp_Ax22d& theAxes, double theCoef)
{
  return IFCSchema_IfcAxis2Placement (ConvertAxis2Placement2D (theAxes, theCoef));
}

//! The basis curve of theSource pasted into theBasis; false after the failure on theSource
//! when it does not convert.
bool PasteBasis (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theSource,
                 const Handle (Geom_Curve)& theCurve, IFCSchema_IfcCurveHandle& theBasis)
{
  // On true theBasis is not null, since PasteCurve also answers false for a result of another
  // class. The callers rely on this when they dereference it.
  if (!PasteCurve (theGenerator, theCurve, theBasis)) {
    ReportFailure (theGenerator, theSource, "Failed to convert basis curve");
    return false;
  }
  return true;
}

//! The IfcCircle of a circle of either dimension (C is Geom_Circle or Geom2d_Circle).
template <class C>
IFCSchema_IfcCircleHandle ConvertCircle (const Handle (Standard_Transient)& theSource, double theCoef)
{
  // The cast is not checked, so theSource must be a C. The drivers below ensure this by naming the
  // class they are specialised for.
  const Handle (C) aCircle = Handle (C)::DownCast (theSource);
  IFCSchema_IfcCircleHandle anEntity = MakeEntity<IFCSchema_IfcCircle>();
  anEntity->Position = Placement (aCircle->Position(), theCoef);
  anEntity->Radius = aCircle->Radius() / theCoef;
  return anEntity;
}

//! The IfcEllipse of an ellipse of either dimension (C is Geom_Ellipse or Geom2d_Ellipse).
template <class C>
IFCSchema_IfcEllipseHandle ConvertEllipse (const Handle (Standard_Transient)& theSource, double theCoef)
{
  const Handle (C) anEllipse = Handle (C)::DownCast (theSource);
  IFCSchema_IfcEllipseHandle anEntity = MakeEntity<IFCSchema_IfcEllipse>();
  anEntity->Position = Placement (anEllipse->Position(), theCoef);
  // The major radius lies along the placement's X direction, which is also where SemiAxis1 is
  // measured. Swapping the two would turn the ellipse by a quarter.
  anEntity->SemiAxis1 = anEllipse->MajorRadius() / theCoef;
  anEntity->SemiAxis2 = anEllipse->MinorRadius() / theCoef;
  return anEntity;
}

}

// Walks the exported entity, not the Open CASCADE curve, so the curve must be converted first.
// Callers divide a model parameter by the result to get the file's parameter. For a line of
// magnitude 1 and a UnitCoef of 1000 the factor is 1000, and parameter 2500 becomes 2.5.
double ExportCurveScale (const Base_GeneratorV2& theGenerator, const IFCSchema_IfcCurve& theCurve)
{
  CurveScaleGetter aScale (theGenerator.UnitCoef(), theGenerator.AngleCoef(), CurveScaleGetter::Mode::Export);
  aScale.Walk (theCurve);
  return aScale.HasFactor() ? aScale.Factor() : 1.0;
}

template <>
void IFCWG_TransientDriver<Geom_BSplineCurve>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                           Base_GDriverContext& theContext)
{
  theEntity = ConvertBSpline (Handle (Geom_BSplineCurve)::DownCast (theSource), theContext.Generator()->UnitCoef());
}

// The template is the one used for 3D curves; the 2D poles select the PoleOf overload that writes
// two coordinates.
template <>
void IFCWG_TransientDriver<Geom2d_BSplineCurve>::Conversion (const Handle (Standard_Transient)& theSource,
                                                             Entity& theEntity, Base_GDriverContext& theContext)
{
  theEntity = ConvertBSpline (Handle (Geom2d_BSplineCurve)::DownCast (theSource), theContext.Generator()->UnitCoef());
}

template <>
void IFCWG_TransientDriver<Geom_Circle>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                     Base_GDriverContext& theContext)
{
  theEntity = ConvertCircle<Geom_Circle> (theSource, theContext.Generator()->UnitCoef());
}

template <>
void IFCWG_TransientDriver<Geom2d_Circle>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                       Base_GDriverContext& theContext)
{
  theEntity = ConvertCircle<Geom2d_Circle> (theSource, theContext.Generator()->UnitCoef());
}

template <>
void IFCWG_TransientDriver<Geom_Ellipse>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                      Base_GDriverContext& theContext)
{
  theEntity = ConvertEllipse<Geom_Ellipse> (theSource, theContext.Generator()->UnitCoef());
}

template <>
void IFCWG_TransientDriver<Geom2d_Ellipse>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                        Base_GDriverContext& theContext)
{
  theEntity = ConvertEllipse<Geom2d_Ellipse> (theSource, theContext.Generator()->UnitCoef());
}

template <>
void IFCWG_TransientDriver<Geom_Line>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                   Base_GDriverContext& theContext)
{
  // The reference points into the line object. It outlives the temporary handle because theSource
  // still holds the line.
  const gp_Ax1& anAxis = Handle (Geom_Line)::DownCast (theSource)->Position();
  IFCSchema_IfcVectorHandle aVector = MakeEntity<IFCSchema_IfcVector>();
  aVector->Orientation = ConvertDirection (anAxis.Direction());
  // The magnitude stays 1 while the location is divided by UnitCoef, so one parameter unit on the
  // exported line is one file length unit. ExportCurveScale reads this magnitude back, so a change
  // here also changes the trims computed on the line.
  aVector->Magnitude = 1.0;
  theEntity = CreateLine (ConvertCartesianPoint (anAxis.Location(), theContext.Generator()->UnitCoef()), aVector);
}

template <>
void IFCWG_TransientDriver<Geom2d_Line>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                     Base_GDriverContext& theContext)
{
  const gp_Ax2d& anAxis = Handle (Geom2d_Line)::DownCast (theSource)->Position();
  // ConvertVector also writes magnitude 1, so 2D lines follow the same parameter rule as 3D ones.
  theEntity = CreateLine (Point2d (anAxis.Location(), theContext.Generator()->UnitCoef()),
                          ConvertVector (anAxis.Direction()));
}

template <>
void IFCWG_TransientDriver<Geom_OffsetCurve>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                          Base_GDriverContext& theContext)
{
  const Handle (Geom_OffsetCurve) aCurve = Handle (Geom_OffsetCurve)::DownCast (theSource);
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  IFCSchema_IfcCurveHandle aBasis;
  // The basis is converted before any offset entity is made. On failure theEntity is left
  // untouched and the message is already on the offset curve.
  if (!PasteBasis (aGenerator, theSource, aCurve->BasisCurve(), aBasis)) {
    return;
  }
  IFCSchema_IfcOffsetCurve3DHandle anEntity = MakeEntity<IFCSchema_IfcOffsetCurve3D>();
  anEntity->BasisCurve = aBasis;
  // The offset is a length and is divided like one; its sign is kept, so a negative offset stays
  // on its side of the basis.
  anEntity->Distance = aCurve->Offset() / aGenerator.UnitCoef();
  anEntity->SelfIntersect = IFCSchema_IfcLogical::F;
  anEntity->RefDirection = ConvertDirection (aCurve->Direction());
  theEntity = anEntity;
}

template <>
void IFCWG_TransientDriver<Geom_TrimmedCurve>::Conversion (const Handle (Standard_Transient)& theSource, Entity& theEntity,
                                                           Base_GDriverContext& theContext)
{
  const Handle (Geom_TrimmedCurve) aCurve = Handle (Geom_TrimmedCurve)::DownCast (theSource);
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  IFCSchema_IfcCurveHandle aBasis;
  if (!PasteBasis (aGenerator, theSource, aCurve->BasisCurve(), aBasis)) {
    return;
  }
  // The factor depends on the class of the exported basis, so this has to follow PasteBasis. On a
  // circle with an AngleCoef of pi/180, the parameters 0 and pi/2 are written as 0 and 90; on a
  // B-spline the factor is 1 and they pass unchanged.
  const double aScale = ExportCurveScale (aGenerator, *aBasis);
  theEntity = CreateTrimmedCurve (aBasis, IFCSchema_IfcTrimmingSelect (MakeParameterValue (aCurve->FirstParameter() / aScale)),
                                  IFCSchema_IfcTrimmingSelect (MakeParameterValue (aCurve->LastParameter() / aScale)));
}

}
}
