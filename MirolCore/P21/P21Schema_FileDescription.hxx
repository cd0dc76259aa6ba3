#ifndef P21Schema_FileDescription_HeaderFile
#define P21Schema_FileDescription_HeaderFile

#include <Base_String.hxx>

#include <vector>

namespace mirol {
namespace internal {

//! The FILE_DESCRIPTION record of a file header.
class P21Schema_FileDescription
{
public:
  std::vector<Base_String> description;
  Base_String implementationLevel;
};

}
}

#endif
