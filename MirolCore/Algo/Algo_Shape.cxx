#include <Algo_Shape.hxx>

#include <TopoDS_Iterator.hxx>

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

}
}
