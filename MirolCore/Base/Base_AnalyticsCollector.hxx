#ifndef Base_AnalyticsCollector_HeaderFile
#define Base_AnalyticsCollector_HeaderFile

#include <Base_AnalyticsToken.hxx>
#include <Base_Export.hxx>

#include <mutex>
#include <string>
#include <vector>

namespace mirol {

class Base_ReaderParameters;
class Base_WriterParameters;

namespace internal {

//! Collects usage records of readers and writers. Records stay in memory: nothing is
//! sent or written anywhere. Thread-safe.
class MIROLCORE_EXPORT Base_AnalyticsCollector
{
public:
  //! One recorded call: the event's token id, a key and a value.
  struct Record
  {
    std::uint64_t Token;
    std::string Key;
    std::string Value;
  };

  static Base_AnalyticsCollector& GlobalInstance();

  void AddParam (const Base_AnalyticsToken& theToken, const char* theKey, const char* theValue);
  //! Records the common reader settings, one record per setting.
  void AddReaderParameters (const Base_AnalyticsToken& theToken, const Base_ReaderParameters& theParameters);
  //! Records the common writer settings, one record per setting.
  void AddWriterParameters (const Base_AnalyticsToken& theToken, const Base_WriterParameters& theParameters);

  //! A copy of the records so far, in the order of the calls.
  std::vector<Record> Records() const;
  void Clear();

private:
  Base_AnalyticsCollector() = default;
  void Add (std::uint64_t theToken, std::string theKey, std::string theValue);

  mutable std::mutex myMutex;
  std::vector<Record> myRecords;
};

}
}

#endif
