#ifndef FuzzInputFile_HeaderFile
#define FuzzInputFile_HeaderFile

// The file into which a fuzz target writes each input before the parser reads it:
// one per process, in /dev/shm when it is writable, removed at exit.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace fuzzinput {

//! The path of this process's input file, named after theTarget with theExtension.
inline const std::string& InputPath (const char* theTarget = nullptr, const char* theExtension = nullptr)
{
  static const std::string aPath = [theTarget, theExtension] {
    const char* aDir = ::access ("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string (aDir) + "/" + theTarget + "." + std::to_string (::getpid()) + theExtension;
  }();
  return aPath;
}

inline void RemoveInput()
{
  ::unlink (InputPath().c_str());
}

//! Names the file after theTarget and arranges its removal at exit; call once first.
inline void InitInput (const char* theTarget, const char* theExtension)
{
  InputPath (theTarget, theExtension);
  std::atexit (RemoveInput);
}

//! Writes the input; false when the file could not be written whole.
inline bool WriteInput (const std::uint8_t* theData, std::size_t theSize)
{
  const int aFile = ::open (InputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (aFile < 0) {
    return false;
  }
  std::size_t aWritten = 0;
  while (aWritten < theSize) {
    const ssize_t aCount = ::write (aFile, theData + aWritten, theSize - aWritten);
    if (aCount <= 0) {
      break;
    }
    aWritten += static_cast<std::size_t> (aCount);
  }
  ::close (aFile);
  return aWritten == theSize;
}

}

#endif
