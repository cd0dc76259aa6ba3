#include <Base_Logger.hxx>
#include <Base_LoggerCapture.hxx>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using mirol::Base_Logger;
using mirol::internal::Base_LoggerCapture;

namespace {

int theEvaluations = 0;

int CountedValue()
{
  ++theEvaluations;
  return 7;
}

//! Keeps the global threshold as it was.
struct LevelGuard
{
  int Saved = Base_Logger::GlobalInstance().GetLevel();
  ~LevelGuard() { Base_Logger::GlobalInstance().SetLevel (Saved); }
};

}

TEST (Base_Logger, ThresholdDecidesWhatIsBuiltAndLogged)
{
  LevelGuard aGuard;
  Base_Logger& aLogger = Base_Logger::GlobalInstance();
  aLogger.SetLevel (Base_Logger::Warning);
  EXPECT_FALSE (aLogger.CanAccept (Base_Logger::Note));
  EXPECT_TRUE (aLogger.CanAccept (Base_Logger::Warning));
  EXPECT_TRUE (aLogger.CanAccept (Base_Logger::Failure));

  Base_LoggerCapture aCapture;
  theEvaluations = 0;
  MIROL_LOG (Base_Logger::Note, "dropped " << CountedValue());
  EXPECT_EQ (theEvaluations, 0); // not even built
  MIROL_LOG (Base_Logger::Failure, "boolean failed: " << CountedValue() << ' ' << mirol::Base_UTF16String ("\xC3\xA9"));
  EXPECT_EQ (theEvaluations, 1);

  const std::vector<Base_LoggerCapture::Line> aLines = aCapture.Lines();
  ASSERT_EQ (aLines.size(), 1u);
  EXPECT_EQ (aLines[0].Level, Base_Logger::Failure);
  EXPECT_EQ (aLines[0].Text, "boolean failed: 7 \xC3\xA9");
  EXPECT_NE (aLines[0].File.find ("Base_Logger_test"), std::string::npos);
  EXPECT_NE (aLines[0].Function.find ("ThresholdDecidesWhatIsBuiltAndLogged"), std::string::npos);
  EXPECT_GT (aLines[0].LineNumber, 0);
}

TEST (Base_Logger, ConcurrentLinesAreAllDelivered)
{
  LevelGuard aGuard;
  Base_Logger::GlobalInstance().SetLevel (Base_Logger::Note);
  Base_LoggerCapture aCapture;
  constexpr int THE_THREADS = 8;
  constexpr int THE_LINES = 500;
  std::vector<std::thread> aThreads;
  for (int t = 0; t < THE_THREADS; ++t) {
    aThreads.emplace_back ([t] {
      for (int i = 0; i < THE_LINES; ++i) {
        MIROL_LOG (Base_Logger::Note, "thread " << t << " line " << i);
      }
    });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  EXPECT_EQ (aCapture.Lines().size(), static_cast<std::size_t> (THE_THREADS * THE_LINES));
}
