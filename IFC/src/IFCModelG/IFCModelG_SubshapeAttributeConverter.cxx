/*
 * Walks the item of a body and hands the source, layers and colour of the sub-shape items it meets
 * to the sub-shape modifier. Convert starts the walk, the Enter overloads go through Apply, and
 * what they return decides whether the walk goes on below the item. One flag, shared by the
 * indexed and the styled colour, ends the search for a colour at the first one found.
 */
#include <IFCModelG_SubshapeAttributeConverter.hxx>

#include <IFCBase_WalkGuard.hxx>
#include <IFCG_Helper.hxx>
#include <IFCModelG_Layers.hxx>
#include <IFCModelG_StructuredModel.hxx>
#include <IFCSchema_IfcIndexedColourMap.hxx>
#include <ModelData_Color.hxx>
#include <ModelData_ModelImpl.hxx>

namespace mirol {
namespace internal {

StyledItemProvider::~StyledItemProvider() = default;

bool StyledItemProvider::VisitEnter (const IFCSchema_IfcRepresentationItem& theEntity)
{
  if (!myIsFound) {
    if (IFCSchema_IfcStyledItemHandle aStyle = myModel->GetItemStyle (theEntity)) {
      myStyledItem = aStyle;
      myIsFound = true;
    }
  }
  // False whether or not a style was found, so the walk does not go below a representation item.
  return false;
}

// theModel and theModelImpl are kept as plain pointers and must outlive the converter.
IFCModelG_SubshapeAttributeConverter::IFCModelG_SubshapeAttributeConverter (
  ModelData_BRepRepresentation& theRepresentation, const boost::shared_ptr<Base_GeneratorV2>& theGenerator,
  const Handle (BRepTools_ReShape)& theHistory, const IFCModelG_StructuredModel& theModel,
  ModelData_ModelImpl& theModelImpl)
  : myModifier (theRepresentation, theGenerator, theHistory),
    myModel (&theModel),
    myModelImpl (&theModelImpl),
    myIsAppearanceSet (false)
{
}

IFCModelG_SubshapeAttributeConverter::~IFCModelG_SubshapeAttributeConverter() = default;

// The record of visited entities and the colour flag belong to the converter, not to the walk: a
// second Convert on it skips the items already met.
void IFCModelG_SubshapeAttributeConverter::Convert (const IFCSchema_IfcRepresentationItem& theItem)
{
  // Handled entities are met once anyway, so the walk may enter every entity once.
  IFCBase_WalkGuard aGuard (IFCBase_WalkGuard::DefaultDepthLimit, true);
  aGuard.Walk (theItem, *this);
}

bool IFCModelG_SubshapeAttributeConverter::Apply (const IFCSchema_IfcRepresentationItem& theEntity,
                                                  const IFCSchema_IfcTessellatedFaceSet* theFaceSet)
{
  if (!RecordAsVisited (theEntity)) {
    return false;
  }
  // The source comes first: the layer and appearance calls below name no entity.
  myModifier.SetSource (theEntity);
  ApplyItemLayers (theEntity);
  // A colour map goes before the styled item. If it yields no colour the flag stays false, and
  // ApplyStyledAppearance still gets its turn.
  if (theFaceSet && !myIsAppearanceSet) {
    ApplyIndexedColour (*theFaceSet);
  }
  ApplyStyledAppearance (theEntity);
  return true;
}

bool IFCModelG_SubshapeAttributeConverter::Enter (const IFCSchema_IfcRepresentationItem& theEntity,
                                                  IFCModelG_SubshapeSolid)
{
  Apply (theEntity);
  return false;
}

bool IFCModelG_SubshapeAttributeConverter::Enter (const IFCSchema_IfcRepresentationItem& theEntity,
                                                  IFCModelG_SubshapeShell)
{
  return Apply (theEntity);
}

bool IFCModelG_SubshapeAttributeConverter::Enter (const IFCSchema_IfcTessellatedFaceSet& theEntity)
{
  Apply (theEntity, &theEntity);
  return false;
}

void IFCModelG_SubshapeAttributeConverter::ApplyItemLayers (const IFCSchema_IfcRepresentationItem& theEntity)
{
  const auto anAssignments = myModel->GetItemLayers (theEntity);
  if (!anAssignments) {
    return;
  }
  myModifier.SetLayers (IFCModelG_Layers::Find (*anAssignments, myModelImpl->Layers()));
}

void IFCModelG_SubshapeAttributeConverter::ApplyStyledAppearance (const IFCSchema_IfcRepresentationItem& theEntity)
{
  if (myIsAppearanceSet) {
    return;
  }
  // The provider keeps what it finds, so every item needs a new one.
  StyledItemProvider aProvider (*myModel);
  IFCBase_WalkGuard aGuard (IFCBase_WalkGuard::DefaultDepthLimit, true);
  aGuard.Walk (theEntity, aProvider);
  if (!aProvider.IsFound() || aProvider.StyledItem()->Styles.empty()) {
    return;
  }
  // Opaque black to start with, so that a component the conversion leaves alone has a defined
  // value.
  ModelData_Color aColor;
  for (int i = 0; i < 3; ++i) {
    aColor.SetValue (i, 0.f);
  }
  aColor.SetValue (3, 1.f);
  if (IFCG_Helper::FindAndConvertColor (*aProvider.StyledItem(), aColor)) {
    myModifier.SetAppearance (ModelData_Appearance (aColor), myModelImpl->AppearanceRepository());
    // Set on success only: a style without a usable colour leaves the search open for items met
    // later.
    myIsAppearanceSet = true;
  }
}

void IFCModelG_SubshapeAttributeConverter::ApplyIndexedColour (const IFCSchema_IfcTessellatedFaceSet& theFaceSet)
{
  const IFCSchema_IfcIndexedColourMapHandle aMap = myModel->GetColourMap (theFaceSet);
  if (!aMap) {
    return;
  }
  ModelData_Color aColor;
  if (IFCG_Helper::FindAndConvertColor (*aMap, aColor)) {
    myModifier.SetAppearance (ModelData_Appearance (aColor), myModelImpl->AppearanceRepository());
    myIsAppearanceSet = true;
  }
}

}
}
