// The parallel attribute reading against the single-threaded road: the same instances
// with the same values (through the writer: the written files are byte-identical) and
// the same log lines, on every corpus file and on the ~100 MB file made from duplex.ifc.

#include <Base_Allocator.hxx>
#include <Base_LoggerCapture.hxx>
#include <Base_ReaderParametersImpl.hxx>
#include <Base_Settings.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace mirol;
using namespace mirol::internal;

struct Reading
{
  bool IsRead = false;
  std::size_t Instances = 0;
  std::vector<std::string> Log;
  std::string Written; //!< the model written again, without time stamp (when asked)
};

std::string FileText (const std::string& thePath)
{
  std::ifstream aStream (thePath, std::ios::binary);
  return std::string ((std::istreambuf_iterator<char> (aStream)), std::istreambuf_iterator<char>());
}

Reading Read (const std::string& thePath, bool theIsParallel, bool theToWrite, std::size_t theChunkSize = 0)
{
  InitDrivers();
  Reading aReading;
  std::shared_ptr<Base_ReaderParametersImpl> aParameters =
    std::allocate_shared<Base_ReaderParametersImpl> (Base_Allocator<Base_ReaderParametersImpl>());
  aParameters->ParallelProcessing() = theIsParallel;
  IFCRM_Parser aParser (aParameters);
  if (theChunkSize != 0) {
    // Records per chunk of the attribute reading, and text of about as many records
    // per chunk of the scan.
    aParser.SetChunkSize (theChunkSize);
    aParser.SetScanChunkSize (theChunkSize * 64);
  }
  {
    const Base_LoggerCapture aCapture;
    aReading.IsRead = aParser.Parse (Base_UTF16String (thePath.c_str()));
    for (const Base_LoggerCapture::Line& aLine : aCapture.Lines()) {
      aReading.Log.push_back (aLine.Text);
    }
  }
  const std::shared_ptr<IFCBase_Model> aModel = aParser.Model();
  aReading.Instances = aModel->Entities().size();
  if (!theToWrite || !aReading.IsRead) {
    return aReading;
  }
  const auto* anExtractor = dynamic_cast<const IFCRM_FileHeaderExtractor*> (aParser.HeaderExtractor().get());
  IFCWG_ModelBuilder aBuilder;
  for (const IFCBase_ModelEntry& anEntry : aModel->Entities()) {
    aBuilder.AddEntity (anEntry.Entity);
  }
  IFC_WriterParameters aWriterParameters;
  aWriterParameters.Version() =
    static_cast<IFC_WriterParameters::VersionType> (anExtractor && anExtractor->Version() == 0 ? 0 : 1);
  aWriterParameters.SetNoTimestamp (true);
  const std::string anOutDir = std::string (MIROL_BINARY_DIR) + "/test-output/read-threads";
  std::filesystem::create_directories (anOutDir);
  // The same name for both reads: the header names the file.
  const std::string anOut = anOutDir + "/" + std::filesystem::path (thePath).filename().string();
  const Base_LoggerCapture aQuiet;
  EXPECT_TRUE (IFCWM_FileWriter::Write (aBuilder, aWriterParameters, Base_UTF16String (anOut.c_str()))) << anOut;
  aReading.Written = FileText (anOut);
  std::filesystem::remove (anOut);
  return aReading;
}

void ExpectAlike (const std::string& thePath, bool theToWrite, std::size_t theChunkSize = 0)
{
  SCOPED_TRACE (thePath);
  const Reading aOne = Read (thePath, false, theToWrite);
  const Reading anAll = Read (thePath, true, theToWrite, theChunkSize);
  ASSERT_TRUE (aOne.IsRead);
  ASSERT_TRUE (anAll.IsRead);
  EXPECT_GT (aOne.Instances, 0u);
  EXPECT_EQ (aOne.Instances, anAll.Instances);
  EXPECT_EQ (aOne.Log, anAll.Log);
  if (theToWrite) {
    EXPECT_FALSE (aOne.Written.empty());
    EXPECT_TRUE (aOne.Written == anAll.Written) << "the written files differ";
  }
}

// Under the thread sanitizer too: every corpus file read on all cores (scanned and read in
// chunks small enough for the small files to take the parallel road too), compared by counts and log
// lines with the single-threaded read.
TEST (IFCRM_ReadParallel, EveryCorpusFileReadsAlikeOnAllCores)
{
  MIROL_REQUIRE_SHARED();
  const std::vector<std::string> aFiles = Base_CorpusFiles();
  ASSERT_FALSE (aFiles.empty());
  for (const std::string& aFile : aFiles) {
    ExpectAlike (aFile, false, 64);
  }
}

TEST (IFCRM_ReadThreadsSlow, CorpusAndBigFileWriteAlikeFromOneThreadAndFromAll)
{
  MIROL_REQUIRE_SHARED();
  std::vector<std::string> aFiles = Base_CorpusFiles();
  const std::string aBig =
    Base_BigDuplexFile (std::filesystem::path (MIROL_BINARY_DIR) / "test-output", "read-threads-duplex-x40.ifc");
  ASSERT_FALSE (aBig.empty());
  aFiles.push_back (aBig);
  // The writer keeps the files' GlobalIds instead of making new ones.
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  for (const std::string& aFile : aFiles) {
    ExpectAlike (aFile, true);
  }
}

}
