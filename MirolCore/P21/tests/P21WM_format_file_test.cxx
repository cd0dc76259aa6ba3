/*
 * Runs complete writes through P21WM_Formatter, to streams and to paths, and checks the text, the
 * return value and what is left on disk. Models are built by appending entities and giving each
 * its position as rank, which is the instance number in the file. Small output is compared with a
 * text spelled out by hand, while large output is compared between a serial write, a parallel
 * write and a slow stream. Stream buffers that run full, a full device, unusable paths and a
 * cancelled progress status cover the failures.
 */
#include <P21WM_format_TestSchema.hxx>

#include <Base_LoggerCapture.hxx>
#include <Base_UTF16String.hxx>
#include <Base_WriterParameters.hxx>
#include <P21Base_ExportModel.hxx>
#include <P21WM_FileHeaderBuilder.hxx>
#include <P21WM_Formatter.hxx>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include <cmath>
#include <unistd.h>

using namespace p21wtest;
namespace fs = std::filesystem;

namespace {

// Supplies fixed description and schema records, so that what varies in the header comes from the
// file name and the writer parameters.
class TestHeaderBuilder : public P21WM_FileHeaderBuilder
{
public:
  explicit TestHeaderBuilder (const mirol::Base_WriterParameters& theParameters) : myParameters (theParameters) {}

  void BuildDescription (P21Schema_FileDescription& theRecord) override
  {
    theRecord.description.push_back ("Test Model");
    theRecord.implementationLevel = "2;1";
  }
  void BuildName (const mirol::Base_UTF16String& theName, P21Schema_FileName& theRecord) override
  {
    BuildNameCommon (theName, myParameters, theRecord);
  }
  void BuildSchema (P21Schema_FileSchema& theRecord) override { theRecord.push_back ("TEST_SCHEMA"); }

  using P21WM_FileHeaderBuilder::BuildNameCommon;

private:
  // Held by value because the tests pass the temporary returned by FixedParameters, while the
  // builder is used later, during Format.
  mirol::Base_WriterParameters myParameters;
};

// Joins the test header with the writer of the test schema. The parameters reach the header
// builder only.
class TestFormatter : public P21WM_Formatter
{
public:
  explicit TestFormatter (const mirol::Base_WriterParameters& theParameters)
    : P21WM_Formatter (new TestHeaderBuilder (theParameters), new TestApplier) {}
};

// Parameters that make the header repeatable: without a timestamp the date is 1970-01-01T00:00:00.
// The umlaut in the author and the apostrophe in the organization make the header pass through
// string escaping too.
mirol::Base_WriterParameters FixedParameters()
{
  mirol::Base_WriterParameters aParameters;
  aParameters.SetNoTimestamp (true);
  aParameters.SetAuthor ("J\xC3\xBCrgen");
  aParameters.SetOrganization ("O'Brien");
  return aParameters;
}

//! #1 named with a reference to #2 and a typed value, #2 a child, #3 without text, #4 referring to #1.
std::shared_ptr<P21Base_ExportModel> SmallModel()
{
  auto aModel = std::make_shared<P21Base_ExportModel>();
  boost::intrusive_ptr<TestNamed> aFirst (new TestNamed);
  boost::intrusive_ptr<TestNamedChild> aSecond (new TestNamedChild);
  boost::intrusive_ptr<TestMute> aThird (new TestMute);
  boost::intrusive_ptr<TestNamed> aFourth (new TestNamed);
  // Not appended to the model and given no rank, so it appears inside #1 as TESTLENGTH(0.25) and
  // not as an instance of its own.
  boost::intrusive_ptr<TestLength> aLength (new TestLength);
  aLength->Value() = 0.25;
  aFirst->Name = "first";
  // A forward reference: #1 names #2, which comes later in the file. It works because the ranks
  // are set before anything is formatted.
  aFirst->Ref = aSecond;
  aFirst->Value.SetEntity (aLength);
  aSecond->Count = 2;
  aSecond->Coordinates = {1.0, -2.0, 1e-10};
  aFourth->Name = "";
  // A select that holds a ranked entity is written as a reference, here #1, unlike the typed value
  // in the first entity.
  aFourth->Value.SetEntity (aFirst);
  for (const P21Schema_EntityHandle& anEntity :
       {P21Schema_EntityHandle (aFirst), P21Schema_EntityHandle (aSecond), P21Schema_EntityHandle (aThird),
        P21Schema_EntityHandle (aFourth)}) {
    aModel->Append (anEntity);
    // Append comes first, so Size already counts this entity and the ranks run from 1 to 4.
    anEntity->SetRank (aModel->Size());
  }
  return aModel;
}

// The full file for SmallModel. theName is inserted as it is, so the caller must pass it already
// escaped. There is no #3 line: the entity without text keeps its number, and #4 is not moved up.
std::string ExpectedText (const std::string& theName)
{
  P21Schema_FileName aRecord;
  TestHeaderBuilder::BuildNameCommon ("", FixedParameters(), aRecord);
  // Taken from the builder instead of being spelled out, so the expected text follows whatever
  // system name the builder gives. It is used twice, for the preprocessor version and the
  // originating system.
  const std::string THE_SYSTEM = "'" + std::string (aRecord.originatingSystem.c_str()) + "'";
  return "ISO-10303-21;\n"
         "HEADER;\n"
         "FILE_DESCRIPTION(('Test Model'),'2;1');\n"
         "FILE_NAME('" + theName + "','1970-01-01T00:00:00',('J\\X2\\00FC\\X0\\rgen'),('O''Brien'),"
         + THE_SYSTEM + "," + THE_SYSTEM + ",'');\n"
         "FILE_SCHEMA(('TEST_SCHEMA'));\n"
         "ENDSEC;\n"
         "DATA;\n"
         "#1=TESTNAMED('first',#2,TESTLENGTH(0.25));\n"
         "#2=TESTNAMEDCHILD('',$,$,2,.F.,(1.,-2.,1.E-10));\n"
         "#4=TESTNAMED('',$,#1);\n"
         "ENDSEC;\n"
         "END-ISO-10303-21;\n";
}

//! theFileText, written to a path named theName, as it is written to a stream (no name).
std::string ExpectedOnStream (const std::string& theFileText, const std::string& theName)
{
  const std::string aNamed = "FILE_NAME('" + theName + "',";
  std::string aText = theFileText;
  const std::size_t aPlace = aText.find (aNamed);
  // If the name record is not found the result is empty, which makes the caller's comparison fail
  // instead of passing on unchanged text.
  return aPlace == std::string::npos ? std::string() : aText.replace (aPlace, aNamed.size(), "FILE_NAME('',");
}

std::string ReadAll (const fs::path& thePath)
{
  std::ifstream aStream (thePath, std::ios::binary);
  return std::string (std::istreambuf_iterator<char> (aStream), std::istreambuf_iterator<char>());
}

//! A fresh, empty directory for one test.
class P21WM_FormatterFileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The process id and the test name keep tests that run at the same time in separate
    // directories. Leftovers under the same name are removed before the directory is created.
    myDir = fs::temp_directory_path()
          / ("p21wm_" + std::to_string (::getpid()) + "_"
             + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all (myDir);
    fs::create_directories (myDir);
  }
  void TearDown() override { fs::remove_all (myDir); }

  // Counts files and directories directly in myDir, without descending. The tests use it to show
  // that a write leaves no extra file beside its target.
  std::size_t EntryCount() const
  {
    return static_cast<std::size_t> (std::distance (fs::directory_iterator (myDir), fs::directory_iterator()));
  }

  fs::path myDir;
};

//! A stream buffer that accepts theLimit bytes and then fails.
class LimitedBuffer : public std::streambuf
{
public:
  explicit LimitedBuffer (std::size_t theLimit) : myLeft (theLimit) {}

protected:
  std::streamsize xsputn (const char*, std::streamsize theCount) override
  {
    // With 100 bytes left, a block of 150 returns 100. The stream takes the short count as an
    // error and sets its bad bit, and from then on nothing more is accepted.
    const std::streamsize aTaken = std::min<std::streamsize> (theCount, static_cast<std::streamsize> (myLeft));
    myLeft -= static_cast<std::size_t> (aTaken);
    return aTaken;
  }
  // The buffer has no put area, so a character written singly arrives here and counts against the
  // same limit as the blocks.
  int_type overflow (int_type theChar) override
  {
    if (myLeft == 0) {
      return traits_type::eof();
    }
    --myLeft;
    return traits_type::not_eof (theChar);
  }

private:
  std::size_t myLeft;
};

//! A stream buffer that keeps what it gets, slowly: the formatting runs ahead of the writing.
class SlowBuffer : public std::streambuf
{
public:
  const std::string& Text() const noexcept { return myText; }

protected:
  std::streamsize xsputn (const char* theText, std::streamsize theCount) override
  {
    // The delay is per block, not per byte, so it holds up a writer that hands over its text in
    // large pieces.
    std::this_thread::sleep_for (std::chrono::milliseconds (3));
    myText.append (theText, static_cast<std::size_t> (theCount));
    return theCount;
  }
  int_type overflow (int_type theChar) override
  {
    myText.push_back (traits_type::to_char_type (theChar));
    return traits_type::not_eof (theChar);
  }

private:
  std::string myText;
};

// Instances of roughly 105 bytes each, so theCount sets the size of the text: 60000 of them give
// about 6 MB.
std::shared_ptr<P21Base_ExportModel> LargeModel (std::size_t theCount)
{
  auto aModel = std::make_shared<P21Base_ExportModel>();
  for (std::size_t i = 0; i < theCount; ++i) {
    boost::intrusive_ptr<TestNamedChild> anEntity (new TestNamedChild);
    anEntity->Name = "a rather long name that makes the text grow quickly";
    anEntity->Coordinates = {1.5, 2.25, 3.125};
    aModel->Append (anEntity);
    anEntity->SetRank (aModel->Size());
  }
  return aModel;
}

//! More pieces of a parallel write than two rounds of all threads take, each instance
//! referring to the one before; some give no text, some log (a non-finite real).
std::shared_ptr<P21Base_ExportModel> ManyPiecesModel()
{
  // hardware_concurrency may return 0 when the number is unknown; the count below needs at least
  // 1.
  const std::size_t aThreads = std::max (1u, std::thread::hardware_concurrency());
  // The lower bound decides for one or two threads: 2 * 5 * 8192 + 1234 is 83154, so 100000 is
  // used. With 8 threads the count is 328914. The odd 1234 keeps the total from being a multiple
  // of 8192.
  const std::size_t aCount = std::max<std::size_t> (100000, aThreads * 5 * 8192 + 1234);
  auto aModel = std::make_shared<P21Base_ExportModel>();
  P21Schema_EntityHandle aPrevious;
  for (std::size_t i = 0; i < aCount; ++i) {
    P21Schema_EntityHandle anEntity;
    // True for i = 3, 40003, 80003 and so on, which leaves gaps in the written numbers, the first
    // at #4.
    if (i % 40000 == 3) {
      anEntity = new TestMute;
    } else if (i % 30011 == 5) {
      boost::intrusive_ptr<TestNamedChild> aChild (new TestNamedChild);
      // The NaN is written as $ and logged. Count holds the index, so i = 5 can be recognised in
      // the file as #6 with Count 5.
      aChild->Coordinates = {1.0, std::nan ("")};
      aChild->Count = static_cast<int> (i);
      anEntity = aChild;
    } else {
      boost::intrusive_ptr<TestNamed> aNamed (new TestNamed);
      aNamed->Name = i % 3 == 0 ? "n" : "";
      // Empty for the first entity, which is therefore written with $. The children made above set
      // no Ref.
      aNamed->Ref = aPrevious;
      anEntity = aNamed;
    }
    aModel->Append (anEntity);
    anEntity->SetRank (aModel->Size());
    aPrevious = anEntity;
  }
  return aModel;
}

}

TEST (P21WM_FormatterTest, StreamGetsTheWholeFile)
{
  TestFormatter aFormatter (FixedParameters());
  std::ostringstream aStream;
  ASSERT_TRUE (aFormatter.Format (SmallModel(), aStream));
  EXPECT_EQ (aStream.str(), ExpectedText (""));
  EXPECT_FLOAT_EQ (aFormatter.ProgressStatus().Value(), 100.f);

  // The same formatter writes again, identically.
  std::ostringstream aSecond;
  // Repeats the write on one formatter, so any state left over from the first run, such as text or
  // progress, would show as a difference.
  ASSERT_TRUE (aFormatter.Format (SmallModel(), aSecond));
  EXPECT_EQ (aSecond.str(), aStream.str());
}

TEST (P21WM_FormatterTest, EmptyModelHasEmptyDataSection)
{
  TestFormatter aFormatter (FixedParameters());
  std::ostringstream aStream;
  ASSERT_TRUE (aFormatter.Format (std::make_shared<P21Base_ExportModel>(), aStream));
  EXPECT_NE (aStream.str().find ("DATA;\nENDSEC;\nEND-ISO-10303-21;\n"), std::string::npos);
  // An empty model is valid and gives a complete file, whereas a null model is refused.
  EXPECT_FALSE (aFormatter.Format (std::shared_ptr<P21Base_ExportModel>(), aStream));
}

TEST (P21WM_FormatterTest, FailingStreamGivesFalse)
{
  TestFormatter aFormatter (FixedParameters());
  // The stream has already failed before the call, so Format must return false without putting any
  // text into it.
  std::ostringstream aFailed;
  aFailed.setstate (std::ios::failbit);
  EXPECT_FALSE (aFormatter.Format (SmallModel(), aFailed));
  EXPECT_TRUE (aFailed.str().empty());

  // Fails in the middle of the data (after several blocks) and at the very end.
  for (std::size_t aLimit : {std::size_t (3) << 20, std::size_t (100)}) {
    // 3 MiB runs out about halfway through the text of roughly 6 MB. 100 bytes are used up inside
    // the header, before any instance is written.
    LimitedBuffer aBuffer (aLimit);
    std::ostream aStream (&aBuffer);
    EXPECT_FALSE (aFormatter.Format (LargeModel (60000), aStream)) << aLimit;
  }
}

TEST (P21WM_FormatterTest, CancelledStatusGivesFalse)
{
  TestFormatter aFormatter (FixedParameters());
  // Cancelled before Format is called, so the request has to survive the start of the write.
  aFormatter.ProgressStatus().Cancel();
  std::ostringstream aStream;
  EXPECT_FALSE (aFormatter.Format (SmallModel(), aStream));
}

TEST (P21WM_FormatterTest, FileNameRecord)
{
  mirol::Base_WriterParameters aParameters;
  aParameters.SetAuthor ("A");
  aParameters.SetOrganization ("B");
  P21Schema_FileName aRecord;
  // Filled in beforehand to show that BuildNameCommon clears a field for which it has no value.
  aRecord.authorization = "stale";
  TestHeaderBuilder::BuildNameCommon ("n\xC3\xA4me.ifc", aParameters, aRecord);
  EXPECT_EQ (aRecord.name, "n\xC3\xA4me.ifc");
  // Checks the form only, since the current time is not repeatable. The record holds the name as
  // plain UTF-8; escaping happens when the header is written.
  EXPECT_TRUE (std::regex_match (aRecord.timeStamp.c_str(), std::regex ("20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
    << aRecord.timeStamp;
  ASSERT_EQ (aRecord.author.size(), 1u);
  EXPECT_EQ (aRecord.author[0], "A");
  ASSERT_EQ (aRecord.organization.size(), 1u);
  EXPECT_EQ (aRecord.organization[0], "B");
  EXPECT_EQ (aRecord.preprocessorVersion, aRecord.originatingSystem);
  EXPECT_EQ (aRecord.preprocessorVersion.rfind ("MirolCore stand-in ", 0), 0u);
  EXPECT_TRUE (aRecord.authorization.empty());

  aParameters.SetNoTimestamp (true);
  TestHeaderBuilder::BuildNameCommon ("x", aParameters, aRecord);
  EXPECT_EQ (aRecord.timeStamp, "1970-01-01T00:00:00");
  // The record is used for the second time, so a size of 1 shows that the author list is replaced
  // and not appended to.
  EXPECT_EQ (aRecord.author.size(), 1u);
}

TEST_F (P21WM_FormatterFileTest, PathGetsTheFileWithItsName)
{
  TestFormatter aFormatter (FixedParameters());
  // The literal is split because a hex escape takes in as many hex digits as follow, and the d and
  // e of "del" would be read as part of it.
  const fs::path aPath = myDir / "m\xC3\xB6" "del.ifc";
  ASSERT_TRUE (aFormatter.Format (SmallModel(), mirol::Base_UTF16String (aPath.string())));
  EXPECT_EQ (ReadAll (aPath), ExpectedText ("m\\X2\\00F6\\X0\\del.ifc"));
  EXPECT_EQ (EntryCount(), 1u);

  // Writing again replaces the file.
  ASSERT_TRUE (aFormatter.Format (std::make_shared<P21Base_ExportModel>(), mirol::Base_UTF16String (aPath.string())));
  // The second model is empty, so any instance line found here would be a remainder of the first,
  // longer file.
  EXPECT_EQ (ReadAll (aPath).find ("#1="), std::string::npos);
  EXPECT_EQ (EntryCount(), 1u);
}

TEST_F (P21WM_FormatterFileTest, FailedWriteLeavesNoFile)
{
  TestFormatter aFormatter (FixedParameters());
  // A directory that does not exist.
  EXPECT_FALSE (aFormatter.Format (SmallModel(), mirol::Base_UTF16String ((myDir / "none" / "a.ifc").string())));
  // A path that is a directory.
  fs::create_directory (myDir / "dir.ifc");
  // The target name is taken by a directory, which the failed write must neither replace nor fill.
  EXPECT_FALSE (aFormatter.Format (SmallModel(), mirol::Base_UTF16String ((myDir / "dir.ifc").string())));
  EXPECT_TRUE (fs::is_directory (myDir / "dir.ifc"));
  EXPECT_TRUE (fs::is_empty (myDir / "dir.ifc"));
  EXPECT_FALSE (aFormatter.Format (SmallModel(), mirol::Base_UTF16String()));
  // Only dir.ifc may be there: the failed writes created neither the missing directory nor a
  // temporary file.
  EXPECT_EQ (EntryCount(), 1u);

  // A cancelled write keeps the file that was there and leaves nothing beside it.
  const fs::path aPath = myDir / "kept.ifc";
  ASSERT_TRUE (aFormatter.Format (SmallModel(), mirol::Base_UTF16String (aPath.string())));
  // The first write has to finish before the cancel, so that there is a file to keep. The next
  // model is a different one, so any replacement would change the text.
  aFormatter.ProgressStatus().Cancel();
  EXPECT_FALSE (aFormatter.Format (LargeModel (5000), mirol::Base_UTF16String (aPath.string())));
  EXPECT_EQ (ReadAll (aPath), ExpectedText ("kept.ifc"));
  // The two entries are dir.ifc from above and kept.ifc.
  EXPECT_EQ (EntryCount(), 2u);
}

TEST (P21WM_FormatterTest, FullDeviceGivesFalse)
{
  // /dev/full accepts the open and fails every write, like a full disk.
  if (!fs::exists ("/dev/full")) {
    GTEST_SKIP() << "no /dev/full";
  }
  TestFormatter aFormatter (FixedParameters());
  std::ofstream aFull ("/dev/full", std::ios::binary);
  ASSERT_TRUE (aFull.is_open());
  // About 3 MB of text is far more than a file stream usually buffers, so the device is really
  // written to during the call.
  EXPECT_FALSE (aFormatter.Format (LargeModel (30000), aFull));
}

//! The directory fixture for the tests that run threads.
class P21WM_FormatterFileParallel : public P21WM_FormatterFileTest
{
};

TEST_F (P21WM_FormatterFileParallel, AllCoresWriteTheSerialFileAndLog)
{
  // One model serves all the writes below, so a difference in text can only come from the way it
  // is written.
  const std::shared_ptr<P21Base_ExportModel> aModel = ManyPiecesModel();
  const fs::path aPath = myDir / "many.ifc";
  std::string aTexts[2];
  std::vector<Base_LoggerCapture::Line> aLines[2];
  // The serial file first, then the parallel one over it.
  for (bool isParallel : {false, true}) {
    TestFormatter aFormatter (FixedParameters());
    aFormatter.SetParallel (isParallel);
    // Created anew in each round, before Format, so that the serial and the parallel log lines are
    // kept apart. The bool then serves as index: 0 for serial, 1 for parallel.
    Base_LoggerCapture aCapture;
    ASSERT_TRUE (aFormatter.Format (aModel, mirol::Base_UTF16String (aPath.string())));
    EXPECT_FLOAT_EQ (aFormatter.ProgressStatus().Value(), 100.f);
    EXPECT_EQ (EntryCount(), 1u);
    aTexts[isParallel] = ReadAll (aPath);
    aLines[isParallel] = aCapture.Lines();
  }
  // A rough lower limit of 20 bytes per instance, so that two equally truncated files would not
  // pass as equal.
  EXPECT_GT (aTexts[0].size(), aModel->Size() * 20);
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of several megabytes.
  EXPECT_TRUE (aTexts[0] == aTexts[1]);
  EXPECT_NE (aTexts[0].find ("#6=TESTNAMEDCHILD('',$,$,5,.F.,(1.,$));\n"), std::string::npos);
  EXPECT_EQ (aTexts[0].find ("#4="), std::string::npos);
  // A line per non-finite real, in instance order, and the count of instances left out.
  ASSERT_EQ (aLines[0].size(), aLines[1].size());
  // Even the smallest model, 100000 instances, has a NaN at i = 5, 30016, 60027 and 90038. These
  // four lines and the one for the instances left out make five.
  EXPECT_GT (aLines[0].size(), 4u);
  for (std::size_t i = 0; i < aLines[0].size(); ++i) {
    EXPECT_EQ (aLines[0][i].Text, aLines[1][i].Text) << i;
  }

  // A stream slower than the formatting gets the same text: buffers are formatted into
  // again only once they are written.
  {
    TestFormatter aFormatter (FixedParameters());
    SlowBuffer aBuffer;
    std::ostream aStream (&aBuffer);
    ASSERT_TRUE (aFormatter.Format (aModel, aStream));
    // The stream has no file name, so the name is removed from the expected header before the
    // texts are compared.
    EXPECT_TRUE (aBuffer.Text() == ExpectedOnStream (aTexts[1], aPath.filename().string()));
  }

  // A stream that fails after many pieces were written, and one that fails at once.
  for (std::size_t aLimit : {aTexts[0].size() * 3 / 4, std::size_t (1000)}) {
    TestFormatter aFormatter (FixedParameters());
    // Three quarters of the serial size ends well inside the data section, while 1000 bytes are
    // used up within the first instances.
    LimitedBuffer aBuffer (aLimit);
    std::ostream aStream (&aBuffer);
    EXPECT_FALSE (aFormatter.Format (aModel, aStream)) << aLimit;
  }
}
