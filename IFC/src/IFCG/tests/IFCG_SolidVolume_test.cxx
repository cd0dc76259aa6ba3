// The volume the solid check measures: the same as the numeric integration of the closed
// shells, whether the faces are planar with straight edges (measured from the edges' ends)
// or not (integrated).

#include <IFCG_SolidCheck.hxx>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace mirol::internal;

// The last argument restricts the integration to closed shells, so an open one contributes
// nothing. The result carries a sign: a reversed solid has a negative volume.
double IntegratedVolume (const TopoDS_Shape& theSolid)
{
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theSolid, aProps, Standard_True);
  return aProps.Mass();
}

TopoDS_Shape Box (double theX, double theY, double theZ, double theDX, double theDY, double theDZ)
{
  return BRepPrimAPI_MakeBox (gp_Pnt (theX, theY, theZ), theDX, theDY, theDZ).Solid();
}

//! An L-shaped prism with a square hole, placed far from the origin and turned.
TopoDS_Shape PrismWithHole()
{
  // The outline has an area of 300 * 100 + 100 * 150 = 45000, and the hole takes away 40 * 40 =
  // 1600. The sweep vector leans sideways, but only its height of 80 counts, so the volume is
  // 43400 * 80 = 3472000.
  BRepBuilderAPI_MakePolygon anOuter;
  for (const auto& aPoint : {gp_Pnt (0, 0, 0), gp_Pnt (300, 0, 0), gp_Pnt (300, 100, 0), gp_Pnt (100, 100, 0),
                             gp_Pnt (100, 250, 0), gp_Pnt (0, 250, 0)}) {
    anOuter.Add (aPoint);
  }
  anOuter.Close();
  // The hole runs clockwise while the outline runs counter-clockwise. MakeFace does not turn an
  // added wire round, so with the same direction it would not bound a hole.
  BRepBuilderAPI_MakePolygon aHole (gp_Pnt (20, 20, 0), gp_Pnt (20, 60, 0), gp_Pnt (60, 60, 0), gp_Pnt (60, 20, 0),
                                    Standard_True);
  BRepBuilderAPI_MakeFace aFace (anOuter.Wire(), Standard_True);
  aFace.Add (aHole.Wire());
  const TopoDS_Shape aPrism = BRepPrimAPI_MakePrism (aFace.Face(), gp_Vec (10, 5, 80)).Shape();
  gp_Trsf aTrsf;
  aTrsf.SetRotation (gp_Ax1 (gp_Pnt (0, 0, 0), gp_Dir (1, 1, 1)), 0.7);
  // Has to follow SetRotation, which sets the translation part as well and would overwrite this
  // one. At such a distance, contributions measured from the origin would be far larger than the
  // volume itself and lose digits when they cancel.
  aTrsf.SetTranslationPart (gp_Vec (123456.0, -65432.0, 3000.0));
  // Without a copy, the rigid move is stored as a location on the shape. The volume code therefore
  // has to apply locations and not read the bare geometry.
  return BRepBuilderAPI_Transform (aPrism, aTrsf, Standard_False).Shape();
}

//! The first solid of theShape.
TopoDS_Shape FirstSolid (const TopoDS_Shape& theShape)
{
  // A boolean operation may return a compound, hence the search. If there is no solid the result
  // is a null shape, which the test stops on.
  TopExp_Explorer anExp (theShape, TopAbs_SOLID);
  return anExp.More() ? anExp.Current() : TopoDS_Shape();
}

//! A solid of theBox's shell less one face: the shell is open and adds nothing.
TopoDS_Shape OpenSolid()
{
  BRep_Builder aBuilder;
  TopoDS_Shell aShell;
  aBuilder.MakeShell (aShell);
  int aCount = 0;
  for (TopExp_Explorer anExp (Box (0, 0, 0, 10, 10, 10), TopAbs_FACE); anExp.More(); anExp.Next()) {
    // Passes over the first face and keeps the other five.
    if (aCount++ > 0) {
      aBuilder.Add (aShell, anExp.Current());
    }
  }
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  aBuilder.Add (aSolid, aShell);
  return aSolid;
}

//! A box with a void: its outer shell and the reversed shell of a smaller box.
TopoDS_Shape BoxWithVoid()
{
  BRep_Builder aBuilder;
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  TopExp_Explorer anOuter (Box (0, 0, 0, 100, 100, 100), TopAbs_SHELL);
  TopExp_Explorer anInner (Box (10, 10, 10, 20, 30, 40), TopAbs_SHELL);
  aBuilder.Add (aSolid, anOuter.Current());
  // The reversal makes the inner shell count as negative: 1000000 - 20 * 30 * 40 = 976000. Without
  // it the void would be added.
  aBuilder.Add (aSolid, anInner.Current().Reversed());
  return aSolid;
}

}

TEST (IFCG_SolidVolume, EqualsTheIntegratedVolume)
{
  // The shapes are built by functions, so each one is made inside the loop under the trace with
  // its name. The reversed box expects -6000, the flat box 1000 * 1000 * 1e-6 = 1 and the open
  // shell 0.
  const std::vector<std::pair<std::string, std::function<TopoDS_Shape()>>> aCases = {
    {"box", [] { return Box (-5, 2, 7, 10, 20, 30); }},
    {"reversed box", [] { return Box (0, 0, 0, 10, 20, 30).Reversed(); }},
    {"flat box", [] { return Box (0, 0, 0, 1000, 1000, 1e-6); }},
    {"turned prism with a hole, far from the origin", [] { return PrismWithHole(); }},
    {"box less a through box and a blind box (split faces with their own curves)",
     [] {
       // The first tool spans y from -10 to 290 and passes right through the 200 deep box; the
       // second starts at y = 50 and leaves 50 standing. That removes 300 * 200 * 400 + 200 * 150
       // * 400 = 36000000 of 600000000.
       TopoDS_Shape aCut = BRepAlgoAPI_Cut (Box (0, 0, 0, 1000, 200, 3000), Box (100, -10, 500, 300, 300, 400)).Shape();
       return FirstSolid (BRepAlgoAPI_Cut (aCut, Box (600, 50, 1000, 200, 200, 400)).Shape());
     }},
    {"box with a void", [] { return BoxWithVoid(); }},
    {"open shell", [] { return OpenSolid(); }},
    {"cylinder (integrated)", [] { return BRepPrimAPI_MakeCylinder (50, 200).Solid(); }},
    {"box less a cylinder (integrated)",
     [] {
       // The cylinder sticks out of the box at both ends, from z = -10 to 190, so no tool face
       // lies in a face of the box.
       const TopoDS_Shape aCylinder = BRepPrimAPI_MakeCylinder (gp_Ax2 (gp_Pnt (50, 50, -10), gp_Dir (0, 0, 1)), 20, 200);
       return FirstSolid (BRepAlgoAPI_Cut (Box (0, 0, 0, 100, 100, 100), aCylinder).Shape());
     }},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.first);
    const TopoDS_Shape aSolid = aCase.second();
    ASSERT_FALSE (aSolid.IsNull());
    const double anExpected = IntegratedVolume (aSolid);
    // The tolerance grows with the volume. The small constant is what remains for the open shell,
    // where the expected value is 0.
    EXPECT_NEAR (IFCG_SolidVolume (aSolid), anExpected, 1e-9 * std::abs (anExpected) + 1e-12);
  }
}
