// The closed-form area test of faces on planes: it answers true only where the surface
// properties find the face well above a sliver, and leaves the other faces to them.

#include "IFCWGTopo_BodyRun.hxx"

#include <IFCWGTopo_ShapeHelper.hxx>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <gp.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace mirol::internal;

//! The test that the closed form stands in for: the face's area above the confusion
//! tolerance times its box's size.
bool HasAreaByProperties (const TopoDS_Face& theFace)
{
  // The last argument keeps any triangulation out, so the box comes from the geometry alone.
  Bnd_Box aBox;
  BRepBndLib::Add (theFace, aBox, Standard_False);
  GProp_GProps aProps;
  BRepGProp::SurfaceProperties (theFace, aProps);
  // SquareExtent is the squared diagonal, hence the root. For the thin strip below, 1000 by 1e-6,
  // the area is 1e-3 and the bound about 1e-7 * 1000 = 1e-4, so this test still finds an area
  // there; the closed form is expected to leave that face undecided.
  return std::fabs (aProps.Mass()) > Precision::Confusion() * std::sqrt (aBox.SquareExtent());
}

// Turns the shape about a skew axis and moves it far from the origin, so no face stays on a
// coordinate plane and the coordinates are large against the lengths. Without theCopy the result
// keeps the old geometry under a location; with it the geometry itself is rewritten.
TopoDS_Shape Moved (const TopoDS_Shape& theShape, bool theCopy)
{
  gp_Trsf aRotation, aTranslation;
  aRotation.SetRotation (gp_Ax1 (gp::Origin(), gp_Dir (1, 2, 3)), 0.7);
  aTranslation.SetTranslation (gp_Vec (1e5, -2e5, 3e4));
  // The right-hand factor acts first: the shape is turned about the origin, then moved.
  return BRepBuilderAPI_Transform (theShape, aTranslation * aRotation, theCopy).Shape();
}

// A face in the plane z = 0 from its corners. The plane is given and not sought from the wire,
// because corners on one line, as in the sliver, fix no plane.
TopoDS_Face Polygon (std::initializer_list<gp_Pnt> thePoints)
{
  BRepBuilderAPI_MakePolygon aPolygon;
  for (const gp_Pnt& aPoint : thePoints) {
    aPolygon.Add (aPoint);
  }
  // Adds the edge from the last corner to the first, so callers do not repeat the first one.
  aPolygon.Close();
  return BRepBuilderAPI_MakeFace (gp_Pln (gp::Origin(), gp::DZ()), aPolygon.Wire(), Standard_True).Face();
}

} // namespace

TEST (IFCWGTopo_PlanarArea, AgreesWithTheSurfaceProperties)
{
  // The cutter runs from z = -1 to 2, through both sides of the plate. Four walls of the hole join
  // the six faces of the plate, which gives the 10 faces expected below.
  const TopoDS_Shape aPlate = BRepAlgoAPI_Cut (BRepPrimAPI_MakeBox (10, 10, 1).Shape(),
                                              BRepPrimAPI_MakeBox (gp_Pnt (4, 4, -1), 2, 2, 3).Shape())
                                .Shape();
  const TopoDS_Shape aCylinder = BRepPrimAPI_MakeCylinder (2, 5).Shape();
  struct Case
  {
    const char* Name;
    TopoDS_Shape Shape;
    int Clear; // faces told by the closed form
    int All;
  };
  const Case aCases[] = {
    {"box", BRepPrimAPI_MakeBox (1, 2, 3).Shape(), 6, 6},
    {"plate with a hole", aPlate, 10, 10},
    {"moved plate (located)", Moved (aPlate, false), 10, 10},
    {"moved plate (copied)", Moved (aPlate, true), 10, 10},
    {"reversed box", BRepPrimAPI_MakeBox (1, 2, 3).Shape().Reversed(), 6, 6},
    {"cylinder: discs and a side", aCylinder, 0, 3},
    {"sliver", Polygon ({gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), gp_Pnt (2, 0, 0)}), 0, 1},
    {"thin strip", Polygon ({gp_Pnt (0, 0, 0), gp_Pnt (1000, 0, 0), gp_Pnt (1000, 1e-6, 0), gp_Pnt (0, 1e-6, 0)}), 0, 1},
    {"small triangle", Polygon ({gp_Pnt (0, 0, 0), gp_Pnt (1e-3, 0, 0), gp_Pnt (0, 1e-3, 0)}), 1, 1},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    int aClear = 0, anAll = 0;
    for (const TopoDS_Shape& aFace : IFCWGTopo_Children (aCase.Shape, TopAbs_FACE)) {
      ++anAll;
      // The check goes one way: a yes must be borne out by the surface properties, while a no is
      // only left uncounted. The discs of the cylinder show why: they are planar and have an area,
      // but circles bound them, so the closed form does not tell them.
      if (HasClearPlanarArea (TopoDS::Face (aFace))) {
        ++aClear;
        EXPECT_TRUE (HasAreaByProperties (TopoDS::Face (aFace)));
      }
    }
    // The exact count also catches a closed form that says no too often, which the check inside
    // the loop would not notice.
    EXPECT_EQ (aClear, aCase.Clear);
    EXPECT_EQ (anAll, aCase.All);
  }
}

// The loops found once per body stand for the loops of each face in either orientation
// exactly, and the body is faceted when every face is a plane bounded by lines.
TEST (IFCWGTopo_PlanarArea, LoopsFoundOncePerBody)
{
  const TopoDS_Shape aBox = Moved (BRepPrimAPI_MakeBox (1, 2, 3).Shape(), false);
  struct Case
  {
    const char* Name;
    TopoDS_Shape Shape;
    bool Faceted;
  };
  // The last shape is a lone edge: with no face to break the rule, it counts as faceted.
  const Case aCases[] = {
    {"moved box", aBox, true},
    {"reversed box", aBox.Reversed(), true},
    {"cylinder", BRepPrimAPI_MakeCylinder (2, 5).Shape(), false},
    {"no faces", BRepBuilderAPI_MakeEdge (gp::Origin(), gp_Pnt (1, 0, 0)).Edge(), true},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    IFCWGTopo_DriverRun aRun (aCase.Shape, true);
    // The cast is not checked at run time, so the run must have been made with a generator whose
    // context is of this type.
    auto& aContext = *static_cast<IFCWGTopo_GeneratorContext*> (aRun.Generator->Context().get());
    // This call comes before the lookups of single faces below, which are given the same context.
    EXPECT_EQ (FindFaceLoops (aContext, aCase.Shape), aCase.Faceted);
    for (const TopoDS_Shape& aFace : IFCWGTopo_Children (aCase.Shape, TopAbs_FACE)) {
      // The body lists a face in one orientation, yet the loops are asked for in both.
      for (const TopoDS_Shape& anOriented : {aFace, aFace.Reversed()}) {
        mirol::internal::Algo_Shape::PlanarLoops aFound, aMade;
        const bool isFound = FindPlanarLoops (aContext, TopoDS::Face (anOriented), aFound);
        // Both ways must also agree on refusing a face, as for those of the cylinder.
        ASSERT_EQ (isFound, mirol::internal::Algo_Shape::StraightPlanarLoops (TopoDS::Face (anOriented), aMade));
        if (isFound) {
          for (int i = 1; i <= 3; ++i) {
            // Here and below the numbers are compared exactly, with no tolerance, so a sum taken
            // in another order and rounded differently would fail.
            EXPECT_EQ (aFound.VectorArea.Coord (i), aMade.VectorArea.Coord (i));
            EXPECT_EQ (aFound.Closure.Coord (i), aMade.Closure.Coord (i));
          }
          EXPECT_EQ (aFound.Terms, aMade.Terms);
          EXPECT_EQ (aFound.Perimeter, aMade.Perimeter);
          EXPECT_EQ (aFound.Extent, aMade.Extent);
          EXPECT_EQ (aFound.Radius, aMade.Radius);
          EXPECT_EQ (aFound.Tolerance, aMade.Tolerance);
          EXPECT_EQ (aFound.NbEdges, aMade.NbEdges);
        }
      }
    }
  }
}
