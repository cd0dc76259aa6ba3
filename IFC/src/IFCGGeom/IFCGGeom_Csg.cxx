#include <IFCGGeom_Csg.hxx>

#include <IFCGGeom_Helper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcBlock.hxx>
#include <IFCSchema_IfcRectangularPyramid.hxx>
#include <IFCSchema_IfcRightCircularCone.hxx>
#include <IFCSchema_IfcRightCircularCylinder.hxx>

#include <Base_GeneratorV2.hxx>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeWedge.hxx>

#include <cmath>
#include <vector>

namespace mirol {
namespace internal {

namespace {

//! The smallest length (in millimetres) a primitive is built with.
constexpr double THE_MIN_SIZE = 1e-7;

//! The frame of the primitive's Position; false after a failure message when it is missing.
bool PrimitiveFrame (const IFCSchema_IfcCsgPrimitive3D& thePrimitive, Base_GeneratorV2& theGenerator,
                     const boost::intrusive_ptr<Base_HandledObject>& theSource, gp_Ax2& theFrame)
{
  if (!thePrimitive.Position) {
    AddFailMessage (theGenerator, theSource, "Missing attribute: Position");
    return false;
  }
  theFrame = IFCGGeom_Helper::Convert3DPlacement (*thePrimitive.Position, theGenerator.UnitCoef());
  return true;
}

//! Sizes of a primitive, in the order its entity gives them.
using Sizes = std::vector<double>;

//! True when every size is finite and above the smallest size; a failure message otherwise.
bool ValidSizes (const Sizes& theSizes, Base_GeneratorV2& theGenerator,
                 const boost::intrusive_ptr<Base_HandledObject>& theSource)
{
  for (const double aSize : theSizes) {
    if (!IFCGGeom_Helper::IsLengthInRange (aSize) || !(aSize > THE_MIN_SIZE)) {
      AddFailMessage (theGenerator, theSource, "Invalid dimensions of CSG primitive");
      return false;
    }
  }
  return true;
}

//! The primitive built by theMake on the frame of its Position from theSizes in millimetres
//! (times the generator's unit factor); a null shape after the failure message when the
//! frame is missing or a size is not valid.
template <class TheMake>
TopoDS_Shape MakePrimitive (const IFCSchema_IfcCsgPrimitive3D& thePrimitive, Sizes theSizes,
                            Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theSource,
                            TheMake theMake)
{
  gp_Ax2 aFrame;
  if (!PrimitiveFrame (thePrimitive, theGenerator, theSource, aFrame)) {
    return TopoDS_Shape();
  }
  for (double& aSize : theSizes) {
    aSize *= theGenerator.UnitCoef();
  }
  if (!ValidSizes (theSizes, theGenerator, theSource)) {
    return TopoDS_Shape();
  }
  return theMake (aFrame, theSizes);
}

}

TopoDS_Shape IFCGGeom_Csg::MakeBlock (const IFCSchema_IfcBlock& theBlock, Base_GeneratorV2& theGenerator,
                                      const boost::intrusive_ptr<Base_HandledObject>& theSource)
{
  return MakePrimitive (theBlock, { theBlock.XLength, theBlock.YLength, theBlock.ZLength }, theGenerator, theSource,
                        [] (const gp_Ax2& theFrame, const Sizes& theXYZ) {
                          return BRepPrimAPI_MakeBox (theFrame, theXYZ[0], theXYZ[1], theXYZ[2]).Shape();
                        });
}

TopoDS_Shape IFCGGeom_Csg::MakeRectangularPyramid (const IFCSchema_IfcRectangularPyramid& thePyramid,
                                                   Base_GeneratorV2& theGenerator,
                                                   const boost::intrusive_ptr<Base_HandledObject>& theSource)
{
  return MakePrimitive (
      thePyramid, { thePyramid.XLength, thePyramid.YLength, thePyramid.Height }, theGenerator, theSource,
      [] (const gp_Ax2& theFrame, const Sizes& theABH) {
        const double anA = theABH[0];
        const double aB = theABH[1];
        const double aH = theABH[2];
        // The wedge's own x runs along the frame's Y, its y along Z and its z along X.
        const gp_Ax2 aWedgeFrame (theFrame.Location(), theFrame.XDirection(), theFrame.YDirection());
        return BRepPrimAPI_MakeWedge (aWedgeFrame, aB, aH, anA, aB / 2, anA / 2, aB / 2, anA / 2).Shape();
      });
}

TopoDS_Shape IFCGGeom_Csg::MakeRightCircularCone (const IFCSchema_IfcRightCircularCone& theCone,
                                                  Base_GeneratorV2& theGenerator,
                                                  const boost::intrusive_ptr<Base_HandledObject>& theSource)
{
  return MakePrimitive (theCone, { theCone.BottomRadius, theCone.Height }, theGenerator, theSource,
                        [] (const gp_Ax2& theFrame, const Sizes& theRadiusHeight) {
                          return BRepPrimAPI_MakeCone (theFrame, theRadiusHeight[0], 0.0, theRadiusHeight[1]).Shape();
                        });
}

TopoDS_Shape IFCGGeom_Csg::MakeRightCircularCylinder (const IFCSchema_IfcRightCircularCylinder& theCylinder,
                                                      Base_GeneratorV2& theGenerator,
                                                      const boost::intrusive_ptr<Base_HandledObject>& theSource)
{
  return MakePrimitive (theCylinder, { theCylinder.Radius, theCylinder.Height }, theGenerator, theSource,
                        [] (const gp_Ax2& theFrame, const Sizes& theRadiusHeight) {
                          return BRepPrimAPI_MakeCylinder (theFrame, theRadiusHeight[0], theRadiusHeight[1]).Shape();
                        });
}

}
}
