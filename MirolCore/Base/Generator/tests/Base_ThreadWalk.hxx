#ifndef Base_ThreadWalk_HeaderFile
#define Base_ThreadWalk_HeaderFile

#include <thread>
#include <vector>

namespace mirol {
namespace testing {

//! Runs theWalk (t, i) on theThreads threads t, each for every index i of [0, theCount),
//! thread t starting at index t * theOffset and wrapping round, so that the threads begin
//! on different items and then meet on the same ones; returns when every thread has ended.
template <typename Walk>
void WalkOnThreads (int theThreads, int theCount, int theOffset, const Walk& theWalk)
{
  std::vector<std::thread> aPool;
  for (int t = 0; t < theThreads; ++t) {
    aPool.emplace_back ([&, t] {
      for (int k = 0; k < theCount; ++k) {
        theWalk (t, (k + t * theOffset) % theCount);
      }
    });
  }
  for (std::thread& aThread : aPool) {
    aThread.join();
  }
}

}
}

#endif
