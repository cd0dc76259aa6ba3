// Round trip over the corpus: read a file, write all its instances in its own schema,
// read the written file again: the same instances with the same values, and no check
// error of a kind or count beyond the input's own.

#include <IFC2WM_DriverDispatcher.hxx>
#include <IFCWM_CheckedWrite.hxx>
#include <IFCWM_DriverDispatcher.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFCWM_GeneratedWriters.hxx>

#include <Base_LoggerCapture.hxx>
#include <Base_Settings.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <P21WM_FormatterContext.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>

using namespace mirol;
using namespace mirol::internal;

namespace {

struct ReadResult
{
  std::shared_ptr<IFCBase_Model> Model;
  int Version = 1;
};

ReadResult Read (const std::string& thePath)
{
  InitDrivers();
  IFCRM_Parser aParser;
  ReadResult aResult;
  if (aParser.Parse (Base_UTF16String (thePath.c_str()))) {
    aResult.Model = aParser.Model();
    const auto* anExtractor = dynamic_cast<const IFCRM_FileHeaderExtractor*> (aParser.HeaderExtractor().get());
    aResult.Version = anExtractor && anExtractor->Version() == 0 ? 0 : 1;
  }
  return aResult;
}

//! Every instance's text per keyword, with instance numbers blanked out.
std::map<std::string, std::multiset<std::string>> Canonical (const IFCBase_Model& theModel, int theVersion)
{
  std::map<std::string, std::multiset<std::string>> aTexts;
  P21WM_FormatterContext aContext;
  for (const IFCBase_ModelEntry& anEntry : theModel.Entities()) {
    Base_String anOut;
    if (theVersion == 0) {
      IFC2WM_DriverDispatcher aWriter (&anOut, &aContext, true);
      anEntry.Entity->Accept (static_cast<P21Base_EntityVisitor&> (aWriter), true);
    } else {
      IFCWM_DriverDispatcher aWriter (&anOut, &aContext, true);
      anEntry.Entity->Accept (static_cast<P21Base_EntityVisitor&> (aWriter), true);
    }
    std::string aText;
    aText.reserve (anOut.size());
    for (std::size_t i = 0; i < anOut.size(); ++i) {
      aText.push_back (anOut[i]);
      if (anOut[i] == '\'') { // copy strings as they are
        for (++i; i < anOut.size(); ++i) {
          aText.push_back (anOut[i]);
          if (anOut[i] == '\'') {
            break;
          }
        }
      } else if (anOut[i] == '#') {
        while (i + 1 < anOut.size() && anOut[i + 1] >= '0' && anOut[i + 1] <= '9') {
          ++i;
        }
      }
    }
    const int aClass = IFCWM_ClassIndex (*anEntry.Entity);
    aTexts[aClass >= 0 ? IFCWM_KEYWORDS[aClass] : "?"].insert (aText);
  }
  return aTexts;
}

//! References of the records that the model holds to instances that it does not hold.
int UnreadReferences (const std::string& thePath, const IFCBase_Model& theModel)
{
  std::unordered_set<std::uint64_t> aKeys;
  for (const IFCBase_ModelEntry& anEntry : theModel.Entities()) {
    aKeys.insert (anEntry.Key);
  }
  std::ifstream aFile (thePath, std::ios::binary);
  std::stringstream aStream;
  aStream << aFile.rdbuf();
  const std::string aText = aStream.str();
  int aCount = 0;
  bool inRecord = false;
  for (std::size_t i = aText.find ("DATA;"); i != std::string::npos && i < aText.size(); ++i) {
    const char c = aText[i];
    if (c == '\'') {
      i = aText.find ('\'', i + 1);
      if (i == std::string::npos) {
        break;
      }
    } else if (c == ';') {
      inRecord = false;
    } else if (c == '#') {
      std::size_t j = i + 1;
      std::uint64_t aNumber = 0;
      while (j < aText.size() && aText[j] >= '0' && aText[j] <= '9') {
        aNumber = aNumber * 10 + static_cast<std::uint64_t> (aText[j++] - '0');
      }
      std::size_t k = j;
      while (k < aText.size() && (aText[k] == ' ' || aText[k] == '\n' || aText[k] == '\r')) {
        ++k;
      }
      if (!inRecord && k < aText.size() && aText[k] == '=') {
        inRecord = aKeys.count (aNumber) != 0;
      } else if (inRecord && aKeys.count (aNumber) == 0) {
        ++aCount;
      }
      i = j - 1;
    }
  }
  return aCount;
}

}

TEST (IFCWM_Roundtrip, Corpus)
{
  Base_LoggerCapture aCapture;
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  const std::string anOutDir = std::string (MIROL_BINARY_DIR) + "/test-output/roundtrip";
  std::filesystem::create_directories (anOutDir);
  int aFiles = 0;
  for (const auto& anItem : std::filesystem::directory_iterator (MIROL_CORPUS_DIR)) {
    if (anItem.path().extension() != ".ifc") {
      continue;
    }
    ++aFiles;
    const std::string anIn = anItem.path().string();
    SCOPED_TRACE (anIn);
    ReadResult aFirst = Read (anIn);
    ASSERT_TRUE (aFirst.Model);

    IFCWG_ModelBuilder aBuilder;
    for (const IFCBase_ModelEntry& anEntry : aFirst.Model->Entities()) {
      aBuilder.AddEntity (anEntry.Entity);
    }
    IFC_WriterParameters aParameters;
    aParameters.Version() = static_cast<IFC_WriterParameters::VersionType> (aFirst.Version);
    const std::string anOut = anOutDir + "/" + anItem.path().filename().string();
    ASSERT_TRUE (IFCWM_FileWriter::Write (aBuilder, aParameters, Base_UTF16String (anOut.c_str())));
    // The write renumbered the instances: the canonical texts blank the numbers out.
    const auto aBefore = Canonical (*aFirst.Model, aFirst.Version);

    ReadResult aSecond = Read (anOut);
    ASSERT_TRUE (aSecond.Model);
    EXPECT_EQ (aSecond.Version, aFirst.Version);
    EXPECT_EQ (aSecond.Model->Entities().size(), aFirst.Model->Entities().size());
    const auto anAfter = Canonical (*aSecond.Model, aSecond.Version);
    for (const auto& [aKeyword, aTexts] : aBefore) {
      const auto aFound = anAfter.find (aKeyword);
      ASSERT_NE (aFound, anAfter.end()) << aKeyword;
      EXPECT_EQ (aFound->second.size(), aTexts.size()) << aKeyword;
      EXPECT_TRUE (aFound->second == aTexts) << aKeyword << ": values differ";
    }
    EXPECT_EQ (anAfter.size(), aBefore.size());

    std::map<std::string, int> anInCheck = IFCWM_CheckFile (anIn);
    std::map<std::string, int> anOutCheck = IFCWM_CheckFile (anOut);
    ASSERT_EQ (anOutCheck["checked"], 1);
    const int anUnread = UnreadReferences (anIn, *aFirst.Model);
    for (const auto& [aKind, aCount] : anOutCheck) {
      // A reference to an instance that the reader does not read comes back as "$", or
      // as a list without that element: a mandatory slot or a list bound may then fail.
      const bool isUnreadKind = aKind == "missing_mandatory" || aKind == "aggregate_bounds";
      const int anAllowed = anInCheck[aKind] + (isUnreadKind ? anUnread : 0);
      EXPECT_LE (aCount, anAllowed) << aKind;
    }
  }
  EXPECT_GT (aFiles, 0);
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
}
