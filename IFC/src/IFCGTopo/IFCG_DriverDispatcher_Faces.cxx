// Geometry handlers: faces and face bounds.
#include <IFCG_DriverDispatcher.hxx>
#include <IFCGTopo_Faces.hxx>

#include <IFCSchema_IfcAdvancedFace.hxx>
#include <IFCSchema_IfcFace.hxx>
#include <IFCSchema_IfcFaceBound.hxx>
#include <IFCSchema_IfcFaceOuterBound.hxx>
#include <IFCSchema_IfcFaceSurface.hxx>

namespace mirol {
namespace internal {

// Routes each kind of face and face bound to IFCGTopo_Faces. Each handler wraps the current
// entity, the result slot and the driver context in a temporary IFCGTopo_HandlerScope that lasts
// for that one call. False is returned whatever the call did, so the return value does not tell
// whether a face was made.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFace& theEntity)
{
  IFCGTopo_Faces::Face (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFaceSurface& theEntity)
{
  IFCGTopo_Faces::FaceSurface (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcAdvancedFace& theEntity)
{
  IFCGTopo_Faces::AdvancedFace (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFaceBound& theEntity)
{
  IFCGTopo_Faces::FaceBound (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFaceOuterBound& theEntity)
{
  // Outer bounds take the same path as plain bounds; this handler adds no mark that the bound is
  // the outer one.
  IFCGTopo_Faces::FaceBound (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

}
}
