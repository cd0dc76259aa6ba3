// Geometry handlers: half-space solids.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_HalfSpace.hxx>

#include <IFCSchema_IfcHalfSpaceSolid.hxx>
#include <IFCSchema_IfcPolygonalBoundedHalfSpace.hxx>

namespace mirol {
namespace internal {

// Passes half-space solids, plain or with a polygonal boundary, to free functions that take the
// dispatcher itself. The handlers neither set Result() nor report a failure themselves.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcHalfSpaceSolid& theEntity)
{
  IFCGGeom_ConvertHalfSpaceSolid (*this, theEntity);
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcPolygonalBoundedHalfSpace& theEntity)
{
  IFCGGeom_ConvertPolygonalBoundedHalfSpace (*this, theEntity);
  return false;
}

}
}
