/*
 * Clears ranks while remembering visited entities in a hash set of raw addresses. Entering a new
 * entity records it and lets its supertype levels through; leaving sets its rank to 0. The set is
 * not emptied between visits, so ranks given after a reset need a fresh object to clear them.
 */
#include <IFCWG_EntityRankReset.hxx>

#include <IFCSchema_Classes.hxx>

#include <cstdint>

namespace mirol {
namespace internal {

namespace {

// The mask must be a power of two minus one, such as 1023 for 1024 slots. The multiplication and
// shift spread addresses whose low bits are alike because of alignment.
inline std::size_t SlotOf (const P21Schema_BaseEntity* theEntity, std::size_t theMask) noexcept
{
  const auto aKey = static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (theEntity));
  return static_cast<std::size_t> ((aKey * 0x9E3779B97F4A7C15ull) >> 32) & theMask;
}

}

IFCWG_EntityRankReset::IFCWG_EntityRankReset()
: mySlots (1024, nullptr),
  myCount (0),
  myLastEntered (nullptr),
  myNextLevel (-1)
{
}

bool IFCWG_EntityRankReset::Enter (const P21Schema_BaseEntity& theEntity, int theClass, int theSupertype)
{
  // One entity arrives here once per class level. Without this test its second level would be
  // found in the set and refused as a repeat visit.
  if (&theEntity == myLastEntered && theClass == myNextLevel) {
    // A supertype level of the entity being entered.
    myNextLevel = theSupertype;
    return true;
  }
  if (!Insert (&theEntity)) {
    myLastEntered = nullptr;
    return false;
  }
  myLastEntered = &theEntity;
  myNextLevel = theSupertype;
  return true;
}

bool IFCWG_EntityRankReset::Insert (const P21Schema_BaseEntity* theEntity)
{
  // Keeps the table at most half full, so the probe below always meets an empty slot and ends.
  // With 1024 slots the 513th entity triggers the growth.
  if ((myCount + 1) * 2 > mySlots.size()) {
    Grow();
  }
  const std::size_t aMask = mySlots.size() - 1;
  for (std::size_t i = SlotOf (theEntity, aMask);; i = (i + 1) & aMask) {
    if (mySlots[i] == theEntity) {
      return false;
    }
    if (mySlots[i] == nullptr) {
      mySlots[i] = theEntity;
      ++myCount;
      return true;
    }
  }
}

void IFCWG_EntityRankReset::Grow()
{
  Base_Vector<const P21Schema_BaseEntity*> anOld (mySlots.size() * 2, nullptr);
  // After the swap mySlots is the empty table of double size and anOld holds the entries to place
  // again; their slots change with the mask.
  anOld.swap (mySlots);
  const std::size_t aMask = mySlots.size() - 1;
  for (const P21Schema_BaseEntity* anEntity : anOld) {
    if (anEntity) {
      std::size_t i = SlotOf (anEntity, aMask);
      while (mySlots[i]) {
        i = (i + 1) & aMask;
      }
      mySlots[i] = anEntity;
    }
  }
}

void IFCWG_EntityRankReset::Leave (const P21Schema_BaseEntity& theEntity) noexcept
{
  theEntity.SetRank (0);
}

#define MIROL_IFCWG_RESET_DEFINE(N, I, S)                                        \
  bool IFCWG_EntityRankReset::VisitEnter (const IFCSchema_##N& theEntity)       \
  {                                                                              \
    return Enter (theEntity, I, S);                                              \
  }                                                                              \
  void IFCWG_EntityRankReset::VisitLeave (const IFCSchema_##N& theEntity)       \
  {                                                                              \
    myLastEntered = nullptr;                                                     \
    Leave (theEntity);                                                           \
  }
MIROL_IFC_ENTITY_CLASSES (MIROL_IFCWG_RESET_DEFINE)
#undef MIROL_IFCWG_RESET_DEFINE

}
}
