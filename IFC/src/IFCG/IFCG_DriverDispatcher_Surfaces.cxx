// Geometry handlers: elementary and swept surfaces.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcCylindricalSurface.hxx>
#include <IFCSchema_IfcPlane.hxx>
#include <IFCSchema_IfcSphericalSurface.hxx>
#include <IFCSchema_IfcSurfaceOfLinearExtrusion.hxx>
#include <IFCSchema_IfcSurfaceOfRevolution.hxx>
#include <IFCSchema_IfcToroidalSurface.hxx>

namespace mirol {
namespace internal {

// Handlers for elementary surfaces, from plane to torus, and for swept surfaces. They answer
// false, read neither placement nor radius and leave Result() empty.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcPlane& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCylindricalSurface& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcSphericalSurface& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcToroidalSurface& /*theEntity*/)
{
  return false;
}

// Unlike the elementary surfaces above, the swept ones refer to a profile in the schema; it is not
// pasted here.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcSurfaceOfLinearExtrusion& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcSurfaceOfRevolution& /*theEntity*/)
{
  return false;
}

}
}
