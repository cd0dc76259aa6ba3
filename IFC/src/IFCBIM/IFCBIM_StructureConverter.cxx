/*
 * Turns the entities met on the structure walk into objects, prototypes, materials and appearances
 * filed in one shared structure. An Enter overload pairs its entity with a make function and an
 * apply function, and HandleVisit either runs the apply function at once or notes the pair for a
 * later Replay. Both routes end in the same apply functions, so a recorded walk replayed in order
 * files what a direct walk would. Colours have no make function: they are found by
 * StyledItemColour or ColourMapColour and filed by FileColour, which can also be called with a
 * colour found ahead.
 */
#include <IFCBIM_StructureConverter.hxx>

#include <IFCBIM_Structure.hxx>
#include <IFCG_ColorConverter.hxx>
#include <IFCG_Helper.hxx>
#include <ModelData_Color.hxx>
#include <IFCSchema_Classes.hxx>

#include <type_traits>
#include <utility>

namespace mirol {
namespace internal {

IFCBIM_StructureConverter::IFCBIM_StructureConverter (IFCBIM_Structure& theStructure) noexcept
  : myStructure (theStructure)
{
}

IFCBIM_StructureConverter::~IFCBIM_StructureConverter() = default;

void IFCBIM_StructureConverter::AddElement (const IFCSchema_BaseEntity& theEntity, const ModelData_BIMBaseObject& theObject)
{
  // Both callers look the entity up before they come here, so no object is converted for an entity
  // that is already filed.
  myStructure.Elements.Insert (theEntity, IFCBIM_ElementRecord {theObject, false});
}

bool IFCBIM_StructureConverter::HandleVisit (const IFCSchema_BaseEntity& theEntity, Visit::MakeFunction theMake,
                                             Visit::ApplyFunction theApply)
{
  if (myVisits) {
    // The visit holds a bare pointer to the entity, so the entities must outlive the recorded list
    // until it has been made and replayed.
    myVisits->push_back (Visit {&theEntity, theMake, theApply});
  } else {
    // With null as the made object, the apply function converts the entity itself, and does so
    // after its own lookup, so meeting an entity again costs no second conversion.
    theApply (*this, theEntity, nullptr);
  }
  // The answer is the same in both modes, so a recording walk takes the same path as a filing one.
  return false;
}

namespace {

//! The object class that the element converter makes of Entity.
template <class Entity>
using ConvertedObject =
  decltype (std::declval<const IFCBIM_ElementConverter&>().Convert (std::declval<const Entity&>()));

}

// The two classes of the walk without an overload of their own: that of their supertype.
static_assert (std::is_same_v<ConvertedObject<IFCSchema_IfcWallStandardCase>, ModelData_BIMWall>);
// An overload of Convert added for one of these two classes with another return type stops the
// build here, before the kind of object filed can change silently.
static_assert (std::is_same_v<ConvertedObject<IFCSchema_IfcSpatialStructureElement>,
                              ModelData_BIMCustomGeometryElement>);

template <class Entity>
ModelData_BaseObject IFCBIM_StructureConverter::MakeObject (const IFCBIM_StructureConverter& theConverter,
                                                            const IFCSchema_BaseEntity& theEntity)
{
  // The cast is unchecked: Entity must be the class whose Enter noted this function. It also
  // selects the Convert overload at compile time, by Entity and not by the dynamic type.
  return theConverter.myConverter.Convert (static_cast<const Entity&> (theEntity));
}

template <class Entity>
void IFCBIM_StructureConverter::ApplyObject (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                             const ModelData_BaseObject* theMade)
{
  // The first object filed for an entity stays. If the same wall was recorded twice, the second
  // replay finds it here and drops its theMade.
  if (!theConverter.myStructure.Elements.Find (&theEntity)) {
    theConverter.AddElement (
      theEntity, ModelData_BIMBaseObject (theMade ? *theMade : MakeObject<Entity> (theConverter, theEntity)));
  }
}

template <class Entity>
bool IFCBIM_StructureConverter::Enter (const Entity& theEntity)
{
  // Both functions are instantiated with the same Entity, which keeps the unchecked cast in
  // MakeObject valid.
  return HandleVisit (theEntity, &MakeObject<Entity>, &ApplyObject<Entity>);
}

ModelData_BaseObject IFCBIM_StructureConverter::MakePrototype (const IFCBIM_StructureConverter& theConverter,
                                                                  const IFCSchema_BaseEntity& theEntity)
{
  // A subtype such as IfcWallType that climbs to this level is converted by the overload for
  // IfcTypeProduct.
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
    const ModelData_BIMCompositeElement aProject (theMade ? *theMade
                                                          : MakeObject<IFCSchema_IfcProject> (theConverter, theEntity));
    theConverter.AddElement (theEntity, aProject);
    // The project is kept twice, as an element record and as Project. With two project entities in
    // a file both get a record, and Project holds the one filed last.
    aStructure.Project = aProject;
  }
}

void IFCBIM_StructureConverter::ApplyPrototype (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                                const ModelData_BaseObject* theMade)
{
  IFCBIM_Structure& aStructure = theConverter.myStructure;
  // The lookup is in Prototypes and not in Elements, as type products are kept apart from the
  // placed objects.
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

// For an argument of exactly this class the plain overload wins over the template, which sends the
// project to ApplyProject. An argument of a derived class would match the template better and go
// to ApplyObject.
bool IFCBIM_StructureConverter::Enter (const IFCSchema_IfcProject& theEntity)
{
  return HandleVisit (theEntity, &MakeObject<IFCSchema_IfcProject>, &ApplyProject);
}

bool IFCBIM_StructureConverter::Enter (const IFCSchema_IfcTypeProduct& theEntity)
{
  return HandleVisit (theEntity, &MakePrototype, &ApplyPrototype);
}

bool IFCBIM_StructureConverter::Enter (const IFCSchema_IfcMaterial& theEntity)
{
  return HandleVisit (theEntity, &MakeMaterial, &ApplyMaterial);
}

IFCBIM_StructureConverter::ColourAhead
IFCBIM_StructureConverter::StyledItemColour (const IFCSchema_IfcStyledItem& theItem, std::size_t theDepthLimit,
                                             bool theLogsCuts, ModelData_Color& theColor)
{
  // Both the outer holder and the handle in it can be empty. FileColour dereferences the two
  // without a test and relies on this one.
  if (!theItem.Item || !*theItem.Item) {
    return ColourAhead::None;
  }
  // From here on theColor is overwritten even if no colour turns up, so callers may read it only
  // when the answer is Found.
  theColor = ModelData_Color (0.f, 0.f, 0.f, 1.f);
  ColorConverter aConverter (theColor, theDepthLimit, theLogsCuts);
  for (const auto& aStyle : theItem.Styles) {
    aConverter.Apply (aStyle);
  }
  // When looking ahead, a cut walk gives Left even if some style did yield a colour, because the
  // deeper walk of Replay might decide otherwise. With theLogsCuts set there is no later attempt,
  // and whatever was found counts.
  if (aConverter.WasCut() && !theLogsCuts) {
    return ColourAhead::Left;
  }
  return aConverter.Found() ? ColourAhead::Found : ColourAhead::None;
}

IFCBIM_StructureConverter::ColourAhead IFCBIM_StructureConverter::ColourMapColour (const IFCSchema_IfcIndexedColourMap& theMap,
                                                                                   ModelData_Color& theColor)
{
  theColor = ModelData_Color (0.f, 0.f, 0.f, 1.f);
  // MappedTo is tested first because FileColour dereferences it to file the appearance.
  return theMap.MappedTo && IFCG_Helper::FindAndConvertColor (theMap, theColor) ? ColourAhead::Found : ColourAhead::None;
}

void IFCBIM_StructureConverter::ApplyStyledItem (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                                 const ModelData_BaseObject*)
{
  ModelData_Color aColor;
  // This is the final attempt, with the default depth limit and logging on, so Left cannot come
  // back.
  if (StyledItemColour (static_cast<const IFCSchema_IfcStyledItem&> (theEntity), IFCBase_WalkGuard::DefaultDepthLimit,
                        true, aColor)
      == ColourAhead::Found) {
    // The visit is rebuilt with this function as Apply because FileColour tells the two kinds of
    // colour apart by that pointer.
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
  // The apply pointer serves as the type tag of the visit: it was paired with the entity in Enter,
  // so a match makes the cast below valid.
  if (theVisit.Apply == &ApplyStyledItem) {
    return StyledItemColour (static_cast<const IFCSchema_IfcStyledItem&> (*theVisit.Entity), theDepthLimit, false,
                             theColor);
  }
  if (theVisit.Apply == &ApplyColourMap) {
    return ColourMapColour (static_cast<const IFCSchema_IfcIndexedColourMap&> (*theVisit.Entity), theColor);
  }
  return ColourAhead::NotColour;
}

// Call it only for a visit whose colour was Found: anything that is not a styled item is taken for
// a colour map, and the references are followed unchecked.
void IFCBIM_StructureConverter::FileColour (const Visit& theVisit, const ModelData_Color& theColor)
{
  const ModelData_Appearance anAppearance = myStructure.AppearanceRepository.Insert (theColor);
  if (theVisit.Apply == &ApplyStyledItem) {
    // The key is the item that the style is for, not the styled item itself.
    myStructure.Appearances.Insert (**static_cast<const IFCSchema_IfcStyledItem&> (*theVisit.Entity).Item, anAppearance);
  } else {
    myStructure.Appearances.Insert (*static_cast<const IFCSchema_IfcIndexedColourMap&> (*theVisit.Entity).MappedTo,
                                    anAppearance);
  }
}

bool IFCBIM_StructureConverter::Enter (const IFCSchema_IfcStyledItem& theEntity)
{
  // With no make function, Make gives an empty handle for this visit, and FindColour does the work
  // ahead instead.
  return HandleVisit (theEntity, nullptr, &ApplyStyledItem);
}

bool IFCBIM_StructureConverter::Enter (const IFCSchema_IfcIndexedColourMap& theEntity)
{
  return HandleVisit (theEntity, nullptr, &ApplyColourMap);
}

}
}
