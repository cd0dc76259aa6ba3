#ifndef FuzzInputFile_HeaderFile
#define FuzzInputFile_HeaderFile

// The file into which a fuzz target writes each input before the parser reads it:
// one per process, in /dev/shm when it is writable, removed at exit.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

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

//! Writes the input (theSize bytes of theData) and reads it on one thread and in parallel,
//! with many scan chunks for every input and not too many for the large seeds (16 bytes or
//! more each); traps when the two reads disagree. theRead (isParallel, scanChunkSize) reads
//! the input file and answers its outcome (a code of the target's own) with the number of
//! instances read. An input that cannot be written is not read.
template <typename Read>
void CompareSerialAndParallel (const std::uint8_t* theData, std::size_t theSize, Read theRead)
{
  if (!WriteInput (theData, theSize)) {
    return;
  }
  const std::size_t aScanChunkSize = std::max<std::size_t> (16, theSize / 256);
  const std::pair<int, std::size_t> aSerial = theRead (false, aScanChunkSize);
  const std::pair<int, std::size_t> aParallel = theRead (true, aScanChunkSize);
  if (aSerial != aParallel) {
    __builtin_trap();
  }
}

}

#endif
