#include <IFCGTopo_Bop.hxx>

#include <IFCGTopo_Helper.hxx>

#include <Base_Logger.hxx>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepLib.hxx>
#include <BRepTools_ReShape.hxx>
#include <Standard_Failure.hxx>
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
    TheOperation anOperation;
    TopTools_ListOfShape anArguments;
    TopTools_ListOfShape aTools (theTools);
    anArguments.Append (theArgument);
    anOperation.SetArguments (anArguments);
    anOperation.SetTools (aTools);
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
      aReport = "Resulting shape is not valid";
    } else {
      std::ostringstream aStream;
      anOperation.DumpErrors (aStream);
      aReport = aStream.str();
    }
  } catch (const Standard_Failure& theFailure) {
    aReport = std::string ("exception ") + theFailure.DynamicType()->Name() + ": "
              + (theFailure.GetMessageString() ? theFailure.GetMessageString() : "");
  }
  MIROL_LOG (Base_Logger::Failure, "IFC: BOP failed: " << aReport);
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
