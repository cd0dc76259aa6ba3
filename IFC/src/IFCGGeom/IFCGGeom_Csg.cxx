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
#include <initializer_list>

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

//! True when every size is finite and above the smallest size; a failure message otherwise.
bool ValidSizes (std::initializer_list<double> theSizes, Base_GeneratorV2& theGenerator,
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

}

TopoDS_Shape IFCGGeom_Csg::MakeBlock (const IFCSchema_IfcBlock& theBlock, Base_GeneratorV2& theGenerator,
                                      const boost::intrusive_ptr<Base_HandledObject>& theSource)
{
  gp_Ax2 aFrame;
  if (!PrimitiveFrame (theBlock, theGenerator, theSource, aFrame)) {
    return TopoDS_Shape();
  }
  const double aCoef = theGenerator.UnitCoef();
  const double aX = theBlock.XLength * aCoef;
  const double aY = theBlock.YLength * aCoef;
  const double aZ = theBlock.ZLength * aCoef;
  if (!ValidSizes ({aX, aY, aZ}, theGenerator, theSource)) {
    return TopoDS_Shape();
  }
  return BRepPrimAPI_MakeBox (aFrame, aX, aY, aZ).Shape();
}

TopoDS_Shape IFCGGeom_Csg::MakeRectangularPyramid (const IFCSchema_IfcRectangularPyramid& thePyramid,
                                                   Base_GeneratorV2& theGenerator,
                                                   const boost::intrusive_ptr<Base_HandledObject>& theSource)
{
  gp_Ax2 aFrame;
  if (!PrimitiveFrame (thePyramid, theGenerator, theSource, aFrame)) {
    return TopoDS_Shape();
  }
  const double aCoef = theGenerator.UnitCoef();
  const double anA = thePyramid.XLength * aCoef;
  const double aB = thePyramid.YLength * aCoef;
  const double aH = thePyramid.Height * aCoef;
  if (!ValidSizes ({anA, aB, aH}, theGenerator, theSource)) {
    return TopoDS_Shape();
  }
  // The wedge's own x runs along the frame's Y, its y along Z and its z along X.
  const gp_Ax2 aWedgeFrame (aFrame.Location(), aFrame.XDirection(), aFrame.YDirection());
  return BRepPrimAPI_MakeWedge (aWedgeFrame, aB, aH, anA, aB / 2, anA / 2, aB / 2, anA / 2).Shape();
}

TopoDS_Shape IFCGGeom_Csg::MakeRightCircularCone (const IFCSchema_IfcRightCircularCone& theCone,
                                                  Base_GeneratorV2& theGenerator,
                                                  const boost::intrusive_ptr<Base_HandledObject>& theSource)
{
  gp_Ax2 aFrame;
  if (!PrimitiveFrame (theCone, theGenerator, theSource, aFrame)) {
    return TopoDS_Shape();
  }
  const double aCoef = theGenerator.UnitCoef();
  const double aRadius = theCone.BottomRadius * aCoef;
  const double aHeight = theCone.Height * aCoef;
  if (!ValidSizes ({aRadius, aHeight}, theGenerator, theSource)) {
    return TopoDS_Shape();
  }
  return BRepPrimAPI_MakeCone (aFrame, aRadius, 0.0, aHeight).Shape();
}

TopoDS_Shape IFCGGeom_Csg::MakeRightCircularCylinder (const IFCSchema_IfcRightCircularCylinder& theCylinder,
                                                      Base_GeneratorV2& theGenerator,
                                                      const boost::intrusive_ptr<Base_HandledObject>& theSource)
{
  gp_Ax2 aFrame;
  if (!PrimitiveFrame (theCylinder, theGenerator, theSource, aFrame)) {
    return TopoDS_Shape();
  }
  const double aCoef = theGenerator.UnitCoef();
  const double aRadius = theCylinder.Radius * aCoef;
  const double aHeight = theCylinder.Height * aCoef;
  if (!ValidSizes ({aRadius, aHeight}, theGenerator, theSource)) {
    return TopoDS_Shape();
  }
  return BRepPrimAPI_MakeCylinder (aFrame, aRadius, aHeight).Shape();
}

}
}
