// Geometry handlers: swept area solids.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_SurfaceCurveSweep.hxx>
#include <IFCGGeom_SweptSolid.hxx>

#include <IFCSchema_IfcExtrudedAreaSolid.hxx>
#include <IFCSchema_IfcRevolvedAreaSolid.hxx>
#include <IFCSchema_IfcSurfaceCurveSweptAreaSolid.hxx>

namespace mirol {
namespace internal {

// Passes swept area solids to their converters along with the dispatcher, holding each entity
// until the converter is done. Extruded and revolved solids share the class IFCGGeom_SweptSolid.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcExtrudedAreaSolid& theEntity)
{
  const auto aHeld = Hold (theEntity);
  IFCGGeom_SweptSolid::Convert (*this, *aHeld);
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRevolvedAreaSolid& theEntity)
{
  const auto aHeld = Hold (theEntity);
  IFCGGeom_SweptSolid::Convert (*this, *aHeld);
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcSurfaceCurveSweptAreaSolid& theEntity)
{
  const auto aHeld = Hold (theEntity);
  // A sweep along a curve on a surface has a converter class of its own, so changes to
  // IFCGGeom_SweptSolid do not reach this call.
  IFCGGeom_SurfaceCurveSweep::Convert (*this, *aHeld);
  return false;
}

}
}
