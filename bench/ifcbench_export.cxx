// ifcbench export IN OUT [--version 0|1] [--repeat N] [--serial] [--no-brep]
//
// Through the public reader and writer: reads IN, transfers it into a fresh BIM model and
// feeds the B-rep of every part of it, lets a writer (default parameters, Version 0 unless
// given; --serial switches the writer's parallel work off, --no-brep its B-rep output)
// transfer that model and writes OUT; each step runs N times (default 1), earlier results
// released outside the timed spans. Prints one line
//   {"schema":..,"instances":..,"version":..,"read_seconds":..,"bim_seconds":..,
//    "transfer_seconds":..,"parts_seconds":..,"write_seconds":..,"transfer":true|false,
//    "parts":..,"parts_converted":..,"part_representations":..,
//    "representations_by_type":{"Brep":..,..},"styled_items":..,"mapped_items":..,
//    "elements_with_shape":..,"bytes_written":..,"written":..,"classes":{"IFCWALL":57,..},
//    "peak_rss_mb":..}
// with medians of each step alone (parts_seconds: the part loop inside the transfer);
// parts, parts_converted, part_representations, representations_by_type and styled_items
// are the writer's part conversion of the last transfer; mapped_items, elements_with_shape
// (one IFCPRODUCTDEFINITIONSHAPE per element with a shape), written and classes count the
// instances of OUT's DATA section by keyword as written. Exits 0 when every step succeeded, else non-zero with
// the reason on stderr.

#include <IFCBase_Model.hxx>
#include <IFC_Reader.hxx>
#include <IFC_Writer.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_Writer_Private.hxx>
#include <IFCBIMW_PartCollector.hxx>

#include <ModelData_BIMModel.hxx>
#include <ModelData_Part.hxx>

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace mirol;

namespace {

double PeakRss()
{
  rusage aUsage {};
  getrusage (RUSAGE_SELF, &aUsage);
  return static_cast<double> (aUsage.ru_maxrss) / 1024.0;
}

double Median (std::vector<double> theValues)
{
  std::sort (theValues.begin(), theValues.end());
  const std::size_t aCount = theValues.size();
  return aCount % 2 ? theValues[aCount / 2] : 0.5 * (theValues[aCount / 2 - 1] + theValues[aCount / 2]);
}

template <class F>
double Seconds (F theStep)
{
  const auto aStart = std::chrono::steady_clock::now();
  theStep();
  return std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
}

//! The schema that FILE_SCHEMA names, as the reader takes it: IFC2X3, IFC4X3, else IFC4.
std::string SchemaOf (const std::string& theHead)
{
  const std::size_t aRecord = theHead.find ("FILE_SCHEMA");
  const std::size_t aQuote = aRecord == std::string::npos ? aRecord : theHead.find ('\'', aRecord);
  const std::size_t anEnd = aQuote == std::string::npos ? aQuote : theHead.find ('\'', aQuote + 1);
  std::string aName = anEnd == std::string::npos ? std::string() : theHead.substr (aQuote + 1, anEnd - aQuote - 1);
  std::transform (aName.begin(), aName.end(), aName.begin(), [] (unsigned char c) { return std::toupper (c); });
  if (aName == "IFC2X3") {
    return aName;
  }
  return aName.compare (0, 6, "IFC4X3") == 0 ? "IFC4X3" : "IFC4";
}

//! The instances of theText's DATA section by keyword (strings and comments skipped).
std::map<std::string, unsigned long> CountClasses (const std::string& theText)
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

//! A writer whose implementation the benchmark may read.
class BenchWriter : public IFC_Writer
{
public:
  const internal::IFC_Writer_Private& Implementation() const
  {
    return *static_cast<const internal::IFC_Writer_Private*> (Private());
  }
};

int Fail (const std::string& theReason)
{
  std::fprintf (stderr, "ifcbench export: %s\n", theReason.c_str());
  return 1;
}

}

int IfcbenchExportModel (int theArgc, char** theArgv); // ifcbench_export_model.cxx

int IfcbenchExport (int theArgc, char** theArgv)
{
  for (int i = 2; i < theArgc; ++i) {
    if (std::string (theArgv[i]) == "--model") {
      return IfcbenchExportModel (theArgc, theArgv);
    }
  }
  std::string anIn, anOut;
  int aVersion = 0;
  int aRepeat = 1;
  bool isSerial = false;
  bool isWithoutBRep = false;
  bool isValid = true;
  for (int i = 2; i < theArgc && isValid; ++i) {
    const std::string anArg = theArgv[i];
    if (anArg == "--version" && i + 1 < theArgc) {
      const std::string aValue = theArgv[++i];
      isValid = aValue == "0" || aValue == "1";
      aVersion = std::atoi (aValue.c_str());
    } else if (anArg == "--repeat" && i + 1 < theArgc) {
      aRepeat = std::atoi (theArgv[++i]);
      isValid = aRepeat >= 1;
    } else if (anArg == "--serial") {
      isSerial = true;
    } else if (anArg == "--no-brep") {
      isWithoutBRep = true;
    } else if (anArg.compare (0, 2, "--") != 0 && anIn.empty()) {
      anIn = anArg;
    } else if (anArg.compare (0, 2, "--") != 0 && anOut.empty()) {
      anOut = anArg;
    } else {
      isValid = false;
    }
  }
  if (!isValid || anIn.empty() || anOut.empty()) {
    std::fprintf (stderr, "usage: ifcbench export IN OUT [--version 0|1] [--repeat N] [--serial] [--no-brep]\n");
    return 2;
  }

  std::vector<double> aRead, aBim, aTransfer, aWrite;
  std::unique_ptr<IFC_Reader> aReader;
  for (int i = 0; i < aRepeat; ++i) {
    aReader.reset();
    std::unique_ptr<IFC_Reader> aNext (new IFC_Reader());
    bool isRead = false;
    aRead.push_back (Seconds ([&] { isRead = aNext->ReadFile (Base_UTF16String (anIn.c_str())); }));
    if (!isRead) {
      return Fail ("reading " + anIn + " failed");
    }
    aReader = std::move (aNext);
  }

  ModelData_BIMModel aModel;
  for (int i = 0; i < aRepeat; ++i) {
    aModel = ModelData_BIMModel();
    ModelData_BIMModel aNext;
    bool isDone = false;
    aBim.push_back (Seconds ([&] {
      isDone = aReader->Transfer (aNext);
      // Every part's B-rep is built here, so that the writer's transfer only converts.
      for (const ModelData_Part& aPart : internal::CollectParts (aNext)) {
        const ModelData_BRepRepresentation aBRep = aPart.BRepRepresentation();
        if (!aBRep.IsNull()) {
          aBRep.Get();
        }
      }
    }));
    if (!isDone) {
      return Fail ("the transfer of " + anIn + " into a BIM model failed");
    }
    aModel = aNext;
  }

  std::unique_ptr<BenchWriter> aWriter;
  bool isTransferred = false;
  std::vector<double> aParts;
  for (int i = 0; i < aRepeat; ++i) {
    aWriter.reset();
    std::unique_ptr<BenchWriter> aNext (new BenchWriter());
    aNext->Parameters().Version() = static_cast<IFC_WriterParameters::VersionType> (aVersion);
    if (isSerial) {
      aNext->Parameters().SetParallelProcessing (false);
    }
    if (isWithoutBRep) {
      aNext->Parameters().SetWriteBRep (false);
    }
    aTransfer.push_back (Seconds ([&] { isTransferred = aNext->Transfer (aModel); }));
    aParts.push_back (aNext->Implementation().LastPartStatistics().Seconds);
    aWriter = std::move (aNext);
    if (!isTransferred) {
      break;
    }
  }

  bool isWritten = false;
  if (isTransferred) {
    for (int i = 0; i < aRepeat; ++i) {
      aWrite.push_back (Seconds ([&] { isWritten = aWriter->WriteFile (Base_UTF16String (anOut.c_str())); }));
      if (!isWritten) {
        break;
      }
    }
  }

  std::string aText;
  if (isWritten) {
    std::ifstream aStream (anOut, std::ios::binary);
    aText.assign (std::istreambuf_iterator<char> (aStream), std::istreambuf_iterator<char>());
  }
  const std::map<std::string, unsigned long> aClasses = CountClasses (aText);
  unsigned long aWritten = 0;
  std::string aList;
  for (const auto& anEntry : aClasses) {
    aWritten += anEntry.second;
    aList += (aList.empty() ? "\"" : ",\"") + anEntry.first + "\":" + std::to_string (anEntry.second);
  }
  const auto aCount = [&aClasses] (const char* theClass) {
    const auto anIt = aClasses.find (theClass);
    return anIt == aClasses.end() ? 0ul : anIt->second;
  };
  const internal::IFC_Writer_Private::PartStatistics& aStatistics = aWriter->Implementation().LastPartStatistics();
  std::string aTypes;
  for (const auto& anEntry : aStatistics.RepresentationsByType) {
    aTypes += (aTypes.empty() ? "\"" : ",\"") + anEntry.first + "\":" + std::to_string (anEntry.second);
  }
  std::ifstream aHead (anIn, std::ios::binary);
  std::string aHeadText (65536, '\0');
  aHead.read (&aHeadText[0], static_cast<std::streamsize> (aHeadText.size()));
  aHeadText.resize (static_cast<std::size_t> (aHead.gcount()));

  std::printf ("{\"schema\":\"%s\",\"instances\":%zu,\"version\":%d,\"read_seconds\":%.6f,\"bim_seconds\":%.6f,"
               "\"transfer_seconds\":%.6f,\"parts_seconds\":%.6f,\"write_seconds\":%.6f,\"transfer\":%s,"
               "\"parts\":%zu,\"parts_converted\":%zu,\"part_representations\":%zu,"
               "\"representations_by_type\":{%s},\"styled_items\":%zu,\"mapped_items\":%lu,"
               "\"elements_with_shape\":%lu,\"bytes_written\":%zu,"
               "\"written\":%lu,\"classes\":{%s},\"peak_rss_mb\":%.1f}\n",
               SchemaOf (aHeadText).c_str(), aReader->EntityModel()->Entities().size(), aVersion, Median (aRead),
               Median (aBim), Median (aTransfer), Median (aParts), aWrite.empty() ? 0.0 : Median (aWrite),
               isTransferred ? "true" : "false", aStatistics.Parts, aStatistics.PartsConverted,
               aStatistics.PartRepresentations, aTypes.c_str(), aStatistics.StyledItems, aCount ("IFCMAPPEDITEM"),
               aCount ("IFCPRODUCTDEFINITIONSHAPE"), aText.size(), aWritten, aList.c_str(), PeakRss());
  if (!isTransferred) {
    return Fail ("the writer's transfer answered false");
  }
  if (!isWritten) {
    return Fail ("writing " + anOut + " failed");
  }
  return 0;
}

// Shared with ifcbench export --model.
std::map<std::string, unsigned long> IfcbenchExportCountClasses (const std::string& theText)
{
  return CountClasses (theText);
}

std::string IfcbenchExportSchemaOf (const std::string& theHead)
{
  return SchemaOf (theHead);
}
