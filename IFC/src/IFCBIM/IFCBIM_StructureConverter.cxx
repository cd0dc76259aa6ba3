#include <IFCBIM_StructureConverter.hxx>

#include <IFCBIM_Structure.hxx>
#include <IFCG_Helper.hxx>
#include <ModelData_Color.hxx>
#include <IFCSchema_Classes.hxx>

namespace mirol {
namespace internal {

IFCBIM_StructureConverter::IFCBIM_StructureConverter (IFCBIM_Structure& theStructure) noexcept
  : myStructure (theStructure)
{
}

IFCBIM_StructureConverter::~IFCBIM_StructureConverter() = default;

void IFCBIM_StructureConverter::AddElement (const IFCSchema_BaseEntity& theEntity, const ModelData_BIMBaseObject& theObject)
{
  myStructure.Elements.Insert (theEntity, IFCBIM_ElementRecord {theObject, false});
}

//! An entity type that becomes a BIM object of the overload of Convert for Converted.
#define IFCBIM_OBJECT_HANDLER(Entity, Converted)                                         \
  bool IFCBIM_StructureConverter::VisitEnter (const Entity& theEntity)                   \
  {                                                                                      \
    if (!myStructure.Elements.Find (&theEntity)) {                                       \
      AddElement (theEntity, myConverter.Convert (static_cast<const Converted&> (theEntity))); \
    }                                                                                    \
    return false;                                                                        \
  }

//! An entity type that becomes nothing and whose references are not walked from it.
#define IFCBIM_STOP_HANDLER(Entity)                                                      \
  bool IFCBIM_StructureConverter::VisitEnter (const Entity&) { return false; }

IFCBIM_OBJECT_HANDLER (IFCSchema_IfcWindow, IFCSchema_IfcWindow)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcWallStandardCase, IFCSchema_IfcWall)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcWall, IFCSchema_IfcWall)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcStairFlight, IFCSchema_IfcStairFlight)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcStair, IFCSchema_IfcStair)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcSpatialStructureElement, IFCSchema_IfcProduct)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcSpace, IFCSchema_IfcSpace)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcSlab, IFCSchema_IfcSlab)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcSite, IFCSchema_IfcSite)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcRoof, IFCSchema_IfcRoof)
IFCBIM_STOP_HANDLER (IFCSchema_IfcRelVoidsElement)
IFCBIM_STOP_HANDLER (IFCSchema_IfcRelDefinesByType)
IFCBIM_STOP_HANDLER (IFCSchema_IfcRelDefinesByProperties)
IFCBIM_STOP_HANDLER (IFCSchema_IfcRelContainedInSpatialStructure)
IFCBIM_STOP_HANDLER (IFCSchema_IfcRelAssociatesMaterial)
IFCBIM_STOP_HANDLER (IFCSchema_IfcRelAggregates)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcRailing, IFCSchema_IfcRailing)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcProduct, IFCSchema_IfcProduct)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcPlate, IFCSchema_IfcPlate)
IFCBIM_STOP_HANDLER (IFCSchema_IfcOpeningElement)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcMember, IFCSchema_IfcMember)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcFurniture, IFCSchema_IfcFurniture)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcElementAssembly, IFCSchema_IfcElementAssembly)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcDoor, IFCSchema_IfcDoor)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcColumn, IFCSchema_IfcColumn)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcBuildingStorey, IFCSchema_IfcBuildingStorey)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcBuildingElementProxy, IFCSchema_IfcBuildingElementProxy)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcBuilding, IFCSchema_IfcBuilding)
IFCBIM_OBJECT_HANDLER (IFCSchema_IfcBeam, IFCSchema_IfcBeam)

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcProject& theEntity)
{
  if (!myStructure.Elements.Find (&theEntity)) {
    const ModelData_BIMCompositeElement aProject = myConverter.Convert (theEntity);
    AddElement (theEntity, aProject);
    myStructure.Project = aProject;
  }
  return false;
}

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcTypeProduct& theEntity)
{
  if (!myStructure.Prototypes.Find (&theEntity)) {
    myStructure.Prototypes.Insert (theEntity, myConverter.Convert (theEntity));
  }
  return false;
}

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcMaterial& theEntity)
{
  if (!myStructure.Materials.Find (&theEntity)) {
    myStructure.Materials.Insert (theEntity, myConverter.Convert (theEntity));
  }
  return false;
}

}
}

namespace mirol {
namespace internal {

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcStyledItem& theEntity)
{
  if (!theEntity.Item || !*theEntity.Item) {
    return false;
  }
  ModelData_Color aColor (0.f, 0.f, 0.f, 1.f);
  if (IFCG_Helper::FindAndConvertColor (theEntity, aColor)) {
    myStructure.Appearances.Insert (**theEntity.Item, myStructure.AppearanceRepository.Insert (aColor));
  }
  return false;
}

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcIndexedColourMap& theEntity)
{
  if (!theEntity.MappedTo) {
    return false;
  }
  ModelData_Color aColor (0.f, 0.f, 0.f, 1.f);
  if (IFCG_Helper::FindAndConvertColor (theEntity, aColor)) {
    myStructure.Appearances.Insert (*theEntity.MappedTo, myStructure.AppearanceRepository.Insert (aColor));
  }
  return false;
}

}
}
