/*
 * Answers look-ups in the relations recorded for an entity model: openings, properties,
 * decompositions, layers, styles and colour maps, keyed by entity, and unit factors, keyed by
 * code. The entity accessors go through Find, which builds a key from a plain reference by means
 * of BorrowedHandle and so leaves reference counts alone. A missing entry is an ordinary result:
 * null for the entity maps and 1.0 for a unit factor. The constructor seeds the length and angle
 * factors, so these two have a value from the start.
 */
#include <IFCModelG_StructuredModel.hxx>

#include <IFCSchema_IfcElement.hxx>
#include <IFCSchema_IfcIndexedColourMap.hxx>
#include <IFCSchema_IfcObject.hxx>
#include <IFCSchema_IfcOpeningElement.hxx>
#include <IFCSchema_IfcPresentationLayerAssignment.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProject.hxx>
#include <IFCSchema_IfcPropertySetDefinition.hxx>
#include <IFCSchema_IfcRelAggregates.hxx>
#include <IFCSchema_IfcRelationship.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFCSchema_IfcStyledItem.hxx>
#include <IFCSchema_IfcTessellatedFaceSet.hxx>

#include <algorithm>

namespace mirol {
namespace internal {

namespace {

// A starting size for the maps, not a limit on their entries.
constexpr std::size_t THE_START_BUCKETS = 8;

//! A handle over an entity that the caller holds, made and dropped without touching the
//! entity's count: the key of a look-up.
template <class T>
class BorrowedHandle
{
public:
  // The false argument keeps the handle from raising the count. The const_cast is needed because
  // the maps' handles point to non-const entities; the look-up does not modify the entity.
  explicit BorrowedHandle (const T& theEntity) noexcept : myHandle (const_cast<T*> (&theEntity), false) {}
  // Without the detach, the handle would release a reference it never took: an entity with a count
  // of 1 would drop to 0 and be destroyed while its owner still holds it.
  ~BorrowedHandle() { myHandle.detach(); }
  // A copy would raise the count through its own handle, and the detach in its destructor would
  // never lower it again.
  BorrowedHandle (const BorrowedHandle&) = delete;
  BorrowedHandle& operator= (const BorrowedHandle&) = delete;

  const boost::intrusive_ptr<T>& Get() const noexcept { return myHandle; }

private:
  boost::intrusive_ptr<T> myHandle;
};

//! The value of theKey in theMap; a default value when absent.
template <class Map, class K>
typename Map::mapped_type Find (const Map& theMap, const K& theKey)
{
  const BorrowedHandle<K> aKey (theKey);
  const auto anIter = theMap.find (aKey.Get());
  // Returned by value: a list pointer shares the list with the model, and an absent key gives a
  // null pointer that callers must test for.
  return anIter != theMap.end() ? anIter->second : typename Map::mapped_type();
}

template <class Map>
std::uint64_t SumOfSizes (const Map& theMap) noexcept
{
  std::uint64_t aSum = 0;
  for (const auto& anEntry : theMap) {
    // An entry may hold a null list, which counts as 0: sizes 2, null and 3 give 5. Something that
    // stands in two lists is counted twice.
    aSum += anEntry.second ? anEntry.second->size() : 0;
  }
  return aSum;
}

}

IFCModelG_StructuredModel::IFCModelG_StructuredModel()
  : myDecompositions (THE_START_BUCKETS),
    myOpenings (THE_START_BUCKETS),
    myItemStyles (THE_START_BUCKETS),
    myColourMaps (THE_START_BUCKETS),
    myMaterialStyles (THE_START_BUCKETS),
    myItemLayers (THE_START_BUCKETS),
    myRepresentationLayers (THE_START_BUCKETS),
    myProperties (THE_START_BUCKETS),
    myBaseAxes (gp_Pnt (0., 0., 0.), gp_Dir (0., 0., 1.), gp_Dir (1., 0., 0.)),
    myUnitFactors (THE_START_BUCKETS)
{
  // Seeded by IfcUnitEnum ordinal: LENGTHUNIT (15) in millimetres, PLANEANGLEUNIT (21) in degrees.
  const std::pair<std::uint64_t, double> THE_SEEDS[] = {{15, 1.0}, {21, M_PI / 180.0}};
  for (const auto& aSeed : THE_SEEDS) {
    // Codes are the enumeration ordinal plus 256, giving 271 for lengths and 277 for plane angles;
    // look-ups must use the same offset.
    myUnitFactors.emplace (aSeed.first + 256, aSeed.second);
  }
}

IFCModelG_StructuredModel::~IFCModelG_StructuredModel() = default;

IFCModelG_StructuredModel::ProductList IFCModelG_StructuredModel::RootProductsInFileOrder() const
{
  // Works on a copy, so the model's own container keeps its order.
  ProductList aList (myRootProducts.begin(), myRootProducts.end());
  // Stable, so products of equal rank keep the order in which the container lists them. The
  // handles are dereferenced in the comparison and must not be null.
  std::stable_sort (aList.begin(), aList.end(), [] (const IFCSchema_IfcProductHandle& theLeft,
                                                    const IFCSchema_IfcProductHandle& theRight) {
    return theLeft->Rank() < theRight->Rank();
  });
  return aList;
}

std::shared_ptr<IFCModelG_StructuredModel::OpeningList>
IFCModelG_StructuredModel::GetOpeningsInElement (const IFCSchema_IfcElement& theElement) const
{
  return Find (myOpenings, theElement);
}

std::shared_ptr<IFCModelG_StructuredModel::PropertySetList>
IFCModelG_StructuredModel::Properties (const IFCSchema_IfcObject& theObject) const
{
  return Find (myProperties, theObject);
}

std::shared_ptr<IFCModelG_StructuredModel::RelationshipList>
IFCModelG_StructuredModel::GetDecompositions (const IFCSchema_IfcProduct& theProduct) const
{
  return Find (myDecompositions, theProduct);
}

std::shared_ptr<IFCModelG_StructuredModel::LayerList>
IFCModelG_StructuredModel::GetItemLayers (const IFCSchema_IfcRepresentationItem& theItem) const
{
  return Find (myItemLayers, theItem);
}

std::shared_ptr<IFCModelG_StructuredModel::LayerList>
IFCModelG_StructuredModel::GetRepresentationLayers (const IFCSchema_IfcRepresentation& theRepresentation) const
{
  return Find (myRepresentationLayers, theRepresentation);
}

IFCSchema_IfcStyledItemHandle IFCModelG_StructuredModel::GetItemStyle (const IFCSchema_IfcRepresentationItem& theItem) const
{
  return Find (myItemStyles, theItem);
}

IFCSchema_IfcIndexedColourMapHandle
IFCModelG_StructuredModel::GetColourMap (const IFCSchema_IfcTessellatedFaceSet& theFaceSet) const
{
  return Find (myColourMaps, theFaceSet);
}

IFCSchema_IfcStyledItemHandle IFCModelG_StructuredModel::GetMaterialStyle (const IFCSchema_IfcProduct& theProduct) const
{
  return Find (myMaterialStyles, theProduct);
}

// Does not use Find, whose default for an absent double would be 0.0 and would wipe out the values
// multiplied by it. With 1.0, a measure whose code has no factor passes unchanged.
double IFCModelG_StructuredModel::UnitFactor (std::uint64_t theCode) const noexcept
{
  const auto anIter = myUnitFactors.find (theCode);
  return anIter != myUnitFactors.end() ? anIter->second : 1.0;
}

// Adds up the openings over all elements on each call; nothing is cached.
std::uint64_t IFCModelG_StructuredModel::NumOfOpenings() const noexcept
{
  return SumOfSizes (myOpenings);
}

// Counts property set definitions per object, not single properties: a definition listed for two
// objects adds 2.
std::uint64_t IFCModelG_StructuredModel::NumOfProperties() const noexcept
{
  return SumOfSizes (myProperties);
}

}
}
