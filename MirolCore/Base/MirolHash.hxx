#ifndef MirolHash_HeaderFile
#define MirolHash_HeaderFile

#include <Base_String.hxx>

#include <boost/functional/hash.hpp>
#include <boost/utility/string_view.hpp>

#include <cstddef>
#include <cstring>

namespace mirol {
namespace internal {

//! Hash functor of the core's hashed containers. The second parameter lets
//! other headers add partial specialisations for whole families of types
//! (enabled through std::enable_if_t<...>).
template <typename T, typename = void>
struct MirolHash;

//! Equality functor matching MirolHash.
template <typename T, typename = void>
struct MirolEqual;

//! Boost's string hash over the characters. The string_view form gives the
//! same value, so a key can be hashed from text that is not a Base_String.
template <>
struct MirolHash<Base_String, void>
{
  std::size_t operator() (const Base_String& theKey) const noexcept
  {
    return boost::hash_range (theKey.begin(), theKey.end());
  }
  std::size_t operator() (boost::string_view theKey) const noexcept
  {
    return boost::hash_range (theKey.begin(), theKey.end());
  }
};

//! Case-sensitive equality by length and characters.
template <>
struct MirolEqual<Base_String, void>
{
  static bool Same (const char* theLeft, std::size_t theLeftSize,
                    const char* theRight, std::size_t theRightSize) noexcept
  {
    return theLeftSize == theRightSize
        && (theLeftSize == 0 || std::memcmp (theLeft, theRight, theLeftSize) == 0);
  }
  bool operator() (const Base_String& theLeft, const Base_String& theRight) const noexcept
  {
    return Same (theLeft.data(), theLeft.size(), theRight.data(), theRight.size());
  }
  bool operator() (boost::string_view theLeft, const Base_String& theRight) const noexcept
  {
    return Same (theLeft.data(), theLeft.size(), theRight.data(), theRight.size());
  }
  bool operator() (const Base_String& theLeft, boost::string_view theRight) const noexcept
  {
    return Same (theLeft.data(), theLeft.size(), theRight.data(), theRight.size());
  }
};

}
}

#endif
