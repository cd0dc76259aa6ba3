// What the ifcbench commands that read one file N times share: the options, the timed
// reads, medians, the peak resident size and the schema a file names.
#ifndef ifcbench_Common_HeaderFile
#define ifcbench_Common_HeaderFile

#include "ifcbench_Precision.hxx"

#include <Base_Helper.hxx>
#include <IFCBase_Model.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProductRepresentation.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFC_Reader.hxx>

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

//! The peak resident set size of this process, in MB.
inline double IfcbenchPeakRssMb()
{
  rusage aUsage {};
  getrusage (RUSAGE_SELF, &aUsage);
  return static_cast<double> (aUsage.ru_maxrss) / 1024.0;
}

//! The median of theValues; 0 when there are none.
inline double IfcbenchMedian (std::vector<double> theValues)
{
  if (theValues.empty()) {
    return 0.0;
  }
  std::sort (theValues.begin(), theValues.end());
  const std::size_t aCount = theValues.size();
  return aCount % 2 ? theValues[aCount / 2] : 0.5 * (theValues[aCount / 2 - 1] + theValues[aCount / 2]);
}

//! The name of a schema version of the reader (IFCRM_SchemaVersion): IFC2X3, IFC4X3, else IFC4.
inline const char* IfcbenchSchemaOfVersion (std::uint32_t theVersion)
{
  switch (theVersion) {
    case 0: return "IFC2X3";
    case 2: return "IFC4X3";
    default: return "IFC4";
  }
}

//! The schema that the reader takes for theFile: the FILE_SCHEMA of its header, as the
//! reader's header extractor reads it (IFC4 when it names none or one the reader lacks).
inline std::string IfcbenchSchemaName (const std::string& theFile)
{
  std::ifstream aStream (theFile, std::ios::binary);
  std::string aHeader, aLine;
  bool isInHeader = false;
  while (std::getline (aStream, aLine)) {
    isInHeader = isInHeader || aLine.find ("HEADER;") != std::string::npos;
    if (isInHeader) {
      aHeader += aLine;
      aHeader += '\n';
    }
    if (isInHeader && aLine.find ("ENDSEC;") != std::string::npos) {
      break;
    }
  }
  mirol::internal::IFCRM_FileHeaderExtractor anExtractor;
  try {
    anExtractor.SetIt (aHeader.data(), aHeader.data() + aHeader.size());
  } catch (const std::exception&) {
    return IfcbenchSchemaOfVersion (1);
  }
  return IfcbenchSchemaOfVersion (anExtractor.Version());
}

//! The seconds that theStep takes.
template <class F>
double IfcbenchSeconds (F theStep)
{
  const auto aStart = std::chrono::steady_clock::now();
  theStep();
  return std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
}

//! The flag of the switch of theSwitches named theArg; null when none is.
inline bool* IfcbenchSwitch (std::initializer_list<std::pair<const char*, bool*>> theSwitches, const std::string& theArg)
{
  for (const std::pair<const char*, bool*>& aSwitch : theSwitches) {
    if (theArg == aSwitch.first) {
      return aSwitch.second;
    }
  }
  return nullptr;
}

//! Parses the arguments after the command (from theArgv[2]): one FILE, "--repeat N" (N at
//! least 1) and the switches of theSwitches (each sets its flag). False, with theFile
//! cleared, on anything else, a second file or a missing file.
inline bool IfcbenchParseOptions (int theArgc, char** theArgv, std::string& theFile, int& theRepeat,
                                  std::initializer_list<std::pair<const char*, bool*>> theSwitches)
{
  for (int i = 2; i < theArgc; ++i) {
    const std::string anArg = theArgv[i];
    bool* const aSwitch = IfcbenchSwitch (theSwitches, anArg);
    if (anArg == "--repeat" && i + 1 < theArgc) {
      theRepeat = std::atoi (theArgv[++i]);
      if (theRepeat < 1) {
        theFile.clear();
        break;
      }
    } else if (aSwitch != nullptr) {
      *aSwitch = true;
    } else if (theFile.empty() && anArg.compare (0, 2, "--") != 0) {
      theFile = anArg;
    } else {
      theFile.clear();
      break;
    }
  }
  return !theFile.empty();
}

//! Parses the arguments of the commands that read IN and write OUT (from theArgv[2]): IN
//! and OUT in this order, "--version 0|1", "--repeat N" (N at least 1) and the switches of
//! theSwitches (each sets its flag). False on anything else, a third file or a missing one.
inline bool IfcbenchParseInOut (int theArgc, char** theArgv, std::string& theIn, std::string& theOut,
                                int& theVersion, int& theRepeat,
                                std::initializer_list<std::pair<const char*, bool*>> theSwitches)
{
  for (int i = 2; i < theArgc; ++i) {
    const std::string anArg = theArgv[i];
    bool* const aSwitch = IfcbenchSwitch (theSwitches, anArg);
    if (anArg == "--version" && i + 1 < theArgc) {
      const std::string aValue = theArgv[++i];
      theVersion = std::atoi (aValue.c_str());
      if (aValue != "0" && aValue != "1") {
        return false;
      }
    } else if (anArg == "--repeat" && i + 1 < theArgc) {
      theRepeat = std::atoi (theArgv[++i]);
      if (theRepeat < 1) {
        return false;
      }
    } else if (aSwitch != nullptr) {
      *aSwitch = true;
    } else if (anArg.compare (0, 2, "--") != 0 && theIn.empty()) {
      theIn = anArg;
    } else if (anArg.compare (0, 2, "--") != 0 && theOut.empty()) {
      theOut = anArg;
    } else {
      return false;
    }
  }
  return !theIn.empty() && !theOut.empty();
}

//! Reads theFile theRepeat times, each through a fresh reader that theSetUp prepares,
//! keeping the last reader (the former one goes before the next read, untimed); the time
//! of each ReadFile in theSeconds. Null, with "<theCommand>: reading <file> failed" on
//! stderr, once a read fails.
inline std::unique_ptr<mirol::IFC_Reader> IfcbenchReadFile (const std::string& theFile, int theRepeat,
                                                            const std::function<void (mirol::IFC_Reader&)>& theSetUp,
                                                            std::vector<double>& theSeconds,
                                                            const char* theCommand = "ifcbench")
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
      std::fprintf (stderr, "%s: reading %s failed\n", theCommand, theFile.c_str());
      return nullptr;
    }
    theSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
    aReader = std::move (aNext);
  }
  return aReader;
}

//! The instances of theText's DATA section by keyword (strings and comments skipped).
inline std::map<std::string, unsigned long> IfcbenchCountClasses (const std::string& theText)
{
  std::map<std::string, unsigned long> aCounts;
  std::size_t aPos = theText.find ("DATA;");
  if (aPos == std::string::npos) {
    return aCounts;
  }
  const std::size_t aSize = theText.size();
  int aDepth = 0;
  for (aPos += 5; aPos < aSize; ++aPos) {
    const char aChar = theText[aPos];
    if (aChar == '\'') {
      for (++aPos; aPos < aSize; ++aPos) {
        if (theText[aPos] == '\'') {
          if (aPos + 1 < aSize && theText[aPos + 1] == '\'') {
            ++aPos;
          } else {
            break;
          }
        }
      }
    } else if (aChar == '/' && aPos + 1 < aSize && theText[aPos + 1] == '*') {
      const std::size_t anEnd = theText.find ("*/", aPos + 2);
      aPos = anEnd == std::string::npos ? aSize : anEnd + 1;
    } else if (aChar == '(') {
      ++aDepth;
    } else if (aChar == ')') {
      --aDepth;
    } else if (aChar == '#' && aDepth == 0) {
      std::size_t aCursor = aPos + 1;
      while (aCursor < aSize && std::isdigit (static_cast<unsigned char> (theText[aCursor]))) {
        ++aCursor;
      }
      while (aCursor < aSize && std::isspace (static_cast<unsigned char> (theText[aCursor]))) {
        ++aCursor;
      }
      if (aCursor < aSize && theText[aCursor] == '=') {
        ++aCursor;
        while (aCursor < aSize && std::isspace (static_cast<unsigned char> (theText[aCursor]))) {
          ++aCursor;
        }
        const std::size_t aStart = aCursor;
        while (aCursor < aSize && (std::isalnum (static_cast<unsigned char> (theText[aCursor])) || theText[aCursor] == '_')) {
          ++aCursor;
        }
        ++aCounts[theText.substr (aStart, aCursor - aStart)];
        aPos = aCursor - 1;
      }
    }
  }
  return aCounts;
}

//! What a command wrote: the file's text, its instances by keyword, their total and the
//! "KEYWORD":n members of a JSON object of them (all empty when nothing was written).
struct IfcbenchWritten
{
  std::string Text;
  std::map<std::string, unsigned long> Classes;
  unsigned long Total = 0;
  std::string List;
};

inline IfcbenchWritten IfcbenchReadWritten (const std::string& theFile, bool theIsWritten)
{
  IfcbenchWritten aWritten;
  if (theIsWritten) {
    std::ifstream aStream (theFile, std::ios::binary);
    aWritten.Text.assign (std::istreambuf_iterator<char> (aStream), std::istreambuf_iterator<char>());
  }
  aWritten.Classes = IfcbenchCountClasses (aWritten.Text);
  for (const auto& anEntry : aWritten.Classes) {
    aWritten.Total += anEntry.second;
    aWritten.List += (aWritten.List.empty() ? "\"" : ",\"") + anEntry.first + "\":" + std::to_string (anEntry.second);
  }
  return aWritten;
}

//! A body item of a product, as the geometry commands collect it.
struct IfcbenchBodyItem
{
  boost::intrusive_ptr<mirol::internal::IFCSchema_IfcRepresentationItem> Entity;
  mirol::Base_UTF16String ProductName;
  double Fuzzy;
};

//! The body items of the products (openings among them), as "ifcbench geom" collects them;
//! an item shared by several products once.
inline std::vector<IfcbenchBodyItem> IfcbenchCollectBodyItems (const mirol::internal::IFCBase_Model& theModel)
{
  using namespace mirol;
  using namespace mirol::internal;
  std::vector<IfcbenchBodyItem> anItems;
  std::unordered_set<const void*> aSeen;
  for (const IFCBase_ModelEntry& anEntry : theModel.Entities()) {
    const auto* aProduct = dynamic_cast<const IFCSchema_IfcProduct*> (anEntry.Entity.get());
    if (aProduct == nullptr || !aProduct->Representation || !*aProduct->Representation) {
      continue;
    }
    const Base_UTF16String aName (aProduct->Name ? Base_UTF16String (*aProduct->Name) : Base_UTF16String());
    for (const auto& aRepresentation : (*aProduct->Representation)->Representations) {
      if (!aRepresentation
          || (aRepresentation->RepresentationIdentifier && *aRepresentation->RepresentationIdentifier != "Body")) {
        continue;
      }
      const double aFuzzy = IfcbenchPrecision (aRepresentation->ContextOfItems);
      for (const auto& anItem : aRepresentation->Items) {
        if (anItem && aSeen.insert (anItem.get()).second) {
          anItems.push_back (IfcbenchBodyItem { anItem, aName, aFuzzy });
        }
      }
    }
  }
  return anItems;
}

//! The length unit whose factor (mm per unit) is theCoef; false when the writer knows none.
inline bool IfcbenchLengthUnitOf (double theCoef, mirol::Base_LengthUnit& theUnit)
{
  for (int i = mirol::Base_LU_Millimeter; i <= mirol::Base_LU_Mile; ++i) {
    const double aCoef = mirol::internal::Base_Helper::UnitCoef (static_cast<mirol::Base_LengthUnit> (i));
    if (std::abs (aCoef - theCoef) <= 1e-9 * theCoef) {
      theUnit = static_cast<mirol::Base_LengthUnit> (i);
      return true;
    }
  }
  return false;
}

#endif
