#ifndef Base_SharedTestData_HeaderFile
#define Base_SharedTestData_HeaderFile

// The shared test material lives beside the checkout, not in it: the corpus of real files
// (MIROL_CORPUS_DIR), the schema checker and the EXPRESS files (MIROL_SHARED_DIR/tools).
// A test that needs it starts with MIROL_REQUIRE_SHARED(): without the material the test
// is skipped with one message instead of failing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace mirol {
namespace internal {

//! True when the corpus and the schema checker are there.
inline bool Base_HasSharedTestData()
{
  static const bool isThere = std::filesystem::is_directory (MIROL_CORPUS_DIR)
                              && std::filesystem::exists (MIROL_SHARED_DIR "/tools/ifccheck.py");
  return isThere;
}

//! The one message of a test skipped for want of the material: where it was looked for.
inline std::string Base_SharedTestDataMessage()
{
  std::error_code anError;
  const std::filesystem::path aTarget = std::filesystem::read_symlink (MIROL_SHARED_DIR, anError);
  return "skipped: needs the shared test material (corpus, schema checker, EXPRESS files), not found at "
         + (anError ? std::string (MIROL_SHARED_DIR) : aTarget.string())
         + " (configure with -DMIROL_SHARED_DIR=<folder> to point at it)";
}

//! The paths of the IFC files of the corpus (.ifc), sorted; none without the material.
inline std::vector<std::string> Base_CorpusFiles()
{
  std::vector<std::string> aFiles;
  std::error_code anError;
  for (const auto& anEntry : std::filesystem::directory_iterator (MIROL_CORPUS_DIR, anError)) {
    if (anEntry.path().extension() == ".ifc") {
      aFiles.push_back (anEntry.path().string());
    }
  }
  std::sort (aFiles.begin(), aFiles.end());
  return aFiles;
}

//! The corpus file duplex.ifc made theCopies times over by tools/make_big_ifc.py (the
//! script's own number when theCopies is 0), as theName in theDir; made once, under a name
//! of this process's own and then renamed, so that a run cut short leaves no half file.
//! Empty, after a failed test, when the script fails.
inline std::string Base_BigDuplexFile (const std::filesystem::path& theDir, const std::string& theName,
                                       int theCopies = 0)
{
  std::filesystem::create_directories (theDir);
  const std::string aBig = (theDir / theName).string();
  if (!std::filesystem::exists (aBig)) {
    const std::string aPart = aBig + "." + std::to_string (::getpid());
    const std::string aCopies = theCopies > 0 ? " --copies " + std::to_string (theCopies) : std::string();
    const std::string aCommand = "python3 '" + std::string (MIROL_SOURCE_DIR) + "/tools/make_big_ifc.py' --input '"
                               + std::string (MIROL_CORPUS_DIR) + "/duplex.ifc'" + aCopies + " '" + aPart
                               + "' > /dev/null";
    if (std::system (aCommand.c_str()) != 0) {
      ADD_FAILURE() << aCommand;
      return std::string();
    }
    std::filesystem::rename (aPart, aBig);
  }
  return aBig;
}

}
}

//! Skips the current test when the shared test material is absent.
#define MIROL_REQUIRE_SHARED()                                         \
  if (!::mirol::internal::Base_HasSharedTestData()) {                  \
    GTEST_SKIP() << ::mirol::internal::Base_SharedTestDataMessage();   \
  }

#endif
