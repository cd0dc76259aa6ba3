#include <IFCBase_WalkGuard.hxx>

#include <Base_Logger.hxx>
#include <IFCBase_GuardedVisitor.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <algorithm>

namespace mirol {
namespace internal {

IFCBase_WalkGuard::IFCBase_WalkGuard (std::size_t theDepthLimit, bool theEnterOnce)
: myDepthLimit (theDepthLimit),
  myCutCycles (0),
  myCutWalks (0),
  myLastEntered (nullptr),
  myLastSupertype (-1),
  myFailed (false),
  myEnterOnce (theEnterOnce)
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
  if (myFailed) {
    ++myCutWalks;
  }
  return !myFailed;
}

namespace {
//! The first visits of a path are looked up by scanning; deeper ones through the address map.
constexpr std::size_t THE_SCANNED_DEPTH = 16;
//! Instance numbers below this are recorded in the bit table, larger ones in the address map.
constexpr std::uint64_t THE_DENSE_RANKS = std::uint64_t (1) << 26;
}

bool IFCBase_WalkGuard::MarkEntered (const P21Schema_BaseEntity& theEntity)
{
  const std::uint64_t aRank = theEntity.Rank();
  if (aRank == 0) {
    return true; // typed values and made instances have no number: never recorded
  }
  if (aRank < THE_DENSE_RANKS) {
    const std::size_t aWord = static_cast<std::size_t> (aRank >> 6);
    if (aWord >= myEnteredBits.size()) {
      myEnteredBits.resize (std::max<std::size_t> (aWord + 1, myEnteredBits.size() * 2), 0);
    }
    const std::uint64_t aBit = std::uint64_t (1) << (aRank & 63);
    const bool isNew = (myEnteredBits[aWord] & aBit) == 0;
    myEnteredBits[aWord] |= aBit;
    return isNew;
  }
  return myEnteredMap.Insert (&theEntity, 1).second;
}

void IFCBase_WalkGuard::UnmarkEntered (const P21Schema_BaseEntity& theEntity) noexcept
{
  const std::uint64_t aRank = theEntity.Rank();
  if (aRank == 0) {
    return;
  }
  if (aRank < THE_DENSE_RANKS) {
    myEnteredBits[static_cast<std::size_t> (aRank >> 6)] &= ~(std::uint64_t (1) << (aRank & 63));
  } else {
    myEnteredMap.Erase (&theEntity);
  }
}

bool IFCBase_WalkGuard::OnPath (const P21Schema_BaseEntity& theEntity) const noexcept
{
  const std::size_t aScanned = std::min (myFrames.size(), THE_SCANNED_DEPTH);
  for (std::size_t i = 0; i < aScanned; ++i) {
    if (myFrames[i].Entity == &theEntity) {
      return true;
    }
  }
  return myFrames.size() > THE_SCANNED_DEPTH && myOnPath.Find (&theEntity) != nullptr;
}

bool IFCBase_WalkGuard::EnterNew (const P21Schema_BaseEntity& theEntity, int theSupertype)
{
  // Every open visit is on the path here: a visit that was passed over gets no inner calls.
  bool aBlocked = myFailed;
  if (!aBlocked && myEnterOnce && !MarkEntered (theEntity)) {
    aBlocked = true; // entered before: its visit has been made (a cycle on the path included)
  }
  if (!aBlocked && myFrames.size() >= myDepthLimit) {
    myFailed = aBlocked = true;
    if (myEnterOnce) {
      UnmarkEntered (theEntity); // not entered after all: a later root may enter it
    }
    if (myLogsCuts && (!myEnterOnce || myCutWalks == 0)) {
      MIROL_LOG (Base_Logger::Failure, "Entity graph nested deeper than " << myDepthLimit
                 << " levels at #" << theEntity.Rank() << "; walk stopped");
    }
  }
  if (!aBlocked && OnPath (theEntity)) {
    aBlocked = true;
    ++myCutCycles;
  }
  if (!aBlocked && myFrames.size() >= THE_SCANNED_DEPTH) {
    myOnPath.Insert (&theEntity, 1);
  }
  myFrames.push_back (Frame { &theEntity, 1, aBlocked });
  myLastEntered = aBlocked ? nullptr : &theEntity;
  myLastSupertype = theSupertype;
  return !aBlocked;
}

bool IFCBase_WalkGuard::LeaveVisit() noexcept
{
  const Frame aFrame = myFrames.back();
  myFrames.pop_back();
  if (!aFrame.Blocked && myFrames.size() >= THE_SCANNED_DEPTH) {
    myOnPath.Erase (aFrame.Entity);
  }
  return !aFrame.Blocked;
}

void IFCBase_WalkGuard::Clear() noexcept
{
  myOnPath.Clear();
  myFrames.clear();
  myLastEntered = nullptr;
  myLastSupertype = -1;
}

}
}
