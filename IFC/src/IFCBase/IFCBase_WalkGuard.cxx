#include <IFCBase_WalkGuard.hxx>

#include <Base_Logger.hxx>
#include <IFCBase_GuardedVisitor.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <algorithm>

namespace mirol {
namespace internal {

namespace {

constexpr std::size_t THE_INITIAL_SLOTS = 64;

inline std::size_t SlotOf (const P21Schema_BaseEntity* theEntity, std::size_t theMask) noexcept
{
  const std::uint64_t aKey = static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (theEntity));
  return static_cast<std::size_t> (((aKey >> 4) * 0x9E3779B97F4A7C15ull) >> 20) & theMask;
}

}

IFCBase_WalkGuard::IFCBase_WalkGuard (std::size_t theDepthLimit)
: myOnPath (0),
  myDepthLimit (theDepthLimit),
  myCutCycles (0),
  myLastEntered (nullptr),
  myLastSupertype (-1),
  myFailed (false)
{
}

bool IFCBase_WalkGuard::Walk (const P21Schema_BaseEntity& theEntity, IFCBase_EntityVisitor& theVisitor)
{
  // A visitor may throw out of the walk: leave the guard empty for the next one.
  struct Cleaner
  {
    IFCBase_WalkGuard& Guard;
    ~Cleaner() { Guard.Clear(); }
  } aCleaner { *this };
  Clear();
  myFailed = false;
  IFCBase_GuardedVisitor aGuarded (theVisitor, *this);
  theEntity.Accept (aGuarded, true);
  return !myFailed;
}

bool IFCBase_WalkGuard::Enter (const P21Schema_BaseEntity& theEntity, int theClass, int theSupertype)
{
  if (myLastEntered == &theEntity && myLastSupertype == theClass && !myFrames.empty()) {
    // The next supertype level of the entity being visited.
    ++myFrames.back().OpenLevels;
    myLastSupertype = theSupertype;
    return true;
  }
  // A new visit of theEntity (Accept always enters its own class first).
  bool aBlocked = myFailed;
  if (!aBlocked && myOnPath >= myDepthLimit) {
    myFailed = aBlocked = true;
    MIROL_LOG (Base_Logger::Failure, "Entity graph nested deeper than " << myDepthLimit
               << " levels at #" << theEntity.Rank() << "; walk stopped");
  }
  if (!aBlocked && !OnPathInsert (&theEntity)) {
    aBlocked = true;
    ++myCutCycles;
  }
  myFrames.push_back (Frame { &theEntity, 1, aBlocked });
  myLastEntered = aBlocked ? nullptr : &theEntity;
  myLastSupertype = theSupertype;
  return !aBlocked;
}

bool IFCBase_WalkGuard::Leave() noexcept
{
  myLastEntered = nullptr;
  if (myFrames.empty()) {
    return true;
  }
  Frame& aFrame = myFrames.back();
  const bool aPassed = !aFrame.Blocked;
  if (--aFrame.OpenLevels == 0) {
    if (aPassed) {
      OnPathErase (aFrame.Entity);
    }
    myFrames.pop_back();
  }
  return aPassed;
}

bool IFCBase_WalkGuard::OnPathInsert (const P21Schema_BaseEntity* theEntity)
{
  if ((myOnPath + 1) * 2 > mySlots.size()) {
    OnPathGrow();
  }
  const std::size_t aMask = mySlots.size() - 1;
  for (std::size_t i = SlotOf (theEntity, aMask);; i = (i + 1) & aMask) {
    if (mySlots[i] == theEntity) {
      return false;
    }
    if (mySlots[i] == nullptr) {
      mySlots[i] = theEntity;
      ++myOnPath;
      return true;
    }
  }
}

void IFCBase_WalkGuard::OnPathErase (const P21Schema_BaseEntity* theEntity) noexcept
{
  const std::size_t aMask = mySlots.size() - 1;
  std::size_t i = SlotOf (theEntity, aMask);
  while (mySlots[i] != theEntity) {
    if (mySlots[i] == nullptr) {
      return;
    }
    i = (i + 1) & aMask;
  }
  // Backward-shift deletion: keep every probe sequence unbroken.
  for (std::size_t j = (i + 1) & aMask; mySlots[j] != nullptr; j = (j + 1) & aMask) {
    const std::size_t aHome = SlotOf (mySlots[j], aMask);
    if (((j - aHome) & aMask) >= ((j - i) & aMask)) {
      mySlots[i] = mySlots[j];
      i = j;
    }
  }
  mySlots[i] = nullptr;
  --myOnPath;
}

void IFCBase_WalkGuard::OnPathGrow()
{
  Base_Vector<const P21Schema_BaseEntity*> anOld;
  anOld.swap (mySlots);
  mySlots.assign (anOld.empty() ? THE_INITIAL_SLOTS : anOld.size() * 2, nullptr);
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

void IFCBase_WalkGuard::Clear() noexcept
{
  if (myOnPath != 0) {
    std::fill (mySlots.begin(), mySlots.end(), nullptr);
    myOnPath = 0;
  }
  myFrames.clear();
  myLastEntered = nullptr;
  myLastSupertype = -1;
}

}
}
