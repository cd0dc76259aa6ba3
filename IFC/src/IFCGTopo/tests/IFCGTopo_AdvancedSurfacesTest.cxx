// Advanced B-reps on real curves and surfaces (circles, lines, B-spline edge curves, planes,
// cylinders, spheres, B-spline surfaces), checked as converted, without shape healing.

#include "../../IFCGGeom/tests/IFCGGeom_SurfaceRun.hxx"
#include "IFCGTopo_TestShapes.hxx"

#include <IFCG_ParallelFor.hxx>

#include <tbb/task_arena.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_HShape.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

// A tube of outer radius 2, inner radius 1 and height 3 about the Z axis: two annular planar
// faces and two cylindrical faces, each closed by a seam line. The inner cylinder is written
// with its normals pointing away from the axis and SameSense false.
const char* const THE_TUBE = R"(
#1=IFCCARTESIANPOINT((2.,0.,0.));
#2=IFCCARTESIANPOINT((2.,0.,3.));
#3=IFCCARTESIANPOINT((1.,0.,0.));
#4=IFCCARTESIANPOINT((1.,0.,3.));
#5=IFCVERTEXPOINT(#1);
#6=IFCVERTEXPOINT(#2);
#7=IFCVERTEXPOINT(#3);
#8=IFCVERTEXPOINT(#4);
#100=IFCCARTESIANPOINT((0.,0.,0.));
#101=IFCCARTESIANPOINT((0.,0.,3.));
#102=IFCDIRECTION((0.,0.,1.));
#103=IFCAXIS2PLACEMENT3D(#100,#102,$);
#104=IFCAXIS2PLACEMENT3D(#101,#102,$);
#105=IFCVECTOR(#102,1.);
#10=IFCCIRCLE(#103,2.);
#11=IFCCIRCLE(#104,2.);
#12=IFCCIRCLE(#103,1.);
#13=IFCCIRCLE(#104,1.);
#14=IFCLINE(#1,#105);
#15=IFCLINE(#3,#105);
#20=IFCEDGECURVE(#5,#5,#10,.T.);
#21=IFCEDGECURVE(#6,#6,#11,.T.);
#22=IFCEDGECURVE(#7,#7,#12,.T.);
#23=IFCEDGECURVE(#8,#8,#13,.T.);
#24=IFCEDGECURVE(#5,#6,#14,.T.);
#25=IFCEDGECURVE(#7,#8,#15,.T.);
#30=IFCEDGELOOP((#304,#305,#306,#307));
#304=IFCORIENTEDEDGE(*,*,#20,.T.);
#305=IFCORIENTEDEDGE(*,*,#24,.T.);
#306=IFCORIENTEDEDGE(*,*,#21,.F.);
#307=IFCORIENTEDEDGE(*,*,#24,.F.);
#31=IFCEDGELOOP((#300,#301,#302,#303));
#300=IFCORIENTEDEDGE(*,*,#22,.F.);
#301=IFCORIENTEDEDGE(*,*,#25,.T.);
#302=IFCORIENTEDEDGE(*,*,#23,.T.);
#303=IFCORIENTEDEDGE(*,*,#25,.F.);
#32=IFCEDGELOOP((#320));
#320=IFCORIENTEDEDGE(*,*,#20,.F.);
#33=IFCEDGELOOP((#330));
#330=IFCORIENTEDEDGE(*,*,#22,.T.);
#34=IFCEDGELOOP((#340));
#340=IFCORIENTEDEDGE(*,*,#21,.T.);
#35=IFCEDGELOOP((#350));
#350=IFCORIENTEDEDGE(*,*,#23,.F.);
#40=IFCCYLINDRICALSURFACE(#103,2.);
#41=IFCCYLINDRICALSURFACE(#103,1.);
#42=IFCPLANE(#103);
#43=IFCPLANE(#104);
#50=IFCADVANCEDFACE((#500),#40,.T.);
#500=IFCFACEOUTERBOUND(#30,.T.);
#51=IFCADVANCEDFACE((#510),#41,.F.);
#510=IFCFACEOUTERBOUND(#31,.T.);
#52=IFCADVANCEDFACE((#520,#521),#42,.F.);
#520=IFCFACEOUTERBOUND(#32,.T.);
#521=IFCFACEBOUND(#33,.T.);
#53=IFCADVANCEDFACE((#530,#531),#43,.T.);
#530=IFCFACEOUTERBOUND(#34,.T.);
#531=IFCFACEBOUND(#35,.T.);
#60=IFCCLOSEDSHELL((#50,#51,#52,#53));
#70=IFCADVANCEDBREP(#60);
)";

// A solid cylinder of radius 2 and height 3 (#20, #21, #24 of the tube) with a spherical void
// of radius 0.5 about (0, 0, 1.5), as written with its normals outward.
const char* const THE_VOID = R"(
#54=IFCADVANCEDFACE((#520),#42,.F.);
#55=IFCADVANCEDFACE((#530),#43,.T.);
#61=IFCCLOSEDSHELL((#50,#54,#55));
#106=IFCCARTESIANPOINT((0.,0.,1.5));
#107=IFCAXIS2PLACEMENT3D(#106,$,$);
#44=IFCSPHERICALSURFACE(#107,0.5);
#56=IFCADVANCEDFACE((),#44,.T.);
#62=IFCCLOSEDSHELL((#56));
#71=IFCADVANCEDBREPWITHVOIDS(#61,(#62));
)";

// A face on a degree-(1, 1) B-spline surface whose four poles span the rectangle 2 x 3 in
// z = 0, bounded by four straight B-spline edge curves.
const char* const THE_BSPLINE_FACE = R"(
#1=IFCCARTESIANPOINT((0.,0.,0.));
#2=IFCCARTESIANPOINT((2.,0.,0.));
#3=IFCCARTESIANPOINT((2.,3.,0.));
#4=IFCCARTESIANPOINT((0.,3.,0.));
#5=IFCVERTEXPOINT(#1);
#6=IFCVERTEXPOINT(#2);
#7=IFCVERTEXPOINT(#3);
#8=IFCVERTEXPOINT(#4);
#10=IFCBSPLINECURVEWITHKNOTS(1,(#1,#2),.POLYLINE_FORM.,.F.,.F.,(2,2),(0.,2.),.PIECEWISE_BEZIER_KNOTS.);
#11=IFCBSPLINECURVEWITHKNOTS(1,(#2,#3),.POLYLINE_FORM.,.F.,.F.,(2,2),(0.,3.),.PIECEWISE_BEZIER_KNOTS.);
#12=IFCBSPLINECURVEWITHKNOTS(1,(#4,#3),.POLYLINE_FORM.,.F.,.F.,(2,2),(0.,2.),.PIECEWISE_BEZIER_KNOTS.);
#13=IFCBSPLINECURVEWITHKNOTS(1,(#1,#4),.POLYLINE_FORM.,.F.,.F.,(2,2),(0.,3.),.PIECEWISE_BEZIER_KNOTS.);
#20=IFCEDGECURVE(#5,#6,#10,.T.);
#21=IFCEDGECURVE(#6,#7,#11,.T.);
#22=IFCEDGECURVE(#8,#7,#12,.T.);
#23=IFCEDGECURVE(#5,#8,#13,.T.);
#30=IFCEDGELOOP((#31,#32,#33,#34));
#31=IFCORIENTEDEDGE(*,*,#20,.T.);
#32=IFCORIENTEDEDGE(*,*,#21,.T.);
#33=IFCORIENTEDEDGE(*,*,#22,.F.);
#34=IFCORIENTEDEDGE(*,*,#23,.F.);
#40=IFCBSPLINESURFACEWITHKNOTS(1,1,((#1,#4),(#2,#3)),.PLANE_SURF.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),(0.,1.),.PIECEWISE_BEZIER_KNOTS.);
#50=IFCADVANCEDFACE((#51),#40,.T.);
#51=IFCFACEOUTERBOUND(#30,.T.);
)";

TopoDS_Shape PasteShape (const IFCGGeom_SurfaceRun& theRun, std::uint64_t theRank)
{
  const Handle (TopoDS_HShape) aShape = theRun.Paste<TopoDS_HShape> (theRank);
  return aShape.IsNull() ? TopoDS_Shape() : aShape->Shape();
}

}

// In millimetres and in metres: the tube, a valid solid of volume pi (R^2 - r^2) h, and a
// face on a degree-(1, 1) B-spline surface bounded by B-spline edge curves.
TEST (IFCGTopo_AdvancedSurfaces, TubeAndBSplineFace)
{
  const struct
  {
    const char* Name;
    const char* Data;
    std::uint64_t Rank;
    TopAbs_ShapeEnum Type;
    int Dimension;    // of the measure: 3 volume, 2 area
    double Measure;   // in file units
    double Tolerance; // of the measure, in file units
    int Faces;        // -1: not counted
    int Edges;
    int Vertices;
  } aCases[] = {
    {"tube", THE_TUBE, 70, TopAbs_SOLID, 3, M_PI * (4.0 - 1.0) * 3.0, 1e-6, 4, 6, 4},
    {"B-spline face", THE_BSPLINE_FACE, 50, TopAbs_FACE, 2, 6.0, 1e-9, -1, 4, -1},
  };
  for (const auto& aCase : aCases) {
    for (const double aCoef : {1.0, 1000.0}) {
      SCOPED_TRACE (std::string (aCase.Name) + " x" + std::to_string (aCoef));
      const IFCGGeom_SurfaceRun aRun (aCase.Data, aCoef);
      const TopoDS_Shape aShape = PasteShape (aRun, aCase.Rank);
      ASSERT_TRUE (TopoTest_IsValidShape (aShape, aCase.Type));
      const double aScale = std::pow (aCoef, aCase.Dimension);
      EXPECT_NEAR (TopoTest_Measure (aShape, aCase.Dimension), aCase.Measure * aScale, aCase.Tolerance * aScale);
      const std::pair<TopAbs_ShapeEnum, int> aCounts[] = {
        {TopAbs_FACE, aCase.Faces}, {TopAbs_EDGE, aCase.Edges}, {TopAbs_VERTEX, aCase.Vertices}};
      for (const auto& aCount : aCounts) {
        if (aCount.second >= 0) {
          EXPECT_EQ (TopoTest_Count (aShape, aCount.first), aCount.second);
        }
      }
      EXPECT_TRUE (aRun.Messages().empty());
    }
  }
}

// A cylinder with a spherical void: pi R^2 h - 4/3 pi s^3, the void bounding a void whether
// the file writes the sphere's normals outward (SameSense true) or inward.
TEST (IFCGTopo_AdvancedSurfaces, BrepWithVoids)
{
  for (const char* aSense : {".T.", ".F."}) {
    SCOPED_TRACE (aSense);
    std::string aVoid = THE_VOID;
    aVoid.replace (aVoid.find ("#44,.T."), 7, std::string ("#44,") + aSense);
    const IFCGGeom_SurfaceRun aRun (std::string (THE_TUBE) + aVoid);
    const TopoDS_Shape aSolid = PasteShape (aRun, 71);
    ASSERT_TRUE (TopoTest_IsValidShape (aSolid, TopAbs_SOLID));
    EXPECT_NEAR (TopoTest_Volume (aSolid), M_PI * 4.0 * 3.0 - 4.0 / 3.0 * M_PI * 0.125, 1e-6);
    EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_SHELL), 2);
    EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_FACE), 4);
  }
}

// The tube pasted as the B-rep provider pastes a body: the vertex points first on one thread,
// then the faces on eight threads (the edge curves are not pasted ahead), then the B-rep. Fifty
// runs give the serial result every time.
TEST (IFCGTopo_AdvancedSurfacesParallel, TubeFacesOnEightThreads)
{
  const TopoTest_Figures aSerial (PasteShape (IFCGGeom_SurfaceRun (THE_TUBE), 70));
  ASSERT_TRUE (aSerial.Valid);
  const std::vector<std::uint64_t> aFaces{50, 51, 52, 53};
  tbb::task_arena anArena (8);
  for (int aRun = 0; aRun < 50; ++aRun) {
    SCOPED_TRACE (aRun);
    const IFCGGeom_SurfaceRun aParallelRun (THE_TUBE);
    for (const std::uint64_t aPoint : {1u, 2u, 3u, 4u}) {
      Handle (Standard_Transient) aResult;
      PasteEntity (*aParallelRun.Generator, aParallelRun.Entity (aPoint), aResult);
    }
    anArena.execute ([&] {
      IFCG_ParallelFor (0, aFaces.size(), [&] (std::size_t i) {
        Handle (Standard_Transient) aResult;
        PasteEntity (*aParallelRun.Generator, aParallelRun.Entity (aFaces[i]), aResult);
      });
    });
    const TopoTest_Figures aParallel (PasteShape (aParallelRun, 70));
    EXPECT_TRUE (aParallel == aSerial);
    EXPECT_TRUE (aParallelRun.Messages().empty());
  }
}
