#ifndef IFCGGeom_TestData_HeaderFile
#define IFCGGeom_TestData_HeaderFile

#include "../../IFCRM/tests/IFCRM_TestFiles.hxx"

#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>

namespace mirol {
namespace internal {

//! IFCRM_ReadData with a file name of its own per process: CTest runs the tests of
//! several executables at once, and the file names of IFCRM_ReadData repeat in every
//! process, so parallel runs would read each other's fixtures.
inline std::shared_ptr<IFCBase_Model> IFCGGeom_ReadData (const std::string& theSchema, const std::string& theData)
{
  InitDrivers();
  static std::atomic<int> aCounter (0);
  IFCRM_TestFile aFile ("geom_" + std::to_string (::getpid()) + "_" + std::to_string (++aCounter),
                        IFCRM_TestHeader (theSchema), theData);
  IFCRM_Parser aParser;
  if (!aParser.Parse (Base_UTF16String (aFile.Path().c_str()))) {
    return nullptr;
  }
  return aParser.Model();
}

}
}

#endif
