// Pastes through the parallel loop function (label "parallel": also run under the thread sanitizer).
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCG_Paste.hxx>

#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <Standard_DomainError.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_AsciiString.hxx>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace mirol {
namespace {

using namespace internal;

using EntityHandle = boost::intrusive_ptr<Base_HandledObject>;

//! Throws by the entity's first coordinate: 0 Standard_Failure ("x"), 1 a message-less
//! Standard_DomainError, 2 std::runtime_error ("y"), 3 std::bad_alloc.
class ThrowingApplier : public Base_GDriverApplier<EntityHandle>
{
public:
  // theEntity has to be a cartesian point with at least one coordinate, as the static_cast does
  // not check the class. No path returns normally, so the output handle is never set.
  void Apply (const EntityHandle& theEntity, Handle (Standard_Transient)&, Base_GDriverContext&) override
  {
    switch (static_cast<int> (static_cast<const IFCSchema_IfcCartesianPoint&> (*theEntity).Coordinates.at (0))) {
      case 0: throw Standard_Failure ("x");
      // Without a message the failure text has to come from elsewhere; the first test expects the
      // name of the exception class.
      case 1: throw Standard_DomainError();
      case 2: throw std::runtime_error ("y");
      default: throw std::bad_alloc();
    }
  }
};

// Adds the throwing handler to the generator that IFCG_GeneratorHelper::Create sets up. Both tests
// depend on cartesian points reaching this handler.
boost::shared_ptr<Base_GeneratorV2> MakeThrowingGenerator()
{
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create();
  aGenerator->Impl().AddHandledObjectMapper (
    boost::make_shared<ThrowingApplier>(),
    boost::make_shared<Base_ConstantMessageContextProviderV2<EntityHandle>> (""));
  return aGenerator;
}

// Point i gets i % theKinds as its only coordinate, which selects the exception. With 3 kinds
// there is no std::bad_alloc; with 4 every fourth point causes one. Each point is an entity of its
// own, so messages can be counted per source. theKinds must not be 0.
std::vector<EntityHandle> MakePoints (int theCount, int theKinds)
{
  std::vector<EntityHandle> aPoints;
  for (int i = 0; i < theCount; ++i) {
    auto aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
    aPoint->Coordinates.push_back (i % theKinds);
    aPoints.push_back (aPoint);
  }
  return aPoints;
}

TEST (IFCG_LoopParallel, ExceptionsOfHandlersBecomeFailuresOfTheirEntities)
{
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = MakeThrowingGenerator();
  const std::vector<EntityHandle> aPoints = MakePoints (1000, 3);
  // The elements are char because std::vector<bool> packs its flags into shared words, and threads
  // writing neighbouring flags would race. They start at 1, so an index that never ran counts as a
  // wrong success.
  std::vector<char> aPasted (aPoints.size(), 1);
  EXPECT_NO_THROW (IFCG_ParallelFor (
    0, aPoints.size(),
    [&] (std::size_t i) {
      // Each call has its own output handle and writes only its own slot, which leaves the
      // generator as the only object the threads change together.
      Handle (Standard_Transient) anOut;
      aPasted[i] = PasteEntity (*aGenerator, aPoints[i], anOut) ? 1 : 0;
    },
    oneapi::tbb::simple_partitioner()));
  EXPECT_EQ (std::count (aPasted.begin(), aPasted.end(), 1), 0);
  EXPECT_EQ (aGenerator->FailureCount(), 1000u);
  std::map<std::string, int> aTexts;
  std::unordered_map<const Base_HandledObject*, int> aPerEntity;
  // The messages are read after the loop has returned, when no thread adds to them any more.
  for (const Base_GeneratorV2::Message& aMessage : aGenerator->Messages()) {
    ++aTexts[TCollection_AsciiString (aMessage.Text).ToCString()];
    ++aPerEntity[aMessage.Source.get()];
    EXPECT_EQ (aMessage.Gravity, Message_Fail);
  }
  // The indices 0 to 999 taken modulo 3 give 334 zeros, 333 ones and 333 twos.
  EXPECT_EQ (aTexts, (std::map<std::string, int> { { "x", 334 }, { "Standard_DomainError", 333 }, { "y", 333 } }));
  // 1000 messages from 1000 different sources means exactly one for each entity.
  EXPECT_EQ (aPerEntity.size(), 1000u);
}

TEST (IFCG_LoopParallel, OutOfMemoryLeavesTheLoop)
{
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = MakeThrowingGenerator();
  const std::vector<EntityHandle> aPoints = MakePoints (200, 4);
  // Of the 200 points, 50 throw std::bad_alloc. Unlike the other exceptions it must not turn into
  // a message; the parallel loop passes it on to the calling thread. The remaining work may be
  // cancelled then, so nothing is said about how many points ran.
  EXPECT_THROW (IFCG_ParallelFor (0, aPoints.size(),
                                  [&] (std::size_t i) {
                                    Handle (Standard_Transient) anOut;
                                    PasteEntity (*aGenerator, aPoints[i], anOut);
                                  }),
                std::bad_alloc);
}

TEST (IFCG_LoopParallel, EveryIndexRunsOnce)
{
  for (const std::size_t aCount : { std::size_t (0), std::size_t (1), std::size_t (1000) }) {
    // The counters start at zero and are atomic, so an index given to two threads shows up as 2
    // instead of being lost in a race. The count 0 checks that an empty range is accepted.
    std::vector<std::atomic<int>> aRuns (aCount);
    IFCG_ParallelFor (0, aCount, [&] (std::size_t i) { aRuns[i].fetch_add (1); }, oneapi::tbb::auto_partitioner());
    for (const std::atomic<int>& aRun : aRuns) {
      EXPECT_EQ (aRun.load(), 1);
    }
  }
}

}
}
