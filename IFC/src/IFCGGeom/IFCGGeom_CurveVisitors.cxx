// The questions asked about an IFC curve before it is converted: its dimension (the scale of
// its parameter, which the export needs too, is IFCBase_CurveScale).
#include <IFCGGeom_CurveVisitors.hxx>

#include <IFCBase_WalkGuard.hxx>

#include <IFCSchema_IfcAxis2Placement.hxx>
#include <IFCSchema_IfcAxis2Placement2D.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcBSplineCurve.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcCartesianPointList2D.hxx>
#include <IFCSchema_IfcCartesianPointList3D.hxx>
#include <IFCSchema_IfcConic.hxx>
#include <IFCSchema_IfcCurve.hxx>
#include <IFCSchema_IfcIndexedPolyCurve.hxx>
#include <IFCSchema_IfcLine.hxx>
#include <IFCSchema_IfcOffsetCurve3D.hxx>
#include <IFCSchema_IfcPolyline.hxx>
#include <IFCSchema_IfcTrimmedCurve.hxx>
#include <IFCSchema_IfcVector.hxx>

namespace mirol {
namespace internal {

// The visitors (this one and CurveScaleGetter) answer false at the curve level, so that a walk does not climb above the
// class that gave the answer, and true for a trimmed curve: the guarded walk then enters
// its basis curve (and its trim values, which neither visitor reads). Following the basis
// with an Accept of their own would bypass the guard and recurse without end on a trimmed
// curve that is, directly or through others, its own basis.

namespace {

//! The number of coordinates of the first of thePoints; 0 when there is none.
template <class ThePoints>
std::size_t FirstPointSize (const ThePoints& thePoints)
{
  return !thePoints.empty() && thePoints.front() ? thePoints.front()->Coordinates.size() : 0;
}

}

std::int32_t CurveDimensionGetter::Walk (const P21Schema_BaseEntity& theCurve)
{
  IFCBase_WalkGuard aGuard;
  aGuard.Walk (theCurve, *this);
  return myDimension;
}

void CurveDimensionGetter::SetFromCount (std::size_t theCount)
{
  if (theCount == 2 || theCount == 3) {
    myDimension = static_cast<std::int32_t> (theCount);
  }
}

bool CurveDimensionGetter::VisitEnter (const IFCSchema_IfcCurve&)
{
  return false;
}

bool CurveDimensionGetter::VisitEnter (const IFCSchema_IfcTrimmedCurve&)
{
  return true;
}

bool CurveDimensionGetter::VisitEnter (const IFCSchema_IfcBSplineCurve& theEntity)
{
  SetFromCount (FirstPointSize (theEntity.ControlPointsList));
  return false;
}

bool CurveDimensionGetter::VisitEnter (const IFCSchema_IfcLine& theEntity)
{
  if (theEntity.Pnt) {
    SetFromCount (theEntity.Pnt->Coordinates.size());
  }
  return false;
}

bool CurveDimensionGetter::VisitEnter (const IFCSchema_IfcPolyline& theEntity)
{
  SetFromCount (FirstPointSize (theEntity.Points));
  return false;
}

bool CurveDimensionGetter::VisitEnter (const IFCSchema_IfcConic& theEntity)
{
  if (theEntity.Position.IfcAxis2Placement2D()) {
    myDimension = 2;
  } else if (theEntity.Position.IfcAxis2Placement3D()) {
    myDimension = 3;
  }
  return false;
}

bool CurveDimensionGetter::VisitEnter (const IFCSchema_IfcIndexedPolyCurve& theEntity)
{
  if (dynamic_cast<const IFCSchema_IfcCartesianPointList2D*> (theEntity.Points.get())) {
    myDimension = 2;
  } else if (dynamic_cast<const IFCSchema_IfcCartesianPointList3D*> (theEntity.Points.get())) {
    myDimension = 3;
  }
  return false;
}

}
}
