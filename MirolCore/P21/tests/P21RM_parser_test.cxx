/*
 * Tests a templated reader of ISO 10303-21 text against a small schema, whose entity drivers are
 * partly defined here. The parser tests wrap records in a fixed header and footer, write them to a
 * temporary file, parse it and compare the model, while a capture object collects the log lines.
 * Drivers come from one shared registry and leave raw text or a count of unread bytes in their
 * entities, which shows what each driver was given. The token helpers are called directly on
 * string views. The parallel tests read one file in both modes and take the serial result as the
 * reference.
 */
#include "P21RM_parser_TestSchema.hxx"

#include <Base_EncodingAutoConverter.hxx>
#include <Base_Allocator.hxx>
#include <Base_Logger.hxx>
#include <Base_ReaderParametersImpl.hxx>
#include <Base_UTF16String.hxx>
#include <MirolHash.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <mutex>
#include <typeinfo>
#include <unistd.h>

namespace mirol {
namespace internal {

using namespace p21rtest;

namespace {

// Reads an optionally signed decimal number and then lets ConsumeSource drop the rest of the value
// with its delimiter, so the caller stands on the next attribute. Without a digit theValue keeps
// its old content: for "-,5)" the sign is given back, the whole value is skipped and "5)" is left.
void ReadInteger (boost::string_view& theSource, int& theValue)
{
  const char* aPos = theSource.data();
  const char* const anEnd = aPos + theSource.size();
  bool isNegative = false;
  if (aPos < anEnd && (*aPos == '-' || *aPos == '+')) {
    isNegative = *aPos++ == '-';
  }
  const char* const aDigits = aPos;
  int aValue = 0;
  for (; aPos < anEnd && *aPos >= '0' && *aPos <= '9'; ++aPos) {
    aValue = aValue * 10 + (*aPos - '0');
  }
  if (aPos != aDigits) {
    theValue = isNegative ? -aValue : aValue;
  } else {
    // Goes back in front of a lone sign, so that ConsumeSource starts at the beginning of a value
    // that was not a number.
    aPos = theSource.data();
  }
  P21RM_ParserHelper::ConsumeSource (theSource, aPos);
}

// Holds the single keyword-to-driver table that the parser specialisations below return. The
// drivers themselves have no per-parse state set here, so parsers on several threads can be handed
// the same table.
P21RM_DriverRegistry& TestRegistry()
{
  static P21RM_DriverRegistry aRegistry;
  static std::once_flag aFilled;
  // call_once makes concurrent first callers wait until the table is filled, so no thread looks up
  // a keyword in a half-filled registry. The lambdas need no capture because aRegistry has static
  // storage.
  std::call_once (aFilled, [] {
    const auto anAdd = [] (const char* theKeyword, P21RM_BaseDriver* theDriver) {
      Base_String aKey (theKeyword);
      aRegistry.insert (aKey, theDriver);
    };
    anAdd ("TESTNODE", new TestDriver<TestNode>());
    anAdd ("TESTRAW", new TestDriver<TestRaw>());
    anAdd ("TESTTHROW", new TestDriver<TestThrow>());
    // TESTLABEL and TESTMEASURE use value drivers: the tests write them as typed values inside an
    // attribute, such as TESTLABEL('lbl'), and not as numbered records.
    anAdd ("TESTLABEL", new TestValueDriver<TestLabel>());
    anAdd ("TESTMEASURE", new TestValueDriver<TestMeasure>());
  });
  return aRegistry;
}

}

template <>
const P21RM_DriverRegistry& P21RM_Parser<TestModel>::GetDrivers()
{
  return TestRegistry();
}

template <>
const Base_String& P21RM_Parser<TestModel>::GetFormatName()
{
  static const Base_String aName ("TEST");
  return aName;
}

// The test schema has no combined bases, so the list is empty. It is static because the function
// returns a reference that must outlive the call.
template <>
const std::vector<Base_String, Base_Allocator<Base_String>>& P21RM_Parser<TestModel>::GetCombinedBases()
{
  static const std::vector<Base_String, Base_Allocator<Base_String>> aBases;
  return aBases;
}

}
}

namespace p21rtest {

// Reads the six attributes in their file order: Name, Next, Value, Flag, Count, Refs. theSource
// starts behind the record's opening parenthesis and still ends with the closing one. Each reader
// removes its value and the delimiter behind it, so the order of these blocks is the record layout
// and a reader that consumed too much or too little would shift every later attribute. An absent
// value, '$' or '*', leaves the member as the entity was created.
template <>
void TestDriver<TestNode>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                           const P21RM_ParserContext& theContext, bool) const
{
  TestNode& aNode = dynamic_cast<TestNode&> (theEntity);
  if (!P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    P21RM_ParserHelper::ParseImpl (theSource, aNode.Name, theContext);
  }
  if (!P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    P21RM_ParserHelper::ParseEntity (theSource, aNode.Next, theContext);
  }
  if (!P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    P21RM_ParserHelper::ParseImpl (theSource, aNode.Value, theContext);
  }
  if (!P21RM_ParserHelper::SkipIfEmptyArithmeticValue (theSource)) {
    P21RM_ParserHelper::ParseImpl (theSource, aNode.Flag, theContext);
  }
  if (!P21RM_ParserHelper::SkipIfEmptyArithmeticValue (theSource)) {
    ReadInteger (theSource, aNode.Count);
  }
  if (!P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    // The list needs its own handling because its opening parenthesis is not part of any element.
    // A record that ended early arrives here with an empty source, hence the check before
    // remove_prefix.
    if (!theSource.empty()) {
      theSource.remove_prefix (1);
    }
    while (!theSource.empty() && theSource[0] != ',' && theSource[0] != ')') {
      // The slot is added before the value is looked at, so '$' keeps its place as a null handle:
      // (#2,$,#3) gives three elements with a null in the middle.
      aNode.Refs.emplace_back();
      if (!P21RM_ParserHelper::SkipIfEmpty (theSource)) {
        P21RM_ParserHelper::ParseEntity (theSource, aNode.Refs.back(), theContext);
      }
    }
    // Steps over what is left of the list. The reader of the last element already took the list's
    // ')' as its delimiter, so from "#2,#3))" only the final ')' remains and one byte is dropped.
    // An empty list "())" has lost only its '(' and needs two. The minimum keeps remove_prefix
    // inside a source that ended early.
    theSource.remove_prefix (std::min<std::size_t> (theSource.size(), aNode.Refs.empty() ? 2 : 1));
  }
  // Records how many bytes stayed unread. It is 0 for a record of the expected length; for one
  // that ends in "(),7,8)" it is 4, the length of "7,8)". The tests use it to detect a reader that
  // lost its position.
  aNode.Rest = theSource.size();
}

// Keeps the whole attribute text as the driver received it, closing parenthesis included, and
// empties the source. This makes the parser's preparation of a record visible to the tests.
template <>
void TestDriver<TestRaw>::ReadAttributes (boost::string_view& theSource, P21Schema_BaseEntity& theEntity,
                                          const P21RM_ParserContext&, bool) const
{
  dynamic_cast<TestRaw&> (theEntity).Text.assign (theSource.data(), theSource.size());
  theSource.remove_prefix (theSource.size());
}

// Stands for a driver that fails in the middle of a read; the tests expect exactly this exception
// type to come out of Parse.
template <>
void TestDriver<TestThrow>::ReadAttributes (boost::string_view&, P21Schema_BaseEntity&,
                                            const P21RM_ParserContext&, bool) const
{
  throw std::bad_cast();
}

}

namespace mirol {
namespace internal {

namespace {

const char* const THE_HEADER = "ISO-10303-21;\n"
                               "HEADER;\n"
                               "FILE_DESCRIPTION(('test'),'2;1');\n"
                               "FILE_NAME('t.stp','2024-01-01T00:00:00',(''),(''),'','','');\n"
                               "FILE_SCHEMA(('TEST'));\n"
                               "ENDSEC;\n"
                               "DATA;\n";

const char* const THE_FOOTER = "ENDSEC;\nEND-ISO-10303-21;\n";

//! Captures the log lines of its lifetime.
class LogCapture
{
public:
  // Saves the level first, then lowers it to Trace so that no message is filtered out, and turns
  // the console off to keep expected errors out of the test output. The sink captures this, so the
  // object must stay at its address until the destructor has removed the sink.
  LogCapture() : myLevel (Base_Logger::GlobalInstance().GetLevel())
  {
    Base_Logger& aLogger = Base_Logger::GlobalInstance();
    aLogger.SetLevel (Base_Logger::Trace);
    aLogger.SetConsoleOutput (false);
    myId = aLogger.AddSink ([this] (int, const Base_UTF16String& theText, const char*, const char*, int) {
      // Lines may come from several threads in a parallel read, so appending is guarded. Lines()
      // and All() read without the lock and are meant to be called after Parse has returned.
      const std::lock_guard<std::mutex> aLock (myMutex);
      myLines.push_back (theText.ToStdString());
    });
  }
  ~LogCapture()
  {
    // The sink goes first, while myMutex and myLines still exist, because members are destroyed
    // only after this body. The saved level is put back last.
    Base_Logger::GlobalInstance().RemoveSink (myId);
    Base_Logger::GlobalInstance().SetConsoleOutput (true);
    Base_Logger::GlobalInstance().SetLevel (myLevel);
  }

  //! The lines that contain every one of theParts.
  std::vector<std::string> Lines (std::initializer_list<const char*> theParts) const
  {
    // A line must contain all parts, in any order; an empty list of parts matches every line.
    // Tests compare the size of the result with 1 to prove both that a message came and that it
    // was not repeated.
    std::vector<std::string> aResult;
    for (const std::string& aLine : myLines) {
      bool isMatch = true;
      for (const char* aPart : theParts) {
        isMatch = isMatch && aLine.find (aPart) != std::string::npos;
      }
      if (isMatch) {
        aResult.push_back (aLine);
      }
    }
    return aResult;
  }
  const std::vector<std::string>& All() const { return myLines; }

private:
  int myLevel;
  Base_Logger::SinkId myId;
  std::mutex myMutex;
  std::vector<std::string> myLines;
};

//! Writes theText to a file of its own and removes it again.
class TempFile
{
public:
  explicit TempFile (const std::string& theText)
  {
    // The process number keeps test programs that run at the same time apart, and the counter
    // separates files within one process, for example p21r_test_4711_0.stp and
    // p21r_test_4711_1.stp.
    static int THE_COUNTER = 0;
    myPath = std::string (MIROL_BINARY_DIR) + "/p21r_test_" + std::to_string (::getpid()) + "_"
           + std::to_string (THE_COUNTER++) + ".stp";
    // Binary mode and the explicit length keep each byte as given, including "\r\n", NUL and
    // invalid UTF-8, which several tests rely on. The stream closes at the end of the constructor,
    // so the file is complete before anyone parses it.
    std::ofstream aStream (myPath, std::ios::binary);
    aStream.write (theText.data(), static_cast<std::streamsize> (theText.size()));
  }
  ~TempFile() { std::remove (myPath.c_str()); }
  Base_UTF16String Path() const { return Base_UTF16String (myPath); }

private:
  std::string myPath;
};

// The file exists only during the call: it is removed when aFile goes out of scope, after the
// result of Parse is known. Tests that read one text several times hold a TempFile of their own.
bool ParseText (TestParser& theParser, const std::string& theText)
{
  const TempFile aFile (theText);
  return theParser.Parse (aFile.Path());
}

std::string Data (const std::string& theRecords)
{
  return THE_HEADER + theRecords + THE_FOOTER;
}

// Copies by pointer and length, so a NUL inside the value would not cut it short in a comparison.
std::string Str (const Base_String& theText)
{
  return std::string (theText.data(), theText.size());
}

// Covers each attribute kind once in compact form and once with blanks between all tokens. The
// three records refer to each other in both directions, so references can only be right if numbers
// are resolved independently of the reading order.
TEST (P21RM_Parser, ReadsRecordsWithForwardReferencesInFileOrder)
{
  TestParser aParser;
  const LogCapture aLog;
  ASSERT_TRUE (ParseText (aParser, Data ("#1=TESTNODE('one',#2,TESTLABEL('lbl'),.T.,5,(#2,$,#3));\n"
                                         "#2 = TESTNODE ( 'two' , $ , #1 , .F. , -7 , ( ) ) ;\n"
                                         "#3=TESTNODE('three',#99,$,.U.,*,());\n")));
  const TestModel& aModel = *aParser.Model();
  ASSERT_EQ (aModel.Ranks, (std::vector<std::uint64_t> {1, 2, 3}));
  TestNode* aFirst = aModel.Find<TestNode> (1);
  TestNode* aSecond = aModel.Find<TestNode> (2);
  TestNode* aThird = aModel.Find<TestNode> (3);
  ASSERT_TRUE (aFirst && aSecond && aThird);
  EXPECT_EQ (aFirst->Rank(), 1u);
  EXPECT_EQ (Str (aFirst->Name), "one");
  EXPECT_EQ (aFirst->Next.get(), aSecond); // forward reference
  const TestLabel* aLabel = dynamic_cast<const TestLabel*> (aFirst->Value.Entity().get());
  ASSERT_NE (aLabel, nullptr);
  EXPECT_EQ (Str (aLabel->Value()), "lbl");
  // A typed value written inside an attribute has no instance number and reports rank 0. Describe
  // below uses this to tell such values from numbered instances.
  EXPECT_EQ (aLabel->Rank(), 0u);
  EXPECT_TRUE (aFirst->Flag);
  EXPECT_EQ (aFirst->Count, 5);
  ASSERT_EQ (aFirst->Refs.size(), 3u);
  EXPECT_EQ (aFirst->Refs[0].get(), aSecond);
  EXPECT_EQ (aFirst->Refs[1].get(), nullptr);
  EXPECT_EQ (aFirst->Refs[2].get(), aThird);
  EXPECT_EQ (aFirst->Rest, 0u);

  EXPECT_EQ (Str (aSecond->Name), "two");
  EXPECT_EQ (aSecond->Value.Entity().get(), aFirst);
  EXPECT_FALSE (aSecond->Flag);
  EXPECT_EQ (aSecond->Count, -7);
  EXPECT_TRUE (aSecond->Refs.empty());
  EXPECT_EQ (aSecond->Rest, 0u);

  // #99 is not defined: null, and the read goes on; '*' is absent.
  EXPECT_EQ (aThird->Next.get(), nullptr);
  // The unknown logical .U. reads as false, and '*' leaves Count at its initial 0. Rest being 0
  // shows that both were still consumed with their delimiters.
  EXPECT_FALSE (aThird->Flag);
  EXPECT_EQ (aThird->Count, 0);
  EXPECT_EQ (aThird->Rest, 0u);
  EXPECT_EQ (aLog.Lines ({"1 reference(s)", "does not define"}).size(), 1u);

  // The header went to the extractor before the context was made.
  EXPECT_EQ (aParser.Extractor().Calls, 1);
  EXPECT_EQ (aParser.CallsAtContext, 1);
}

// The driver must see the text between the record's own parentheses with blanks, line breaks and
// comments removed. Inside quotes nothing changes: the blank in 'a b' stays, and the ';', ')' and
// comment signs in the second string neither end the record nor disappear. The doubled apostrophe
// is still doubled, as decoding is left to the string reader.
TEST (P21RM_Parser, DriverSeesItsCompactedRecordOnly)
{
  TestParser aParser;
  ASSERT_TRUE (ParseText (aParser, Data ("#1= TESTRAW ( 'a b' , /* note ( */ ( 1 ,\n\t 2 ) ,\r\n"
                                         "  'x;)/*y*/''' , $ ) ;\n"
                                         "#2=TESTRAW();\n"
                                         "/* between */ #3=TESTRAW(#1,\n#2);\n")));
  const TestModel& aModel = *aParser.Model();
  ASSERT_EQ (aModel.Ranks.size(), 3u);
  EXPECT_EQ (aModel.Find<TestRaw> (1)->Text, "'a b',(1,2),'x;)/*y*/''',$)");
  EXPECT_EQ (aModel.Find<TestRaw> (2)->Text, ")");
  EXPECT_EQ (aModel.Find<TestRaw> (3)->Text, "#1,#2)");
}

// Only #1 and #5 get an instance. #2 and #3 have no driver, #4 is a complex record although it
// contains a known keyword, and #0 is refused as a number. References to skipped records read as
// null, while the one to #5 between them still resolves, so Refs keeps its three positions.
TEST (P21RM_Parser, SkipsRecordsWithoutDriverAndComplexRecords)
{
  TestParser aParser;
  const LogCapture aLog;
  ASSERT_TRUE (ParseText (aParser, Data ("#1=TESTNODE('a',#2,#3,$,$,(#4,#5,#2));\n"
                                         "#2=UNKNOWNTHING(1,'(',(2));\n"
                                         "#3=UNKNOWNTHING($);\n"
                                         "#4=(TESTNODE('x',$,$,.T.,1,())OTHERPART(2));\n"
                                         "#5=TESTNODE('b',$,$,$,$,$);\n"
                                         "#0=TESTNODE('zero',$,$,$,$,$);\n")));
  const TestModel& aModel = *aParser.Model();
  EXPECT_EQ (aModel.Ranks, (std::vector<std::uint64_t> {1, 5}));
  const TestNode* aNode = aModel.Find<TestNode> (1);
  ASSERT_NE (aNode, nullptr);
  EXPECT_EQ (aNode->Next.get(), nullptr);
  EXPECT_TRUE (aNode->Value.IsEmpty());
  ASSERT_EQ (aNode->Refs.size(), 3u);
  EXPECT_EQ (aNode->Refs[0].get(), nullptr);
  EXPECT_EQ (aNode->Refs[1].get(), aModel.Find<TestNode> (5));
  EXPECT_EQ (aNode->Refs[2].get(), nullptr);
  // One line per keyword with its count; skipped instances are not undefined ones.
  EXPECT_EQ (aLog.Lines ({"UNKNOWNTHING"}).size(), 1u);
  EXPECT_EQ (aLog.Lines ({"2 instance(s) of UNKNOWNTHING skipped"}).size(), 1u);
  EXPECT_EQ (aLog.Lines ({"1 complex instance(s)"}).size(), 1u);
  EXPECT_EQ (aLog.Lines ({"1 instance(s) numbered #0"}).size(), 1u);
  EXPECT_TRUE (aLog.Lines ({"does not define"}).empty());
}

// A typed value without a driver must be skipped as a whole, with nested lists and with
// parentheses inside strings, and leave the select empty. The attributes behind it prove the skip:
// each record carries its own number as Count, so a wrong stop would show in Flag, Count or Rest.
// A bare number such as 12.5 names no type and also gives an empty select.
TEST (P21RM_Parser, TypedValuesInSelects)
{
  TestParser aParser;
  const LogCapture aLog;
  ASSERT_TRUE (ParseText (
    aParser, Data ("#1=TESTNODE('a',$,IFCDATETIME('2020-01-01T(00)'),.T.,1,());\n"
                   "#2=TESTNODE('b',$,IFCDATETIME(NESTED((1,'a)b'),2)),.T.,2,());\n"
                   "#3=TESTNODE('c',$,TESTMEASURE(TESTLABEL('in''ner')),.T.,3,());\n"
                   "#4=TESTNODE('d',$,TESTMEASURE(TESTMEASURE(#1)),.T.,4,());\n"
                   "#5=TESTNODE('e',$,12.5,.T.,5,());\n")));
  const TestModel& aModel = *aParser.Model();
  ASSERT_EQ (aModel.Ranks.size(), 5u);
  for (std::uint64_t aRank = 1; aRank <= 5; ++aRank) {
    const TestNode* aNode = aModel.Find<TestNode> (aRank);
    ASSERT_NE (aNode, nullptr);
    EXPECT_TRUE (aNode->Flag) << aRank;
    EXPECT_EQ (aNode->Count, static_cast<int> (aRank));
    EXPECT_EQ (aNode->Rest, 0u) << aRank;
  }
  EXPECT_TRUE (aModel.Find<TestNode> (1)->Value.IsEmpty());
  EXPECT_TRUE (aModel.Find<TestNode> (2)->Value.IsEmpty());
  EXPECT_TRUE (aModel.Find<TestNode> (5)->Value.IsEmpty());

  const auto* aMeasure = dynamic_cast<const TestMeasure*> (aModel.Find<TestNode> (3)->Value.Entity().get());
  ASSERT_NE (aMeasure, nullptr);
  const auto* aLabel = dynamic_cast<const TestLabel*> (aMeasure->Value().Entity().get());
  ASSERT_NE (aLabel, nullptr);
  EXPECT_EQ (Str (aLabel->Value()), "in'ner");

  const auto* anOuter = dynamic_cast<const TestMeasure*> (aModel.Find<TestNode> (4)->Value.Entity().get());
  ASSERT_NE (anOuter, nullptr);
  const auto* anInner = dynamic_cast<const TestMeasure*> (anOuter->Value().Entity().get());
  ASSERT_NE (anInner, nullptr);
  // The inner select holds instance #1 itself and not a copy, so the pointers must be equal. Typed
  // values may therefore end in a reference to a numbered record.
  EXPECT_EQ (anInner->Value().Entity().get(), aModel.Find<TestNode> (1));

  EXPECT_EQ (aLog.Lines ({"IFCDATETIME"}).size(), 1u);
  // Both uses, in #1 and #2, are counted in one summary line instead of being reported one by one.
  EXPECT_EQ (aLog.Lines ({"2 typed value(s) IFCDATETIME"}).size(), 1u);
}

TEST (P21RM_Parser, DuplicateNumberKeepsTheFirstInstance)
{
  TestParser aParser;
  const LogCapture aLog;
  ASSERT_TRUE (ParseText (aParser, Data ("#1=TESTNODE('first',$,$,$,$,$);\n"
                                         "#2=TESTNODE('ref',#1,$,$,$,$);\n"
                                         "#1=TESTNODE('second',$,$,$,$,$);\n")));
  const TestModel& aModel = *aParser.Model();
  // Three records give two instances: the second #1 is never entered, and the reference from #2
  // leads to the first.
  EXPECT_EQ (aModel.Ranks, (std::vector<std::uint64_t> {1, 2}));
  EXPECT_EQ (Str (aModel.Find<TestNode> (1)->Name), "first");
  EXPECT_EQ (aModel.Find<TestNode> (2)->Next.get(), aModel.Find<TestNode> (1));
  // The header has 6 lines, DATA; is line 7: the duplicate is on line 10.
  EXPECT_EQ (aLog.Lines ({"line 10", "#1", "defined again"}).size(), 1u);
}

// Numbers go up to 18446744073709551615, the largest 64-bit value, and lie far apart, so a lookup
// cannot depend on a dense range. One more, 18446744073709551616, does not fit; such a reference
// must read as null and must not wrap round to another instance.
TEST (P21RM_Parser, SparseNumbersResolve)
{
  TestParser aParser;
  ASSERT_TRUE (ParseText (aParser, Data ("#18446744073709551615=TESTNODE('max',#1,$,$,$,$);\n"
                                         "#1=TESTNODE('one',#18446744073709551615,$,$,$,$);\n"
                                         "#7000000000=TESTNODE('far',#18446744073709551616,$,$,$,$);\n")));
  const TestModel& aModel = *aParser.Model();
  ASSERT_EQ (aModel.Ranks.size(), 3u);
  TestNode* aMax = aModel.Find<TestNode> (18446744073709551615ull);
  ASSERT_NE (aMax, nullptr);
  EXPECT_EQ (aMax->Next.get(), aModel.Find<TestNode> (1));
  EXPECT_EQ (aModel.Find<TestNode> (1)->Next.get(), aMax);
  EXPECT_EQ (aModel.Find<TestNode> (7000000000ull)->Next.get(), nullptr); // beyond 64 bits
}

// The extractor gets one entity per line, whatever the layout of the file was. Blanks and comments
// outside strings are gone, the blank in 'a b' stays, and a line break within a string is removed,
// so 'li\r\nne' becomes 'line'. An empty DATA section is a successful read with no instances.
TEST (P21RM_Parser, HeaderIsNormalisedForTheExtractor)
{
  TestParser aParser;
  ASSERT_TRUE (ParseText (aParser, "ISO-10303-21;HEADER;/* a ( comment */FILE_DESCRIPTION (( 'a b' ),'2;1');"
                                   "FILE_NAME('x','',(''),(''),'','','');/*c*/FILE_SCHEMA (( 'IFC2X3' )) ;\n"
                                   "FILE_POPULATION('li\r\nne');ENDSEC;DATA;ENDSEC;END-ISO-10303-21;"));
  EXPECT_EQ (aParser.Extractor().Header, "HEADER;\n"
                                         "FILE_DESCRIPTION(('a b'),'2;1');\n"
                                         "FILE_NAME('x','',(''),(''),'','','');\n"
                                         "FILE_SCHEMA(('IFC2X3'));\n"
                                         "FILE_POPULATION('line');\n"
                                         "ENDSEC;\n");
  EXPECT_TRUE (aParser.Model()->Ranks.empty());
}

TEST (P21RM_Parser, BrokenStructureFailsWithItsLine)
{
  struct Case
  {
    const char* Name;
    std::string Text;
    int Line;
  };
  const std::string aHead = THE_HEADER; // DATA; on line 7
  const std::vector<Case> aCases = {
    {"unterminated string", aHead + "#1=TESTNODE('a',$,$,$,$,$);\n#2=TESTNODE('open,$);\n#3=TESTRAW();\n", 9},
    {"unterminated comment", aHead + "#1=TESTRAW();\n/* open\n#2=TESTRAW();\n" + THE_FOOTER, 9},
    {"truncated in a record", aHead + "#1=TESTRAW(1,\n2", 9},
    {"no end of DATA", aHead + "#1=TESTRAW();\n#2=TESTRAW();\n", 10},
    {"';' inside a list", aHead + "#1=TESTRAW((1,2);\n#2=TESTRAW(3));\n" + THE_FOOTER, 8},
    {"one ')' too many", aHead + "#1=TESTRAW(1));\n" + THE_FOOTER, 8},
    {"no ';' behind a record", aHead + "#1=TESTRAW(1)\n#2=TESTRAW();\n" + THE_FOOTER, 9},
    {"control byte", aHead + "#1=TESTRAW(1);\n#2=TESTRAW(\x01\x02);\n" + THE_FOOTER, 9},
    {"NUL byte", aHead + "#1=TESTRAW(1" + std::string (1, '\0') + ");\n" + THE_FOOTER, 8},
    {"NUL in a string", aHead + "\n#1=TESTRAW('a" + std::string (1, '\0') + "');\n" + THE_FOOTER, 9},
    {"byte above ASCII outside strings", aHead + "#1=TESTRAW(\xC3\xA9);\n" + THE_FOOTER, 8},
    {"no '=' ", aHead + "#1 TESTRAW();\n" + THE_FOOTER, 8},
    {"no number", aHead + "#=TESTRAW();\n" + THE_FOOTER, 8},
    {"number out of range", aHead + "#18446744073709551616=TESTRAW();\n" + THE_FOOTER, 8},
    {"keyword without list", aHead + "#1=TESTRAW;\n" + THE_FOOTER, 8},
    {"text between records", aHead + "#1=TESTRAW();\nGARBAGE\n" + THE_FOOTER, 9},
    {"no frame", "HEADER;\nENDSEC;\nDATA;\nENDSEC;\n", 1},
    {"empty file", "", 1},
    {"binary file", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 1},
    {"no DATA", "ISO-10303-21;\nHEADER;\nENDSEC;\nEND-ISO-10303-21;\n", 4},
    {"header without ENDSEC", "ISO-10303-21;\nHEADER;\nFILE_NAME('a');\n", 4},
    {"header string open", "ISO-10303-21;\nHEADER;\nFILE_NAME('a);\nENDSEC;\nDATA;\nENDSEC;\n", 3},
  };
  for (const Case& aCase : aCases) {
    TestParser aParser;
    const LogCapture aLog;
    EXPECT_FALSE (ParseText (aParser, aCase.Text)) << aCase.Name;
    const std::string aLine = "line " + std::to_string (aCase.Line) + ":";
    EXPECT_EQ (aLog.Lines ({aLine.c_str()}).size(), 1u) << aCase.Name << (aLog.All().empty() ? "" : ": " + aLog.All().back());
  }
}

TEST (P21RM_Parser, FrameVariantsAreAccepted)
{
  const LogCapture aLog;
  // The second member is the number of instances expected. A missing end mark of the whole file is
  // accepted, but each DATA section here has its ENDSEC; without that the read fails, as the table
  // of broken texts shows.
  const std::pair<std::string, std::size_t> aCases[] = {
    {"\xEF\xBB\xBF" + Data ("#1=TESTRAW();\n"), 1},                               // byte order mark
    {Data ("#1=TESTRAW();\nENDSEC;\nDATA;\n#2=TESTRAW();\n"), 2},                 // two DATA sections
    {std::string (THE_HEADER) + "#1=TESTRAW();\n#2=TESTRAW();\nENDSEC;\n", 2},    // no END-ISO-10303-21;
    {"ISO-10303-21;HEADER;ENDSEC;DATA('name',('S'));#1=TESTRAW();#2=TESTRAW();ENDSEC;END-ISO-10303-21;", 2},
  };
  for (const auto& aCase : aCases) {
    TestParser aParser;
    EXPECT_TRUE (ParseText (aParser, aCase.first)) << aCase.first;
    EXPECT_EQ (aParser.Model()->Ranks.size(), aCase.second) << aCase.first;
  }
}

// A missing file and a directory both make Parse return false; together they may log "cannot open"
// only once. A status cancelled before the call makes even a well-formed text fail and leaves the
// model empty.
TEST (P21RM_Parser, FailuresOfFileAndStatus)
{
  TestParser aParser;
  const LogCapture aLog;
  EXPECT_FALSE (aParser.Parse (Base_UTF16String ("/nonexistent/dir/file.ifc")));
  EXPECT_FALSE (aParser.Parse (Base_UTF16String (MIROL_BINARY_DIR)));
  EXPECT_EQ (aLog.Lines ({"cannot open"}).size(), 1u);

  TestParser aCanceled;
  aCanceled.ProgressStatus().Cancel();
  EXPECT_FALSE (ParseText (aCanceled, Data ("#1=TESTRAW();\n")));
  EXPECT_TRUE (aCanceled.Model()->Ranks.empty());
}

TEST (P21RM_Parser, DriverExceptionsPassOut)
{
  TestParser aParser;
  // The failing record sits between two others, and #3 refers to itself, so the model afterwards
  // has to hold a reference cycle as well as an instance whose driver threw.
  EXPECT_THROW (ParseText (aParser, Data ("#1=TESTRAW();\n#2=TESTTHROW(1);\n#3=TESTNODE('c',#3,$,$,$,$);\n")),
                std::bad_cast);
  // Every created instance still reaches the model, also those whose attributes were never
  // read, so that the model's release frees them (reference cycles included).
  EXPECT_EQ ((std::vector<std::uint64_t> {1, 2, 3}), aParser.Model()->Ranks);
  // The parser is usable again afterwards.
  TestParser aSecond;
  // This is a separate parser, but it works with the same static registry, so the check shows that
  // the shared drivers still serve after an exception.
  EXPECT_TRUE (ParseText (aSecond, Data ("#1=TESTRAW();\n")));
}

TEST (P21RM_Parser, PathIsConvertedToUTF8)
{
  // The file is created under a UTF-8 byte path and opened through a UTF-16 one. C3 A9 is U+00E9
  // and E2 82 AC is U+20AC, so both spell the same name and the read succeeds only if the parser
  // converts the path to these bytes.
  const std::string aPath = std::string (MIROL_BINARY_DIR) + "/p21r_\xC3\xA9t\xC3\xA9_\xE2\x82\xAC.stp";
  {
    // The inner block closes the stream, which flushes the record to disk before Parse opens the
    // file.
    std::ofstream aStream (aPath, std::ios::binary);
    aStream << Data ("#1=TESTRAW();\n");
  }
  const char16_t aName[] = u"/p21r_\u00e9t\u00e9_\u20ac.stp";
  TestParser aParser;
  const bool isRead = aParser.Parse (Base_UTF16String (MIROL_BINARY_DIR) + Base_UTF16String (aName, std::char_traits<char16_t>::length (aName)));
  std::remove (aPath.c_str());
  EXPECT_TRUE (isRead);
}

TEST (P21RM_Parser, DeepNestingNeitherCrashesNorRecursesWithoutBound)
{
  const LogCapture aLog;
  // A list 200000 levels deep would exhaust the stack if each level cost a call. The 5000 nested
  // typed values test the same for selects. How much of the nested value is kept is not checked,
  // only that Flag and Count behind it are still read correctly.
  std::string aDeepList (200000, '(');
  aDeepList += std::string (200000, ')');
  std::string aDeepValues;
  for (int i = 0; i < 5000; ++i) {
    aDeepValues += "TESTMEASURE(";
  }
  aDeepValues += "TESTLABEL('x')" + std::string (5000, ')');
  TestParser aParser;
  ASSERT_TRUE (ParseText (aParser, Data ("#1=TESTRAW(" + aDeepList + ");\n#2=TESTNODE('a',$," + aDeepValues
                                         + ",.T.,9,());\n")));
  const TestNode* aNode = aParser.Model()->Find<TestNode> (2);
  ASSERT_NE (aNode, nullptr);
  EXPECT_TRUE (aNode->Flag);
  EXPECT_EQ (aNode->Count, 9);
}

TEST (P21RM_Parser, CorpusFilesAreWellFormed)
{
  MIROL_REQUIRE_SHARED();
  // The test registry knows none of the IFC keywords: every record is skipped,
  // but the structure of every real file must read.
  DIR* aDir = ::opendir (MIROL_CORPUS_DIR);
  ASSERT_NE (aDir, nullptr);
  int aFiles = 0;
  while (const dirent* anEntry = ::readdir (aDir)) {
    const std::string aName = anEntry->d_name;
    // The length check comes first, because size() - 4 would wrap round for a shorter name such as
    // "..". The comparison is case-sensitive, so only names ending in lower-case ".ifc" count.
    if (aName.size() < 4 || aName.compare (aName.size() - 4, 4, ".ifc") != 0) {
      continue;
    }
    TestParser aParser;
    const LogCapture aLog;
    EXPECT_TRUE (aParser.Parse (Base_UTF16String (std::string (MIROL_CORPUS_DIR) + "/" + aName))) << aName;
    // Structural faults are logged with "line " and a number, so a file that reads properly must
    // leave no such text. Other messages, such as those about skipped keywords, are expected.
    EXPECT_TRUE (aLog.Lines ({"line "}).empty()) << aName;
    EXPECT_NE (aParser.Extractor().Header.find ("\nFILE_SCHEMA(('IFC"), std::string::npos) << aName;
    ++aFiles;
  }
  ::closedir (aDir);
  // Without this the test would pass on a directory that contains no matching file.
  EXPECT_GT (aFiles, 0);
}

// ---------------------------------------------------------------------------
// Token readers

std::string Rest (const boost::string_view& theSource)
{
  // A string_view need not end with a NUL, so the unread text is copied by length.
  return std::string (theSource.data(), theSource.size());
}

TEST (P21RM_ParserHelper, EmptyValuesAndDelimiters)
{
  struct Case
  {
    const char* Text;
    bool IsEmpty;
    const char* Rest;
  };
  // A '$' or '*' counts as an absent value only if it is the whole value, that is, if a delimiter
  // or the end follows. Then the delimiter goes too: "$,x" leaves "x", and "*,$" loses only its
  // first value. "$x," is not absent and must stay untouched for the next reader.
  const Case aCases[] = {
    {"$,x", true, "x"}, {"*)", true, ""}, {"$", true, ""},   {"$x,", false, "$x,"},
    {"'$',", false, "'$',"}, {"", false, ""}, {"*,$", true, "$"},
  };
  for (const Case& aCase : aCases) {
    boost::string_view aSource (aCase.Text);
    EXPECT_EQ (P21RM_ParserHelper::SkipIfEmpty (aSource), aCase.IsEmpty) << aCase.Text;
    EXPECT_EQ (Rest (aSource), aCase.Rest) << aCase.Text;
    boost::string_view anArithmetic (aCase.Text);
    EXPECT_EQ (P21RM_ParserHelper::SkipIfEmptyArithmeticValue (anArithmetic), aCase.IsEmpty) << aCase.Text;
  }
}

TEST (P21RM_ParserHelper, ConsumeSourceSkipsTheRestOfTheValue)
{
  struct Case
  {
    const char* Text;
    std::size_t Offset;
    const char* Rest;
  };
  // Offset is where a reader is assumed to have stopped. From there the rest of the value and one
  // delimiter are removed: in "1.5E,2)" offset 3 stands on the E, and "2)" is left. Commas and
  // parentheses inside a nested list or a string do not end the value.
  const Case aCases[] = {
    {"1.5,2)", 3, "2)"},                 // on the delimiter
    {"1.5E,2)", 3, "2)"},                // mid-token
    {"abc(1,'x,)',2),z", 0, "z"},        // nested list and string
    {"x)", 0, ""},                       // the record's closing parenthesis
    {"'unterminated,", 0, ""},           // up to the end, never beyond
    {"a,b", 99, ""},                     // a position behind the end stays at the end
  };
  for (const Case& aCase : aCases) {
    boost::string_view aSource (aCase.Text);
    // The offset is limited here, 99 becoming 3 for "a,b", because forming a pointer beyond the
    // end of the text would be undefined.
    P21RM_ParserHelper::ConsumeSource (aSource, aSource.data() + std::min (aCase.Offset, aSource.size()));
    EXPECT_EQ (Rest (aSource), aCase.Rest) << aCase.Text;
  }
}

TEST (P21RM_ParserHelper, ValuesOfEveryKind)
{
  const P21RM_ParserContext aContext (&TestRegistry(), nullptr);

  bool aFlag = false;
  // Both ',' and ')' end a value, so the second read must stop behind the parenthesis and the
  // third start at .U. exactly.
  boost::string_view aSource (".T.,.F.).U.,.X.,.T.");
  P21RM_ParserHelper::ParseImpl (aSource, aFlag, aContext);
  EXPECT_TRUE (aFlag);
  P21RM_ParserHelper::ParseImpl (aSource, aFlag, aContext);
  EXPECT_FALSE (aFlag);
  // Set to the opposite of the expected result, so that false after .U. must have been written by
  // the reader and is not left over.
  aFlag = true;
  P21RM_ParserHelper::ParseImpl (aSource, aFlag, aContext);
  EXPECT_FALSE (aFlag); // .U.
  aFlag = true;
  P21RM_ParserHelper::ParseImpl (aSource, aFlag, aContext);
  EXPECT_TRUE (aFlag); // .X. does not parse: unchanged, skipped
  EXPECT_EQ (Rest (aSource), ".T.");

  Base_String aText ("keep");
  // Three strings that differ in what is wrong: 12 is no string and leaves "keep"; 'ok'x gives its
  // text and the stray x is skipped; the open one keeps the earlier "ok" and uses up the source.
  aSource = boost::string_view ("12,'ok'x,'open");
  P21RM_ParserHelper::ParseImpl (aSource, aText, aContext);
  EXPECT_EQ (Str (aText), "keep");
  P21RM_ParserHelper::ParseImpl (aSource, aText, aContext);
  EXPECT_EQ (Str (aText), "ok");
  P21RM_ParserHelper::ParseImpl (aSource, aText, aContext);
  EXPECT_EQ (Str (aText), "ok");
  EXPECT_TRUE (aSource.empty());

  // Outside a parse no instance is known; references read as null.
  P21Schema_EntityHandle anEntity (new TestRaw());
  aSource = boost::string_view ("#12,#,x");
  P21RM_ParserHelper::ParseEntity (aSource, anEntity, aContext);
  EXPECT_EQ (anEntity.get(), nullptr);
  EXPECT_EQ (Rest (aSource), "#,x");
  P21RM_ParserHelper::ParseEntity (aSource, anEntity, aContext);
  EXPECT_EQ (Rest (aSource), "x");

  P21Schema_BaseSelect aSelect;
  // One select is reused for all five values. It is filled by the first, so being empty after 12.5
  // shows that an unreadable value clears it, and the remaining text after each call shows that
  // exactly one value was taken, nested list and stray x included.
  aSource = boost::string_view ("TESTLABEL('v'),12.5,NOTYPE(1,(2)),TESTLABEL('w')x,TESTLABEL('u'");
  P21RM_ParserHelper::ParseImpl (aSource, aSelect, aContext);
  ASSERT_NE (dynamic_cast<const TestLabel*> (aSelect.Entity().get()), nullptr);
  EXPECT_EQ (Str (static_cast<const TestLabel&> (*aSelect.Entity()).Value()), "v");
  P21RM_ParserHelper::ParseImpl (aSource, aSelect, aContext);
  EXPECT_TRUE (aSelect.IsEmpty());
  EXPECT_EQ (Rest (aSource), "NOTYPE(1,(2)),TESTLABEL('w')x,TESTLABEL('u'");
  P21RM_ParserHelper::ParseImpl (aSource, aSelect, aContext);
  EXPECT_TRUE (aSelect.IsEmpty());
  EXPECT_EQ (Rest (aSource), "TESTLABEL('w')x,TESTLABEL('u'");
  P21RM_ParserHelper::ParseImpl (aSource, aSelect, aContext);
  EXPECT_FALSE (aSelect.IsEmpty());
  EXPECT_EQ (Rest (aSource), "TESTLABEL('u'");
  P21RM_ParserHelper::ParseImpl (aSource, aSelect, aContext); // unterminated: stays inside the source
  EXPECT_TRUE (aSource.empty());
}

TEST (P21RM_ParserHelper, StringEscapesDecodeToUTF8)
{
  struct Case
  {
    const char* Literal;
    const char* Expected;
  };
  const Case aCases[] = {
    {"''", ""},
    {"'it''s'", "it's"},
    {"'a\\\\b'", "a\\b"},
    {"'\\S\\D\\S\\i'", "\xC3\x84\xC3\xA9"},                  // \S\: high half of ISO 8859-1
    {"'caf\\X\\E9'", "caf\xC3\xA9"},                          // \X\hh
    {"'\\X2\\00E903B103B2\\X0\\!'", "\xC3\xA9\xCE\xB1\xCE\xB2!"}, // \X2\ with three characters
    {"'\\X2\\D83DDE00\\X0\\'", "\xF0\x9F\x98\x80"},           // surrogate pair: U+1F600
    {"'\\X4\\0001F6000000004A\\X0\\'", "\xF0\x9F\x98\x80J"},  // \X4\ code points
    {"'\\X2\\D83D\\X0\\'", "\xEF\xBF\xBD"},                   // lone surrogate
    {"'\\X4\\00110000\\X0\\'", "\xEF\xBF\xBD"},               // beyond Unicode
    {"'h\xC3\xA9llo \xE2\x82\xAC'", "h\xC3\xA9llo \xE2\x82\xAC"}, // raw UTF-8 kept
    {"'caf\xE9'", "caf\xC3\xA9"},                              // raw ISO 8859-1 converted
    {"'\\PA\\abc'", "abc"},                                   // code page switch ignored
    {"'C:\\dir\\file'", "C:\\dir\\file"},                     // a backslash that starts nothing
    {"'\\X2\\00E'", "\\X2\\00E"},                             // malformed group kept as text
    {"'\\X\\G1'", "\\X\\G1"},
    {"'ab\r\ncd'", "abcd"},                                   // line breaks are not part of the value
  };
  const P21RM_ParserContext aContext;
  for (const Case& aCase : aCases) {
    // The appended value checks that the literal ended at the right quote and that its comma was
    // taken. The string needs a name because the view below only points into it.
    const std::string aText = std::string (aCase.Literal) + ",next";
    boost::string_view aSource (aText);
    // Starts with other text so that the empty literal '' has to overwrite it.
    Base_String aValue ("old");
    P21RM_ParserHelper::ParseImpl (aSource, aValue, aContext);
    EXPECT_EQ (Str (aValue), aCase.Expected) << aCase.Literal;
    EXPECT_EQ (Rest (aSource), "next") << aCase.Literal;
  }
}

//! A parser whose reader parameters switch the parallel reading on or off.
std::unique_ptr<TestParser> MakeParser (bool theIsParallel)
{
  std::shared_ptr<Base_ReaderParametersImpl> aParameters =
    std::allocate_shared<Base_ReaderParametersImpl> (Base_Allocator<Base_ReaderParametersImpl>());
  aParameters->ParallelProcessing() = theIsParallel;
  return std::unique_ptr<TestParser> (new TestParser (aParameters));
}

//! The rank of an entity of the model, or what else a handle holds.
std::string Describe (const P21Schema_EntityHandle& theEntity)
{
  if (!theEntity) {
    return "null";
  }
  // The rank is tested before the type, so the text stops at a numbered instance and reference
  // cycles in the model cannot make Describe recurse without end. Only unnumbered values are
  // opened: TESTMEASURE(TESTMEASURE(#5)) becomes "MEASURE(MEASURE(#5))".
  if (theEntity->Rank() != 0) {
    return "#" + std::to_string (theEntity->Rank());
  }
  if (const auto* aLabel = dynamic_cast<const TestLabel*> (theEntity.get())) {
    return "LABEL(" + Str (aLabel->Value()) + ")";
  }
  if (const auto* aMeasure = dynamic_cast<const TestMeasure*> (theEntity.get())) {
    return "MEASURE(" + Describe (aMeasure->Value().Entity()) + ")";
  }
  return "?";
}

//! Every instance of the model with every value, in insertion order.
std::string Dump (const TestModel& theModel)
{
  // Relies on Ranks and Entities having the same order. Everything a driver can set is written,
  // Rest included, so two equal dumps mean equal values and equal consumption. Record 1 of
  // ManyRecords (20000) gives "1:N 'n1' #38 LABEL(l1) 1 1 0 (#1,null,#38,)". Other entity types
  // show their rank only.
  std::ostringstream aStream;
  for (std::size_t i = 0; i < theModel.Ranks.size(); ++i) {
    aStream << theModel.Ranks[i] << ":";
    const P21Schema_BaseEntity* anEntity = theModel.Entities[i].get();
    if (const auto* aNode = dynamic_cast<const TestNode*> (anEntity)) {
      aStream << "N '" << Str (aNode->Name) << "' " << Describe (aNode->Next) << " "
              << (aNode->Value.IsEmpty() ? "-" : Describe (aNode->Value.Entity())) << " " << aNode->Flag << " "
              << aNode->Count << " " << aNode->Rest << " (";
      for (const P21Schema_EntityHandle& aRef : aNode->Refs) {
        aStream << Describe (aRef) << ",";
      }
      aStream << ")";
    } else if (const auto* aRaw = dynamic_cast<const TestRaw*> (anEntity)) {
      aStream << "R " << aRaw->Text;
    }
    aStream << "\n";
  }
  return aStream.str();
}

//! Many records of every kind the reader treats apart: values that do not read, records
//! that end early or go on too long, unknown keywords, typed values without a driver,
//! complex records, duplicate and undefined numbers, references forward and back.
std::string ManyRecords (std::uint64_t theCount)
{
  std::string aText;
  for (std::uint64_t i = 1; i <= theCount; ++i) {
    const std::string n = std::to_string (i);
    // Every seventh record refers to theCount + 5, which no record defines. The others spread over
    // 1 to theCount: with 20000 records, record 1 points forward to #38, and record 1000 gives
    // 37000 % 20000 + 1 = 17001.
    const std::string aNext = "#" + std::to_string (i % 7 == 0 ? theCount + 5 : (i * 37) % theCount + 1);
    switch (i % 11) {
      case 0: aText += "#" + n + "=UNKNOWNTHING(1,'x');\n"; break;
      case 1: aText += "#" + n + "=TESTNODE('n" + n + "'," + aNext + ",TESTLABEL('l" + n + "'),.T.,1,(#1,$," + aNext + "));\n"; break;
      case 2: aText += "#" + n + "=TESTNODE(12," + aNext + ",IFCDATETIME('d'),.X.,2,());\n"; break;
      case 3: aText += "#" + n + "=TESTNODE('short'," + aNext + ");\n"; break;
      case 4: aText += "#" + n + "=TESTNODE('long',$,$,.F.,4,(),7,8);\n"; break;
      case 5: aText += "#" + n + "=TESTRAW('raw " + n + "',(1,2));\n"; break;
      case 6: aText += "#" + n + "=(TESTNODE('c',$,$,.T.,1,())OTHERPART(2));\n"; break;
      case 7: aText += "#" + n + "=TESTNODE('m',$,TESTMEASURE(TESTMEASURE(" + aNext + ")),.T.,7,(" + aNext + "));\n"; break;
      case 8: aText += "#" + n + "=TESTNODE('bad',#x,TESTMEASURE(TESTLABEL(3)),'no',8,(#1,'y'));\n"; break;
      // Takes the number of the record before it, so #8 is defined twice and #9 not at all.
      // Numbers of this kind are therefore duplicates and gaps at once, and references to the gaps
      // stay undefined.
      case 9: aText += "#" + std::to_string (i - 1) + "=TESTNODE('again',$,$,$,$,$);\n"; break;
      default: aText += "#" + n + "=OTHERTHING($);\n"; break;
    }
  }
  return aText;
}

struct Reading
{
  bool IsRead = false;
  std::string Model;
  std::vector<std::string> Log;
};

Reading Read (bool theIsParallel, const TempFile& theFile, std::size_t theScanChunkSize = 0)
{
  Reading aReading;
  const std::unique_ptr<TestParser> aParser = MakeParser (theIsParallel);
  // With 0 the parser keeps its own chunk size; tests pass small sizes to force many chunk
  // borders.
  if (theScanChunkSize != 0) {
    aParser->SetScanChunkSize (theScanChunkSize);
  }
  const LogCapture aLog;
  aReading.IsRead = aParser->Parse (theFile.Path());
  // The dump is taken after a failed read too, so the tests can also compare what a failure left
  // in the model. The log is copied before aLog is destroyed.
  aReading.Model = Dump (*aParser->Model());
  aReading.Log = aLog.All();
  return aReading;
}

TEST (P21RM_ReadParallel, SameModelAndLogLinesOnOneThreadAndOnAll)
{
  // Enough records for several chunks, whatever the chunk size is.
  const TempFile aText (Data (ManyRecords (20000)));
  const Reading aSerial = Read (false, aText);
  const Reading aParallel = Read (true, aText);
  ASSERT_TRUE (aSerial.IsRead) << (aSerial.Log.empty() ? std::string() : aSerial.Log.back());
  ASSERT_TRUE (aParallel.IsRead);
  EXPECT_EQ (aSerial.Model, aParallel.Model);
  EXPECT_EQ (aSerial.Log, aParallel.Log);
  // The summaries count over all chunks.
  const auto Count = [&aParallel] (const char* thePart) {
    std::size_t aCount = 0;
    for (const std::string& aLine : aParallel.Log) {
      aCount += aLine.find (thePart) != std::string::npos;
    }
    return aCount;
  };
  // The numbers follow from i % 11 in ManyRecords: 20000 = 11 * 1818 + 2. Remainders 0 and 9 occur
  // 1818 times each, for unknown keywords and duplicates, while remainder 2, the typed value
  // without a driver, occurs once more, 1819 times. Changing the record count or the mix of kinds
  // changes these figures.
  EXPECT_EQ (Count ("1818 instance(s) of UNKNOWNTHING skipped"), 1u);
  EXPECT_EQ (Count ("1819 typed value(s) IFCDATETIME"), 1u);
  EXPECT_EQ (Count ("1818 instance numbers are defined more than once"), 1u);
  EXPECT_EQ (Count ("does not define"), 1u);

  // Broken structure fails the same way in both modes, and nothing is read.
  const TempFile aBroken (Data (ManyRecords (5000) + "#99999=TESTNODE('x';\n"));
  const Reading aBrokenSerial = Read (false, aBroken);
  const Reading aBrokenParallel = Read (true, aBroken);
  EXPECT_FALSE (aBrokenSerial.IsRead);
  EXPECT_FALSE (aBrokenParallel.IsRead);
  // The dump has one line per instance, so an empty text means that no record was entered, not
  // even those in front of the fault.
  EXPECT_EQ (aBrokenSerial.Model, "");
  EXPECT_EQ (aBrokenSerial.Log, aBrokenParallel.Log);
}

TEST (P21RM_ReadParallel, InterruptedReadsEnterEveryInstance)
{
  // A driver's exception passes out; every created instance is in the model, in file order.
  const TempFile aThrowing (Data ("#20000=TESTTHROW(1);\n" + ManyRecords (10000)));
  std::vector<std::uint64_t> aRanks[2];
  for (bool isParallel : {false, true}) {
    const std::unique_ptr<TestParser> aParser = MakeParser (isParallel);
    const LogCapture aLog;
    EXPECT_THROW (aParser->Parse (aThrowing.Path()), std::bad_cast);
    // The bool serves as index: 0 holds the serial ranks, 1 the parallel ones.
    aRanks[isParallel] = aParser->Model()->Ranks;

    // A cancelled status: false, nothing read.
    const std::unique_ptr<TestParser> aCanceled = MakeParser (isParallel);
    aCanceled->ProgressStatus().Cancel();
    EXPECT_FALSE (aCanceled->Parse (aThrowing.Path()));
    EXPECT_TRUE (aCanceled->Model()->Ranks.empty());
  }
  EXPECT_EQ (aRanks[0], aRanks[1]);
  ASSERT_FALSE (aRanks[0].empty());
  // The throwing record is first in the file but has the highest number, so finding it in front
  // shows that the model follows the file order and is not sorted by number.
  EXPECT_EQ (aRanks[0].front(), 20000u);
  // 10000 = 11 * 909 + 1, so each of the four kinds without an instance of its own, the remainders
  // 0, 6, 9 and 10, occurs 909 times. That leaves 1 + 10000 - 3636 = 6365 instances.
  EXPECT_EQ (aRanks[0].size(), 1u + 10000u - 4u * 909u); // without the unknown, complex and duplicate records
}

TEST (P21RM_ReadParallel, TextScannedInChunksReadsAsOnOneThread)
{
  // Texts whose guessed chunk starts (a '#' at the start of a line or behind a ';') lie
  // inside strings, comments and lists, faults late in the file, several DATA sections:
  // with chunks of a few bytes each guess is tried; model and log stay those of the
  // serial scan.
  const std::string aMany = ManyRecords (300);
  struct Case
  {
    const char* Name;
    std::string Text;
    bool IsRead;
  };
  // The extra records use numbers from 1000 up, away from the 300 of aMany and its undefined 305,
  // so a record wrongly taken from a string or comment would show as an additional instance. Where
  // aMany appears twice, the whole second copy consists of duplicates, and these must be found
  // across chunk borders.
  const std::vector<Case> aCases = {
    {"records", Data (aMany), true},
    {"record text inside a string",
     Data (aMany + "#1000=TESTRAW('a\n#1001=TESTRAW(1);\n#1002=TESTRAW(2);\n',3);\n#1003=TESTRAW(4);\n" + aMany),
     true},
    {"records inside a comment",
     Data (aMany + "/* old:\n#2000=TESTRAW(1);\n#2001=TESTNODE('x');*/\n#2002=TESTRAW(5);\n" + aMany), true},
    {"references at line starts", Data ("#1=TESTNODE('a',\n#2,$,.T.,1,(\n#2,\n#3));#2=TESTRAW(1);\n#3=TESTRAW(2);\n" + aMany),
     true},
    {"blanks and line breaks inside lists",
     Data ("#1 = TESTNODE ( 'a b' , #2 ,\r\n $ , .T. , /* c */ 1 , ( #2 ,\n #3 ) ) ;\r\n#2=TESTRAW( 1 );\r\n"
           "#3=TESTRAW(\n'x\ny' ,\n2);\n" + aMany),
     true},
    {"duplicates far apart", Data (aMany + "#1=TESTRAW('again');\n#17=TESTNODE('again',$,$,$,$,$);\n"), true},
    {"two DATA sections", Data (aMany + "ENDSEC;\nDATA;\n#5000=TESTRAW(1);\n#5001=TESTNODE('b',#5000);\n"), true},
    {"unterminated string late", Data (aMany + "#6000=TESTRAW('open);\n#6001=TESTRAW(1);\n" + aMany), false},
    {"';' inside a list late", Data (aMany + "#6000=TESTRAW((1,2);\n#6001=TESTRAW(3));\n" + aMany), false},
    {"control byte late", Data (aMany + "#6000=TESTRAW(\x01);\n" + aMany), false},
    {"text between records late", Data (aMany + "GARBAGE;\n" + aMany), false},
    {"unterminated comment late", Data (aMany + "/* open\n" + aMany), false},
    {"truncated", THE_HEADER + aMany + "#7000=TESTRAW(1,\n2", false},
    {"no end of DATA", THE_HEADER + aMany, false},
  };
  for (const Case& aCase : aCases) {
    const TempFile aFile (aCase.Text);
    const Reading aSerial = Read (false, aFile);
    // The serial result is checked against the table first; otherwise two modes that agree on a
    // wrong outcome would pass.
    EXPECT_EQ (aSerial.IsRead, aCase.IsRead) << aCase.Name;
    // The sizes run from 1, where nearly any position can become a border, to 1000, where a chunk
    // holds several records.
    for (const std::size_t aChunk : {1u, 5u, 64u, 1000u}) {
      const Reading aParallel = Read (true, aFile, aChunk);
      EXPECT_EQ (aParallel.IsRead, aSerial.IsRead) << aCase.Name << ", chunks of " << aChunk;
      EXPECT_EQ (aParallel.Model, aSerial.Model) << aCase.Name << ", chunks of " << aChunk;
      EXPECT_EQ (aParallel.Log, aSerial.Log) << aCase.Name << ", chunks of " << aChunk;
    }
  }
}

TEST (MirolHash, StringHashAndEquality)
{
  const Base_String aKey ("IFCWALL");
  EXPECT_EQ (MirolHash<Base_String>() (aKey), boost::hash_range (aKey.begin(), aKey.end()));
  // A Base_String and a string_view with the same characters must hash alike, or a keyword looked
  // up through a view would miss its entry in a table keyed by strings.
  EXPECT_EQ (MirolHash<Base_String>() (aKey), MirolHash<Base_String>() (boost::string_view ("IFCWALL")));
  EXPECT_TRUE (MirolEqual<Base_String>() (aKey, Base_String ("IFCWALL")));
  EXPECT_FALSE (MirolEqual<Base_String>() (aKey, Base_String ("IfcWall")));
  EXPECT_FALSE (MirolEqual<Base_String>() (aKey, Base_String ("IFCWALLS")));
  EXPECT_TRUE (TestRegistry().find (Base_String ("TESTNODE")) != TestRegistry().end());
  // Keys are compared by exact case, so a keyword in mixed case finds no driver.
  EXPECT_TRUE (TestRegistry().find (Base_String ("TestNode")) == TestRegistry().end());
}

}

}
}
