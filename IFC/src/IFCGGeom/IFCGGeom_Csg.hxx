#ifndef IFCGGeom_Csg_HeaderFile
#define IFCGGeom_Csg_HeaderFile

#include <Base_HandledObject.hxx>
#include <IFCSchema_Forward.hxx>

#include <TopoDS_Shape.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! The solids of the CSG primitives, built in the frame of the primitive's Position
//! with lengths multiplied by the generator's UnitCoef(). Each answers the solid, or a
//! null shape after reporting a failure on theSource: "Missing attribute: Position"
//! without a Position, "Invalid dimensions of CSG primitive" when a length or radius,
//! once scaled, is not finite or not above 1e-7 mm. A Position that does not convert
//! throws (IFCGGeom_Helper::Convert3DPlacement).
class IFCGGeom_Csg
{
public:
  //! The box [0, XLength] x [0, YLength] x [0, ZLength] of the frame.
  static TopoDS_Shape MakeBlock (const IFCSchema_IfcBlock& theBlock, Base_GeneratorV2& theGenerator,
                                 const boost::intrusive_ptr<Base_HandledObject>& theSource);

  //! The pyramid on the base [0, XLength] x [0, YLength] of the frame's XY plane with its
  //! apex at (XLength / 2, YLength / 2, Height): a wedge whose top has shrunk to a point.
  static TopoDS_Shape MakeRectangularPyramid (const IFCSchema_IfcRectangularPyramid& thePyramid,
                                              Base_GeneratorV2& theGenerator,
                                              const boost::intrusive_ptr<Base_HandledObject>& theSource);

  //! The cone on the circle of BottomRadius about the frame's origin in its XY plane, apex
  //! at Height along Z.
  static TopoDS_Shape MakeRightCircularCone (const IFCSchema_IfcRightCircularCone& theCone,
                                             Base_GeneratorV2& theGenerator,
                                             const boost::intrusive_ptr<Base_HandledObject>& theSource);

  //! The cylinder of Radius about the frame's Z axis, from its XY plane to Height.
  static TopoDS_Shape MakeRightCircularCylinder (const IFCSchema_IfcRightCircularCylinder& theCylinder,
                                                 Base_GeneratorV2& theGenerator,
                                                 const boost::intrusive_ptr<Base_HandledObject>& theSource);
};

}
}

#endif
