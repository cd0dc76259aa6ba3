/*
 * Runs a loop body on plain threads that draw indices from a shared atomic counter until the range
 * is used up or a body throws. The calling thread only starts and joins the workers, then rethrows
 * the first stored exception.
 */
#include <Base_ParallelFor.hxx>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace mirol {
namespace internal {

void Base_ParallelForOnThreads (std::size_t theBegin, std::size_t theEnd,
                                const std::function<void (std::size_t)>& theBody)
{
  if (theEnd <= theBegin) {
    return;
  }
  // hardware_concurrency may return 0, hence the floor of two. With 8 reported, 3 indices get 3
  // threads and 100 get 8.
  const std::size_t aThreads =
    std::min (theEnd - theBegin, std::max<std::size_t> (2, std::thread::hardware_concurrency()));
  std::atomic<std::size_t> aNext (theBegin);
  std::atomic<bool> isStopped (false);
  std::mutex aMutex;
  std::exception_ptr anError;
  const auto aWork = [&] {
    while (!isStopped.load()) {
      const std::size_t anIndex = aNext.fetch_add (1);
      if (anIndex >= theEnd) {
        return;
      }
      try {
        theBody (anIndex);
      } catch (...) {
        const std::lock_guard<std::mutex> aLock (aMutex);
        if (!anError) {
          anError = std::current_exception();
        }
        isStopped.store (true);
      }
    }
  };
  std::vector<std::thread> aThreadList;
  aThreadList.reserve (aThreads);
  try {
    for (std::size_t i = 0; i < aThreads; ++i) {
      aThreadList.emplace_back (aWork);
    }
  } catch (...) {
    // If a thread cannot be started, those already running must be joined, because destroying a
    // joinable std::thread terminates the program.
    isStopped.store (true);
    for (std::thread& aThread : aThreadList) {
      aThread.join();
    }
    throw;
  }
  for (std::thread& aThread : aThreadList) {
    aThread.join();
  }
  if (anError) {
    std::rethrow_exception (anError);
  }
}

}
}
