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

#include "ifcbench_Common.hxx"

#include <IFCBase_Model.hxx>
#include <IFC_Reader.hxx>
#include <IFC_Writer.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_Writer_Private.hxx>
#include <IFCBIMW_PartCollector.hxx>

#include <ModelData_BIMModel.hxx>
#include <ModelData_Part.hxx>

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
  const bool isValid = IfcbenchParseInOut (theArgc, theArgv, anIn, anOut, aVersion, aRepeat,
                                           { { "--serial", &isSerial }, { "--no-brep", &isWithoutBRep } });
  if (!isValid) {
    std::fprintf (stderr, "usage: ifcbench export IN OUT [--version 0|1] [--repeat N] [--serial] [--no-brep]\n");
    return 2;
  }

  std::vector<double> aRead, aBim, aTransfer, aWrite;
  const std::unique_ptr<IFC_Reader> aReader =
    IfcbenchReadFile (anIn, aRepeat, [] (IFC_Reader&) {}, aRead, "ifcbench export");
  if (!aReader) {
    return 1;
  }

  ModelData_BIMModel aModel;
  // Every part's B-rep is built in the timed transfer, so that the writer's transfer only converts.
  const bool isDone = IfcbenchTransfer (*aReader, aRepeat, aModel, aBim, [] (const ModelData_BIMModel& theModel) {
    for (const ModelData_Part& aPart : internal::CollectParts (theModel)) {
      const ModelData_BRepRepresentation aBRep = aPart.BRepRepresentation();
      if (!aBRep.IsNull()) {
        aBRep.Get();
      }
    }
  });
  if (!isDone) {
    return Fail ("the transfer of " + anIn + " into a BIM model failed");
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
    aTransfer.push_back (IfcbenchSeconds ([&] { isTransferred = aNext->Transfer (aModel); }));
    aParts.push_back (aNext->Implementation().LastPartStatistics().Seconds);
    aWriter = std::move (aNext);
    if (!isTransferred) {
      break;
    }
  }

  const bool isWritten = isTransferred && IfcbenchRepeatWrite (aRepeat, aWrite, [&] {
    return aWriter->WriteFile (Base_UTF16String (anOut.c_str()));
  });

  const IfcbenchWritten aWritten = IfcbenchReadWritten (anOut, isWritten);
  const auto aCount = [&aWritten] (const char* theClass) {
    const auto anIt = aWritten.Classes.find (theClass);
    return anIt == aWritten.Classes.end() ? 0ul : anIt->second;
  };
  const internal::IFC_Writer_Private::PartStatistics& aStatistics = aWriter->Implementation().LastPartStatistics();
  std::string aTypes;
  for (const auto& anEntry : aStatistics.RepresentationsByType) {
    aTypes += (aTypes.empty() ? "\"" : ",\"") + anEntry.first + "\":" + std::to_string (anEntry.second);
  }
  std::printf ("{\"schema\":\"%s\",\"instances\":%zu,\"version\":%d,\"read_seconds\":%.6f,\"bim_seconds\":%.6f,"
               "\"transfer_seconds\":%.6f,\"parts_seconds\":%.6f,\"write_seconds\":%.6f,\"transfer\":%s,"
               "\"parts\":%zu,\"parts_converted\":%zu,\"part_representations\":%zu,"
               "\"representations_by_type\":{%s},\"styled_items\":%zu,\"mapped_items\":%lu,"
               "\"elements_with_shape\":%lu,\"bytes_written\":%zu,"
               "\"written\":%lu,\"classes\":{%s},\"peak_rss_mb\":%.1f}\n",
               IfcbenchSchemaName (anIn).c_str(), aReader->EntityModel()->Entities().size(), aVersion, IfcbenchMedian (aRead),
               IfcbenchMedian (aBim), IfcbenchMedian (aTransfer), IfcbenchMedian (aParts), IfcbenchMedian (aWrite),
               isTransferred ? "true" : "false", aStatistics.Parts, aStatistics.PartsConverted,
               aStatistics.PartRepresentations, aTypes.c_str(), aStatistics.StyledItems, aCount ("IFCMAPPEDITEM"),
               aCount ("IFCPRODUCTDEFINITIONSHAPE"), aWritten.Text.size(), aWritten.Total, aWritten.List.c_str(),
               IfcbenchPeakRssMb());
  if (!isTransferred) {
    return Fail ("the writer's transfer answered false");
  }
  if (!isWritten) {
    return Fail ("writing " + anOut + " failed");
  }
  return 0;
}
