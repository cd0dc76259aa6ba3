/*
 * Exercises the common frame of readers and writers, their parameter objects, the analytics
 * collector and the exception classes, using the small test format. Reading from a stream or a
 * stream provider goes through a temporary file to the path form, where the test reader keeps the
 * content and path for the checks. Parameter and progress objects behave as handles: a copy refers
 * to the same state, so a change through either is seen through both.
 */
#include "Base_TestFormat.hxx"

#include <Base_AnalyticsCollector.hxx>
#include <Base_Exception.hxx>
#include <BaseError_UnsupportedVersion.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace mirol;
using namespace mirol::test;

namespace {

// Stream provider that knows a single name and answers null for others, which the reader must
// report as a failed read.
class StringStreams : public internal::Base_StreamProviderFactory<std::istream>
{
public:
  std::shared_ptr<std::istream> Create (const Base_UTF16String& theName) override
  {
    if (theName.ToStdString() != "known") {
      return nullptr;
    }
    return std::make_shared<std::istringstream> ("ISO-10303-21;\n\xC3\xA9");
  }
};

}

TEST (Base_Reader, StreamFormsReachThePathFormThroughATemporaryFile)
{
  TestReader aReader;
  // The explicit length keeps the embedded null. It counts 14 bytes up to the newline, the null,
  // six letters, the 0xFF byte and the literal's own closing null, 23 in all.
  std::istringstream aStream (std::string ("ISO-10303-21;\n\0binary\xFF", 23));
  ASSERT_TRUE (aReader.ReadFile (aStream));
  EXPECT_EQ (aReader.Impl().Content, std::string ("ISO-10303-21;\n\0binary\xFF", 23));
  // A path that was set but no longer exists shows both that the path form was reached and that
  // its file was removed.
  EXPECT_FALSE (aReader.Impl().LastPath.empty());
  EXPECT_FALSE (std::filesystem::exists (aReader.Impl().LastPath)); // removed afterwards

  const auto aProvider = std::make_shared<StringStreams>();
  EXPECT_TRUE (aReader.ReadFile (aProvider, Base_UTF16String ("known")));
  EXPECT_EQ (aReader.Impl().Content, "ISO-10303-21;\n\xC3\xA9");
  EXPECT_FALSE (aReader.ReadFile (aProvider, Base_UTF16String ("unknown")));
  EXPECT_FALSE (aReader.ReadFile (nullptr, Base_UTF16String ("known")));

  // A stream that has already failed must give false, not an empty but successful read.
  std::istringstream aFailed;
  aFailed.setstate (std::ios::failbit);
  EXPECT_FALSE (aReader.ReadFile (aFailed));
}

TEST (Base_Reader, FrameForwardsAndHoldsStatusAndErrors)
{
  TestReader aReader;
  ModelData_BIMModel aModel;
  EXPECT_FALSE (aReader.Transfer (aModel)); // nothing read yet
  EXPECT_FALSE (aReader.ReadFile (Base_UTF16String ("/nonexistent/dir/x.ifc")));
  // A file that cannot be opened is told by the return value alone; no import error is recorded
  // for it.
  EXPECT_TRUE (aReader.ImportErrors().empty());
  ASSERT_TRUE (aReader.Impl().RWInfo());

  Base_ProgressStatus anApplication;
  // The assignment shares the state, so cancelling the application's object afterwards still
  // reaches the reader.
  aReader.ProgressStatus() = anApplication;
  anApplication.Cancel();
  EXPECT_TRUE (aReader.Impl().ProgressStatus().WasCanceled());
  EXPECT_NE (TestReader().Impl().AnalyticsToken(), aReader.Impl().AnalyticsToken());

  TestWriter aWriter;
  std::ostringstream anOut;
  EXPECT_TRUE (aWriter.WriteFile (anOut));
  EXPECT_EQ (anOut.str(), "data");
  EXPECT_TRUE (aWriter.Transfer (ModelData_Model()));
}

TEST (Base_Parameters, DefaultsAndSharing)
{
  const Base_ReaderParameters aReader;
  EXPECT_TRUE (aReader.ParallelProcessing());
  EXPECT_FALSE (aReader.ShapeHealing());
  EXPECT_FALSE (aReader.DelayedConversion());

  Base_WriterParameters aWriter;
  EXPECT_EQ (aWriter.LengthUnit(), Base_LU_Millimeter);
  EXPECT_DOUBLE_EQ (aWriter.UnitCoef(), 1.0);
  EXPECT_DOUBLE_EQ (aWriter.AngleCoef(), 1.0);
  EXPECT_TRUE (aWriter.ParallelProcessing());
  EXPECT_FALSE (aWriter.WriteBRep());
  EXPECT_TRUE (aWriter.BRepSecondaryFlag());
  EXPECT_TRUE (aWriter.Author().IsEmpty());
  EXPECT_TRUE (aWriter.Organization().IsEmpty());
  EXPECT_FALSE (aWriter.NoTimestamp());

  // Copying shares the record: the values set through aCopy below are read back through aWriter.
  Base_WriterParameters aCopy (aWriter);
  aCopy.SetLengthUnit (Base_LU_Meter);
  aCopy.SetAuthor (Base_UTF16String ("J\xC3\xB6rg"));
  aCopy.Organization() = Base_UTF16String ("Org");
  aCopy.NoTimestamp() = true;
  EXPECT_DOUBLE_EQ (aWriter.UnitCoef(), 1000.0); // the unit factor follows the unit
  EXPECT_EQ (aWriter.Author().ToStdString(), "J\xC3\xB6rg");
  EXPECT_EQ (aWriter.Organization().ToStdString(), "Org");
  EXPECT_TRUE (aWriter.NoTimestamp());
  EXPECT_EQ (aWriter.Impl(), aCopy.Impl());
  // A default-constructed object starts with a record of its own, so unrelated writers do not
  // affect each other.
  EXPECT_NE (Base_WriterParameters().Impl(), aWriter.Impl());

  TestWriterParameters aDerived;
  // The derived class must create its own kind of record, not the base one.
  EXPECT_NE (dynamic_cast<TestWriterParametersImpl*> (aDerived.Impl().get()), nullptr);
}

TEST (Base_AnalyticsCollector, RecordsCallsInMemory)
{
  internal::Base_AnalyticsCollector& aCollector = internal::Base_AnalyticsCollector::GlobalInstance();
  // The collector is global to the process, so earlier records would shift the check of index 0.
  aCollector.Clear();
  const internal::Base_AnalyticsToken aToken;
  aCollector.AddParam (aToken, "format", "ifc");
  Base_ReaderParameters aParameters;
  aParameters.DelayedConversion() = true;
  aCollector.AddReaderParameters (aToken, aParameters);
  aCollector.AddWriterParameters (aToken, Base_WriterParameters());
  const std::vector<internal::Base_AnalyticsCollector::Record> aRecords = aCollector.Records();
  // One record comes from AddParam and at least three from the two parameter sets; the bound also
  // guards the access to the first element.
  ASSERT_GE (aRecords.size(), 4u);
  EXPECT_EQ (aRecords[0].Token, aToken.Id());
  EXPECT_EQ (aRecords[0].Key, "format");
  EXPECT_EQ (aRecords[0].Value, "ifc");
  bool aSeenDelayed = false;
  for (const auto& aRecord : aRecords) {
    EXPECT_EQ (aRecord.Token, aToken.Id());
    aSeenDelayed |= aRecord.Key == "reader.DelayedConversion" && aRecord.Value == "true";
  }
  EXPECT_TRUE (aSeenDelayed);
  aCollector.Clear();
  EXPECT_TRUE (aCollector.Records().empty());
}

TEST (Base_Exception, MessagesAndVersionTexts)
{
  try {
    throw BaseError_UnsupportedVersion (Base_UTF16String ("IFC2X2"), Base_UTF16String ("IFC2X3, IFC4"));
  } catch (const Base_Exception& anError) {
    // Caught by the base type, the exception must still be its concrete class, so a handler can
    // get at both version texts.
    const auto* aVersion = dynamic_cast<const BaseError_UnsupportedVersion*> (&anError);
    ASSERT_NE (aVersion, nullptr);
    EXPECT_EQ (aVersion->Found().ToStdString(), "IFC2X2");
    EXPECT_EQ (aVersion->Supported().ToStdString(), "IFC2X3, IFC4");
    EXPECT_STREQ (anError.what(), "Unsupported version IFC2X2; supported versions: IFC2X3, IFC4");
    EXPECT_EQ (anError.Message().ToStdString(), anError.what());
  }
  EXPECT_STREQ (Base_Exception (Base_UTF16String ("\xC3\xA9")).what(), "\xC3\xA9");
}
