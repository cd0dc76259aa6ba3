// The surface-curve swept solids of the corpus: each converts to a valid solid of positive
// volume, the same in the file's unit and in millimetres, or ends as a reported failure of
// its own.
#include "IFCGGeom_SweptTestSupport.hxx"

#include <IFCSchema_IfcSurfaceCurveSweptAreaSolid.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace mirol;
using namespace mirol::internal;

TEST (IFCGGeom_SweepsCorpusTest, SurfaceCurveSweptSolids)
{
  MIROL_REQUIRE_SHARED();
  const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadCorpusFile ("surface-curve-swept.ifc");
  ASSERT_TRUE (aModel);
  // The file's own unit (metres) and millimetres.
  std::map<std::uint64_t, double> aVolumes;
  for (const double aCoef : {1.0, 1000.0}) {
    SCOPED_TRACE (aCoef);
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCGGeom_MakeGenerator (aCoef);
    int aSolids = 0, aConverted = 0;
    for (const auto& anEntry : aModel->Entities()) {
      if (!dynamic_cast<const IFCSchema_IfcSurfaceCurveSweptAreaSolid*> (anEntry.Entity.get())) {
        continue;
      }
      ++aSolids;
      const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (*aGenerator, aModel, anEntry.Key);
      SCOPED_TRACE (anEntry.Key);
      if (!aPasted.IsPasted) {
        EXPECT_EQ (aPasted.Messages.empty(), false);
        continue;
      }
      ++aConverted;
      EXPECT_TRUE (BRepCheck_Analyzer (aPasted.Shape, true).IsValid());
      const double aVolume = IFCGGeom_Volume (aPasted.Shape);
      EXPECT_GT (aVolume, 0.0);
      // The same solid in either unit.
      const auto aFound = aVolumes.find (anEntry.Key);
      if (aFound == aVolumes.end()) {
        aVolumes[anEntry.Key] = aVolume / (aCoef * aCoef * aCoef);
      } else {
        EXPECT_NEAR (aVolume / (aCoef * aCoef * aCoef), aFound->second, 1e-6 * aFound->second);
      }
    }
    EXPECT_EQ (aSolids, 7);
    EXPECT_EQ (aConverted, 7);
  }
}
