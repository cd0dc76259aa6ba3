// Geometry handlers: B-spline curves and surfaces.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcBSplineCurve.hxx>
#include <IFCSchema_IfcBSplineCurveWithKnots.hxx>
#include <IFCSchema_IfcBSplineSurface.hxx>
#include <IFCSchema_IfcBSplineSurfaceWithKnots.hxx>
#include <IFCSchema_IfcRationalBSplineCurveWithKnots.hxx>
#include <IFCSchema_IfcRationalBSplineSurfaceWithKnots.hxx>

namespace mirol {
namespace internal {

// Handlers for B-spline curves and surfaces, with one overload for each class. They answer false
// and leave Result() untouched, so IFCG_DriverApplier returns an empty handle for these entities.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBSplineCurve& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBSplineCurveWithKnots& /*theEntity*/)
{
  return false;
}

// A subtype of the curve with knots in the schema, but dispatch goes by the exact class, so a
// change to that handler does not reach rational curves.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRationalBSplineCurveWithKnots& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBSplineSurface& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBSplineSurfaceWithKnots& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRationalBSplineSurfaceWithKnots& /*theEntity*/)
{
  return false;
}

}
}
