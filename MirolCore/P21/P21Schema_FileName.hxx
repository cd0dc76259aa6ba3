#ifndef P21Schema_FileName_HeaderFile
#define P21Schema_FileName_HeaderFile

#include <Base_String.hxx>

#include <vector>

namespace mirol {
namespace internal {

//! The FILE_NAME record of a file header (all texts UTF-8).
class P21Schema_FileName
{
public:
  Base_String name;
  Base_String timeStamp;
  std::vector<Base_String> author;
  std::vector<Base_String> organization;
  Base_String preprocessorVersion;
  Base_String originatingSystem;
  Base_String authorization;
};

}
}

#endif
