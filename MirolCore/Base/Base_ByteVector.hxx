#ifndef Base_ByteVector_HeaderFile
#define Base_ByteVector_HeaderFile

#include <vector>

namespace mirol {
namespace internal {

//! A block of bytes, such as saved parameters.
using Base_ByteVector = std::vector<char>;

}
}

#endif
