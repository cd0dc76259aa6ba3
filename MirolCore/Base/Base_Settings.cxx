/*
 * Keeps the process-wide switches in one map guarded by a shared mutex. Lookups take the lock
 * shared and can run side by side, while changes take it exclusively.
 */
#include <Base_Settings.hxx>

#include <mutex>

namespace mirol {

Base_Settings& Base_Settings::Default()
{
  static Base_Settings theSettings;
  return theSettings;
}

bool Base_Settings::BoolValue (Id theId, bool theDefault) const
{
  std::shared_lock<std::shared_mutex> aLock (myMutex);
  const auto anIt = myBools.find (theId);
  return anIt == myBools.end() ? theDefault : anIt->second;
}

void Base_Settings::SetBoolValue (Id theId, bool theValue)
{
  std::unique_lock<std::shared_mutex> aLock (myMutex);
  // Inserts the id or overwrites its earlier value.
  myBools[theId] = theValue;
}

void Base_Settings::Reset (Id theId)
{
  std::unique_lock<std::shared_mutex> aLock (myMutex);
  myBools.erase (theId);
}

}
