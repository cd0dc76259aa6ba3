/*
 * Provides two scope-bound helpers around the global logger. The capture registers a sink that
 * appends lines to its own list, and takes that sink out again on destruction; the level guard
 * swaps the threshold and puts the old one back. Lines below the threshold do not reach the
 * capture through MIROL_LOG, so the two are useful together. Lines held by a deferral arrive at
 * Replay.
 */
#ifndef Base_LoggerCapture_HeaderFile
#define Base_LoggerCapture_HeaderFile

#include <Base_Logger.hxx>

#include <mutex>
#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! Test hook: records the lines of the global logger while it lives, and keeps them
//! off the console. Thread-safe.
class Base_LoggerCapture
{
public:
  struct Line
  {
    int Level;
    std::string Text; //!< UTF-8
    std::string File;
    std::string Function;
    int LineNumber;
  };

  explicit Base_LoggerCapture (bool theQuiet = true)
  {
    Base_Logger& aLogger = Base_Logger::GlobalInstance();
    myId = aLogger.AddSink ([this] (int theLevel, const Base_UTF16String& theText, const char* theFile,
                                    const char* theFunction, int theLine) {
      // Guards against a concurrent Lines call, which does not take the logger's own mutex.
      std::lock_guard<std::mutex> aLock (myMutex);
      myLines.push_back (Line {theLevel, theText.ToStdString(), theFile, theFunction, theLine});
    });
    if (theQuiet) {
      aLogger.SetConsoleOutput (false);
    }
  }

  ~Base_LoggerCapture()
  {
    Base_Logger& aLogger = Base_Logger::GlobalInstance();
    // Waits for a running ForcedLog to release the logger's mutex, so the sink can no longer use
    // this object once the call returns.
    aLogger.RemoveSink (myId);
    aLogger.SetConsoleOutput (true);
  }

  // The sink holds this object's address and the id is removed once, so the object must stay in
  // place.
  Base_LoggerCapture (const Base_LoggerCapture&) = delete;
  Base_LoggerCapture& operator= (const Base_LoggerCapture&) = delete;

  std::vector<Line> Lines() const
  {
    std::lock_guard<std::mutex> aLock (myMutex);
    return myLines;
  }

private:
  mutable std::mutex myMutex;
  std::vector<Line> myLines;
  Base_Logger::SinkId myId;
};

//! Test hook: sets the global logger's threshold while it lives and restores the one it found.
class Base_LoggerLevelGuard
{
public:
  // The old threshold is read in the initializer, before the body overwrites it.
  explicit Base_LoggerLevelGuard (int theLevel) : myLevel (Base_Logger::GlobalInstance().GetLevel())
  {
    Base_Logger::GlobalInstance().SetLevel (theLevel);
  }
  ~Base_LoggerLevelGuard() { Base_Logger::GlobalInstance().SetLevel (myLevel); }

  Base_LoggerLevelGuard (const Base_LoggerLevelGuard&) = delete;
  Base_LoggerLevelGuard& operator= (const Base_LoggerLevelGuard&) = delete;

private:
  int myLevel;
};

}
}

#endif
