#include <IFCBIM_StructureConverter.hxx>

#include <IFCBIM_Structure.hxx>
#include <IFCG_ColorConverter.hxx>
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

bool IFCBIM_StructureConverter::HandleVisit (const IFCSchema_BaseEntity& theEntity, Visit::MakeFunction theMake,
                                             Visit::ApplyFunction theApply)
{
  if (myVisits) {
    myVisits->push_back (Visit {&theEntity, theMake, theApply});
  } else {
    theApply (*this, theEntity, nullptr);
  }
  return false;
}

template <class Entity, class Converted>
ModelData_BaseObject IFCBIM_StructureConverter::MakeObject (const IFCBIM_StructureConverter& theConverter,
                                                               const IFCSchema_BaseEntity& theEntity)
{
  const Converted& anEntity = static_cast<const Entity&> (theEntity);
  return theConverter.myConverter.Convert (anEntity);
}

template <class Entity, class Converted>
void IFCBIM_StructureConverter::ApplyObject (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                             const ModelData_BaseObject* theMade)
{
  if (!theConverter.myStructure.Elements.Find (&theEntity)) {
    theConverter.AddElement (
      theEntity, ModelData_BIMBaseObject (theMade ? *theMade : MakeObject<Entity, Converted> (theConverter, theEntity)));
  }
}

//! An entity type that becomes a BIM object of the overload of Convert for Converted.
#define IFCBIM_OBJECT_HANDLER(Entity, Converted)                                         \
  bool IFCBIM_StructureConverter::VisitEnter (const Entity& theEntity)                   \
  {                                                                                      \
    return HandleVisit (theEntity, &MakeObject<Entity, Converted>, &ApplyObject<Entity, Converted>); \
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

ModelData_BaseObject IFCBIM_StructureConverter::MakePrototype (const IFCBIM_StructureConverter& theConverter,
                                                                  const IFCSchema_BaseEntity& theEntity)
{
  return theConverter.myConverter.Convert (static_cast<const IFCSchema_IfcTypeProduct&> (theEntity));
}

ModelData_BaseObject IFCBIM_StructureConverter::MakeMaterial (const IFCBIM_StructureConverter& theConverter,
                                                                 const IFCSchema_BaseEntity& theEntity)
{
  return theConverter.myConverter.Convert (static_cast<const IFCSchema_IfcMaterial&> (theEntity));
}

void IFCBIM_StructureConverter::ApplyProject (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                              const ModelData_BaseObject* theMade)
{
  IFCBIM_Structure& aStructure = theConverter.myStructure;
  if (!aStructure.Elements.Find (&theEntity)) {
    const ModelData_BIMCompositeElement aProject (
      theMade ? *theMade : MakeObject<IFCSchema_IfcProject, IFCSchema_IfcProject> (theConverter, theEntity));
    theConverter.AddElement (theEntity, aProject);
    aStructure.Project = aProject;
  }
}

void IFCBIM_StructureConverter::ApplyPrototype (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                                const ModelData_BaseObject* theMade)
{
  IFCBIM_Structure& aStructure = theConverter.myStructure;
  if (!aStructure.Prototypes.Find (&theEntity)) {
    aStructure.Prototypes.Insert (
      theEntity, ModelData_BIMGeometryElement (theMade ? *theMade : MakePrototype (theConverter, theEntity)));
  }
}

void IFCBIM_StructureConverter::ApplyMaterial (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                               const ModelData_BaseObject* theMade)
{
  IFCBIM_Structure& aStructure = theConverter.myStructure;
  if (!aStructure.Materials.Find (&theEntity)) {
    aStructure.Materials.Insert (theEntity,
                                 ModelData_BIMMaterial (theMade ? *theMade : MakeMaterial (theConverter, theEntity)));
  }
}

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcProject& theEntity)
{
  return HandleVisit (theEntity, &MakeObject<IFCSchema_IfcProject, IFCSchema_IfcProject>, &ApplyProject);
}

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcTypeProduct& theEntity)
{
  return HandleVisit (theEntity, &MakePrototype, &ApplyPrototype);
}

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcMaterial& theEntity)
{
  return HandleVisit (theEntity, &MakeMaterial, &ApplyMaterial);
}

IFCBIM_StructureConverter::ColourAhead
IFCBIM_StructureConverter::StyledItemColour (const IFCSchema_IfcStyledItem& theItem, std::size_t theDepthLimit,
                                             bool theLogsCuts, ModelData_Color& theColor)
{
  if (!theItem.Item || !*theItem.Item) {
    return ColourAhead::None;
  }
  theColor = ModelData_Color (0.f, 0.f, 0.f, 1.f);
  ColorConverter aConverter (theColor, theDepthLimit, theLogsCuts);
  for (const auto& aStyle : theItem.Styles) {
    aConverter.Apply (aStyle);
  }
  if (aConverter.WasCut() && !theLogsCuts) {
    return ColourAhead::Left;
  }
  return aConverter.Found() ? ColourAhead::Found : ColourAhead::None;
}

IFCBIM_StructureConverter::ColourAhead IFCBIM_StructureConverter::ColourMapColour (const IFCSchema_IfcIndexedColourMap& theMap,
                                                                                   ModelData_Color& theColor)
{
  theColor = ModelData_Color (0.f, 0.f, 0.f, 1.f);
  return theMap.MappedTo && IFCG_Helper::FindAndConvertColor (theMap, theColor) ? ColourAhead::Found : ColourAhead::None;
}

void IFCBIM_StructureConverter::ApplyStyledItem (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                                 const ModelData_BaseObject*)
{
  ModelData_Color aColor;
  if (StyledItemColour (static_cast<const IFCSchema_IfcStyledItem&> (theEntity), IFCBase_WalkGuard::DefaultDepthLimit,
                        true, aColor)
      == ColourAhead::Found) {
    theConverter.FileColour (Visit {&theEntity, nullptr, &ApplyStyledItem}, aColor);
  }
}

void IFCBIM_StructureConverter::ApplyColourMap (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                                const ModelData_BaseObject*)
{
  ModelData_Color aColor;
  if (ColourMapColour (static_cast<const IFCSchema_IfcIndexedColourMap&> (theEntity), aColor) == ColourAhead::Found) {
    theConverter.FileColour (Visit {&theEntity, nullptr, &ApplyColourMap}, aColor);
  }
}

IFCBIM_StructureConverter::ColourAhead IFCBIM_StructureConverter::FindColour (const Visit& theVisit,
                                                                              std::size_t theDepthLimit,
                                                                              ModelData_Color& theColor)
{
  if (theVisit.Apply == &ApplyStyledItem) {
    return StyledItemColour (static_cast<const IFCSchema_IfcStyledItem&> (*theVisit.Entity), theDepthLimit, false,
                             theColor);
  }
  if (theVisit.Apply == &ApplyColourMap) {
    return ColourMapColour (static_cast<const IFCSchema_IfcIndexedColourMap&> (*theVisit.Entity), theColor);
  }
  return ColourAhead::NotColour;
}

void IFCBIM_StructureConverter::FileColour (const Visit& theVisit, const ModelData_Color& theColor)
{
  const ModelData_Appearance anAppearance = myStructure.AppearanceRepository.Insert (theColor);
  if (theVisit.Apply == &ApplyStyledItem) {
    myStructure.Appearances.Insert (**static_cast<const IFCSchema_IfcStyledItem&> (*theVisit.Entity).Item, anAppearance);
  } else {
    myStructure.Appearances.Insert (*static_cast<const IFCSchema_IfcIndexedColourMap&> (*theVisit.Entity).MappedTo,
                                    anAppearance);
  }
}

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcStyledItem& theEntity)
{
  return HandleVisit (theEntity, nullptr, &ApplyStyledItem);
}

bool IFCBIM_StructureConverter::VisitEnter (const IFCSchema_IfcIndexedColourMap& theEntity)
{
  return HandleVisit (theEntity, nullptr, &ApplyColourMap);
}

}
}
