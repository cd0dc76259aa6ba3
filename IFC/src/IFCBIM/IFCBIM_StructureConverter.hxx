#ifndef IFCBIM_StructureConverter_HeaderFile
#define IFCBIM_StructureConverter_HeaderFile

#include <IFCBIM_ElementConverter.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

#include <vector>

namespace mirol {
namespace internal {

class IFCBIM_Structure;

//! The visitor of the structure walk: decides which entities become BIM objects, has them
//! made by the element converter and files them in the structure (objects, prototypes,
//! materials, the project, the appearances of styled items and colour maps). Every handled level answers false, so the climb stops there;
//! an entity of another type climbs to its supertypes and visits what it refers to.
class MIROLIFC_EXPORT IFCBIM_StructureConverter : public IFCBase_VoidEntityVisitor<1>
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

  bool VisitEnter (const IFCSchema_IfcWindow& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcWallStandardCase& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcWall& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcTypeProduct& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcStyledItem& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcStairFlight& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcStair& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSpatialStructureElement& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSpace& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSlab& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSite& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRoof& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRelVoidsElement& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRelDefinesByType& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRelDefinesByProperties& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRelContainedInSpatialStructure& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRelAssociatesMaterial& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRelAggregates& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcRailing& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcProject& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcProduct& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcPlate& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcOpeningElement& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcMember& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcMaterial& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcIndexedColourMap& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcFurniture& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcElementAssembly& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcDoor& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcColumn& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBuildingStorey& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBuildingElementProxy& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBuilding& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBeam& theEntity) override;

private:
  //! Files {theObject, not attached} under theEntity unless it has an object already.
  void AddElement (const IFCSchema_BaseEntity& theEntity, const ModelData_BIMBaseObject& theObject);
  //! Notes the visit when recording, else applies it; answers false (the climb stops).
  bool HandleVisit (const IFCSchema_BaseEntity& theEntity, Visit::MakeFunction theMake, Visit::ApplyFunction theApply);

  // The makers and appliers of the handled levels (of the types Visit::Make and Visit::Apply).
  using MakeSignature = ModelData_BaseObject (const IFCBIM_StructureConverter&, const IFCSchema_BaseEntity&);
  using ApplySignature = void (IFCBIM_StructureConverter&, const IFCSchema_BaseEntity&, const ModelData_BaseObject*);
  template <class Entity, class Converted>
  static MakeSignature MakeObject;
  static MakeSignature MakePrototype;
  static MakeSignature MakeMaterial;
  template <class Entity, class Converted>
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
