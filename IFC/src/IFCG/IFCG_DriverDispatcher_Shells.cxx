// Geometry handlers: shells, B-reps, surface models and geometric sets.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcAdvancedBrep.hxx>
#include <IFCSchema_IfcAdvancedBrepWithVoids.hxx>
#include <IFCSchema_IfcClosedShell.hxx>
#include <IFCSchema_IfcConnectedFaceSet.hxx>
#include <IFCSchema_IfcFaceBasedSurfaceModel.hxx>
#include <IFCSchema_IfcFacetedBrep.hxx>
#include <IFCSchema_IfcGeometricCurveSet.hxx>
#include <IFCSchema_IfcGeometricSet.hxx>
#include <IFCSchema_IfcOpenShell.hxx>
#include <IFCSchema_IfcShellBasedSurfaceModel.hxx>

namespace mirol {
namespace internal {

// Handlers for face sets, shells, B-reps, surface models and geometric sets. They answer false and
// leave Result() untouched, pasting neither shells nor faces nor set elements. The caller of
// IFCG_DriverApplier therefore gets an empty handle, and no solid check is made for the B-reps,
// since that check needs a result.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcConnectedFaceSet& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcOpenShell& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcClosedShell& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFacetedBrep& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcAdvancedBrep& /*theEntity*/)
{
  return false;
}

// The schema derives this class from the advanced B-rep; with dispatch by exact class, neither
// handler stands in for the other.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcAdvancedBrepWithVoids& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFaceBasedSurfaceModel& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcShellBasedSurfaceModel& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcGeometricSet& /*theEntity*/)
{
  return false;
}

// A subtype of the geometric set, again with its own overload.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcGeometricCurveSet& /*theEntity*/)
{
  return false;
}

}
}
