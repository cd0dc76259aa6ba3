// ifcbench roundtrip IN OUT [--version 0|1] [--repeat N] [--serial]
//
// Reads IN into an entity model, hands all its instances to a model builder (GlobalIds
// kept) and writes OUT through the writing engine in the given schema version (default:
// the version of IN; IFC4X3 input is written as IFC4). Prints one JSON line
//   {"schema":..,"instances":..,"bytes_written":..,"write_seconds":..,"write_mb_per_s":..}
// where write_seconds is the median over the repeats of the write alone (numbering,
// formatting and the file itself). --serial formats the instances on one thread.

#include "ifcbench_Common.hxx"

#include <IFCRM_Drivers.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>

#include <Base_Settings.hxx>
#include <Base_UTF16String.hxx>
#include <IFC_WriterParameters.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

int IfcbenchRoundtrip (int theArgc, char** theArgv)
{
  std::string anIn, anOut;
  int aVersion = -1;
  int aRepeat = 1;
  bool isSerial = false;
  for (int i = 2; i < theArgc; ++i) {
    const std::string anArg = theArgv[i];
    if (anArg == "--version" && i + 1 < theArgc) {
      aVersion = std::atoi (theArgv[++i]);
    } else if (anArg == "--repeat" && i + 1 < theArgc) {
      aRepeat = std::max (1, std::atoi (theArgv[++i]));
    } else if (anArg == "--serial") {
      isSerial = true;
    } else if (anIn.empty()) {
      anIn = anArg;
    } else if (anOut.empty()) {
      anOut = anArg;
    } else {
      anIn.clear();
      break;
    }
  }
  if (anIn.empty() || anOut.empty() || (aVersion != -1 && aVersion != 0 && aVersion != 1)) {
    std::fprintf (stderr, "usage: ifcbench roundtrip IN OUT [--version 0|1] [--repeat N] [--serial]\n");
    return 2;
  }

  IFCRM_Parser aParser;
  if (!IfcbenchParse (aParser, anIn)) {
    return 1;
  }
  if (aVersion < 0) {
    const auto* anExtractor = dynamic_cast<const IFCRM_FileHeaderExtractor*> (aParser.HeaderExtractor().get());
    aVersion = anExtractor && anExtractor->Version() == 0 ? 0 : 1;
  }
  const std::shared_ptr<IFCBase_Model> aModel = aParser.Model();
  IFCWG_ModelBuilder aBuilder;
  for (const IFCBase_ModelEntry& anEntry : aModel->Entities()) {
    aBuilder.AddEntity (anEntry.Entity);
  }
  Base_Settings::Default().SetBoolValue (Base_Settings::KeepGlobalIds, true);
  IFC_WriterParameters aParameters;
  aParameters.Version() = static_cast<IFC_WriterParameters::VersionType> (aVersion);
  aParameters.SetNoTimestamp (true);
  aParameters.SetParallelProcessing (!isSerial);

  std::vector<double> aSeconds;
  for (int i = 0; i < aRepeat; ++i) {
    const auto aStart = std::chrono::steady_clock::now();
    const bool isOk = IFCWM_FileWriter::Write (aBuilder, aParameters, Base_UTF16String (anOut.c_str()));
    const auto aStop = std::chrono::steady_clock::now();
    if (!isOk) {
      std::fprintf (stderr, "ifcbench: writing %s failed\n", anOut.c_str());
      return 1;
    }
    aSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
  }
  const double aMedian = IfcbenchMedian (aSeconds);
  const auto aBytes = static_cast<unsigned long long> (std::filesystem::file_size (anOut));
  std::printf ("{\"schema\":\"%s\",\"instances\":%zu,\"bytes_written\":%llu,\"write_seconds\":%.6f,"
               "\"write_mb_per_s\":%.2f}\n",
               aVersion == 0 ? "IFC2X3" : "IFC4", aModel->Entities().size(), aBytes, aMedian,
               aMedian > 0.0 ? static_cast<double> (aBytes) / 1.0e6 / aMedian : 0.0);
  return 0;
}
