/*
 * Collects key and value texts, each tagged with a token's id, in one list behind a mutex. The
 * other Add methods turn their input into text and pass it to Add, which locks for one record at a
 * time. The records of one parameter set can therefore be mixed with those of other threads, and
 * Records may return part of a set.
 */
#include <Base_AnalyticsCollector.hxx>
#include <Base_ReaderParameters.hxx>
#include <Base_WriterParameters.hxx>

namespace mirol {
namespace internal {

namespace {
const char* BoolText (bool theValue)
{
  return theValue ? "true" : "false";
}
}

Base_AnalyticsCollector& Base_AnalyticsCollector::GlobalInstance()
{
  // Built on the first call; the language makes this initialization thread-safe.
  static Base_AnalyticsCollector theCollector;
  return theCollector;
}

void Base_AnalyticsCollector::Add (std::uint64_t theToken, std::string theKey, std::string theValue)
{
  std::lock_guard<std::mutex> aLock (myMutex);
  myRecords.push_back (Record {theToken, std::move (theKey), std::move (theValue)});
}

void Base_AnalyticsCollector::AddParam (const Base_AnalyticsToken& theToken, const char* theKey,
                                        const char* theValue)
{
  // A std::string must not be built from a null pointer, so null becomes an empty text.
  Add (theToken.Id(), theKey ? theKey : "", theValue ? theValue : "");
}

void Base_AnalyticsCollector::AddReaderParameters (const Base_AnalyticsToken& theToken,
                                                   const Base_ReaderParameters& theParameters)
{
  Add (theToken.Id(), "reader.ParallelProcessing", BoolText (theParameters.ParallelProcessing()));
  Add (theToken.Id(), "reader.ShapeHealing", BoolText (theParameters.ShapeHealing()));
  Add (theToken.Id(), "reader.DelayedConversion", BoolText (theParameters.DelayedConversion()));
}

void Base_AnalyticsCollector::AddWriterParameters (const Base_AnalyticsToken& theToken,
                                                   const Base_WriterParameters& theParameters)
{
  // The unit is recorded as its enumerator's number, so renumbering the enumeration changes the
  // meaning of the records.
  Add (theToken.Id(), "writer.LengthUnit", std::to_string (static_cast<int> (theParameters.LengthUnit())));
  Add (theToken.Id(), "writer.ParallelProcessing", BoolText (theParameters.ParallelProcessing()));
  Add (theToken.Id(), "writer.WriteBRep", BoolText (theParameters.WriteBRep()));
}

std::vector<Base_AnalyticsCollector::Record> Base_AnalyticsCollector::Records() const
{
  std::lock_guard<std::mutex> aLock (myMutex);
  // The copy is finished before the lock is released.
  return myRecords;
}

void Base_AnalyticsCollector::Clear()
{
  std::lock_guard<std::mutex> aLock (myMutex);
  myRecords.clear();
}

}
}
