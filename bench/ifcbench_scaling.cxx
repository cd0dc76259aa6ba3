// ifcbench scaling [--repeat N]
//
// How the conversion time of one item grows with its size, on files made here: an extruded
// closed profile of 1,000 / 10,000 / 100,000 points (an indexed poly curve round a wavy
// circle), and a block with 50 / 100 / 200 / 400 nested boolean differences (each level
// cuts one more small block from the previous level's result). Prints one JSON line per
// size: {"case":..,"size":n,"seconds":..,"per_unit_us":..,"volume":..,"failures":..}; seconds
// is the median over N repeats (default 1) of the paste of the item alone (reading excluded),
// each with a fresh generator. per_unit_us is seconds / n in microseconds: for a conversion
// of O(n log n) it grows no faster than log n.

#include "bench_CountOption.hxx"

#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <Base_Allocator.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_Logger.hxx>
#include <Base_UTF16String.hxx>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_HShape.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace mirol;
using namespace mirol::internal;

const char* const THE_HEAD = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                             "FILE_NAME('scaling.ifc','2026-01-01T00:00:00',(''),(''),'','','');\n"
                             "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
                             "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
                             "#5=IFCDIRECTION((0.,0.,1.));\n";
const char* const THE_TAIL = "ENDSEC;\nEND-ISO-10303-21;\n";

//! Item #13: a profile of theCount points extruded by 100.
std::string ProfileFile (int theCount)
{
  std::ostringstream aText;
  aText << THE_HEAD << "#10=IFCCARTESIANPOINTLIST2D((";
  char aBuffer[64];
  for (int i = 0; i < theCount; ++i) {
    const double anAngle = 2.0 * M_PI * i / theCount;
    const double aRadius = 1000.0 + 50.0 * std::sin (7.0 * anAngle);
    std::snprintf (aBuffer, sizeof (aBuffer), "%s(%.6f,%.6f)", i > 0 ? "," : "", aRadius * std::cos (anAngle),
                   aRadius * std::sin (anAngle));
    aText << aBuffer;
  }
  aText << "),$);\n#11=IFCINDEXEDPOLYCURVE(#10,(IFCLINEINDEX((";
  for (int i = 1; i <= theCount; ++i) {
    aText << i << ",";
  }
  aText << "1))),$);\n#12=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#11);\n"
        << "#13=IFCEXTRUDEDAREASOLID(#12,#2,#5,100.);\n"
        << THE_TAIL;
  return aText.str();
}

//! Item #13: theDepth nested differences, each cutting a 1 x 6 x 10 block from the top of
//! a (2 theDepth + 2) x 10 x 10 block.
std::string NestedFile (int theDepth)
{
  std::ostringstream aText;
  aText << THE_HEAD << "#20=IFCBLOCK(#2," << 2 * theDepth + 2 << ".,10.,10.);\n";
  int aPrevious = 20;
  for (int i = 0; i < theDepth; ++i) {
    const int aBase = 1000 + 10 * i;
    aText << "#" << aBase << "=IFCCARTESIANPOINT((" << 2 * i + 1 << ".5,2.,5.));\n"
          << "#" << aBase + 1 << "=IFCAXIS2PLACEMENT3D(#" << aBase << ",$,$);\n"
          << "#" << aBase + 2 << "=IFCBLOCK(#" << aBase + 1 << ",1.,6.,10.);\n"
          << "#" << (i + 1 == theDepth ? 13 : aBase + 3) << "=IFCBOOLEANRESULT(.DIFFERENCE.,#" << aPrevious << ",#"
          << aBase + 2 << ");\n";
    aPrevious = aBase + 3;
  }
  aText << THE_TAIL;
  return aText.str();
}

struct Run
{
  double Seconds = 0.0;
  double Volume = 0.0;
  std::size_t Failures = 0;
};

Run ConvertItem13 (const std::string& theText)
{
  char aPath[] = "/tmp/ifcbench-scaling-XXXXXX";
  const int aFile = ::mkstemp (aPath);
  if (aFile < 0) {
    throw std::runtime_error ("cannot make a temporary file");
  }
  ::close (aFile);
  std::ofstream (aPath, std::ios::binary) << theText;
  const std::shared_ptr<IFC_ReaderParametersImpl> aParameters = std::make_shared<IFC_ReaderParametersImpl>();
  IFCRM_Parser aParser (aParameters);
  const bool isRead = aParser.Parse (Base_UTF16String (aPath));
  ::unlink (aPath);
  if (!isRead) {
    throw std::runtime_error ("the generated file does not read");
  }
  const auto anEntry = aParser.Model()->Entities().find (13);
  if (anEntry == aParser.Model()->Entities().end()) {
    throw std::runtime_error ("no item #13");
  }
  const boost::shared_ptr<Base_GeneratorV2> aGenerator =
    IFCG_GeneratorHelper::Create (Base_UTF16String(), aParameters, nullptr, 1e-5, 1.0, 1.0);
  Handle (Standard_Transient) aResult;
  const auto aStart = std::chrono::steady_clock::now();
  PasteEntity (*aGenerator, anEntry->Entity, aResult);
  Run aRun;
  aRun.Seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
  const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (aResult);
  if (!aShape.IsNull()) {
    GProp_GProps aProps;
    BRepGProp::VolumeProperties (aShape->Shape(), aProps);
    aRun.Volume = aProps.Mass();
  }
  for (const Base_GeneratorV2::Message& aMessage : aGenerator->Messages()) {
    aRun.Failures += aMessage.Gravity == Message_Fail ? 1 : 0;
  }
  return aRun;
}

void Measure (const char* theCase, int theSize, const std::string& theText, int theRepeat)
{
  std::vector<Run> aRuns;
  for (int i = 0; i < theRepeat; ++i) {
    aRuns.push_back (ConvertItem13 (theText));
  }
  std::sort (aRuns.begin(), aRuns.end(), [] (const Run& theA, const Run& theB) { return theA.Seconds < theB.Seconds; });
  const Run& aMedian = aRuns[aRuns.size() / 2];
  std::printf ("{\"case\":\"%s\",\"size\":%d,\"seconds\":%.4f,\"per_unit_us\":%.2f,\"volume\":%.6g,\"failures\":%zu}\n",
               theCase, theSize, aMedian.Seconds, aMedian.Seconds / theSize * 1e6, aMedian.Volume, aMedian.Failures);
  std::fflush (stdout);
}

}

int IfcbenchScaling (int theArgc, char** theArgv)
{
  int aRepeat = 1;
  if (!BenchParseCountOption (theArgc, theArgv, 2, "--repeat", aRepeat)) {
    std::fprintf (stderr, "usage: ifcbench scaling [--repeat N]\n");
    return 2;
  }
  Base_Logger::GlobalInstance().SetConsoleOutput (false);
  InitDrivers();
  for (const int aCount : {1000, 10000, 100000}) {
    Measure ("profile", aCount, ProfileFile (aCount), aRepeat);
  }
  for (const int aDepth : {50, 100, 200, 400}) {
    Measure ("nested_differences", aDepth, NestedFile (aDepth), aRepeat);
  }
  return 0;
}
