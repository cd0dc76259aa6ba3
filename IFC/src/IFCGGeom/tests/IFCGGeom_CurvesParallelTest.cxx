// Composite curves that share their parent curves, pasted on several threads through one
// generator (label "parallel": also run under the thread sanitizer).
#include "IFCGGeom_SweptTestSupport.hxx"

#include <IFCG_ParallelFor.hxx>

#include <BaseGGeom_PCurve.hxx>

#include <TColGeom2d_HArray1OfCurve.hxx>

#include <oneapi/tbb/task_arena.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirol {
namespace {

using namespace internal;

//! Ranks of the composites: 100 + k, each over the shared polyline #40 and arc #41 with
//! the senses of k's two low bits, and a composite of the first one reversed.
constexpr int THE_COMPOSITES = 16;

std::string ParallelFixture()
{
  std::string aData =
      "#40=IFCPOLYLINE((#50,#51,#52));#50=IFCCARTESIANPOINT((0.,0.));#51=IFCCARTESIANPOINT((1.,0.));"
      "#52=IFCCARTESIANPOINT((1.,1.));"
      "#41=IFCTRIMMEDCURVE(#53,(IFCPARAMETERVALUE(180.)),(IFCPARAMETERVALUE(270.)),.T.,.PARAMETER.);"
      "#53=IFCCIRCLE(#54,1.);#54=IFCAXIS2PLACEMENT2D(#55,$);#55=IFCCARTESIANPOINT((2.,1.));"
      "#60=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#40);#61=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.F.,#40);"
      "#62=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#41);#63=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.F.,#41);"
      "#64=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.F.,#100);";
  for (int k = 0; k < THE_COMPOSITES; ++k) {
    const int aFirst = k % 2 ? 61 : 60;
    const int aSecond = (k / 2) % 2 ? 63 : 62;
    const std::string aNested = k % 4 == 3 ? ",#64" : "";
    aData += "#" + std::to_string (100 + k) + "=IFCCOMPOSITECURVE((#" + std::to_string (aFirst) + ",#" +
             std::to_string (aSecond) + aNested + "),.F.);";
  }
  return aData;
}

//! Every number that tells a 2D chain apart: per curve its class, parameter range and end points.
std::vector<double> Fingerprint (const Handle (Standard_Transient)& theResult)
{
  std::vector<double> aPrint;
  Handle (TColGeom2d_HArray1OfCurve) aChain = Handle (TColGeom2d_HArray1OfCurve)::DownCast (theResult);
  if (aChain.IsNull()) {
    if (const Handle (BaseGGeom_PCurve) aCurve = Handle (BaseGGeom_PCurve)::DownCast (theResult)) {
      aChain = new TColGeom2d_HArray1OfCurve (1, 1, aCurve->Curve());
    } else {
      return aPrint;
    }
  }
  for (int i = aChain->Lower(); i <= aChain->Upper(); ++i) {
    const Handle (Geom2d_Curve)& aCurve = aChain->Value (i);
    const gp_Pnt2d aStart = aCurve->Value (aCurve->FirstParameter());
    const gp_Pnt2d anEnd = aCurve->Value (aCurve->LastParameter());
    aPrint.insert (aPrint.end(), {static_cast<double> (std::hash<std::string>() (aCurve->DynamicType()->Name())),
                                  aCurve->FirstParameter(), aCurve->LastParameter(), aStart.X(), aStart.Y(),
                                  anEnd.X(), anEnd.Y()});
  }
  return aPrint;
}

TEST (IFCGGeom_CurvesParallel, SharedParentsReversedOnManyThreads)
{
  const std::string aData = ParallelFixture();
  std::vector<std::uint64_t> aRanks;
  for (int k = 0; k < THE_COMPOSITES; ++k) {
    aRanks.push_back (100 + k);
  }
  aRanks.push_back (40);
  aRanks.push_back (41);

  // The serial run.
  std::vector<std::vector<double>> anExpected;
  {
    const SweptFixture aFixture (aData, 1000.0, 3.14159265358979323846 / 180.0);
    for (const std::uint64_t aRank : aRanks) {
      anExpected.push_back (Fingerprint (aFixture.Paste (aRank)));
      ASSERT_FALSE (anExpected.back().empty()) << aRank;
    }
    EXPECT_TRUE (IFCGGeom_Messages (*aFixture.Generator).empty());
  }

  oneapi::tbb::task_arena anArena (8);
  for (int aRun = 0; aRun < 50; ++aRun) {
    SCOPED_TRACE (aRun);
    const SweptFixture aFixture (aData, 1000.0, 3.14159265358979323846 / 180.0);
    std::vector<std::vector<double>> aPrints (aRanks.size());
    // Each composite twice, so that the pastes of shared parents and of the composites
    // themselves meet on different threads.
    anArena.execute ([&] {
      IFCG_ParallelFor (0, 2 * aRanks.size(), [&] (std::size_t i) {
        const std::size_t anIndex = i % aRanks.size();
        std::vector<double> aPrint = Fingerprint (aFixture.Paste (aRanks[anIndex]));
        if (i < aRanks.size()) {
          aPrints[anIndex] = std::move (aPrint);
        }
      });
    });
    for (std::size_t i = 0; i < aRanks.size(); ++i) {
      EXPECT_EQ (aPrints[i], anExpected[i]) << aRanks[i];
    }
    // The shared parents' own results afterwards, as the serial run made them.
    EXPECT_EQ (Fingerprint (aFixture.Paste (40)), anExpected[THE_COMPOSITES]);
    EXPECT_EQ (Fingerprint (aFixture.Paste (41)), anExpected[THE_COMPOSITES + 1]);
    EXPECT_TRUE (IFCGGeom_Messages (*aFixture.Generator).empty());
  }
}

}
}
