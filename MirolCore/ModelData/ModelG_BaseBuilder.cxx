/*
 * Turns a walk of create, enter and leave calls into a product-structure tree. Each create call
 * hangs its element below the top of myPath, or makes it a model root, and returns a target that
 * remembers the element and, if there is one, the instance holding it. Entering that target pushes
 * an entry and leaving pops it, so the two calls must pair up. The setters take a target and work
 * without regard to the current path.
 */
#include <ModelG_BaseBuilder.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_SceneGraphElementImpl.hxx>

namespace mirol {

ModelData_ElementTarget::~ModelData_ElementTarget() = default;
ModelData_SingleElementTarget::~ModelData_SingleElementTarget() = default;

namespace internal {

namespace {

// Gives null for a null target and for a target of another class; the callers then do nothing.
const ModelData_SingleElementTarget* SingleOf (const Handle (ModelData_ElementTarget)& theTarget) noexcept
{
  return dynamic_cast<const ModelData_SingleElementTarget*> (theTarget.get());
}

}

ModelG_BaseBuilder::ModelG_BaseBuilder (const ModelData_Model& theModel) : myModel (theModel) {}

ModelG_BaseBuilder::~ModelG_BaseBuilder() = default;

ModelG_ModelBuilder::~ModelG_ModelBuilder() = default;

ModelData_SceneGraphElement ModelG_BaseBuilder::CurrentReference() const
{
  if (myPath.empty()) {
    return ModelData_SceneGraphElement();
  }
  const Entry& aTop = myPath.back();
  // An entry carries either an instance or an entered root. The result has no object while the
  // instance still lacks a reference.
  return aTop.Instance.SharedImpl() ? aTop.Instance.Reference() : aTop.Element;
}

Handle (ModelData_ElementTarget) ModelG_BaseBuilder::Place (const ModelData_SceneGraphElement& theElement)
{
  if (myPath.empty()) {
    myModel.AddRoot (theElement);
    return new ModelData_SingleElementTarget (theElement);
  }
  const Entry& aTop = myPath.back();
  if (aTop.Instance.SharedImpl() && !aTop.Instance.Reference().SharedImpl()) {
    // Writes to the content shared with the tree. The same instance becomes the holder, so
    // entering the new target pushes that instance again, one level deeper in the path.
    aTop.Instance.Impl<ModelData_InstanceImpl>()->Reference = theElement;
    return new ModelData_SingleElementTarget (theElement, aTop.Instance);
  }
  const ModelData_SceneGraphElement aReference = CurrentReference();
  if (ModelData_Assembly::CompareType (aReference)) {
    ModelData_Assembly anAssembly (aReference);
    // The holder takes the element's name: a part "Bolt" created inside an assembly is held by a
    // new instance "Bolt", which SetTransformation on the returned target then moves.
    const ModelData_Instance aHolder = anAssembly.AddInstance (theElement, theElement.Name());
    return new ModelData_SingleElementTarget (theElement, aHolder);
  }
  // The current element is a part: nothing can hold the element there.
  myModel.AddRoot (theElement);
  return new ModelData_SingleElementTarget (theElement);
}

Handle (ModelData_ElementTarget) ModelG_BaseBuilder::CreateAssembly (const TCollection_ExtendedString& theName)
{
  return Place (ModelData_Assembly (Base_UTF16String (theName)));
}

Handle (ModelData_ElementTarget) ModelG_BaseBuilder::CreatePart (const TCollection_ExtendedString& theName)
{
  return Place (ModelData_Part (Base_UTF16String (theName)));
}

Handle (ModelData_ElementTarget) ModelG_BaseBuilder::CreateInstance (const TCollection_ExtendedString& theName)
{
  const Base_UTF16String aName (theName);
  // Starts without a reference; an assembly or part created while this instance is current fills
  // it in.
  ModelData_Instance anInstance (ModelData_SceneGraphElement(), aName);
  if (myPath.empty()) {
    myModel.AddRoot (anInstance);
    return new ModelData_SingleElementTarget (anInstance);
  }
  const Entry& aTop = myPath.back();
  if (aTop.Instance.SharedImpl() && !aTop.Instance.Reference().SharedImpl()) {
    // Once this assembly is set, a part created later at this level is added to it through an
    // instance of its own and no longer becomes the reference.
    aTop.Instance.Impl<ModelData_InstanceImpl>()->Reference = ModelData_Assembly (aTop.Instance.Name());
  }
  const ModelData_SceneGraphElement aReference = CurrentReference();
  if (ModelData_Assembly::CompareType (aReference)) {
    ModelData_Assembly (aReference).AddInstance (anInstance);
  } else {
    myModel.AddRoot (anInstance);
  }
  return new ModelData_SingleElementTarget (anInstance);
}

void ModelG_BaseBuilder::VisitEnterInstance (const Handle (ModelData_ElementTarget)& theTarget, bool)
{
  const ModelData_SingleElementTarget* aTarget = SingleOf (theTarget);
  // Nothing is pushed here, so a VisitLeaveInstance for this call would pop the enclosing entry.
  if (!aTarget) {
    return;
  }
  // The order matters: an instance is entered itself, an assembly or part through its holder, and
  // only an element without holder as a bare root.
  if (ModelData_Instance::CompareType (aTarget->Element())) {
    myPath.push_back (Entry {ModelData_Instance (aTarget->Element()), ModelData_SceneGraphElement()});
  } else if (aTarget->Holder().SharedImpl()) {
    myPath.push_back (Entry {aTarget->Holder(), ModelData_SceneGraphElement()});
  } else {
    myPath.push_back (Entry {ModelData_Instance(), aTarget->Element()});
  }
}

void ModelG_BaseBuilder::VisitLeaveInstance()
{
  if (!myPath.empty()) {
    myPath.pop_back();
  }
}

void ModelG_BaseBuilder::SetProvider (const Handle (ModelData_ElementTarget)& theTarget,
                                      const std::shared_ptr<ModelData_BRepRepresentation::Provider>& theProvider)
{
  const ModelData_SingleElementTarget* aTarget = SingleOf (theTarget);
  if (!aTarget || !theProvider || !ModelData_Part::CompareType (aTarget->Element())) {
    return;
  }
  ModelData_Part aPart (aTarget->Element());
  ModelData_BRepRepresentation aRepresentation = aPart.BRepRepresentation();
  if (!aRepresentation.SharedImpl()) {
    aRepresentation = ModelData_BRepRepresentation();
    // The part and aRepresentation share one content, so the provider added below reaches the
    // part.
    aPart.AddRepresentation (aRepresentation);
  }
  aRepresentation.AddProvider (theProvider);
}

void ModelG_BaseBuilder::SetTransformation (const Handle (ModelData_ElementTarget)& theTarget, const gp_Trsf& theTrsf)
{
  const ModelData_SingleElementTarget* aTarget = SingleOf (theTarget);
  if (!aTarget) {
    return;
  }
  ModelData_Instance anInstance (aTarget->Element());
  // An assembly or part is no instance, so the holder is moved in its place. A root assembly or
  // part has no holder, and the transformation is dropped.
  if (!anInstance.SharedImpl()) {
    anInstance = aTarget->Holder();
  }
  if (anInstance.SharedImpl()) {
    anInstance.SetTransformation (theTrsf);
  }
}

void ModelG_BaseBuilder::SetAppearance (const Handle (ModelData_ElementTarget)& theTarget,
                                        const ModelData_Appearance& theAppearance)
{
  if (const ModelData_SingleElementTarget* aTarget = SingleOf (theTarget)) {
    ModelData_SceneGraphElement anElement = aTarget->Element();
    // Set on the element and not on its holder, so it shows wherever the element is referenced,
    // unlike a transformation.
    anElement.SetAppearance (theAppearance);
  }
}

TCollection_ExtendedString ModelG_BaseBuilder::CurrentPath() const
{
  TCollection_ExtendedString aPath;
  for (std::size_t i = 0; i < myPath.size(); ++i) {
    if (i != 0) {
      aPath += TCollection_ExtendedString ("/");
    }
    const Entry& anEntry = myPath[i];
    // Instance entries give the instance's own name, not that of its reference; entering "Car" and
    // then "Wheel" gives "Car/Wheel". A "/" inside a name is not escaped.
    const Base_UTF16String& aName = anEntry.Instance.SharedImpl() ? anEntry.Instance.Name() : anEntry.Element.Name();
    aPath += aName.ToExtendedString();
  }
  return aPath;
}

}
}
