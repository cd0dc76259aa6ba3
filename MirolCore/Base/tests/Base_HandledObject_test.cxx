/*
 * Checks the intrusive reference count: it starts at zero, is shared by handles of base and
 * derived type, and destroys the object once when the last handle goes, even if two threads race
 * for it.
 */
#include <Base_HandledObject.hxx>

#include <boost/intrusive_ptr.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using mirol::internal::Base_HandledObject;

namespace {

// Counts destructions through a reference, so the counter must outlive the object.
class Counted : public Base_HandledObject
{
public:
  explicit Counted (std::atomic<int>& theDeaths) : myDeaths (theDeaths) {}
  ~Counted() override { myDeaths.fetch_add (1); }

private:
  std::atomic<int>& myDeaths;
};

class Chain : public Base_HandledObject
{
public:
  boost::intrusive_ptr<Chain> Next;
};

}

TEST (Base_HandledObject, CountStartsAtZeroAndHandlesShareIt)
{
  std::atomic<int> aDeaths {0};
  Counted* aRaw = new Counted (aDeaths);
  EXPECT_EQ (aRaw->RefCount(), 0u);
  {
    boost::intrusive_ptr<Counted> aFirst (aRaw);
    boost::intrusive_ptr<Base_HandledObject> aSecond (aFirst);
    EXPECT_EQ (aRaw->RefCount(), 2u);
  }
  EXPECT_EQ (aDeaths.load(), 1);
}

TEST (Base_HandledObject, TwoThreadsReleasingTheLastHandlesDestroyOnce)
{
  constexpr int THE_ROUNDS = 2000;
  std::atomic<int> aDeaths {0};
  for (int aRound = 0; aRound < THE_ROUNDS; ++aRound) {
    boost::intrusive_ptr<Counted> aFirst (new Counted (aDeaths));
    boost::intrusive_ptr<Counted> aSecond (aFirst);
    // Holds the thread back until both sides are ready, so that the two resets fall close
    // together.
    std::atomic<bool> aGo {false};
    std::thread aThread ([&] {
      while (!aGo.load()) {
      }
      aSecond.reset();
    });
    aGo.store (true);
    aFirst.reset();
    aThread.join();
    // Read after the join, so both releases are done: round 0 must give 1, round 1 must give 2.
    ASSERT_EQ (aDeaths.load(), aRound + 1);
  }
}

TEST (Base_HandledObject, LongChainIsDestroyedWithoutDeepRecursion)
{
  boost::intrusive_ptr<Chain> aHead (new Chain);
  Chain* aTail = aHead.get();
  for (int i = 0; i < 1000000; ++i) {
    aTail->Next = new Chain;
    aTail = aTail->Next.get();
  }
  aHead.reset(); // would overflow the stack if destruction recursed
  SUCCEED();
}
