/*
 * Checks how a file format's factory recognises paths, hands parameter records to the readers and
 * writers it creates, and saves and loads those records as bytes. Objects made by one factory hold
 * the same record, so a change made through one of them is seen by the next. Setting a record
 * swaps it for later objects only, while loading saved bytes changes the record that existing
 * readers already hold. The failure cases compare the state before and after a refused or broken
 * call, since such a call must leave the factory's record as it was.
 */
#include "Base_TestFormat.hxx"

#include <boost/archive/archive_exception.hpp>

#include <gtest/gtest.h>

#include <cstring>

using namespace mirol;
using namespace mirol::test;

// Runs the same table through the recogniser and through the factory, for reading and for writing,
// so the four answers cannot drift apart.
TEST (Base_FileFormatRecognizer, RecognisesByExtensionIgnoringCase)
{
  struct Case { const char* Path; bool Expected; };
  // Only the text after the last dot of the last path part counts: "model.ifc.stp" is refused for
  // its "stp", and "dir.ifc/file" because the dot belongs to a directory, with either kind of
  // slash. A bare ".ifc" is accepted, but "ifc" without a dot is not.
  const Case aCases[] = {
    {"model.ifc", true},   {"MODEL.IFC", true},      {"/d/x.Ifc", true},     {".ifc", true},
    {"model.stp", false},  {"model.ifc.stp", false}, {"ifc", false},         {"", false},
    {"dir.ifc/file", false}, {"dir.ifc\\file", false}, {"model.ifcx", false}, {"model.", false},
  };
  const TestRecognizer aRecognizer;
  TestFactory aFactory;
  for (const Case& aCase : aCases) {
    const Base_UTF16String aPath (aCase.Path);
    EXPECT_EQ (aRecognizer.RecognizeFileToRead (aPath), aCase.Expected) << aCase.Path;
    EXPECT_EQ (aRecognizer.RecognizeFileToWrite (aPath), aCase.Expected) << aCase.Path;
    EXPECT_EQ (aFactory.RecognizeFileToRead (aPath), aCase.Expected) << aCase.Path;
    EXPECT_EQ (aFactory.RecognizeFileToWrite (aPath), aCase.Expected) << aCase.Path;
  }
  // Stops the test on a null recogniser, because the next line dereferences the result of a second
  // call.
  ASSERT_TRUE (aFactory.CreateRecognizer());
  EXPECT_TRUE (aFactory.CreateRecognizer()->RecognizeFileToRead (Base_UTF16String ("a.IFC")));
}

TEST (Base_ReaderWriterExportedFactory, ReadersAndWritersShareTheFactoryRecords)
{
  TestFactory aFactory;
  const std::shared_ptr<Base_Reader> aFirst = aFactory.CreateReader();
  // Written through the first reader only; the second reader sees it because both refer to the
  // factory's record.
  static_cast<TestReader&> (*aFirst).Parameters().Extra() = false;
  const std::shared_ptr<Base_Reader> aSecond = aFactory.CreateReader();
  EXPECT_FALSE (static_cast<TestReader&> (*aSecond).Parameters().Extra());

  // Replacing the record: later readers share the new one, earlier ones keep theirs.
  const auto aNewRecord = std::make_shared<TestReaderParametersImpl>();
  aNewRecord->DelayedConversion() = true;
  EXPECT_TRUE (aFactory.SetReaderParameters (aNewRecord));
  const std::shared_ptr<Base_Reader> aThird = aFactory.CreateReader();
  EXPECT_TRUE (static_cast<TestReader&> (*aThird).Parameters().DelayedConversion());
  EXPECT_EQ (static_cast<TestReader&> (*aThird).Parameters().Impl(), aNewRecord);
  EXPECT_FALSE (static_cast<TestReader&> (*aFirst).Parameters().DelayedConversion());

  // Records of another kind are refused.
  EXPECT_FALSE (aFactory.SetReaderParameters (std::make_shared<OtherReaderParametersImpl>()));
  EXPECT_FALSE (aFactory.SetReaderParameters (nullptr));
  // The two refused calls above must leave the last accepted record in place, not clear it.
  EXPECT_EQ (aFactory.ReaderParameters().Impl(), aNewRecord);

  const auto aWriterRecord = std::make_shared<TestWriterParametersImpl>();
  aWriterRecord->Version = 1;
  // Created before the replacement, so it keeps the old record, and its Version stays 0 while a
  // new writer reports 1.
  const std::shared_ptr<Base_Writer> anEarlyWriter = aFactory.CreateWriter();
  EXPECT_TRUE (aFactory.SetWriterParameters (aWriterRecord));
  EXPECT_FALSE (aFactory.SetWriterParameters (std::make_shared<internal::Base_WriterParametersImpl>()));
  EXPECT_EQ (static_cast<TestWriter&> (*aFactory.CreateWriter()).Parameters().Version(), 1);
  EXPECT_EQ (static_cast<TestWriter&> (*anEarlyWriter).Parameters().Version(), 0);
}

TEST (Base_ReaderWriterExportedFactory, SavedParametersLayoutAndRoundTrip)
{
  TestFactory aSource;
  const auto aRecord = std::make_shared<TestReaderParametersImpl>();
  aRecord->ParallelProcessing() = false;
  aRecord->DelayedConversion() = true;
  aRecord->Extra = false;
  internal::Base_ByteVector aBytes;
  ASSERT_TRUE (aSource.SerializeReaderParameters (aRecord, aBytes));

  // After the archive header: name length (8 bytes), the name, tracking and version of the
  // class and of its base, the three core flags, the extra flag.
  const std::string aName = TestReaderParametersImpl::SerializationName();
  // Fourteen bytes follow the name. The offset is taken from the end of the buffer, so the check
  // does not depend on the length of the archive header.
  const std::size_t aTail = 8 + aName.size() + 1 + 4 + 1 + 4 + 3 + 1;
  ASSERT_GT (aBytes.size(), aTail);
  const char* aStart = aBytes.data() + aBytes.size() - aTail;
  std::uint64_t aLength = 0;
  std::memcpy (&aLength, aStart, 8);
  EXPECT_EQ (aLength, aName.size());
  EXPECT_EQ (std::string (aStart + 8, aName.size()), aName);
  const char* aRest = aStart + 8 + aName.size();
  // The first ten zeros are a tracking byte and a four-byte version, once for the class and once
  // for its base. Of the core flags only DelayedConversion was set to true, which gives the single
  // 1.
  const char anExpected[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /*flags*/ 0, 0, 1, /*extra*/ 0};
  EXPECT_EQ (std::memcmp (aRest, anExpected, sizeof (anExpected)), 0);
  EXPECT_EQ (std::string (aBytes.data() + 8, 22), "serialization::archive");

  TestFactory aTarget;
  // Created before the load on purpose: its parameters change afterwards, which shows that loading
  // fills the existing record instead of replacing it.
  const std::shared_ptr<Base_Reader> anEarlyReader = aTarget.CreateReader();
  ASSERT_TRUE (aTarget.DeserializeReaderParameters (aBytes.data(), aBytes.size()));
  TestReaderParameters& aShared = static_cast<TestReader&> (*anEarlyReader).Parameters();
  EXPECT_FALSE (aShared.ParallelProcessing());
  EXPECT_FALSE (aShared.ShapeHealing());
  EXPECT_TRUE (aShared.DelayedConversion());
  EXPECT_FALSE (aShared.Extra());
}

TEST (Base_ReaderWriterExportedFactory, FaultySavedParametersChangeNothing)
{
  TestFactory aFactory;
  internal::Base_ByteVector aBytes (3, 'x');
  EXPECT_FALSE (aFactory.SerializeReaderParameters (std::make_shared<OtherReaderParametersImpl>(), aBytes));
  // A refused save must not touch the caller's buffer, so the three filler bytes are still there.
  EXPECT_EQ (aBytes, internal::Base_ByteVector (3, 'x'));

  // Saved by another format: refused.
  using OtherFactory =
    internal::Base_ReaderWriterExportedFactory<TestReader, TestReaderParameters, OtherReaderParametersImpl,
                                               TestWriter, TestWriterParameters, TestWriterParametersImpl,
                                               TestRecognizer>;
  OtherFactory anOther;
  auto anOtherRecord = std::make_shared<OtherReaderParametersImpl>();
  // Differs from the default false, so a load that wrongly went through would show in the target
  // factory.
  anOtherRecord->DelayedConversion() = true;
  ASSERT_TRUE (anOther.SerializeReaderParameters (anOtherRecord, aBytes));
  EXPECT_FALSE (aFactory.DeserializeReaderParameters (aBytes.data(), aBytes.size()));
  EXPECT_FALSE (aFactory.ReaderParameters().DelayedConversion());

  // Cut short after the class name: the archive's error, and the record is untouched.
  auto aRecord = std::make_shared<TestReaderParametersImpl>();
  aRecord->DelayedConversion() = true;
  ASSERT_TRUE (aFactory.SerializeReaderParameters (aRecord, aBytes));
  // Cuts of one to four bytes remove only flag bytes, so the class name still matches and the
  // failure comes from reading the values. With a cut of one, the three core flags are still
  // complete, yet none of them may reach the factory's record.
  for (std::size_t aCut = 1; aCut <= 4; ++aCut) {
    EXPECT_THROW (aFactory.DeserializeReaderParameters (aBytes.data(), aBytes.size() - aCut),
                  boost::archive::archive_exception);
  }
  EXPECT_FALSE (aFactory.ReaderParameters().DelayedConversion());
  // A corrupted class-name length is a different name, not a huge allocation.
  const std::size_t aNameAt = aBytes.size() - (8 + std::strlen (TestReaderParametersImpl::SerializationName()) + 14);
  // Overwrites the eight length bytes in front of the class name. The call must answer false, as
  // for a foreign format, and not throw as for a truncated archive.
  const std::uint64_t aHuge = 0x0000FFFFFFFFFFFFULL;
  std::memcpy (aBytes.data() + aNameAt, &aHuge, 8);
  EXPECT_FALSE (aFactory.DeserializeReaderParameters (aBytes.data(), aBytes.size()));
  // Not an archive at all.
  const char aJunk[] = "not an archive, not at all, really not";
  EXPECT_THROW (aFactory.DeserializeReaderParameters (aJunk, sizeof (aJunk)), boost::archive::archive_exception);
}
