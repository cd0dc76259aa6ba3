#ifndef IFCWM_CheckedWrite_HeaderFile
#define IFCWM_CheckedWrite_HeaderFile

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

namespace mirol {
namespace internal {

//! Runs the independent checker on a written file: the error counts by kind
//! (errors_by_kind of its JSON report); empty when the checker could not run. With
//! theRules, also the counts by rule ("kind KEYWORD.Attribute", the report's 25 most
//! frequent), which tell one keyword's error from another's of the same kind.
inline std::map<std::string, int> IFCWM_CheckFile (const std::string& thePath,
                                                   std::map<std::string, int>* theRules = nullptr)
{
  // The report goes to the temporary folder: the checked file may lie in a read-only folder
  // (the corpus), and several test processes may check one file at once.
  static std::atomic<int> aCounter {0};
  const std::string aReport =
    (std::filesystem::temp_directory_path()
     / (std::filesystem::path (thePath).filename().string() + "." + std::to_string (::getpid()) + "."
        + std::to_string (aCounter++) + ".check.json"))
      .string();
  const std::string aCommand = "python3 \"" MIROL_SHARED_DIR "/tools/ifccheck.py\" \"" + thePath
                             + "\" --json --max-errors 20 > \"" + aReport + "\"";
  const int aStatus = std::system (aCommand.c_str());
  (void) aStatus;
  std::ifstream aFile (aReport);
  std::stringstream aText;
  aText << aFile.rdbuf();
  const std::string aJson = aText.str();
  aFile.close();
  std::remove (aReport.c_str());
  std::map<std::string, int> aCounts;
  const std::size_t aStart = aJson.find ("\"errors_by_kind\"");
  if (aStart == std::string::npos) {
    return aCounts;
  }
  const std::size_t anEnd = aJson.find ('}', aStart);
  const std::string aBlock = aJson.substr (aStart, anEnd - aStart);
  const std::regex aPair ("\"([a-z_]+)\": ([0-9]+)");
  for (std::sregex_iterator it (aBlock.begin(), aBlock.end(), aPair), last; it != last; ++it) {
    if ((*it)[1] != "errors_by_kind") {
      aCounts[(*it)[1]] = std::stoi ((*it)[2]);
    }
  }
  aCounts["checked"] = 1;
  const std::size_t aRulesStart = theRules ? aJson.find ("\"top_rules\"") : std::string::npos;
  if (aRulesStart != std::string::npos) {
    const std::string aRules = aJson.substr (aRulesStart, aJson.find (']', aRulesStart) - aRulesStart);
    const std::regex aRule ("\"kind\": \"([a-z_]+)\",\\s*\"keyword\": (?:\"([^\"]*)\"|null),\\s*"
                            "\"attr_name\": (?:\"([^\"]*)\"|null),\\s*\"count\": ([0-9]+)");
    for (std::sregex_iterator it (aRules.begin(), aRules.end(), aRule), last; it != last; ++it) {
      (*theRules)[(*it)[1].str() + " " + (*it)[2].str() + "." + (*it)[3].str()] += std::stoi ((*it)[4]);
    }
  }
  return aCounts;
}

}
}

#endif
