#include <IFCGTopo_Bop.hxx>

#include <IFCGTopo_Helper.hxx>

#include <Algo_Shape.hxx>
#include <Base_Logger.hxx>

#include <BOPTools_AlgoTools.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepLib.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Solid.hxx>

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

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

//! A box that holds theShape with its tolerances: a face on a plane lies in the box of its
//! edges, which is found from their curves alone; other faces add the box of their surface.
Bnd_Box ShapeBox (const TopoDS_Shape& theShape)
{
  Bnd_Box aBox;
  for (TopExp_Explorer anExp (theShape, TopAbs_FACE); anExp.More(); anExp.Next()) {
    const TopoDS_Face& aFace = TopoDS::Face (anExp.Current());
    TopLoc_Location aLocation;
    const Handle (Geom_Surface)& aSurface = BRep_Tool::Surface (aFace, aLocation);
    if (dynamic_cast<const Geom_Plane*> (aSurface.get()) == nullptr || BRep_Tool::NaturalRestriction (aFace)
        || !TopExp_Explorer (aFace, TopAbs_EDGE).More()) {
      BRepBndLib::Add (aFace, aBox, Standard_False);
    }
  }
  for (TopExp_Explorer anExp (theShape, TopAbs_EDGE); anExp.More(); anExp.Next()) {
    BRepBndLib::Add (anExp.Current(), aBox, Standard_False);
  }
  for (TopExp_Explorer anExp (theShape, TopAbs_VERTEX); anExp.More(); anExp.Next()) {
    BRepBndLib::Add (anExp.Current(), aBox, Standard_False);
  }
  return aBox;
}

//! True when the boxes stay apart by more than theGap along some axis.
bool AreApart (const Bnd_Box& theFirst, const Bnd_Box& theSecond, double theGap)
{
  if (theFirst.IsVoid() || theSecond.IsVoid() || theFirst.IsOpen() || theSecond.IsOpen()) {
    return false;
  }
  double aMin1[3], aMax1[3], aMin2[3], aMax2[3];
  theFirst.Get (aMin1[0], aMin1[1], aMin1[2], aMax1[0], aMax1[1], aMax1[2]);
  theSecond.Get (aMin2[0], aMin2[1], aMin2[2], aMax2[0], aMax2[1], aMax2[2]);
  for (int i = 0; i < 3; ++i) {
    if (aMin2[i] > aMax1[i] + theGap || aMin1[i] > aMax2[i] + theGap) {
      return true;
    }
  }
  return false;
}

//! True when every shell of theSolid is closed and the solid is not inside out.
bool IsBoundedSolid (const TopoDS_Solid& theSolid)
{
  for (TopExp_Explorer aShell (theSolid, TopAbs_SHELL); aShell.More(); aShell.Next()) {
    if (!BRep_Tool::IsClosed (aShell.Current())) {
      return false;
    }
  }
  return !BOPTools_AlgoTools::IsInvertedSolid (theSolid);
}

//! Appends the solids of theShape, a solid or compounds of solids, with the locations and
//! orientations that they have in it, in the order of a walk down the compounds; false when
//! theShape holds anything else.
bool CollectSolids (const TopoDS_Shape& theShape, std::vector<TopoDS_Shape>& theSolids)
{
  if (theShape.ShapeType() == TopAbs_SOLID) {
    theSolids.push_back (theShape);
    return true;
  }
  if (theShape.ShapeType() != TopAbs_COMPOUND) {
    return false;
  }
  for (TopoDS_Iterator anIter (theShape, Standard_True, Standard_True); anIter.More(); anIter.Next()) {
    if (!CollectSolids (anIter.Value(), theSolids)) {
      return false;
    }
  }
  return true;
}

//! True when a cut of theTools from theArgument would give back the argument's solids
//! untouched: the argument is a solid, or compounds of solids, each FORWARD where it stands
//! and bounded (IsBoundedSolid), and every tool, whose solids are bounded too, lies apart
//! from it by more than the fuzzy value. The operation then answers one compound of those
//! solids in the order of a walk down the argument, which theResult is made; the operation
//! itself (the intersection of every pair of sub-shapes of the argument and a tool whose
//! boxes meet, and none do) is not run.
bool CutMissesArgument (const TopoDS_Shape& theArgument, const TopTools_ListOfShape& theTools, double theFuzzyValue,
                        TopoDS_Shape& theResult)
{
  std::vector<TopoDS_Shape> aSolids;
  if (theTools.IsEmpty() || theArgument.IsNull() || !CollectSolids (theArgument, aSolids) || aSolids.empty()) {
    return false;
  }
  const Bnd_Box anArgumentBox = ShapeBox (theArgument);
  const double aGap = 2.0 * theFuzzyValue + Precision::Confusion();
  for (TopTools_ListOfShape::Iterator aTool (theTools); aTool.More(); aTool.Next()) {
    if (aTool.Value().IsNull() || !AreApart (anArgumentBox, ShapeBox (aTool.Value()), aGap)) {
      return false;
    }
  }
  // The boxes tell where bounded solids lie: every shell closed, not inside out (a
  // half-space made of one face holds all on one side of it).
  for (const TopoDS_Shape& aSolid : aSolids) {
    if (aSolid.Orientation() != TopAbs_FORWARD || !IsBoundedSolid (TopoDS::Solid (aSolid))) {
      return false;
    }
  }
  for (TopTools_ListOfShape::Iterator aTool (theTools); aTool.More(); aTool.Next()) {
    for (TopExp_Explorer aSolid (aTool.Value(), TopAbs_SOLID); aSolid.More(); aSolid.Next()) {
      if (!IsBoundedSolid (TopoDS::Solid (aSolid.Current()))) {
        return false;
      }
    }
  }
  theResult = Algo_Shape::MakeCompound (aSolids);
  return true;
}

//! Checks theShape, an operation's answer: true with it (its tolerances harmonised) in
//! theResult, else false with the reason in theReport.
bool AcceptResult (TopoDS_Shape& theShape, TopoDS_Shape& theResult, std::string& theReport, bool theInParallel)
{
  if (!IFCGTopo_Helper::IsBOPResultValid (theShape, theInParallel)) {
    theReport = "Resulting shape is not valid";
    return false;
  }
  UpdateTolerancesByCopy (theShape);
  theResult = theShape;
  return true;
}

//! Runs TheOperation of theArguments with theTools, non-destructive; true with the checked
//! result in theResult, else false with the reason in theReport. A cut whose tools all miss
//! its one argument takes the argument as the operation's answer.
template <class TheOperation>
bool RunChecked (const TopTools_ListOfShape& theArguments, const TopTools_ListOfShape& theTools,
                 TopoDS_Shape& theResult, double theFuzzyValue, bool theInParallel, std::string& theReport)
{
#if defined(__SANITIZE_THREAD__)
  theInParallel = false;
#endif
  TopoDS_Shape aShape;
  if (std::is_same<TheOperation, BRepAlgoAPI_Cut>::value && theArguments.Extent() == 1
      && CutMissesArgument (theArguments.First(), theTools, theFuzzyValue, aShape)) {
    return AcceptResult (aShape, theResult, theReport, theInParallel);
  }
  TheOperation anOperation;
  anOperation.SetArguments (theArguments);
  anOperation.SetTools (theTools);
  anOperation.SetFuzzyValue (theFuzzyValue);
  anOperation.SetNonDestructive (Standard_True);
  anOperation.SetRunParallel (theInParallel);
  anOperation.Build();
  if (!anOperation.IsDone()) {
    std::ostringstream aStream;
    anOperation.DumpErrors (aStream);
    theReport = aStream.str();
    return false;
  }
  aShape = anOperation.Shape();
  return AcceptResult (aShape, theResult, theReport, theInParallel);
}

}

template <class TheOperation>
bool RunBOP (const TopoDS_Shape& theArgument, const TopoDS_Shape& theTool, TopoDS_Shape& theResult,
             double theFuzzyValue, bool theInParallel)
{
  TopTools_ListOfShape aTools;
  aTools.Append (theTool);
  return RunBOP<TheOperation> (theArgument, aTools, theResult, theFuzzyValue, theInParallel);
}

template <class TheOperation>
bool RunBOP (const TopoDS_Shape& theArgument, const TopTools_ListOfShape& theTools, TopoDS_Shape& theResult,
             double theFuzzyValue, bool theInParallel)
{
  std::string aReport;
  try {
    TopTools_ListOfShape anArguments;
    anArguments.Append (theArgument);
    if (RunChecked<TheOperation> (anArguments, theTools, theResult, theFuzzyValue, theInParallel, aReport)) {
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
                const std::vector<double>& theFuzzyValues, TopoDS_Shape& theResult, bool theInParallel)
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
    return RunChecked<BRepAlgoAPI_Cut> (anArguments, aTools, theResult, aFuzzyValue, theInParallel, aReport);
  } catch (const Standard_OutOfMemory&) {
    throw;
  } catch (const Standard_Failure&) {
  }
  return false;
}

template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Cut> (const TopoDS_Shape&, const TopoDS_Shape&, TopoDS_Shape&,
                                                       double, bool);
template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Common> (const TopoDS_Shape&, const TopoDS_Shape&, TopoDS_Shape&,
                                                          double, bool);
template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Fuse> (const TopoDS_Shape&, const TopoDS_Shape&, TopoDS_Shape&,
                                                        double, bool);
template MIROLIFC_EXPORT bool RunBOP<BRepAlgoAPI_Cut> (const TopoDS_Shape&, const TopTools_ListOfShape&,
                                                       TopoDS_Shape&, double, bool);

}
}
