// Geometry handler: faceted B-reps with voids (the solid of the outer shell with the voids).
#include <IFCG_DriverDispatcher.hxx>
#include <IFCGTopo_Shells.hxx>

#include <IFCSchema_IfcFacetedBrepWithVoids.hxx>

namespace mirol {
namespace internal {

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcFacetedBrepWithVoids& theEntity)
{
  IFCGTopo_Shells::ManifoldSolidBrep (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

}
}
