/*
 * Answers questions about IFC entities: a unit's code and factor, a single colour, whether a
 * representation is mapped, and which skipped record a placement refers to. Units and styled items
 * go through a converter that is applied first and then asked for its result; the rest is worked
 * out here. Colours come back through a reference, with a bool telling whether one was found.
 */
#include <IFCG_Helper.hxx>

#include <IFCBase_Model.hxx>
#include <IFCG_ColorConverter.hxx>
#include <IFCG_UnitConverter.hxx>

#include <IFCSchema_IfcColourRgbList.hxx>
#include <IFCSchema_IfcIndexedColourMap.hxx>
#include <IFCSchema_IfcLocalPlacement.hxx>
#include <IFCSchema_IfcObjectPlacement.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProductRepresentation.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcStyledItem.hxx>
#include <IFCSchema_IfcUnit.hxx>
#include <ModelData_Color.hxx>

#include <cstring>
#include <unordered_set>

namespace mirol {
namespace internal {

std::pair<IFCG_Helper::UnitMarker, double> IFCG_Helper::ExtractUnitAndUnitCoef (const IFCSchema_IfcUnit& theUnit)
{
  UnitConverter aConverter;
  aConverter.Apply (theUnit);
  return {UnitMarker {aConverter.Code()}, aConverter.Factor()};
}

bool IFCG_Helper::FindAndConvertColor (const IFCSchema_IfcStyledItem& theItem, ModelData_Color& theColor)
{
  // One converter serves the whole loop, which has no early exit, so the converter is what carries
  // the first match past the later styles.
  ColorConverter aConverter (theColor);
  for (const auto& aStyle : theItem.Styles) {
    aConverter.Apply (aStyle);
  }
  return aConverter.Found();
}

bool IFCG_Helper::FindAndConvertColor (const IFCSchema_IfcIndexedColourMap& theMap, ModelData_Color& theColor)
{
  const auto& anIndices = theMap.ColourIndex;
  if (anIndices.empty()) {
    return false;
  }
  const std::int32_t anIndex = anIndices.front();
  for (const std::int32_t aValue : anIndices) {
    if (aValue != anIndex) {
      return false;
    }
  }
  if (!theMap.Colours) {
    return false;
  }
  const auto& aList = theMap.Colours->ColourList;
  // Indices count from 1: with four entries, 4 reads aList[3] and 5 is refused. Testing for less
  // than 1 first keeps a negative index from becoming a huge unsigned value in the cast.
  if (anIndex < 1 || static_cast<std::size_t> (anIndex) > aList.size()) {
    return false;
  }
  const auto& anEntry = aList[static_cast<std::size_t> (anIndex) - 1];
  if (anEntry.size() < 3) {
    return false;
  }
  // Nothing is written until all checks have passed, which keeps theColor intact on every false
  // return. A missing Opacity counts as 1.0.
  theColor.SetValue (0, static_cast<float> (anEntry[0]));
  theColor.SetValue (1, static_cast<float> (anEntry[1]));
  theColor.SetValue (2, static_cast<float> (anEntry[2]));
  theColor.SetValue (3, static_cast<float> (theMap.Opacity.value_or (1.0)));
  return true;
}

bool IFCG_Helper::IsMappedRepresentation (const IFCSchema_IfcRepresentation& theRepresentation)
{
  static const char THE_TYPE[] = "MappedRepresentation";
  const auto& aType = theRepresentation.RepresentationType;
  // The sizes are compared first, so memcmp reads only the 20 characters both sides have. The
  // match is case-sensitive.
  return aType && aType->size() == sizeof (THE_TYPE) - 1
         && std::memcmp (aType->data(), THE_TYPE, sizeof (THE_TYPE) - 1) == 0;
}

bool IFCG_Helper::HasMappedRepresentation (const IFCSchema_IfcProductRepresentation& theRepresentation)
{
  for (const auto& aRepresentation : theRepresentation.Representations) {
    if (aRepresentation && IsMappedRepresentation (*aRepresentation)) {
      return true;
    }
  }
  return false;
}

std::string IFCG_Helper::UnreadPlacementKeyword (const IFCBase_Model& theModel, const IFCSchema_IfcProduct& theProduct)
{
  // ObjectPlacement is attribute 5 of an IfcProduct, PlacementRelTo attribute 0 of an
  // IfcLocalPlacement, in every schema.
  if (!theProduct.ObjectPlacement) {
    return std::string();
  }
  // The optional is set but its handle is null, so the model is asked whether a skipped record was
  // named there.
  if (!*theProduct.ObjectPlacement) {
    const std::string* aKeyword = theModel.SkippedReference (theProduct.Rank(), 5);
    return aKeyword ? *aKeyword : std::string();
  }
  std::unordered_set<const void*> aMet;
  // The set ends the walk when placements refer back to each other: A, B, A stops at the second A.
  // A placement of another type fails the cast and ends it too.
  for (const auto* aLocal = dynamic_cast<const IFCSchema_IfcLocalPlacement*> (theProduct.ObjectPlacement->get());
       aLocal && aMet.insert (aLocal).second;
       aLocal = aLocal->PlacementRelTo ? dynamic_cast<const IFCSchema_IfcLocalPlacement*> (aLocal->PlacementRelTo->get())
                                       : nullptr) {
    if (aLocal->PlacementRelTo && !*aLocal->PlacementRelTo) {
      const std::string* aKeyword = theModel.SkippedReference (aLocal->Rank(), 0);
      return aKeyword ? *aKeyword : std::string();
    }
  }
  return std::string();
}

std::string IFCG_Helper::UnreadPlacementText (const std::string& theKeyword)
{
  return "Object placement of type " + theKeyword + " is not supported";
}

}
}
