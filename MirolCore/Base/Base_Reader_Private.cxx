/*
 * Reduces every kind of input to a file path, the one form a format must read itself. A factory is
 * asked for a stream, the stream is copied into a temporary file, and the format's path overload
 * reads that file. A failure at any step returns false.
 */
#include <Base_Reader_Private.hxx>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace mirol {
namespace internal {

namespace {

//! A temporary file that is removed when the object goes.
class TemporaryFile
{
public:
  TemporaryFile()
  {
    std::error_code anError;
    std::filesystem::path aDir = std::filesystem::temp_directory_path (anError);
    if (anError) {
      aDir = "/tmp";
    }
    std::string aTemplate = (aDir / "mirol-read-XXXXXX").string();
    // mkstemp replaces the X characters in place, so the template holds the real path only after
    // this call.
    myFd = ::mkstemp (aTemplate.data());
    if (myFd >= 0) {
      myPath = aTemplate;
    }
  }
  ~TemporaryFile()
  {
    if (myFd >= 0) {
      ::close (myFd);
      ::unlink (myPath.c_str());
    }
  }
  TemporaryFile (const TemporaryFile&) = delete;
  TemporaryFile& operator= (const TemporaryFile&) = delete;

  bool IsOpen() const noexcept { return myFd >= 0; }
  const std::string& Path() const noexcept { return myPath; }

  //! Copies the rest of theStream into the file; false on a read or write error.
  bool CopyFrom (std::istream& theStream)
  {
    char aBuffer[1 << 16];
    // The last read usually sets eofbit and failbit yet still delivers bytes, so gcount is written
    // out before the state is tested again: 70000 bytes arrive as 65536, then 4464.
    while (theStream) {
      theStream.read (aBuffer, sizeof (aBuffer));
      const std::streamsize aCount = theStream.gcount();
      for (std::streamsize aDone = 0; aDone < aCount;) {
        // A write may accept only part of the data, so the loop resumes at aDone.
        const ssize_t aWritten = ::write (myFd, aBuffer + aDone, static_cast<std::size_t> (aCount - aDone));
        if (aWritten <= 0) {
          return false;
        }
        aDone += aWritten;
      }
    }
    return theStream.eof() && !theStream.bad();
  }

private:
  int myFd = -1;
  std::string myPath;
};

}

Base_Reader_Private::Base_Reader_Private() = default;

Base_Reader_Private::~Base_Reader_Private() = default;

bool Base_Reader_Private::ReadFile (const std::shared_ptr<Base_StreamProviderFactory<std::istream>>& theFactory,
                                    const Base_UTF16String& theName)
{
  if (!theFactory) {
    return false;
  }
  const std::shared_ptr<std::istream> aStream = theFactory->Create (theName);
  return aStream && ReadFile (*aStream);
}

bool Base_Reader_Private::ReadFile (std::istream& theStream)
{
  if (!theStream) {
    return false;
  }
  TemporaryFile aFile;
  if (!aFile.IsOpen() || !aFile.CopyFrom (theStream)) {
    return false;
  }
  // aFile must outlive this call, since its destructor unlinks the path.
  return ReadFile (Base_UTF16String (aFile.Path()));
}

}
}
