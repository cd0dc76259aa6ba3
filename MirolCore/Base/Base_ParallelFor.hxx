#ifndef Base_ParallelFor_HeaderFile
#define Base_ParallelFor_HeaderFile

#include <Base_Export.hxx>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <cstddef>
#include <functional>

namespace mirol {
namespace internal {

//! Runs theBody (i) for every i in [theBegin, theEnd) on std::threads (at most the
//! hardware concurrency, at least two). The first exception of a body stops the
//! handing out of further indices and is rethrown once every thread has ended.
MIROLCORE_EXPORT void Base_ParallelForOnThreads (std::size_t theBegin, std::size_t theEnd,
                                                 const std::function<void (std::size_t)>& theBody);

//! The parallel loop of the platform and the module (the readers' P21RM_ParallelFor, the
//! geometry's IFCG_ParallelFor): theBody (i) for every i in [theBegin, theEnd), through
//! tbb::parallel_for over a blocked_range with thePartitioner (tbb::simple_partitioner:
//! one index per task; tbb::auto_partitioner) and a task_group_context of its own,
//! isolated so that a thread waiting for the loop runs only the loop's own tasks. An
//! exception of a body cancels the loop and leaves the call. Under the thread sanitizer,
//! which cannot see inside the uninstrumented oneTBB, the bodies run on std::threads
//! instead (Base_ParallelForOnThreads).
template <class Body, class Partitioner>
void Base_ParallelFor (std::size_t theBegin, std::size_t theEnd, const Body& theBody, const Partitioner& thePartitioner)
{
  if (theEnd <= theBegin) {
    return;
  }
#if defined(__SANITIZE_THREAD__)
  (void) thePartitioner;
  Base_ParallelForOnThreads (theBegin, theEnd, std::function<void (std::size_t)> (theBody));
#else
  oneapi::tbb::task_group_context aContext;
  oneapi::tbb::this_task_arena::isolate ([&] {
    oneapi::tbb::parallel_for (
      oneapi::tbb::blocked_range<std::size_t> (theBegin, theEnd, 1),
      [&theBody] (const oneapi::tbb::blocked_range<std::size_t>& theRange) {
        for (std::size_t i = theRange.begin(); i != theRange.end(); ++i) {
          theBody (i);
        }
      },
      thePartitioner, aContext);
  });
#endif
}

//! theBody (i) for every i in [0, theCount): through Base_ParallelFor with thePartitioner
//! when theParallel, else in index order on this thread.
template <class Body, class Partitioner>
void Base_ParallelForIf (bool theParallel, std::size_t theCount, const Body& theBody, const Partitioner& thePartitioner)
{
  if (theParallel) {
    Base_ParallelFor (0, theCount, theBody, thePartitioner);
  } else {
    for (std::size_t i = 0; i < theCount; ++i) {
      theBody (i);
    }
  }
}

}
}

#endif
