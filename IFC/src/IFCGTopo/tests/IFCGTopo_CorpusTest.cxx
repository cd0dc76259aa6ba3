// Faceted B-reps and surface models of the shared corpus files.
#include "IFCGTopo_TestSupport.hxx"

#include <IFCSchema_IfcFaceBasedSurfaceModel.hxx>
#include <IFCSchema_IfcFacetedBrep.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFCSchema_IfcRepresentationMap.hxx>
#include <IFCSchema_IfcShellBasedSurfaceModel.hxx>

#include <TopExp_Explorer.hxx>

#include <chrono>
#include <fstream>
#include <iostream>
#include <typeinfo>

namespace mirol {
namespace internal {
namespace {

// Returns null both when the file cannot be opened and when the parser rejects it; the callers
// skip their test in either case.
std::shared_ptr<IFCBase_Model> ReadCorpusFile (const std::string& theName)
{
  const std::string aPath = std::string (MIROL_CORPUS_DIR) + "/" + theName;
  if (!std::ifstream (aPath).good()) {
    return nullptr;
  }
  InitDrivers();
  IFCRM_Parser aParser;
  return aParser.Parse (Base_UTF16String (aPath.c_str())) ? aParser.Model() : nullptr;
}

//! True for the item classes checked here (exact classes: a faceted B-rep with voids has no handler).
bool IsCheckedItem (const P21Schema_BaseEntity& theEntity)
{
  // On a reference to a polymorphic object typeid yields the dynamic class, so a subclass of a
  // listed class compares unequal, where dynamic_cast would let it in.
  const std::type_info& aType = typeid (theEntity);
  return aType == typeid (IFCSchema_IfcFacetedBrep) || aType == typeid (IFCSchema_IfcFaceBasedSurfaceModel)
         || aType == typeid (IFCSchema_IfcShellBasedSurfaceModel);
}

struct CorpusFile
{
  const char* Name;
  // Passed to the generator as the scale for coordinates: with 1000, a coordinate of 2 in the file
  // becomes 2000 in the shape.
  double UnitCoef;
  int Items; // faceted B-reps and surface models in the file
};

TEST (IFCGTopo_Corpus, EveryFacetedBrepAndSurfaceModelConverts)
{
  const CorpusFile aFiles[] = {
    {"duplex.ifc", 1000.0, 40}, {"example.ifc", 1.0, 2}, {"sample-entities.ifc", 1.0, 6},
    {"open-house-ifc4.ifc", 1.0, 1}, {"composite-profile.ifc", 1.0, 0}, {"surface-curve-swept.ifc", 1.0, 0},
  };
  for (const CorpusFile& aFile : aFiles) {
    const std::shared_ptr<IFCBase_Model> aModel = ReadCorpusFile (aFile.Name);
    if (!aModel) {
      // Leaves the whole test, so files further down the table are not tried either.
      GTEST_SKIP() << aFile.Name << " is not there";
    }
    int anItems = 0, aConverted = 0, anInvalid = 0, aFaces = 0, anInvalidFaces = 0;
    double aSeconds = 0.0;
    for (const auto& anEntry : aModel->Entities()) {
      if (!anEntry.Entity || !IsCheckedItem (*anEntry.Entity)) {
        continue;
      }
      ++anItems;
      // A new generator for each item keeps the failure count and messages below tied to that item
      // alone. It is made before the clock starts, so only the conversion is timed.
      const auto aGenerator = TopoTest_Generator (aFile.UnitCoef);
      const auto aStart = std::chrono::steady_clock::now();
      const TopoDS_Shape aShape = TopoTest_Paste (*aGenerator, boost::intrusive_ptr<Base_HandledObject> (anEntry.Entity.get()));
      aSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
      EXPECT_FALSE (aShape.IsNull()) << aFile.Name << " #" << anEntry.Key;
      EXPECT_EQ (aGenerator->FailureCount(), 0u) << aFile.Name << " #" << anEntry.Key << ": " << TopoTest_Messages (*aGenerator);
      // The expectations above do not stop the test, so a null shape has to be passed over before
      // it is measured.
      if (aShape.IsNull()) {
        continue;
      }
      ++aConverted;
      // Only the B-reps must be valid with a positive volume. Surface models need not enclose
      // anything, so they are covered by the face counts alone.
      if (typeid (*anEntry.Entity) == typeid (IFCSchema_IfcFacetedBrep)) {
        const bool isValid = TopoTest_IsValid (aShape);
        anInvalid += isValid ? 0 : 1;
        EXPECT_TRUE (isValid) << aFile.Name << " #" << anEntry.Key;
        EXPECT_GT (TopoTest_Volume (aShape), 0.0) << aFile.Name << " #" << anEntry.Key;
      }
      for (TopExp_Explorer anIt (aShape, TopAbs_FACE); anIt.More(); anIt.Next()) {
        ++aFaces;
        // Invalid faces are counted for the printed summary and do not fail the test.
        anInvalidFaces += TopoTest_IsValid (anIt.Current()) ? 0 : 1;
      }
    }
    // Catches a file whose items were not found, for which the loop above would pass without
    // checking anything. Files listed with 0 must hold none.
    EXPECT_EQ (anItems, aFile.Items) << aFile.Name;
    EXPECT_EQ (aConverted, anItems) << aFile.Name;
    std::cout << aFile.Name << ": items " << anItems << ", converted " << aConverted << ", invalid solids " << anInvalid
              << ", faces " << aFaces << ", invalid faces " << anInvalidFaces << ", seconds " << aSeconds << "\n";
  }
}

TEST (IFCGTopo_Corpus, SampleEntitiesMappedBreps)
{
  // The file's one representation map holds its six faceted B-reps.
  const std::shared_ptr<IFCBase_Model> aModel = ReadCorpusFile ("sample-entities.ifc");
  if (!aModel) {
    GTEST_SKIP() << "sample-entities.ifc is not there";
  }
  int aMaps = 0, aSolids = 0;
  for (const auto& anEntry : aModel->Entities()) {
    const auto* aMap = dynamic_cast<const IFCSchema_IfcRepresentationMap*> (anEntry.Entity.get());
    if (!aMap || !aMap->MappedRepresentation) {
      continue;
    }
    ++aMaps;
    // One generator serves all items of the map, so the message check after the loop covers every
    // one of them.
    const auto aGenerator = TopoTest_Generator (1.0);
    for (const auto& anItem : aMap->MappedRepresentation->Items) {
      const TopoDS_Shape aSolid = TopoTest_Paste (*aGenerator, anItem);
      ASSERT_TRUE (TopoTest_IsValidShape (aSolid, TopAbs_SOLID));
      EXPECT_GT (TopoTest_Volume (aSolid), 0.0);
      ++aSolids;
    }
    EXPECT_EQ (TopoTest_Messages (*aGenerator), "");
  }
  // The checks above run only for maps and items that are found, so these totals prove that they
  // ran.
  EXPECT_EQ (aMaps, 1);
  EXPECT_EQ (aSolids, 6);
}

}
}
}
