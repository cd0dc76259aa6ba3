// Geometry handlers: half-space solids.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcHalfSpaceSolid.hxx>
#include <IFCSchema_IfcPolygonalBoundedHalfSpace.hxx>

namespace mirol {
namespace internal {

// Handlers for plain and polygonally bounded half spaces; they answer false and leave Result()
// empty, with no message added.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcHalfSpaceSolid& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcPolygonalBoundedHalfSpace& /*theEntity*/)
{
  return false;
}

}
}
