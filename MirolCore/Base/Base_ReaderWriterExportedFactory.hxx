#ifndef Base_ReaderWriterExportedFactory_HeaderFile
#define Base_ReaderWriterExportedFactory_HeaderFile

#include <Base_Allocator.hxx>
#include <Base_ConverterExportedFactory.hxx>
#include <Base_FileFormatRecognizer.hxx>
#include <Base_Reader.hxx>
#include <Base_ReaderParameters.hxx>
#include <Base_Writer.hxx>
#include <Base_WriterParameters.hxx>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/interprocess/streams/bufferstream.hpp>
#include <boost/interprocess/streams/vectorstream.hpp>
#include <boost/serialization/string.hpp>

#include <cstdint>
#include <cstring>
#include <ios>
#include <memory>
#include <string>

namespace mirol {
namespace internal {

//! The plug-in factory of a format module, written once for all formats.
//!
//! Reader and Writer must be default-constructible and give Parameters() as a reference
//! to their RParams / WParams handle. RParamsImpl must give a static SerializationName(),
//! the class name stored in saved parameters. The factory keeps one reader and one writer
//! record, which every reader and writer it creates shares.
template <class Reader, class RParams, class RParamsImpl,
          class Writer, class WParams, class WParamsImpl, class Recognizer>
class Base_ReaderWriterExportedFactory : public Base_ConverterExportedFactory
{
public:
  bool RecognizeFileToRead (const Base_UTF16String& thePath) override
  {
    const Recognizer aRecognizer;
    return aRecognizer.Base_FileFormatRecognizer::RecognizeFileToRead (thePath);
  }

  bool RecognizeFileToWrite (const Base_UTF16String& thePath) override
  {
    const Recognizer aRecognizer;
    return aRecognizer.Base_FileFormatRecognizer::RecognizeFileToWrite (thePath);
  }

  std::shared_ptr<Base_Reader> CreateReader() override
  {
    std::shared_ptr<Reader> aReader = std::allocate_shared<Reader> (Base_Allocator<Reader>());
    aReader->Parameters() = myReaderParameters;
    return aReader;
  }

  std::shared_ptr<Base_Writer> CreateWriter() override
  {
    std::shared_ptr<Writer> aWriter = std::allocate_shared<Writer> (Base_Allocator<Writer>());
    aWriter->Parameters() = myWriterParameters;
    return aWriter;
  }

  bool SetReaderParameters (const std::shared_ptr<Base_ReaderParametersImpl>& theParameters) override
  {
    return Share<RParamsImpl> (myReaderParameters, theParameters);
  }

  bool SetWriterParameters (const std::shared_ptr<Base_WriterParametersImpl>& theParameters) override
  {
    return Share<WParamsImpl> (myWriterParameters, theParameters);
  }

  bool SerializeReaderParameters (const std::shared_ptr<Base_ReaderParametersImpl>& theParameters,
                                  Base_ByteVector& theBytes) override
  {
    const std::shared_ptr<RParamsImpl> aRecord = std::dynamic_pointer_cast<RParamsImpl> (theParameters);
    if (!aRecord) {
      return false;
    }
    boost::interprocess::basic_vectorstream<Base_ByteVector> aStream (
      std::ios_base::in | std::ios_base::out | std::ios_base::binary);
    {
      boost::archive::binary_oarchive anArchive (*aStream.rdbuf());
      const std::string aName (RParamsImpl::SerializationName());
      anArchive << aName;
      const RParamsImpl& aConstRecord = *aRecord;
      anArchive << aConstRecord;
    }
    Base_ByteVector aBytes;
    aStream.swap_vector (aBytes); // trimmed to the bytes written
    theBytes.swap (aBytes);
    return true;
  }

  bool DeserializeReaderParameters (const char* theData, std::size_t theSize) override
  {
    // The archive reads each stored length before the text; a corrupted length would make it
    // allocate that much. Check the signature's length first, and the class name's length
    // against the expected name before the name is read.
    static const char THE_SIGNATURE[] = "serialization::archive";
    std::uint64_t aLength = 0;
    if (theSize < sizeof (aLength) + sizeof (THE_SIGNATURE) - 1) {
      throw boost::archive::archive_exception (boost::archive::archive_exception::input_stream_error);
    }
    std::memcpy (&aLength, theData, sizeof (aLength));
    if (aLength != sizeof (THE_SIGNATURE) - 1) {
      throw boost::archive::archive_exception (boost::archive::archive_exception::invalid_signature);
    }
    boost::interprocess::basic_ibufferstream<char> aStream (theData, theSize,
                                                           std::ios_base::in | std::ios_base::binary);
    boost::archive::binary_iarchive anArchive (*aStream.rdbuf());
    const std::string anExpected (RParamsImpl::SerializationName());
    const std::streamoff aPosition = aStream.rdbuf()->pubseekoff (0, std::ios_base::cur, std::ios_base::in);
    if (aPosition >= 0 && static_cast<std::size_t> (aPosition) + sizeof (aLength) <= theSize) {
      std::memcpy (&aLength, theData + aPosition, sizeof (aLength));
      if (aLength != anExpected.size()) {
        return false;
      }
    }
    std::string aName;
    anArchive >> aName;
    if (aName != anExpected) {
      return false;
    }
    RParamsImpl aLoaded;
    anArchive >> aLoaded;
    RParamsImpl* aTarget = dynamic_cast<RParamsImpl*> (myReaderParameters.Impl().get());
    if (!aTarget) {
      return false;
    }
    *aTarget = aLoaded;
    return true;
  }

  std::shared_ptr<Base_FileFormatRecognizer> CreateRecognizer() override
  {
    return std::allocate_shared<Recognizer> (Base_Allocator<Recognizer>());
  }

  const RParams& ReaderParameters() const noexcept { return myReaderParameters; }
  const WParams& WriterParameters() const noexcept { return myWriterParameters; }

protected:
  //! Makes theHandle share theParameters when they are a record of the format (a Record);
  //! false, and theHandle unchanged, otherwise.
  template <class Record, class Impl>
  static bool Share (Base_ParametersHandle<Impl>& theHandle, const std::shared_ptr<Impl>& theParameters)
  {
    std::shared_ptr<Record> aRecord = std::dynamic_pointer_cast<Record> (theParameters);
    if (!aRecord) {
      return false;
    }
    theHandle.Share (std::move (aRecord));
    return true;
  }

  RParams myReaderParameters;
  WParams myWriterParameters;
};

}
}

#endif
