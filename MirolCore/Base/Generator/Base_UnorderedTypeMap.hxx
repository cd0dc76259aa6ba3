#ifndef Base_UnorderedTypeMap_HeaderFile
#define Base_UnorderedTypeMap_HeaderFile

#include <Base_Allocator.hxx>

#include <boost/functional/hash.hpp>

#include <oneapi/tbb/spin_rw_mutex.h>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

namespace mirol {
namespace internal {

//! A map from a key (a type or a kind) to a value such as a driver or a factory,
//! safe for concurrent lookups and insertions. An inserted key keeps its first value.
template <class K, class V, class Hash = boost::hash<K>, class Eq = std::equal_to<K>>
class Base_UnorderedTypeMap
{
public:
  Base_UnorderedTypeMap() = default;
  Base_UnorderedTypeMap (const Base_UnorderedTypeMap&) = delete;
  Base_UnorderedTypeMap& operator= (const Base_UnorderedTypeMap&) = delete;

  //! Adds (theKey, theValue) unless theKey is present; true when it was added.
  bool Insert (const K& theKey, const V& theValue)
  {
    const Lock aLock (myMutex, true);
    return myMap.emplace (theKey, theValue).second;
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
};

}
}

#endif
