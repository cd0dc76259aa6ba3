#ifndef IFCBIM_StructureConverter_HeaderFile
#define IFCBIM_StructureConverter_HeaderFile

#include <IFCBIM_ElementConverter.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_ForwardingVisitor.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

#include <vector>

namespace mirol {
namespace internal {

class IFCBIM_Structure;

//! The tag of the levels the structure walk stops at without filing anything.
struct IFCBIM_StopLevel
{
};

//! The visitor of the structure walk: decides which entities become BIM objects, has them
//! made by the element converter and files them in the structure (objects, prototypes,
//! materials, the project, the appearances of styled items and colour maps). Every handled level answers false, so the climb stops there;
//! an entity of another type climbs to its supertypes and visits what it refers to.
class MIROLIFC_EXPORT IFCBIM_StructureConverter
  : public IFCBase_ForwardingVisitor<IFCBIM_StructureConverter, IFCBase_VoidEntityVisitor<1>,
                                     IFCSchema_IfcWindow,
                                     IFCSchema_IfcWallStandardCase,
                                     IFCSchema_IfcWall,
                                     IFCSchema_IfcStairFlight,
                                     IFCSchema_IfcStair,
                                     IFCSchema_IfcSpatialStructureElement,
                                     IFCSchema_IfcSpace,
                                     IFCSchema_IfcSlab,
                                     IFCSchema_IfcSite,
                                     IFCSchema_IfcRoof,
                                     IFCSchema_IfcRailing,
                                     IFCSchema_IfcProduct,
                                     IFCSchema_IfcPlate,
                                     IFCSchema_IfcMember,
                                     IFCSchema_IfcFurniture,
                                     IFCSchema_IfcElementAssembly,
                                     IFCSchema_IfcDoor,
                                     IFCSchema_IfcColumn,
                                     IFCSchema_IfcBuildingStorey,
                                     IFCSchema_IfcBuildingElementProxy,
                                     IFCSchema_IfcBuilding,
                                     IFCSchema_IfcBeam,
                                     IFCSchema_IfcProject,
                                     IFCSchema_IfcTypeProduct,
                                     IFCSchema_IfcMaterial,
                                     IFCSchema_IfcStyledItem,
                                     IFCSchema_IfcIndexedColourMap,
                                     IFCBase_ForwardAs<IFCBIM_StopLevel,
                                                       IFCSchema_IfcRelVoidsElement,
                                                       IFCSchema_IfcRelDefinesByType,
                                                       IFCSchema_IfcRelDefinesByProperties,
                                                       IFCSchema_IfcRelContainedInSpatialStructure,
                                                       IFCSchema_IfcRelAssociatesMaterial,
                                                       IFCSchema_IfcRelAggregates,
                                                       IFCSchema_IfcOpeningElement>>
{
public:
  explicit IFCBIM_StructureConverter (IFCBIM_Structure& theStructure) noexcept;
  ~IFCBIM_StructureConverter() override;

  void SetReadGlobalIds (bool theValue) noexcept { myConverter.SetReadGlobalIds (theValue); }

  //! A visit of a handled level: Make (when not null) makes the object it files, which
  //! depends on the entity alone; Apply files what it files, with the object made (made
  //! then when not given).
  struct Visit
  {
    using MakeFunction = ModelData_BaseObject (*) (const IFCBIM_StructureConverter& theConverter,
                                                      const IFCSchema_BaseEntity& theEntity);
    using ApplyFunction = void (*) (IFCBIM_StructureConverter& theConverter, const IFCSchema_BaseEntity& theEntity,
                                    const ModelData_BaseObject* theMade);
    const IFCSchema_BaseEntity* Entity;
    MakeFunction Make;
    ApplyFunction Apply;
  };
  //! While theVisits is set, the handled levels only note their visits there, in the order
  //! of the walk, and file nothing (the structure is only read); Replay files one later.
  void SetRecording (std::vector<Visit>* theVisits) noexcept { myVisits = theVisits; }
  //! The object theVisit files, made ahead (any thread); a handle without object when it
  //! makes none.
  ModelData_BaseObject Make (const Visit& theVisit) const
  {
    return theVisit.Make ? theVisit.Make (*this, *theVisit.Entity) : ModelData_BaseObject();
  }
  //! Files what theVisit would have filed when it was made, with theMade made ahead by Make
  //! when given.
  void Replay (const Visit& theVisit, const ModelData_BaseObject* theMade = nullptr)
  {
    theVisit.Apply (*this, *theVisit.Entity, theMade);
  }

  //! What a colour is found for ahead (any thread): the colour of a styled item or a
  //! colour map that theVisit files.
  enum class ColourAhead : unsigned char
  {
    NotColour, //!< theVisit files no colour (made and filed by Replay)
    Left,      //!< a walk went deeper than theDepthLimit: found by Replay
    None,      //!< no colour to file
    Found      //!< theColor to file (FileColour)
  };
  static ColourAhead FindColour (const Visit& theVisit, std::size_t theDepthLimit, ModelData_Color& theColor);
  //! Files theColor found ahead for theVisit, as Replay would.
  void FileColour (const Visit& theVisit, const ModelData_Color& theColor);
  //! The colour a styled item or a colour map gives (theLogsCuts: a walk cut at
  //! theDepthLimit is logged).
  static ColourAhead StyledItemColour (const IFCSchema_IfcStyledItem& theItem, std::size_t theDepthLimit,
                                       bool theLogsCuts, ModelData_Color& theColor);
  static ColourAhead ColourMapColour (const IFCSchema_IfcIndexedColourMap& theMap, ModelData_Color& theColor);

  //! A level that becomes a BIM object: the overload of the element converter's Convert
  //! for Entity (that of its closest supertype when Entity has none of its own) makes it.
  template <class Entity>
  bool Enter (const Entity& theEntity);
  bool Enter (const IFCSchema_IfcProject& theEntity);
  bool Enter (const IFCSchema_IfcTypeProduct& theEntity);
  bool Enter (const IFCSchema_IfcMaterial& theEntity);
  bool Enter (const IFCSchema_IfcStyledItem& theEntity);
  bool Enter (const IFCSchema_IfcIndexedColourMap& theEntity);
  //! A level that becomes nothing and whose references are not walked from it.
  bool Enter (const IFCSchema_BaseEntity&, IFCBIM_StopLevel) noexcept { return false; }

private:
  //! Files {theObject, not attached} under theEntity unless it has an object already.
  void AddElement (const IFCSchema_BaseEntity& theEntity, const ModelData_BIMBaseObject& theObject);
  //! Notes the visit when recording, else applies it; answers false (the climb stops).
  bool HandleVisit (const IFCSchema_BaseEntity& theEntity, Visit::MakeFunction theMake, Visit::ApplyFunction theApply);

  // The makers and appliers of the handled levels (of the types Visit::Make and Visit::Apply).
  using MakeSignature = ModelData_BaseObject (const IFCBIM_StructureConverter&, const IFCSchema_BaseEntity&);
  using ApplySignature = void (IFCBIM_StructureConverter&, const IFCSchema_BaseEntity&, const ModelData_BaseObject*);
  template <class Entity>
  static MakeSignature MakeObject;
  static MakeSignature MakePrototype;
  static MakeSignature MakeMaterial;
  template <class Entity>
  static ApplySignature ApplyObject;
  static ApplySignature ApplyProject;
  static ApplySignature ApplyPrototype;
  static ApplySignature ApplyMaterial;
  static ApplySignature ApplyStyledItem;
  static ApplySignature ApplyColourMap;

  IFCBIM_Structure& myStructure;
  IFCBIM_ElementConverter myConverter;
  std::vector<Visit>* myVisits = nullptr;
};

}
}

#endif
