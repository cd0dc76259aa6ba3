#include <Base_Logger.hxx>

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
  const std::string aUTF8 = theText.Text();
  const Base_UTF16String aText (aUTF8);
  std::lock_guard<std::mutex> aLock (myMutex);
  if (myToConsole) {
    std::cerr << "[" << LevelName (theLevel) << "] " << aUTF8 << '\n';
  }
  for (const SinkEntry& anEntry : mySinks) {
    anEntry.Function (theLevel, aText, theFile ? theFile : "", theFunction ? theFunction : "", theLine);
  }
}

Base_Logger::SinkId Base_Logger::AddSink (Sink theSink)
{
  std::lock_guard<std::mutex> aLock (myMutex);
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

}
