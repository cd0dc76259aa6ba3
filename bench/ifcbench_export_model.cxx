// ifcbench export IN OUT --model [--version 0|1] [--serial] [--repeat N]
//
// The product-structure road of the export: reads IN, transfers it into a product-structure
// model (bim_seconds), converts that with the product-structure walker (transfer_seconds;
// --serial turns the writer's parallel switch off) and writes its builder with the writer's
// formatter (write_seconds); each step N times, medians printed. Prints one line
//   {"schema":..,"instances":..,"version":..,"model":true,"serial":..,"read_seconds":..,
//    "bim_seconds":..,"transfer_seconds":..,"parts_seconds":..,"write_seconds":..,
//    "transfer":true|false,"parts":..,"proxies":..,"element_assemblies":..,
//    "instance_relations":..,"import_errors":..,"bytes_written":..,"written":..,
//    "classes":{..},"peak_rss_mb":..}
// parts counts the distinct parts given to the part loop (parts_seconds its time, inside
// transfer_seconds); proxies, element_assemblies and instance_relations what the walk made.

#include "ifcbench_Common.hxx"

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBase_Model.hxx>
#include <IFCModelWG_ProductStructureWalker.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_Reader.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelData_Model.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Runs read, transfer, conversion and write strictly in that order, each stage working on what the
// one before it left behind, and gathers one list of timings per stage for the medians. A failed
// read or model transfer ends the run with no JSON line. A failed conversion or write still prints
// the line first and then reports through the helper here, whose return value of 1 becomes the
// exit code.
int FailWith (const std::string& theReason)
{
  std::fprintf (stderr, "ifcbench export --model: %s\n", theReason.c_str());
  return 1;
}

}

// Answers 0 on success, 1 when a stage fails and 2 for a command line the parser rejects.
int IfcbenchExportModel (int theArgc, char** theArgv)
{
  std::string anIn, anOut;
  int aVersion = 0;
  int aRepeat = 1;
  bool isSerial = false;
  // Gives the parser a target for --model; the caller has already chosen this road by that flag,
  // so the value is not read again.
  bool isModel = false;
  const bool isValid = IfcbenchParseInOut (theArgc, theArgv, anIn, anOut, aVersion, aRepeat,
                                           { { "--model", &isModel }, { "--serial", &isSerial } });
  if (!isValid) {
    std::fprintf (stderr, "usage: ifcbench export IN OUT --model [--version 0|1] [--serial] [--repeat N]\n");
    return 2;
  }

  std::vector<double> aRead, aBim, aTransfer, aParts, aWrite;
  const std::unique_ptr<IFC_Reader> aReader =
    IfcbenchReadFile (anIn, aRepeat, [] (IFC_Reader&) {}, aRead, "ifcbench export --model");
  if (!aReader) {
    return 1;
  }

  ModelData_Model aModel;
  // The callback is empty, so no B-reps are requested inside bim_seconds, unlike the plain export,
  // which builds them there.
  if (!IfcbenchTransfer (*aReader, aRepeat, aModel, aBim, [] (const ModelData_Model&) {})) {
    return FailWith ("the transfer of " + anIn + " into a product-structure model failed");
  }

  // The walker takes the shared implementation object and the formatter a separate parameter
  // object, so version and parallel switch are set on both and must stay equal.
  auto aParameters = std::make_shared<IFC_WriterParametersImpl>();
  aParameters->Version() = static_cast<IFC_WriterParameters::VersionType> (aVersion);
  aParameters->ParallelProcessing() = !isSerial;
  IFC_WriterParameters aWriterParameters;
  aWriterParameters.Version() = aParameters->Version();
  aWriterParameters.ParallelProcessing() = !isSerial;

  std::shared_ptr<IFCWG_ModelBuilder> aBuilder;
  IFCModelWG_ProductStructureWalker::Counts aCounts;
  std::size_t anErrors = 0;
  for (int i = 0; i < aRepeat; ++i) {
    // Releases the previous run's builder before the clock starts, so its destruction is not
    // counted in transfer_seconds.
    aBuilder.reset();
    Base_ProgressStatus aStatus;
    // A fresh info object per run makes import_errors the count of the last run, not a sum over
    // the repeats.
    const auto anInfo = std::make_shared<Base_RWInfo>();
    aTransfer.push_back (IfcbenchSeconds ([&] {
      aBuilder = IFCModelWG_ProductStructureWalker::Convert (aModel, aParameters, aStatus, anInfo, &aCounts);
    }));
    aParts.push_back (aCounts.PartsSeconds);
    anErrors = anInfo->ImportErrors().size();
    // The failed run has already added its times: with --repeat 5 and a null builder on the second
    // run, the transfer and parts medians cover two samples.
    if (!aBuilder) {
      break;
    }
  }

  // Without a builder the right side is not evaluated, so nothing dereferences the null pointer
  // and aWrite stays empty.
  const bool isWritten = aBuilder && IfcbenchRepeatWrite (aRepeat, aWrite, [&] {
    return IFCWM_FileWriter::Write (*aBuilder, aWriterParameters, Base_UTF16String (anOut.c_str()));
  });

  const IfcbenchWritten aWritten = IfcbenchReadWritten (anOut, isWritten);
  std::printf ("{\"schema\":\"%s\",\"instances\":%zu,\"version\":%d,\"model\":true,\"serial\":%s,"
               "\"read_seconds\":%.6f,\"bim_seconds\":%.6f,\"transfer_seconds\":%.6f,\"parts_seconds\":%.6f,"
               "\"write_seconds\":%.6f,\"transfer\":%s,\"parts\":%zu,\"proxies\":%zu,\"element_assemblies\":%zu,"
               "\"instance_relations\":%zu,\"import_errors\":%zu,\"bytes_written\":%zu,\"written\":%lu,"
               "\"classes\":{%s},\"peak_rss_mb\":%.1f}\n",
               IfcbenchSchemaName (anIn).c_str(), aReader->EntityModel()->Entities().size(), aVersion,
               isSerial ? "true" : "false", IfcbenchMedian (aRead), IfcbenchMedian (aBim), IfcbenchMedian (aTransfer), IfcbenchMedian (aParts),
               IfcbenchMedian (aWrite), aBuilder ? "true" : "false", aCounts.Parts, aCounts.Proxies,
               aCounts.ElementAssemblies, aCounts.InstanceRelations, anErrors,
               aWritten.Text.size(), aWritten.Total, aWritten.List.c_str(),
               IfcbenchPeakRssMb());
  // Tested before isWritten, which is also false without a builder; the other order would report a
  // failed conversion as a failed write.
  if (!aBuilder) {
    return FailWith ("the product-structure conversion answered no builder");
  }
  if (!isWritten) {
    return FailWith ("writing " + anOut + " failed");
  }
  return 0;
}
