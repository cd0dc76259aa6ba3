// Pastes from several threads at once (label "parallel": also run under the thread sanitizer).
#include "Base_GeneratorTestTools.hxx"
#include "Base_ThreadWalk.hxx"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace mirol {
namespace testing {
namespace {

// Same sharing rule as for the mappers of curves and shapes, here for handled objects, with the
// calls counted per node instead of per driver.
TEST (Base_GeneratorParallel, ThreadsPastingTheSameEntitiesShareOneConversionEach)
{
  const auto anApplier = boost::make_shared<NodeApplier>();
  const auto aGenerator = MakeGenerator (anApplier);
  constexpr int aCount = 10000;
  constexpr int aThreads = 8;
  std::vector<NodeHandle> aNodes;
  for (int i = 0; i < aCount; ++i) {
    aNodes.emplace_back (new Node (i));
  }
  std::vector<std::vector<Handle (Standard_Transient)>> aResults (aThreads, std::vector<Handle (Standard_Transient)> (aCount));
  // Each thread walks the entities from another start, so that first pastes collide.
  WalkOnThreads (aThreads, aCount, aCount / aThreads,
                 [&] (int t, int i) { Paste (*aGenerator, aNodes[i], aResults[t][i]); });
  for (int i = 0; i < aCount; ++i) {
    // Checked for each node: a total of 10000 could hide one node converted twice and another not
    // at all.
    ASSERT_EQ (aNodes[i]->Calls.load(), 1) << i;
    ASSERT_FALSE (aResults[0][i].IsNull());
    for (int t = 1; t < aThreads; ++t) {
      ASSERT_EQ (aResults[t][i], aResults[0][i]) << i;
    }
  }
  EXPECT_TRUE (aGenerator->Messages().empty());
}

// Each thread can end up waiting for the entity that the other is converting. The pastes must
// notice this and fail instead of blocking for good; 100 rounds vary the timing.
TEST (Base_GeneratorParallel, ACycleEnteredFromBothEndsEnds)
{
  for (int aRound = 0; aRound < 100; ++aRound) {
    const auto anApplier = boost::make_shared<NodeApplier>();
    const auto aGenerator = MakeGenerator (anApplier);
    const NodeHandle a (new Node (1)), b (new Node (2));
    a->Children.push_back (b);
    b->Children.push_back (a);
    // Both threads enter their end of the cycle before either pastes its child.
    std::atomic<int> anEntered (0);
    // Apply runs the hook before it pastes the children, so holding both threads here makes both
    // conversions open at the same time.
    anApplier->Hook = [&] (Node& theNode, Base_GDriverContext&) {
      if (theNode.Calls.load() == 1) {
        anEntered.fetch_add (1);
        // The limit of two seconds keeps the wait finite when the second thread does not enter its
        // node.
        const auto anEnd = std::chrono::steady_clock::now() + std::chrono::seconds (2);
        while (anEntered.load() < 2 && std::chrono::steady_clock::now() < anEnd) {
          std::this_thread::yield();
        }
      }
    };
    // Start as true, so each false below was written by a paste.
    bool aResults[2] = { true, true };
    std::thread aFirst ([&] { Handle (Standard_Transient) r; aResults[0] = Paste (*aGenerator, a, r); });
    std::thread aSecond ([&] { Handle (Standard_Transient) r; aResults[1] = Paste (*aGenerator, b, r); });
    aFirst.join();
    aSecond.join();
    EXPECT_FALSE (aResults[0]);
    EXPECT_FALSE (aResults[1]);
    EXPECT_EQ (a->Calls.load(), 1);
    EXPECT_EQ (b->Calls.load(), 1);
    const std::vector<Base_GeneratorV2::Message> aMessages = aGenerator->Messages();
    // Both pastes fail, but the cycle is reported only once.
    ASSERT_EQ (aMessages.size(), 1u);
    EXPECT_EQ (TCollection_AsciiString (aMessages[0].Text), "Cyclic reference in geometry");
    // The two nodes own each other through counted pointers; emptying one side lets both be freed.
    b->Children.clear();
  }
}

}
}
}
