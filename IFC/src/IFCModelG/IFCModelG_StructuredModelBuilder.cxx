#include <IFCModelG_StructuredModelBuilder.hxx>

#include <IFCG_MaterialFinder.hxx>
#include <IFCG_UnitConverter.hxx>
#include <IFCGGeom_Helper.hxx>

#include <Base_LoggerDeferral.hxx>
#include <Base_SharedRecord.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCBase_Model.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <P21Schema_BaseEntity.hxx>
#include <IFCSchema_IfcAxis2Placement.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcElement.hxx>
#include <IFCSchema_IfcGeometricRepresentationContext.hxx>
#include <IFCSchema_IfcIndexedColourMap.hxx>
#include <IFCSchema_IfcLayeredItem.hxx>
#include <IFCSchema_IfcMaterial.hxx>
#include <IFCSchema_IfcMaterialDefinitionRepresentation.hxx>
#include <IFCSchema_IfcObject.hxx>
#include <IFCSchema_IfcOpeningElement.hxx>
#include <IFCSchema_IfcPresentationLayerAssignment.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProject.hxx>
#include <IFCSchema_IfcPropertySetDefinition.hxx>
#include <IFCSchema_IfcPropertySetDefinitionSelect.hxx>
#include <IFCSchema_IfcRelAggregates.hxx>
#include <IFCSchema_IfcRelAssociatesMaterial.hxx>
#include <IFCSchema_IfcRelContainedInSpatialStructure.hxx>
#include <IFCSchema_IfcRelDefinesByProperties.hxx>
#include <IFCSchema_IfcRelDefinesByType.hxx>
#include <IFCSchema_IfcRelVoidsElement.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationContext.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFCSchema_IfcSpatialElement.hxx>
#include <IFCSchema_IfcStyledItem.hxx>
#include <IFCSchema_IfcStyledRepresentation.hxx>
#include <IFCSchema_IfcTessellatedFaceSet.hxx>
#include <IFCSchema_IfcTypeObject.hxx>
#include <IFCSchema_IfcUnit.hxx>
#include <IFCSchema_IfcUnitAssignment.hxx>

#include <TCollection_ExtendedString.hxx>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <unordered_set>
#include <vector>
#include <typeinfo>
#include <utility>

namespace mirol {
namespace internal {

namespace {

constexpr std::size_t THE_START_BUCKETS = 8;

//! The handled types, in the order of Replay's switch: the kind of a visit.
#define IFCMODELG_STRUCTURE_HANDLED_TYPES(X) \
X (IfcStyledItem) X (IfcRelVoidsElement) X (IfcRelDefinesByType) X (IfcRelDefinesByProperties) \
  X (IfcRelContainedInSpatialStructure) X (IfcRelAssociatesMaterial) X (IfcRelAggregates) X (IfcProject) \
  X (IfcProduct) X (IfcPresentationLayerAssignment) X (IfcMaterialDefinitionRepresentation) X (IfcIndexedColourMap)

enum HandledKind : std::uint8_t
{
#define IFCMODELG_HANDLED_KIND(Type) THE_##Type,
  IFCMODELG_STRUCTURE_HANDLED_TYPES (IFCMODELG_HANDLED_KIND)
#undef IFCMODELG_HANDLED_KIND
};


//! A new handle to an entity met by the walk.
template <class T>
boost::intrusive_ptr<T> HandleOf (const T& theEntity) noexcept
{
  return boost::intrusive_ptr<T> (const_cast<T*> (&theEntity));
}

//! theEntity as a T (T or a subclass of it), else null: the dynamic_cast, whose answer
//! depends on the class alone, made once per class and thread. Each thread keeps the
//! offset of the T part per slot of a small table keyed by the class's type_info (a miss,
//! or two classes on one slot, only repeats the cast).
template <class T, class E>
const T* KindOf (const E* theEntity)
{
  if (!theEntity) {
    return nullptr;
  }
  struct Entry
  {
    const std::type_info* Type;
    std::ptrdiff_t Offset; //!< of the T part from theEntity; PTRDIFF_MAX when it is no T
  };
  thread_local std::array<Entry, 64> aCache {};
  const std::type_info& aType = typeid (*theEntity);
  Entry& anEntry = aCache[(reinterpret_cast<std::uintptr_t> (&aType) >> 4) % aCache.size()];
  if (anEntry.Type != &aType) {
    const T* aCast = dynamic_cast<const T*> (theEntity);
    anEntry.Offset = aCast ? reinterpret_cast<const char*> (aCast) - reinterpret_cast<const char*> (theEntity)
                           : PTRDIFF_MAX;
    anEntry.Type = &aType;
  }
  return anEntry.Offset == PTRDIFF_MAX
           ? nullptr
           : reinterpret_cast<const T*> (reinterpret_cast<const char*> (theEntity) + anEntry.Offset);
}

//! The entry of theEntity in theMap (keyed by handles of a supertype of E), looked up
//! through a handle that leaves the entity's count alone.
template <class Map, class E>
typename Map::iterator FindEntry (Map& theMap, const E& theEntity) noexcept
{
  using Key = typename Map::key_type;
  using K = typename Key::element_type;
  Key aKey (const_cast<K*> (static_cast<const K*> (&theEntity)), false);
  const auto anIter = theMap.find (aKey);
  aKey.detach();
  return anIter;
}

//! Enters theValue under theEntity unless it has an entry (the first record stays).
template <class Map, class E, class Value>
typename Map::iterator EnterFirst (Map& theMap, const E& theEntity, Value&& theValue)
{
  using K = typename Map::key_type::element_type;
  const auto anIter = FindEntry (theMap, theEntity);
  if (anIter != theMap.end()) {
    return anIter;
  }
  return theMap.emplace (HandleOf (static_cast<const K&> (theEntity)), std::forward<Value> (theValue)).first;
}

//! Appends theValue to the list of theEntity, making the list when the entity is new.
template <class Map, class E, class Value>
void Append (Map& theMap, const E& theEntity, Value&& theValue)
{
  using List = typename Map::mapped_type::element_type;
  auto anIter = FindEntry (theMap, theEntity);
  if (anIter == theMap.end()) {
    anIter = EnterFirst (theMap, theEntity, Base_MakeShared<List>());
  }
  anIter->second->emplace_back (std::forward<Value> (theValue));
}

//! Tells, without a walk guard, the roots of the bulk types (IFCMODELG_STRUCTURE_BULK_TYPES)
//! from the others: the walk would record nothing at them and not walk through them.
class BulkRootFilter : public IFCBase_VoidEntityVisitor<0>
{
public:
  //! True when theEntity is of one of the bulk types.
  bool IsBulk (const P21Schema_BaseEntity& theEntity)
  {
    myIsBulk = false;
    theEntity.Accept (*this, true);
    return myIsBulk;
  }

  using IFCBase_VoidEntityVisitor<0>::VisitEnter;
#define IFCMODELG_BULK_ROOT(Type) \
  bool VisitEnter (const IFCSchema_##Type&) override { return Bulk(); }
  IFCMODELG_STRUCTURE_BULK_TYPES (IFCMODELG_BULK_ROOT)
#undef IFCMODELG_BULK_ROOT

private:
  bool Bulk() noexcept
  {
    myIsBulk = true;
    return false;
  }

  bool myIsBulk = false;
};

}

IFCModelG_StructuredModelBuilder::DataProviderVisitor::DataProviderVisitor (IFCModelG_StructuredModel& theModel,
                                                                            IFCBase_ImportErrorSaver& theErrorSaver)
  : myModel (&theModel),
    myErrorSaver (&theErrorSaver),
    myProductMaterials (THE_START_BUCKETS),
    myMaterialStyles (THE_START_BUCKETS),
    myParentFlags (THE_START_BUCKETS)
{
}

IFCModelG_StructuredModelBuilder::DataProviderVisitor::~DataProviderVisitor() = default;

void IFCModelG_StructuredModelBuilder::DataProviderVisitor::SetParentFlag (const IFCSchema_IfcProduct& theProduct)
{
  EnterFirst (myParentFlags, theProduct, true)->second = true;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcStyledItem& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcStyledItem);
  }
  if (theEntity.Item && *theEntity.Item) {
    EnterFirst (myModel->myItemStyles, **theEntity.Item, HandleOf (theEntity));
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelVoidsElement& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcRelVoidsElement);
  }
  if (!theEntity.RelatingBuildingElement) {
    return false;
  }
  const auto* anOpening = KindOf<IFCSchema_IfcOpeningElement> (theEntity.RelatedOpeningElement.get());
  if (!anOpening) {
    if (myHeldReports) {
      myHeldReports->push_back (&theEntity);
    } else {
      ReportNoOpening (theEntity);
    }
    return false;
  }
  Append (myModel->myOpenings, *theEntity.RelatingBuildingElement, HandleOf (*anOpening));
  SetParentFlag (*anOpening);
  return false;
}

void IFCModelG_StructuredModelBuilder::DataProviderVisitor::AppendProperty (
  const IFCSchema_IfcObject& theObject, const IFCSchema_IfcPropertySetDefinition* theSet)
{
  if (myPropertyPairs) {
    myPropertyPairs->push_back (PropertyPair {&theObject, theSet});
  } else {
    Append (myModel->myProperties, theObject,
            IFCSchema_IfcPropertySetDefinitionHandle (const_cast<IFCSchema_IfcPropertySetDefinition*> (theSet)));
  }
}

void IFCModelG_StructuredModelBuilder::DataProviderVisitor::RecordPropertyPairs (const std::vector<PropertyPair>& thePairs)
{
  // Each part makes the lists of the objects that hash to it, in the pairs' order; the
  // lists then enter the map in the order of their objects' first pairs, as appending the
  // pairs one after the other enters them.
  using List = IFCModelG_StructuredModel::PropertySetList;
  struct Entry
  {
    std::size_t First;
    std::shared_ptr<List> Sets;
  };
  constexpr std::size_t THE_PARTS = 8;
  std::vector<std::unordered_map<const IFCSchema_IfcObject*, Entry>> aParts (THE_PARTS);
  const auto aPartOf = [] (const IFCSchema_IfcObject* theObject) {
    return (reinterpret_cast<std::uintptr_t> (theObject) >> 4) % THE_PARTS;
  };
  IFCG_ParallelFor (0, THE_PARTS, [&] (std::size_t thePart) {
    auto& aLists = aParts[thePart];
    for (std::size_t i = 0; i < thePairs.size(); ++i) {
      const PropertyPair& aPair = thePairs[i];
      if (aPartOf (aPair.Object) != thePart) {
        continue;
      }
      Entry& anEntry = aLists[aPair.Object];
      if (!anEntry.Sets) {
        anEntry.First = i;
        anEntry.Sets = Base_MakeShared<List>();
      }
      anEntry.Sets->emplace_back (const_cast<IFCSchema_IfcPropertySetDefinition*> (aPair.Set));
    }
  }, oneapi::tbb::simple_partitioner());
  std::vector<std::pair<std::size_t, const IFCSchema_IfcObject*>> anOrder;
  for (const auto& aLists : aParts) {
    for (const auto& anEntry : aLists) {
      anOrder.emplace_back (anEntry.second.First, anEntry.first);
    }
  }
  std::sort (anOrder.begin(), anOrder.end());
  for (const auto& aFirst : anOrder) {
    Entry& anEntry = aParts[aPartOf (aFirst.second)].find (aFirst.second)->second;
    const auto anIter = FindEntry (myModel->myProperties, *aFirst.second);
    if (anIter == myModel->myProperties.end()) {
      myModel->myProperties.emplace (HandleOf (*aFirst.second), std::move (anEntry.Sets));
    } else {
      anIter->second->insert (anIter->second->end(), anEntry.Sets->begin(), anEntry.Sets->end());
    }
  }
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelDefinesByType& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcRelDefinesByType);
  }
  if (!theEntity.RelatingType || !theEntity.RelatingType->HasPropertySets) {
    return false;
  }
  const auto& aSets = *theEntity.RelatingType->HasPropertySets;
  for (const IFCSchema_IfcObjectHandle& anObject : theEntity.RelatedObjects) {
    if (!anObject) {
      continue;
    }
    for (const IFCSchema_IfcPropertySetDefinitionHandle& aSet : aSets) {
      AppendProperty (*anObject, aSet.get());
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelDefinesByProperties& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcRelDefinesByProperties);
  }
  const auto* aSet = KindOf<IFCSchema_IfcPropertySetDefinition> (theEntity.RelatingPropertyDefinition.Entity().get());
  for (const IFCSchema_IfcObjectDefinitionHandle& aDefinition : theEntity.RelatedObjects) {
    if (const auto* anObject = KindOf<IFCSchema_IfcObject> (aDefinition.get())) {
      AppendProperty (*anObject, aSet);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (
  const IFCSchema_IfcRelContainedInSpatialStructure& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcRelContainedInSpatialStructure);
  }
  if (!theEntity.RelatingStructure) {
    return false;
  }
  Append (myModel->myDecompositions, static_cast<const IFCSchema_IfcProduct&> (*theEntity.RelatingStructure),
          IFCSchema_IfcRelationshipHandle (HandleOf (theEntity)));
  for (const IFCSchema_IfcProductHandle& anElement : theEntity.RelatedElements) {
    if (anElement) {
      SetParentFlag (*anElement);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelAssociatesMaterial& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcRelAssociatesMaterial);
  }
  MaterialFinder aFinder;
  aFinder.Apply (theEntity.RelatingMaterial);
  if (!aFinder.Found() || !aFinder.Material()) {
    return false;
  }
  const IFCSchema_IfcMaterialHandle aMaterial (const_cast<IFCSchema_IfcMaterial*> (aFinder.Material().get()));
  for (const auto& aDefinition : theEntity.RelatedObjects) {
    const auto* aProduct = KindOf<IFCSchema_IfcProduct> (aDefinition.Entity().get());
    if (aProduct) {
      EnterFirst (myProductMaterials, *aProduct, aMaterial);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelAggregates& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcRelAggregates);
  }
  const IFCSchema_IfcObjectDefinition* aRelating = theEntity.RelatingObject.get();
  const IFCSchema_IfcProduct* aProduct = nullptr;
  if (KindOf<IFCSchema_IfcProject> (aRelating)) {
    myModel->myProjectDecomposition = HandleOf (theEntity);
  } else if ((aProduct = KindOf<IFCSchema_IfcProduct> (aRelating)) != nullptr) {
    Append (myModel->myDecompositions, *aProduct, IFCSchema_IfcRelationshipHandle (HandleOf (theEntity)));
  } else {
    return false; // neither a project nor a product, or missing
  }
  for (const IFCSchema_IfcObjectDefinitionHandle& aRelated : theEntity.RelatedObjects) {
    if (const auto* aChild = KindOf<IFCSchema_IfcProduct> (aRelated.get())) {
      SetParentFlag (*aChild);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcProject& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcProject);
  }
  myModel->myProject = HandleOf (theEntity);
  if (theEntity.UnitsInContext && *theEntity.UnitsInContext) {
    for (const IFCSchema_IfcUnit& aUnit : (*theEntity.UnitsInContext)->Units) {
      std::uint64_t aCode = UnitConverter::THE_DEFAULT_CODE;
      double aFactor = 1.0;
      if (!aUnit.IsEmpty()) {
        UnitConverter aConverter;
        aConverter.Apply (aUnit);
        aCode = aConverter.Code();
        aFactor = aConverter.Factor();
      }
      myModel->myUnitFactors[aCode] = aFactor;
    }
  }
  if (theEntity.RepresentationContexts) {
    for (const IFCSchema_IfcRepresentationContextHandle& aContext : *theEntity.RepresentationContexts) {
      const auto* aGeometric = dynamic_cast<const IFCSchema_IfcGeometricRepresentationContext*> (aContext.get());
      if (!aGeometric) {
        continue;
      }
      const IFCSchema_IfcAxis2Placement3DHandle aSystem = aGeometric->WorldCoordinateSystem.IfcAxis2Placement3D();
      if (aSystem) {
        // Throws Standard_Failure for parallel axes: that reaches the caller of Build.
        myModel->myBaseAxes = gp_Ax3 (IFCGGeom_Helper::Convert3DPlacement (*aSystem, myModel->LengthFactor()));
      }
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcProduct& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcProduct);
  }
  EnterFirst (myParentFlags, theEntity, false);
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (
  const IFCSchema_IfcPresentationLayerAssignment& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcPresentationLayerAssignment);
  }
  if (theEntity.Name.empty() || theEntity.AssignedItems.empty()) {
    return false;
  }
  const IFCSchema_IfcPresentationLayerAssignmentHandle aLayer = HandleOf (theEntity);
  myModel->myLayers.push_back (aLayer);
  for (const IFCSchema_IfcLayeredItem& anAssigned : theEntity.AssignedItems) {
    const P21Schema_BaseEntity* anEntity = anAssigned.Entity().get();
    if (const auto* anItem = KindOf<IFCSchema_IfcRepresentationItem> (anEntity)) {
      Append (myModel->myItemLayers, *anItem, aLayer);
    } else if (const auto* aRepresentation = KindOf<IFCSchema_IfcRepresentation> (anEntity)) {
      Append (myModel->myRepresentationLayers, *aRepresentation, aLayer);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (
  const IFCSchema_IfcMaterialDefinitionRepresentation& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcMaterialDefinitionRepresentation);
  }
  if (!theEntity.RepresentedMaterial || theEntity.Representations.empty()) {
    return false;
  }
  const auto* aStyled = KindOf<IFCSchema_IfcStyledRepresentation> (theEntity.Representations.front().get());
  if (!aStyled || aStyled->Items.empty()) {
    return false;
  }
  const auto* anItem = KindOf<IFCSchema_IfcStyledItem> (aStyled->Items.front().get());
  EnterFirst (myMaterialStyles, *theEntity.RepresentedMaterial,
                            anItem ? HandleOf (*anItem) : IFCSchema_IfcStyledItemHandle());
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcIndexedColourMap& theEntity)
{
  if (myVisits) {
    return Keep (theEntity, THE_IfcIndexedColourMap);
  }
  // A colour map that maps nothing records nothing: an empty key would stand for every
  // face set without a map.
  if (theEntity.MappedTo) {
    EnterFirst (myModel->myColourMaps, *theEntity.MappedTo, HandleOf (theEntity));
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::Keep (const P21Schema_BaseEntity& theEntity,
                                                                 std::uint8_t theKind)
{
  myVisits->push_back (Visit {&theEntity, theEntity.Rank(), theKind});
  return false;
}

namespace {

//! The group of each handled kind (see GroupOf): the kinds of a group record into members
//! that no other group touches.
constexpr std::uint8_t THE_GROUPS[] = {
  2, // IfcStyledItem: item styles
  4, // IfcRelVoidsElement: openings, parent flags
  0, // IfcRelDefinesByType: property sets
  0, // IfcRelDefinesByProperties: property sets
  4, // IfcRelContainedInSpatialStructure: decompositions, parent flags
  3, // IfcRelAssociatesMaterial: product materials
  4, // IfcRelAggregates: project decomposition, decompositions, parent flags
  5, // IfcProject: project, units, base axes
  4, // IfcProduct: parent flags
  1, // IfcPresentationLayerAssignment: layers
  3, // IfcMaterialDefinitionRepresentation: material styles
  2  // IfcIndexedColourMap: colour maps
};

}

std::size_t IFCModelG_StructuredModelBuilder::DataProviderVisitor::PropertyGroup() noexcept
{
  return 0;
}

std::size_t IFCModelG_StructuredModelBuilder::DataProviderVisitor::NumOfGroups() noexcept
{
  return 6;
}

std::size_t IFCModelG_StructuredModelBuilder::DataProviderVisitor::GroupOf (const Visit& theVisit) noexcept
{
  return theVisit.Kind < sizeof (THE_GROUPS) ? THE_GROUPS[theVisit.Kind] : 0;
}

void IFCModelG_StructuredModelBuilder::DataProviderVisitor::ReportNoOpening (const IFCSchema_IfcRelVoidsElement& theEntity)
{
  const IFCSchema_IfcElement& anElement = *theEntity.RelatingBuildingElement;
  const Base_String aName = anElement.Name ? *anElement.Name : Base_String();
  myErrorSaver->SaveImportError (boost::intrusive_ptr<Base_HandledObject> (HandleOf (theEntity)),
                                 TCollection_ExtendedString ("Incorrect opening description"),
                                 TCollection_ExtendedString (aName.c_str(), true),
                                 TCollection_ExtendedString ("No opening in IfcRelVoidsElement"));
}

void IFCModelG_StructuredModelBuilder::DataProviderVisitor::Replay (const Visit& theVisit)
{
  switch (theVisit.Kind) {
#define IFCMODELG_REPLAY_KIND(Type)                                              \
    case THE_##Type:                                                             \
      VisitEnter (static_cast<const IFCSchema_##Type&> (*theVisit.Entity)); \
      break;
    IFCMODELG_STRUCTURE_HANDLED_TYPES (IFCMODELG_REPLAY_KIND)
#undef IFCMODELG_REPLAY_KIND
    default:
      break;
  }
}

void IFCModelG_StructuredModelBuilder::DataProviderVisitor::Finish()
{
  for (const auto& anEntry : myProductMaterials) {
    const auto aStyle = myMaterialStyles.find (anEntry.second);
    if (aStyle != myMaterialStyles.end()) {
      myModel->myMaterialStyles.emplace (anEntry.first, aStyle->second);
    }
  }
  for (const auto& anEntry : myParentFlags) {
    if (!anEntry.second) {
      myModel->myRootProducts.insert (anEntry.first);
    }
  }
}

namespace {

using Visitor = IFCModelG_StructuredModelBuilder::DataProviderVisitor;

//! Entries of the model walked by one piece of the parallel walk, at the least.
constexpr std::size_t THE_PIECE_ENTRIES = 16384;
std::atomic<std::size_t> THE_PIECE_ENTRIES_FOR_TEST {0};
//! Instance numbers below this are told apart by a bit table, larger ones by a set.
constexpr std::uint64_t THE_DENSE_RANKS = std::uint64_t (1) << 26;

//! The walk from each root of [theBegin, theEnd) in order, through one enter-once guard,
//! as Build makes it (a root of a bulk type needs no walk). Answers the walks cut at the
//! depth limit.
template <class Iterator>
std::size_t WalkRoots (Iterator theBegin, Iterator theEnd, Visitor& theVisitor)
{
  IFCBase_WalkGuard aGuard (IFCBase_WalkGuard::DefaultDepthLimit, true);
  BulkRootFilter aFilter;
  for (Iterator anIter = theBegin; anIter != theEnd; ++anIter) {
    if (!aFilter.IsBulk (*anIter->Entity)) {
      aGuard.Walk (*anIter->Entity, theVisitor);
    }
  }
  return aGuard.CutWalks();
}

//! The first entry of each piece of about thePieceSize consecutive entries of theIndex,
//! then its end. A dense index is cut by instance number without walking it through.
std::vector<IFCBase_Model::OrderedIndex::const_iterator> PieceStarts (const IFCBase_Model::OrderedIndex& theIndex,
                                                                      std::size_t thePieceSize)
{
  using Iterator = IFCBase_Model::OrderedIndex::const_iterator;
  std::vector<Iterator> aStarts;
  if (!theIndex.IsDense()) {
    std::size_t aCount = 0;
    for (Iterator anIter = theIndex.begin(); anIter != theIndex.end(); ++anIter, ++aCount) {
      if (aCount % thePieceSize == 0) {
        aStarts.push_back (anIter);
      }
    }
    aStarts.push_back (theIndex.end());
    return aStarts;
  }
  const std::uint64_t aKeys = theIndex.rbegin()->Key + 1;
  const std::uint64_t aPieces = (theIndex.size() + thePieceSize - 1) / thePieceSize;
  const std::uint64_t aStep = (aKeys + aPieces - 1) / aPieces;
  aStarts.resize (static_cast<std::size_t> (aPieces) + 1, theIndex.end());
  for (std::uint64_t i = aPieces; i-- > 0;) {
    aStarts[i] = aStarts[i + 1]; // a piece without entries
    for (std::uint64_t aKey = i * aStep; aKey < std::min (aKeys, (i + 1) * aStep); ++aKey) {
      const Iterator anIter = theIndex.find (aKey);
      if (anIter != theIndex.end()) {
        aStarts[i] = anIter;
        break;
      }
    }
  }
  return aStarts;
}

//! The handled entities met, each answered true once.
class MetEntities
{
public:
  //! True the first time the entity of theRank is met.
  bool Add (std::uint64_t theRank)
  {
    if (theRank >= THE_DENSE_RANKS) {
      return myLarge.insert (theRank).second;
    }
    const std::size_t aWord = static_cast<std::size_t> (theRank >> 6);
    if (aWord >= myBits.size()) {
      myBits.resize (std::max<std::size_t> (aWord + 1, myBits.size() * 2), 0);
    }
    const std::uint64_t aBit = std::uint64_t (1) << (theRank & 63);
    const bool isNew = (myBits[aWord] & aBit) == 0;
    myBits[aWord] |= aBit;
    return isNew;
  }

private:
  std::vector<std::uint64_t> myBits;
  std::unordered_set<std::uint64_t> myLarge;
};

//! The visits of the single walk of Build, made in pieces of consecutive roots on all
//! cores: each piece walks through an enter-once guard of its own and keeps the handled
//! entities it meets; the pieces' visits in order, each handled entity at its first visit
//! only, are the single walk's. A handled entity is first met from the first root that
//! reaches it, and in that root's walk the entities not met before come in the same order
//! whatever else was entered before (what an entered entity leads to has been entered
//! too). Answers false when that does not hold: a piece cut a walk at the depth limit or
//! logged, or a handled entity has no instance number (entered again at every visit).
bool FirstVisits (const IFCBase_Model& theModel, IFCModelG_StructuredModel& theIndex,
                  IFCBase_ImportErrorSaver& theSaver, std::vector<Visitor::Visit>& theVisits)
{
  using Iterator = IFCBase_Model::OrderedIndex::const_iterator;
  const auto& anEntities = theModel.Entities();
  const std::size_t aThreads = static_cast<std::size_t> (std::max (1, oneapi::tbb::this_task_arena::max_concurrency()));
  const std::size_t aForTest = THE_PIECE_ENTRIES_FOR_TEST.load();
  const std::size_t aPieceSize =
    aForTest != 0 ? aForTest : std::max (THE_PIECE_ENTRIES, anEntities.size() / (4 * aThreads) + 1);
  if (aThreads < 2 || anEntities.size() <= aPieceSize) {
    return false; // one piece: nothing to share out
  }
  const std::vector<Iterator> aStarts = PieceStarts (anEntities, aPieceSize);

  struct Piece
  {
    std::vector<Visitor::Visit> Visits;
    Base_LoggerDeferral Log;
    bool IsExact = true;
  };
  std::vector<Piece> aPieces (aStarts.size() - 1);
  IFCG_ParallelFor (0, aPieces.size(), [&] (std::size_t i) {
    Piece& aPiece = aPieces[i];
    const Base_LoggerDeferral::Scope aScope (aPiece.Log);
    Visitor aRecorder (theIndex, theSaver); // records nothing: it keeps the visits
    aRecorder.SetVisits (&aPiece.Visits);
    aPiece.IsExact = WalkRoots (aStarts[i], aStarts[i + 1], aRecorder) == 0;
    for (const Visitor::Visit& aVisit : aPiece.Visits) {
      aPiece.IsExact = aPiece.IsExact && aVisit.Rank != 0;
    }
  });
  std::size_t aTotal = 0;
  for (const Piece& aPiece : aPieces) {
    if (!aPiece.IsExact || !aPiece.Log.IsEmpty()) {
      return false; // the lines kept back are dropped: the single walk logs them again
    }
    aTotal += aPiece.Visits.size();
  }
  MetEntities aMet;
  theVisits.reserve (aTotal);
  for (const Piece& aPiece : aPieces) {
    for (const Visitor::Visit& aVisit : aPiece.Visits) {
      if (aMet.Add (aVisit.Rank)) {
        theVisits.push_back (aVisit);
      }
    }
  }
  return true;
}

//! Records the visits of the property relations, in order: their pairs are made in
//! pieces on all cores, then recorded (RecordPropertyPairs).
void ReplayProperties (const std::vector<const Visitor::Visit*>& theVisits, Visitor& theVisitor,
                       IFCBase_ImportErrorSaver& theSaver)
{
  constexpr std::size_t THE_PIECE_VISITS = 2048;
  std::vector<std::vector<Visitor::PropertyPair>> aPieces ((theVisits.size() + THE_PIECE_VISITS - 1) / THE_PIECE_VISITS);
  IFCModelG_StructuredModel anUnused; // the pairs' visitors record nothing
  IFCG_ParallelFor (0, aPieces.size(), [&] (std::size_t thePiece) {
    Visitor aPairs (anUnused, theSaver);
    aPairs.SetPropertyPairs (&aPieces[thePiece]);
    const std::size_t anEnd = std::min (theVisits.size(), (thePiece + 1) * THE_PIECE_VISITS);
    for (std::size_t i = thePiece * THE_PIECE_VISITS; i < anEnd; ++i) {
      aPairs.Replay (*theVisits[i]);
    }
  });
  std::vector<Visitor::PropertyPair> aPairs;
  for (const auto& aPiece : aPieces) {
    aPairs.insert (aPairs.end(), aPiece.begin(), aPiece.end());
  }
  theVisitor.RecordPropertyPairs (aPairs);
}

//! Records theVisits, in order, on all cores: one task per group of handled types that
//! record into members of their own, each in the visits' order, so each member ends as
//! the single walk leaves it; the voidings without opening are reported afterwards, in
//! order. False, with theVisitor's index to be thrown away (nothing reported), when a
//! task threw or logged: the visits are then to be recorded one after the other.
bool ReplayInGroups (const std::vector<Visitor::Visit>& theVisits, Visitor& theVisitor, IFCBase_ImportErrorSaver& theSaver)
{
  std::vector<std::vector<const Visitor::Visit*>> aGroups (Visitor::NumOfGroups());
  for (const Visitor::Visit& aVisit : theVisits) {
    aGroups[Visitor::GroupOf (aVisit)].push_back (&aVisit);
  }
  struct Outcome
  {
    Base_LoggerDeferral Log;
    bool IsDone = false;
  };
  std::vector<Outcome> anOutcomes (aGroups.size());
  std::vector<const P21Schema_BaseEntity*> aHeld;
  theVisitor.HoldReports (&aHeld);
  IFCG_ParallelFor (
    0, aGroups.size(),
    [&] (std::size_t i) {
      const Base_LoggerDeferral::Scope aScope (anOutcomes[i].Log);
      try {
        if (i == Visitor::PropertyGroup()) {
          ReplayProperties (aGroups[i], theVisitor, theSaver);
        } else {
          for (const Visitor::Visit* aVisit : aGroups[i]) {
            theVisitor.Replay (*aVisit);
          }
        }
        anOutcomes[i].IsDone = true;
      } catch (...) {
        // Recorded again one after the other, where it throws in the single walk's order.
      }
    },
    oneapi::tbb::simple_partitioner());
  theVisitor.HoldReports (nullptr);
  for (const Outcome& anOutcome : anOutcomes) {
    if (!anOutcome.IsDone || !anOutcome.Log.IsEmpty()) {
      return false;
    }
  }
  for (const P21Schema_BaseEntity* aVoiding : aHeld) {
    theVisitor.ReportNoOpening (static_cast<const IFCSchema_IfcRelVoidsElement&> (*aVoiding));
  }
  return true;
}

}

void IFCModelG_StructuredModelBuilder::SetPieceEntriesForTest (std::size_t theEntries) noexcept
{
  THE_PIECE_ENTRIES_FOR_TEST.store (theEntries);
}

std::shared_ptr<IFCModelG_StructuredModel>
IFCModelG_StructuredModelBuilder::Build (const IFCBase_Model& theModel,
                                         const std::shared_ptr<IFCBase_ImportErrorSaver>& theErrorSaver,
                                         bool theParallel)
{
  if (!theErrorSaver) {
    throw std::invalid_argument ("IFCModelG_StructuredModelBuilder::Build: no error saver");
  }
  std::shared_ptr<IFCModelG_StructuredModel> aModel = Base_MakeShared<IFCModelG_StructuredModel>();
  // Each entity is entered once over the whole walk: shared subgraphs (points of a B-rep,
  // placement chains) are not walked again from every root, cycles and over-deep chains end.
  // A root of a bulk type needs no walk: it records nothing and leads to nothing that counts.
  std::vector<DataProviderVisitor::Visit> aVisits;
  if (!theParallel || !FirstVisits (theModel, *aModel, *theErrorSaver, aVisits)) {
    DataProviderVisitor aVisitor (*aModel, *theErrorSaver);
    WalkRoots (theModel.Entities().begin(), theModel.Entities().end(), aVisitor);
    aVisitor.Finish();
    return aModel;
  }
  {
    DataProviderVisitor aVisitor (*aModel, *theErrorSaver);
    if (ReplayInGroups (aVisits, aVisitor, *theErrorSaver)) {
      aVisitor.Finish();
      return aModel;
    }
  }
  aModel = Base_MakeShared<IFCModelG_StructuredModel>();
  DataProviderVisitor aVisitor (*aModel, *theErrorSaver);
  for (const DataProviderVisitor::Visit& aVisit : aVisits) {
    aVisitor.Replay (aVisit);
  }
  aVisitor.Finish();
  return aModel;
}

}
}
