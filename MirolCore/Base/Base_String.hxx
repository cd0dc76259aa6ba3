#ifndef Base_String_HeaderFile
#define Base_String_HeaderFile

#include <Base_Allocator.hxx>

#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! The module's 8-bit (UTF-8) string: its storage comes from the core allocator.
using Base_String = std::basic_string<char, std::char_traits<char>, Base_Allocator<char>>;

//! The module's vector.
template <typename T>
using Base_Vector = std::vector<T, Base_Allocator<T>>;

}
}

#endif
