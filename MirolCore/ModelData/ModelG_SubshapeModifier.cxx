/*
 * Finds, in the last body of a representation, the sub-shape that the generator made from a given
 * entity, and files the source, layers and colour under it. SetSource runs first; the setters then
 * act on its selection until the next call. The index from TShape to sub-shape is built once, on
 * the first call that gets as far as the lookup, so a body added after that is not seen by the
 * same modifier.
 */
#include <ModelG_SubshapeModifier.hxx>

#include <Base_GeneratorV2.hxx>
#include <ModelData_BodyList.hxx>

#include <TopoDS_HShape.hxx>
#include <TopoDS_Iterator.hxx>

namespace mirol {
namespace internal {

namespace {

//! Records every sub-shape of theShape (itself included) under its TShape, the first
//! occurrence winning.
void MapShapes (const TopoDS_Shape& theShape, std::unordered_map<const void*, TopoDS_Shape>& theMap)
{
  // An explicit stack replaces recursion, so deep nesting of compounds does not use up the call
  // stack.
  std::vector<TopoDS_Shape> aStack {theShape};
  while (!aStack.empty()) {
    const TopoDS_Shape aShape = aStack.back();
    aStack.pop_back();
    // The key leaves out location and orientation: a TShape placed twice in the body keeps the
    // placement met first.
    if (!theMap.emplace (aShape.TShape().get(), aShape).second) {
      continue; // its sub-shapes are mapped already
    }
    std::vector<TopoDS_Shape> aChildren;
    // The iterator applies the parent's location and orientation to its children, so the stored
    // shapes lie as they do in the body.
    for (TopoDS_Iterator anIter (aShape); anIter.More(); anIter.Next()) {
      aChildren.push_back (anIter.Value());
    }
    // Children first met in their own order.
    aStack.insert (aStack.end(), aChildren.rbegin(), aChildren.rend());
  }
}

}

ModelG_SubshapeModifier::ModelG_SubshapeModifier (ModelData_BRepRepresentation& theRepresentation,
                                                  const boost::shared_ptr<Base_GeneratorV2>& theGenerator,
                                                  const Handle (BRepTools_ReShape)& theHistory)
  : myRepresentation (theRepresentation),
    myGenerator (theGenerator),
    myHistory (theHistory),
    myIsMapped (false)
{
}

ModelG_SubshapeModifier::~ModelG_SubshapeModifier() = default;

void ModelG_SubshapeModifier::MapBody()
{
  // Set even when there is no body, so an empty representation is not asked again.
  myIsMapped = true;
  const ModelData_BodyList aBodies = myRepresentation.Get();
  if (aBodies.Size() != 0) {
    MapShapes (aBodies.Element (aBodies.Size() - 1).Shape().ToOCC(), myShapes);
  }
}

bool ModelG_SubshapeModifier::SetSource (const Base_HandledObject& theSource)
{
  // Cleared before any early return, so that after a failure the setters cannot write to the
  // previous selection.
  mySelected.Nullify();
  if (!myGenerator) {
    return false;
  }
  const Handle (TopoDS_HShape) aResult = Handle (TopoDS_HShape)::DownCast (
    myGenerator->Find (boost::intrusive_ptr<Base_HandledObject> (const_cast<Base_HandledObject*> (&theSource))));
  if (aResult.IsNull() || aResult->Shape().IsNull()) {
    return false;
  }
  TopoDS_Shape aShape = aResult->Shape();
  if (!myHistory.IsNull()) {
    // Value gives back the shape itself when the history holds no replacement for it, and a null
    // shape when it was removed.
    const TopoDS_Shape aNew = myHistory->Value (aShape);
    if (aNew.IsNull()) {
      return false; // removed
    }
    aShape = aNew;
  }
  if (!myIsMapped) {
    MapBody();
  }
  const auto anIter = myShapes.find (aShape.TShape().get());
  if (anIter == myShapes.end()) {
    return false;
  }
  // The body's own occurrence is kept, not the generator's shape: the two share a TShape but may
  // differ in location.
  mySelected = anIter->second;
  myRepresentation.SetSource (mySelected, boost::intrusive_ptr<Base_HandledObject> (const_cast<Base_HandledObject*> (&theSource)));
  return true;
}

void ModelG_SubshapeModifier::SetLayers (const std::vector<ModelData_Layer>& theLayers)
{
  if (mySelected.IsNull()) {
    return;
  }
  for (const ModelData_Layer& aLayer : theLayers) {
    myRepresentation.AddToLayer (mySelected, aLayer);
  }
}

void ModelG_SubshapeModifier::SetAppearance (const ModelData_Appearance& theAppearance,
                                             ModelData_AppearanceRepository& theRepository)
{
  if (mySelected.IsNull()) {
    return;
  }
  ModelData_Color aColor;
  if (!theAppearance.ToColor (aColor)) {
    return;
  }
  myRepresentation.SetAppearance (mySelected, theRepository.Insert (aColor));
}

}
}
