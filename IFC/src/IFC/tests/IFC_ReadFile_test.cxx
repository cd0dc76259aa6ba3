/*
 * Writes small IFC files and reads them back to check what a reader keeps when a read fails. A
 * reader holds the entity model of its last successful read; a refused, missing, unsupported or
 * cancelled file leaves that same object in place, and only the next success replaces it. The last
 * test reads larger shared sample files and checks only a lower bound on their entity counts.
 */
#include <IFC_Reader.hxx>
#include <IFC_Reader_Private.hxx>

#include <BaseError_UnsupportedVersion.hxx>
#include <IFCBase_Model.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_Model.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace mirol {

namespace {

//! A small IFC file in the test's own folder.
std::string WriteIFC (const std::string& theName, const std::string& theSchema, int thePointCount,
                      bool theWithMagic = true)
{
  const std::filesystem::path aDir = std::filesystem::path (MIROL_BINARY_DIR) / "IFC_ReadFile_test";
  std::filesystem::create_directories (aDir);
  const std::filesystem::path aPath = aDir / theName;
  // Truncating lets a name be used again, as d.ifc is for two schemas. The stream is closed when
  // the function returns, so the caller gets the path of a complete file.
  std::ofstream aFile (aPath, std::ios::binary | std::ios::trunc);
  if (theWithMagic) {
    aFile << "ISO-10303-21;\n";
  }
  aFile << "HEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
           "FILE_NAME('" << theName << "','2026-01-01T00:00:00',(''),(''),'','','');\n"
           "FILE_SCHEMA(('" << theSchema << "'));\nENDSEC;\nDATA;\n";
  // Each point is one entity, so a successful read gives exactly thePointCount entities. The dot
  // after the number makes it a STEP real: i = 2 writes #2=IFCCARTESIANPOINT((2.,0.,0.)).
  for (int i = 1; i <= thePointCount; ++i) {
    aFile << "#" << i << "=IFCCARTESIANPOINT((" << i << ".,0.,0.));\n";
  }
  aFile << "ENDSEC;\nEND-ISO-10303-21;\n";
  return aPath.string();
}

}

TEST (IFC_ReadFile, FailedReadsKeepTheModelOfTheLastSuccessfulOne)
{
  IFC_Reader aReader;
  ASSERT_TRUE (aReader.ReadFile (Base_UTF16String (WriteIFC ("a.ifc", "IFC4", 3))));
  const std::shared_ptr<internal::IFCBase_Model> aModelA = aReader.EntityModel();
  ASSERT_TRUE (aModelA);
  EXPECT_EQ (aModelA->Entities().size(), 3u);

  // A file without its opening ISO-10303-21 line and a missing file both make the read return
  // false, whereas the unknown schema below throws. Comparing the pointers shows that the model is
  // the same object, not an equal one read again.
  EXPECT_FALSE (aReader.ReadFile (Base_UTF16String (WriteIFC ("b.ifc", "IFC4", 2, false))));
  EXPECT_EQ (aReader.EntityModel(), aModelA);
  EXPECT_FALSE (aReader.ReadFile (Base_UTF16String (MIROL_BINARY_DIR "/IFC_ReadFile_test/missing.ifc")));
  EXPECT_EQ (aReader.EntityModel(), aModelA);

  EXPECT_THROW (aReader.ReadFile (Base_UTF16String (WriteIFC ("c.ifc", "IFC5", 2))), BaseError_UnsupportedVersion);
  EXPECT_EQ (aReader.EntityModel(), aModelA);

  // The kept model is converted anew by each transfer. Points alone give no site: the
  // transfers fail; the product-structure target is left alone, the BIM target receives
  // the new, empty BIM model.
  ModelData_Model aProduct ("kept");
  EXPECT_FALSE (aReader.Transfer (aProduct));
  EXPECT_EQ (aProduct.Name(), Base_UTF16String ("kept"));
  ModelData_BIMModel aBIM;
  // The copy goes on referring to the BIM model that aBIM held before the transfer, so the
  // inequality below shows that the target was given another one.
  const ModelData_BIMModel aBIMBefore = aBIM;
  EXPECT_FALSE (aReader.Transfer (aBIM));
  EXPECT_NE (aBIM, aBIMBefore);
  EXPECT_TRUE (aBIM.Root().IsNull());

  // A later successful read replaces the model.
  for (const char* aSchema : {"IFC2X3", "IFC4X3"}) {
    ASSERT_TRUE (aReader.ReadFile (Base_UTF16String (WriteIFC ("d.ifc", aSchema, 5)))) << aSchema;
    ASSERT_TRUE (aReader.EntityModel());
    EXPECT_NE (aReader.EntityModel(), aModelA);
    EXPECT_EQ (aReader.EntityModel()->Entities().size(), 5u);
  }
  EXPECT_EQ (aModelA->Entities().size(), 3u); // still whole while held here
}

TEST (IFC_ReadFile, ParseReportsToTheReaderProgress)
{
  const std::string aPath = WriteIFC ("e.ifc", "IFC4", 4);
  internal::IFC_Reader_Private aReader;
  ASSERT_TRUE (aReader.ReadFile (Base_UTF16String (aPath)));
  const std::shared_ptr<internal::IFCBase_Model> aKept = aReader.Model();

  // A cancelled status cancels the parse, which keeps the earlier model.
  aReader.ProgressStatus().Cancel();
  // The same file was read without trouble above, so only the cancelled status can make this read
  // fail.
  EXPECT_FALSE (aReader.ReadFile (Base_UTF16String (aPath)));
  EXPECT_EQ (aReader.Model(), aKept);
}

TEST (IFC_ReadFile, CorpusFilesRead)
{
  MIROL_REQUIRE_SHARED();
  const struct
  {
    const char* Name;
    std::size_t MinimumCount;
  } aFiles[] = {{"sample-entities.ifc", 100}, {"open-house-ifc4.ifc", 1000}};
  for (const auto& aFile : aFiles) {
    IFC_Reader aReader;
    ASSERT_TRUE (aReader.ReadFile (Base_UTF16String (std::string (MIROL_CORPUS_DIR "/") + aFile.Name))) << aFile.Name;
    EXPECT_GE (aReader.EntityModel()->Entities().size(), aFile.MinimumCount) << aFile.Name;
  }
}

}
