/*
 * Checks the logger's threshold, its delivery of lines from several threads, and the deferral that
 * holds lines back until they are replayed. A capture collects the delivered lines for comparison,
 * and a guard restores the global level after each test. Lines logged inside a deferral scope go
 * to that deferral and reach the capture only on Replay, where once-only lines are decided in
 * replay order, not in logging order.
 */
#include <Base_Logger.hxx>
#include <Base_LoggerCapture.hxx>
#include <Base_LoggerDeferral.hxx>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using mirol::Base_Logger;
using mirol::internal::Base_LoggerCapture;

namespace {

// Shows whether the macro evaluated its message: it must stay 0 for a line below the threshold.
int theEvaluations = 0;

int CountedValue()
{
  ++theEvaluations;
  return 7;
}

//! Keeps the global threshold as it was.
struct LevelGuard
{
  // Taken at construction, so the guard must be declared before the test changes the level.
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
  // Eight threads with 500 lines each must deliver 4000.
  EXPECT_EQ (aCapture.Lines().size(), static_cast<std::size_t> (THE_THREADS * THE_LINES));
}

namespace {

// Has no lock: the logging threads run one at a time, and the replay is done on the test's own
// thread. It must be cleared before use, as it outlives the test.
std::vector<std::uint64_t> theChecked;

//! A once check that lets through the keys it has not seen, as a log-once table would.
bool FirstKey (std::uint64_t theKey)
{
  for (std::uint64_t aKey : theChecked) {
    if (aKey == theKey) {
      return false;
    }
  }
  theChecked.push_back (theKey);
  return true;
}

}

TEST (Base_LoggerDeferral, PiecesReplayInTheirOrderWithOnceLinesSettledThen)
{
  LevelGuard aGuard;
  Base_Logger::GlobalInstance().SetLevel (Base_Logger::Note);
  Base_LoggerCapture aCapture;
  theChecked.clear();
  // Three pieces logged on threads in reverse order; each piece meets key 1 once, the
  // last two meet key 2 twice.
  mirol::Base_LoggerDeferral aPieces[3];
  // Each thread is joined before the next starts, so the pieces are logged strictly as 2, 1, 0.
  // The replay as 0, 1, 2 must then bring out its own order.
  for (int aPiece = 2; aPiece >= 0; --aPiece) {
    std::thread ([&aPieces, aPiece] {
      const mirol::Base_LoggerDeferral::Scope aScope (aPieces[aPiece]);
      mirol::Base_LoggerDeferral* aDeferral = mirol::Base_LoggerDeferral::Current();
      // A failed assertion here leaves only the thread's lambda, not the whole test.
      ASSERT_EQ (aDeferral, &aPieces[aPiece]);
      MIROL_LOG (Base_Logger::Note, "piece " << aPiece);
      for (std::uint64_t aKey : {std::uint64_t (1), std::uint64_t (2), std::uint64_t (2)}) {
        if ((aKey == 1 || aPiece > 0) && aDeferral->FirstHere (aKey)) {
          // Ties the warning to FirstKey while it lives. Had the check run at logging time, piece
          // 2 would have won both keys, as it logs first.
          const mirol::Base_LoggerDeferral::Once aOnce (aDeferral, &FirstKey, aKey);
          MIROL_LOG (Base_Logger::Warning, "key " << aKey << " in piece " << aPiece);
        }
      }
      {
        // An inner scope takes the lines while it lives.
        mirol::Base_LoggerDeferral anInner;
        {
          const mirol::Base_LoggerDeferral::Scope anInnerScope (anInner);
          MIROL_LOG (Base_Logger::Note, "inner " << aPiece);
        }
        EXPECT_FALSE (anInner.IsEmpty());
        MIROL_LOG (Base_Logger::Note, "after inner " << aPiece);
      }
    }).join();
  }
  // Nothing may reach the capture before the replay.
  EXPECT_TRUE (aCapture.Lines().empty());
  for (mirol::Base_LoggerDeferral& aPiece : aPieces) {
    aPiece.Replay();
    EXPECT_TRUE (aPiece.IsEmpty());
  }
  std::vector<std::string> aTexts;
  for (const Base_LoggerCapture::Line& aLine : aCapture.Lines()) {
    aTexts.push_back (aLine.Text);
  }
  // Piece 0 wins key 1, and piece 1 is refused key 1 but wins key 2. Piece 2 is refused both,
  // which leaves 3 + 3 + 2 = 8 lines.
  EXPECT_EQ (aTexts, (std::vector<std::string> {"piece 0", "key 1 in piece 0", "after inner 0", "piece 1",
                                                 "key 2 in piece 1", "after inner 1", "piece 2", "after inner 2"}));
  ASSERT_EQ (aCapture.Lines().size(), 8u);
  // Level and source file must survive the deferral, so a replayed line still points to where it
  // was logged.
  EXPECT_EQ (aCapture.Lines()[1].Level, Base_Logger::Warning);
  EXPECT_NE (aCapture.Lines()[1].File.find ("Base_Logger_test"), std::string::npos);
}
