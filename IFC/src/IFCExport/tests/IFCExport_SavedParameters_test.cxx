#include <IFCExport_ConverterExportedFactory.hxx>

#include <Base_ReaderParametersImpl.hxx>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/interprocess/streams/vectorstream.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace mirol {

using internal::IFC_ReaderParametersImpl;
using Factory = internal::IFCExport_ConverterExportedFactory;
using internal::Base_ByteVector;

namespace {

const std::string theClassName = "class mirol::internal::IFC_ReaderParametersImpl";

Base_ByteVector Save (Factory& theFactory, const IFC_ReaderParameters& theParameters)
{
  Base_ByteVector aBytes;
  EXPECT_TRUE (theFactory.SerializeReaderParameters (theParameters.Impl(), aBytes));
  return aBytes;
}

//! Offset of the first byte after the stored class name (its 8-byte length and its text).
std::size_t AfterClassName (const Base_ByteVector& theBytes)
{
  const std::string aText (theBytes.begin(), theBytes.end());
  const std::size_t aName = aText.find (theClassName);
  EXPECT_NE (aName, std::string::npos);
  EXPECT_GE (aName, 8u);
  std::uint64_t aLength = 0;
  std::memcpy (&aLength, theBytes.data() + aName - 8, 8);
  EXPECT_EQ (aLength, theClassName.size());
  return aName + theClassName.size();
}

struct Flags
{
  bool IgnoreVirtualObjects, ReadGlobalIds, DelayedConversion, ShapeHealing, ParallelProcessing;
  bool operator== (const Flags& theOther) const
  {
    return IgnoreVirtualObjects == theOther.IgnoreVirtualObjects && ReadGlobalIds == theOther.ReadGlobalIds
        && DelayedConversion == theOther.DelayedConversion && ShapeHealing == theOther.ShapeHealing
        && ParallelProcessing == theOther.ParallelProcessing;
  }
};

Flags FlagsOf (const IFC_ReaderParameters& theParameters)
{
  return {theParameters.IgnoreVirtualObjects(), theParameters.ReadGlobalIds(), theParameters.DelayedConversion(),
          theParameters.ShapeHealing(), theParameters.ParallelProcessing()};
}

Flags Defaults()
{
  return FlagsOf (IFC_ReaderParameters());
}

}

TEST (IFCExport_SavedParameters, RoundTripIntoTheFactoryRecord)
{
  Factory aSaver;
  IFC_ReaderParameters aDefault;
  Factory aFresh;
  const Base_ByteVector aDefaultBytes = Save (aSaver, aDefault);
  EXPECT_TRUE (aFresh.DeserializeReaderParameters (aDefaultBytes.data(), aDefaultBytes.size()));
  EXPECT_TRUE (FlagsOf (aFresh.ReaderParameters()) == Defaults());

  IFC_ReaderParameters aChanged;
  aChanged.IgnoreVirtualObjects() = false;
  aChanged.ReadGlobalIds() = true;
  aChanged.DelayedConversion() = true;
  const Base_ByteVector aBytes = Save (aSaver, aChanged);

  Factory aLoader;
  const auto aReader = std::dynamic_pointer_cast<IFC_Reader> (aLoader.CreateReader()); // made before the load
  ASSERT_TRUE (aReader);
  const auto aRecord = aLoader.ReaderParameters().Impl();
  EXPECT_TRUE (aLoader.DeserializeReaderParameters (aBytes.data(), aBytes.size()));
  EXPECT_EQ (aLoader.ReaderParameters().Impl(), aRecord); // loaded into the same record
  EXPECT_TRUE (FlagsOf (aLoader.ReaderParameters()) == FlagsOf (aChanged));
  EXPECT_FALSE (aReader->Parameters().IgnoreVirtualObjects());
  EXPECT_TRUE (aReader->Parameters().ReadGlobalIds());
  EXPECT_TRUE (aReader->Parameters().DelayedConversion());
}

TEST (IFCExport_SavedParameters, LayoutAfterTheArchiveHeader)
{
  Factory aFactory;
  IFC_ReaderParameters aParameters;
  aParameters.IgnoreVirtualObjects() = false;
  aParameters.ReadGlobalIds() = true;
  aParameters.ShapeHealing() = true;
  const Base_ByteVector aBytes = Save (aFactory, aParameters);

  // The archive header, as Boost writes it natively, starts with its signature.
  ASSERT_GT (aBytes.size(), 30u);
  EXPECT_EQ (std::string (aBytes.data() + 8, 22), "serialization::archive");

  const std::size_t aStart = AfterClassName (aBytes);
  const std::vector<unsigned char> anExpected = {
    0,          // IFC record: not tracked
    0, 0, 0, 0, // IFC record: class version 0
    0,          // core record: not tracked
    0, 0, 0, 0, // core record: class version 0
    1, 1, 0,    // core settings: parallel processing, shape healing, delayed conversion
    0,          // IgnoreVirtualObjects
    1};         // ReadGlobalIds
  EXPECT_EQ (std::vector<unsigned char> (aBytes.begin() + static_cast<std::ptrdiff_t> (aStart), aBytes.end()), anExpected);
}

TEST (IFCExport_SavedParameters, FaultyArchivesChangeNothing)
{
  Factory aSaver;
  IFC_ReaderParameters aChanged;
  aChanged.ReadGlobalIds() = true;
  aChanged.IgnoreVirtualObjects() = false;
  const Base_ByteVector aBytes = Save (aSaver, aChanged);
  const std::size_t aRecordStart = AfterClassName (aBytes);

  Factory aLoader;
  // Cut short anywhere after the class name: the archive's input error, nothing loaded.
  for (std::size_t aSize = aRecordStart; aSize < aBytes.size(); ++aSize) {
    EXPECT_THROW (aLoader.DeserializeReaderParameters (aBytes.data(), aSize), boost::archive::archive_exception)
      << aSize;
    EXPECT_TRUE (FlagsOf (aLoader.ReaderParameters()) == Defaults()) << aSize;
  }

  // Another class name in front of the same record: refused.
  Base_ByteVector aForeign;
  {
    boost::interprocess::basic_vectorstream<Base_ByteVector> aStream (std::ios_base::out | std::ios_base::binary);
    {
      boost::archive::binary_oarchive anArchive (static_cast<std::ostream&> (aStream));
      const std::string aName ("class mirol::internal::STEP_ReaderParametersImpl");
      anArchive << aName;
      const IFC_ReaderParametersImpl& aRecord = static_cast<const IFC_ReaderParametersImpl&> (*aChanged.Impl());
      anArchive << aRecord;
    }
    aStream.swap_vector (aForeign);
  }
  EXPECT_FALSE (aLoader.DeserializeReaderParameters (aForeign.data(), aForeign.size()));
  EXPECT_TRUE (FlagsOf (aLoader.ReaderParameters()) == Defaults());

  // A stored name length that cannot be this class's is refused before anything is read.
  Base_ByteVector aHugeName = aBytes;
  const std::uint64_t aHuge = std::uint64_t (1) << 62;
  std::memcpy (aHugeName.data() + aRecordStart - theClassName.size() - 8, &aHuge, 8);
  EXPECT_FALSE (aLoader.DeserializeReaderParameters (aHugeName.data(), aHugeName.size()));
  EXPECT_TRUE (FlagsOf (aLoader.ReaderParameters()) == Defaults());

  // Saving a record of another kind is refused and leaves the vector as it was.
  Base_ByteVector aKept (3, 'x');
  EXPECT_FALSE (aSaver.SerializeReaderParameters (std::make_shared<internal::Base_ReaderParametersImpl>(), aKept));
  EXPECT_EQ (aKept, Base_ByteVector (3, 'x'));
}

}
