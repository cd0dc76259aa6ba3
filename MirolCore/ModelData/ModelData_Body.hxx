#ifndef ModelData_Body_HeaderFile
#define ModelData_Body_HeaderFile

#include <Base_Export.hxx>
#include <ModelData_Shape.hxx>

namespace mirol {

//! One body of a B-rep representation: its shape and the kind of its content.
class MIROLCORE_EXPORT ModelData_Body
{
public:
  //! The kind of a body, by the highest-dimension content of its shape.
  enum BodyTypeEnum {
    Undefined = 0, //!< no vertex at all (an empty compound)
    Acorn     = 1, //!< vertices only
    Wireframe = 2, //!< edges or wires, no face
    Sheet     = 3, //!< faces or shells, no solid
    Solid     = 4  //!< a solid or a compound solid inside
  };

  ModelData_Body() = default;
  explicit ModelData_Body (const TopoDS_Shape& theShape);

  BodyTypeEnum BodyType() const noexcept { return myType; }
  const ModelData_Shape& Shape() const noexcept { return myShape; }

  //! The kind of theShape's content (Undefined for a null shape).
  static BodyTypeEnum TypeOf (const TopoDS_Shape& theShape);

private:
  ModelData_Shape myShape;
  BodyTypeEnum myType = Undefined;
};

}

#endif
