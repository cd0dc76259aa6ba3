/*
 * Turns the entries of an item-style map into IfcStyledItem entities during a visitor's walk. The
 * Enter overloads decide by entity type what gets styled, and their result tells the walk whether
 * to go on below. Styling always ends in StyleWith, which checks myIndex before it makes anything.
 */
#include <IFCWG_StyledItemsCreator.hxx>

#include <IFCWG_Helper.hxx>

namespace mirol {
namespace internal {

// Only the map's address is kept, so the map must outlive the creator.
IFCWG_StyledItemsCreator::IFCWG_StyledItemsCreator (const IFCModelWG_PartConverterContext::ItemStyleMap& theStyles)
: myStyles (&theStyles)
{
}

IFCWG_StyledItemsCreator::~IFCWG_StyledItemsCreator() {}

void IFCWG_StyledItemsCreator::StyleWith (const IFCSchema_IfcRepresentationItem& theItem,
                                          const IFCSchema_IfcPresentationStyleHandle& theStyle)
{
  // The first style wins: an element styled through its geometric set keeps that style even if it
  // is later visited with one of its own.
  if (!theStyle || myIndex.count (&theItem) != 0) {
    return;
  }
  const IFCSchema_IfcRepresentationItemHandle anItem (const_cast<IFCSchema_IfcRepresentationItem*> (&theItem));
  IFCSchema_IfcStyledItemHandle aStyled = CreateStyledItem (anItem, theStyle);
  myIndex.emplace (&theItem, aStyled);
  myStyledItems.push_back (std::move (aStyled));
}

void IFCWG_StyledItemsCreator::Style (const IFCSchema_IfcRepresentationItem& theItem)
{
  const IFCSchema_IfcRepresentationItemHandle anItem (const_cast<IFCSchema_IfcRepresentationItem*> (&theItem));
  const auto aFound = myStyles->find (anItem);
  if (aFound != myStyles->end()) {
    StyleWith (theItem, aFound->second);
  }
}

bool IFCWG_StyledItemsCreator::Enter (const IFCSchema_IfcRepresentationItem& theItem)
{
  Style (theItem);
  return true;
}

bool IFCWG_StyledItemsCreator::Enter (const IFCSchema_IfcPolyLoop& theLoop)
{
  Style (theLoop);
  return false;
}

bool IFCWG_StyledItemsCreator::Enter (const IFCSchema_IfcGeometricSet& theSet)
{
  const IFCSchema_IfcRepresentationItemHandle aSet (const_cast<IFCSchema_IfcGeometricSet*> (&theSet));
  const auto aFound = myStyles->find (aSet);
  // Without a style for the set its elements get nothing here, not even a style recorded for them.
  if (aFound != myStyles->end() && aFound->second) {
    for (const IFCSchema_IfcGeometricSetSelect& anElement : theSet.Elements) {
      if (const auto* anItem = dynamic_cast<const IFCSchema_IfcRepresentationItem*> (anElement.Entity().get())) {
        StyleWith (*anItem, aFound->second);
      }
    }
  }
  return false;
}

bool IFCWG_StyledItemsCreator::Enter (const IFCSchema_IfcGeometricCurveSet& theSet)
{
  // The cast selects the general overload; without it this overload would call itself endlessly.
  return Enter (static_cast<const IFCSchema_IfcRepresentationItem&> (theSet));
}

bool IFCWG_StyledItemsCreator::Enter (const IFCSchema_IfcRepresentationContext&)
{
  return false;
}

}
}
