/*
 * Checks that the first construction of a reader or writer runs the module's start-up once, even
 * when many threads construct at the same moment, and that a start-up that throws is run again by
 * the next construction. Each test resets the start-up first and compares the counter of completed
 * runs with the value read right after, so runs made earlier in the process do not matter.
 */
#include <IFC_Reader.hxx>
#include <IFC_Writer.hxx>

#include <Base_Exception.hxx>
#include <Base_Helper.hxx>
#include <IFC_StartUp.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace mirol {

using internal::IFC_StartUp;

TEST (IFC_StartUp, ConcurrentFirstConstructionsRunTheSequenceOnce)
{
  IFC_StartUp::ResetForTest();
  const unsigned aRunsBefore = IFC_StartUp::CompletedRunsForTest();

  constexpr int aThreadCount = 16;
  std::atomic<int> aReady {0};
  std::atomic<int> aFailures {0};
  std::vector<std::thread> aThreads;
  for (int i = 0; i < aThreadCount; ++i) {
    aThreads.emplace_back ([&aReady, &aFailures, i] {
      aReady.fetch_add (1);
      // Every thread waits here until all 16 have arrived, so the constructions overlap; without
      // the wait an early thread could finish the start-up before the later ones exist.
      while (aReady.load() < aThreadCount) {
        std::this_thread::yield();
      }
      try {
        if (i % 2 == 0) {
          IFC_Reader aReader;
        } else {
          IFC_Writer aWriter;
        }
        if (!internal::IFCWGTopo_GeneratorHelper::GetShapeBinderFactories()) {
          aFailures.fetch_add (1);
        }
      } catch (...) {
        // An exception leaving a thread's function would end the whole process through
        // std::terminate, so it is counted and checked after the joins.
        aFailures.fetch_add (1);
      }
    });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  EXPECT_EQ (aFailures.load(), 0);
  EXPECT_EQ (IFC_StartUp::CompletedRunsForTest(), aRunsBefore + 1);

  // Later constructions find the module initialised.
  IFC_Reader aReader;
  IFC_Writer aWriter;
  EXPECT_EQ (IFC_StartUp::CompletedRunsForTest(), aRunsBefore + 1);
}

TEST (IFC_StartUp, FailedStartUpThrowsAndIsRetried)
{
  IFC_StartUp::ResetForTest();
  const unsigned aRunsBefore = IFC_StartUp::CompletedRunsForTest();

  internal::Base_Helper::SetInitStaticFailuresForTest (1);
  EXPECT_THROW (IFC_Reader(), Base_Exception);
  EXPECT_EQ (IFC_StartUp::CompletedRunsForTest(), aRunsBefore);

  IFC_Writer aWriter; // runs the whole sequence again, the core's start-up included
  EXPECT_EQ (IFC_StartUp::CompletedRunsForTest(), aRunsBefore + 1);
  EXPECT_TRUE (internal::IFCWGTopo_GeneratorHelper::GetTransientDrivers());
  EXPECT_TRUE (internal::IFCWGTopo_GeneratorHelper::GetTransientBinderFactories());
  EXPECT_TRUE (internal::IFCWGTopo_GeneratorHelper::GetShapeDrivers());

  // Once done, a core failure injected later is never reached by a construction.
  internal::Base_Helper::SetInitStaticFailuresForTest (1);
  EXPECT_NO_THROW (IFC_Reader());
  // The injected failure was never used up, so it is cleared; left set, it could hit a later
  // start-up in this process.
  internal::Base_Helper::SetInitStaticFailuresForTest (0);
}

}
