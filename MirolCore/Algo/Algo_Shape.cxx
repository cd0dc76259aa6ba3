#include <Algo_Shape.hxx>

#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <NCollection_DataMap.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Solid.hxx>

namespace mirol {
namespace internal {

TopoDS_Shape Algo_Shape::TrySimplify (const TopoDS_Shape& theShape)
{
  TopoDS_Shape aShape = theShape;
  while (!aShape.IsNull() && aShape.ShapeType() == TopAbs_COMPOUND) {
    // The iterator composes the compound's location and orientation into its children.
    TopoDS_Iterator anIt (aShape, Standard_True, Standard_True);
    if (!anIt.More()) {
      break;
    }
    const TopoDS_Shape aChild = anIt.Value();
    anIt.Next();
    if (anIt.More()) {
      break;
    }
    aShape = aChild;
  }
  return aShape;
}

TopoDS_Compound Algo_Shape::MakeCompound (const std::vector<TopoDS_Shape>& theShapes)
{
  BRep_Builder aBuilder;
  TopoDS_Compound aCompound;
  aBuilder.MakeCompound (aCompound);
  for (const TopoDS_Shape& aShape : theShapes) {
    aBuilder.Add (aCompound, aShape);
  }
  return aCompound;
}

bool Algo_Shape::IsClosed (const TopoDS_Shell& theShell)
{
  if (theShell.IsNull()) {
    return false;
  }
  // Uses of each edge (by TShape and location) over the faces; a seam is met twice in its face.
  NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> aUses;
  bool hasFace = false;
  for (TopExp_Explorer aFaces (theShell, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
    hasFace = true;
    for (TopExp_Explorer anEdges (aFaces.Current(), TopAbs_EDGE); anEdges.More(); anEdges.Next()) {
      const TopoDS_Shape anEdge = anEdges.Current().Oriented (TopAbs_FORWARD);
      if (int* aCount = aUses.ChangeSeek (anEdge)) {
        ++*aCount;
      } else {
        aUses.Bind (anEdge, 1);
      }
    }
  }
  if (!hasFace) {
    return false;
  }
  for (NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher>::Iterator anIter (aUses); anIter.More();
       anIter.Next()) {
    if (anIter.Value() < 2 && !BRep_Tool::Degenerated (TopoDS::Edge (anIter.Key()))) {
      return false;
    }
  }
  return true;
}

TopoDS_Shape Algo_Shape::OutwardIfClosed (const TopoDS_Shell& theShell)
{
  if (!IsClosed (theShell)) {
    return theShell;
  }
  BRep_Builder aBuilder;
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  aBuilder.Add (aSolid, theShell);
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (aSolid, aProps);
  return aProps.Mass() < 0.0 ? theShell.Reversed() : TopoDS_Shape (theShell);
}

}
}
