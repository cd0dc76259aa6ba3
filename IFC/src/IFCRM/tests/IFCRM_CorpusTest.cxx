// Every file of the corpus reads: its schema, an instance per DATA record whose keyword
// has a driver (counted here by a scanner of its own), and a few values per file.

#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCRM_TestFiles.hxx>
#include <IFCSchema_Classes.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// The using-declaration gives CreateContext public access here, so Registry() can build a context
// without parsing a file.
struct Probe : IFCRM_Parser
{
  using IFCRM_Parser::CreateContext;
};

// The table of drivers, looked up by record keyword, that a freshly created parser context works
// with. CountReadableRecords() asks it which keywords count as readable, so the expected number
// follows the drivers that are registered.
const P21RM_DriverRegistry& Registry()
{
  // Must come before the context is created, so that the drivers are there when the registry is
  // first searched.
  InitDrivers();
  // Built on the first call and kept for the rest of the run: the temporary Probe is gone after
  // this statement, while the reference returned below is used long after it.
  static const std::shared_ptr<P21RM_ParserContext> aContext = Probe().CreateContext();
  return *aContext->Registry();
}

std::string ReadText (const std::string& thePath)
{
  // Binary mode keeps the bytes as they stand in the file, line ends included. A file that can't
  // be opened gives an empty text, in which no record is found.
  std::ifstream aStream (thePath, std::ios::binary);
  return std::string ((std::istreambuf_iterator<char> (aStream)), std::istreambuf_iterator<char>());
}

bool IsBlank (char theChar)
{
  return theChar == ' ' || theChar == '\t' || theChar == '\r' || theChar == '\n';
}

//! theText from thePos on with strings and comments stepped over: calls theVisit for every
//! other character (with its position); stops when theVisit returns false.
template <typename Visit>
void ScanOutsideStrings (const std::string& theText, std::size_t thePos, Visit theVisit)
{
  const std::size_t aSize = theText.size();
  while (thePos < aSize) {
    const char aChar = theText[thePos];
    if (aChar == '\'') {
      // a quote inside a string is written twice
      ++thePos;
      while (thePos < aSize) {
        // The position moves past the quote first, so the next test looks at the character behind
        // it. In 'a'';#7' the quote after a is followed by another one: both are skipped, the
        // string goes on, and #7 is never visited. An unclosed string runs to the end of the text.
        if (theText[thePos++] == '\'') {
          if (thePos < aSize && theText[thePos] == '\'') {
            ++thePos;
            continue;
          }
          break;
        }
      }
      continue;
    }
    if (aChar == '/' && thePos + 1 < aSize && theText[thePos + 1] == '*') {
      const std::size_t anEnd = theText.find ("*/", thePos + 2);
      thePos = anEnd == std::string::npos ? aSize : anEnd + 2;
      continue;
    }
    if (!theVisit (thePos)) {
      return;
    }
    ++thePos;
  }
}

//! The records "#n = KEYWORD (" of the DATA section whose keyword has a driver.
std::size_t CountReadableRecords (const std::string& theText, std::size_t& theAllRecords)
{
  const P21RM_DriverRegistry& aRegistry = Registry();
  std::size_t aData = std::string::npos;
  // The first pass finds where the records start. Because it runs outside strings and comments, a
  // "DATA;" quoted in the header is not taken for the section.
  ScanOutsideStrings (theText, 0, [&] (std::size_t thePos) {
    if (theText.compare (thePos, 5, "DATA;") == 0) {
      aData = thePos + 5;
      return false;
    }
    return true;
  });
  // Set before the early return, so the caller gets 0 and not its old value when there is no DATA
  // section.
  theAllRecords = 0;
  std::size_t aCount = 0;
  if (aData == std::string::npos) {
    return 0;
  }
  // Parentheses open at the current character. A record can start only at depth 0, which keeps
  // references such as the #1 in "#4=IFCNOSUCHTHING(#1);" from being looked at as records.
  int aDepth = 0;
  const std::size_t aSize = theText.size();
  ScanOutsideStrings (theText, aData, [&] (std::size_t thePos) {
    const char aChar = theText[thePos];
    if (aChar == '(') {
      ++aDepth;
    } else if (aChar == ')') {
      --aDepth;
    } else if (aChar == ';') {
      // A semicolon outside strings ends a record, so unbalanced parentheses in one record don't
      // hide those after it.
      aDepth = 0;
    } else if (aDepth == 0 && theText.compare (thePos, 7, "ENDSEC;") == 0) {
      return false;
    } else if (aDepth == 0 && aChar == '#') {
      // Looks ahead with a position of its own. The scan itself still moves one character at a
      // time, so the parentheses of this record are visited later and change aDepth as usual.
      std::size_t aPos = thePos + 1;
      const std::size_t aDigits = aPos;
      while (aPos < aSize && std::isdigit (static_cast<unsigned char> (theText[aPos]))) {
        ++aPos;
      }
      while (aPos < aSize && IsBlank (theText[aPos])) {
        ++aPos;
      }
      if (aPos == aDigits || aPos >= aSize || theText[aPos] != '=') {
        return true;
      }
      ++aPos;
      while (aPos < aSize && IsBlank (theText[aPos])) {
        ++aPos;
      }
      const std::size_t aKeyword = aPos;
      while (aPos < aSize && (std::isalnum (static_cast<unsigned char> (theText[aPos])) || theText[aPos] == '_')) {
        ++aPos;
      }
      const std::size_t aKeywordEnd = aPos;
      while (aPos < aSize && IsBlank (theText[aPos])) {
        ++aPos;
      }
      // A complex instance such as "#5=(IFCA()IFCB());" has its parenthesis right after the equals
      // sign: the keyword is empty and the record enters neither count.
      if (aKeywordEnd > aKeyword && aPos < aSize && theText[aPos] == '(') {
        ++theAllRecords;
        const Base_String aName (theText.data() + aKeyword, aKeywordEnd - aKeyword);
        if (aRegistry.find (aName) != aRegistry.end()) {
          ++aCount;
        }
      }
    }
    return true;
  });
  return aCount;
}

//! The first name of FILE_SCHEMA in the header.
std::string FileSchema (const std::string& theText)
{
  // Each step hands npos on when the one before found nothing, so a missing name or quote gives an
  // empty string. For "FILE_SCHEMA (( 'IFC4' ));" the quotes are at 15 and 20, and the 4
  // characters from 16 are returned.
  const std::size_t aPos = theText.find ("FILE_SCHEMA");
  const std::size_t anOpen = aPos == std::string::npos ? aPos : theText.find ('\'', aPos);
  const std::size_t aClose = anOpen == std::string::npos ? anOpen : theText.find ('\'', anOpen + 1);
  return aClose == std::string::npos ? std::string() : theText.substr (anOpen + 1, aClose - anOpen - 1);
}

// The schema version that the parser's header extractor holds, to be asked for after parsing. 99
// means that the extractor is of another type; it equals none of the versions the tests expect (0,
// 1, 2), so the comparison fails.
std::uint32_t VersionOf (const IFCRM_Parser& theParser)
{
  const auto* anExtractor = dynamic_cast<const IFCRM_FileHeaderExtractor*> (theParser.HeaderExtractor().get());
  return anExtractor == nullptr ? 99u : anExtractor->Version();
}

// The result of ReadFile(). It shares ownership of the model, which therefore outlives the local
// parser. After a failed parse Model stays null and Version stays 99.
struct Reading
{
  std::shared_ptr<IFCBase_Model> Model;
  std::uint32_t Version = 99;
};

Reading ReadFile (const std::string& thePath)
{
  InitDrivers();
  IFCRM_Parser aParser;
  Reading aReading;
  if (aParser.Parse (Base_UTF16String (thePath.c_str()))) {
    aReading.Model = aParser.Model();
    aReading.Version = VersionOf (aParser);
  }
  return aReading;
}

//! The coordinates of the point that places theProduct (local placement, 3D axis placement).
Base_Vector<double> PlacementPoint (const IFCSchema_IfcProduct& theProduct)
{
  if (!theProduct.ObjectPlacement.has_value()) {
    return {};
  }
  // Each cast passes null on to the next, so another kind of placement, a 2D one for instance,
  // ends in an empty vector. Callers must check the size before they index it.
  const auto* aLocal = dynamic_cast<const IFCSchema_IfcLocalPlacement*> (theProduct.ObjectPlacement->get());
  const auto* anAxes = aLocal == nullptr ? nullptr
                                         : dynamic_cast<const IFCSchema_IfcAxis2Placement3D*> (
                                             aLocal->RelativePlacement.Entity().get());
  const auto* aPoint = anAxes == nullptr ? nullptr : dynamic_cast<const IFCSchema_IfcCartesianPoint*> (anAxes->Location.get());
  return aPoint == nullptr ? Base_Vector<double>() : aPoint->Coordinates;
}

//! The real held by the typed value of a single-value property or of a measure with unit.
double TypedReal (const P21Schema_BaseEntity* theEntity)
{
  const P21Schema_BaseSelect* aSelect = nullptr;
  if (const auto* aProperty = dynamic_cast<const IFCSchema_IfcPropertySingleValue*> (theEntity)) {
    // Null when the property has no value, which leads to NaN below just as an entity of neither
    // type does.
    aSelect = aProperty->NominalValue.get_ptr();
  } else if (const auto* aMeasure = dynamic_cast<const IFCSchema_IfcMeasureWithUnit*> (theEntity)) {
    aSelect = &aMeasure->ValueComponent;
  }
  const auto* aValue = aSelect == nullptr ? nullptr
                                          : dynamic_cast<const P21Schema_ValueEntity<double>*> (aSelect->Entity().get());
  // NaN compares equal to nothing, so a missing value or one that isn't a real fails the check
  // instead of matching some number by chance.
  return aValue == nullptr ? std::numeric_limits<double>::quiet_NaN() : aValue->Value();
}

// What SpotChecks expects of one file. Wall, Placed and Valued are instance numbers of that file,
// and File is relative to the corpus directory.
struct SpotCheck
{
  const char* File;
  std::uint32_t Version;
  std::uint64_t Wall;          //!< a wall, 0 when the file has none
  const char* WallName;        //!< its Name, null when unset
  std::uint64_t Placed;        //!< a product placed by a local placement
  double X, Y, Z;              //!< its placement point
  std::uint64_t Valued;        //!< a single-value property or a measure with unit
  const char* PropertyName;    //!< the property's Name (UTF-8), null for a measure
  double Value;                //!< the real of its typed value
};

// A hex escape takes in all hex digits that follow it, so a name with a letter from a to f right
// after an escaped byte needs its literal split there. The number of rows is also the least number
// of files that EveryFileReadsWhole accepts.
const SpotCheck THE_CHECKS[] = {
  {"composite-profile.ifc", 0, 280, nullptr, 280, 14.6705800396, -51.6683787159, 0.011, 218, "El\xC3\xA9vation", 633.09},
  {"duplex.ifc", 0, 3797, "Basic Wall:Exterior - Brick on Block:138062", 3797, -0.0, -0.2085000000000001, 0.0, 169,
   "Limit Offset", 2.6},
  {"example.ifc", 0, 1469, "Basic Wall:150 Concrete:677248", 1469, -36252.3250132215, 104489.338432165, 0.0, 927,
   "Roughness", 914.4},
  {"open-house-ifc4.ifc", 1, 40, "South wall", 189, 0.0, -400.0, 2700.0, 15, nullptr, 0.0174533},
  {"sample-entities.ifc", 0, 0, nullptr, 16, 0.0, 0.0, 3140.0, 282, "H\xC3\xB6he f\xC3\xBCr Berechnung", 1000.0},
  {"surface-curve-swept.ifc", 1, 49, "CellComplex/exterior", 49, 2.3660249710083, -2.0980761051178, 0.0, 84,
   "ThermalConductivityTemperatureDerivative", 0.8},
};

}

// The scanner itself: strings, comments, blanks and complex instances.
TEST (IFCRM_Corpus, RecordScanner)
{
  const std::string aText = "ISO-10303-21;\nHEADER;FILE_NAME('#9=IFCWALL(');\nENDSEC;\nDATA;\n"
                            "#1=IFCWALL('a'';#7=IFCWALL(',$);\n"
                            "/* #2=IFCWALL($); */\n"
                            "#3 = IFCCARTESIANPOINT ((0.,0.));\n"
                            "#4=IFCNOSUCHTHING(#1);\n"
                            "#5=(IFCA()IFCB());\n"
                            "ENDSEC;\n#6=IFCWALL($);\nEND-ISO-10303-21;\n";
  std::size_t anAll = 0;
  // #1 and #3 are readable. #4 has no driver and counts only in the total of 3, while #2 is in a
  // comment, #5 is complex, #6 follows ENDSEC and #7 is inside a string.
  EXPECT_EQ (CountReadableRecords (aText, anAll), 2u);
  EXPECT_EQ (anAll, 3u);
  EXPECT_EQ (FileSchema ("FILE_SCHEMA (( 'IFC4' ));"), "IFC4");
}

// Every file: the schema of its header, one instance per readable record.
TEST (IFCRM_Corpus, EveryFileReadsWhole)
{
  MIROL_REQUIRE_SHARED();
  const std::vector<std::string> aFiles = Base_CorpusFiles();
  // Without this an empty corpus would pass, since the loop would have nothing to check.
  ASSERT_GE (aFiles.size(), std::size (THE_CHECKS));
  for (const std::string& aPath : aFiles) {
    SCOPED_TRACE (aPath);
    const std::string aText = ReadText (aPath);
    std::size_t anAll = 0;
    const std::size_t aReadable = CountReadableRecords (aText, anAll);
    const std::string aSchema = FileSchema (aText);
    const Reading aReading = ReadFile (aPath);
    ASSERT_NE (aReading.Model, nullptr);
    // Matches the whole name: IFC2X3 gives 0, IFC4X3 gives 2, and any other name, IFC4 among them,
    // gives 1.
    const std::uint32_t anExpected = aSchema == "IFC2X3" ? 0u : aSchema == "IFC4X3" ? 2u : 1u;
    EXPECT_EQ (aReading.Version, anExpected) << aSchema;
    // Guards the comparison below, which would also hold for an empty model and a scan that found
    // nothing.
    EXPECT_GT (aReadable, 0u);
    EXPECT_EQ (aReading.Model->Entities().size(), aReadable) << anAll << " records in all";
  }
}

// A wall's name, a placement's coordinates and a typed value per file.
TEST (IFCRM_Corpus, SpotChecks)
{
  MIROL_REQUIRE_SHARED();
  for (const SpotCheck& aCheck : THE_CHECKS) {
    SCOPED_TRACE (aCheck.File);
    const Reading aReading = ReadFile (std::string (MIROL_CORPUS_DIR) + "/" + aCheck.File);
    ASSERT_NE (aReading.Model, nullptr);
    EXPECT_EQ (aReading.Version, aCheck.Version);
    if (aCheck.Wall != 0) {
      const auto* aWall = IFCRM_Instance<IFCSchema_IfcWall> (aReading.Model, aCheck.Wall);
      ASSERT_NE (aWall, nullptr);
      EXPECT_EQ (aWall->Name.has_value(), aCheck.WallName != nullptr);
      // Tests both sides again because a failed EXPECT doesn't stop the test, and an unset name
      // must not be dereferenced.
      if (aCheck.WallName != nullptr && aWall->Name.has_value()) {
        EXPECT_EQ (*aWall->Name, aCheck.WallName);
      }
    }
    const auto* aPlaced = IFCRM_Instance<IFCSchema_IfcProduct> (aReading.Model, aCheck.Placed);
    ASSERT_NE (aPlaced, nullptr);
    const Base_Vector<double> aPoint = PlacementPoint (*aPlaced);
    // Has to be an ASSERT: the lines below index the vector, which is empty when no point was
    // found.
    ASSERT_EQ (aPoint.size(), 3u);
    EXPECT_DOUBLE_EQ (aPoint[0], aCheck.X);
    EXPECT_DOUBLE_EQ (aPoint[1], aCheck.Y);
    EXPECT_DOUBLE_EQ (aPoint[2], aCheck.Z);
    // Fetched by its base type because the row may name a property or a measure; TypedReal() tells
    // them apart.
    const P21Schema_BaseEntity* aValued = IFCRM_Instance<P21Schema_BaseEntity> (aReading.Model, aCheck.Valued);
    ASSERT_NE (aValued, nullptr);
    EXPECT_DOUBLE_EQ (TypedReal (aValued), aCheck.Value);
    if (aCheck.PropertyName != nullptr) {
      const auto* aProperty = dynamic_cast<const IFCSchema_IfcProperty*> (aValued);
      ASSERT_NE (aProperty, nullptr);
      EXPECT_EQ (aProperty->Name, aCheck.PropertyName);
    }
  }
}
