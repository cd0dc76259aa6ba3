#include <IFCGTopo_Helper.hxx>

#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRep_Builder.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <TopoDS_Iterator.hxx>

#include <utility>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! One level of a depth-first walk: a shape and the iterator over its direct sub-shapes
//! (orientation as inside the parent, location cumulated).
using WalkStack = std::vector<std::pair<TopoDS_Shape, TopoDS_Iterator>>;

void PushForWalk (WalkStack& theStack, const TopoDS_Shape& theShape)
{
  theStack.emplace_back (theShape, TopoDS_Iterator (theShape, Standard_False, Standard_True));
}

bool IsOrientedInside (const TopoDS_Shape& theShape)
{
  const TopAbs_Orientation anOrientation = theShape.Orientation();
  return anOrientation == TopAbs_FORWARD || anOrientation == TopAbs_REVERSED;
}

bool IsToleratedStatus (BRepCheck_Status theStatus)
{
  switch (theStatus) {
    case BRepCheck_NoError:
    case BRepCheck_EmptyWire:
    case BRepCheck_SelfIntersectingWire:
    case BRepCheck_EmptyShell:
    case BRepCheck_UnorientableShape:
    case BRepCheck_NotConnected:
      return true;
    default:
      return false;
  }
}

//! Strips the INTERNAL and EXTERNAL sub-shapes of theShape; answers the number of
//! sub-shapes met by the walk.
int RemoveInternalAndExternalParts (TopoDS_Shape& theShape)
{
  Handle (ShapeBuild_ReShape) aReShape = new ShapeBuild_ReShape();
  bool isChanged = false;
  int aCount = 0;
  WalkStack aStack;
  PushForWalk (aStack, theShape);
  while (!aStack.empty()) {
    TopoDS_Iterator& anIter = aStack.back().second;
    if (!anIter.More()) {
      aStack.pop_back();
      continue;
    }
    const TopoDS_Shape aParent = aStack.back().first;
    // Until the first removal the reshaper holds no record and would answer each
    // sub-shape itself, after a walk of its whole subtree.
    const TopoDS_Shape aChild = isChanged ? aReShape->Apply (anIter.Value(), TopAbs_SHAPE) : anIter.Value();
    anIter.Next();
    ++aCount;
    if (aChild.IsNull()) {
      continue;
    }
    if (IsOrientedInside (aChild)) {
      PushForWalk (aStack, aChild); // invalidates anIter
      continue;
    }
    const TopoDS_Shape aCurrent = aReShape->Apply (aParent, TopAbs_SHAPE);
    const TopoDS_Shape aCopy = CopyWithoutSubShape (aCurrent, aChild);
    if (aCopy.IsNull()) {
      aReShape->Remove (aParent);
    } else {
      aReShape->Replace (aParent, aCopy);
    }
    isChanged = true;
  }
  if (isChanged) {
    theShape = aReShape->Apply (theShape, TopAbs_SHAPE);
  }
  return aCount;
}

//! The walk over the sub-shapes of a shape that the checker refused: each invalid sub-shape
//! must carry tolerated statuses only.
bool HasOnlyToleratedFaults (const TopoDS_Shape& theShape)
{
  BRepCheck_Analyzer anAnalyzer (theShape, Standard_True);
  WalkStack aStack;
  PushForWalk (aStack, theShape);
  while (!aStack.empty()) {
    TopoDS_Iterator& anIter = aStack.back().second;
    if (!anIter.More()) {
      aStack.pop_back();
      continue;
    }
    const TopoDS_Shape aChild = anIter.Value();
    anIter.Next();
    anAnalyzer.Init (aChild, Standard_True);
    if (anAnalyzer.IsValid()) {
      continue;
    }
    const Handle (BRepCheck_Result)& aResult = anAnalyzer.Result (aChild);
    if (aResult.IsNull()) {
      return false;
    }
    for (BRepCheck_ListOfStatus::Iterator aStatus (aResult->Status()); aStatus.More(); aStatus.Next()) {
      if (!IsToleratedStatus (aStatus.Value())) {
        return false;
      }
    }
    if (aChild.ShapeType() != TopAbs_EDGE) {
      PushForWalk (aStack, aChild); // invalidates anIter
    }
  }
  return true;
}

}

TopoDS_Shape CopyWithoutSubShape (const TopoDS_Shape& theParent, const TopoDS_Shape& theChild)
{
  if (theParent.IsNull()) {
    return TopoDS_Shape();
  }
  TopoDS_Shape aCopy = theParent.EmptyCopied();
  BRep_Builder aBuilder;
  int anAdded = 0;
  for (TopoDS_Iterator anIter (theParent, Standard_True, Standard_True); anIter.More(); anIter.Next()) {
    const TopoDS_Shape& aSub = anIter.Value();
    if (aSub.TShape() == theChild.TShape() && aSub.Location() == theChild.Location()
        && !IsOrientedInside (aSub)) {
      continue;
    }
    aBuilder.Add (aCopy, aSub);
    ++anAdded;
  }
  if (theParent.ShapeType() == TopAbs_EDGE && anAdded < 2) {
    return theParent;
  }
  return anAdded > 0 ? aCopy : TopoDS_Shape();
}

bool IFCGTopo_Helper::IsBOPResultValid (TopoDS_Shape& theShape)
{
  if (theShape.IsNull()) {
    return false;
  }
  if (RemoveInternalAndExternalParts (theShape) <= 1 || theShape.IsNull()) {
    return false;
  }
  if (BRepCheck_Analyzer (theShape, Standard_True).IsValid()) {
    return true;
  }
  return HasOnlyToleratedFaults (theShape);
}

}
}
