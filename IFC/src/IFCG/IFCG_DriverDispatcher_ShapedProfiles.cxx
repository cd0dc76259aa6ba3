// Geometry handlers: I-, L-, T-, U- and C-shaped profiles.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcAsymmetricIShapeProfileDef.hxx>
#include <IFCSchema_IfcCShapeProfileDef.hxx>
#include <IFCSchema_IfcIShapeProfileDef.hxx>
#include <IFCSchema_IfcLShapeProfileDef.hxx>
#include <IFCSchema_IfcTShapeProfileDef.hxx>
#include <IFCSchema_IfcUShapeProfileDef.hxx>

namespace mirol {
namespace internal {

// Handlers for profiles shaped like letters, one overload for each class. They answer false, read
// no dimension of the profile and leave Result() empty, which IFCG_DriverApplier passes on to the
// caller as an empty handle.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcIShapeProfileDef& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcAsymmetricIShapeProfileDef& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcLShapeProfileDef& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcTShapeProfileDef& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcUShapeProfileDef& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCShapeProfileDef& /*theEntity*/)
{
  return false;
}

}
}
