#ifndef Base_Settings_HeaderFile
#define Base_Settings_HeaderFile

#include <Base_Export.hxx>

#include <cstdint>
#include <shared_mutex>
#include <unordered_map>

namespace mirol {

//! Process-wide switches of the core, by numeric id. Reads and writes are thread-safe.
class MIROLCORE_EXPORT Base_Settings
{
public:
  using Id = std::int32_t;

  //! While true, written files keep the GlobalIds that the converters made.
  static constexpr Id KeepGlobalIds = 5060;

  static Base_Settings& Default();

  //! The stored value of theId, or theDefault when none was set.
  bool BoolValue (Id theId, bool theDefault) const;

  void SetBoolValue (Id theId, bool theValue);
  //! Forgets the value of theId, so that reads give their default again.
  void Reset (Id theId);

private:
  Base_Settings() = default;

  mutable std::shared_mutex myMutex;
  std::unordered_map<Id, bool> myBools;
};

}

#endif
