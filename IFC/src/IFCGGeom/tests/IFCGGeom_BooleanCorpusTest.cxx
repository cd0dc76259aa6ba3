// Boolean results of the real files of the corpus.

#include "IFCGGeom_TestData.hxx"

#include <Base_Logger.hxx>
#include <Base_LoggerCapture.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>

#include <BRepCheck_Analyzer.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

// Every IfcBooleanResult and IfcBooleanClippingResult either converts to a valid shape or
// reports that one of its operands did not convert; no operation fails.
TEST (IFCGGeom_BooleanCorpusTest, EveryBooleanConvertsOrNamesItsOperand)
{
  MIROL_REQUIRE_SHARED();
  const char* const aFiles[] = {"composite-profile.ifc", "duplex.ifc",          "example.ifc",
                                "open-house-ifc4.ifc",   "sample-entities.ifc", "surface-curve-swept.ifc"};
  // Created before the loop and read after it, so the check at the end sees what the conversions
  // of all the files logged.
  Base_LoggerCapture aCapture;
  int aTotal = 0;
  for (const char* aFile : aFiles) {
    SCOPED_TRACE (aFile);
    const std::string aPath = std::string (MIROL_CORPUS_DIR) + "/" + aFile;
    // An absent file is passed over silently; the check of aTotal at the end still fails if no
    // boolean was met at all.
    if (!std::filesystem::exists (aPath)) {
      continue;
    }
    const std::shared_ptr<IFCBase_Model> aModel = IFCGGeom_ReadCorpusFile (aFile);
    ASSERT_TRUE (aModel);
    int aConverted = 0, aFirst = 0, aSecond = 0;
    for (const auto& anEntry : aModel->Entities()) {
      if (!dynamic_cast<const IFCSchema_IfcBooleanResult*> (anEntry.Entity.get())) {
        continue;
      }
      const std::string aName = "#" + std::to_string (anEntry.Entity->Rank());
      SCOPED_TRACE (aName);
      ++aTotal;
      // A new generator for each boolean keeps the cached results and messages of one entity out
      // of the next one's check.
      const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCGGeom_MakeGenerator (1.0);
      const IFCGGeom_Pasted aPasted = IFCGGeom_Paste (*aGenerator, aModel, anEntry.Entity->Rank());
      std::vector<std::string> anOwn;
      for (const std::string& aMessage : aPasted.Messages) {
        // rfind with position 0 matches only at the start. The colon belongs to the prefix, so
        // that "#12: " does not also take the messages of #123.
        if (aMessage.rfind (aName + ": ", 0) == 0) {
          anOwn.push_back (aMessage.substr (aName.size() + 2));
        }
      }
      if (aPasted.IsPasted) {
        ++aConverted;
        EXPECT_TRUE (BRepCheck_Analyzer (aPasted.Shape).IsValid());
        EXPECT_TRUE (anOwn.empty());
        continue;
      }
      // A failed boolean has to carry exactly one message of its own. When a nested boolean fails,
      // its message stands under its own rank, and the outer one names only the operand it lost.
      ASSERT_EQ (anOwn.size(), 1u);
      if (anOwn[0] == "Failed to convert the first boolean operand") {
        ++aFirst;
      } else {
        EXPECT_EQ (anOwn[0], "Failed to convert the second boolean operand");
        ++aSecond;
      }
    }
    std::printf ("%s: %d converted, %d first operand failed, %d second operand failed\n", aFile, aConverted, aFirst,
                 aSecond);
  }
  for (const Base_LoggerCapture::Line& aLine : aCapture.Lines()) {
    EXPECT_EQ (aLine.Text.rfind ("IFC: BOP failed: ", 0), std::string::npos) << aLine.Text;
  }
  EXPECT_GT (aTotal, 0);
}
