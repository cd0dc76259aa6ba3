#ifndef P21Schema_FileSchema_HeaderFile
#define P21Schema_FileSchema_HeaderFile

#include <Base_String.hxx>

#include <vector>

namespace mirol {
namespace internal {

//! The FILE_SCHEMA record of a file header: the schema names.
using P21Schema_FileSchema = std::vector<Base_String>;

}
}

#endif
