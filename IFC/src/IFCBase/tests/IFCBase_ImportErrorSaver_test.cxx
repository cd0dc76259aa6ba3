/*
 * Tests how reported import errors reach the record of a read. The saver is given a Base_RWInfo,
 * SaveImportError adds a Base_ImportError to it for a report, and the tests read the errors back
 * through ImportErrors(). They cover a null record, the texts of an error, the instance number
 * kept with it and reports from several threads. The list is read only once the reporting is over,
 * in the last test after the threads are joined.
 */
#include <IFCBase_ImportErrorSaver.hxx>

#include <Base_SharedRecord.hxx>
#include <IFCSchema_IfcWall.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace mirol {

using internal::Base_RWInfo;
using internal::IFCBase_ImportErrorSaver;

TEST (IFCBase_ImportErrorSaver, NullInfoRecordsNothing)
{
  IFCBase_ImportErrorSaver aSaver (nullptr);
  EXPECT_NO_THROW (aSaver.SaveImportError (boost::intrusive_ptr<internal::Base_HandledObject>(), "a", "b", "c"));
}

TEST (IFCBase_ImportErrorSaver, ReportsBecomeErrorsWithAnEmptyFourthText)
{
  const auto anInfo = internal::Base_MakeShared<Base_RWInfo>();
  const std::shared_ptr<internal::Base_ErrorSaver> aSaver = std::make_shared<IFCBase_ImportErrorSaver> (anInfo);
  for (int i = 0; i < 3; ++i) {
    const std::string aTag = std::to_string (i);
    // The detail holds a two-byte UTF-8 letter; Standard_True makes the string decode it as one
    // character, as the comparison below expects.
    aSaver->SaveImportError (boost::intrusive_ptr<internal::Base_HandledObject>(),
                             TCollection_ExtendedString (("message " + aTag).c_str()),
                             TCollection_ExtendedString (("context " + aTag).c_str()),
                             TCollection_ExtendedString (("detail \xC3\xA9" + aTag).c_str(), Standard_True));
  }
  ASSERT_EQ (anInfo->ImportErrors().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::string aTag = std::to_string (i);
    const Base_ImportError& anError = anInfo->ImportErrors()[static_cast<std::size_t> (i)];
    EXPECT_EQ (anError.Text (0), Base_UTF16String ("message " + aTag));
    EXPECT_EQ (anError.Text (1), Base_UTF16String ("context " + aTag));
    EXPECT_EQ (anError.Text (2), Base_UTF16String ("detail \xC3\xA9" + aTag));
    // A report carries three texts, so the last of the four stays empty.
    EXPECT_TRUE (anError.Text (3).IsEmpty());
  }
}

// The reported entity's instance number stays with the error, so that a caller can name it;
// the entity itself is not held.
TEST (IFCBase_ImportErrorSaver, TheReportedNumberIsKept)
{
  const auto anInfo = internal::Base_MakeShared<Base_RWInfo>();
  IFCBase_ImportErrorSaver aSaver (anInfo);
  const auto anObject = internal::MakeEntity<internal::IFCSchema_IfcWall>();
  anObject->SetRank (42);
  aSaver.SaveImportError (anObject, "with", "", "with");
  aSaver.SaveImportError (boost::intrusive_ptr<internal::Base_HandledObject>(), "without", "", "without");
  ASSERT_EQ (anInfo->ImportErrors().size(), 2u);
  // Both errors must be of the entity kind, even the one reported without an entity; there the
  // number 0 stands for none.
  const auto* aWith = dynamic_cast<const internal::IFCBase_EntityImportError*> (anInfo->ImportErrors()[0].Impl().get());
  const auto* aWithout = dynamic_cast<const internal::IFCBase_EntityImportError*> (anInfo->ImportErrors()[1].Impl().get());
  ASSERT_NE (aWith, nullptr);
  ASSERT_NE (aWithout, nullptr);
  EXPECT_EQ (aWith->Number(), 42u);
  // Only anObject holds the wall; a handle kept in the error would make this 2.
  EXPECT_EQ (anObject->RefCount(), 1u);
  EXPECT_EQ (aWithout->Number(), 0u);
}

TEST (IFCBase_ImportErrorSaver, ConcurrentReportsAllArriveOnce)
{
  const auto anInfo = internal::Base_MakeShared<Base_RWInfo>();
  IFCBase_ImportErrorSaver aSaver (anInfo);
  constexpr int aThreadCount = 8;
  constexpr int aReportCount = 500;
  std::vector<std::thread> aThreads;
  for (int t = 0; t < aThreadCount; ++t) {
    // The thread number is captured by value, since t changes while the threads run.
    aThreads.emplace_back ([&aSaver, t] {
      for (int i = 0; i < aReportCount; ++i) {
        const std::string aText = std::to_string (t) + ":" + std::to_string (i);
        aSaver.SaveImportError (boost::intrusive_ptr<internal::Base_HandledObject>(),
                                TCollection_ExtendedString (aText.c_str()), "", "");
      }
    });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  ASSERT_EQ (anInfo->ImportErrors().size(), static_cast<std::size_t> (aThreadCount * aReportCount));
  std::set<std::string> aSeen;
  // Starts at -1 so that the first index expected of a thread is 0.
  std::vector<int> aLast (aThreadCount, -1);
  for (const Base_ImportError& anError : anInfo->ImportErrors()) {
    const std::string aText = anError.Text (0).ToStdString();
    EXPECT_TRUE (aSeen.insert (aText).second) << aText;
    // A text such as "3:17" is report 17 of thread 3, and the last index seen of that thread must
    // then be 16.
    const std::size_t aColon = aText.find (':');
    const int aThread = std::stoi (aText.substr (0, aColon));
    const int anIndex = std::stoi (aText.substr (aColon + 1));
    EXPECT_EQ (anIndex, aLast[static_cast<std::size_t> (aThread)] + 1); // each thread's order is kept
    aLast[static_cast<std::size_t> (aThread)] = anIndex;
  }
}

}
