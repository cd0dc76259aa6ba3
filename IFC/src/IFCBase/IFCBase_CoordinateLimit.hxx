#ifndef IFCBase_CoordinateLimit_HeaderFile
#define IFCBase_CoordinateLimit_HeaderFile

namespace mirol {
namespace internal {

//! The magnitude (in mm, on any axis) from which a point is refused: the reader pools no
//! point at or beyond it, and the writer writes none, so that what is written reads back.
constexpr double IFCBase_CoordinateLimit = 1e14;

}
}

#endif
