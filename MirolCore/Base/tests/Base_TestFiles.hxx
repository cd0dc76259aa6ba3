#ifndef Base_TestFiles_HeaderFile
#define Base_TestFiles_HeaderFile

// Small ISO 10303-21 files that tests write into the build tree.

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace mirol {
namespace internal {

//! Writes theData (DATA section records) as an ISO 10303-21 file of theSchema named
//! theName in the folder theFolder of the build tree; answers the path. CTest runs the cases
//! of one suite as separate processes at once, and several of them write the same fixture:
//! each process gets its own copy (the process id before the extension), so none reads a
//! file another one is rewriting.
inline std::string Base_WriteTestFile (const std::string& theFolder, const std::string& theName,
                                       const std::string& theSchema, const std::string& theData)
{
  const std::filesystem::path aDir = std::filesystem::path (MIROL_BINARY_DIR) / theFolder;
  std::filesystem::create_directories (aDir);
  std::filesystem::path aPath = aDir / theName;
  aPath.replace_filename (aPath.stem().string() + "." + std::to_string (::getpid()) + aPath.extension().string());
  std::ofstream aFile (aPath, std::ios::binary | std::ios::trunc);
  aFile << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
           "FILE_NAME('" << theName << "','2026-01-01T00:00:00',(''),(''),'','','');\n"
           "FILE_SCHEMA(('" << theSchema << "'));\nENDSEC;\nDATA;\n" << theData << "ENDSEC;\nEND-ISO-10303-21;\n";
  return aPath.string();
}

}
}

#endif
