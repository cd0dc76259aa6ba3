#ifndef Base_ConverterExportedFactory_HeaderFile
#define Base_ConverterExportedFactory_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_ByteVector.hxx>
#include <Base_Export.hxx>
#include <Base_UTF16String.hxx>

#include <cstddef>
#include <memory>

namespace mirol {

class Base_Reader;
class Base_Writer;

namespace internal {

class Base_FileFormatRecognizer;
class Base_ReaderParametersImpl;
class Base_WriterParametersImpl;

//! What a format module's plug-in entry CreateConverterFactory returns: the object
//! through which the core recognises files of the format, creates readers and writers,
//! replaces their parameters and saves and loads reader parameters.
class MIROLCORE_EXPORT Base_ConverterExportedFactory : public Base_AllocatedObject
{
public:
  virtual ~Base_ConverterExportedFactory();

  virtual bool RecognizeFileToRead (const Base_UTF16String& thePath) = 0;
  virtual bool RecognizeFileToWrite (const Base_UTF16String& thePath) = 0;
  virtual std::shared_ptr<Base_Reader> CreateReader() = 0;
  virtual std::shared_ptr<Base_Writer> CreateWriter() = 0;
  //! Makes the factory share theParameters; false (and no change) for a record of another format.
  virtual bool SetReaderParameters (const std::shared_ptr<Base_ReaderParametersImpl>& theParameters) = 0;
  //! Saves theParameters into theBytes; false (theBytes untouched) for a record of another format.
  virtual bool SerializeReaderParameters (const std::shared_ptr<Base_ReaderParametersImpl>& theParameters,
                                          Base_ByteVector& theBytes) = 0;
  //! Loads saved parameters into the factory's record; false when they are of another format.
  virtual bool DeserializeReaderParameters (const char* theData, std::size_t theSize) = 0;
  virtual bool SetWriterParameters (const std::shared_ptr<Base_WriterParametersImpl>& theParameters) = 0;
  virtual std::shared_ptr<Base_FileFormatRecognizer> CreateRecognizer() = 0;
};

}
}

#endif
