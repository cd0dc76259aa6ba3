// topobench: timing of faceted B-rep conversion the way the B-rep provider does it (a
// program, not a test): poly loops pasted on one thread, then the faces, serially or in
// parallel, then the B-rep.
//   topobench [--threads N] [--repeat N] [--grid N]
#include <Base_GeneratorV2.hxx>
#include <IFCBase_Model.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCG_Paste.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCSchema_IfcFace.hxx>
#include <IFCSchema_IfcFacetedBrep.hxx>
#include <IFCSchema_IfcPolyLoop.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_HShape.hxx>

#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <unistd.h>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! A closed block whose top and bottom are grids of theGrid x theGrid quads and whose sides
//! are strips of theGrid quads each: 2 theGrid^2 + 4 theGrid faces.
std::string BlockFile (int theGrid)
{
  std::ostringstream aData;
  int aNumber = 0;
  // Numbers the points from 1, with i running fastest, then j, then k. For a grid of 2 the point
  // (1, 2, 1) is 1 + (3 + 2) * 3 + 1 = 17, and the last one, (2, 2, 1), is 18. Faces that meet at
  // a corner name the same point instance.
  auto aPoint = [&] (int i, int j, int k) { return 1 + ((k * (theGrid + 1)) + j) * (theGrid + 1) + i; };
  for (int k = 0; k < 2; ++k) {
    for (int j = 0; j <= theGrid; ++j) {
      for (int i = 0; i <= theGrid; ++i) {
        // The "." after each integer makes it a STEP real. The layers lie at z = 0 and z = 5.
        aData << "#" << aPoint (i, j, k) << "=IFCCARTESIANPOINT((" << i << ".," << j << ".," << k * 5 << ".));\n";
      }
    }
  }
  // First number after the points: 2 * 23 * 23 + 1 = 1059 for a grid of 22.
  aNumber = aPoint (theGrid, theGrid, 1) + 1;
  std::vector<int> aFaces;
  // Each face takes three consecutive numbers (loop, bound, face) and has a loop of its own, so
  // the file holds as many loops as faces. Only the face's number is kept, for the shell.
  auto aFace = [&] (int a, int b, int c, int d) {
    aData << "#" << aNumber << "=IFCPOLYLOOP((#" << a << ",#" << b << ",#" << c << ",#" << d << "));\n";
    aData << "#" << aNumber + 1 << "=IFCFACEOUTERBOUND(#" << aNumber << ",.T.);\n";
    aData << "#" << aNumber + 2 << "=IFCFACE((#" << aNumber + 1 << "));\n";
    aFaces.push_back (aNumber + 2);
    aNumber += 3;
  };
  for (int j = 0; j < theGrid; ++j) {
    for (int i = 0; i < theGrid; ++i) {
      // The corners run counter-clockwise seen from outside, so the top's normal is +Z. The bottom
      // below takes them in the opposite order for -Z, and the four side strips also face
      // outwards. A new face must keep this, as every bound is written with .T.
      aFace (aPoint (i, j, 1), aPoint (i + 1, j, 1), aPoint (i + 1, j + 1, 1), aPoint (i, j + 1, 1));
      aFace (aPoint (i, j, 0), aPoint (i, j + 1, 0), aPoint (i + 1, j + 1, 0), aPoint (i + 1, j, 0));
    }
  }
  for (int s = 0; s < theGrid; ++s) {
    aFace (aPoint (s, 0, 0), aPoint (s + 1, 0, 0), aPoint (s + 1, 0, 1), aPoint (s, 0, 1));
    aFace (aPoint (theGrid, s, 0), aPoint (theGrid, s + 1, 0), aPoint (theGrid, s + 1, 1), aPoint (theGrid, s, 1));
    aFace (aPoint (s + 1, theGrid, 0), aPoint (s, theGrid, 0), aPoint (s, theGrid, 1), aPoint (s + 1, theGrid, 1));
    aFace (aPoint (0, s + 1, 0), aPoint (0, s, 0), aPoint (0, s, 1), aPoint (0, s + 1, 1));
  }
  // aNumber is now past the last face: for a grid of 22, 1059 + 3 * 1056 = 4227 is the shell and
  // 4228 the B-rep.
  aData << "#" << aNumber << "=IFCCLOSEDSHELL((";
  for (std::size_t f = 0; f < aFaces.size(); ++f) {
    aData << (f ? ",#" : "#") << aFaces[f];
  }
  aData << "));\n#" << aNumber + 1 << "=IFCFACETEDBREP(#" << aNumber << ");\n";
  return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
         "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n" + aData.str() + "ENDSEC;\nEND-ISO-10303-21;\n";
}

double Seconds (std::chrono::steady_clock::time_point theStart)
{
  return std::chrono::duration<double> (std::chrono::steady_clock::now() - theStart).count();
}

// Sorts its own copy. An even count gives the upper of the two middle values, index 2 of 4. The
// list must not be empty, which main ensures by keeping aRepeat at 1 or more.
double Median (std::vector<double> theValues)
{
  std::sort (theValues.begin(), theValues.end());
  return theValues[theValues.size() / 2];
}

}

int main (int theArgc, char** theArgv)
{
  int aThreads = 8, aRepeat = 5, aGrid = 22;
  // Options are read in name and value pairs. An unknown pair is skipped, and so is a last
  // argument without a value. Text that is not a number reads as 0 and is raised to 1.
  for (int i = 1; i + 1 < theArgc; i += 2) {
    if (std::strcmp (theArgv[i], "--threads") == 0) {
      aThreads = std::max (1, std::atoi (theArgv[i + 1]));
    } else if (std::strcmp (theArgv[i], "--repeat") == 0) {
      aRepeat = std::max (1, std::atoi (theArgv[i + 1]));
    } else if (std::strcmp (theArgv[i], "--grid") == 0) {
      aGrid = std::max (1, std::atoi (theArgv[i + 1]));
    }
  }
  char aPath[] = "/tmp/topobenchXXXXXX";
  const int aFile = mkstemp (aPath);
  if (aFile < 0) {
    return 1;
  }
  close (aFile);
  // The temporary stream is flushed and closed at the end of this statement, before the parser
  // opens the path.
  std::ofstream (aPath) << BlockFile (aGrid);
  InitDrivers();
  IFCRM_Parser aParser;
  const bool isRead = aParser.Parse (Base_UTF16String (aPath));
  // Removed before the result is tested, so a failed read leaves no file behind either.
  std::remove (aPath);
  if (!isRead) {
    return 1;
  }
  std::vector<boost::intrusive_ptr<Base_HandledObject>> aLoops, aFaces;
  boost::intrusive_ptr<Base_HandledObject> aBrep;
  for (const auto& anEntry : aParser.Model()->Entities()) {
    // Compares the exact dynamic class, so an instance of a derived class would not be collected.
    const std::type_info& aType = typeid (*anEntry.Entity);
    const boost::intrusive_ptr<Base_HandledObject> anEntity (anEntry.Entity.get());
    if (aType == typeid (IFCSchema_IfcPolyLoop)) {
      aLoops.push_back (anEntity);
    } else if (aType == typeid (IFCSchema_IfcFace)) {
      aFaces.push_back (anEntity);
    } else if (aType == typeid (IFCSchema_IfcFacetedBrep)) {
      aBrep = anEntity;
    }
  }
  // Caps the concurrency of the parallel face loop at aThreads.
  oneapi::tbb::task_arena anArena (aThreads);
  std::vector<double> aLoopTimes, aSerialTimes, aParallelTimes;
  bool isValid = true;
  double aVolume = 0.0;
  for (int aRun = 0; aRun < aRepeat; ++aRun) {
    // Each repeat makes a serial and a parallel pass, each with a new generator, so neither starts
    // with what the other has converted.
    for (const bool isParallel : {false, true}) {
      const auto aGenerator = IFCG_GeneratorHelper::Create (Base_UTF16String ("block"), std::make_shared<IFC_ReaderParametersImpl>(),
                                                            nullptr, 1e-7, 1.0, 1.0);
      auto aStart = std::chrono::steady_clock::now();
      for (const auto& aLoop : aLoops) {
        Handle (Standard_Transient) aResult;
        PasteEntity (*aGenerator, aLoop, aResult);
      }
      // Both passes paste the loops on this thread, but only the serial one records the time,
      // giving one sample per repeat.
      if (!isParallel) {
        aLoopTimes.push_back (Seconds (aStart));
      }
      aStart = std::chrono::steady_clock::now();
      // aResult is local to the call, so parallel calls do not write to a common handle. The
      // outcome of a loop or face paste is not looked at here; only the B-rep below decides
      // isValid.
      const auto aBody = [&] (std::size_t i) {
        Handle (Standard_Transient) aResult;
        PasteEntity (*aGenerator, aFaces[i], aResult);
      };
      if (isParallel) {
        anArena.execute ([&] { IFCG_ParallelFor (0, aFaces.size(), aBody, oneapi::tbb::simple_partitioner()); });
        aParallelTimes.push_back (Seconds (aStart));
      } else {
        for (std::size_t i = 0; i < aFaces.size(); ++i) {
          aBody (i);
        }
        aSerialTimes.push_back (Seconds (aStart));
      }
      // From here on nothing is timed.
      Handle (Standard_Transient) aResult;
      if (!PasteEntity (*aGenerator, aBrep, aResult)) {
        isValid = false;
        continue;
      }
      const TopoDS_Shape aSolid = Handle (TopoDS_HShape)::DownCast (aResult)->Shape();
      // Once false, isValid stays false, and later solids are no longer checked.
      isValid = isValid && BRepCheck_Analyzer (aSolid).IsValid();
      GProp_GProps aProps;
      BRepGProp::VolumeProperties (aSolid, aProps);
      // Overwritten by each pass, so the last converted B-rep's volume is printed, or 0 if none
      // converted. The block itself measures 5 * theGrid^2, 2420 for a grid of 22.
      aVolume = aProps.Mass();
    }
  }
  const double aSerial = Median (aSerialTimes), aParallel = Median (aParallelTimes);
  // ms_per_face comes from the serial median: 0.2112 s over 1056 faces gives 0.2. With a parallel
  // median of 0.0528 s the speedup is 4. Neither figure includes the loops or the B-rep.
  std::cout << "{\"faces\":" << aFaces.size() << ",\"loops_seconds\":" << Median (aLoopTimes)
            << ",\"faces_serial_seconds\":" << aSerial << ",\"faces_parallel_seconds\":" << aParallel
            << ",\"ms_per_face\":" << 1000.0 * aSerial / aFaces.size() << ",\"speedup\":" << aSerial / aParallel
            << ",\"threads\":" << aThreads << ",\"valid\":" << (isValid ? "true" : "false") << ",\"volume\":" << aVolume
            << "}" << std::endl;
  return isValid ? 0 : 1;
}
