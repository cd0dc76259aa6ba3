// Geometry handlers: faces and face bounds.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcAdvancedFace.hxx>
#include <IFCSchema_IfcFace.hxx>
#include <IFCSchema_IfcFaceBound.hxx>
#include <IFCSchema_IfcFaceOuterBound.hxx>
#include <IFCSchema_IfcFaceSurface.hxx>

namespace mirol {
namespace internal {

// Handlers for faces and their bounds. They answer false without pasting the bounds or surface, so
// Result() stays empty for each class.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFace& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFaceSurface& /*theEntity*/)
{
  return false;
}

// An advanced face is a face surface in the schema, but it arrives here and not at that handler.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcAdvancedFace& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFaceBound& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFaceOuterBound& /*theEntity*/)
{
  return false;
}

}
}
