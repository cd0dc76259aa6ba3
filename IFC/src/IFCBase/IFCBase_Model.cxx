/*
 * Keeps the entities of a model by key, in a vector or a map, and frees them at the end even where
 * they refer to each other in cycles. Insertions move all entries between the two forms as the
 * keys turn sparse or dense, and lookups and iteration follow the form in use. The destructor
 * first runs the cycle release, which compares each entity's reference count with the handles
 * found inside the model, follows the references of entities held elsewhere and clears those of
 * the rest. The index's own handles go only after that.
 */
#include <IFCBase_Model.hxx>

#include <Base_Allocator.hxx>
#include <Base_Logger.hxx>
#include <Base_String.hxx>
#include <IFCBase_AddressMap.hxx>
#include <IFCBase_EntityReferences.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcConnectedFaceSet.hxx>

#include <algorithm>


namespace mirol {
namespace internal {

std::shared_ptr<IFCBase_Model> IFCBase_Model::MakeModel()
{
  return std::allocate_shared<IFCBase_Model> (Base_Allocator<IFCBase_Model>(), ConstructionKey());
}

IFCBase_ModelIndex::const_iterator IFCBase_ModelIndex::begin() const noexcept
{
  if (!myIsDense) {
    return MakeSparse (mySparse.begin());
  }
  const IFCBase_ModelEntry* aPos = myDense.data();
  const IFCBase_ModelEntry* const anEnd = aPos + myDense.size();
  // Gaps in the numbering leave empty slots, so these are skipped; when no slot holds an entity,
  // the result equals end().
  while (aPos != anEnd && !aPos->Entity) {
    ++aPos;
  }
  return MakeDense (aPos);
}

IFCBase_ModelIndex::const_iterator IFCBase_ModelIndex::end() const noexcept
{
  return myIsDense ? MakeDense (myDense.data() + myDense.size()) : MakeSparse (mySparse.end());
}

IFCBase_ModelIndex::const_iterator IFCBase_ModelIndex::find (key_type theKey) const noexcept
{
  if (!myIsDense) {
    return MakeSparse (mySparse.find (theKey));
  }
  // An absent key may lie beyond the vector or hit an empty slot inside it, so both tests are
  // needed.
  if (theKey < myDense.size() && myDense[static_cast<std::size_t> (theKey)].Entity) {
    return MakeDense (myDense.data() + theKey);
  }
  return end();
}

bool IFCBase_ModelIndex::Insert (key_type theKey, boost::intrusive_ptr<P21Schema_BaseEntity>&& theEntity)
{
  if (myIsDense && theKey >= myDense.size()) {
    // The new entry counts towards the density: with 99 entries the limit is 2 * 100 + 1024 =
    // 1224, so key 1224 enlarges the vector and key 1225 moves everything to the map.
    if (IsDenseFor (theKey, myCount + 1)) {
      // Growing by at least half keeps ascending keys from resizing at each insertion: at size
      // 1000, key 1000 gives max (1001, 1500) = 1500 slots.
      const std::size_t aSize = std::max (static_cast<std::size_t> (theKey) + 1, myDense.size() + myDense.size() / 2);
      myDense.resize (aSize);
    } else {
      ToSparse();
    }
  }
  if (myIsDense) {
    IFCBase_ModelEntry& aSlot = myDense[static_cast<std::size_t> (theKey)];
    if (aSlot.Entity) {
      return false;
    }
    aSlot.Key = theKey;
    aSlot.Entity = std::move (theEntity);
    ++myCount;
    return true;
  }
  const auto aPlace = mySparse.lower_bound (theKey);
  if (aPlace != mySparse.end() && aPlace->first == theKey) {
    return false;
  }
  mySparse.emplace_hint (aPlace, theKey, IFCBase_ModelEntry (theKey, std::move (theEntity)));
  ++myCount;
  // The density is tested again only after the count has doubled, so that keys which stay sparse
  // do not pay for a test at each insertion.
  if (myCount >= myNextDenseCheck) {
    myNextDenseCheck = 2 * myCount;
    if (IsDenseFor (mySparse.rbegin()->first, myCount)) {
      ToDense();
    }
  }
  return true;
}

void IFCBase_ModelIndex::Reserve (key_type theLargestKey, size_type theCount)
{
  if (myIsDense && theLargestKey >= myDense.size() && IsDenseFor (theLargestKey, myCount + theCount)) {
    myDense.resize (static_cast<std::size_t> (theLargestKey) + 1);
  }
}

bool IFCBase_ModelIndex::BeginConcurrent (key_type theLargestKey, size_type theCount)
{
  if (!myIsDense || !IsDenseFor (theLargestKey, myCount + theCount)) {
    return false;
  }
  if (theLargestKey >= myDense.size()) {
    // The vector gets its full size here because InsertConcurrent does not resize: that would move
    // the slots while other threads write to them.
    myDense.resize (static_cast<std::size_t> (theLargestKey) + 1);
  }
  return true;
}

void IFCBase_ModelIndex::ToSparse()
{
  for (IFCBase_ModelEntry& aSlot : myDense) {
    if (aSlot.Entity) {
      mySparse.emplace (aSlot.Key, std::move (aSlot));
    }
  }
  // The swap with an empty vector gives the storage back, which clear() would not do.
  decltype (myDense)().swap (myDense);
  myIsDense = false;
  // With 600 entries the map is tested at 1200, with 100 at 1024; the distance keeps the index
  // from switching back and forth.
  myNextDenseCheck = std::max<size_type> (1024, 2 * myCount);
}

void IFCBase_ModelIndex::ToDense()
{
  // The vector is allocated in full before an entry is moved, so a failed allocation leaves the
  // map as it was.
  decltype (myDense) aDense (static_cast<std::size_t> (mySparse.rbegin()->first) + 1);
  for (auto& anItem : mySparse) {
    aDense[static_cast<std::size_t> (anItem.first)] = std::move (anItem.second);
  }
  mySparse.clear();
  myDense.swap (aDense);
  myIsDense = true;
}

void IFCBase_ModelIndex::Clear() noexcept
{
  myDense.clear();
  mySparse.clear();
  myCount = 0;
  myNextDenseCheck = 1024;
  myIsDense = true;
}

IFCBase_Model::IFCBase_Model (ConstructionKey) {}

IFCBase_Model::~IFCBase_Model()
{
  // This has to run while the index still holds its handles, since it works on the entities
  // through plain pointers.
  ReleaseUnheldCycles();
  // The index then releases its handles in key order.
}

bool IFCBase_Model::InsertParsedEntity (std::uint64_t theRank, const boost::intrusive_ptr<P21Schema_BaseEntity>& theEntity)
{
  // The dense form takes a slot with a null handle as free, so a null entity would be counted but
  // never found.
  if (!theEntity) {
    return false;
  }
  return myEntities.Insert (theRank, theEntity);
}

bool IFCBase_Model::InsertParsedEntity (std::uint64_t theRank, boost::intrusive_ptr<P21Schema_BaseEntity>&& theEntity)
{
  if (!theEntity) {
    return false;
  }
  return myEntities.Insert (theRank, std::move (theEntity));
}

bool IFCBase_Model::Walk (IFCBase_EntityVisitor& theVisitor) const
{
  IFCBase_WalkGuard aGuard;
  for (const IFCBase_ModelEntry& anEntry : Entities()) {
    if (!aGuard.Walk (*anEntry.Entity, theVisitor)) {
      return false;
    }
  }
  return true;
}

bool IFCBase_Model::IsRoot (const P21Schema_BaseEntity& theEntity) const
{
  return dynamic_cast<const IFCSchema_IfcConnectedFaceSet*> (&theEntity) != nullptr;
}

namespace {

//! Scratch state of the release of unheld cycles. The instances of the model get one slot
//! each: the slot of their rank when the ranks are dense (the instance numbers of a file),
//! found through an address map otherwise.
class CycleBreaker
{
public:
  static constexpr std::size_t THE_NONE = static_cast<std::size_t> (-1);

  //! Enters the entities of theIndex; false when their ranks do not give them slots of their own.
  bool Fill (const IFCBase_Model::OrderedIndex& theIndex, bool theByRank)
  {
    // A failed attempt by rank may leave slots half filled, so each attempt starts from empty
    // state.
    myByRank = theByRank;
    mySlots.clear();
    myOutside.clear();
    myIndex.Clear();
    if (myByRank) {
      const std::size_t aCount = theIndex.size();
      // rbegin() needs a non-empty index, which ReleaseUnheldCycles checks. The bound below limits
      // the memory: 1000 entries allow a last key of 3024.
      const std::uint64_t aLast = theIndex.rbegin()->Key;
      if (aLast > 2 * static_cast<std::uint64_t> (aCount) + 1024) {
        return false;
      }
      mySlots.assign (static_cast<std::size_t> (aLast) + 1, nullptr);
      myOutside.assign (mySlots.size(), 0);
    } else {
      myIndex.Reserve (theIndex.size());
      mySlots.reserve (theIndex.size());
      myOutside.reserve (theIndex.size());
    }
    for (const IFCBase_ModelEntry& anEntry : theIndex) {
      P21Schema_BaseEntity* anEntity = anEntry.Entity.get();
      std::size_t aSlot;
      if (myByRank) {
        // The slot follows the entity's own rank, not the entry's key, because SlotOf has only the
        // entity to go by.
        aSlot = static_cast<std::size_t> (anEntity->Rank());
        if (aSlot >= mySlots.size() || (mySlots[aSlot] && mySlots[aSlot] != anEntity)) {
          return false;
        }
      } else {
        // An entity already entered under another key gets its earlier slot back; a new one gets
        // the next slot, equal to the current size.
        aSlot = *myIndex.Insert (anEntity, mySlots.size()).first;
        if (aSlot == mySlots.size()) {
          mySlots.push_back (nullptr);
          myOutside.push_back (0);
        }
      }
      // The count is read once per entity, while each entry takes off its own handle: an entity
      // with two entries and one other handle goes 3, 2, 1.
      if (!mySlots[aSlot]) {
        mySlots[aSlot] = anEntity;
        myOutside[aSlot] = static_cast<std::int64_t> (anEntity->RefCount());
      }
      --myOutside[aSlot]; // the handle of the entry
    }
    return true;
  }

  // Needs a successful Fill. Two entities that refer only to each other have a count of 2 each;
  // less the entry's handle and the other's reference this gives 0, so both are cleared.
  void Run()
  {
    // Take away the handles that come from other instances of the model.
    for (const P21Schema_BaseEntity* aMember : mySlots) {
      if (aMember) {
        IFCBase_EntityReferences::ForEach (*aMember, &CycleBreaker::Uncount, this);
      }
    }
    // Whatever is held from outside survives, with everything it reaches.
    myReached.assign (mySlots.size(), false);
    for (std::size_t i = 0; i < mySlots.size(); ++i) {
      if (mySlots[i] && myOutside[i] > 0) {
        myReached[i] = true;
        myPending.push_back (mySlots[i]);
      }
    }
    // An explicit stack replaces recursion, so a long chain of references cannot exhaust the call
    // stack.
    while (!myPending.empty()) {
      const P21Schema_BaseEntity* anEntity = myPending.back();
      myPending.pop_back();
      IFCBase_EntityReferences::ForEach (*anEntity, &CycleBreaker::Reach, this);
    }
    // The rest is reached only from inside the model: drop its references, so that the
    // entries' handles are the last ones even along cycles.
    for (std::size_t i = 0; i < mySlots.size(); ++i) {
      if (mySlots[i] && !myReached[i]) {
        // Entities in the slots stay alive during this loop through the handles of their entries,
        // so the remaining pointers are still valid.
        IFCBase_EntityReferences::Clear (*mySlots[i]);
      }
    }
  }

private:
  std::size_t SlotOf (const P21Schema_BaseEntity& theEntity) noexcept
  {
    if (myByRank) {
      const std::uint64_t aRank = theEntity.Rank();
      // The address must match too, since an instance outside the model may carry the rank of a
      // member.
      return aRank < mySlots.size() && mySlots[static_cast<std::size_t> (aRank)] == &theEntity
               ? static_cast<std::size_t> (aRank) : THE_NONE;
    }
    const std::size_t* aSlot = myIndex.Find (&theEntity);
    return aSlot ? *aSlot : THE_NONE;
  }

  static void Uncount (void* theSelf, const P21Schema_BaseEntity& theTarget)
  {
    CycleBreaker& aSelf = *static_cast<CycleBreaker*> (theSelf);
    const std::size_t aSlot = aSelf.SlotOf (theTarget);
    if (aSlot != THE_NONE) {
      --aSelf.myOutside[aSlot];
    }
  }

  static void Reach (void* theSelf, const P21Schema_BaseEntity& theTarget)
  {
    CycleBreaker& aSelf = *static_cast<CycleBreaker*> (theSelf);
    const std::size_t aSlot = aSelf.SlotOf (theTarget);
    if (aSlot != THE_NONE) {
      if (!aSelf.myReached[aSlot]) {
        // Marking before the push keeps an entity from being stacked twice and ends the search on
        // cycles.
        aSelf.myReached[aSlot] = true;
        aSelf.myPending.push_back (&theTarget);
      }
    } else if (aSelf.myOthers.Insert (&theTarget, 1).second) {
      // An instance outside the model (a typed value): go on through it.
      aSelf.myPending.push_back (&theTarget);
    }
  }

  bool myByRank = true;
  // Plain pointers, as handles would raise the reference counts that Fill reads; null for a rank
  // without an entity.
  Base_Vector<P21Schema_BaseEntity*> mySlots;
  Base_Vector<std::int64_t> myOutside;
  Base_Vector<bool> myReached;
  Base_Vector<const P21Schema_BaseEntity*> myPending;
  IFCBase_AddressMap<std::size_t> myIndex;
  IFCBase_AddressMap<std::uint8_t> myOthers;
};

}

void IFCBase_Model::ReleaseUnheldCycles() noexcept
{
  if (myEntities.empty()) {
    return;
  }
  try {
    CycleBreaker aBreaker;
    // Slots by rank need no address map, so they are tried first; the second attempt accepts any
    // ranks.
    if (aBreaker.Fill (myEntities, true) || aBreaker.Fill (myEntities, false)) {
      aBreaker.Run();
    }
  } catch (const std::bad_alloc&) {
    MIROL_LOG (Base_Logger::Warning, "Entity model: out of memory while releasing reference cycles;"
               " instances on cycles are not freed");
  }
}

}
}
