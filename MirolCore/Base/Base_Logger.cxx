/*
 * Delivers log lines to the console and the registered sinks, or holds them back per thread for
 * later. ForcedLog first offers a line to the deferral that a Scope has put on the calling thread,
 * and goes on to std::cerr and the sinks when there is none. Replay feeds the kept lines back
 * through ForcedLog. One mutex guards the sinks, the ids and the console switch; the deferral
 * pointer is thread-local and needs no lock.
 */
#include <Base_Logger.hxx>
#include <Base_LoggerDeferral.hxx>

#include <algorithm>
#include <iostream>

namespace mirol {

namespace {
const char* LevelName (int theLevel)
{
  switch (theLevel) {
    case Base_Logger::Trace:   return "trace";
    case Base_Logger::Debug:   return "debug";
    case Base_Logger::Note:    return "note";
    case Base_Logger::Warning: return "warning";
    case Base_Logger::Failure: return "error";
    case Base_Logger::Fatal:   return "fatal";
    default:                   return "log";
  }
}

thread_local Base_LoggerDeferral* THE_DEFERRAL = nullptr;
}

Base_Logger::Base_Logger() : myLevel (Warning), myNextId (1), myToConsole (true) {}

Base_Logger& Base_Logger::GlobalInstance()
{
  static Base_Logger theLogger;
  return theLogger;
}

void Base_Logger::ForcedLog (int theLevel, const Base_LoggerMessageBuffer& theText,
                             const char* theFile, const char* theFunction, int theLine)
{
  if (Base_LoggerDeferral::Keep (theLevel, theText, theFile, theFunction, theLine)) {
    return;
  }
  // Both forms of the text are built before the lock is taken, which keeps the time under the
  // mutex short.
  const std::string aUTF8 = theText.Text();
  const Base_UTF16String aText (aUTF8);
  std::lock_guard<std::mutex> aLock (myMutex);
  if (myToConsole) {
    std::cerr << "[" << LevelName (theLevel) << "] " << aUTF8 << '\n';
  }
  // Sinks run in the order they were added, with the mutex held, so lines from different threads
  // do not interleave and RemoveSink cannot return while a sink is running.
  for (const SinkEntry& anEntry : mySinks) {
    anEntry.Function (theLevel, aText, theFile ? theFile : "", theFunction ? theFunction : "", theLine);
  }
}

Base_Logger::SinkId Base_Logger::AddSink (Sink theSink)
{
  std::lock_guard<std::mutex> aLock (myMutex);
  // Ids count up from 1 and are not reused, so a stale id matches nothing in RemoveSink.
  const SinkId anId = myNextId++;
  mySinks.push_back (SinkEntry {anId, std::move (theSink)});
  return anId;
}

void Base_Logger::RemoveSink (SinkId theId)
{
  std::lock_guard<std::mutex> aLock (myMutex);
  for (auto anIt = mySinks.begin(); anIt != mySinks.end(); ++anIt) {
    if (anIt->Id == theId) {
      mySinks.erase (anIt);
      return;
    }
  }
}

void Base_Logger::SetConsoleOutput (bool theOn)
{
  std::lock_guard<std::mutex> aLock (myMutex);
  myToConsole = theOn;
}

// Remembers the pointer it replaces, so nested scopes unwind correctly when they end in reverse
// order on the thread that opened them.
Base_LoggerDeferral::Scope::Scope (Base_LoggerDeferral& theDeferral) noexcept : myOuter (THE_DEFERRAL)
{
  THE_DEFERRAL = &theDeferral;
}

Base_LoggerDeferral::Scope::~Scope()
{
  THE_DEFERRAL = myOuter;
}

Base_LoggerDeferral* Base_LoggerDeferral::Current() noexcept
{
  return THE_DEFERRAL;
}

bool Base_LoggerDeferral::Keep (int theLevel, const Base_LoggerMessageBuffer& theText,
                                const char* theFile, const char* theFunction, int theLine)
{
  Base_LoggerDeferral* const aDeferral = THE_DEFERRAL;
  if (!aDeferral) {
    return false;
  }
  // Copies the text and names, because the caller's buffer may be gone by replay. Null names
  // become empty, since a std::string cannot be built from null.
  aDeferral->myLines.push_back (Line {theLevel, theText.Text(), theFile ? theFile : "", theFunction ? theFunction : "",
                                      theLine, aDeferral->myCheck, aDeferral->myKey});
  return true;
}

bool Base_LoggerDeferral::FirstHere (std::uint64_t theKey)
{
  if (std::find (mySeen.begin(), mySeen.end(), theKey) != mySeen.end()) {
    return false;
  }
  mySeen.push_back (theKey);
  return true;
}

Base_LoggerDeferral::Once::Once (Base_LoggerDeferral* theDeferral, OnceCheck theCheck, std::uint64_t theKey) noexcept
  : myDeferral (theDeferral)
{
  if (myDeferral) {
    myDeferral->myCheck = theCheck;
    myDeferral->myKey = theKey;
  }
}

Base_LoggerDeferral::Once::~Once()
{
  if (myDeferral) {
    myDeferral->myCheck = nullptr;
    myDeferral->myKey = 0;
  }
}

void Base_LoggerDeferral::Replay()
{
  // Taking the lines out first leaves this deferral empty and keeps the loop off a vector that
  // Keep may append to.
  std::vector<Line> aLines;
  aLines.swap (myLines);
  mySeen.clear();
  Base_Logger& aLogger = Base_Logger::GlobalInstance();
  for (const Line& aLine : aLines) {
    // The check runs line by line in replay order: if it answers true once per key, the first of
    // two lines with the same key passes and the second is skipped.
    if (aLine.Check && !aLine.Check (aLine.Key)) {
      continue;
    }
    Base_LoggerMessageBuffer aText;
    aText << aLine.Text;
    // The threshold is not asked again. If another deferral is active on this thread, the line
    // moves into that one instead of being printed.
    aLogger.ForcedLog (aLine.Level, aText, aLine.File.c_str(), aLine.Function.c_str(), aLine.LineNumber);
  }
}

}
