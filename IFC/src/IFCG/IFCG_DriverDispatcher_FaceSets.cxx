// Geometry handlers: tessellated face sets.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcPolygonalFaceSet.hxx>
#include <IFCSchema_IfcTriangulatedFaceSet.hxx>

namespace mirol {
namespace internal {

// Handlers for triangulated and polygonal face sets; they answer false, read nothing from the
// entity and leave Result() empty.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcTriangulatedFaceSet& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcPolygonalFaceSet& /*theEntity*/)
{
  return false;
}

}
}
