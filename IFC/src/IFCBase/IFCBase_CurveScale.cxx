// The scale of the parameter of an IFC curve, which the read geometry and the geometry
// export both need.
#include <IFCBase_CurveScale.hxx>

#include <IFCBase_WalkGuard.hxx>

#include <IFCSchema_IfcBSplineCurve.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcConic.hxx>
#include <IFCSchema_IfcCurve.hxx>
#include <IFCSchema_IfcLine.hxx>
#include <IFCSchema_IfcOffsetCurve3D.hxx>
#include <IFCSchema_IfcTrimmedCurve.hxx>
#include <IFCSchema_IfcVector.hxx>

namespace mirol {
namespace internal {

// As CurveDimensionGetter: false at the curve level, true for a trimmed curve, so that the
// guarded walk enters its basis curve and stops at the class that gave the answer.

bool CurveScaleGetter::Walk (const P21Schema_BaseEntity& theCurve)
{
  IFCBase_WalkGuard aGuard;
  aGuard.Walk (theCurve, *this);
  return myHasFactor;
}

bool CurveScaleGetter::VisitEnter (const IFCSchema_IfcCurve&)
{
  return false;
}

bool CurveScaleGetter::VisitEnter (const IFCSchema_IfcTrimmedCurve&)
{
  return true;
}

bool CurveScaleGetter::VisitEnter (const IFCSchema_IfcBSplineCurve&)
{
  SetFactor (1.0);
  return false;
}

bool CurveScaleGetter::VisitEnter (const IFCSchema_IfcConic&)
{
  SetFactor (myAngleCoef);
  return false;
}

bool CurveScaleGetter::VisitEnter (const IFCSchema_IfcLine& theEntity)
{
  if (theEntity.Dir) {
    // A 2D line is built in the file's unit, so its parameter is not scaled to millimetres
    // when reading; the export divides every length by the unit coefficient.
    const bool is2d = theEntity.Pnt && theEntity.Pnt->Coordinates.size() == 2;
    SetFactor (theEntity.Dir->Magnitude * (is2d && myMode == Mode::Read ? 1.0 : myUnitCoef));
  }
  return false;
}

bool CurveScaleGetter::VisitEnter (const IFCSchema_IfcOffsetCurve3D& theEntity)
{
  // The offset curve keeps the parameter of its basis curve.
  if (theEntity.BasisCurve) {
    CurveScaleGetter aBasis (myUnitCoef, myAngleCoef, myMode);
    if (aBasis.Walk (*theEntity.BasisCurve)) {
      SetFactor (aBasis.Factor());
    }
  }
  return false;
}

}
}
