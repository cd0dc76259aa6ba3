/*
 * Supplies a small file format that drives the reader and writer frames without real parsing or
 * conversion. A public handle creates its private record in the constructor, passes it to the
 * frame's base class, and later casts the base pointer back to reach its own members. Reading
 * loads the file's bytes into a string, and transfer merely tells whether that string holds
 * something; models stay untouched. The factory alias at the end ties reader, writer, parameters
 * and recognizer together.
 */
#ifndef Base_TestFormat_HeaderFile
#define Base_TestFormat_HeaderFile

// A minimal format module built on the core frames, for the tests of the frames.

#include <Base_FileFormatRecognizer.hxx>
#include <Base_Reader.hxx>
#include <Base_Reader_Private.hxx>
#include <Base_ReaderParameters.hxx>
#include <Base_ReaderWriterExportedFactory.hxx>
#include <Base_Writer.hxx>
#include <Base_Writer_Private.hxx>
#include <Base_WriterParameters.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_Model.hxx>

#include <boost/serialization/base_object.hpp>

#include <fstream>
#include <iterator>
#include <string>

namespace mirol {
namespace test {

class TestReaderParametersImpl : public internal::Base_ReaderParametersImpl
{
public:
  // Written by hand, so it does not follow the C++ class, which lives in mirol::test; renaming the
  // class leaves this text as it is.
  static const char* SerializationName() { return "class mirol::internal::Test_ReaderParametersImpl"; }

  template <class Archive>
  void serialize (Archive& theArchive, const unsigned int)
  {
    // Base part first, then Extra: one function serves both saving and loading, so this order is
    // the stored layout.
    theArchive & boost::serialization::base_object<internal::Base_ReaderParametersImpl> (*this);
    theArchive & Extra;
  }

  bool Extra = true;
};

class OtherReaderParametersImpl : public internal::Base_ReaderParametersImpl
{
public:
  // Differs from the name of the record above, so the two record types can be told apart by it.
  static const char* SerializationName() { return "class mirol::internal::Other_ReaderParametersImpl"; }

  template <class Archive>
  void serialize (Archive& theArchive, const unsigned int)
  {
    theArchive & boost::serialization::base_object<internal::Base_ReaderParametersImpl> (*this);
  }
};

//! A parameter handle (Handle) of the test format on a new record of class Record.
template <class Handle, class Record>
class TestParameters : public Handle
{
public:
  TestParameters() : Handle (new Record) {}

protected:
  // The cast holds as long as the handle still refers to the Record made in the constructor; a
  // handle set to another record type must not come here.
  Record& TestRecord() { return *static_cast<Record*> (this->Impl().get()); }
};

class TestReaderParameters : public TestParameters<Base_ReaderParameters, TestReaderParametersImpl>
{
public:
  bool& Extra() { return TestRecord().Extra; }
};

class TestWriterParametersImpl : public internal::Base_WriterParametersImpl
{
public:
  int Version = 0;
};

class TestWriterParameters : public TestParameters<Base_WriterParameters, TestWriterParametersImpl>
{
public:
  int& Version() { return TestRecord().Version; }
};

class TestReader_Private : public internal::Base_Reader_Private
{
public:
  using internal::Base_Reader_Private::ReadFile;

  // The using declaration above keeps the base's other ReadFile overloads visible, which this
  // override would otherwise hide.
  bool ReadFile (const Base_UTF16String& thePath) override
  {
    LastPath = thePath.ToStdString();
    std::ifstream aFile (LastPath, std::ios::binary);
    // A file that cannot be opened leaves Content from the previous read in place, although
    // LastPath already names the new file.
    if (!aFile) {
      return false;
    }
    Content.assign (std::istreambuf_iterator<char> (aFile), std::istreambuf_iterator<char>());
    return true;
  }
  // An empty file is read successfully but fails here.
  bool Transfer (ModelData_BIMModel&) override { return !Content.empty(); }
  bool Transfer (ModelData_Model&) override { return !Content.empty(); }
  // Follows the parameters at the time of the call: 90 with delayed conversion, 20 without.
  float ProgressWeight() const override { return Parameters.DelayedConversion() ? 90.f : 20.f; }
  std::vector<std::int32_t> FixedIdList() const override { return {1}; }

  TestReaderParameters Parameters;
  std::string LastPath;
  std::string Content;
};

class TestReader : public Base_Reader
{
public:
  TestReader() : Base_Reader (new TestReader_Private) {}
  TestReader_Private& Impl() const { return *static_cast<TestReader_Private*> (Private()); }
  TestReaderParameters& Parameters() { return Impl().Parameters; }
};

class TestWriter_Private : public internal::Base_Writer_Private
{
public:
  bool Transfer (const ModelData_BIMModel&) override { return true; }
  bool Transfer (const ModelData_Model&, const ModelData_SceneGraphElementFilter&) override { return true; }
  bool WriteFile (std::ostream& theStream) override { return static_cast<bool> (theStream << "data"); }
  // Writing works through the stream overload; a path is refused and no file is created.
  bool WriteFile (const Base_UTF16String&) override { return false; }
  float ProgressWeight() const override { return 70.f; }
  std::vector<std::int32_t> FixedIdList() const override { return {1}; }

  TestWriterParameters Parameters;
};

class TestWriter : public Base_Writer
{
public:
  TestWriter() : Base_Writer (new TestWriter_Private) {}
  TestWriterParameters& Parameters() { return static_cast<TestWriter_Private*> (Private())->Parameters; }
};

class TestRecognizer : public internal::Base_FileFormatRecognizer
{
public:
  std::vector<std::string> ExtensionsToRead() const override { return {".ifc"}; }
  std::vector<std::string> ExtensionsToWrite() const override { return {".ifc"}; }
};

using TestFactory =
  internal::Base_ReaderWriterExportedFactory<TestReader, TestReaderParameters, TestReaderParametersImpl,
                                             TestWriter, TestWriterParameters, TestWriterParametersImpl,
                                             TestRecognizer>;

}
}

#endif
