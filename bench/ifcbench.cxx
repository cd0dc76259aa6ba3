// ifcbench: timings of the module's roads on a file, one JSON line per run.
//
//   ifcbench read FILE [--repeat N] [--threads N]
//   ifcbench geom FILE [--threads N] [--repeat N] [--unit-coef K] [--angle-coef A]   (ifcbench_geom.cxx)
//   ifcbench roundtrip IN OUT [--version 0|1] [--repeat N]   (ifcbench_roundtrip.cxx)
//   ifcbench bim FILE [--repeat N] [--global-ids] [--delayed]  (ifcbench_bim.cxx)
//   ifcbench bop [--repeat N]                                  (ifcbench_bop.cxx)
//   ifcbench export IN OUT [--version 0|1] [--repeat N]        (ifcbench_export.cxx)
//   ifcbench export IN OUT --model [--serial] ...              (ifcbench_export_model.cxx)
//   ifcbench scaling [--repeat N]                              (ifcbench_scaling.cxx)
//
// read: reads FILE into an entity model N times (default 1) and prints
//   {"schema":..,"instances":..,"skipped":..,"bytes":..,"seconds":..,"mb_per_s":..,"peak_rss_mb":..,"threads":..}
// --threads N reads on N threads (0, the default: all cores; 1: the single-threaded road,
// the reader's parallel flag off); threads is the number the read could use.
// seconds is the median over the repeats of the read alone (the model is
// destroyed outside the timed span); skipped counts the DATA records that did
// not become an instance of the model (no driver, broken, duplicate number);
// peak_rss_mb is the peak of the process when the first read is done.
// Exits non-zero with the error on stderr when a read fails or throws.

#include "ifcbench_Common.hxx"
#include "ifcbench_Json.hxx"

#include <Base_Allocator.hxx>
#include <Base_ReaderParametersImpl.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCRM_Parser.hxx>
#include <P21RM_Lexer.hxx>

#include <Base_UTF16String.hxx>

#include <boost/utility/string_view.hpp>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/task_arena.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

struct Options
{
  std::string File;
  int Repeat = 1;
  int Threads = 0;
};

int Usage()
{
  std::fprintf (stderr, "usage: ifcbench read FILE [--repeat N] [--threads N]\n");
  return 2;
}

bool ParseOptions (int theArgc, char** theArgv, Options& theOptions)
{
  for (int i = 2; i < theArgc; ++i) {
    const std::string anArg = theArgv[i];
    if (anArg == "--repeat" && i + 1 < theArgc) {
      theOptions.Repeat = std::atoi (theArgv[++i]);
      if (theOptions.Repeat < 1) {
        return false;
      }
    } else if (anArg == "--threads" && i + 1 < theArgc) {
      theOptions.Threads = std::atoi (theArgv[++i]);
      if (theOptions.Threads < 0) {
        return false;
      }
    } else if (theOptions.File.empty() && anArg.compare (0, 2, "--") != 0) {
      theOptions.File = anArg;
    } else {
      return false;
    }
  }
  return !theOptions.File.empty();
}

//! The number of instance records (#n=...) of the file's DATA section
//! (IfcbenchForEachRecord).
std::uint64_t CountRecords (boost::string_view theText)
{
  std::uint64_t aCount = 0;
  IfcbenchForEachRecord (theText, [&aCount] (boost::string_view) { ++aCount; });
  return aCount;
}

const char* SchemaName (const IFCRM_Parser& theParser)
{
  const auto* anExtractor = dynamic_cast<const IFCRM_FileHeaderExtractor*> (theParser.HeaderExtractor().get());
  return IFCRM_FileHeaderExtractor::SchemaName (anExtractor ? anExtractor->Version() : 1u);
}

int Read (const Options& theOptions)
{
  // The records are counted on a read-only mapping that is gone before the timed reads,
  // so that the peak memory is the reader's own.
  std::uint64_t aRecords = 0;
  std::size_t aBytes = 0;
  {
    const int aFile = ::open (theOptions.File.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat aStat;
    if (aFile < 0 || ::fstat (aFile, &aStat) != 0) {
      if (aFile >= 0) {
        ::close (aFile);
      }
      std::fprintf (stderr, "ifcbench: cannot open %s\n", theOptions.File.c_str());
      return 1;
    }
    aBytes = static_cast<std::size_t> (aStat.st_size);
    if (aBytes != 0) {
      void* const aMap = ::mmap (nullptr, aBytes, PROT_READ, MAP_PRIVATE, aFile, 0);
      if (aMap == MAP_FAILED) {
        ::close (aFile);
        std::fprintf (stderr, "ifcbench: cannot map %s\n", theOptions.File.c_str());
        return 1;
      }
      aRecords = CountRecords (boost::string_view (static_cast<const char*> (aMap), aBytes));
      ::munmap (aMap, aBytes);
    }
    ::close (aFile);
  }

  const int aThreads = theOptions.Threads == 0 ? oneapi::tbb::this_task_arena::max_concurrency() : theOptions.Threads;
  const oneapi::tbb::global_control aLimit (oneapi::tbb::global_control::max_allowed_parallelism,
                                            static_cast<std::size_t> (std::max (aThreads, 1)));
  const std::shared_ptr<Base_ReaderParametersImpl> aParameters =
    std::allocate_shared<Base_ReaderParametersImpl> (Base_Allocator<Base_ReaderParametersImpl>());
  aParameters->ParallelProcessing() = aThreads > 1;

  InitDrivers();
  const Base_UTF16String aPath (theOptions.File.c_str());
  std::vector<double> aSeconds;
  std::string aSchema;
  std::uint64_t anInstances = 0;
  double aPeakRss = 0.0;
  for (int i = 0; i < theOptions.Repeat; ++i) {
    std::shared_ptr<IFCBase_Model> aModel;
    {
      IFCRM_Parser aParser (aParameters);
      const auto aStart = std::chrono::steady_clock::now();
      const bool isOk = aParser.Parse (aPath);
      const auto aStop = std::chrono::steady_clock::now();
      if (!isOk) {
        std::fprintf (stderr, "ifcbench: reading %s failed\n", theOptions.File.c_str());
        return 1;
      }
      aSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
      aModel = aParser.Model();
      aSchema = SchemaName (aParser);
      anInstances = aModel->Entities().size();
      // the parser goes first, the model when the loop turns: neither is timed
    }
    if (i == 0) {
      // Later reads reuse what the allocator kept of the model before them.
      aPeakRss = IfcbenchPeakRssMb();
    }
  }
  const double aMedian = IfcbenchMedian (aSeconds);
  const double aMb = static_cast<double> (aBytes) / 1.0e6;
  std::printf ("{\"schema\":%s,\"instances\":%llu,\"skipped\":%llu,\"bytes\":%zu,\"seconds\":%.6f,"
               "\"mb_per_s\":%.2f,\"peak_rss_mb\":%.1f,\"threads\":%d}\n",
               IfcbenchJson (aSchema).c_str(), static_cast<unsigned long long> (anInstances),
               static_cast<unsigned long long> (aRecords > anInstances ? aRecords - anInstances : 0), aBytes,
               aMedian, aMedian > 0.0 ? aMb / aMedian : 0.0, aPeakRss, aThreads);
  return 0;
}

}

int IfcbenchGeom (int theArgc, char** theArgv);      // ifcbench_geom.cxx
int IfcbenchRoundtrip (int theArgc, char** theArgv); // ifcbench_roundtrip.cxx
int IfcbenchBim (int theArgc, char** theArgv);       // ifcbench_bim.cxx
int IfcbenchBop (int theArgc, char** theArgv);       // ifcbench_bop.cxx
int IfcbenchExport (int theArgc, char** theArgv);    // ifcbench_export.cxx
int IfcbenchGeomExport (int theArgc, char** theArgv); // ifcbench_geomexport.cxx
int IfcbenchModel (int theArgc, char** theArgv);     // ifcbench_model.cxx
int IfcbenchScaling (int theArgc, char** theArgv);   // ifcbench_scaling.cxx

int main (int theArgc, char** theArgv)
{
  if (theArgc < 2) {
    return Usage();
  }
  // commands that parse their own arguments (each in a source of its own)
  using SubCommand = int (*) (int, char**);
  const std::map<std::string, SubCommand> aSubCommands = {
    {"geom", &IfcbenchGeom}, {"roundtrip", &IfcbenchRoundtrip}, {"bim", &IfcbenchBim}, {"bop", &IfcbenchBop},
    {"export", &IfcbenchExport}, {"geomexport", &IfcbenchGeomExport},
    {"model", &IfcbenchModel}, {"scaling", &IfcbenchScaling}};
  const auto aSubCommand = aSubCommands.find (theArgv[1]);
  if (aSubCommand != aSubCommands.end()) {
    try {
      return aSubCommand->second (theArgc, theArgv);
    } catch (const std::exception& theError) {
      std::fprintf (stderr, "ifcbench: %s\n", theError.what());
      return 1;
    }
  }
  // one entry per command; later commands (roundtrip, ...) are added here
  const std::map<std::string, std::function<int (const Options&)>> aCommands = {{"read", &Read}};
  const auto aCommand = aCommands.find (theArgv[1]);
  Options anOptions;
  if (aCommand == aCommands.end() || !ParseOptions (theArgc, theArgv, anOptions)) {
    return Usage();
  }
  try {
    return aCommand->second (anOptions);
  } catch (const std::exception& theError) {
    std::fprintf (stderr, "ifcbench: %s\n", theError.what());
  } catch (...) {
    std::fprintf (stderr, "ifcbench: unknown exception\n");
  }
  return 1;
}
