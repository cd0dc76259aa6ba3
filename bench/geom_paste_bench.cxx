// geom_paste_bench: timings of the geometry generator framework, one JSON line.
//
//   geom_paste_bench [--threads N]
//
// cached_paste_ns: one paste that finds a bound result, on one thread (mean of 1,000,000
// pastes over 10,000 entities); cached_pastes_threads_s: 1,000,000 such pastes spread over
// N threads (default 8), wall time; pool_100k_points_ms: 100,000 distinct points through
// a vertex pool (random in a 10 m cube), then the same points again (pool_100k_repeat_ms,
// all found), then as 100 bodies of 1,000 points with a pool each (pool_100_bodies_of_1k_ms).

#include "bench_CountOption.hxx"

#include <IFCG_GeneratorContext.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>

#include <Base_ConstantMessageContextProviderV2.hxx>
#include <Base_GDriverApplier.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS_HShape.hxx>

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace mirol::internal;

namespace {

using EntityHandle = boost::intrusive_ptr<Base_HandledObject>;

class VertexApplier : public Base_GDriverApplier<EntityHandle>
{
public:
  void Apply (const EntityHandle&, Handle (Standard_Transient)& theResult, Base_GDriverContext&) override
  {
    theResult = new TopoDS_HShape (BRepBuilderAPI_MakeVertex (gp_Pnt (0, 0, 0)));
  }
};

double Seconds (std::chrono::steady_clock::time_point theStart)
{
  return std::chrono::duration<double> (std::chrono::steady_clock::now() - theStart).count();
}

}

int main (int theArgc, char** theArgv)
{
  int aThreads = 8;
  if (!BenchParseCountOption (theArgc, theArgv, 1, "--threads", aThreads)) {
    std::fprintf (stderr, "usage: geom_paste_bench [--threads N]\n");
    return 2;
  }
  constexpr std::size_t anEntityCount = 10000;
  constexpr std::size_t aPasteCount = 1000000;

  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create();
  aGenerator->Impl().AddHandledObjectMapper (
    boost::make_shared<VertexApplier>(), boost::make_shared<Base_ConstantMessageContextProviderV2<EntityHandle>> (""));
  std::vector<EntityHandle> anEntities;
  for (std::size_t i = 0; i < anEntityCount; ++i) {
    anEntities.push_back (MakeEntity<IFCSchema_IfcCartesianPoint>());
    Handle (Standard_Transient) aResult;
    PasteEntity (*aGenerator, anEntities.back(), aResult); // bind every result first
  }

  // One thread, bound results.
  std::size_t aFound = 0;
  auto aStart = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < aPasteCount; ++i) {
    Handle (Standard_Transient) aResult;
    aFound += PasteEntity (*aGenerator, anEntities[i % anEntityCount], aResult) ? 1 : 0;
  }
  const double aSingle = Seconds (aStart);

  // The same number of pastes over several threads.
  std::vector<std::size_t> aFoundPerThread (static_cast<std::size_t> (aThreads), 0);
  aStart = std::chrono::steady_clock::now();
  {
    std::vector<std::thread> aPool;
    for (int t = 0; t < aThreads; ++t) {
      aPool.emplace_back ([&, t] {
        const std::size_t aShare = aPasteCount / static_cast<std::size_t> (aThreads);
        std::size_t aLocal = 0;
        for (std::size_t i = 0; i < aShare; ++i) {
          Handle (Standard_Transient) aResult;
          aLocal += PasteEntity (*aGenerator, anEntities[(i * 7 + static_cast<std::size_t> (t)) % anEntityCount], aResult);
        }
        aFoundPerThread[static_cast<std::size_t> (t)] = aLocal;
      });
    }
    for (std::thread& aThread : aPool) {
      aThread.join();
    }
  }
  const double aParallel = Seconds (aStart);
  for (const std::size_t aLocal : aFoundPerThread) {
    aFound += aLocal;
  }

  // 100,000 points through the pool (coordinates in mm, spread over a 10 m cube).
  std::mt19937_64 aRandom (42);
  std::uniform_real_distribution<double> aCoord (-5000.0, 5000.0);
  std::vector<gp_Pnt> aPoints;
  for (int i = 0; i < 100000; ++i) {
    aPoints.emplace_back (aCoord (aRandom), aCoord (aRandom), aCoord (aRandom));
  }
  IFCG_GeneratorContext aContext (nullptr, 1e-7);
  std::size_t aMade = 0;
  aStart = std::chrono::steady_clock::now();
  for (const gp_Pnt& aPoint : aPoints) {
    Handle (TopoDS_HShape) aVertex;
    aMade += aContext.FindOrMakeVertex (aVertex, aPoint).IsNull() ? 0 : 1;
  }
  const double aPool = Seconds (aStart);
  aStart = std::chrono::steady_clock::now();
  for (const gp_Pnt& aPoint : aPoints) {
    Handle (TopoDS_HShape) aVertex;
    aMade += aContext.FindOrMakeVertex (aVertex, aPoint).IsNull() ? 0 : 1;
  }
  const double aPoolAgain = Seconds (aStart);
  // The same points as 100 bodies of 1,000 points each, a pool per body.
  aStart = std::chrono::steady_clock::now();
  for (std::size_t b = 0; b < 100; ++b) {
    IFCG_GeneratorContext aBodyContext (nullptr, 1e-7);
    for (std::size_t i = b * 1000; i < (b + 1) * 1000; ++i) {
      Handle (TopoDS_HShape) aVertex;
      aMade += aBodyContext.FindOrMakeVertex (aVertex, aPoints[i]).IsNull() ? 0 : 1;
    }
  }
  const double aBodies = Seconds (aStart);

  std::printf ("{\"cached_paste_ns\":%.1f,\"cached_pastes_threads_s\":%.4f,\"threads\":%d,"
               "\"pool_100k_points_ms\":%.2f,\"pool_100k_repeat_ms\":%.2f,\"pool_100_bodies_of_1k_ms\":%.2f,\"found\":%zu,\"vertices\":%zu}\n",
               aSingle / static_cast<double> (aPasteCount) * 1e9, aParallel, aThreads, aPool * 1e3, aPoolAgain * 1e3, aBodies * 1e3,
               aFound, aMade);
  return 0;
}
