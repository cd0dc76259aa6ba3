/*
 * Checks import error records, the list that collects them from several threads, and the base
 * error saver that ignores reports. An error gives out its texts by index and answers an empty
 * text where it has none. The list must keep every record appended concurrently, and keep the
 * records of one thread in the order that thread added them.
 */
#include <Base_ErrorSaver.hxx>
#include <Base_ImportError.hxx>
#include <Base_RWInfo.hxx>
#include <Base_SharedRecord.hxx>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using mirol::Base_ImportError;
using mirol::Base_UTF16String;
using mirol::internal::Base_ImportErrorImpl;
using mirol::internal::Base_RWInfo;

TEST (Base_ImportError, FourTextsInOrder)
{
  const Base_ImportError anError (mirol::internal::Base_MakeShared<Base_ImportErrorImpl> (
    Base_UTF16String ("Model element has no parent"), Base_UTF16String ("ctx"),
    Base_UTF16String ("detail"), Base_UTF16String()));
  EXPECT_EQ (anError.Text (0).ToStdString(), "Model element has no parent");
  EXPECT_EQ (anError.Text (1).ToStdString(), "ctx");
  EXPECT_EQ (anError.Text (2).ToStdString(), "detail");
  EXPECT_TRUE (anError.Text (3).IsEmpty());
  // An index past the fourth text, or an error without a record as on the next line, gives an
  // empty text instead of failing.
  EXPECT_TRUE (anError.Text (4).IsEmpty());
  EXPECT_TRUE (Base_ImportError().Text (0).IsEmpty());
}

TEST (Base_RWInfo, ConcurrentAppendsLoseNothing)
{
  constexpr int THE_THREADS = 8;
  constexpr int THE_ERRORS = 2000;
  Base_RWInfo anInfo;
  std::vector<std::thread> aThreads;
  for (int t = 0; t < THE_THREADS; ++t) {
    aThreads.emplace_back ([&anInfo, t] {
      for (int i = 0; i < THE_ERRORS; ++i) {
        // Thread 3 at step 17 writes "3:17", which is split at the colon below to check for
        // duplicates and order.
        const std::string anId = std::to_string (t) + ":" + std::to_string (i);
        anInfo.ImportErrors().push_back (Base_ImportError (mirol::internal::Base_MakeShared<Base_ImportErrorImpl> (
          Base_UTF16String (anId), Base_UTF16String(), Base_UTF16String(), Base_UTF16String())));
      }
    });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  // The list is read only after the joins; 8 threads with 2000 errors each must leave 16000.
  ASSERT_EQ (anInfo.ImportErrors().size(), static_cast<std::size_t> (THE_THREADS * THE_ERRORS));
  std::set<std::string> aSeen;
  // Starts at -1 so that index 0 of each thread passes the strict comparison.
  std::vector<int> aLastOfThread (THE_THREADS, -1);
  for (const Base_ImportError& anError : anInfo.ImportErrors()) {
    const std::string anId = anError.Text (0).ToStdString();
    EXPECT_TRUE (aSeen.insert (anId).second) << "duplicate " << anId;
    const int aThread = std::stoi (anId.substr (0, anId.find (':')));
    const int anIndex = std::stoi (anId.substr (anId.find (':') + 1));
    EXPECT_LT (aLastOfThread[aThread], anIndex); // each thread's records keep its order
    aLastOfThread[aThread] = anIndex;
  }
}

TEST (Base_ErrorSaver, BaseOperationsAcceptReportsAndDoNothing)
{
  mirol::internal::Base_ErrorSaver aSaver;
  const TCollection_ExtendedString aText ("t");
  // Both overloads, one for each family of handles, must accept a null handle.
  EXPECT_NO_THROW (aSaver.SaveImportError (boost::intrusive_ptr<mirol::internal::Base_HandledObject>(), aText, aText, aText));
  EXPECT_NO_THROW (aSaver.SaveImportError (Handle (Standard_Transient)(), aText, aText, aText));
}
