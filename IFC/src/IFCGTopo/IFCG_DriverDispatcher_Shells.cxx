// Geometry handlers: shells, B-reps, surface models and geometric sets.
#include <IFCG_DriverDispatcher.hxx>
#include <IFCGTopo_Shells.hxx>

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

// Routes shells, B-reps, surface models and geometric sets to IFCGTopo_Shells, with several entity
// types sharing one function. The handlers add no messages and return false in every case, so
// success shows only in the result and in the messages added further down. For example, the test
// body whose single face fails gives a null shape, and its last two messages name the face set and
// then the outer shell.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcConnectedFaceSet& theEntity)
{
  IFCGTopo_Shells::ConnectedFaceSet (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcOpenShell& theEntity)
{
  IFCGTopo_Shells::ConnectedFaceSet (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcClosedShell& theEntity)
{
  // Closed shells are converted by the same function as open ones and plain face sets; this
  // handler does not check that the shell is closed.
  IFCGTopo_Shells::ConnectedFaceSet (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFacetedBrep& theEntity)
{
  IFCGTopo_Shells::ManifoldSolidBrep (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcAdvancedBrep& theEntity)
{
  IFCGTopo_Shells::ManifoldSolidBrep (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcAdvancedBrepWithVoids& theEntity)
{
  // Voids need no separate route here. The test cuts a sphere of radius 0.5 from a cylinder of
  // radius 2 and height 3, and expects one solid with two shells and four faces, of volume 12 pi -
  // pi / 6.
  IFCGTopo_Shells::ManifoldSolidBrep (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFaceBasedSurfaceModel& theEntity)
{
  IFCGTopo_Shells::FaceBasedSurfaceModel (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcShellBasedSurfaceModel& theEntity)
{
  IFCGTopo_Shells::ShellBasedSurfaceModel (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcGeometricSet& theEntity)
{
  IFCGTopo_Shells::GeometricSet (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcGeometricCurveSet& theEntity)
{
  // A curve set is handled as a general geometric set; no check that it holds only curves is made
  // at this point.
  IFCGTopo_Shells::GeometricSet (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

}
}
