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

//! A depth-first walk over the direct sub-shapes of a shape, and over theirs where the walker
//! descends: each is met with its orientation as inside its parent and the location cumulated.
class SubShapeWalk
{
public:
  explicit SubShapeWalk (const TopoDS_Shape& theRoot) { Descend (theRoot); }

  //! The next sub-shape of the innermost level not yet done, and the shape it is in; false
  //! when the walk is over.
  bool Next (TopoDS_Shape& theChild, TopoDS_Shape& theParent)
  {
    while (!myStack.empty()) {
      TopoDS_Iterator& anIter = myStack.back().second;
      if (!anIter.More()) {
        myStack.pop_back();
        continue;
      }
      theParent = myStack.back().first;
      theChild = anIter.Value();
      anIter.Next();
      return true;
    }
    return false;
  }

  //! Walks the direct sub-shapes of theShape before the rest of the current level.
  void Descend (const TopoDS_Shape& theShape)
  {
    myStack.emplace_back (theShape, TopoDS_Iterator (theShape, Standard_False, Standard_True));
  }

private:
  //! The levels: a shape and the iterator over its direct sub-shapes.
  std::vector<std::pair<TopoDS_Shape, TopoDS_Iterator>> myStack;
};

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
  SubShapeWalk aWalk (theShape);
  TopoDS_Shape aChild, aParent;
  while (aWalk.Next (aChild, aParent)) {
    // Until the first removal the reshaper holds no record and would answer each
    // sub-shape itself, after a walk of its whole subtree.
    if (isChanged) {
      aChild = aReShape->Apply (aChild, TopAbs_SHAPE);
    }
    ++aCount;
    if (aChild.IsNull()) {
      continue;
    }
    if (IsOrientedInside (aChild)) {
      aWalk.Descend (aChild);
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
  SubShapeWalk aWalk (theShape);
  TopoDS_Shape aChild, aParent;
  while (aWalk.Next (aChild, aParent)) {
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
      aWalk.Descend (aChild);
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

bool IFCGTopo_Helper::IsBOPResultValid (TopoDS_Shape& theShape, bool theInParallel)
{
  if (theShape.IsNull()) {
    return false;
  }
  if (RemoveInternalAndExternalParts (theShape) <= 1 || theShape.IsNull()) {
    return false;
  }
  if (BRepCheck_Analyzer (theShape, Standard_True, theInParallel).IsValid()) {
    return true;
  }
  return HasOnlyToleratedFaults (theShape);
}

}
}
