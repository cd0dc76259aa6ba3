// Round trip over the corpus: read a file, write all its instances in its own schema and
// compare the written file with the input, record by record: values decoded, references
// matched through the written numbering. Every record of a read keyword is in the output
// with equal values, except for what the writer cannot repeat: references to records
// that are not read (written '$', or left out of lists; an optional list left below its
// bound is '$'), instances left out because a
// mandatory slot of theirs would be empty, and defaults written for a mandatory '$' or
// for values a short record lacks. The checker then finds no error beyond the input's,
// counted by kind and by rule (kind, keyword and attribute).

#include <IFCWM_CheckedWrite.hxx>
#include <IFCWM_FileWriter.hxx>

#include <Base_EncodingAutoConverter.hxx>
#include <Base_LoggerCapture.hxx>
#include <Base_Settings.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFC_WriterParameters.hxx>
#include <P21RM_Lexer.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! One parameter of a record, decoded.
struct Value
{
  enum Kind
  {
    Null,    // $
    Derived, // *
    Ref,
    String,
    Number,
    Enum,
    List,
    Typed,
  } Type = Null;
  std::string Text; // string (decoded), enumeration literal, typed value keyword
  double Real = 0.0;
  std::uint64_t Instance = 0;
  std::vector<Value> Items;
};

struct Record
{
  std::string Keyword;
  std::vector<Value> Params;
};

//! A reader of the DATA section (the files are well formed: the parser read them).
class RecordReader
{
public:
  explicit RecordReader (const std::string& theText) : myText (theText) {}

  std::unordered_map<std::uint64_t, Record> Read()
  {
    std::unordered_map<std::uint64_t, Record> aRecords;
    myPos = myText.find ("DATA;");
    if (myPos == std::string::npos) {
      return aRecords;
    }
    myPos += 5;
    for (;;) {
      Skip();
      if (myPos >= myText.size() || myText[myPos] != '#') {
        break;
      }
      ++myPos;
      const std::uint64_t aNumber = Digits();
      Skip();
      ++myPos; // '='
      Skip();
      Record aRecord;
      if (myText[myPos] == '(') {
        // a complex record: not compared
        Value anIgnored;
        ReadList (anIgnored);
      } else {
        aRecord.Keyword = Keyword();
        Skip();
        Value aList;
        ReadList (aList);
        aRecord.Params = std::move (aList.Items);
      }
      Skip();
      ++myPos; // ';'
      aRecords.emplace (aNumber, std::move (aRecord));
    }
    return aRecords;
  }

private:
  void Skip()
  {
    while (myPos < myText.size()) {
      const char aChar = myText[myPos];
      if (aChar == ' ' || aChar == '\n' || aChar == '\r' || aChar == '\t') {
        ++myPos;
      } else if (aChar == '/' && myPos + 1 < myText.size() && myText[myPos + 1] == '*') {
        const std::size_t anEnd = myText.find ("*/", myPos + 2);
        myPos = anEnd == std::string::npos ? myText.size() : anEnd + 2;
      } else {
        break;
      }
    }
  }

  std::uint64_t Digits()
  {
    std::uint64_t aNumber = 0;
    while (myPos < myText.size() && myText[myPos] >= '0' && myText[myPos] <= '9') {
      aNumber = aNumber * 10 + static_cast<std::uint64_t> (myText[myPos++] - '0');
    }
    return aNumber;
  }

  std::string Keyword()
  {
    const std::size_t aStart = myPos;
    while (myPos < myText.size() && P21RM_Lexer::IsKeywordChar (myText[myPos])) {
      ++myPos;
    }
    return myText.substr (aStart, myPos - aStart);
  }

  //! '(' values ')', the parser on '('.
  void ReadList (Value& theList)
  {
    theList.Type = Value::List;
    ++myPos;
    Skip();
    if (myText[myPos] == ')') {
      ++myPos;
      return;
    }
    for (;;) {
      theList.Items.emplace_back();
      ReadValue (theList.Items.back());
      Skip();
      const char aChar = myText[myPos++];
      if (aChar != ',') {
        return; // ')'
      }
    }
  }

  void ReadValue (Value& theValue)
  {
    Skip();
    const char aChar = myText[myPos];
    if (aChar == '$') {
      ++myPos;
      theValue.Type = Value::Null;
    } else if (aChar == '*') {
      ++myPos;
      theValue.Type = Value::Derived;
    } else if (aChar == '#') {
      ++myPos;
      theValue.Type = Value::Ref;
      theValue.Instance = Digits();
    } else if (aChar == '\'') {
      const char* const aBegin = myText.data() + myPos + 1;
      const char* const anEnd = P21RM_Lexer::StringEnd (aBegin, myText.data() + myText.size());
      Base_String aDecoded;
      Base_EncodingAutoConverter().Decode (aBegin, anEnd, aDecoded);
      theValue.Type = Value::String;
      theValue.Text.assign (aDecoded.data(), aDecoded.size());
      myPos = static_cast<std::size_t> (anEnd - myText.data()) + 1;
    } else if (aChar == '.') {
      const std::size_t anEnd = myText.find ('.', myPos + 1);
      theValue.Type = Value::Enum;
      theValue.Text = myText.substr (myPos + 1, anEnd - myPos - 1);
      myPos = anEnd + 1;
    } else if (aChar == '(') {
      ReadList (theValue);
    } else if (P21RM_Lexer::IsKeywordStart (aChar)) {
      theValue.Type = Value::Typed;
      theValue.Text = Keyword();
      Skip();
      ReadList (theValue);
      theValue.Type = Value::Typed;
    } else {
      const std::size_t aStart = myPos;
      while (myPos < myText.size() && std::string ("+-.0123456789Ee").find (myText[myPos]) != std::string::npos) {
        ++myPos;
      }
      theValue.Type = Value::Number;
      theValue.Real = std::strtod (myText.substr (aStart, myPos - aStart).c_str(), nullptr);
    }
  }

  const std::string& myText;
  std::size_t myPos = 0;
};

std::string FileText (const std::string& thePath)
{
  std::ifstream aFile (thePath, std::ios::binary);
  std::stringstream aStream;
  aStream << aFile.rdbuf();
  return aStream.str();
}

std::string Show (const Value& theValue)
{
  switch (theValue.Type) {
    case Value::Null: return "$";
    case Value::Derived: return "*";
    case Value::Ref: return "#" + std::to_string (theValue.Instance);
    case Value::String: return "'" + theValue.Text + "'";
    case Value::Number: {
      std::ostringstream aStream;
      aStream.precision (17);
      aStream << theValue.Real;
      return aStream.str();
    }
    case Value::Enum: return "." + theValue.Text + ".";
    case Value::List:
    case Value::Typed: {
      std::string aText = theValue.Type == Value::Typed ? theValue.Text + "(" : "(";
      for (std::size_t i = 0; i < theValue.Items.size(); ++i) {
        aText += (i ? "," : "") + Show (theValue.Items[i]);
      }
      return aText + ")";
    }
  }
  return "?";
}

//! Compares the records of one input file with the written ones.
class Comparison
{
public:
  Comparison (std::unordered_map<std::uint64_t, Record> theInput, std::unordered_map<std::uint64_t, Record> theOutput,
              std::unordered_map<std::uint64_t, std::uint64_t> theWritten, std::uint32_t theVersion)
    : myInput (std::move (theInput)), myOutput (std::move (theOutput)), myWritten (std::move (theWritten)),
      myVersion (theVersion)
  {
  }

  //! The records that differ, one line each.
  std::vector<std::string> Differences()
  {
    std::vector<std::string> aLines;
    std::size_t aLeftOut = 0;
    for (const auto& [aNumber, aRank] : myWritten) {
      const Record& anIn = myInput.at (aNumber);
      const std::string aName = "#" + std::to_string (aNumber) + "=" + anIn.Keyword;
      if (aRank == 0) {
        // left out by the writer: it must hold an instance that is not written
        ++aLeftOut;
        bool isJustified = false;
        for (const Value& aParam : anIn.Params) {
          isJustified = isJustified || HoldsUnwritten (aParam);
        }
        if (!isJustified) {
          aLines.push_back (aName + ": left out, but every instance it holds is written");
        }
        continue;
      }
      const auto anOut = myOutput.find (aRank);
      if (anOut == myOutput.end() || anOut->second.Keyword != anIn.Keyword) {
        aLines.push_back (aName + ": not in the output as #" + std::to_string (aRank));
        continue;
      }
      const std::vector<Value>& anOutParams = anOut->second.Params;
      for (std::size_t i = 0; i < std::max (anIn.Params.size(), anOutParams.size()); ++i) {
        std::string aWhy;
        std::string aName2;
        bool isOptional = false;
        const bool isKnown = IFCRM_DescribeAttribute (anIn.Keyword, myVersion, i, aName2, isOptional);
        if (i >= anIn.Params.size()) {
          // the input record ended early: '$' for an optional attribute, a default otherwise
          if (!isKnown || (isOptional && anOutParams[i].Type != Value::Null)) {
            aWhy = "written beyond the input record: " + Show (anOutParams[i]);
          }
        } else if (i >= anOutParams.size()) {
          aWhy = "missing in the output";
        } else if (anIn.Params[i].Type == Value::Null && isKnown && !isOptional) {
          // a mandatory '$': the writer may give the attribute's default
        } else if (anIn.Params[i].Type == Value::List && anOutParams[i].Type == Value::Null && isKnown && isOptional
                   && HoldsUnwritten (anIn.Params[i])) {
          // an optional list that lost elements below its lower bound: '$'
        } else if (!Same (anIn.Params[i], anOutParams[i], true)) {
          aWhy = "in " + Show (anIn.Params[i]) + ", out " + Show (anOutParams[i]);
        }
        if (!aWhy.empty()) {
          aLines.push_back (aName + " attribute " + std::to_string (i + 1) + " (" + aName2 + "): " + aWhy);
        }
      }
    }
    myLeftOut = aLeftOut;
    myCompared = myWritten.size() - aLeftOut;
    return aLines;
  }

  std::size_t LeftOut() const noexcept { return myLeftOut; }
  std::size_t Compared() const noexcept { return myCompared; }

private:
  //! The written number of input instance theNumber, or 0 (not read or left out).
  std::uint64_t WrittenAs (std::uint64_t theNumber) const
  {
    const auto anIt = myWritten.find (theNumber);
    return anIt == myWritten.end() ? 0 : anIt->second;
  }

  bool HoldsUnwritten (const Value& theValue) const
  {
    if (theValue.Type == Value::Ref) {
      return WrittenAs (theValue.Instance) == 0;
    }
    for (const Value& anItem : theValue.Items) {
      if (HoldsUnwritten (anItem)) {
        return true;
      }
    }
    return false;
  }

  bool Same (const Value& theIn, const Value& theOut, bool theTopLevel) const
  {
    if (theIn.Type == Value::Ref && WrittenAs (theIn.Instance) == 0) {
      return theOut.Type == Value::Null; // an unread reference: '$'
    }
    if (theIn.Type == Value::Typed && theOut.Type == Value::Null && theTopLevel) {
      return false;
    }
    if (theIn.Type != theOut.Type) {
      return false;
    }
    switch (theIn.Type) {
      case Value::Null:
      case Value::Derived: return true;
      case Value::Ref: return WrittenAs (theIn.Instance) == theOut.Instance;
      case Value::String:
      case Value::Enum: return theIn.Text == theOut.Text;
      case Value::Number: return theIn.Real == theOut.Real;
      case Value::Typed:
      case Value::List: {
        if (theIn.Text != theOut.Text) {
          return false;
        }
        // elements that refer to instances that are not written are left out of lists
        std::size_t j = 0;
        for (const Value& anItem : theIn.Items) {
          if (theIn.Type == Value::List && anItem.Type == Value::Ref && WrittenAs (anItem.Instance) == 0) {
            continue;
          }
          if (j >= theOut.Items.size() || !Same (anItem, theOut.Items[j], false)) {
            return false;
          }
          ++j;
        }
        return j == theOut.Items.size();
      }
    }
    return false;
  }

  std::unordered_map<std::uint64_t, Record> myInput;
  std::unordered_map<std::uint64_t, Record> myOutput;
  std::unordered_map<std::uint64_t, std::uint64_t> myWritten; // input number -> written number (0: left out)
  std::uint32_t myVersion;
  std::size_t myLeftOut = 0;
  std::size_t myCompared = 0;
};

}

TEST (IFCWM_Roundtrip, Corpus)
{
  MIROL_REQUIRE_SHARED();
  Base_LoggerCapture aCapture;
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  const std::string anOutDir = std::string (MIROL_BINARY_DIR) + "/test-output/roundtrip";
  std::filesystem::create_directories (anOutDir);
  InitDrivers();
  int aFiles = 0;
  for (const std::string& anIn : Base_CorpusFiles()) {
    ++aFiles;
    const std::string aName = std::filesystem::path (anIn).filename().string();
    SCOPED_TRACE (anIn);
    IFCRM_Parser aParser;
    ASSERT_TRUE (aParser.Parse (Base_UTF16String (anIn.c_str())));
    const std::shared_ptr<IFCBase_Model> aModel = aParser.Model();
    const auto* anExtractor = dynamic_cast<const IFCRM_FileHeaderExtractor*> (aParser.HeaderExtractor().get());
    const std::uint32_t aVersion = anExtractor && anExtractor->Version() == 0 ? 0 : 1;

    IFCWG_ModelBuilder aBuilder;
    for (const IFCBase_ModelEntry& anEntry : aModel->Entities()) {
      aBuilder.AddEntity (anEntry.Entity);
    }
    IFC_WriterParameters aParameters;
    aParameters.Version() = static_cast<IFC_WriterParameters::VersionType> (aVersion);
    const std::string anOut = anOutDir + "/" + aName;
    ASSERT_TRUE (IFCWM_FileWriter::Write (aBuilder, aParameters, Base_UTF16String (anOut.c_str())));

    // the written numbering: each read instance keeps its written number as its rank
    std::unordered_map<std::uint64_t, std::uint64_t> aWritten;
    for (const IFCBase_ModelEntry& anEntry : aModel->Entities()) {
      aWritten.emplace (anEntry.Key, anEntry.Entity->Rank());
    }
    const std::string anInText = FileText (anIn);
    const std::string anOutText = FileText (anOut);
    Comparison aComparison (RecordReader (anInText).Read(), RecordReader (anOutText).Read(), std::move (aWritten),
                            aVersion);
    const std::vector<std::string> aDifferences = aComparison.Differences();
    std::string aList;
    for (std::size_t i = 0; i < aDifferences.size() && i < 20; ++i) {
      aList += "\n  " + aDifferences[i];
    }
    EXPECT_TRUE (aDifferences.empty()) << aDifferences.size() << " record(s) differ:" << aList;

    std::map<std::string, int> anInRules;
    std::map<std::string, int> anOutRules;
    std::map<std::string, int> anInCheck = IFCWM_CheckFile (anIn, &anInRules);
    std::map<std::string, int> anOutCheck = IFCWM_CheckFile (anOut, &anOutRules);
    ASSERT_EQ (anOutCheck["checked"], 1);
    for (const auto& [aKind, aCount] : anOutCheck) {
      EXPECT_LE (aCount, anInCheck[aKind]) << aKind << " (input " << anInCheck[aKind] << ", output " << aCount << ")";
    }
    // no error in the output that the input lacks: none of a kind on a keyword's
    // attribute where the input has fewer (fewer in one place cannot hide more in another)
    for (const auto& [aRule, aCount] : anOutRules) {
      EXPECT_LE (aCount, anInRules[aRule]) << aRule << " (input " << anInRules[aRule] << ", output " << aCount << ")";
    }
    std::printf ("[ roundtrip ] %s: %zu records compared, %zu left out; checker errors in/out:",
                 aName.c_str(), aComparison.Compared(), aComparison.LeftOut());
    for (const auto& [aKind, aCount] : anInCheck) {
      if (aKind != "checked") {
        std::printf (" %s %d/%d", aKind.c_str(), aCount, anOutCheck[aKind]);
      }
    }
    for (const auto& [aKind, aCount] : anOutCheck) {
      if (aKind != "checked" && anInCheck.count (aKind) == 0) {
        std::printf (" %s 0/%d", aKind.c_str(), aCount);
      }
    }
    std::printf ("\n");
  }
  EXPECT_GT (aFiles, 0);
  Base_Settings::Default().Reset (Base_Settings::KeepGlobalIds);
}
