/*
 * Tests the model that owns the parsed entities of a file, indexed by instance number. Placements
 * are built with the helpers of the test graph, entered one by one or from several threads, then
 * walked with a TraceVisitor that notes the enter and leave calls. Lifetimes are checked through
 * reference counts after the model has gone: what nothing outside holds must be freed, cycles
 * included, and what is held must keep its references. Very long chains check that neither the
 * walk nor the destruction runs out of stack.
 */
#include <IFCBase_TestGraph.hxx>

#include <Base_Logger.hxx>
#include <Base_TestHooks.hxx>
#include <IFCBase_Model.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcClosedShell.hxx>
#include <IFCSchema_IfcConnectedFaceSet.hxx>
#include <IFCSchema_IfcFace.hxx>
#include <IFCSchema_IfcOpenShell.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>

#include <functional>
#include <thread>

namespace mirol {
namespace internal {

// Passes on the model's root test and its entity index, so that the tests can ask the index which
// form it has taken. It stands in the namespace of the model, outside the unnamed one of the
// tests.
class IFCBase_ModelTestAccess
{
public:
  static bool IsRoot (const IFCBase_Model& theModel, const P21Schema_BaseEntity& theEntity)
  {
    return theModel.IsRoot (theEntity);
  }
  static const IFCBase_Model::EntityIndex& Container (const IFCBase_Model& theModel)
  {
    return theModel.myEntities;
  }
};

}
}

namespace {

using namespace mirol::internal;
using namespace ifcbasetest;

using Point = boost::intrusive_ptr<IFCSchema_IfcAxis2Placement3D>;

//! A witness: its count tells whether the placement that refers to it still exists.
Point AttachWitness (const Placement& thePlacement)
{
  Point aWitness = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
  // The placement and the returned handle now both hold the witness: its count is 2 while the
  // placement lives and 1 once it is destroyed.
  thePlacement->RelativePlacement.SetEntity (aWitness);
  return aWitness;
}

TEST (IFCBase_Model, NewModelIsEmptyAndVisitsNothing)
{
  std::shared_ptr<IFCBase_Model> aModel = IFCBase_Model::MakeModel();
  ASSERT_TRUE (aModel);
  const IFCBase_Model::EntityIndex& aContainer = IFCBase_ModelTestAccess::Container (*aModel);
  EXPECT_EQ (aContainer.size(), 0u);
  EXPECT_TRUE (aContainer.IsDense());
  EXPECT_TRUE (aModel->Entities().empty());

  TraceVisitor aVisitor;
  EXPECT_TRUE (aModel->Walk (aVisitor));
  EXPECT_TRUE (aVisitor.Trace.empty());

  // With 0 the very next allocation fails, and MakeModel must let the bad_alloc through. The hook
  // is switched off straight after, before anything else needs memory.
  Base_TestHooks::FailAllocationsAfter (0);
  EXPECT_THROW (IFCBase_Model::MakeModel(), std::bad_alloc);
  Base_TestHooks::StopFailingAllocations();
}

// The entities go in as 7, 12, 3 and must come out as 3, 7, 12.
TEST (IFCBase_Model, InsertsOnceAndWalksInRankOrder)
{
  std::shared_ptr<IFCBase_Model> aModel = IFCBase_Model::MakeModel();
  Placement aBase = MakePlacement (7);
  Placement aChild = MakePlacement (3, aBase);
  Placement aThird = MakePlacement (12);
  EXPECT_TRUE (aModel->InsertParsedEntity (7, aBase));
  EXPECT_TRUE (aModel->InsertParsedEntity (12, aThird));
  EXPECT_TRUE (aModel->InsertParsedEntity (3, aChild));
  EXPECT_FALSE (aModel->InsertParsedEntity (3, MakePlacement (3))) << "the first entry of a number stays";
  EXPECT_FALSE (aModel->InsertParsedEntity (4, nullptr));
  ASSERT_EQ (aModel->Entities().size(), 3u);
  EXPECT_EQ (aModel->Entities().begin()->Entity, aChild);

  // Enough entries to make the hashed index grow.
  for (std::uint64_t aRank = 100; aRank < 400; ++aRank) {
    ASSERT_TRUE (aModel->InsertParsedEntity (aRank, MakePlacement (aRank)));
  }
  // No rank used here is 0, so the strict comparison holds for the first entry too; it also rules
  // out a rank listed twice.
  std::uint64_t aPrevious = 0;
  for (const IFCBase_ModelEntry& anEntry : aModel->Entities()) {
    EXPECT_LT (aPrevious, anEntry.Key);
    EXPECT_EQ (anEntry.Key, anEntry.Entity->Rank());
    aPrevious = anEntry.Key;
  }

  TraceVisitor aFirst, aSecond;
  EXPECT_TRUE (aModel->Walk (aFirst));
  EXPECT_TRUE (aModel->Walk (aSecond));
  EXPECT_EQ (aFirst.Trace, aSecond.Trace);
  // Placement 3 refers to 7, so 7 is visited inside 3 and then once more as an entry of its own:
  // the model's walk does not drop shared entities.
  const std::vector<std::string> aHead = {
    "+IfcLocalPlacement#3", "+IfcObjectPlacement#3",
    "+IfcLocalPlacement#7", "+IfcObjectPlacement#7", "-IfcObjectPlacement#7", "-IfcLocalPlacement#7",
    "-IfcObjectPlacement#3", "-IfcLocalPlacement#3",
    "+IfcLocalPlacement#7", "+IfcObjectPlacement#7", "-IfcObjectPlacement#7", "-IfcLocalPlacement#7",
    "+IfcLocalPlacement#12"};
  // Only the start of the trace is compared; the size is asserted first because the range taken
  // below would otherwise run past the end.
  ASSERT_GE (aFirst.Trace.size(), aHead.size());
  EXPECT_EQ (std::vector<std::string> (aFirst.Trace.begin(), aFirst.Trace.begin() + aHead.size()), aHead);
}

// The index takes its form from the ranks: a vector indexed by rank while they are dense,
// an ordered map once a rank would leave too many slots empty, and back again once the
// ranks are dense enough; lookup, order and refusals stay the same in every form.
TEST (IFCBase_Model, IndexFollowsTheDensityOfTheRanks)
{
  struct Case
  {
    const char* Name;
    std::vector<std::uint64_t> Ranks; //!< in insertion order
    bool IsDense;                      //!< the form after the insertions
  };
  std::vector<std::uint64_t> aLargeDense;
  for (std::uint64_t aRank = 3000; aRank > 0; --aRank) {
    aLargeDense.push_back (aRank);
  }
  // The second case shows the choice of form: the four ranks 3, 1, 1048576 and 2 would need over a
  // million slots in a vector, so the map is used. In the third the ranks are far apart from the
  // start, and the small ones that follow are too few to change that.
  const Case aCases[] = {
    {"dense, reversed", aLargeDense, true},
    {"one far rank", {3, 1, 1u << 20, 2}, false},
    {"sparse from the first", {1000000, 2000000, 5, 6}, false},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    std::shared_ptr<IFCBase_Model> aModel = IFCBase_Model::MakeModel();
    for (const std::uint64_t aRank : aCase.Ranks) {
      ASSERT_TRUE (aModel->InsertParsedEntity (aRank, MakePlacement (aRank)));
    }
    // A taken rank is refused whatever form the index has by now.
    EXPECT_FALSE (aModel->InsertParsedEntity (aCase.Ranks.front(), MakePlacement (aCase.Ranks.front())));
    EXPECT_EQ (IFCBase_ModelTestAccess::Container (*aModel).IsDense(), aCase.IsDense);
    std::vector<std::uint64_t> aSorted = aCase.Ranks;
    std::sort (aSorted.begin(), aSorted.end());
    std::vector<std::uint64_t> aWalked;
    for (const IFCBase_ModelEntry& anEntry : aModel->Entities()) {
      EXPECT_EQ (anEntry.Entity->Rank(), anEntry.Key);
      aWalked.push_back (anEntry.Key);
    }
    EXPECT_EQ (aWalked, aSorted);
    EXPECT_EQ (aModel->Entities().size(), aSorted.size());
    // The last entry is reached both in reverse and by stepping back from end(), since the
    // iterators must go backwards in either form.
    EXPECT_EQ (aModel->Entities().rbegin()->Key, aSorted.back());
    EXPECT_EQ (std::prev (aModel->Entities().end())->Key, aSorted.back());
    for (const std::uint64_t aRank : {aSorted.front(), aSorted.back()}) {
      const auto anEntry = aModel->Entities().find (aRank);
      // An assertion that ends the test, because the iterator is dereferenced next.
      ASSERT_NE (anEntry, aModel->Entities().end());
      EXPECT_EQ (anEntry->Entity->Rank(), aRank);
    }
    // The ranks just outside the stored ones, one past the largest and 0, must answer end() and
    // not an empty slot or a place beyond the vector.
    EXPECT_EQ (aModel->Entities().find (aSorted.back() + 1), aModel->Entities().end());
    EXPECT_EQ (aModel->Entities().find (0), aModel->Entities().end());
  }

  // Sparse first, dense again once the map holds enough ranks.
  std::shared_ptr<IFCBase_Model> aModel = IFCBase_Model::MakeModel();
  // A single rank of 1048576 leaves nearly every slot empty, so the index starts as a map.
  ASSERT_TRUE (aModel->InsertParsedEntity (1u << 20, MakePlacement (1u << 20)));
  EXPECT_FALSE (IFCBase_ModelTestAccess::Container (*aModel).IsDense());
  // Adds the ranks 1 to 524289. With the far one that makes 524290 entries for a largest rank of
  // 1048576, just over half of the slots filled.
  for (std::uint64_t aRank = 1; aRank <= (1u << 19) + 1; ++aRank) {
    ASSERT_TRUE (aModel->InsertParsedEntity (aRank, MakePlacement (aRank)));
  }
  EXPECT_TRUE (IFCBase_ModelTestAccess::Container (*aModel).IsDense());
  EXPECT_EQ (aModel->Entities().size(), (1u << 19) + 2);
  EXPECT_EQ (aModel->Entities().begin()->Key, 1u);
  EXPECT_EQ (aModel->Entities().rbegin()->Key, 1u << 20);
  // The rank entered while the index was a map must still be known as taken after the change to
  // the vector.
  EXPECT_FALSE (aModel->InsertParsedEntity (1u << 20, MakePlacement (1u << 20)));
}

// The parallel read enters distinct ranks from several threads at once; the entries are
// those of the entering one by one, and taken or far ranks are refused.
TEST (IFCBase_Model, ParsedEntitiesEnteredFromSeveralThreads)
{
  std::shared_ptr<IFCBase_Model> aModel = IFCBase_Model::MakeModel();
  ASSERT_TRUE (aModel->InsertParsedEntity (5, MakePlacement (5)));
  // Ten entities with ranks up to 2 to the power 40 are refused. A refused begin needs no end
  // call, and the model can be asked again at once, as the next lines do.
  EXPECT_FALSE (aModel->BeginParsedEntities (std::uint64_t (1) << 40, 10)) << "ranks too sparse for the vector";
  const std::uint64_t aLargest = 4000;
  ASSERT_TRUE (aModel->BeginParsedEntities (aLargest, aLargest));
  std::atomic<std::size_t> anEntered (0);
  std::vector<std::thread> aThreads;
  for (std::uint64_t aThread = 0; aThread < 4; ++aThread) {
    aThreads.emplace_back ([&aModel, &anEntered, aThread, aLargest] {
      // Steps of 4 from different starts keep the ranks of the threads apart: the first takes 1,
      // 5, 9 and so on, the second 2, 6, 10. Rank 5 was entered beforehand, so exactly one
      // insertion of the first thread is refused.
      for (std::uint64_t aRank = 1 + aThread; aRank <= aLargest; aRank += 4) {
        boost::intrusive_ptr<P21Schema_BaseEntity> anEntity = MakePlacement (aRank);
        // The handle is moved from only when the entity is accepted, so its state afterwards tells
        // which of the two happened.
        if (aModel->InsertParsedEntityConcurrently (aRank, std::move (anEntity))) {
          EXPECT_FALSE (anEntity);
          ++anEntered;
        } else {
          EXPECT_TRUE (anEntity) << "a refused handle stays with the caller";
        }
      }
    });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  // Rank 4001 lies beyond the largest announced to BeginParsedEntities; the concurrent entering
  // refuses it and does not grow the index.
  EXPECT_FALSE (aModel->InsertParsedEntityConcurrently (aLargest + 1, MakePlacement (aLargest + 1)));
  EXPECT_FALSE (aModel->InsertParsedEntityConcurrently (7, nullptr));
  // Called after all threads are joined, with the number of entities they entered: 3999, which
  // with the earlier rank 5 gives the size of 4000 checked below.
  aModel->EndParsedEntities (anEntered.load());
  EXPECT_EQ (anEntered.load(), aLargest - 1) << "rank 5 was taken";
  ASSERT_EQ (aModel->Entities().size(), aLargest);
  std::uint64_t anExpected = 1;
  for (const IFCBase_ModelEntry& anEntry : aModel->Entities()) {
    EXPECT_EQ (anEntry.Key, anExpected);
    EXPECT_EQ (anEntry.Entity->Rank(), anExpected);
    ++anExpected;
  }
  EXPECT_FALSE (aModel->InsertParsedEntity (aLargest, MakePlacement (aLargest)));
  // Once the concurrent phase has ended, single insertions work again and may go past the
  // announced largest rank.
  EXPECT_TRUE (aModel->InsertParsedEntity (aLargest + 1, MakePlacement (aLargest + 1)));
}

TEST (IFCBase_Model, DroppingFreesUnheldAndKeepsHeld)
{
  Placement aHeld;
  Point aHeldWitness, aParentWitness, aLooseWitness;
  {
    // The model and the local handles end with this block; of the three placements only aHeld is
    // still held from outside afterwards.
    std::shared_ptr<IFCBase_Model> aModel = IFCBase_Model::MakeModel();
    Placement aParent = MakePlacement (1);
    aHeld = MakePlacement (2, aParent);
    Placement aLoose = MakePlacement (3, aParent);
    aParentWitness = AttachWitness (aParent);
    aHeldWitness = AttachWitness (aHeld);
    aLooseWitness = AttachWitness (aLoose);
    aModel->InsertParsedEntity (1, aParent);
    aModel->InsertParsedEntity (2, aHeld);
    aModel->InsertParsedEntity (3, aLoose);
  }
  EXPECT_EQ (aLooseWitness->RefCount(), 1u) << "an instance nothing holds goes with the model";
  // The model has given up its own reference, so the test's handle is the only one.
  ASSERT_EQ (aHeld->RefCount(), 1u);
  const IFCSchema_IfcObjectPlacement* aParent = ParentOf (*aHeld);
  ASSERT_NE (aParent, nullptr) << "a held instance keeps its references";
  // The parent lives on through the reference of aHeld alone; that of the freed aLoose has gone.
  EXPECT_EQ (aParent->RefCount(), 1u);
  EXPECT_EQ (aParent->Rank(), 1u);
  EXPECT_EQ (aParentWitness->RefCount(), 2u);
  EXPECT_EQ (aHeldWitness->RefCount(), 2u);
  // Letting go of the last handle frees the held placement and, through it, the parent, so both
  // witnesses fall back to 1.
  aHeld.reset();
  EXPECT_EQ (aParentWitness->RefCount(), 1u);
  EXPECT_EQ (aHeldWitness->RefCount(), 1u);
}

// Cycles: each case builds placements 1..n in the model, links them with theLinks
// (child, parent), and keeps the listed ones held from outside. Each runs with dense
// instance numbers and with sparse ones (number = i * stride).
struct CycleCase
{
  const char* Name;
  int Count;
  std::vector<std::pair<int, int>> Links;
  std::vector<int> Held;
};

// GoogleTest finds this function by argument-dependent lookup and prints the name of the case
// instead of the bytes of the object.
void PrintTo (const CycleCase& theCase, std::ostream* theStream) { *theStream << theCase.Name; }

class IFCBase_ModelCycles : public ::testing::TestWithParam<std::tuple<CycleCase, std::uint64_t>> {};

TEST_P (IFCBase_ModelCycles, UnheldCyclesGoHeldOnesStayIntact)
{
  const CycleCase& aCase = std::get<0> (GetParam());
  const std::uint64_t aStride = std::get<1> (GetParam());
  std::vector<Placement> aHeld;
  std::vector<Point> aWitnesses;
  {
    std::shared_ptr<IFCBase_Model> aModel = IFCBase_Model::MakeModel();
    std::vector<Placement> aPlacements;
    for (int i = 1; i <= aCase.Count; ++i) {
      aPlacements.push_back (MakePlacement (i * aStride));
      aWitnesses.push_back (AttachWitness (aPlacements.back()));
      aModel->InsertParsedEntity (i * aStride, aPlacements.back());
    }
    for (const auto& aLink : aCase.Links) {
      // The links count placements from 1, the vector from 0.
      SetParent (aPlacements[aLink.first - 1], aPlacements[aLink.second - 1]);
    }
    for (int i : aCase.Held) {
      aHeld.push_back (aPlacements[i - 1]);
    }
  }
  // What stays: the held instances and everything they reach.
  std::vector<bool> aAlive (aCase.Count + 1, false);
  // Follows the parents from each held placement. A placement has at most one link, so a single
  // next index is enough, with 0 meaning none, and meeting a marked one ends the loop in a cycle.
  // In HeldTailIntoCycle the path from 1 goes 1, 2, 3 and stops at 2; placement 4 stays unmarked,
  // since it refers to 1 but nothing refers to it.
  for (int i : aCase.Held) {
    for (int j = i; j != 0 && !aAlive[j];) {
      aAlive[j] = true;
      int aNext = 0;
      for (const auto& aLink : aCase.Links) {
        if (aLink.first == j) {
          aNext = aLink.second;
        }
      }
      j = aNext;
    }
  }
  for (int i = 1; i <= aCase.Count; ++i) {
    // A count of 2 means the placement still refers to its witness, 1 that it was destroyed.
    EXPECT_EQ (aWitnesses[i - 1]->RefCount(), aAlive[i] ? 2u : 1u) << "placement #" << i;
  }
  for (const Placement& aPlacement : aHeld) {
    for (const auto& aLink : aCase.Links) {
      if (aLink.first * aStride == aPlacement->Rank()) {
        const IFCSchema_IfcObjectPlacement* aParent = ParentOf (*aPlacement);
        ASSERT_NE (aParent, nullptr);
        EXPECT_EQ (aParent->Rank(), aLink.second * aStride);
      }
    }
  }
  // A cycle held from outside is its holder's to break.
  for (Placement aPlacement : aHeld) {
    while (aPlacement && ParentOf (*aPlacement)) {
      // The next placement is taken into a handle before the link is cleared, because that link
      // may be the last reference to it.
      Placement aNext (static_cast<IFCSchema_IfcLocalPlacement*> (aPlacement->PlacementRelTo->get()));
      SetParent (aPlacement, Placement());
      aPlacement = aNext;
    }
  }
}

INSTANTIATE_TEST_SUITE_P (
  Graphs, IFCBase_ModelCycles,
  ::testing::Combine (
    ::testing::Values (CycleCase {"SelfReference", 1, {{1, 1}}, {}},
                       CycleCase {"TwoInstances", 2, {{1, 2}, {2, 1}}, {}},
                       CycleCase {"TailIntoCycle", 4, {{1, 2}, {2, 3}, {3, 2}, {4, 1}}, {}},
                       CycleCase {"HeldSelfReference", 1, {{1, 1}}, {1}},
                       CycleCase {"HeldMemberOfTwo", 2, {{1, 2}, {2, 1}}, {2}},
                       CycleCase {"HeldTailIntoCycle", 4, {{1, 2}, {2, 3}, {3, 2}, {4, 1}}, {1}}),
    ::testing::Values<std::uint64_t> (1, 100000)),
  [] (const ::testing::TestParamInfo<std::tuple<CycleCase, std::uint64_t>>& theInfo) {
    // The two strides give each case twice, and GoogleTest needs distinct names, hence the suffix
    // for the sparse numbers.
    return std::string (std::get<0> (theInfo.param).Name) + (std::get<1> (theInfo.param) == 1 ? "" : "Sparse");
  });

// The two shells count as roots because they are connected face sets themselves; a single face or
// a placement does not.
TEST (IFCBase_Model, IsRootForConnectedFaceSetsOnly)
{
  std::shared_ptr<IFCBase_Model> aModel = IFCBase_Model::MakeModel();
  const std::vector<std::pair<P21Schema_EntityHandle, bool>> aCases = {
    {MakeEntity<IFCSchema_IfcConnectedFaceSet>(), true},
    {MakeEntity<IFCSchema_IfcClosedShell>(), true},
    {MakeEntity<IFCSchema_IfcOpenShell>(), true},
    {MakeEntity<IFCSchema_IfcFace>(), false},
    {MakeEntity<IFCSchema_IfcLocalPlacement>(), false}};
  for (const auto& aCase : aCases) {
    EXPECT_EQ (IFCBase_ModelTestAccess::IsRoot (*aModel, *aCase.first), aCase.second);
  }
}

// Long chains of nested placements and of boolean results.
struct ChainMaker
{
  const char* Name;
  // Makes the entity of the given rank so that it holds the given next one, which is null for the
  // end of the chain.
  std::function<P21Schema_EntityHandle (std::uint64_t, const P21Schema_EntityHandle&)> Make;
};

void PrintTo (const ChainMaker& theCase, std::ostream* theStream) { *theStream << theCase.Name; }

class IFCBase_ModelDeepChain : public ::testing::TestWithParam<ChainMaker> {};

TEST_P (IFCBase_ModelDeepChain, IsWalkedAndDestroyedWithoutOverflow)
{
  // Fifty times the default depth limit of the walk guard.
  constexpr std::uint64_t THE_DEPTH = 100000;
  std::vector<std::string> aLog;
  const mirol::Base_Logger::SinkId aSink = mirol::Base_Logger::GlobalInstance().AddSink (
    [&aLog] (int, const mirol::Base_UTF16String& theText, const char*, const char*, int) {
      aLog.push_back (theText.ToStdString());
    });
  {
    std::shared_ptr<IFCBase_Model> aModel = IFCBase_Model::MakeModel();
    P21Schema_EntityHandle aLast;
    // Built from the far end, so that each new entity can take the one before it as its next:
    // #100000 comes first and holds nothing, #1 comes last and heads the chain.
    for (std::uint64_t aRank = THE_DEPTH; aRank >= 1; --aRank) {
      aLast = GetParam().Make (aRank, aLast);
      aModel->InsertParsedEntity (aRank, aLast);
    }
    // #1 holds #2 ... holds #100000: the first entry's walk nests too deep.
    TraceVisitor aVisitor;
    EXPECT_FALSE (aModel->Walk (aVisitor));
    // Each class level gives one enter and one leave call, so a walk cut off at the limit must
    // still leave an even number of them.
    EXPECT_EQ (aVisitor.Trace.size() % 2, 0u) << "every call begun is closed";
    // At least 2000 entities are entered before the cut, each with an enter and a leave call or
    // more.
    EXPECT_GE (aVisitor.Trace.size(), 2 * IFCBase_WalkGuard::DefaultDepthLimit);
  }
  // The sink writes into aLog, so it is removed before the log goes. This comes after the model's
  // block, so a message from its destruction would be counted too.
  mirol::Base_Logger::GlobalInstance().RemoveSink (aSink);
  // The entries after #1 also head chains far deeper than the limit, yet one walk over the model
  // must log a single message.
  ASSERT_EQ (aLog.size(), 1u);
  EXPECT_NE (aLog[0].find ("deeper than"), std::string::npos) << aLog[0];

  // The same chain held only by handles goes with its head.
  P21Schema_EntityHandle aHead;
  for (std::uint64_t aRank = THE_DEPTH; aRank >= 1; --aRank) {
    aHead = GetParam().Make (aRank, aHead);
  }
  // Drops the only outside reference to 100000 nested entities. No model helps here, so the
  // release itself must get down the chain without using stack for every link.
  aHead.reset();
}

// The two kinds are linked through different attributes, the parent of a placement and the first
// operand of a boolean result. The cast to a local placement holds because each maker is handed
// only entities it has made itself.
INSTANTIATE_TEST_SUITE_P (
  Kinds, IFCBase_ModelDeepChain,
  ::testing::Values (
    ChainMaker {"Placements", [] (std::uint64_t theRank, const P21Schema_EntityHandle& theNext) {
      Placement aPlacement = MakePlacement (theRank);
      if (theNext) {
        SetParent (aPlacement, Placement (static_cast<IFCSchema_IfcLocalPlacement*> (theNext.get())));
      }
      return P21Schema_EntityHandle (aPlacement);
    }},
    ChainMaker {"BooleanResults", [] (std::uint64_t theRank, const P21Schema_EntityHandle& theNext) {
      boost::intrusive_ptr<IFCSchema_IfcBooleanResult> aResult = MakeEntity<IFCSchema_IfcBooleanResult>();
      aResult->SetRank (theRank);
      aResult->FirstOperand.SetEntity (theNext);
      return P21Schema_EntityHandle (aResult);
    }}),
  [] (const ::testing::TestParamInfo<ChainMaker>& theInfo) { return std::string (theInfo.param.Name); });

}
