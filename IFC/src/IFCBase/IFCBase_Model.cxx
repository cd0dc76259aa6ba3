#include <IFCBase_Model.hxx>

#include <Base_Allocator.hxx>
#include <Base_Logger.hxx>
#include <Base_String.hxx>
#include <IFCBase_EntityReferences.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcConnectedFaceSet.hxx>

#include <unordered_map>
#include <unordered_set>

namespace mirol {
namespace internal {

std::shared_ptr<IFCBase_Model> IFCBase_Model::MakeModel()
{
  return std::allocate_shared<IFCBase_Model> (Base_Allocator<IFCBase_Model>(), ConstructionKey());
}

IFCBase_Model::IFCBase_Model (ConstructionKey)
: myIndex (myEntities),
  myEntities (EntityIndex::ctor_args_list(),
              EntityIndex::allocator_type (new NCollection_IncAllocator (IFCBase_IncAllocatorBlockSize))),
  myWalkIndex (myEntities),
  myFillIndex (myEntities)
{
}

IFCBase_Model::~IFCBase_Model()
{
  ReleaseUnheldCycles();
  // The container then releases its handles in the order of its hashed index; with the
  // allocator's last handle all entry storage goes at once.
}

bool IFCBase_Model::InsertParsedEntity (std::uint64_t theRank, const boost::intrusive_ptr<P21Schema_BaseEntity>& theEntity)
{
  if (!theEntity) {
    return false;
  }
  return myFillIndex.emplace (theRank, theEntity).second;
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

//! Scratch state of the release of unheld cycles; its storage goes in one step.
class CycleBreaker
{
public:
  explicit CycleBreaker (std::size_t theSize)
  : myAllocator (new NCollection_IncAllocator (IFCBase_IncAllocatorBlockSize)),
    myIndex (theSize, IndexMap::hasher(), IndexMap::key_equal(), IndexMap::allocator_type (myAllocator)),
    myOthers (16, OtherSet::hasher(), OtherSet::key_equal(), OtherSet::allocator_type (myAllocator))
  {
    myMembers.reserve (theSize);
    myOutside.reserve (theSize);
  }

  //! Enters the entity of one entry: its count, less the handle of the entry.
  void AddEntry (P21Schema_BaseEntity* theEntity)
  {
    const auto aPlace = myIndex.emplace (theEntity, myMembers.size());
    if (aPlace.second) {
      myMembers.push_back (theEntity);
      myOutside.push_back (static_cast<std::int64_t> (theEntity->RefCount()));
    }
    --myOutside[aPlace.first->second];
  }

  void Run()
  {
    // Take away the handles that come from other instances of the model.
    for (const P21Schema_BaseEntity* aMember : myMembers) {
      IFCBase_EntityReferences::ForEach (*aMember, &CycleBreaker::Uncount, this);
    }
    // Whatever is held from outside survives, with everything it reaches.
    myReached.assign (myMembers.size(), false);
    for (std::size_t i = 0; i < myMembers.size(); ++i) {
      if (myOutside[i] > 0) {
        myReached[i] = true;
        myPending.push_back (myMembers[i]);
      }
    }
    while (!myPending.empty()) {
      const P21Schema_BaseEntity* anEntity = myPending.back();
      myPending.pop_back();
      IFCBase_EntityReferences::ForEach (*anEntity, &CycleBreaker::Reach, this);
    }
    // The rest is reached only from inside the model: drop its references, so that the
    // entries' handles are the last ones even along cycles.
    for (std::size_t i = 0; i < myMembers.size(); ++i) {
      if (!myReached[i]) {
        IFCBase_EntityReferences::Clear (*myMembers[i]);
      }
    }
  }

private:
  static void Uncount (void* theSelf, const P21Schema_BaseEntity& theTarget)
  {
    CycleBreaker& aSelf = *static_cast<CycleBreaker*> (theSelf);
    const auto aFound = aSelf.myIndex.find (&theTarget);
    if (aFound != aSelf.myIndex.end()) {
      --aSelf.myOutside[aFound->second];
    }
  }

  static void Reach (void* theSelf, const P21Schema_BaseEntity& theTarget)
  {
    CycleBreaker& aSelf = *static_cast<CycleBreaker*> (theSelf);
    const auto aFound = aSelf.myIndex.find (&theTarget);
    if (aFound != aSelf.myIndex.end()) {
      if (!aSelf.myReached[aFound->second]) {
        aSelf.myReached[aFound->second] = true;
        aSelf.myPending.push_back (&theTarget);
      }
    } else if (aSelf.myOthers.insert (&theTarget).second) {
      // An instance outside the model (a typed value): go on through it.
      aSelf.myPending.push_back (&theTarget);
    }
  }

  using Key = const P21Schema_BaseEntity*;
  using IndexMap = std::unordered_map<Key, std::size_t, std::hash<Key>, std::equal_to<Key>,
                                      IFCBase_IncAllocator<std::pair<const Key, std::size_t>>>;
  using OtherSet = std::unordered_set<Key, std::hash<Key>, std::equal_to<Key>, IFCBase_IncAllocator<Key>>;

  Handle(NCollection_IncAllocator) myAllocator;
  IndexMap myIndex;
  OtherSet myOthers;
  Base_Vector<P21Schema_BaseEntity*> myMembers;
  Base_Vector<std::int64_t> myOutside;
  Base_Vector<bool> myReached;
  Base_Vector<const P21Schema_BaseEntity*> myPending;
};

}

void IFCBase_Model::ReleaseUnheldCycles() noexcept
{
  if (myEntities.empty()) {
    return;
  }
  try {
    CycleBreaker aBreaker (myEntities.size());
    for (const IFCBase_ModelEntry& anEntry : myEntities) {
      aBreaker.AddEntry (anEntry.Entity.get());
    }
    aBreaker.Run();
  } catch (const std::bad_alloc&) {
    MIROL_LOG (Base_Logger::Warning, "Entity model: out of memory while releasing reference cycles;"
               " instances on cycles are not freed");
  }
}

}
}
