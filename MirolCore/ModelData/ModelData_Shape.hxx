#ifndef ModelData_Shape_HeaderFile
#define ModelData_Shape_HeaderFile

#include <Base_Export.hxx>

#include <TopoDS_Shape.hxx>

namespace mirol {

//! A shape of a B-rep representation: a body, or a sub-shape of one. A value; null when
//! it holds no shape.
class MIROLCORE_EXPORT ModelData_Shape
{
public:
  ModelData_Shape() = default;
  explicit ModelData_Shape (const TopoDS_Shape& theShape) : myShape (theShape) {}

  bool IsNull() const noexcept { return myShape.IsNull(); }

  const TopoDS_Shape& ToOCC() const noexcept { return myShape; }
  operator const TopoDS_Shape&() const noexcept { return myShape; }

private:
  TopoDS_Shape myShape;
};

}

#endif
