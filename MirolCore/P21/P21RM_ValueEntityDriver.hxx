#ifndef P21RM_ValueEntityDriver_HeaderFile
#define P21RM_ValueEntityDriver_HeaderFile

#include <P21RM_SchemaDriver.hxx>

namespace mirol {
namespace internal {

//! The driver of typed-value class T (a keyword followed by one value in parentheses).
template <typename T>
using P21RM_ValueEntityDriver = P21RM_SchemaDriver<T, P21RM_DriverKind::Value>;

}
}

#endif
