// The surface-curve swept solids of the corpus: each converts to a valid solid of positive
// volume or ends as a reported failure of its own.
#include "IFCGGeom_SweptTestSupport.hxx"

#include <IFCSchema_IfcSurfaceCurveSweptAreaSolid.hxx>

#include <gtest/gtest.h>

#include <string>

using namespace mirol;
using namespace mirol::internal;

TEST (IFCGGeom_SweepsCorpusTest, SurfaceCurveSweptSolids)
{
  InitDrivers();
  IFCRM_Parser aParser;
  const std::string aPath = std::string (MIROL_CORPUS_DIR) + "/surface-curve-swept.ifc";
  ASSERT_TRUE (aParser.Parse (Base_UTF16String (aPath.c_str())));
  const std::shared_ptr<IFCBase_Model> aModel = aParser.Model();
  // The file's own unit (metres) and millimetres.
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
      EXPECT_GT (IFCGGeom_Volume (aPasted.Shape), 0.0);
    }
    EXPECT_EQ (aSolids, 7);
    // Over the closed parapet ring, the pipe builder gives up in millimetres (#2920, #2922).
    EXPECT_EQ (aConverted, aCoef == 1.0 ? 7 : 5);
  }
}
