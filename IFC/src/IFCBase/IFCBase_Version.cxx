#include <IFCBase_Version.hxx>

namespace mirol {

// Returns a string literal, which stays valid throughout the program.
const char* IFCBase_Version()
{
  return "0.1.0";
}

}
