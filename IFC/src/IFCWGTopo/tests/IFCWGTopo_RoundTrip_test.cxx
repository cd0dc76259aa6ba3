// Solids written by the body converter and read back by the read side, in millimetres
// and radians and in metres and degrees: each comes back a valid solid of the same volume.

#include "IFCWGTopo_BodyRun.hxx"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Precision.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <regex>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! A face in the XZ plane bounded by a cubic B-spline from (100, 0, 0) to (150, 0, 200)
//! and three lines.
TopoDS_Face BSplineProfile()
{
  const Handle (Geom_BSplineCurve) aCurve =
    IFCGGeom_OneSpanBSpline ({ gp_Pnt (100, 0, 0), gp_Pnt (160, 0, 50), gp_Pnt (110, 0, 120), gp_Pnt (150, 0, 200) });
  BRepBuilderAPI_MakeWire aWire;
  aWire.Add (BRepBuilderAPI_MakeEdge (aCurve).Edge());
  aWire.Add (BRepBuilderAPI_MakeEdge (gp_Pnt (150, 0, 200), gp_Pnt (50, 0, 200)).Edge());
  aWire.Add (BRepBuilderAPI_MakeEdge (gp_Pnt (50, 0, 200), gp_Pnt (50, 0, 0)).Edge());
  aWire.Add (BRepBuilderAPI_MakeEdge (gp_Pnt (50, 0, 0), gp_Pnt (100, 0, 0)).Edge());
  return BRepBuilderAPI_MakeFace (aWire.Wire(), Standard_True).Face();
}

TopoDS_Shape Mirrored (const TopoDS_Shape& theShape)
{
  gp_Trsf aMirror;
  aMirror.SetMirror (gp_Ax2 (gp_Pnt (10, 0, 0), gp_Dir (1, 1, 0)));
  return BRepBuilderAPI_Transform (theShape, aMirror, Standard_True).Shape();
}

TopoDS_Shape FilletedBox()
{
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (100, 80, 60).Shape();
  BRepFilletAPI_MakeFillet aFillet (aBox);
  for (TopExp_Explorer anEdges (aBox, TopAbs_EDGE); anEdges.More(); anEdges.Next()) {
    aFillet.Add (10.0, TopoDS::Edge (anEdges.Current()));
  }
  return aFillet.Shape();
}

//! A disk of radius 30 in the XZ plane centred at (100, 0, 0).
TopoDS_Face Disk()
{
  const gp_Circ aCircle (gp_Ax2 (gp_Pnt (100, 0, 0), gp_Dir (0, 1, 0)), 30.0);
  return BRepBuilderAPI_MakeFace (BRepBuilderAPI_MakeWire (BRepBuilderAPI_MakeEdge (aCircle).Edge()).Wire()).Face();
}

//! A ring: the disk swept along the whole circle of radius 100 about the Z axis.
TopoDS_Shape SweptRing()
{
  const gp_Circ aPath (gp_Ax2 (gp_Pnt (0, 0, 0), gp_Dir (0, 0, 1)), 100.0);
  const TopoDS_Wire aSpine = BRepBuilderAPI_MakeWire (BRepBuilderAPI_MakeEdge (aPath).Edge()).Wire();
  return BRepOffsetAPI_MakePipe (aSpine, Disk()).Shape();
}

//! A wall 5000 x 200 x 3000 with a round window and a door cut through, and an arc wall
//! (a quarter ring 200 thick) with an opening.
TopoDS_Shape CutWall()
{
  const TopoDS_Shape aWall = BRepPrimAPI_MakeBox (5000, 200, 3000).Shape();
  const TopoDS_Shape aWindow =
    BRepPrimAPI_MakeCylinder (gp_Ax2 (gp_Pnt (1000, -10, 1500), gp_Dir (0, 1, 0)), 400, 220).Shape();
  const TopoDS_Shape aDoor = BRepPrimAPI_MakeBox (gp_Pnt (3000, -10, -10), 900, 220, 2110).Shape();
  return BRepAlgoAPI_Cut (BRepAlgoAPI_Cut (aWall, aWindow).Shape(), aDoor).Shape();
}

TopoDS_Shape ArcWall()
{
  const gp_Ax2 anAxes (gp_Pnt (0, 0, 0), gp_Dir (0, 0, 1));
  const TopoDS_Shape aRing = BRepAlgoAPI_Cut (BRepPrimAPI_MakeCylinder (anAxes, 5200, 3000, M_PI / 2).Shape(),
                                              BRepPrimAPI_MakeCylinder (anAxes, 5000, 3000, M_PI / 2).Shape())
                               .Shape();
  const TopoDS_Shape anOpening = BRepPrimAPI_MakeBox (gp_Pnt (3000, 3000, 800), 1000, 1000, 1200).Shape();
  return BRepAlgoAPI_Cut (aRing, anOpening).Shape();
}

TopoDS_Shape FirstSolid (const TopoDS_Shape& theShape)
{
  return TopExp_Explorer (theShape, TopAbs_SOLID).Current();
}

}

TEST (IFCWGTopo_RoundTrip, SolidsComeBackWithTheirVolume)
{
  const gp_Ax2 anAxes (gp_Pnt (10, 20, 30), gp_Dir (0, 0, 1));
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (100, 200, 300).Shape();
  const TopoDS_Shape aCylinder = BRepPrimAPI_MakeCylinder (anAxes, 50, 200).Shape();
  const TopoDS_Shape aCone = BRepPrimAPI_MakeCone (anAxes, 50, 20, 100).Shape();
  const TopoDS_Shape aSphere = BRepPrimAPI_MakeSphere (anAxes, 80).Shape();
  const TopoDS_Shape aTorus = BRepPrimAPI_MakeTorus (anAxes, 100, 30).Shape();
  struct Case
  {
    const char* Name;
    TopoDS_Shape Shape;
    double Tolerance = 1e-9; //!< of volume and area, relative
  };
  const Case aCases[] = {
    { "box", aBox },
    { "cylinder", aCylinder },
    { "cone", aCone },
    { "sphere", aSphere },
    { "torus", aTorus },
    { "revolved B-spline", BRepPrimAPI_MakeRevol (BSplineProfile(), gp_Ax1 (gp_Pnt (0, 0, 0), gp_Dir (0, 0, 1))).Shape() },
    { "prism of a B-spline", BRepPrimAPI_MakePrism (BSplineProfile(), gp_Vec (0, 100, 0)).Shape() },
    { "mirrored cylinder", Mirrored (aCylinder) },
    { "mirrored cone", Mirrored (aCone) },
    { "mirrored sphere", Mirrored (aSphere) },
    { "mirrored torus", Mirrored (aTorus) },
    { "box minus an inner box",
      BRepAlgoAPI_Cut (aBox, BRepPrimAPI_MakeBox (gp_Pnt (20, 20, 20), 50, 50, 50).Shape()).Shape() },
    { "box with a drilled hole",
      BRepAlgoAPI_Cut (aBox, BRepPrimAPI_MakeCylinder (gp_Ax2 (gp_Pnt (50, 100, -10), gp_Dir (0, 0, 1)), 20, 400).Shape())
        .Shape() },
    { "filleted box", FilletedBox() },
    { "ring swept along a whole circle", SweptRing() },
    { "whole circle revolved", BRepPrimAPI_MakeRevol (Disk(), gp_Ax1 (gp_Pnt (0, 0, 0), gp_Dir (0, 0, 1))).Shape() },
    { "wall with a round window and a door", CutWall() },
    { "arc wall with an opening", ArcWall() },
    { "box fused with a cylinder",
      BRepAlgoAPI_Fuse (aBox, BRepPrimAPI_MakeCylinder (gp_Ax2 (gp_Pnt (100, 100, 0), gp_Dir (0, 0, 1)), 60, 400).Shape())
        .Shape() },
    { "box in common with a sphere",
      BRepAlgoAPI_Common (aBox, BRepPrimAPI_MakeSphere (gp_Pnt (50, 100, 150), 120).Shape()).Shape(), 1e-6 },
  };
  struct Units
  {
    Base_LengthUnit Unit;
    double AngleCoef;
  };
  for (const Units& aUnits : { Units { Base_LU_Millimeter, 1.0 }, Units { Base_LU_Meter, M_PI / 180.0 } }) {
    for (const Case& aCase : aCases) {
      const TopoDS_Shape aSolid = FirstSolid (aCase.Shape);
      ASSERT_FALSE (aSolid.IsNull()) << aCase.Name;
      const IFCWGTopo_Measure aBefore (aSolid);
      ASSERT_TRUE (aBefore.Valid) << aCase.Name;
      IFCWGTopo_BodyRun aRun (aSolid, aUnits.Unit, aUnits.AngleCoef);
      const auto anItem = boost::dynamic_pointer_cast<IFCSchema_IfcManifoldSolidBrep> (aRun.Convert());
      ASSERT_TRUE (anItem) << aCase.Name << " " << aUnits.Unit;
      for (const std::string& aMessage : aRun.Messages()) {
        EXPECT_NE (aMessage.find ("ailed"), 0u) << aCase.Name << ": " << aMessage;
      }
      const IFCWGTopo_Measure anAfter (aRun.ReadBack());
      EXPECT_TRUE (anAfter.Valid) << aCase.Name << " " << aUnits.Unit;
      EXPECT_NEAR (anAfter.Volume, aBefore.Volume, aCase.Tolerance * aBefore.Volume) << aCase.Name << " " << aUnits.Unit;
      EXPECT_NEAR (anAfter.Area, aBefore.Area, aCase.Tolerance * aBefore.Area) << aCase.Name << " " << aUnits.Unit;
    }
  }
}

TEST (IFCWGTopo_RoundTrip, FaceOnATrimmedSurfaceIsWrittenOnItsBasis)
{
  // Half a cylinder of radius 50 and height 200 on a rectangular trimmed surface, as a
  // sheet and as the faces of a solid (the half cylinder closed by two half disks and a
  // rectangle).
  const Handle (Geom_CylindricalSurface) aCylinder = new Geom_CylindricalSurface (gp_Ax3 (gp::XOY()), 50.0);
  const Handle (Geom_RectangularTrimmedSurface) aTrimmed =
    new Geom_RectangularTrimmedSurface (aCylinder, 0.0, M_PI, 0.0, 200.0);
  const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (aTrimmed, Precision::Confusion()).Face();
  const IFCWGTopo_Measure aBefore (aFace);
  for (const Base_LengthUnit aUnit : { Base_LU_Millimeter, Base_LU_Meter }) {
    IFCWGTopo_BodyRun aRun (aFace, aUnit, aUnit == Base_LU_Meter ? M_PI / 180.0 : 1.0);
    ASSERT_TRUE (aRun.Convert()) << aUnit;
    const std::string aText = aRun.Text();
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCRECTANGULARTRIMMEDSURFACE"), 0) << aText;
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCCYLINDRICALSURFACE"), 1) << aText;
    const IFCWGTopo_Measure anAfter (aRun.ReadBack());
    EXPECT_TRUE (anAfter.Valid) << aUnit;
    EXPECT_NEAR (anAfter.Area, aBefore.Area, 1e-9 * aBefore.Area) << aUnit;
    EXPECT_NEAR (anAfter.Area, M_PI * 50.0 * 200.0, 1e-6) << aUnit;
  }
}

TEST (IFCWGTopo_RoundTrip, StraightEdgesOfFacesOnCylindersAreWrittenOnBSplines)
{
  // A quarter cylinder: the two straight edges of its curved face are written on degree-1
  // B-splines of three poles, the five others (the axis and the caps' radii) on lines. A whole cylinder
  // keeps its seam (used twice by its face) on a line.
  const gp_Ax2 anAxes (gp_Pnt (10, 20, 30), gp_Dir (0, 0, 1));
  const struct
  {
    TopoDS_Shape Solid;
    int Splines;
    int Lines;
  } aCases[] = {
    { FirstSolid (BRepPrimAPI_MakeCylinder (anAxes, 50, 200, M_PI / 2).Shape()), 2, 5 },
    { FirstSolid (BRepPrimAPI_MakeCylinder (anAxes, 50, 200).Shape()), 0, 1 },
  };
  for (const auto& aCase : aCases) {
    const IFCWGTopo_Measure aBefore (aCase.Solid);
    IFCWGTopo_BodyRun aRun (aCase.Solid);
    ASSERT_TRUE (aRun.Convert());
    const std::string aText = aRun.Text();
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCBSPLINECURVEWITHKNOTS"), aCase.Splines) << aText;
    // Degree 1, three poles: knot multiplicities (2, 1, 2).
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCBSPLINECURVEWITHKNOTS") == 0, aText.find (".U.,(2,1,2),") == std::string::npos)
      << aText;
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCLINE"), aCase.Lines) << aText;
    const IFCWGTopo_Measure anAfter (aRun.ReadBack());
    EXPECT_TRUE (anAfter.Valid);
    EXPECT_NEAR (anAfter.Volume, aBefore.Volume, 1e-9 * aBefore.Volume);
    EXPECT_NEAR (anAfter.Area, aBefore.Area, 1e-9 * aBefore.Area);
  }
}

TEST (IFCWGTopo_RoundTrip, CoordinatesBeyondTheReadBoundFailOnWriting)
{
  // The read side takes no coordinate of 1E14 mm or more: a solid reaching it is not
  // written (it would come back collapsed), one just inside comes back whole.
  for (const double aLength : { 1e15, 1e14 }) {
    IFCWGTopo_BodyRun aRun (BRepPrimAPI_MakeBox (aLength, 100, 100).Shape());
    EXPECT_FALSE (aRun.Convert()) << aLength;
    const std::vector<std::string> aMessages = aRun.Messages();
    EXPECT_NE (std::find (aMessages.begin(), aMessages.end(), "Vertex coordinate beyond 1E14 mm"), aMessages.end())
      << aLength;
    EXPECT_NE (std::find (aMessages.begin(), aMessages.end(), "Failed to convert body contents"), aMessages.end())
      << aLength;
  }
  const TopoDS_Shape aLong = BRepPrimAPI_MakeBox (gp_Pnt (-4e13, 0, 0), 8e13, 100, 100).Shape();
  IFCWGTopo_BodyRun aRun (aLong);
  ASSERT_TRUE (aRun.Convert());
  const IFCWGTopo_Measure anAfter (aRun.ReadBack());
  EXPECT_TRUE (anAfter.Valid);
  EXPECT_NEAR (anAfter.Volume, 8e17, 1e-6 * 8e17);
}

TEST (IFCWGTopo_RoundTrip, VerticesOffTheirCurvesWithinTheBRepToleranceAreTaken)
{
  // A drilled box as written, its vertices then moved off their circles and lines: 5e-6 mm
  // (as a B-rep made by booleans holds them) comes back valid with its volume; 1e-3 mm is
  // beyond what the read side takes as an edge's end.
  const TopoDS_Shape aDrilled = FirstSolid (BRepAlgoAPI_Cut (
    BRepPrimAPI_MakeBox (100, 200, 300).Shape(),
    BRepPrimAPI_MakeCylinder (gp_Ax2 (gp_Pnt (50, 100, -10), gp_Dir (0, 0, 1)), 20, 400).Shape()).Shape());
  const IFCWGTopo_Measure aBefore (aDrilled);
  IFCWGTopo_BodyRun aRun (aDrilled);
  ASSERT_TRUE (aRun.Convert());
  for (const double anOffset : { 5e-6, 1e-3 }) {
    std::string aText = aRun.Text();
    int aMoved = 0;
    const std::string aWritten = aText;
    const std::regex aVertex ("IFCVERTEXPOINT\\(#([0-9]+)\\)");
    for (std::sregex_iterator anIter (aWritten.begin(), aWritten.end(), aVertex), anEnd; anIter != anEnd; ++anIter) {
      const std::string aPoint = "#" + (*anIter)[1].str() + "=IFCCARTESIANPOINT((";
      const std::size_t aPos = aText.find (aPoint);
      ASSERT_NE (aPos, std::string::npos);
      const std::size_t aStart = aPos + aPoint.size();
      const std::size_t aComma = aText.find (',', aStart);
      char aValue[64];
      std::snprintf (aValue, sizeof (aValue), "%.9f", std::stod (aText.substr (aStart, aComma - aStart)) + anOffset);
      aText.replace (aStart, aComma - aStart, aValue);
      ++aMoved;
    }
    EXPECT_GT (aMoved, 8);
    IFCGGeom_SurfaceRun aBack (aText, aRun.UnitCoef(), aRun.AngleCoef());
    const Handle (TopoDS_HShape) aShape = aBack.Paste<TopoDS_HShape> (2);
    const std::vector<std::string> aMessages = aBack.Messages();
    const bool isRefused = std::find (aMessages.begin(), aMessages.end(),
                                      "Failed to project vertices on curve for IfcEdgeCurve") != aMessages.end();
    if (anOffset < 1e-4) {
      ASSERT_FALSE (aShape.IsNull());
      const IFCWGTopo_Measure anAfter (aShape->Shape());
      EXPECT_TRUE (anAfter.Valid);
      EXPECT_NEAR (anAfter.Volume, aBefore.Volume, 1e-6 * aBefore.Volume);
      EXPECT_FALSE (isRefused);
    } else {
      EXPECT_TRUE (isRefused);
    }
  }
}
