#ifndef P21RM_ParallelFor_HeaderFile
#define P21RM_ParallelFor_HeaderFile

#include <Base_ParallelFor.hxx>

#include <cstddef>

namespace mirol {
namespace internal {

//! The parallel loop of the platform's readers: theBody (i) for every i in
//! [theBegin, theEnd), one index per task (tbb::simple_partitioner), as Base_ParallelFor
//! runs it (isolated; an exception of a body cancels the loop and leaves the call; on
//! std::threads under the thread sanitizer).
template <class Body>
void P21RM_ParallelFor (std::size_t theBegin, std::size_t theEnd, const Body& theBody)
{
  Base_ParallelFor (theBegin, theEnd, theBody, oneapi::tbb::simple_partitioner());
}

}
}

#endif
