/*
 * Compares walks through IFCBase_WalkGuard with plain unguarded walks, using the call traces that
 * TraceVisitor records. A cyclic graph has to give the same trace as an acyclic graph built by
 * hand, and an acyclic graph has to keep its whole trace. Further tests cover the depth limit,
 * reuse of a guard after a stopped or aborted walk, and the mode that enters an entity once over
 * all walks. Graphs with cycles are opened again at the end, because their counted handles would
 * otherwise keep each other alive.
 */
#include <IFCBase_TestGraph.hxx>

#include <Base_Logger.hxx>
#include <IFCBase_WalkGuard.hxx>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace mirol::internal;
using namespace ifcbasetest;

using Result = boost::intrusive_ptr<IFCSchema_IfcBooleanResult>;

Result MakeResult (std::uint64_t theRank, const P21Schema_EntityHandle& theFirst,
                   const P21Schema_EntityHandle& theSecond)
{
  Result aResult = MakeEntity<IFCSchema_IfcBooleanResult>();
  aResult->SetRank (theRank);
  aResult->FirstOperand.SetEntity (theFirst);
  aResult->SecondOperand.SetEntity (theSecond);
  return aResult;
}

// The reference trace, taken without a guard, so it is only called on acyclic graphs here.
std::vector<std::string> PlainTrace (const P21Schema_BaseEntity& theEntity)
{
  TraceVisitor aVisitor;
  theEntity.Accept (aVisitor, true);
  return aVisitor.Trace;
}

// Each call uses a new guard, so theCut receives the cycles cut in this one walk. Cutting a cycle
// still counts as a complete walk, hence the expected true.
std::vector<std::string> GuardedTrace (const P21Schema_BaseEntity& theEntity, std::size_t* theCut = nullptr)
{
  TraceVisitor aVisitor;
  IFCBase_WalkGuard aGuard;
  EXPECT_TRUE (aGuard.Walk (theEntity, aVisitor));
  if (theCut) {
    *theCut = aGuard.CutCycles();
  }
  return aVisitor.Trace;
}

TEST (IFCBase_WalkGuard, CyclicGraphsGiveTheTraceOfTheirAcyclicPart)
{
  // #1 relative to itself, against #1 alone.
  {
    Placement aSelf = MakePlacement (1);
    SetParent (aSelf, aSelf);
    std::size_t aCut = 0;
    EXPECT_EQ (GuardedTrace (*aSelf, &aCut), PlainTrace (*MakePlacement (1)));
    EXPECT_EQ (aCut, 1u);
    SetParent (aSelf, Placement());
  }
  // #1 and #2 relative to each other, against #1 relative to #2.
  {
    Placement aFirst = MakePlacement (1);
    Placement aSecond = MakePlacement (2, aFirst);
    SetParent (aFirst, aSecond);
    const std::vector<std::string> anExpected = PlainTrace (*MakePlacement (1, MakePlacement (2)));
    // Each placement gives four calls, two on entering and two on leaving, so two placements give
    // eight.
    EXPECT_EQ (anExpected.size(), 8u);
    EXPECT_EQ (GuardedTrace (*aFirst), anExpected);
    SetParent (aFirst, Placement());
  }
  // A ring of 40 placements, against the chain #1 ... #40.
  {
    std::vector<Placement> aRing {MakePlacement (40)};
    Placement aChain = MakePlacement (40);
    // Both structures are built from #40 down to #1. The ring's front is therefore #40 and its
    // back is #1, which is where the walk starts.
    for (std::uint64_t aRank = 39; aRank >= 1; --aRank) {
      aRing.push_back (MakePlacement (aRank, aRing.back()));
      aChain = MakePlacement (aRank, aChain);
    }
    // Closes the ring by placing #40 relative to #1; the walk meets #1 again after 40 placements
    // and makes its single cut there.
    SetParent (aRing.front(), aRing.back());
    std::size_t aCut = 0;
    EXPECT_EQ (GuardedTrace (*aRing.back(), &aCut), PlainTrace (*aChain));
    EXPECT_EQ (aCut, 1u);
    SetParent (aRing.front(), Placement());
  }
  // A boolean result whose second operand is itself, against one without.
  {
    Result aLeaf = MakeResult (2, nullptr, nullptr);
    Result aLoop = MakeResult (1, aLeaf, nullptr);
    // The operand can only be set once aLoop exists, so the result is first made without it.
    aLoop->SecondOperand.SetEntity (aLoop);
    EXPECT_EQ (GuardedTrace (*aLoop), PlainTrace (*MakeResult (1, MakeResult (2, nullptr, nullptr), nullptr)));
    aLoop->SecondOperand.SetEntity (nullptr);
  }
}

TEST (IFCBase_WalkGuard, AcyclicGraphsKeepEveryPath)
{
  // #3 is reached four times through #2, which #1 names twice.
  Result aShared = MakeResult (3, nullptr, nullptr);
  // Two operands of #1 times two operands of #2 make the four paths to #3. The guard must not take
  // such a repeated entity for a cycle, since it is not open on the current path when met again.
  Result aMiddle = MakeResult (2, aShared, aShared);
  Result aTop = MakeResult (1, aMiddle, aMiddle);
  const std::vector<std::string> aPlain = PlainTrace (*aTop);
  EXPECT_EQ (std::count (aPlain.begin(), aPlain.end(), "+IfcBooleanResult#3"), 4);
  EXPECT_EQ (GuardedTrace (*aTop), aPlain);

  Placement aChain = MakePlacement (1, MakePlacement (2, MakePlacement (3)));
  EXPECT_EQ (GuardedTrace (*aChain), PlainTrace (*aChain));
}

TEST (IFCBase_WalkGuard, StopsBeyondTheDepthLimitAndRecovers)
{
  std::vector<std::string> aLog;
  const mirol::Base_Logger::SinkId aSink = mirol::Base_Logger::GlobalInstance().AddSink (
    [&aLog] (int, const mirol::Base_UTF16String& theText, const char*, const char*, int) {
      aLog.push_back (theText.ToStdString());
    });
  // With the limit of 3 used below, aThree is exactly as deep as allowed and aFour is one level
  // deeper.
  Placement aThree = MakePlacement (1, MakePlacement (2, MakePlacement (3)));
  Placement aFour = MakePlacement (0, aThree);
  IFCBase_WalkGuard aGuard (3);
  TraceVisitor aPassing;
  EXPECT_TRUE (aGuard.Walk (*aThree, aPassing));
  EXPECT_EQ (aPassing.Trace, PlainTrace (*aThree));
  EXPECT_TRUE (aLog.empty());

  TraceVisitor aStopped;
  EXPECT_FALSE (aGuard.Walk (*aFour, aStopped));
  // Three placements of four calls each give 12. The entities already entered are still left in
  // order, so the last call belongs to the root #0.
  EXPECT_EQ (aStopped.Trace.size(), 12u) << "#0, #1, #2 entered and left, #3 passed over";
  EXPECT_EQ (aStopped.Trace.back(), "-IfcLocalPlacement#0");
  ASSERT_EQ (aLog.size(), 1u);
  EXPECT_NE (aLog[0].find ("deeper than 3"), std::string::npos) << aLog[0];

  // A visitor that throws out of the walk leaves the guard usable.
  struct Thrower : TraceVisitor
  {
    bool OnEnter (const char* theClass, const IFCSchema_BaseEntity& theEntity) override
    {
      // The exception comes while #1 is still open. If the guard kept #1 on its path, the next
      // walk from #1 would look like a cycle and its trace would differ from the plain one.
      if (theEntity.Rank() == 2) {
        throw std::runtime_error ("stop");
      }
      return TraceVisitor::OnEnter (theClass, theEntity);
    }
  } aThrower;
  EXPECT_THROW (aGuard.Walk (*aThree, aThrower), std::runtime_error);
  TraceVisitor anAfter;
  EXPECT_TRUE (aGuard.Walk (*aThree, anAfter));
  EXPECT_EQ (anAfter.Trace, PlainTrace (*aThree));
  // The sink writes to aLog by reference, so it must be gone before aLog is destroyed.
  mirol::Base_Logger::GlobalInstance().RemoveSink (aSink);
}

}

TEST (IFCBase_WalkGuard, EnterOnceVisitsEachEntityOnceOverAllWalks)
{
  // A diamond: #3 and #2 both refer to #1 (through a boolean result #4).
  const Placement aShared = MakePlacement (1);
  const Result aDiamond = MakeResult (4, MakePlacement (2, aShared), MakePlacement (3, aShared));
  // The second argument turns on entering each entity once. The record belongs to the guard and
  // outlasts a single walk, so the same guard is used for the walks that follow.
  IFCBase_WalkGuard aGuard (IFCBase_WalkGuard::DefaultDepthLimit, true);
  TraceVisitor aFirst;
  EXPECT_TRUE (aGuard.Walk (*aDiamond, aFirst));
  std::size_t anEntered = 0;
  for (const std::string& aCall : aFirst.Trace) {
    // Only the IfcLocalPlacement call is counted, because one visit also makes calls for a
    // supertype.
    anEntered += aCall == "+IfcLocalPlacement#1";
  }
  EXPECT_EQ (anEntered, 1u) << "the shared placement is entered on its first path only";
  TraceVisitor aSecond;
  // Passing over a root that was already entered is not a failure: the walk returns true and makes
  // no calls.
  EXPECT_TRUE (aGuard.Walk (*aShared, aSecond));
  EXPECT_TRUE (aSecond.Trace.empty()) << "entered in an earlier walk";

  // A self-referencing placement is entered once.
  const Placement aSelf = MakePlacement (7);
  SetParent (aSelf, aSelf);
  TraceVisitor aCycle;
  EXPECT_TRUE (aGuard.Walk (*aSelf, aCycle));
  EXPECT_EQ (aCycle.Trace.front(), "+IfcLocalPlacement#7");
  EXPECT_EQ (aCycle.Trace.back(), "-IfcLocalPlacement#7");
  SetParent (aSelf, Placement());

  // An over-deep chain: each walk is cut at the limit, the next roots are passed over
  // until one below the cut, so every entity is entered once in all.
  std::vector<Placement> aChain;
  for (std::uint64_t aRank = 100; aRank < 110; ++aRank) {
    aChain.push_back (MakePlacement (aRank, aChain.empty() ? Placement() : aChain.back()));
  }
  IFCBase_WalkGuard aShallow (3, true);
  std::size_t anEnters = 0;
  // Roots run from #109 down to #100. The first walk enters #109, #108 and #107 and is cut before
  // #106; the roots #108 and #107 are then passed over, and #106 starts the next stretch. The
  // entity at the cut must not be recorded as entered, or its own walk would skip it and the sum
  // would fall short of 10.
  for (auto anIter = aChain.rbegin(); anIter != aChain.rend(); ++anIter) {
    TraceVisitor aVisitor;
    aShallow.Walk (**anIter, aVisitor);
    for (const std::string& aCall : aVisitor.Trace) {
      anEnters += aCall.rfind ("+IfcLocalPlacement#", 0) == 0;
    }
  }
  EXPECT_EQ (anEnters, aChain.size());
  EXPECT_GE (aShallow.CutWalks(), 1u);
  for (Placement& aPlacement : aChain) {
    SetParent (aPlacement, Placement());
  }
}
