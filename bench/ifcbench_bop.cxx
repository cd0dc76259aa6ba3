// ifcbench bop [--repeat N]
//
// Times one box-minus-box cut on one thread, N times each (default 20): the bare operation
// (non-destructive, fuzzy value 1e-7) and the checked run of RunBOP (the same operation, the
// result check and the tolerance update). Prints one JSON line
//   {"repeat":..,"bare_ms":..,"checked_ms":..,"ratio":..}
// with the medians of both and their ratio.

#include "ifcbench_Common.hxx"

#include <IFCGTopo_Bop.hxx>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopTools_ListOfShape.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace mirol::internal;

namespace {

bool BareCut (const TopoDS_Shape& theArgument, const TopoDS_Shape& theTool, TopoDS_Shape& theResult)
{
  BRepAlgoAPI_Cut anOperation;
  TopTools_ListOfShape anArguments, aTools;
  anArguments.Append (theArgument);
  aTools.Append (theTool);
  anOperation.SetArguments (anArguments);
  anOperation.SetTools (aTools);
  anOperation.SetFuzzyValue (1e-7);
  anOperation.SetNonDestructive (Standard_True);
  anOperation.Build();
  if (!anOperation.IsDone()) {
    return false;
  }
  theResult = anOperation.Shape();
  return true;
}

}

int IfcbenchBop (int theArgc, char** theArgv)
{
  int aRepeat = 20;
  for (int i = 2; i < theArgc; ++i) {
    if (std::strcmp (theArgv[i], "--repeat") == 0 && i + 1 < theArgc) {
      aRepeat = std::atoi (theArgv[++i]);
    } else {
      aRepeat = 0;
      break;
    }
  }
  if (aRepeat < 1) {
    std::fprintf (stderr, "usage: ifcbench bop [--repeat N]\n");
    return 2;
  }
  const TopoDS_Shape aBlock = BRepPrimAPI_MakeBox (gp_Pnt (0, 0, 0), gp_Pnt (10, 10, 10)).Shape();
  const TopoDS_Shape aTool = BRepPrimAPI_MakeBox (gp_Pnt (2, 2, 2), gp_Pnt (8, 8, 12)).Shape();
  using Clock = std::chrono::steady_clock;
  std::vector<double> aBare, aChecked;
  for (int i = 0; i < aRepeat; ++i) {
    // alternate the two so that both see the same state of caches and allocator
    TopoDS_Shape aResult;
    Clock::time_point aStart = Clock::now();
    if (!BareCut (aBlock, aTool, aResult)) {
      std::fprintf (stderr, "ifcbench: the bare cut failed\n");
      return 1;
    }
    aBare.push_back (std::chrono::duration<double, std::milli> (Clock::now() - aStart).count());
    aResult.Nullify();
    aStart = Clock::now();
    if (!RunBOP<BRepAlgoAPI_Cut> (aBlock, aTool, aResult, 1e-7)) {
      std::fprintf (stderr, "ifcbench: the checked cut failed\n");
      return 1;
    }
    aChecked.push_back (std::chrono::duration<double, std::milli> (Clock::now() - aStart).count());
  }
  const double aBareMs = IfcbenchMedian (aBare);
  const double aCheckedMs = IfcbenchMedian (aChecked);
  std::printf ("{\"repeat\":%d,\"bare_ms\":%.3f,\"checked_ms\":%.3f,\"ratio\":%.3f}\n", aRepeat, aBareMs, aCheckedMs,
               aBareMs > 0.0 ? aCheckedMs / aBareMs : 0.0);
  return 0;
}
