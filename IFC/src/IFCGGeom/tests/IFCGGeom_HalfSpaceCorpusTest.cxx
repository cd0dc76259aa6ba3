// Clippings by half-spaces and tessellated face sets of the real files of the corpus.
#include "../../IFCGTopo/tests/IFCGTopo_TestSupport.hxx"
#include "IFCGGeom_TestData.hxx"

#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcHalfSpaceSolid.hxx>
#include <IFCSchema_IfcTessellatedFaceSet.hxx>

#include <BRepCheck_Analyzer.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace mirol;
using namespace mirol::internal;

// Every boolean whose second operand is a half-space converts to valid solids no larger than
// its first operand; every face set converts to a valid shell. The files' own units.
TEST (IFCGGeom_HalfSpaceCorpus, ClippingsAndFaceSetsConvert)
{
  const double aDegree = 0.017453292519943295;
  struct File
  {
    const char* Name;
    double UnitCoef;
    double AngleCoef;
    int Clippings;
    int FaceSets;
  };
  const File aFiles[] = {
    {"duplex.ifc", 1000.0, aDegree, 7, 0},
    {"open-house-ifc4.ifc", 1.0, aDegree, 2, 0},
    {"example.ifc", 1.0, aDegree, 1, 0},
    {"surface-curve-swept.ifc", 1000.0, 1.0, 0, 23},
  };
  for (const File& aFile : aFiles) {
    SCOPED_TRACE (aFile.Name);
    const std::string aPath = std::string (MIROL_CORPUS_DIR) + "/" + aFile.Name;
    if (!std::filesystem::exists (aPath)) {
      continue;
    }
    const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadCorpusFile (aFile.Name);
    ASSERT_TRUE (aModel);
    int aClippings = 0;
    int aFaceSets = 0;
    for (const auto& anEntry : aModel->Entities()) {
      const auto* aBoolean = dynamic_cast<const IFCSchema_IfcBooleanResult*> (anEntry.Entity.get());
      const auto* aFaceSet = dynamic_cast<const IFCSchema_IfcTessellatedFaceSet*> (anEntry.Entity.get());
      const bool isClipping =
        aBoolean != nullptr && dynamic_cast<const IFCSchema_IfcHalfSpaceSolid*> (aBoolean->SecondOperand.Entity().get());
      if (!isClipping && aFaceSet == nullptr) {
        continue;
      }
      SCOPED_TRACE ("#" + std::to_string (anEntry.Entity->Rank()));
      const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create (
        Base_UTF16String ("test"), std::make_shared<IFC_ReaderParametersImpl>(), nullptr, 1e-7, aFile.UnitCoef,
        aFile.AngleCoef);
      const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (*aGenerator, aModel, anEntry.Entity->Rank());
      ASSERT_TRUE (aPasted.IsPasted);
      EXPECT_TRUE (aPasted.Messages.empty()) << aPasted.Messages.front();
      EXPECT_TRUE (BRepCheck_Analyzer (aPasted.Shape).IsValid());
      if (aFaceSet != nullptr) {
        ++aFaceSets;
        EXPECT_EQ (aPasted.Shape.ShapeType(), TopAbs_SHELL);
        continue;
      }
      ++aClippings;
      EXPECT_GE (TopoTest_Count (aPasted.Shape, TopAbs_SOLID), 1);
      const IFCGGeom_Pasted aFirst = IFCGGeom_Paste (*aGenerator, aModel, aBoolean->FirstOperand.Entity()->Rank());
      ASSERT_TRUE (aFirst.IsPasted);
      // A tool may only touch its operand (a wall's end face): nothing is taken then.
      EXPECT_LE (IFCGGeom_Volume (aPasted.Shape), IFCGGeom_Volume (aFirst.Shape) * (1.0 + 1e-9));
      EXPECT_GT (IFCGGeom_Volume (aPasted.Shape), 0.0);
    }
    EXPECT_EQ (aClippings, aFile.Clippings);
    EXPECT_EQ (aFaceSets, aFile.FaceSets);
  }
}
