// Closed shells turned outward (the polyhedron's volume in closed form, else the volume
// properties) and the sums of a face's straight planar loops.

#include <Algo_Shape.hxx>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mirol::internal::Algo_Shape;

// Gives a null shell if theShape has none; the test asserts against that before it uses the shell.
TopoDS_Shell FirstShell (const TopoDS_Shape& theShape)
{
  TopExp_Explorer aShells (theShape, TopAbs_SHELL);
  return aShells.More() ? TopoDS::Shell (aShells.Current()) : TopoDS_Shell();
}

//! The volume that the volume properties give the solid of theShell.
double VolumeOf (const TopoDS_Shape& theShell)
{
  // The shell is wrapped in a solid of its own, and its orientation decides the sign of the
  // result: a box of 1 x 2 x 3 gives 6 when its faces look outward and -6 when they look inward.
  BRep_Builder aBuilder;
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  aBuilder.Add (aSolid, theShell);
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (aSolid, aProps);
  return aProps.Mass();
}

TopoDS_Shape Transformed (const TopoDS_Shape& theShape, const gp_Trsf& theTrsf, bool theCopy)
{
  // Without a copy, a rigid motion is kept as a location on the shared geometry; with one, the
  // geometry itself is rebuilt. The cases need both forms.
  return BRepBuilderAPI_Transform (theShape, theTrsf, theCopy).Shape();
}

} // namespace

TEST (Algo_Shape, OutwardIfClosed)
{
  gp_Trsf aFar;
  // The rotation has to come first, since SetRotation also sets the translation part and would
  // wipe out one set earlier.
  aFar.SetRotation (gp_Ax1 (gp_Pnt(), gp_Dir (1, 1, 0)), 0.4);
  aFar.SetTranslationPart (gp_Vec (2e5, -1e5, 5e4));
  gp_Trsf aMirror;
  // Mirrors in the plane x = 1, so x becomes 2 - x and the plate's span of 0 to 10 becomes -8 to
  // 2.
  aMirror.SetMirror (gp_Ax2 (gp_Pnt (1, 0, 0), gp_Dir (1, 0, 0)));
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (1, 2, 3).Shape();
  // The cutting box runs from z = -1 to z = 2, past both sides of the plate, so the hole goes
  // right through. Top and bottom each get an inner loop, and the volume is 100 - 4 = 96.
  const TopoDS_Shape aPlate = BRepAlgoAPI_Cut (BRepPrimAPI_MakeBox (10, 10, 1).Shape(),
                                              BRepPrimAPI_MakeBox (gp_Pnt (4, 4, -1), 2, 2, 3).Shape())
                                .Shape();
  const TopoDS_Shape aCylinder = BRepPrimAPI_MakeCylinder (2, 5).Shape();
  struct Case
  {
    const char* Name;
    TopoDS_Shell Shell;
  };
  const Case aCases[] = {
    {"box", FirstShell (aBox)},
    {"box turned inward", TopoDS::Shell (FirstShell (aBox).Reversed())},
    {"plate with a hole", FirstShell (aPlate)},
    {"plate inward", TopoDS::Shell (FirstShell (aPlate).Reversed())},
    {"far box, located", FirstShell (Transformed (aBox, aFar, false))},
    {"far box inward, copied", TopoDS::Shell (FirstShell (Transformed (aBox, aFar, true)).Reversed())},
    {"mirrored plate, copied", FirstShell (Transformed (aPlate, aMirror, true))},
    {"cylinder inward", TopoDS::Shell (FirstShell (aCylinder).Reversed())},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    ASSERT_FALSE (aCase.Shell.IsNull());
    ASSERT_TRUE (Algo_Shape::IsClosed (aCase.Shell));
    const TopoDS_Shape anOutward = Algo_Shape::OutwardIfClosed (aCase.Shell);
    // IsSame ignores orientation: the shell may be turned, but not rebuilt or moved.
    EXPECT_TRUE (anOutward.IsSame (aCase.Shell));
    EXPECT_GT (VolumeOf (anOutward), 0.);
    // The orientation is kept exactly when the volume was positive already, so an outward shell
    // must not be turned for nothing.
    EXPECT_EQ (anOutward.Orientation() == aCase.Shell.Orientation(), VolumeOf (aCase.Shell) > 0.);
  }
}

TEST (Algo_Shape, StraightPlanarLoops)
{
  // A box's faces: their vector areas point outward and sum to nought, their sizes are
  // the faces' areas; the cylinder's faces are no straight planar loops.
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (gp_Pnt (5, 5, 5), 1, 2, 3).Shape();
  const gp_XYZ aCentre (5.5, 6, 6.5);
  gp_XYZ aSum (0, 0, 0);
  double anArea = 0.;
  for (TopExp_Explorer aFaces (aBox, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
    Algo_Shape::PlanarLoops aLoops;
    ASSERT_TRUE (Algo_Shape::StraightPlanarLoops (TopoDS::Face (aFaces.Current()), aLoops));
    EXPECT_EQ (aLoops.NbEdges, 4);
    EXPECT_NEAR (aLoops.Closure.Modulus(), 0., 1e-12);
    // Any point of the plane would do in place of its location, because a shift within the plane
    // is perpendicular to the vector area.
    EXPECT_GT (aLoops.VectorArea.Dot (aLoops.Plane.Location().XYZ() - aCentre), 0.);
    aSum += aLoops.VectorArea;
    anArea += aLoops.VectorArea.Modulus();
  }
  EXPECT_NEAR (aSum.Modulus(), 0., 1e-12);
  // The three pairs of faces have areas 2, 6 and 3, together 22.
  EXPECT_NEAR (anArea, 2. * (1 * 2 + 2 * 3 + 1 * 3), 1e-12);
  for (TopExp_Explorer aFaces (BRepPrimAPI_MakeCylinder (2, 5).Shape(), TopAbs_FACE); aFaces.More(); aFaces.Next()) {
    Algo_Shape::PlanarLoops aLoops;
    // The lateral face is not planar; the two discs are, but their edge is a circle.
    EXPECT_FALSE (Algo_Shape::StraightPlanarLoops (TopoDS::Face (aFaces.Current()), aLoops));
  }
}
