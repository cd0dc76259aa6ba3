// What the ifcbench commands share: the options, the timed reads, transfers and writes,
// medians, the peak resident size, the schema a file names, the parse of a file and the
// body representations of the products.
#ifndef ifcbench_Common_HeaderFile
#define ifcbench_Common_HeaderFile

#include "ifcbench_Precision.hxx"

#include <Base_Helper.hxx>
#include <IFCBase_Model.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProductRepresentation.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFC_Reader.hxx>
#include <P21RM_Lexer.hxx>

#include <boost/utility/string_view.hpp>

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

//! The schema that the reader takes for theFile: the FILE_SCHEMA of its header, as the
//! reader's header extractor reads it (IFC4 when it names none or one the reader lacks).
inline std::string IfcbenchSchemaName (const std::string& theFile)
{
  mirol::internal::IFCRM_FileHeaderExtractor anExtractor;
  try {
    anExtractor.ReadHeaderOf (theFile);
  } catch (const std::exception&) {
    return mirol::internal::IFCRM_FileHeaderExtractor::SchemaName (1);
  }
  return mirol::internal::IFCRM_FileHeaderExtractor::SchemaName (anExtractor.Version());
}

//! The seconds that theStep takes.
template <class F>
double IfcbenchSeconds (F theStep)
{
  const auto aStart = std::chrono::steady_clock::now();
  theStep();
  return std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
}

//! Transfers theReader's model into a fresh Model theRepeat times, the time of each (with
//! theAfter (model) run after the transfer, inside the timed span) in theSeconds; theModel
//! keeps the last one. False once a transfer answers false.
template <class Model, class After>
bool IfcbenchTransfer (mirol::IFC_Reader& theReader, int theRepeat, Model& theModel, std::vector<double>& theSeconds,
                       After theAfter)
{
  for (int i = 0; i < theRepeat; ++i) {
    theModel = Model();
    Model aNext;
    bool isDone = false;
    theSeconds.push_back (IfcbenchSeconds ([&] {
      isDone = theReader.Transfer (aNext);
      theAfter (aNext);
    }));
    if (!isDone) {
      return false;
    }
    theModel = aNext;
  }
  return true;
}

//! Runs theWrite theRepeat times, the time of each in theSeconds, until one answers false;
//! the last answer.
template <class Write>
bool IfcbenchRepeatWrite (int theRepeat, std::vector<double>& theSeconds, Write theWrite)
{
  bool isWritten = false;
  for (int i = 0; i < theRepeat; ++i) {
    theSeconds.push_back (IfcbenchSeconds ([&] { isWritten = theWrite(); }));
    if (!isWritten) {
      break;
    }
  }
  return isWritten;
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

//! Calls theRecord (keyword) for every instance record (#n=KEYWORD(...)) of theText's
//! DATA section, by the character rules of the platform's lexer: strings and comments
//! passed over, the scan ending at the section's ENDSEC.
template <class Record>
void IfcbenchForEachRecord (boost::string_view theText, Record theRecord)
{
  std::size_t aPos = theText.find ("DATA;");
  if (aPos == boost::string_view::npos) {
    return;
  }
  int aDepth = 0;
  const std::size_t aSize = theText.size();
  for (aPos += 5; aPos < aSize; ++aPos) {
    const char aChar = theText[aPos];
    if (aChar == '\'') {
      aPos = static_cast<std::size_t> (
        mirol::internal::P21RM_Lexer::StringEnd (theText.data() + aPos + 1, theText.data() + aSize) - theText.data());
    } else if (aChar == '/' && aPos + 1 < aSize && theText[aPos + 1] == '*') {
      const std::size_t anEnd = theText.find ("*/", aPos + 2);
      aPos = anEnd == boost::string_view::npos ? aSize : anEnd + 1;
    } else if (aChar == '(') {
      ++aDepth;
    } else if (aChar == ')') {
      --aDepth;
    } else if (aChar == ';') {
      aDepth = 0;
    } else if (aChar == '#' && aDepth == 0) {
      const auto aSkipBlanks = [&] (std::size_t theCursor) {
        while (theCursor < aSize && (theText[theCursor] == ' ' || theText[theCursor] == '\t'
                                     || theText[theCursor] == '\r' || theText[theCursor] == '\n')) {
          ++theCursor;
        }
        return theCursor;
      };
      std::size_t aNext = aPos + 1;
      while (aNext < aSize && theText[aNext] >= '0' && theText[aNext] <= '9') {
        ++aNext;
      }
      const bool isNumbered = aNext > aPos + 1;
      aNext = aSkipBlanks (aNext);
      if (isNumbered && aNext < aSize && theText[aNext] == '=') {
        const std::size_t aStart = aSkipBlanks (aNext + 1);
        std::size_t anEnd = aStart;
        while (anEnd < aSize && mirol::internal::P21RM_Lexer::IsKeywordChar (theText[anEnd])) {
          ++anEnd;
        }
        theRecord (theText.substr (aStart, anEnd - aStart));
        aPos = anEnd - 1;
      }
    } else if (aChar == 'E' && theText.compare (aPos, 7, "ENDSEC;") == 0 && aDepth == 0) {
      break;
    }
  }
}

//! The instances of theText's DATA section by keyword (IfcbenchForEachRecord).
inline std::map<std::string, unsigned long> IfcbenchCountClasses (const std::string& theText)
{
  std::map<std::string, unsigned long> aCounts;
  IfcbenchForEachRecord (theText, [&aCounts] (boost::string_view theKeyword) { ++aCounts[std::string (theKeyword)]; });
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

//! Calls theVisit (product) for every product of class Product (subclasses included) of
//! theModel that has a product definition shape, in the model's order.
template <class Product, class Visit>
void IfcbenchForEachProductShape (const mirol::internal::IFCBase_Model& theModel, Visit theVisit)
{
  for (const mirol::internal::IFCBase_ModelEntry& anEntry : theModel.Entities()) {
    const auto* aProduct = dynamic_cast<const Product*> (anEntry.Entity.get());
    if (aProduct != nullptr && aProduct->Representation && *aProduct->Representation) {
      theVisit (*aProduct);
    }
  }
}

//! A body item of a product, as the geometry commands collect it.
struct IfcbenchBodyItem
{
  boost::intrusive_ptr<mirol::internal::IFCSchema_IfcRepresentationItem> Entity;
  mirol::Base_UTF16String ProductName;
  double Fuzzy;
};

//! Calls theVisit (product, representation) for every representation of a product of
//! theModel that the geometry commands take as a body: its RepresentationIdentifier is
//! "Body" or absent. Every such representation of a product is visited (the read roads
//! take the first one only), so that the commands meet every body item a file has.
template <class Visit>
void IfcbenchForEachBodyRepresentation (const mirol::internal::IFCBase_Model& theModel, Visit theVisit)
{
  using namespace mirol::internal;
  IfcbenchForEachProductShape<IFCSchema_IfcProduct> (theModel, [&theVisit] (const IFCSchema_IfcProduct& theProduct) {
    for (const auto& aRepresentation : (*theProduct.Representation)->Representations) {
      if (aRepresentation
          && (!aRepresentation->RepresentationIdentifier || *aRepresentation->RepresentationIdentifier == "Body")) {
        theVisit (theProduct, *aRepresentation);
      }
    }
  });
}

//! The name of theProduct, empty when it has none.
inline mirol::Base_UTF16String IfcbenchProductName (const mirol::internal::IFCSchema_IfcProduct& theProduct)
{
  return theProduct.Name ? mirol::Base_UTF16String (*theProduct.Name) : mirol::Base_UTF16String();
}

//! The body items of the products (openings among them), as "ifcbench geom" collects them;
//! an item shared by several products once.
inline std::vector<IfcbenchBodyItem> IfcbenchCollectBodyItems (const mirol::internal::IFCBase_Model& theModel)
{
  using namespace mirol::internal;
  std::vector<IfcbenchBodyItem> anItems;
  std::unordered_set<const void*> aSeen;
  IfcbenchForEachBodyRepresentation (
    theModel, [&] (const IFCSchema_IfcProduct& theProduct, const IFCSchema_IfcRepresentation& theRepresentation) {
      const double aFuzzy = IfcbenchPrecision (theRepresentation.ContextOfItems);
      for (const auto& anItem : theRepresentation.Items) {
        if (anItem && aSeen.insert (anItem.get()).second) {
          anItems.push_back (IfcbenchBodyItem { anItem, IfcbenchProductName (theProduct), aFuzzy });
        }
      }
    });
  return anItems;
}

//! Parses theFile into theParser (the read drivers set up first); false, with
//! "<theCommand>: reading <file> failed" on stderr, when the read fails.
inline bool IfcbenchParse (mirol::internal::IFCRM_Parser& theParser, const std::string& theFile,
                           const char* theCommand = "ifcbench")
{
  mirol::internal::InitDrivers();
  if (!theParser.Parse (mirol::Base_UTF16String (theFile.c_str()))) {
    std::fprintf (stderr, "%s: reading %s failed\n", theCommand, theFile.c_str());
    return false;
  }
  return true;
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
