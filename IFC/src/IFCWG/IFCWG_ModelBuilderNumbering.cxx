#include <IFCWG_ModelBuilderNumbering.hxx>

#include <IFCBase_EntityReferences.hxx>
#include <P21RM_ParallelFor.hxx>
#include <P21Schema_ValueEntity.hxx>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! Roots per task of the reset, and the fewest roots per run of the numbering.
constexpr std::size_t THE_RESET_BLOCK = 1024;
constexpr std::size_t THE_RUN_MIN = 1024;

//! Runs per thread: more runs balance the threads better (a run skips what earlier runs
//! numbered, so that little is walked twice).
constexpr std::size_t THE_RUNS_PER_THREAD = 4;

//! Entities nested on a path of a run beyond which the serial walk is left to number the
//! graph (its guard stops at IFCBase_WalkGuard::DefaultDepthLimit visits, typed values and
//! the visit of a numbered entity included: this stays well below).
constexpr std::size_t THE_RUN_DEPTH = 1000;

//! The rank of an entity met by the reset while it runs (no file has it).
constexpr std::uint64_t THE_MET = ~std::uint64_t (0);

using EntityList = std::vector<const P21Schema_BaseEntity*>;

//! A set of the entities of the reset, by their index (rank) 1..N.
class IndexSet
{
public:
  explicit IndexSet (std::size_t theCount) : myWords ((theCount >> 6) + 1, 0) {}
  bool Has (std::uint32_t theIndex) const noexcept { return (myWords[theIndex >> 6] >> (theIndex & 63)) & 1; }
  void Add (std::uint32_t theIndex) noexcept { myWords[theIndex >> 6] |= std::uint64_t (1) << (theIndex & 63); }
  void Remove (std::uint32_t theIndex) noexcept { myWords[theIndex >> 6] &= ~(std::uint64_t (1) << (theIndex & 63)); }
  void Clear() noexcept { std::fill (myWords.begin(), myWords.end(), 0); }

private:
  std::vector<std::uint64_t> myWords;
};

//! What a run of roots numbers, in its order, and the entities at which it cut a cycle.
struct Run
{
  std::vector<std::uint32_t> Order;
  std::vector<std::uint32_t> Cuts;
};

//! Walks a run of roots as the serial numbering would were it the first run: an entity is
//! numbered (appended to Order) after the references of its topmost class level, then the
//! references of the other levels are walked; numbered entities are not entered again and a
//! reference to an entity on the path is cut. An entity that an earlier run numbered is not
//! entered either. Answers false when the path grows beyond THE_RUN_DEPTH, a typed value
//! holds an entity or an entity was not indexed (or theStop is set).
class RunWalk
{
public:
  //! theOwners: per entity, 1 + the first run known to number it (0: none yet), shared by
  //! the runs. One walk serves the runs of a worker in turn (see Start).
  RunWalk (std::size_t theCount, std::atomic<std::uint32_t>* theOwners)
  : myNumbered (theCount), myOnPath (theCount), myOwners (theOwners), myCount (theCount)
  {
  }

  //! Begins run number theRunIndex, recorded in theRun, after a run that was walked through
  //! (its path is empty then).
  void Start (std::uint32_t theRunIndex, Run& theRun) noexcept
  {
    if (myRun) {
      myNumbered.Clear();
    }
    myOwner = theRunIndex + 1;
    myRun = &theRun;
  }

  bool Walk (const P21Schema_BaseEntity& theRoot, const std::atomic<bool>& theStop)
  {
    if (myTyped (theRoot)) {
      myDeep = myTyped.HoldsEntity (theRoot);
      return !myDeep;
    }
    if (!Visit (theRoot)) {
      return !myDeep;
    }
    while (!myFrames.empty()) {
      Frame& aFrame = myFrames.back();
      if (aFrame.Next == aFrame.Split) {
        myNumbered.Add (aFrame.Index);
        myRun->Order.push_back (aFrame.Index);
        std::atomic<std::uint32_t>& anOwner = myOwners[aFrame.Index];
        std::uint32_t aKnown = anOwner.load (std::memory_order_relaxed);
        while ((aKnown == 0 || aKnown > myOwner)
               && !anOwner.compare_exchange_weak (aKnown, myOwner, std::memory_order_relaxed)) {
        }
      }
      if (aFrame.Next < aFrame.End) {
        const P21Schema_BaseEntity& aTarget = *myReferences[aFrame.Next++];
        if (!Visit (aTarget) && myDeep) {
          return false;
        }
        continue;
      }
      myOnPath.Remove (aFrame.Index);
      myReferences.resize (aFrame.Begin);
      myFrames.pop_back();
    }
    return !theStop.load (std::memory_order_relaxed);
  }

private:
  struct Frame
  {
    std::uint32_t Index;
    std::size_t Begin;
    std::size_t Split; //!< where the topmost level's references end
    std::size_t End;
    std::size_t Next;
  };

  //! Enters theEntity unless it is on the path (a cut) or numbered; false if not entered.
  bool Visit (const P21Schema_BaseEntity& theEntity)
  {
    // An entity the reset did not index held the reset's mark before it (a rank read from a
    // file can be any number): the serial walk numbers then.
    if (theEntity.Rank() - 1 >= myCount - 1) {
      myDeep = true;
      return false;
    }
    const auto anIndex = static_cast<std::uint32_t> (theEntity.Rank());
    if (myOnPath.Has (anIndex)) {
      myRun->Cuts.push_back (anIndex);
      return false;
    }
    if (myNumbered.Has (anIndex)) {
      return false;
    }
    // Numbered by an earlier run: so is all it reaches once that run is done, and the serial
    // walk never enters it here; this run need not either (what it numbers otherwise in there
    // takes no number of its own).
    const std::uint32_t anOwner = myOwners[anIndex].load (std::memory_order_relaxed);
    if (anOwner != 0 && anOwner < myOwner) {
      return false;
    }
    if (myFrames.size() >= THE_RUN_DEPTH) {
      myDeep = true;
      return false;
    }
    myOnPath.Add (anIndex);
    Frame aFrame {anIndex, myReferences.size(), 0, 0, 0};
    mySplit = aFrame.Begin;
    IFCBase_EntityReferences::ForEachInWalkOrder (
      theEntity,
      [] (void* theContext, const P21Schema_BaseEntity& theTarget) {
        RunWalk& aWalk = *static_cast<RunWalk*> (theContext);
        if (!aWalk.myTyped (theTarget)) {
          aWalk.myReferences.push_back (&theTarget);
        } else if (aWalk.myTyped.HoldsEntity (theTarget)) {
          aWalk.myDeep = true;
        }
      },
      [] (void* theContext) {
        RunWalk& aWalk = *static_cast<RunWalk*> (theContext);
        aWalk.mySplit = aWalk.myReferences.size();
      },
      this);
    if (myDeep) {
      return false;
    }
    aFrame.Split = mySplit;
    aFrame.End = myReferences.size();
    aFrame.Next = aFrame.Begin;
    myFrames.push_back (aFrame);
    return true;
  }

  IndexSet myNumbered;
  IndexSet myOnPath;
  std::atomic<std::uint32_t>* myOwners;
  std::uint32_t myOwner = 0;
  Run* myRun = nullptr;
  std::size_t myCount; //!< the indices 1..myCount - 1
  IFCWG_TypedValueTest myTyped;
  EntityList myReferences; //!< the references of the entities on the path, one after another
  std::vector<Frame> myFrames;
  std::size_t mySplit = 0;
  bool myDeep = false;
};

//! The entities of the reset by index (entry 0 unused), and the owner of each index: 1 + the
//! first run known to number it (0: none yet), shared by the runs. Both are filled on all cores
//! as the indices are given, so neither is cleared on one thread first.
struct Indexed
{
  std::unique_ptr<const P21Schema_BaseEntity*[]> Entities;
  std::unique_ptr<std::atomic<std::uint32_t>[]> Owners;
  std::size_t Count = 0; //!< the entities indexed, 1..Count

  //! Sets the rank of every indexed entity back to 0.
  void ResetRanks() const noexcept
  {
    for (std::size_t i = 1; i <= Count; ++i) {
      Entities[i]->SetRank (0);
    }
  }
};

bool NumberIndexed (const IFCWG_ModelBuilderNumbering::RootList& theRoots, const Indexed& theIndexed,
                    IFCBase_ExportModel& theModel, std::size_t& theCutCycles);

//! Gives every entity reachable from theRoots (typed values aside) the index 1..N as rank,
//! on all cores, each entity by the task that meets it first. Sets theHoldingValue when a
//! typed value met holds an entity.
Indexed IndexReachable (const IFCWG_ModelBuilderNumbering::RootList& theRoots, std::atomic<bool>& theHoldingValue)
{
  const std::size_t aTasks = (theRoots.size() + THE_RESET_BLOCK - 1) / THE_RESET_BLOCK;
  std::vector<EntityList> aMet (aTasks);
  try {
    P21RM_ParallelFor (0, aTasks, [&] (std::size_t theTask) {
      struct Walk
      {
        IFCWG_TypedValueTest Typed;
        EntityList Stack;
        EntityList* Met;
        std::atomic<bool>* HoldingValue;

        void Meet (const P21Schema_BaseEntity& theEntity)
        {
          if (Typed (theEntity)) {
            if (Typed.HoldsEntity (theEntity)) {
              HoldingValue->store (true);
            }
            return;
          }
          if (theEntity.AtomicRank() == THE_MET || theEntity.ExchangeRank (THE_MET) == THE_MET) {
            return;
          }
          Met->push_back (&theEntity);
          Stack.push_back (&theEntity);
        }
      } aWalk;
      aWalk.Met = &aMet[theTask];
      aWalk.HoldingValue = &theHoldingValue;
      const std::size_t anEnd = std::min (theRoots.size(), (theTask + 1) * THE_RESET_BLOCK);
      for (std::size_t i = theTask * THE_RESET_BLOCK; i < anEnd; ++i) {
        if (theRoots[i]) {
          IFCWG_MeetReachable (*theRoots[i], aWalk);
        }
      }
    });
  } catch (...) {
    for (const EntityList& aList : aMet) {
      for (const P21Schema_BaseEntity* anEntity : aList) {
        anEntity->SetRank (0);
      }
    }
    throw;
  }
  std::vector<std::size_t> aFirst (aTasks + 1, 1);
  for (std::size_t i = 0; i < aTasks; ++i) {
    aFirst[i + 1] = aFirst[i] + aMet[i].size();
  }
  Indexed anIndexed;
  anIndexed.Count = aFirst[aTasks] - 1;
  anIndexed.Entities.reset (new const P21Schema_BaseEntity*[anIndexed.Count + 1]);
  anIndexed.Owners.reset (new std::atomic<std::uint32_t>[anIndexed.Count + 1]);
  anIndexed.Entities[0] = nullptr;
  anIndexed.Owners[0].store (0, std::memory_order_relaxed);
  P21RM_ParallelFor (0, aTasks, [&] (std::size_t theTask) {
    const EntityList& aList = aMet[theTask];
    for (std::size_t i = 0; i < aList.size(); ++i) {
      aList[i]->SetRank (aFirst[theTask] + i);
      anIndexed.Entities[aFirst[theTask] + i] = aList[i];
      anIndexed.Owners[aFirst[theTask] + i].store (0, std::memory_order_relaxed);
    }
  });
  return anIndexed;
}

}

bool IFCWG_TypedValueTest::operator() (const P21Schema_BaseEntity& theEntity)
{
  const std::type_info* const aType = &typeid (theEntity);
  auto& aSlot = myKinds[(reinterpret_cast<std::uintptr_t> (aType) >> 4) % myKinds.size()];
  if (aSlot.first != aType) {
    aSlot = {aType, dynamic_cast<const P21Schema_ValueEntityBase*> (&theEntity) != nullptr};
  }
  return aSlot.second;
}

bool IFCWG_TypedValueTest::HoldsEntity (const P21Schema_BaseEntity& theTypedValue)
{
  struct Search
  {
    IFCWG_TypedValueTest& Test;
    bool IsFound;
  } aSearch {*this, false};
  IFCBase_EntityReferences::ForEach (
    theTypedValue,
    [] (void* theContext, const P21Schema_BaseEntity& theTarget) {
      Search& aSearch = *static_cast<Search*> (theContext);
      aSearch.IsFound = aSearch.IsFound || !aSearch.Test (theTarget) || aSearch.Test.HoldsEntity (theTarget);
    },
    &aSearch);
  return aSearch.IsFound;
}

bool IFCWG_ModelBuilderNumbering::IsWorthIt (const RootList& theRoots) noexcept
{
  return theRoots.size() >= 2 * THE_RUN_MIN && std::thread::hardware_concurrency() > 1;
}

bool IFCWG_ModelBuilderNumbering::Number (const RootList& theRoots, IFCBase_ExportModel& theModel,
                                          std::size_t& theCutCycles)
{
  std::atomic<bool> isHoldingValue (false);
  const Indexed anIndexed = IndexReachable (theRoots, isHoldingValue);
  if (isHoldingValue.load() || anIndexed.Count >= std::numeric_limits<std::uint32_t>::max()) {
    return false;
  }

  try {
    return NumberIndexed (theRoots, anIndexed, theModel, theCutCycles);
  } catch (...) {
    anIndexed.ResetRanks();
    throw;
  }
}

namespace {

bool NumberIndexed (const IFCWG_ModelBuilderNumbering::RootList& theRoots, const Indexed& theIndexed,
                    IFCBase_ExportModel& theModel, std::size_t& theCutCycles)
{
  const std::size_t aCount = theIndexed.Count;
  const std::size_t aThreads = std::max (2u, std::thread::hardware_concurrency());
  const std::size_t aRunCount =
    std::max<std::size_t> (1, std::min (aThreads * THE_RUNS_PER_THREAD, theRoots.size() / THE_RUN_MIN));
  std::vector<Run> aRuns (aRunCount);
  std::atomic<bool> isDeep (false);
  // The runs start in root order (each worker takes the next), so that a run finds much of
  // what it reaches numbered by earlier runs: the last roots of an export reach everything.
  std::atomic<std::uint32_t>* const anOwners = theIndexed.Owners.get();
  std::atomic<std::size_t> aNextRun (0);
  // The model's entries are made beside the runs (one task clears them: a page at a time
  // the system hands over takes a while for a million handles).
  IFCBase_ExportModel::Container anEntries;
  P21RM_ParallelFor (0, std::min (aThreads, aRunCount) + 1, [&] (std::size_t theTask) {
    if (theTask == 0) {
      anEntries = IFCBase_ExportModel::Container (aCount);
      return;
    }
    RunWalk aWalk (aCount + 1, anOwners);
    for (std::size_t aRun = aNextRun++; aRun < aRunCount && !isDeep.load(); aRun = aNextRun++) {
      aWalk.Start (static_cast<std::uint32_t> (aRun), aRuns[aRun]);
      const std::size_t anEnd = theRoots.size() * (aRun + 1) / aRunCount;
      for (std::size_t i = theRoots.size() * aRun / aRunCount; i < anEnd; ++i) {
        if (theRoots[i] && !aWalk.Walk (*theRoots[i], isDeep)) {
          isDeep.store (true);
          return;
        }
      }
    }
  });
  if (isDeep.load()) {
    return false;
  }

  // In root order an entity takes its number in the first run that numbers it: its owner,
  // once the runs are done. So each run numbers, in its order, the entities it owns, from the
  // number after those that the runs before it own; the runs do so on all cores. A cut of a
  // run is one of the serial walk unless its entity was numbered by an earlier run (then the
  // serial walk never entered what the cut lies in).
  std::vector<std::size_t> aFirst (aRunCount + 1, 0);
  std::vector<std::size_t> aCuts (aRunCount, 0);
  P21RM_ParallelFor (0, aRunCount, [&] (std::size_t theRun) {
    const auto anOwner = static_cast<std::uint32_t> (theRun + 1);
    std::size_t anOwned = 0;
    for (const std::uint32_t anIndex : aRuns[theRun].Order) {
      anOwned += anOwners[anIndex].load (std::memory_order_relaxed) == anOwner;
    }
    for (const std::uint32_t anIndex : aRuns[theRun].Cuts) {
      aCuts[theRun] += anOwners[anIndex].load (std::memory_order_relaxed) >= anOwner;
    }
    aFirst[theRun + 1] = anOwned;
  });
  for (std::size_t i = 0; i < aRunCount; ++i) {
    aFirst[i + 1] += aFirst[i];
    theCutCycles += aCuts[i];
  }
  const std::size_t aNumbered = aFirst[aRunCount];
  if (aNumbered != aCount) {
    // Whatever no run reached keeps no number.
    P21RM_ParallelFor (0, (aCount + THE_RESET_BLOCK - 1) / THE_RESET_BLOCK, [&] (std::size_t theBlock) {
      const std::size_t anEnd = std::min (aCount, (theBlock + 1) * THE_RESET_BLOCK);
      for (std::size_t i = theBlock * THE_RESET_BLOCK + 1; i <= anEnd; ++i) {
        if (anOwners[i].load (std::memory_order_relaxed) == 0) {
          theIndexed.Entities[i]->SetRank (0);
        }
      }
    });
  }
  anEntries.resize (aNumbered);
  P21RM_ParallelFor (0, aRunCount, [&] (std::size_t theRun) {
    const auto anOwner = static_cast<std::uint32_t> (theRun + 1);
    std::size_t aNumber = aFirst[theRun];
    for (const std::uint32_t anIndex : aRuns[theRun].Order) {
      if (anOwners[anIndex].load (std::memory_order_relaxed) == anOwner) {
        const P21Schema_BaseEntity* anEntity = theIndexed.Entities[anIndex];
        anEntity->SetRank (++aNumber);
        anEntries[aNumber - 1] = P21Schema_EntityHandle (const_cast<P21Schema_BaseEntity*> (anEntity));
      }
    }
  });
  theModel.Assign (std::move (anEntries));
  return true;
}

}

}
}
