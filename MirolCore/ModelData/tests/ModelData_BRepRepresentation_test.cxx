// B-rep representations: bodies and their types, appearances, providers run exactly once
// (also from many threads and from inside oneTBB loops), cancelled feeds. Suites whose
// name ends in "Parallel" run threads (label "parallel", thread sanitizer).

#include <Algo_Shape.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Part.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

TopoDS_Shape Box (double theSize = 10.0)
{
  return BRepPrimAPI_MakeBox (theSize, theSize, theSize).Shape();
}

//! Counts its runs and adds theCount boxes; optionally runs a nested oneTBB loop.
class CountingProvider : public ModelData_BRepRepresentationImpl::Provider
{
public:
  explicit CountingProvider (int theCount = 1, bool theNested = false) : myCount (theCount), myNested (theNested) {}

  void Feed (ModelData_BRepRepresentation& theRep, Base_ProgressStatus& theStatus) const override
  {
    ++Runs;
    Canceled = theStatus.WasCanceled();
    std::vector<TopoDS_Shape> aShapes (myCount);
    if (myNested) {
      oneapi::tbb::parallel_for (oneapi::tbb::blocked_range<int> (0, myCount),
                                 [&] (const oneapi::tbb::blocked_range<int>& theRange) {
                                   for (int i = theRange.begin(); i != theRange.end(); ++i) {
                                     aShapes[i] = Box (1.0 + i);
                                   }
                                 });
    } else {
      for (int i = 0; i < myCount; ++i) {
        aShapes[i] = Box (1.0 + i);
      }
    }
    for (const TopoDS_Shape& aShape : aShapes) {
      theRep.Add (aShape);
    }
  }

  mutable std::atomic<int> Runs {0};
  mutable std::atomic<bool> Canceled {false};

private:
  int myCount;
  bool myNested;
};

//! A provider of the base kind (fed without a status).
class PlainProvider : public ModelData_BRepRepresentation::Provider
{
public:
  void Feed (ModelData_BRepRepresentation& theRep) const override { theRep.Add (Box()); }
};

}

TEST (ModelData_BRepRepresentation, BodyTypeByHighestDimensionContent)
{
  const TopoDS_Shape aBox = Box();
  const TopoDS_Shape aShell = TopExp_Explorer (aBox, TopAbs_SHELL).Current();
  const TopoDS_Shape aWire = BRepBuilderAPI_MakePolygon (gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), gp_Pnt (1, 1, 0)).Wire();
  const TopoDS_Shape aVertex = BRepBuilderAPI_MakeVertex (gp_Pnt (1, 2, 3)).Vertex();
  struct Case
  {
    const char* Name;
    TopoDS_Shape Shape;
    ModelData_Body::BodyTypeEnum Type;
  };
  const Case aCases[] = {
    {"solid", aBox, ModelData_Body::Solid},
    {"shell", aShell, ModelData_Body::Sheet},
    {"wire", aWire, ModelData_Body::Wireframe},
    {"vertex", aVertex, ModelData_Body::Acorn},
    {"compound of two solids", Algo_Shape::MakeCompound ({aBox, Box (5.0)}), ModelData_Body::Solid},
    {"compound of a wire and a vertex", Algo_Shape::MakeCompound ({aWire, aVertex}), ModelData_Body::Wireframe},
    {"empty compound", Algo_Shape::MakeCompound ({}), ModelData_Body::Undefined},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    ModelData_BRepRepresentation aRep;
    const ModelData_Shape anAdded = aRep.Add (aCase.Shape);
    const ModelData_BodyList aBodies = aRep.Get();
    ASSERT_EQ (aBodies.Size(), 1u); // one body per Add, compounds are not split
    EXPECT_EQ (aBodies.Element (0).BodyType(), aCase.Type);
    EXPECT_TRUE (aBodies.Element (0).Shape().ToOCC().IsEqual (aCase.Shape));
    EXPECT_TRUE (anAdded.ToOCC().IsEqual (aCase.Shape));
  }
}

TEST (ModelData_BRepRepresentation, AddAppearancesAndNull)
{
  ModelData_BRepRepresentation aRep;
  EXPECT_TRUE (aRep.IsNull());
  EXPECT_TRUE (aRep.Add (TopoDS_Shape()).IsNull());
  EXPECT_EQ (aRep.Get().Size(), 0u);
  const TopoDS_Shape aBox = Box();
  const ModelData_Shape aBody = aRep.Add (aBox);
  EXPECT_FALSE (aRep.IsNull());
  const ModelData_Appearance aRed (ModelData_Color (1.f, 0.f, 0.f, 1.f));
  const ModelData_Appearance aBlue (ModelData_Color (0.f, 0.f, 1.f, 1.f));
  aRep.SetAppearance (aBody, aRed);
  const TopoDS_Shape aFace = TopExp_Explorer (aBox, TopAbs_FACE).Current();
  aRep.SetAppearance (aFace, aBlue);
  EXPECT_EQ (aRep.Appearance (aBox), aRed);
  EXPECT_EQ (aRep.Appearance (aFace.Reversed()), aBlue); // matched by TShape and location
  EXPECT_TRUE (aRep.Appearance (Box()).IsNull());
  // Copies share the representation; a failed downcast holds none.
  const ModelData_BRepRepresentation aCopy = aRep;
  EXPECT_EQ (aCopy, aRep);
  EXPECT_EQ (aCopy.Get().Size(), 1u);
  EXPECT_TRUE (ModelData_BRepRepresentation (ModelData_Appearance (ModelData_Color())).IsNull());
}

TEST (ModelData_BRepRepresentation, ProvidersRunOnceThroughFeedThenGet)
{
  ModelData_BRepRepresentation aRep;
  const auto aProvider = std::make_shared<CountingProvider> (2);
  aRep.AddProvider (aProvider);
  aRep.AddProvider (std::make_shared<PlainProvider>());
  EXPECT_FALSE (aRep.IsNull());
  Base_ProgressStatus aStatus;
  aRep.Impl<ModelData_BRepRepresentationImpl>()->FeedProviders (aStatus);
  EXPECT_EQ (aProvider->Runs, 1);
  EXPECT_EQ (aRep.Get().Size(), 3u);
  EXPECT_EQ (aRep.Get().Size(), 3u);
  aRep.Impl<ModelData_BRepRepresentationImpl>()->FeedProviders (aStatus);
  EXPECT_EQ (aProvider->Runs, 1);
  EXPECT_EQ (aRep.Get().Size(), 3u);
}

// A part's B-rep slot: none until a representation is added; the part shares it, and the
// representation's provider runs when the bodies are first asked for through the part.
TEST (ModelData_BRepRepresentation, PartSlot)
{
  ModelData_Part aPart (Base_UTF16String ("p"));
  EXPECT_TRUE (aPart.BRepRepresentation().IsNull());
  EXPECT_EQ (aPart.BRepRepresentation().Get().Size(), 0u);
  ModelData_BRepRepresentation aRep;
  const auto aProvider = std::make_shared<CountingProvider> (2);
  aRep.AddProvider (aProvider);
  aPart.AddRepresentation (aRep);
  EXPECT_EQ (aPart.BRepRepresentation(), aRep);
  EXPECT_EQ (aProvider->Runs, 0);
  EXPECT_EQ (aPart.BRepRepresentation().Get().Size(), 2u);
  EXPECT_EQ (aRep.Get().Size(), 2u);
  EXPECT_EQ (aProvider->Runs, 1);
}

// A cancelled status feeds nothing and leaves the providers to a later Get, which builds
// the bodies in full; a feed cancelled on the way counts as done.
TEST (ModelData_BRepRepresentation, CancelledFeedLeavesProvidersPending)
{
  ModelData_BRepRepresentation aRep;
  const auto aProvider = std::make_shared<CountingProvider> (3);
  aRep.AddProvider (aProvider);
  Base_ProgressStatus aCancelled;
  aCancelled.Cancel();
  aRep.Impl<ModelData_BRepRepresentationImpl>()->FeedProviders (aCancelled);
  EXPECT_EQ (aProvider->Runs, 0);
  EXPECT_TRUE (aRep.Impl<ModelData_BRepRepresentationImpl>()->HasPendingProviders());
  EXPECT_EQ (aRep.Get().Size(), 3u);
  EXPECT_EQ (aProvider->Runs, 1);
  EXPECT_FALSE (aProvider->Canceled);
}

// 16 threads ask one representation for its bodies at once: the provider runs once and
// every thread sees the same bodies.
TEST (ModelData_BRepRepresentationParallel, ConcurrentGetRunsProviderOnce)
{
  ModelData_BRepRepresentation aRep;
  const auto aProvider = std::make_shared<CountingProvider> (5);
  aRep.AddProvider (aProvider);
  std::vector<ModelData_BodyList> aLists (16);
  std::atomic<int> aReady (0);
  std::vector<std::thread> aThreads;
  for (std::size_t t = 0; t < aLists.size(); ++t) {
    aThreads.emplace_back ([&, t] {
      ++aReady;
      while (aReady.load() < static_cast<int> (aLists.size())) {
        std::this_thread::yield();
      }
      aLists[t] = aRep.Get();
    });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  EXPECT_EQ (aProvider->Runs, 1);
  for (const ModelData_BodyList& aList : aLists) {
    ASSERT_EQ (aList.Size(), 5u);
    for (std::size_t i = 0; i < aList.Size(); ++i) {
      EXPECT_TRUE (aList.Element (i).Shape().ToOCC().IsEqual (aLists[0].Element (i).Shape().ToOCC()));
    }
  }
}

// Get inside the tasks of a oneTBB loop over representations that share one, whose
// provider runs a nested loop: a thread waiting in the nested loop must not take an outer
// task that asks the same representation (it would wait for itself). Ends under the
// CTest timeout.
TEST (ModelData_BRepRepresentationParallel, GetInsideNestedOneTBBLoopsEnds)
{
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "oneTBB is not instrumented: its task hand-offs read as races under the thread sanitizer";
#else
  for (int aRound = 0; aRound < 20; ++aRound) {
    ModelData_BRepRepresentation aShared;
    const auto aSharedProvider = std::make_shared<CountingProvider> (64, true);
    aShared.AddProvider (aSharedProvider);
    std::vector<ModelData_BRepRepresentation> aReps (32);
    std::vector<std::shared_ptr<CountingProvider>> aProviders;
    for (ModelData_BRepRepresentation& aRep : aReps) {
      aProviders.push_back (std::make_shared<CountingProvider> (16, true));
      aRep.AddProvider (aProviders.back());
    }
    std::atomic<std::size_t> aTotal (0);
    oneapi::tbb::parallel_for (oneapi::tbb::blocked_range<std::size_t> (0, aReps.size() * 2, 1),
                               [&] (const oneapi::tbb::blocked_range<std::size_t>& theRange) {
                                 for (std::size_t i = theRange.begin(); i != theRange.end(); ++i) {
                                   const ModelData_BRepRepresentation& aRep =
                                     i % 2 == 0 ? aShared : aReps[i / 2];
                                   aTotal += aRep.Get().Size();
                                 }
                               });
    EXPECT_EQ (aSharedProvider->Runs, 1);
    for (const auto& aProvider : aProviders) {
      EXPECT_EQ (aProvider->Runs, 1);
    }
    EXPECT_EQ (aTotal.load(), aReps.size() * 64 + aReps.size() * 16);
  }
#endif
}
