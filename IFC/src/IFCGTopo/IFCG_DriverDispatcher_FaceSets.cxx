// Geometry handlers: tessellated face sets.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGTopo_FaceSets.hxx>

#include <IFCSchema_IfcPolygonalFaceSet.hxx>
#include <IFCSchema_IfcTriangulatedFaceSet.hxx>

namespace mirol {
namespace internal {

// The converter gets the whole dispatcher, not a handler scope, and its outcome is not examined
// here.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcTriangulatedFaceSet& theEntity)
{
  IFCGTopo_ConvertTriangulatedFaceSet (*this, theEntity);
  return false;
}

// Polygonal sets have a separate converter under the same contract: false is returned whatever
// happens.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcPolygonalFaceSet& theEntity)
{
  IFCGTopo_ConvertPolygonalFaceSet (*this, theEntity);
  return false;
}

}
}
