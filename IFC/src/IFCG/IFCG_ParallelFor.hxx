#ifndef IFCG_ParallelFor_HeaderFile
#define IFCG_ParallelFor_HeaderFile

#include <IFCBase_Export.hxx>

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
//! hardware concurrency, at least two); the first exception a body throws stops the
//! handing out of further indices and is rethrown here once all threads have ended.
MIROLIFC_EXPORT void IFCG_ParallelForOnThreads (std::size_t theBegin, std::size_t theEnd,
                                                const std::function<void (std::size_t)>& theBody);

//! The one parallel loop of geometry generation: theBody (i) for every i in
//! [theBegin, theEnd), through tbb::parallel_for over a blocked_range with thePartitioner
//! (tbb::auto_partitioner or tbb::simple_partitioner) and a task_group_context of its
//! own, isolated so that a thread waiting for the loop runs only the loop's own tasks.
//! An exception thrown by a body cancels the loop and leaves this function.
//! Under the thread sanitizer (which cannot see inside the uninstrumented oneTBB) the
//! bodies run on std::threads instead (IFCG_ParallelForOnThreads).
//! Callers decide whether to run in parallel at all (parameters, item count).
template <class Partitioner, class Body>
void IFCG_ParallelFor (std::size_t theBegin, std::size_t theEnd, const Body& theBody, const Partitioner& thePartitioner)
{
  if (theEnd <= theBegin) {
    return;
  }
#if defined(__SANITIZE_THREAD__)
  (void) thePartitioner;
  IFCG_ParallelForOnThreads (theBegin, theEnd, std::function<void (std::size_t)> (theBody));
#else
  oneapi::tbb::task_group_context aContext;
  oneapi::tbb::this_task_arena::isolate ([&] {
    oneapi::tbb::parallel_for (
      oneapi::tbb::blocked_range<std::size_t> (theBegin, theEnd),
      [&theBody] (const oneapi::tbb::blocked_range<std::size_t>& theRange) {
        for (std::size_t i = theRange.begin(); i != theRange.end(); ++i) {
          theBody (i);
        }
      },
      thePartitioner, aContext);
  });
#endif
}

//! The same with tbb::auto_partitioner.
template <class Body>
void IFCG_ParallelFor (std::size_t theBegin, std::size_t theEnd, const Body& theBody)
{
  IFCG_ParallelFor (theBegin, theEnd, theBody, oneapi::tbb::auto_partitioner());
}

}
}

#endif
