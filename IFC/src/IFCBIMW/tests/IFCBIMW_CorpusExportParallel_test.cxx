// duplex.ifc read, transferred with its geometry and written in both versions with the writer's
// parallel part loop: every part converts, elements get mapped shapes, and the IFC2X3 file
// carries no advanced B-rep. Run under the thread sanitizer as well.

#include "IFCBIMW_TestTools.hxx"
#include <Base_SharedTestData.hxx>

#include <ModelData_BIMModel.hxx>

#include <filesystem>

namespace ifcbimwtest {

TEST (IFCBIMW_CorpusExportParallel, DuplexInBothVersions)
{
  MIROL_REQUIRE_SHARED();
  const std::string anIn = (std::filesystem::path (MIROL_CORPUS_DIR) / "duplex.ifc").string();
  IFC_Reader aReader;
  ASSERT_TRUE (aReader.ReadFile (Base_UTF16String (anIn.c_str())));
  ModelData_BIMModel aModel;
  ASSERT_TRUE (aReader.Transfer (aModel));

  for (const int aVersion : {0, 1}) {
    SCOPED_TRACE (aVersion);
    IFC_Writer aWriter;
    aWriter.Parameters().Version() = static_cast<IFC_WriterParameters::VersionType> (aVersion);
    aWriter.Parameters().NoTimestamp() = true;
    ASSERT_TRUE (aWriter.Transfer (aModel));
    const std::string aPath = TestPath ("duplex_parallel_" + std::to_string (aVersion) + ".ifc");
    ASSERT_TRUE (aWriter.WriteFile (Base_UTF16String (aPath.c_str())));

    const ReadBack aBack = ReadFile (aPath);
    EXPECT_GT (aBack.All<IFCSchema_IfcMappedItem>().size(), 100u);
    EXPECT_GT (aBack.All<IFCSchema_IfcRepresentationMap>().size(), 10u);
    EXPECT_GT (aBack.All<IFCSchema_IfcStyledItem>().size(), 10u);
    const std::size_t anAdvanced = aBack.All<IFCSchema_IfcAdvancedBrep>().size();
    if (aVersion == 0) {
      EXPECT_EQ (anAdvanced, 0u);
    }
  }
}

} // namespace ifcbimwtest
