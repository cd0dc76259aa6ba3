/*
 * Runs an index loop on plain std::threads that draw from one atomic counter, while the calling
 * thread waits. The first exception stops further draws and is rethrown once all threads have
 * joined.
 */
#include <IFCG_ParallelFor.hxx>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace mirol {
namespace internal {

void IFCG_ParallelForOnThreads (std::size_t theBegin, std::size_t theEnd,
                                const std::function<void (std::size_t)>& theBody)
{
  if (theEnd <= theBegin) {
    return;
  }
  const std::size_t aCount = theEnd - theBegin;
  // hardware_concurrency may answer 0, hence the minimum of 2. Three indices on eight hardware
  // threads start three threads.
  const std::size_t aHardware = std::max<std::size_t> (2, std::thread::hardware_concurrency());
  const std::size_t aThreads = std::min (aCount, aHardware);

  std::atomic<std::size_t> aNext (theBegin);
  std::atomic<bool> aStop (false);
  std::mutex anErrorMutex;
  std::exception_ptr anError;
  auto aWork = [&] {
    for (;;) {
      if (aStop.load()) {
        return;
      }
      // fetch_add hands each index to exactly one thread.
      const std::size_t i = aNext.fetch_add (1);
      if (i >= theEnd) {
        return;
      }
      try {
        theBody (i);
      } catch (...) {
        const std::lock_guard<std::mutex> aLock (anErrorMutex);
        if (!anError) {
          anError = std::current_exception();
        }
        aStop.store (true);
        return;
      }
    }
  };
  std::vector<std::thread> aPool;
  aPool.reserve (aThreads);
  try {
    for (std::size_t t = 0; t < aThreads; ++t) {
      aPool.emplace_back (aWork);
    }
  } catch (...) {
    // Threads already started must be joined before the vector is destroyed, since destroying a
    // joinable std::thread terminates the program.
    aStop.store (true);
    for (std::thread& aThread : aPool) {
      aThread.join();
    }
    throw;
  }
  for (std::thread& aThread : aPool) {
    aThread.join();
  }
  if (anError) {
    std::rethrow_exception (anError);
  }
}

}
}
