#ifndef IFCSchema_EnumHash_HeaderFile
#define IFCSchema_EnumHash_HeaderFile

#include <MirolHash.hxx>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace mirol {
namespace internal {

//! Hash of an enumeration value: 64-bit FNV-1a over the four bytes of its number,
//! lowest byte first.
template <typename T>
struct MirolHash<T, std::enable_if_t<std::is_enum<T>::value>>
{
  static_assert (sizeof (T) == 4, "enumeration values are held in 32 bits");

  std::size_t operator() (T theValue) const noexcept
  {
    const std::uint32_t aNumber = static_cast<std::uint32_t> (theValue);
    std::uint64_t aHash = 0xcbf29ce484222325ull;
    for (int aByte = 0; aByte < 4; ++aByte) {
      aHash ^= (aNumber >> (8 * aByte)) & 0xffu;
      aHash *= 0x100000001b3ull;
    }
    return static_cast<std::size_t> (aHash);
  }
};

//! Two enumeration values are equal when their numbers are.
template <typename T>
struct MirolEqual<T, std::enable_if_t<std::is_enum<T>::value>>
{
  bool operator() (T theLeft, T theRight) const noexcept { return theLeft == theRight; }
};

}
}

#endif
