#ifndef Base_Logger_HeaderFile
#define Base_Logger_HeaderFile

#include <Base_Export.hxx>
#include <Base_LoggerMessageBuffer.hxx>
#include <Base_UTF16String.hxx>

#include <boost/current_function.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace mirol {

//! The process-wide log. Lines of a level below the threshold are dropped;
//! accepted lines go to every sink (by default one writing to std::cerr).
//! All operations are thread-safe.
class MIROLCORE_EXPORT Base_Logger
{
public:
  enum Level : int
  {
    Trace = 0,
    Debug = 1,
    Note = 2,
    Warning = 3,
    Failure = 4,
    Fatal = 5
  };

  using Sink = std::function<void (int theLevel, const Base_UTF16String& theText,
                                   const char* theFile, const char* theFunction, int theLine)>;
  using SinkId = std::uint64_t;

  static Base_Logger& GlobalInstance();

  //! True when a line of theLevel would be logged.
  bool CanAccept (int theLevel) const noexcept
  {
    return theLevel >= myLevel.load (std::memory_order_relaxed);
  }

  //! Logs theText whatever the threshold.
  void ForcedLog (int theLevel, const Base_LoggerMessageBuffer& theText,
                  const char* theFile, const char* theFunction, int theLine);

  //! The lowest accepted level (default: Warning).
  void SetLevel (int theLevel) noexcept { myLevel.store (theLevel, std::memory_order_relaxed); }
  int GetLevel() const noexcept { return myLevel.load (std::memory_order_relaxed); }

  //! Adds a sink; the id removes it again.
  SinkId AddSink (Sink theSink);
  void RemoveSink (SinkId theId);
  //! Switches the std::cerr sink on or off.
  void SetConsoleOutput (bool theOn);

private:
  Base_Logger();

  struct SinkEntry
  {
    SinkId Id;
    Sink Function;
  };

  std::atomic<int> myLevel;
  std::mutex myMutex;
  std::vector<SinkEntry> mySinks;
  SinkId myNextId;
  bool myToConsole;
};

}

//! Logs the streamed expression at the given level when the global logger accepts it.
#define MIROL_LOG(theLevel, theExpr)                                                          \
  do {                                                                                         \
    ::mirol::Base_Logger& aMirolLogger_ = ::mirol::Base_Logger::GlobalInstance();             \
    if (aMirolLogger_.CanAccept (theLevel)) {                                                  \
      ::mirol::Base_LoggerMessageBuffer aMirolBuffer_;                                         \
      aMirolBuffer_ << theExpr;                                                                \
      aMirolLogger_.ForcedLog (theLevel, aMirolBuffer_, __FILE__, BOOST_CURRENT_FUNCTION, __LINE__); \
    }                                                                                          \
  } while (false)

#endif
