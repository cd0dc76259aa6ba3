#ifndef IFCBase_AddressMap_HeaderFile
#define IFCBase_AddressMap_HeaderFile

#include <Base_String.hxx>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace mirol {
namespace internal {

//! Flat hash map from object addresses to small values (open addressing, linear probing,
//! backward-shift erase): no allocation per entry, storage only grows. Null is no key.
template <typename V>
class IFCBase_AddressMap
{
public:
  IFCBase_AddressMap() noexcept : mySize (0) {}

  //! Room for theCount keys without growing.
  void Reserve (std::size_t theCount)
  {
    std::size_t aCapacity = 16;
    while (aCapacity * 2 < theCount * 3) {
      aCapacity *= 2;
    }
    if (aCapacity > myKeys.size()) {
      Rehash (aCapacity);
    }
  }

  //! Enters theKey with theValue unless present; answers the value held and whether it was entered.
  std::pair<V*, bool> Insert (const void* theKey, const V& theValue)
  {
    if ((mySize + 1) * 3 > myKeys.size() * 2) {
      Rehash (myKeys.empty() ? 16 : myKeys.size() * 2);
    }
    const std::size_t aMask = myKeys.size() - 1;
    for (std::size_t i = SlotOf (theKey, aMask);; i = (i + 1) & aMask) {
      if (myKeys[i] == theKey) {
        return {&myValues[i], false};
      }
      if (myKeys[i] == nullptr) {
        myKeys[i] = theKey;
        myValues[i] = theValue;
        ++mySize;
        return {&myValues[i], true};
      }
    }
  }

  //! The value of theKey, null when absent.
  const V* Find (const void* theKey) const noexcept
  {
    if (mySize == 0) {
      return nullptr;
    }
    const std::size_t aMask = myKeys.size() - 1;
    for (std::size_t i = SlotOf (theKey, aMask);; i = (i + 1) & aMask) {
      if (myKeys[i] == theKey) {
        return &myValues[i];
      }
      if (myKeys[i] == nullptr) {
        return nullptr;
      }
    }
  }

  void Erase (const void* theKey) noexcept
  {
    if (mySize == 0) {
      return;
    }
    const std::size_t aMask = myKeys.size() - 1;
    std::size_t i = SlotOf (theKey, aMask);
    while (myKeys[i] != theKey) {
      if (myKeys[i] == nullptr) {
        return;
      }
      i = (i + 1) & aMask;
    }
    // Move back every later key of the run whose home slot does not lie in (i, j].
    for (std::size_t j = (i + 1) & aMask; myKeys[j] != nullptr; j = (j + 1) & aMask) {
      if (((j - SlotOf (myKeys[j], aMask)) & aMask) >= ((j - i) & aMask)) {
        myKeys[i] = myKeys[j];
        myValues[i] = myValues[j];
        i = j;
      }
    }
    myKeys[i] = nullptr;
    --mySize;
  }

  void Clear() noexcept
  {
    if (mySize != 0) {
      std::fill (myKeys.begin(), myKeys.end(), nullptr);
      mySize = 0;
    }
  }

  std::size_t Size() const noexcept { return mySize; }

private:
  static std::size_t SlotOf (const void* theKey, std::size_t theMask) noexcept
  {
    const std::uint64_t aKey = static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (theKey));
    return static_cast<std::size_t> (((aKey >> 4) * 0x9E3779B97F4A7C15ull) >> 24) & theMask;
  }

  void Rehash (std::size_t theCapacity)
  {
    Base_Vector<const void*> aKeys (theCapacity, nullptr);
    Base_Vector<V> aValues (theCapacity);
    const std::size_t aMask = theCapacity - 1;
    for (std::size_t k = 0; k < myKeys.size(); ++k) {
      if (myKeys[k]) {
        std::size_t i = SlotOf (myKeys[k], aMask);
        while (aKeys[i]) {
          i = (i + 1) & aMask;
        }
        aKeys[i] = myKeys[k];
        aValues[i] = myValues[k];
      }
    }
    myKeys.swap (aKeys);
    myValues.swap (aValues);
  }

  Base_Vector<const void*> myKeys;
  Base_Vector<V> myValues;
  std::size_t mySize;
};

}
}

#endif
