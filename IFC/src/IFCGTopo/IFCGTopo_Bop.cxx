#include <IFCGTopo_Bop.hxx>

#include <IFCGTopo_Helper.hxx>

#include <Base_Logger.hxx>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepLib.hxx>
#include <BRepTools_ReShape.hxx>
#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>
#include <TopTools_ListOfShape.hxx>

#include <sstream>
#include <string>

namespace mirol {
namespace internal {

namespace {

//! Raises the tolerances of theShape's sub-shapes so that a vertex is not tighter than its
//! edges and an edge not tighter than its faces. The sub-shapes that must change are
//! replaced by copies (the result of a non-destructive operation shares its unmodified
//! sub-shapes with the operands, which other threads may be reading).
void UpdateTolerancesByCopy (TopoDS_Shape& theShape)
{
  BRepTools_ReShape aReShape;
  BRepLib::UpdateTolerances (theShape, aReShape, Standard_False);
  theShape = aReShape.Apply (theShape);
}

//! Runs TheOperation of theArguments with theTools, non-destructive; true with the checked
//! result in theResult, else false with the reason in theReport.
template <class TheOperation>
bool RunChecked (const TopTools_ListOfShape& theArguments, const TopTools_ListOfShape& theTools,
                 TopoDS_Shape& theResult, double theFuzzyValue, std::string& theReport)
{
  TheOperation anOperation;
  anOperation.SetArguments (theArguments);
  anOperation.SetTools (theTools);
  anOperation.SetFuzzyValue (theFuzzyValue);
  anOperation.SetNonDestructive (Standard_True);
  anOperation.Build();
  if (anOperation.IsDone()) {
    TopoDS_Shape aShape = anOperation.Shape();
    if (IFCGTopo_Helper::IsBOPResultValid (aShape)) {
      UpdateTolerancesByCopy (aShape);
      theResult = aShape;
      return true;
    }
    theReport = "Resulting shape is not valid";
  } else {
    std::ostringstream aStream;
    anOperation.DumpErrors (aStream);
    theReport = aStream.str();
  }
  return false;
}

}

template <class TheOperation>
bool RunBOP (const TopoDS_Shape& theArgument, const TopoDS_Shape& theTool, TopoDS_Shape& theResult,
             double theFuzzyValue)
{
  TopTools_ListOfShape aTools;
  aTools.Append (theTool);
  return RunBOP<TheOperation> (theArgument, aTools, theResult, theFuzzyValue);
}

template <class TheOperation>
bool RunBOP (const TopoDS_Shape& theArgument, const TopTools_ListOfShape& theTools, TopoDS_Shape& theResult,
             double theFuzzyValue)
{
  std::string aReport;
  try {
    TopTools_ListOfShape anArguments;
    anArguments.Append (theArgument);
    if (RunChecked<TheOperation> (anArguments, theTools, theResult, theFuzzyValue, aReport)) {
      return true;
    }
  } catch (const Standard_Failure& theFailure) {
    aReport = std::string ("exception ") + theFailure.DynamicType()->Name() + ": "
              + (theFailure.GetMessageString() ? theFailure.GetMessageString() : "");
  }
  MIROL_LOG (Base_Logger::Failure, "IFC: BOP failed: " << aReport);
  return false;
}

bool RunCutAll (const TopoDS_Shape& theArgument, const std::vector<TopoDS_Shape>& theTools,
                const std::vector<double>& theFuzzyValues, TopoDS_Shape& theResult)
{
  TopTools_ListOfShape anArguments, aTools;
  anArguments.Append (theArgument);
  double aFuzzyValue = 0.0;
  for (std::size_t i = 0; i < theTools.size() && i < theFuzzyValues.size(); ++i) {
    if (theTools[i].IsNull()) {
      continue;
    }
    if (!aTools.IsEmpty() && theFuzzyValues[i] != aFuzzyValue) {
      return false;
    }
    aFuzzyValue = theFuzzyValues[i];
    aTools.Append (theTools[i]);
  }
  if (aTools.Extent() < 2) {
    return false;
  }
  std::string aReport;
  try {
    return RunChecked<BRepAlgoAPI_Cut> (anArguments, aTools, theResult, aFuzzyValue, aReport);
  } catch (const Standard_OutOfMemory&) {
    throw;
  } catch (const Standard_Failure&) {
  }
  return false;
}

template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Cut> (const TopoDS_Shape&, const TopoDS_Shape&, TopoDS_Shape&,
                                                       double);
template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Common> (const TopoDS_Shape&, const TopoDS_Shape&, TopoDS_Shape&,
                                                          double);
template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Fuse> (const TopoDS_Shape&, const TopoDS_Shape&, TopoDS_Shape&,
                                                        double);
template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Cut> (const TopoDS_Shape&, const TopTools_ListOfShape&,
                                                       TopoDS_Shape&, double);

}
}
