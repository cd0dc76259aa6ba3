/*
 * Exercises progress reports that run from nested scopes up to a status. Copies of a status share
 * one value and one cancel flag, and a closing scope adds its share of the parent's range. The
 * tests cover cancelling across threads, weighted nesting and child scopes that close
 * concurrently.
 */
#include <Base_ProgressScope.hxx>
#include <Base_ProgressStatus.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using mirol::Base_ProgressScope;
using mirol::Base_ProgressStatus;

TEST (Base_ProgressStatus, CancelAtSourceIsSeenByCopyAndScopeOnAnotherThread)
{
  Base_ProgressStatus aSource;
  Base_ProgressStatus aCopy (aSource);
  Base_ProgressStatus anAssigned;
  anAssigned = aSource;
  std::atomic<bool> aScopeOpen {false};
  std::atomic<bool> aSeenByScope {false};
  std::thread aWorker ([&] {
    Base_ProgressScope aScope (aCopy);
    aScopeOpen.store (true);
    while (!aScope.WasCanceled()) {
      std::this_thread::yield();
    }
    aSeenByScope.store (true);
  });
  // Waits for the worker's scope to open; otherwise the cancel could come first, and the test
  // would not show a running scope noticing it.
  while (!aScopeOpen.load()) {
    std::this_thread::yield();
  }
  EXPECT_FALSE (aCopy.WasCanceled());
  aSource.Cancel();
  aWorker.join();
  EXPECT_TRUE (aSeenByScope.load());
  EXPECT_TRUE (aCopy.WasCanceled());
  EXPECT_TRUE (anAssigned.WasCanceled());
  EXPECT_FALSE (Base_ProgressStatus().WasCanceled()); // a fresh status has its own state
}

TEST (Base_ProgressStatus, AssignedStatusReportsToAndCancelsThroughItsSource)
{
  Base_ProgressStatus aReader;
  Base_ProgressStatus aParser; // its own state until assigned
  aParser = aReader;
  {
    Base_ProgressScope aScope (aParser);
    aScope.SetRange (0.f, 4.f);
    // The step gives 1 unit of 4, and closing aScope adds the other 3, so the source reads 100.
    Base_ProgressScope aStep (aScope, 1.f);
  }
  EXPECT_FLOAT_EQ (aReader.Value(), 100.f);
  aParser.Cancel();
  EXPECT_TRUE (aReader.WasCanceled());
}

TEST (Base_ProgressScope, WeightedNestedScopesAccumulate)
{
  Base_ProgressStatus aStatus;
  {
    Base_ProgressScope aLoop (aStatus, -1.f);
    aLoop.SetRange (0.f, 4.f);
    {
      Base_ProgressScope aPart (aLoop, 1.f);
      Base_ProgressScope aHalf (aPart, 50.f); // half of the part's default range 0..100
    }
    // One unit of 4 is worth 25: aHalf brings 12.5, and closing aPart adds the remaining 12.5.
    EXPECT_NEAR (aStatus.Value(), 25.f, 1e-4);
    {
      Base_ProgressScope aPart (aLoop, 1.f);
      aPart.SetRange (0.f, 2.f);
      { Base_ProgressScope aStep (aPart, 1.f); }
      EXPECT_NEAR (aStatus.Value(), 37.5f, 1e-4); // inner progress shows before the part closes
    }
    EXPECT_NEAR (aStatus.Value(), 50.f, 1e-4);
  }
  EXPECT_NEAR (aStatus.Value(), 100.f, 1e-4); // the loop's rest goes on close
  {
    Base_ProgressScope aLate (aStatus, -1.f); // nothing left to share
  }
  EXPECT_NEAR (aStatus.Value(), 100.f, 1e-4);
}

TEST (Base_ProgressScope, ConcurrentChildScopesReportEveryUnit)
{
  constexpr int THE_ITEMS = 4000;
  Base_ProgressStatus aStatus;
  Base_ProgressScope aLoop (aStatus, -1.f);
  aLoop.SetRange (0.f, static_cast<float> (THE_ITEMS));
  std::vector<std::thread> aThreads;
  for (int t = 0; t < 8; ++t) {
    aThreads.emplace_back ([&] {
      for (int i = 0; i < THE_ITEMS / 8; ++i) {
        // Eight threads close 500 scopes each, 4000 units together. A single lost unit would be
        // worth 0.025, well above the tolerance of 1e-3, and aLoop is still open when the value is
        // checked.
        Base_ProgressScope anItem (aLoop, 1.f);
      }
    });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  EXPECT_NEAR (aStatus.Value(), 100.f, 1e-3);
}
