#ifndef Base_UnorderedTypeMap_HeaderFile
#define Base_UnorderedTypeMap_HeaderFile

#include <Base_Allocator.hxx>

#include <boost/functional/hash.hpp>

#include <oneapi/tbb/spin_mutex.h>
#include <oneapi/tbb/spin_rw_mutex.h>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

namespace mirol {
namespace internal {

//! A map from a key (a type or a kind) to a value such as a driver or a factory,
//! safe for concurrent lookups and insertions. An inserted key keeps its first value.
//! FindResolved keeps the answers of lookups that fall back to other keys (the ancestors
//! of a type) in a lookup cache, which Insert clears.
template <class K, class V, class Hash = boost::hash<K>, class Eq = std::equal_to<K>>
class Base_UnorderedTypeMap
{
public:
  using Value = V;

  Base_UnorderedTypeMap() = default;
  Base_UnorderedTypeMap (const Base_UnorderedTypeMap&) = delete;
  Base_UnorderedTypeMap& operator= (const Base_UnorderedTypeMap&) = delete;

  //! Adds (theKey, theValue) unless theKey is present; true when it was added.
  bool Insert (const K& theKey, const V& theValue)
  {
    const Lock aLock (myMutex, true);
    const bool isAdded = myMap.emplace (theKey, theValue).second;
    if (isAdded) {
      const oneapi::tbb::spin_mutex::scoped_lock aCacheLock (myCacheMutex);
      myCache.clear();
    }
    return isAdded;
  }

  //! The value of theKey or, when it has none, of the first key of the chain that
  //! theNext gives (theNext (key) answers the next key, or false at the end of the
  //! chain). The answer, empty ones included, is kept per key until the next Insert.
  template <class Next>
  V FindResolved (const K& theKey, Next theNext) const
  {
    const Lock aLock (myMutex, false);
    const auto anIt = myMap.find (theKey);
    if (anIt != myMap.end()) {
      return anIt->second;
    }
    {
      const oneapi::tbb::spin_mutex::scoped_lock aCacheLock (myCacheMutex);
      const auto aCached = myCache.find (theKey);
      if (aCached != myCache.end()) {
        return aCached->second;
      }
    }
    V aValue = V();
    K aKey = theKey;
    while (theNext (aKey)) {
      const auto aFound = myMap.find (aKey);
      if (aFound != myMap.end()) {
        aValue = aFound->second;
        break;
      }
    }
    const oneapi::tbb::spin_mutex::scoped_lock aCacheLock (myCacheMutex);
    myCache.emplace (theKey, aValue);
    return aValue;
  }

  //! The value of theKey, or an empty value when there is none.
  V Find (const K& theKey) const
  {
    const Lock aLock (myMutex, false);
    const auto anIt = myMap.find (theKey);
    return anIt != myMap.end() ? anIt->second : V();
  }

  std::size_t Size() const
  {
    const Lock aLock (myMutex, false);
    return myMap.size();
  }

private:
  using Lock = oneapi::tbb::spin_rw_mutex::scoped_lock;

  mutable oneapi::tbb::spin_rw_mutex myMutex;
  std::unordered_map<K, V, Hash, Eq, Base_Allocator<std::pair<const K, V>>> myMap;
  mutable oneapi::tbb::spin_mutex myCacheMutex;
  mutable std::unordered_map<K, V, Hash, Eq, Base_Allocator<std::pair<const K, V>>> myCache;
};

}
}

#endif
