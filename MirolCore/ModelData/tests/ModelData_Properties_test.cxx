/*
 * Checks property tables, the libraries that group them and the repository that gives equal
 * colours one appearance. Tables and libraries are handles to shared data, so an entry added
 * through one handle shows through the others. A visitor turns the entries of a table into lines
 * of text, which lets a test compare order, name and kind in one step. A provider adds its entries
 * late, at the first read, and counts its runs. Two of the tests use eight threads to check that
 * concurrent inserts and reads give the same results as single ones.
 */
#include <ModelData_AppearanceRepository.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_PropertyTable.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace mirol {

namespace {

//! Records "name=kind:value" per visited value.
class Recorder : public ModelData_PropertyTable::Visitor
{
public:
  void operator() (const Base_UTF16String& theName, const ModelData_Box& theValue) override
  {
    // One coordinate stands for the whole box: a box up to (4, 5, 6) is recorded as
    // "box:4.000000", since std::to_string prints six decimals.
    Add (theName, "box", std::to_string (theValue.MaxCorner().X()));
  }
  void operator() (const Base_UTF16String& theName, const ModelData_Point& theValue) override
  {
    // Z alone stands for the point, so (1, 2, 3) gives "point:3.000000".
    Add (theName, "point", std::to_string (theValue.Z()));
  }
  void operator() (const Base_UTF16String& theName, const Base_UTF16String& theValue) override
  {
    Add (theName, "text", theValue.ToStdString());
  }
  void operator() (const Base_UTF16String& theName, ModelData_PropertyTable::TimeType theValue) override
  {
    // The cast selects one std::to_string overload whatever arithmetic type TimeType is, so 86400
    // prints without decimals.
    Add (theName, "time", std::to_string (static_cast<long long> (theValue)));
  }
  // Numbers of different types can print alike, so the kind word is what proves which overload the
  // table called.
  void operator() (const Base_UTF16String& theName, double theValue) override { Add (theName, "double", std::to_string (theValue)); }
  void operator() (const Base_UTF16String& theName, float theValue) override { Add (theName, "float", std::to_string (theValue)); }
  void operator() (const Base_UTF16String& theName, long long theValue) override { Add (theName, "long", std::to_string (theValue)); }
  void operator() (const Base_UTF16String& theName, int theValue) override { Add (theName, "int", std::to_string (theValue)); }

  void Add (const Base_UTF16String& theName, const char* theKind, const std::string& theValue)
  {
    Seen.push_back (theName.ToStdString() + "=" + theKind + ":" + theValue);
  }

  std::vector<std::string> Seen;
};

}

TEST (ModelData_Properties, TableKeepsOrderAndKinds)
{
  ModelData_PropertyTable aTable;
  EXPECT_TRUE (aTable.IsNull());
  // The names run from z down to s, so a table that sorted them would fail the comparison below.
  // The type of the argument picks the kind: 1 is an int, 2LL a long long, 0.5 a double and 0.25f
  // a float.
  aTable.Add (Base_UTF16String ("z"), 1);
  EXPECT_FALSE (aTable.IsNull());
  aTable.Add (Base_UTF16String ("y"), 2LL);
  aTable.Add (Base_UTF16String ("x"), 0.5);
  aTable.Add (Base_UTF16String ("w"), 0.25f);
  aTable.Add (Base_UTF16String ("v"), Base_UTF16String ("text"));
  aTable.Add (Base_UTF16String ("u"), ModelData_PropertyTable::TimeType (86400));
  aTable.Add (Base_UTF16String ("t"), ModelData_Point (1., 2., 3.));
  aTable.Add (Base_UTF16String ("s"), ModelData_Box (ModelData_Point(), ModelData_Point (4., 5., 6.)));
  aTable.Add (Base_UTF16String ("z"), 7); // a second value of one name is kept too
  EXPECT_EQ (aTable.Size(), 9u);

  Recorder aRecorder;
  aTable.Accept (aRecorder);
  const std::vector<std::string> anExpected = {
    "z=int:1", "y=long:2", "x=double:0.500000", "w=float:0.250000", "v=text:text", "u=time:86400",
    "t=point:3.000000", "s=box:4.000000", "z=int:7"};
  EXPECT_EQ (aRecorder.Seen, anExpected);
}

TEST (ModelData_Properties, LibrariesShareTables)
{
  ModelData_PropertyTable aTable;
  aTable.Add (Base_UTF16String ("a"), 1);
  ModelData_BIMWall aWall;
  // Properties returns a handle to the library of the wall, so adding through this local variable
  // changes the wall itself.
  ModelData_BIMPropertyLibrary aLibrary = aWall.Properties();
  aLibrary.Add (aTable);
  EXPECT_EQ (aWall.Properties(), aLibrary); // the object's own library
  ModelData_BIMModel aModel;
  aModel.AddProperties (aWall.Properties());

  // One table in two libraries is one object: an entry added later shows in both.
  aTable.Add (Base_UTF16String ("b"), 2);
  ModelData_BIMPropertyLibrary::PropertyTableIterator aWallTables (aWall.Properties());
  ModelData_BIMPropertyLibrary::PropertyTableIterator aModelTables (aModel.Properties());
  ASSERT_TRUE (aWallTables.HasNext());
  ASSERT_TRUE (aModelTables.HasNext());
  const ModelData_PropertyTable aFromWall = aWallTables.Next();
  EXPECT_EQ (aFromWall, aModelTables.Next());
  EXPECT_EQ (aFromWall, aTable);
  // Entry a was there before the libraries took the table and b came after, so a size of 2 shows
  // that no copy was made.
  EXPECT_EQ (aFromWall.Size(), 2u);
  EXPECT_FALSE (aWallTables.HasNext());
  EXPECT_FALSE (aModelTables.HasNext());

  // Merging a library appends its tables in order.
  ModelData_BIMPropertyLibrary aMerged;
  ModelData_PropertyTable aSecond;
  // This table has no entries, and such a table answers IsNull with true, yet the library keeps it
  // and returns it first.
  aMerged.Add (aSecond);
  aMerged.Add (aLibrary);
  ModelData_BIMPropertyLibrary::PropertyTableIterator anIter (aMerged);
  EXPECT_EQ (anIter.Next(), aSecond);
  EXPECT_EQ (anIter.Next(), aTable);
  EXPECT_FALSE (anIter.HasNext());
}

TEST (ModelData_Properties, EqualColoursShareOneAppearance)
{
  ModelData_AppearanceRepository aRepository;
  const ModelData_Appearance aRed = aRepository.Insert (ModelData_Color (1.f, 0.f, 0.f, 1.f));
  EXPECT_FALSE (aRed.IsNull());
  EXPECT_EQ (aRepository.Insert (ModelData_Color (1.f, 0.f, 0.f, 1.f)), aRed);
  // Alpha is part of the comparison: the same red at half opacity is another appearance.
  EXPECT_NE (aRepository.Insert (ModelData_Color (1.f, 0.f, 0.f, 0.5f)), aRed);
  ModelData_Color aColor;
  EXPECT_TRUE (aRed.ToColor (aColor));
  EXPECT_EQ (aColor, ModelData_Color (1.f, 0.f, 0.f, 1.f));
  // An appearance without a colour reports false, so the result must be checked before the output
  // argument is used.
  EXPECT_FALSE (ModelData_Appearance().ToColor (aColor));

  // From 8 threads: 16 colours, each one appearance whoever inserts first.
  ModelData_AppearanceRepository aShared;
  // The outer vector gets its full size before the threads start, and each thread appends to its
  // own inner vector. The repository is thus the one object they change together.
  std::vector<std::vector<ModelData_Appearance>> aResults (8);
  std::vector<std::thread> aThreads;
  for (int t = 0; t < 8; ++t) {
    aThreads.emplace_back ([&aShared, &aResults, t] {
      for (int i = 0; i < 1600; ++i) {
        // The reds are the multiples of 1/16 from 0 to 0.9375, which a float holds exactly, so i =
        // 1 and i = 17 give equal colours. Each thread inserts every colour 100 times.
        aResults[t].push_back (aShared.Insert (ModelData_Color (static_cast<float> (i % 16) / 16.f, 0.f, 0.f, 1.f)));
      }
    });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  // 8 times 1600 makes 12800 inserts, which must leave 16 appearances.
  EXPECT_EQ (aShared.Size(), 16u);
  for (int t = 0; t < 8; ++t) {
    for (int i = 0; i < 1600; ++i) {
      // The first 16 results of thread 0 serve as the reference for all threads. ASSERT ends the
      // test at the first mismatch instead of reporting thousands.
      ASSERT_EQ (aResults[t][i], aResults[0][i % 16]) << t << " " << i;
    }
  }
}


namespace {

//! Adds theCount entries "theName i" and counts its runs; reads its own table once.
class CountingProvider : public ModelData_PropertyTable::Provider
{
public:
  CountingProvider (const char* theName, int theCount) : myName (theName), myCount (theCount) {}

  // Runs while the table is being read, so the Size call in here must return the present count
  // without starting the feed again.
  void Feed (ModelData_PropertyTable& theTable) const override
  {
    ++Runs;
    SeenWhileFeeding = theTable.Size(); // the entries so far, no second feed
    for (int i = 0; i < myCount; ++i) {
      theTable.Add (Base_UTF16String (myName), i);
    }
  }

  // Both counters are mutable because Feed is const. Runs is atomic so that feeds started from
  // several threads at once would all be counted.
  mutable std::atomic<int> Runs {0};
  mutable std::size_t SeenWhileFeeding = 0;

private:
  // Holds the pointer and not a copy, so the text must outlive the provider; the tests pass string
  // literals.
  const char* myName;
  int myCount;
};

}

// Providers run once, on the first read, after the entries present then; a provider added
// after a read runs on the next one; a repeated name is a further entry.
TEST (ModelData_Properties, ProvidersRunOnceOnFirstRead)
{
  ModelData_PropertyTable aTable;
  const auto aFirst = std::make_shared<CountingProvider> ("p", 2);
  // A null provider is ignored and leaves the table null.
  aTable.AddProvider (nullptr);
  EXPECT_TRUE (aTable.IsNull());
  aTable.AddProvider (aFirst);
  // A waiting provider is enough to make the table non-null. Asking IsNull does not run it, as the
  // zero count below shows.
  EXPECT_FALSE (aTable.IsNull());
  aTable.Add (Base_UTF16String ("before"), 7);
  EXPECT_EQ (aFirst->Runs, 0);

  Recorder aRecorder;
  aTable.Accept (aRecorder);
  // The entry "before" was added after the provider but comes first, because the provider adds its
  // entries when Accept reads the table.
  EXPECT_EQ (aRecorder.Seen, (std::vector<std::string> {"before=int:7", "p=int:0", "p=int:1"}));
  EXPECT_EQ (aFirst->SeenWhileFeeding, 1u);
  EXPECT_EQ (aTable.Size(), 3u);
  EXPECT_EQ (aFirst->Runs, 1);

  const auto aSecond = std::make_shared<CountingProvider> ("q", 1);
  aTable.AddProvider (aSecond);
  aTable.Add (Base_UTF16String ("after"), 8);
  const ModelData_PropertyTable aCopy = aTable; // shares the table and its providers
  // Three entries from before, "after" and one from the second provider make 5. Reading through
  // the copy feeds the shared table, so the original sees the same 5 without another run.
  EXPECT_EQ (aCopy.Size(), 5u);
  EXPECT_EQ (aTable.Size(), 5u);
  EXPECT_EQ (aFirst->Runs, 1);
  EXPECT_EQ (aSecond->Runs, 1);
}

// One table read from 8 threads at once: its provider runs once and every reader sees all
// its entries.
TEST (ModelData_PropertiesParallel, ProviderRunsOnceForEightReaders)
{
  // Each round needs a new table, because the race to feed exists only at the first read.
  for (int aRound = 0; aRound < 20; ++aRound) {
    ModelData_PropertyTable aTable;
    const auto aProvider = std::make_shared<CountingProvider> ("p", 500);
    aTable.AddProvider (aProvider);
    std::atomic<int> aReady {0};
    std::vector<std::size_t> aSeen (8);
    std::vector<std::thread> aThreads;
    for (int t = 0; t < 8; ++t) {
      aThreads.emplace_back ([&, t] {
        ++aReady;
        // Spins until all eight threads have started, so that their first reads fall as close
        // together as possible.
        while (aReady.load() < 8) {
        }
        Recorder aRecorder;
        aTable.Accept (aRecorder);
        // Each thread writes its own element of a vector that is already sized, so no lock is
        // needed.
        aSeen[t] = aRecorder.Seen.size();
      });
    }
    for (std::thread& aThread : aThreads) {
      aThread.join();
    }
    EXPECT_EQ (aProvider->Runs, 1);
    EXPECT_EQ (aSeen, std::vector<std::size_t> (8, 500u));
  }
}

}
