#ifndef IFCG_ParallelFor_HeaderFile
#define IFCG_ParallelFor_HeaderFile

#include <Base_ParallelFor.hxx>

#include <cstddef>

namespace mirol {
namespace internal {

//! The one parallel loop of geometry generation: theBody (i) for every i in
//! [theBegin, theEnd) with thePartitioner (tbb::auto_partitioner or
//! tbb::simple_partitioner), as Base_ParallelFor runs it (isolated, so that a thread
//! waiting for the loop runs only the loop's own tasks; an exception thrown by a body
//! cancels the loop and leaves this function; on std::threads under the thread sanitizer).
//! Callers decide whether to run in parallel at all (parameters, item count).
template <class Partitioner, class Body>
void IFCG_ParallelFor (std::size_t theBegin, std::size_t theEnd, const Body& theBody, const Partitioner& thePartitioner)
{
  Base_ParallelFor (theBegin, theEnd, theBody, thePartitioner);
}

//! The same with tbb::auto_partitioner.
template <class Body>
void IFCG_ParallelFor (std::size_t theBegin, std::size_t theEnd, const Body& theBody)
{
  IFCG_ParallelFor (theBegin, theEnd, theBody, oneapi::tbb::auto_partitioner());
}

//! theBody (i) for every i in [0, theCount): through IFCG_ParallelFor (auto partitioner)
//! when theParallel, else in index order on this thread.
template <class Body>
void IFCG_ParallelForIf (bool theParallel, std::size_t theCount, const Body& theBody)
{
  Base_ParallelForIf (theParallel, theCount, theBody, oneapi::tbb::auto_partitioner());
}

}
}

#endif
