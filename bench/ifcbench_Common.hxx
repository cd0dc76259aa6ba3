// What the ifcbench commands that read one file N times share: the options, the timed
// reads, medians, the peak resident size and the schema a file names.
#ifndef ifcbench_Common_HeaderFile
#define ifcbench_Common_HeaderFile

#include <IFC_Reader.hxx>

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

//! The peak resident set size of this process, in MB.
inline double IfcbenchPeakRssMb()
{
  rusage aUsage {};
  getrusage (RUSAGE_SELF, &aUsage);
  return static_cast<double> (aUsage.ru_maxrss) / 1024.0;
}

//! The median of theValues (not empty).
inline double IfcbenchMedian (std::vector<double> theValues)
{
  std::sort (theValues.begin(), theValues.end());
  const std::size_t aCount = theValues.size();
  return aCount % 2 ? theValues[aCount / 2] : 0.5 * (theValues[aCount / 2 - 1] + theValues[aCount / 2]);
}

//! The schema that the file's FILE_SCHEMA names, as the reader takes it: IFC2X3, IFC4X3,
//! else IFC4.
inline std::string IfcbenchSchemaName (const std::string& theFile)
{
  std::ifstream aStream (theFile, std::ios::binary);
  std::string aHead (65536, '\0');
  aStream.read (&aHead[0], static_cast<std::streamsize> (aHead.size()));
  aHead.resize (static_cast<std::size_t> (aStream.gcount()));
  const std::size_t aRecord = aHead.find ("FILE_SCHEMA");
  const std::size_t aQuote = aRecord == std::string::npos ? aRecord : aHead.find ('\'', aRecord);
  const std::size_t anEnd = aQuote == std::string::npos ? aQuote : aHead.find ('\'', aQuote + 1);
  std::string aName = anEnd == std::string::npos ? std::string() : aHead.substr (aQuote + 1, anEnd - aQuote - 1);
  std::transform (aName.begin(), aName.end(), aName.begin(), [] (unsigned char c) { return std::toupper (c); });
  if (aName == "IFC2X3") {
    return aName;
  }
  return aName.compare (0, 6, "IFC4X3") == 0 ? "IFC4X3" : "IFC4";
}

//! Parses the arguments after the command (from theArgv[2]): one FILE, "--repeat N" (N at
//! least 1) and the switches of theSwitches (each sets its flag). False, with theFile
//! cleared, on anything else, a second file or a missing file.
inline bool IfcbenchParseOptions (int theArgc, char** theArgv, std::string& theFile, int& theRepeat,
                                  std::initializer_list<std::pair<const char*, bool*>> theSwitches)
{
  for (int i = 2; i < theArgc; ++i) {
    const std::string anArg = theArgv[i];
    const auto aSwitch = std::find_if (theSwitches.begin(), theSwitches.end(),
                                       [&anArg] (const std::pair<const char*, bool*>& theSwitch) {
                                         return anArg == theSwitch.first;
                                       });
    if (anArg == "--repeat" && i + 1 < theArgc) {
      theRepeat = std::atoi (theArgv[++i]);
      if (theRepeat < 1) {
        theFile.clear();
        break;
      }
    } else if (aSwitch != theSwitches.end()) {
      *aSwitch->second = true;
    } else if (theFile.empty() && anArg.compare (0, 2, "--") != 0) {
      theFile = anArg;
    } else {
      theFile.clear();
      break;
    }
  }
  return !theFile.empty();
}

//! Reads theFile theRepeat times, each through a fresh reader that theSetUp prepares,
//! keeping the last reader (the former one goes before the next read, untimed); the time
//! of each ReadFile in theSeconds. Null, with the reason on stderr, once a read fails.
inline std::unique_ptr<mirol::IFC_Reader> IfcbenchReadFile (const std::string& theFile, int theRepeat,
                                                            const std::function<void (mirol::IFC_Reader&)>& theSetUp,
                                                            std::vector<double>& theSeconds)
{
  const mirol::Base_UTF16String aPath (theFile.c_str());
  std::unique_ptr<mirol::IFC_Reader> aReader;
  for (int i = 0; i < theRepeat; ++i) {
    aReader.reset();
    std::unique_ptr<mirol::IFC_Reader> aNext (new mirol::IFC_Reader());
    theSetUp (*aNext);
    const auto aStart = std::chrono::steady_clock::now();
    const bool isRead = aNext->ReadFile (aPath);
    const auto aStop = std::chrono::steady_clock::now();
    if (!isRead) {
      std::fprintf (stderr, "ifcbench: reading %s failed\n", theFile.c_str());
      return nullptr;
    }
    theSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
    aReader = std::move (aNext);
  }
  return aReader;
}

#endif
