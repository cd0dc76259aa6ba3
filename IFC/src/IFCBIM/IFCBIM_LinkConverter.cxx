/*
 * Turns relationship entities into links between BIM objects that are already in the shared
 * structure, and later joins the geometry of parts into the elements they make up. Aggregation and
 * containment go through one routine, which either attaches an object to its parent at once or,
 * below a geometry element, only records it as a part. Material, type and opening relationships
 * look up converted objects by entity, so those must be registered before the relations are
 * visited. MergePartGeometry reads the recorded parts together with their geometry and
 * transformations, so it has to run after both are in place. The attached mark in the structure
 * ties the two stages together: an object so marked is not placed a second time.
 */
#include <IFCBIM_LinkConverter.hxx>

#include <IFCBIM_Structure.hxx>
#include <IFCG_MaterialFinder.hxx>

#include <Base_Logger.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcObject.hxx>
#include <IFCSchema_IfcObjectDefinition.hxx>
#include <IFCSchema_IfcOpeningElement.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProject.hxx>
#include <IFCSchema_IfcRelAggregates.hxx>
#include <IFCSchema_IfcRelAssociatesMaterial.hxx>
#include <IFCSchema_IfcRelContainedInSpatialStructure.hxx>
#include <IFCSchema_IfcRelDefinesByType.hxx>
#include <IFCSchema_IfcRelVoidsElement.hxx>
#include <IFCSchema_IfcRoot.hxx>
#include <IFCSchema_IfcSpatialElement.hxx>
#include <IFCSchema_IfcTypeObject.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_BIMElement.hxx>
#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_Part.hxx>

#include <TCollection_ExtendedString.hxx>

#include <unordered_set>

namespace mirol {
namespace internal {

namespace {

// Kept at namespace scope because NameOf returns a reference, which must outlive the call.
const Base_String THE_NO_NAME;
const char THE_SECOND_PARENT[] = "The object already has a container or parent: a further one is ignored";

const Base_String& NameOf (const IFCSchema_IfcRoot& theEntity) noexcept
{
  return theEntity.Name ? *theEntity.Name : THE_NO_NAME;
}

//! True when theObject is theComposite or a composite that holds it, directly or
//! through its own composites: adding theObject to theComposite would close a cycle.
bool HoldsComposite (const ModelData_BIMBaseObject& theObject, const ModelData_BIMCompositeElement& theComposite)
{
  // An explicit stack replaces recursion, so deeply nested composites cannot exhaust the call
  // stack. An object that is not a composite leaves it empty, and the answer is false.
  Base_Vector<ModelData_BIMCompositeElement> aStack;
  std::unordered_set<const void*> aSeen;
  if (ModelData_BIMCompositeElement::CompareType (theObject)) {
    aStack.emplace_back (theObject);
  }
  while (!aStack.empty()) {
    const ModelData_BIMCompositeElement aNext = aStack.back();
    aStack.pop_back();
    // If B already holds A, adding B to A starts with B on the stack, then reaches A here and
    // gives true. An object tested against itself matches in the first round.
    if (aNext == theComposite) {
      return true;
    }
    // Identity is that of the shared implementation, since handles are created anew on each step.
    // A composite reached by two paths is expanded once, which also ends the walk on an existing
    // cycle.
    if (!aSeen.insert (aNext.SharedImpl().get()).second) {
      continue;
    }
    for (ModelData_BIMCompositeElement::ElementIterator anIt (aNext); anIt.HasNext();) {
      const ModelData_BIMElement anElement = anIt.Next();
      if (ModelData_BIMCompositeElement::CompareType (anElement)) {
        aStack.emplace_back (anElement);
      }
    }
  }
  return false;
}

//! The relating entity theRelating and its related entities: parts of a geometry
//! element, children of the project, of a host or of a composite element.
//! False, with a warning about theEntity, when a relationship attached theEntity before:
//! an object is held once, under its first container or parent.
bool IsFree (IFCBIM_Structure& theStructure, const IFCSchema_BaseEntity& theEntity,
             const boost::shared_ptr<IFCBase_ImportErrorSaver>& theSaver)
{
  if (!theStructure.IsAttached (theEntity)) {
    return true;
  }
  MIROL_LOG (Base_Logger::Warning, "IFC: #" << theEntity.Rank() << " already has a container or parent");
  // The saver is optional; without one the log line is the only trace. The const_cast is needed
  // because the saver takes a handle to a non-const object.
  if (theSaver) {
    const TCollection_ExtendedString aText (THE_SECOND_PARENT);
    theSaver->SaveImportError (boost::intrusive_ptr<Base_HandledObject> (const_cast<IFCSchema_BaseEntity*> (&theEntity)),
                               aText, TCollection_ExtendedString(), aText);
  }
  return false;
}

//! Attaches, with theAttach, the BIM object of each related entity that theAccepts takes
//! and that has no container or parent yet.
template <class List, class Accepts, class Attach>
void AttachEach (IFCBIM_Structure& theStructure, const List& theRelated,
                 const boost::shared_ptr<IFCBase_ImportErrorSaver>& theSaver, Accepts theAccepts, Attach theAttach)
{
  for (const auto& anEntity : theRelated) {
    if (!anEntity) {
      continue;
    }
    const ModelData_BIMBaseObject anObject = theStructure.Element (*anEntity);
    // The order matters: IsFree reports when it refuses, so it comes last and an object without a
    // BIM counterpart or of an unsuitable kind causes no message about a second parent.
    if (anObject.SharedImpl() && theAccepts (anObject) && IsFree (theStructure, *anEntity, theSaver)) {
      // Marking inside the loop means that an entity listed twice in one relationship is attached
      // the first time and reported the second.
      theStructure.SetAttached (*anEntity);
      theAttach (anObject);
    }
  }
}

// Chooses the kind of link by the relating object: parts for a geometry element, top elements for
// the project, children for a host or composite. The first match wins, and a relating object of
// another kind leaves its related entities unattached.
template <class List>
void AddLinksFromStructuralRelationship (IFCBIM_Structure& theStructure, const IFCSchema_IfcRoot& theRelating,
                                         const List& theRelated, const boost::shared_ptr<IFCBase_ImportErrorSaver>& theSaver)
{
  const ModelData_BIMBaseObject aRelating = theStructure.Element (theRelating);
  if (ModelData_BIMGeometryElement::CompareType (aRelating)) {
    // Parts are collected over all relationships of the same element and are not marked as
    // attached here. MergeParts decides later, so a part that gets a container elsewhere stays
    // there.
    IFCBIM_Structure::EntityList& aParts = theStructure.Parts[theRelating];
    for (const auto& anEntity : theRelated) {
      if (anEntity) {
        aParts.emplace_back (anEntity.get());
      }
    }
    MIROL_LOG (Base_Logger::Note, "Add BIM elements to Construction Elemenent for IfcElement: #"
                                    << theRelating.Rank() << " " << NameOf (theRelating));
    return;
  }
  const auto anyObject = [] (const ModelData_BIMBaseObject&) { return true; };
  // The project is recognised by its entity type, not by its BIM object; what it aggregates
  // becomes a root of the structure.
  if (dynamic_cast<const IFCSchema_IfcProject*> (&theRelating)) {
    AttachEach (theStructure, theRelated, theSaver, anyObject,
                [&theStructure] (const ModelData_BIMBaseObject& theObject) { theStructure.TopElements.push_back (theObject); });
    return;
  }
  if (ModelData_BIMHost::CompareType (aRelating)) {
    auto* aHost = aRelating.Impl<ModelData_BIMHostImpl>();
    AttachEach (theStructure, theRelated, theSaver, anyObject,
                [aHost] (const ModelData_BIMBaseObject& theObject) { aHost->AddSafe (theObject); });
    return;
  }
  if (ModelData_BIMCompositeElement::CompareType (aRelating)) {
    ModelData_BIMCompositeElement aComposite (aRelating);
    AttachEach (
      theStructure, theRelated, theSaver,
      [&aComposite] (const ModelData_BIMBaseObject& theObject) {
        // Evaluated for each entity just before it is added, so the cycle test also sees elements
        // added earlier in the same loop. Objects refused here are skipped without a message.
        return ModelData_BIMElement::CompareType (theObject) && !HoldsComposite (theObject, aComposite);
      },
      [&aComposite] (const ModelData_BIMBaseObject& theObject) { aComposite.Add (ModelData_BIMElement (theObject)); });
  }
}

}

IFCBIM_LinkConverter::~IFCBIM_LinkConverter() = default;

bool IFCBIM_LinkConverter::VisitEnter (const IFCSchema_IfcRelAggregates& theRelation)
{
  if (theRelation.RelatingObject) {
    AddLinksFromStructuralRelationship (myStructure, *theRelation.RelatingObject, theRelation.RelatedObjects, mySaver);
  }
  return false;
}

// Shares the attached marks with aggregation: an entity that is both contained and aggregated
// stays with whichever parent attached it first.
bool IFCBIM_LinkConverter::VisitEnter (const IFCSchema_IfcRelContainedInSpatialStructure& theRelation)
{
  if (theRelation.RelatingStructure) {
    AddLinksFromStructuralRelationship (myStructure, *theRelation.RelatingStructure, theRelation.RelatedElements,
                                        mySaver);
  }
  return false;
}

bool IFCBIM_LinkConverter::VisitEnter (const IFCSchema_IfcRelAssociatesMaterial& theRelation)
{
  MaterialFinder aFinder;
  aFinder.Apply (theRelation.RelatingMaterial);
  if (!aFinder.Found()) {
    return false;
  }
  // The lookup is by material entity, so the materials must have been converted earlier. One that
  // was not is passed over silently, whereas a product without a geometry element is logged below.
  const ModelData_BIMMaterial* aMaterial = myStructure.Materials.Find (aFinder.Material().get());
  if (!aMaterial) {
    return false;
  }
  for (const auto& aDefinition : theRelation.RelatedObjects) {
    const auto* aProduct = dynamic_cast<const IFCSchema_IfcProduct*> (aDefinition.Entity().get());
    if (!aProduct) {
      continue; // type objects and other definitions
    }
    ModelData_BIMGeometryElement anElement = myStructure.GeometryElement (*aProduct);
    if (anElement.SharedImpl()) {
      anElement.SetMaterial (*aMaterial);
    } else {
      MIROL_LOG (Base_Logger::Warning, "Setting BIM material, can not find construction element: #"
                                         << aProduct->Rank() << " " << NameOf (*aProduct));
    }
  }
  return false;
}

bool IFCBIM_LinkConverter::VisitEnter (const IFCSchema_IfcRelDefinesByType& theRelation)
{
  if (!theRelation.RelatingType || theRelation.RelatedObjects.empty()) {
    return false;
  }
  // Prototypes are keyed by the type entity; a type without one leaves its occurrences unchanged.
  const ModelData_BIMGeometryElement* aPrototype = myStructure.Prototypes.Find (theRelation.RelatingType.get());
  if (!aPrototype) {
    return false;
  }
  for (const auto& anObject : theRelation.RelatedObjects) {
    if (!anObject) {
      continue;
    }
    const ModelData_BIMGeometryElement anElement = myStructure.GeometryElement (*anObject);
    // A null implementation means the object has no geometry element, for example because it
    // became a host or composite; it is logged and the remaining objects are still handled.
    if (auto* anImpl = anElement.Impl<ModelData_BIMGeometryElementImpl>()) {
      anImpl->SetPrototype (*aPrototype);
    } else {
      MIROL_LOG (Base_Logger::Warning, "Setting BIM prototype, can not find construction element: #"
                                         << anObject->Rank() << " " << NameOf (*anObject));
    }
  }
  return false;
}

bool IFCBIM_LinkConverter::VisitEnter (const IFCSchema_IfcRelVoidsElement& theRelation)
{
  // Openings are kept only for elements that have a BIM object.
  if (!theRelation.RelatingBuildingElement || !myStructure.Elements.Find (theRelation.RelatingBuildingElement.get())) {
    return false;
  }
  // The cast filters out related features that are not opening elements. Several relationships for
  // one element add to the same list.
  const auto* anOpening = dynamic_cast<const IFCSchema_IfcOpeningElement*> (theRelation.RelatedOpeningElement.get());
  if (anOpening) {
    myStructure.OpeningsMap[*theRelation.RelatingBuildingElement].emplace_back (anOpening);
  }
  return false;
}

namespace {

//! True when theTarget is among the parts of theStart, directly or through their parts.
bool LeadsTo (const IFCSchema_BaseEntity& theStart, const IFCSchema_BaseEntity& theTarget, const IFCBIM_Structure& theStructure)
{
  Base_Vector<const IFCSchema_BaseEntity*> aStack {&theStart};
  // The start is seeded as seen so that a loop leading back to it is not walked again. With A made
  // of B and B of C, LeadsTo (A, C) visits A, then B, and finds C in B's list.
  std::unordered_set<const void*> aSeen {&theStart};
  while (!aStack.empty()) {
    const IFCSchema_BaseEntity* anEntity = aStack.back();
    aStack.pop_back();
    const IFCBIM_Structure::EntityList* aParts = theStructure.Parts.Find (anEntity);
    if (!aParts) {
      continue;
    }
    for (const IFCBIM_EntityHandle& aPart : *aParts) {
      if (aPart.get() == &theTarget) {
        return true;
      }
      if (aSeen.insert (aPart.get()).second) {
        aStack.push_back (aPart.get());
      }
    }
  }
  return false;
}

//! False when parts nested deeper than the depth limit were left out.
bool MergeParts (const IFCSchema_BaseEntity& theElement, IFCBIM_Structure& theStructure, std::size_t theDepth)
{
  const ModelData_BIMGeometryElement anElement = theStructure.GeometryElement (theElement);
  const IFCBIM_Structure::EntityList* aPartList = theStructure.Parts.Find (&theElement);
  if (anElement.IsNull() || !aPartList) {
    return true;
  }
  // Tested after the check for parts, so an element without parts is complete at any depth. Past
  // the limit, an element keeps its own geometry, which the caller still adds, but its parts are
  // left out.
  if (theDepth > IFCBase_WalkGuard::DefaultDepthLimit) {
    return false;
  }
  bool isComplete = true;
  ModelData_Model aModel = anElement.Geometry();
  // Part geometry goes inside this element's model, so the element's own placement has to be taken
  // out. For pure shifts, an element at x = 3 and a part at x = 5 give a relative shift of 2.
  const ModelData_Transformation anInverse = anElement.Transformation().Inverted();
  const IFCBIM_Structure::EntityList aParts = *aPartList;
  for (const IFCBIM_EntityHandle& aPartEntity : aParts) {
    const ModelData_BIMGeometryElement aPart = theStructure.GeometryElement (*aPartEntity);
    // Skips parts that have a container or were merged before. This also makes a repeated merge of
    // the same element add nothing.
    if (aPart.IsNull() || theStructure.IsAttached (*aPartEntity)) {
      continue;
    }
    // If A and B list each other, merging A skips B and merging B skips A. An element above the
    // cycle can still take A, without B inside it.
    if (aPartEntity.get() == &theElement || LeadsTo (*aPartEntity, theElement, theStructure)) {
      continue; // an aggregation cycle: neither member goes into the other
    }
    // The part is completed first, so that the roots copied below include its own parts. The call
    // stands left of && so that it runs even after an earlier part was incomplete.
    isComplete = MergeParts (*aPartEntity, theStructure, theDepth + 1) && isComplete;

    ModelData_Transformation aRelative = aPart.Transformation();
    aRelative.Multiply (anInverse);
    ModelData_Assembly anAssembly (aPart.Name());
    const ModelData_Appearance anAppearance = aPart.Material().Appearance();
    ModelData_Model::ElementIterator anIter (aPart.Geometry());
    while (anIter.HasNext()) {
      ModelData_SceneGraphElement aRoot = anIter.Next();
      if (aRoot.TypeId() != ModelData_Assembly::GetTypeId() && aRoot.TypeId() != ModelData_Part::GetTypeId()) {
        continue;
      }
      // The material's appearance is set on every copied root, including assemblies merged from
      // nested parts; without one, the roots are left as they are.
      if (!anAppearance.IsNull()) {
        aRoot.SetAppearance (anAppearance);
      }
      anAssembly.AddInstance (aRoot, aRelative, aRoot.Name());
    }
    aModel.AddRoot (anAssembly);
    // Marked even if the part had no usable roots, in which case its assembly is empty.
    theStructure.SetAttached (*aPartEntity);
  }
  return isComplete;
}

}

// A null element counts as complete. False is a notice only: everything within the depth limit has
// been merged by then.
bool MergePartGeometry (const IFCBIM_EntityHandle& theElement, IFCBIM_Structure& theStructure)
{
  return !theElement || MergeParts (*theElement, theStructure, 0);
}

}
}
