#include <IFCG_BodyCollector.hxx>

#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcCsgPrimitive3D.hxx>
#include <IFCSchema_IfcFaceBasedSurfaceModel.hxx>
#include <IFCSchema_IfcGeometricSet.hxx>
#include <IFCSchema_IfcManifoldSolidBrep.hxx>
#include <IFCSchema_IfcMappedItem.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcShellBasedSurfaceModel.hxx>
#include <IFCSchema_IfcSweptAreaSolid.hxx>
#include <IFCSchema_IfcSweptDiskSolid.hxx>
#include <IFCSchema_IfcTessellatedFaceSet.hxx>
#include <IFCSchema_IfcTopologicalRepresentationItem.hxx>

namespace mirol {
namespace internal {

BodyCollector::~BodyCollector() = default;

bool BodyCollector::Append (const IFCSchema_IfcRepresentationItem& theItem)
{
  myItems->emplace_back (const_cast<IFCSchema_IfcRepresentationItem*> (&theItem));
  return false;
}

bool BodyCollector::VisitEnter (const IFCSchema_IfcTopologicalRepresentationItem& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcTessellatedFaceSet& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcSweptDiskSolid& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcSweptAreaSolid& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcShellBasedSurfaceModel& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcMappedItem& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcManifoldSolidBrep& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcGeometricSet& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcFaceBasedSurfaceModel& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcCsgPrimitive3D& theEntity) { return Append (theEntity); }
bool BodyCollector::VisitEnter (const IFCSchema_IfcBooleanResult& theEntity) { return Append (theEntity); }

IFCModelG_BodyItems BodyCollector::Collect (const IFCSchema_IfcRepresentation& theRepresentation)
{
  IFCModelG_BodyItems anItems;
  BodyCollector aCollector (anItems);
  IFCBase_WalkGuard aGuard;
  aGuard.Walk (theRepresentation, aCollector);
  return anItems;
}

}
}
