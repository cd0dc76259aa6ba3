/*
 * Builds the IFC product structure of a BIM model during one visit. The constructor makes the
 * project and its aggregation, the bottom of a stack of relations. Entering a container adds its
 * entity to the relation on top and pushes the container's own; leaving pops it. Geometry elements
 * join the relation on top and get their property sets, material, type object, shape and
 * placement. Prototypes, materials and per-part entities gather in the shared context, so Complete
 * must run after the visit to hand them over with their relations.
 */
#include <IFCBIMW_ProductStructureConverter.hxx>

#include <IFCBIMW_MappedRepresentation.hxx>
#include <IFCBIMW_PrototypeVisitor.hxx>
#include <IFCModelWG_PropertyTableConverter.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Transformation.hxx>

namespace mirol {
namespace internal {

namespace {

//! The UTF-8 text of theName followed by theSuffix.
Base_String RelationName (const Base_UTF16String& theName, const char* theSuffix)
{
  // Joined as UTF-16 and converted once at the end: a storey "Level 1" with " Contained" gives
  // "Level 1 Contained". An empty name leaves the suffix alone, with its leading space.
  return (theName + Base_UTF16String (theSuffix)).ToUTF8();
}

}

// Needs non-null parameters. The initializers run in the order in which the header declares the
// members, whatever the order here, so they read theParameters and not the member copy. The
// converter context is filled in the body, from members that are complete by then.
IFCBIMW_ProductStructureConverter::IFCBIMW_ProductStructureConverter (
  const std::shared_ptr<IFC_WriterParametersImpl>& theParameters)
: myModelBuilder (std::make_shared<IFCWG_ModelBuilder> (Base_UTF16String())),
  myContexts (*theParameters),
  myParameters (theParameters),
  myOwnerHistory (CreateOwnerHistory (theParameters->Author().ToUTF8(), theParameters->Organization().ToUTF8(),
                                      theParameters->NoTimestamp(), theParameters->Version())),
  myNoSpatialStructure (true)
{
  myContext.myContext = myContexts.myContext;
  myContext.myUnits = myContexts.myUnits;
  myContext.myParameters = myParameters;
  // front() needs a unit list that is not empty. The cast gives a null handle when the first unit
  // is not a named unit.
  myContext.myUnitsPack = std::make_shared<IFCWG_Helper::UnitsPack> (
    boost::dynamic_pointer_cast<IFCSchema_IfcNamedUnit> (myContexts.myUnits->Units.front().Entity()));
  myContext.myOwnerHistory = myOwnerHistory;

  Base_Vector<IFCSchema_IfcRepresentationContextHandle> aContexts;
  aContexts.emplace_back (myContexts.myContext);
  const IFCSchema_IfcProjectHandle aProject = CreateProject (aContexts, myContexts.myUnits, myOwnerHistory);

  myProjectAggregation = MakeEntity<IFCSchema_IfcRelAggregates>();
  myProjectAggregation->RelatingObject = aProject;
  AssignOptional (myProjectAggregation->OwnerHistory, myOwnerHistory);
  myContainers.push_back (myProjectAggregation);
  // Handed over while it still relates nothing. The builder gets the same entity that
  // myProjectAggregation refers to, so what the visit appends and what Complete replaces needs no
  // second AddEntity.
  myModelBuilder->AddEntity (myProjectAggregation);
}

IFCBIMW_ProductStructureConverter::~IFCBIMW_ProductStructureConverter() = default;

// Geometry elements

void IFCBIMW_ProductStructureConverter::VisitElement (const ModelData_BIMFurniture& theElement, const char*)
{
  // Version 0 bypasses the element converter, so only the name is copied here.
  // ConvertGeometryElement still completes the entity as for other elements, from owner history to
  // placement.
  if (myParameters->Version() == 0) {
    // IFC2X3 has no IfcFurniture: its furnishing element has no predefined type.
    IFCSchema_IfcFurnishingElementHandle anEntity = MakeEntity<IFCSchema_IfcFurnishingElement>();
    anEntity->Name = theElement.Name().ToUTF8();
    ConvertGeometryElement (theElement, anEntity);
    return;
  }
  ConvertGeometryElement (theElement, myConverter.Convert (theElement));
}

// Containers

void IFCBIMW_ProductStructureConverter::OpenContainer (const IFCSchema_IfcProductHandle& theEntity,
                                                       const IFCSchema_IfcRelationshipHandle& theRelation,
                                                       const ModelData_BIMPropertyLibrary& theLibrary)
{
  AssignOptional (theEntity->OwnerHistory, myOwnerHistory);
  // The entity joins its parent before its own relation is pushed; the other way round it would be
  // listed in its own relation. For a building in a site, the site's aggregation receives the
  // building, then the building's aggregation becomes the top and receives the storeys.
  AddToCurrentContainer (theEntity);
  ConvertPropertySets (theEntity, theLibrary);
  myContainers.push_back (theRelation);
}

// A storey opens a containment, while the other containers open aggregations, so what lies in it
// goes to RelatedElements. The storey itself is listed in the relation of the container around it.
bool IFCBIMW_ProductStructureConverter::VisitEnter (const ModelData_BIMStorey& theStorey)
{
  // Set for sites, buildings and storeys alike: one of them anywhere in the model keeps Complete
  // from making the dummy building and storey.
  myNoSpatialStructure = false;
  const IFCSchema_IfcBuildingStoreyHandle anEntity = myConverter.Convert (theStorey);
  const IFCSchema_IfcRelContainedInSpatialStructureHandle aRelation =
    CreateRelContainedInSpatialStructure (anEntity, myOwnerHistory);
  aRelation->Name = RelationName (theStorey.Name(), " Contained");
  OpenContainer (anEntity, aRelation, theStorey.Properties());
  return true;
}

bool IFCBIMW_ProductStructureConverter::VisitEnter (const ModelData_BIMSite& theSite)
{
  myNoSpatialStructure = false;
  const IFCSchema_IfcSiteHandle anEntity = myConverter.Convert (theSite);
  OpenContainer (anEntity, CreateRelAggregates (RelationName (theSite.Name(), " Aggregates"), anEntity, myOwnerHistory),
                 theSite.Properties());
  return true;
}

bool IFCBIMW_ProductStructureConverter::VisitEnter (const ModelData_BIMBuilding& theBuilding)
{
  myNoSpatialStructure = false;
  const IFCSchema_IfcBuildingHandle anEntity = myConverter.Convert (theBuilding);
  OpenContainer (anEntity,
                 CreateRelAggregates (RelationName (theBuilding.Name(), " Aggregates"), anEntity, myOwnerHistory),
                 theBuilding.Properties());
  return true;
}

// An assembly leaves myNoSpatialStructure alone because it is an element, not a spatial container:
// a model of assemblies only still gets the dummy building and storey. Its parts are aggregated
// under it, while the assembly joins the relation open around it.
bool IFCBIMW_ProductStructureConverter::VisitEnter (const ModelData_BIMCompositeElement& theComposite)
{
  const IFCSchema_IfcElementAssemblyHandle anEntity = myConverter.Convert (theComposite);
  OpenContainer (anEntity,
                 CreateRelAggregates (RelationName (theComposite.Name(), " Aggregates"), anEntity, myOwnerHistory),
                 theComposite.Properties());
  return true;
}

// Undoes the push of the matching enter, so enters and leaves must nest. With project, site and
// storey open, leaving the storey makes the site's relation the current one again.
void IFCBIMW_ProductStructureConverter::VisitLeave (const ModelData_BIMStorey&)
{
  CloseContainer();
}

void IFCBIMW_ProductStructureConverter::VisitLeave (const ModelData_BIMSite&)
{
  CloseContainer();
}

void IFCBIMW_ProductStructureConverter::VisitLeave (const ModelData_BIMBuilding&)
{
  CloseContainer();
}

void IFCBIMW_ProductStructureConverter::VisitLeave (const ModelData_BIMCompositeElement&)
{
  CloseContainer();
}

void IFCBIMW_ProductStructureConverter::AddToCurrentContainer (const IFCSchema_IfcProductHandle& theEntity)
{
  const IFCSchema_IfcRelationshipHandle& aTop = myContainers.back();
  // The class of the relation decides which list takes the entity. A relation of another class
  // would drop it without notice, so a new kind of container relation needs a branch here and in
  // CloseContainer.
  if (const auto anAggregation = boost::dynamic_pointer_cast<IFCSchema_IfcRelAggregates> (aTop)) {
    anAggregation->RelatedObjects.emplace_back (theEntity);
  } else if (const auto aContainment = boost::dynamic_pointer_cast<IFCSchema_IfcRelContainedInSpatialStructure> (aTop)) {
    aContainment->RelatedElements.emplace_back (theEntity);
  }
}

void IFCBIMW_ProductStructureConverter::CloseContainer()
{
  // The project aggregation stays at the bottom; a leave without its enter changes nothing.
  if (myContainers.size() < 2) {
    // Popping the last entry would leave AddToCurrentContainer calling back() on an empty deque.
    return;
  }
  const IFCSchema_IfcRelationshipHandle aTop = myContainers.back();
  if (const auto anAggregation = boost::dynamic_pointer_cast<IFCSchema_IfcRelAggregates> (aTop)) {
    // Can only be judged on leaving, as the children arrive between enter and leave. A building
    // without children is handed over as an IfcBuilding with no IfcRelAggregates, since the
    // relation may not be empty.
    if (anAggregation->RelatedObjects.empty()) {
      myModelBuilder->AddEntity (anAggregation->RelatingObject);
    } else {
      myModelBuilder->AddEntity (anAggregation);
    }
  } else if (const auto aContainment = boost::dynamic_pointer_cast<IFCSchema_IfcRelContainedInSpatialStructure> (aTop)) {
    // The same rule for a storey: without elements, the storey is kept and its containment is
    // dropped.
    if (aContainment->RelatedElements.empty()) {
      myModelBuilder->AddEntity (aContainment->RelatingStructure);
    } else {
      myModelBuilder->AddEntity (aContainment);
    }
  }
  myContainers.pop_back();
}

void IFCBIMW_ProductStructureConverter::AddMaterialAssociations()
{
  // ConvertMaterial recorded these entries for elements and for type objects, so one association
  // can relate both. The relation takes select values, hence the copy of the recorded roots into
  // anObjects.
  for (const auto& anEntry : myContext.myMaterials.Entries()) {
    const IFCBIMW_ConverterContext::PendingMaterial& aPending = anEntry.second;
    Base_Vector<IFCSchema_IfcDefinitionSelect> anObjects;
    anObjects.reserve (aPending.RelatedObjects.size());
    for (const IFCSchema_IfcRootHandle& anObject : aPending.RelatedObjects) {
      anObjects.emplace_back (anObject);
    }
    myModelBuilder->AddEntity (
      CreateRelAssociatesMaterial (IFCSchema_IfcMaterialSelect (aPending.Material), anObjects, myOwnerHistory));
    for (const P21Schema_EntityHandle& anEntity : aPending.FurtherEntities) {
      myModelBuilder->AddEntity (anEntity);
    }
    // The representation is optional: a null handle means that the material has none to hand over.
    if (aPending.Representation) {
      myModelBuilder->AddEntity (aPending.Representation);
    }
  }
}

// Call it once, after the last leave. A second call would make the type and material relations
// again.
void IFCBIMW_ProductStructureConverter::Complete()
{
  const IFCSchema_IfcOwnerHistoryHandle& aHistory = myOwnerHistory;
  IFCWG_ModelBuilder& aBuilder = *myModelBuilder;
  const IFCSchema_IfcRelAggregatesHandle& aProjectAggregation = myProjectAggregation;
  // Example with three loose walls: the project's aggregation holds the three walls at first.
  // Afterwards the project relates the dummy building, the building relates the dummy storey, and
  // the storey aggregates the walls. An empty model still gets the building and storey, but no
  // storey aggregation.
  if (myNoSpatialStructure) {
    // Nothing spatial was met: what the project aggregates goes under a dummy storey in a
    // dummy building.
    IFCSchema_IfcBuildingStoreyHandle aStorey = MakeEntity<IFCSchema_IfcBuildingStorey>();
    aStorey->Name = Base_String ("Dummy building storey");
    aStorey->OwnerHistory = aHistory;
    aBuilder.AddEntity (aStorey);
    if (!aProjectAggregation->RelatedObjects.empty()) {
      // An aggregation must relate at least one object: an empty model makes none.
      IFCSchema_IfcRelAggregatesHandle aStoreyAggregation =
        CreateRelAggregates (Base_String ("Dummy building storey Aggregates"), aStorey, aHistory);
      // Copied before the project's list is cleared below; after the clear there would be nothing
      // left to move.
      aStoreyAggregation->RelatedObjects = aProjectAggregation->RelatedObjects;
      aBuilder.AddEntity (aStoreyAggregation);
    }
    IFCSchema_IfcBuildingHandle aBuilding = MakeEntity<IFCSchema_IfcBuilding>();
    aBuilding->Name = Base_String ("Dummy building");
    aBuilding->OwnerHistory = aHistory;
    IFCSchema_IfcRelAggregatesHandle aBuildingAggregation =
      CreateRelAggregates (Base_String ("Dummy building Aggregates"), aBuilding, aHistory);
    aBuildingAggregation->RelatedObjects.emplace_back (aStorey);
    aBuilder.AddEntity (aBuilding);
    aBuilder.AddEntity (aBuildingAggregation);
    // Without this the elements would have two parents, the project and the dummy storey.
    aProjectAggregation->RelatedObjects.clear();
    aProjectAggregation->RelatedObjects.emplace_back (aBuilding);
  }

  for (const auto& aList : myContext.myPartEntities) {
    for (const P21Schema_EntityHandle& anEntity : aList) {
      aBuilder.AddEntity (anEntity);
    }
  }

  // Made only now because a later element of the visit can still join an entry. An entry is
  // inserted together with its first element, so RelatedObjects is not empty. The type object is
  // not handed over by itself: the builder reaches it through this relation.
  for (const auto& anEntry : myContext.myPrototypes.Entries()) {
    IFCSchema_IfcRelDefinesByTypeHandle aRelation = MakeEntity<IFCSchema_IfcRelDefinesByType>();
    aRelation->RelatedObjects.assign (anEntry.second.Elements.begin(), anEntry.second.Elements.end());
    aRelation->RelatingType = anEntry.second.TypeObject;
    aRelation->OwnerHistory = aHistory;
    aBuilder.AddEntity (aRelation);
  }

  AddMaterialAssociations();
}

// Element conversion

void IFCBIMW_ProductStructureConverter::ConvertGeometryElement (const ModelData_BIMGeometryElement& theElement,
                                                                const IFCSchema_IfcElementHandle& theEntity)
{
  AssignOptional (theEntity->OwnerHistory, myOwnerHistory);
  AddToCurrentContainer (theEntity);
  // The element's own sets and material are converted apart from those of its prototype, which
  // ConvertPrototype attaches to the type object.
  ConvertPropertySets (theEntity, theElement.Properties());
  ConvertMaterial (theElement.Material(), theEntity);
  ConvertPrototype (theElement, theEntity);
  ConvertRepresentation (theEntity, theElement.Geometry());
  ConvertPlacement (theEntity, theElement.Transformation());
}

void IFCBIMW_ProductStructureConverter::ConvertPrototype (const ModelData_BIMGeometryElement& theElement,
                                                          const IFCSchema_IfcElementHandle& theEntity)
{
  const auto* anImpl = theElement.Impl<ModelData_BIMGeometryElementImpl>();
  // An element without a prototype stays untyped; a prototype without a shared implementation
  // counts as not set.
  if (!anImpl || !anImpl->Prototype().SharedImpl()) {
    return;
  }
  const ModelData_BIMGeometryElement& aPrototype = anImpl->Prototype();
  if (IFCBIMW_ConverterContext::TypedElements* anEntry = myContext.myPrototypes.Find (aPrototype)) {
    // The type object with its sets, material and maps exists already, so the element only joins
    // its list. Two walls with one prototype give one entry with two elements, and so one
    // IfcRelDefinesByType.
    anEntry->Elements.emplace_back (theEntity);
    return;
  }
  PrototypeVisitor aVisitor;
  aPrototype.Accept (aVisitor);
  const IFCSchema_IfcTypeObjectHandle aType = aVisitor.Result();
  if (!aType) {
    return; // tried again for the next element of this prototype
  }
  AssignOptional (aType->OwnerHistory, myOwnerHistory);
  IFCBIMW_ConverterContext::TypedElements aTyped;
  aTyped.TypeObject = aType;
  aTyped.Elements.emplace_back (theEntity);
  // aTyped is moved from here; the lines below go on through aType, which refers to the same
  // entity as the stored entry.
  myContext.myPrototypes.Insert (aPrototype, std::move (aTyped));
  const std::vector<IFCSchema_IfcPropertySetHandle> aSets = ConvertPropertyLibrary (myContext, aPrototype.Properties());
  // A type object holds its property sets directly, while elements are related to theirs by
  // IfcRelDefinesByProperties. The optional attribute stays unset without sets, as IFC allows no
  // empty list there.
  if (!aSets.empty()) {
    aType->HasPropertySets.emplace (aSets.begin(), aSets.end());
  }
  ConvertMaterial (aPrototype.Material(), aType);
  const Base_Vector<IFCSchema_IfcRepresentationMapHandle> aMaps = CreateRepresentationMaps (myContext, aPrototype.Geometry());
  // RepresentationMaps belongs to IfcTypeProduct, while the visitor returns the more general
  // IfcTypeObject, hence the cast. Without maps the attribute stays unset.
  auto* aProductType = dynamic_cast<IFCSchema_IfcTypeProduct*> (aType.get());
  if (aProductType && !aMaps.empty()) {
    aProductType->RepresentationMaps.emplace (aMaps.begin(), aMaps.end());
  }
}

void IFCBIMW_ProductStructureConverter::ConvertPropertySets (const IFCSchema_IfcObjectDefinitionHandle& theObject,
                                                             const ModelData_BIMPropertyLibrary& theLibrary)
{
  if (!theLibrary.SharedImpl()) {
    return;
  }
  for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (theLibrary); anIt.HasNext();) {
    const ModelData_PropertyTable aTable = anIt.Next();
    const IFCSchema_IfcPropertySetHandle aSet = ConvertPropertyTable (myContext, aTable);
    // IFC requires at least one property in a set, so a table that yields none gets no relation.
    if (!aSet || aSet->HasProperties.empty()) {
      continue;
    }
    // A set sits in one relation only (IFC2X3 allows no more): the first object makes it,
    // the later ones join it, each object once.
    IFCSchema_IfcRelDefinesByPropertiesHandle& aRelation = myContext.myPropertyRelations[aSet.get()];
    // operator[] leaves a null handle on the first use of a set. The key is the address of the
    // set, so objects whose tables convert to the same set entity meet in one relation.
    if (!aRelation) {
      aRelation = CreateRelDefinesByProperties (theObject, IFCSchema_IfcPropertySetDefinitionSelect (aSet), myOwnerHistory);
      myModelBuilder->AddEntity (aRelation);
    } else if (aRelation->RelatedObjects.back() != theObject) {
      // Comparing with the last object is enough, because the sets of one object are converted in
      // one run before the next object's. If wall A meets a set twice and then wall B once, the
      // list becomes A, B.
      aRelation->RelatedObjects.emplace_back (theObject);
    }
  }
}

void IFCBIMW_ProductStructureConverter::ConvertMaterial (const ModelData_BIMMaterial& theMaterial,
                                                         const IFCSchema_IfcRootHandle& theObject)
{
  // The qualifier is needed: this member hides the namespace function of the same name. The call
  // only records the material; AddMaterialAssociations makes the relation.
  internal::ConvertMaterial (myContext, theObject, theMaterial);
}

void IFCBIMW_ProductStructureConverter::ConvertRepresentation (const IFCSchema_IfcProductHandle& theEntity,
                                                               const ModelData_Model& theModel)
{
  // A null shape leaves Representation unset, so the element keeps its place in the structure
  // without geometry.
  if (const IFCSchema_IfcProductDefinitionShapeHandle aShape = CreateMappedShape (myContext, theModel)) {
    theEntity->Representation = IFCSchema_IfcProductRepresentationHandle (aShape);
  }
}

void IFCBIMW_ProductStructureConverter::ConvertPlacement (const IFCSchema_IfcProductHandle& theEntity,
                                                          const ModelData_Transformation& theTransformation)
{
  // PlacementRelTo stays unset, which in IFC means absolute coordinates: theTransformation alone
  // positions the element, whatever container it is in.
  const IFCSchema_IfcLocalPlacementHandle aPlacement = MakeEntity<IFCSchema_IfcLocalPlacement>();
  if (theTransformation.IsIdentity()) {
    // Changing these axes for one element would move the others that use them.
    aPlacement->RelativePlacement.SetEntity (DefaultAxis2Placement3D());
  } else {
    aPlacement->RelativePlacement.SetEntity (
      CreatePlacementFromTransformation (theTransformation.Trsf(), myParameters->UnitCoef()));
  }
  theEntity->ObjectPlacement = aPlacement;
}

}
}
