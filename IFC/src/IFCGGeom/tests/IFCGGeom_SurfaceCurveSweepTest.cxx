// Surface-curve swept solids over planes: the directrix in the plane's parameters (scaled
// once, and only under the solid), trim parameters, the placement and the failure texts.
#include "IFCGGeom_SweptTestSupport.hxx"

#include <IFCGGeom_SurfaceCurveSweep.hxx>

#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace mirol {
namespace {

using namespace internal;

//! The solid #1 swept along #20 on the plane #30 with the given start parameter and
//! position; profile #10 is the 1 x 1 rectangle centred on its origin.
std::string Solid (const std::string& theStart = "$", const std::string& thePosition = "$",
                   const std::string& theProfile = "#10", const std::string& theDirectrix = "#20",
                   const std::string& theSurface = "#30")
{
  return "#1=IFCSURFACECURVESWEPTAREASOLID(" + theProfile + "," + thePosition + "," + theDirectrix + "," + theStart +
         ",$," + theSurface + ");"
         "#10=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.);"
         "#30=IFCPLANE(#31);#31=IFCAXIS2PLACEMENT3D(#32,$,$);#32=IFCCARTESIANPOINT((0.,0.,0.));"
         "#40=IFCAXIS2PLACEMENT3D(#41,$,$);#41=IFCCARTESIANPOINT((0.,0.,100.));";
}

//! #20: the straight 2D polyline from (0, 0) to (5, 0).
const std::string THE_DIRECTRIX = "#20=IFCPOLYLINE((#21,#22));#21=IFCCARTESIANPOINT((0.,0.));#22=IFCCARTESIANPOINT((5.,0.));";

int SolidCount (const TopoDS_Shape& theShape)
{
  TopTools_IndexedMapOfShape aMap;
  TopExp::MapShapes (theShape, TopAbs_SOLID, aMap);
  return aMap.Extent();
}

void ExpectSolid (const TopoDS_Shape& theShape, double theVolume, const std::array<double, 6>& theBox)
{
  ASSERT_FALSE (theShape.IsNull());
  EXPECT_TRUE (BRepCheck_Analyzer (theShape, true).IsValid());
  EXPECT_EQ (SolidCount (theShape), 1);
  EXPECT_NEAR (IFCGGeom_Volume (theShape), theVolume, 1e-6 * theVolume);
  if (theBox == std::array<double, 6>()) {
    return; // no box given
  }
  double aBounds[6];
  const Bnd_Box aBox = IFCGGeom_Box (theShape);
  aBox.Get (aBounds[0], aBounds[1], aBounds[2], aBounds[3], aBounds[4], aBounds[5]);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR (aBounds[i], theBox[i], 1e-6 * std::sqrt (aBox.SquareExtent())) << "bound " << i;
  }
}

//! The end point of the last segment of a 2D chain result.
gp_Pnt2d ChainEnd (const Handle (Standard_Transient)& theResult)
{
  const Handle (TColGeom2d_HArray1OfCurve) aChain = Handle (TColGeom2d_HArray1OfCurve)::DownCast (theResult);
  if (aChain.IsNull() || aChain->Length() == 0) {
    return gp_Pnt2d (-1, -1);
  }
  const Handle (Geom2d_Curve)& aLast = aChain->Value (aChain->Upper());
  return aLast->Value (aLast->LastParameter());
}

TEST (IFCGGeom_SurfaceCurveSweep, SolidsOnPlanes)
{
  struct Case
  {
    const char* Name;
    std::string Data;
    double Coef;
    const char* Schema;
    double Volume;
    std::array<double, 6> Box;
  };
  // The profile's x runs along the plane's normal, its y to the right of the directrix.
  const std::vector<Case> aCases = {
      {"along a polyline of length 5 in metres", Solid() + THE_DIRECTRIX, 1000.0, "IFC4", 5e9,
       {0, -500, -500, 5000, 500, 500}},
      {"placed at (0, 0, 100)", Solid ("$", "#40") + THE_DIRECTRIX, 1.0, "IFC4", 5.0, {0, -0.5, 99.5, 5, 0.5, 100.5}},
      {"StartParam 2 as a real trims the chain", Solid ("2.") + THE_DIRECTRIX, 1.0, "IFC4", 3.0,
       {2, -0.5, -0.5, 5, 0.5, 0.5}},
      {"StartParam 2 as a parameter value trims the chain", Solid ("IFCPARAMETERVALUE(2.)") + THE_DIRECTRIX, 1.0,
       "IFC4X3", 3.0, {2, -0.5, -0.5, 5, 0.5, 0.5}},
      {"StartParam as a length measure counts as absent", Solid ("IFCNONNEGATIVELENGTHMEASURE(2.)") + THE_DIRECTRIX,
       1.0, "IFC4X3", 5.0, {0, -0.5, -0.5, 5, 0.5, 0.5}},
      {"a right-angle corner", Solid() + "#20=IFCPOLYLINE((#21,#22,#23));#21=IFCCARTESIANPOINT((0.,0.));"
                                         "#22=IFCCARTESIANPOINT((5.,0.));#23=IFCCARTESIANPOINT((5.,4.));",
       1.0, "IFC4", 9.0, {0, -0.5, -0.5, 5.5, 4, 0.5}},
      // The section belongs at the start of a closed spine, not at its end.
      {"a closed ring in metres", Solid() + "#20=IFCPOLYLINE((#21,#22,#23,#24,#21));#21=IFCCARTESIANPOINT((0.,0.));"
                                            "#22=IFCCARTESIANPOINT((5.,0.));#23=IFCCARTESIANPOINT((5.,4.));"
                                            "#24=IFCCARTESIANPOINT((0.,4.));",
       1000.0, "IFC4", 18e9, {-500, -500, -500, 5500, 4500, 500}},
      {"a closed ring of the parapet in metres, off-centre profile",
       Solid ("$", "$", "#12") + "#12=IFCRECTANGLEPROFILEDEF(.AREA.,$,#13,0.795,0.33);#13=IFCAXIS2PLACEMENT2D(#14,$);"
                                 "#14=IFCCARTESIANPOINT((0.3975,0.085));"
                                 "#20=IFCPOLYLINE((#21,#22,#23,#24,#21));#21=IFCCARTESIANPOINT((-1.96410202980042,-4.59807586669922));"
                                 "#22=IFCCARTESIANPOINT((-3.96410202980042,-1.1339750289917));"
                                 "#23=IFCCARTESIANPOINT((-5.76420402526855,-2.17326402664185));"
                                 "#24=IFCCARTESIANPOINT((-5.42820310592651,-6.59807586669922));",
       // The section's area times the length of the path of its centroid, 0.085 outside the ring.
       1000.0, "IFC4", 0.795 * 0.33 * (14.516128141317381 + 0.085 * 8.43755082243105) * 1e9, {}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const SweptFixture aFixture (aCase.Data, aCase.Coef, 1.0, aCase.Schema);
    const Handle (Standard_Transient) aResult = aFixture.Paste (1);
    EXPECT_TRUE (IFCGGeom_Messages (*aFixture.Generator).empty());
    const TopoDS_Shape aShape =
        Handle (TopoDS_HShape)::DownCast (aResult) ? Handle (TopoDS_HShape)::DownCast (aResult)->Shape() : TopoDS_Shape();
    ExpectSolid (aShape, aCase.Volume, aCase.Box);
  }
}

// The directrix is scaled for the solid only: pasted on its own, before and after the
// solid, it keeps the file's units and the generator's one result.
TEST (IFCGGeom_SurfaceCurveSweep, DirectrixScaledOnlyUnderTheSolid)
{
  const SweptFixture aFixture (Solid() + THE_DIRECTRIX, 1000.0);
  const Handle (Standard_Transient) aBefore = aFixture.Paste (20);
  EXPECT_TRUE (ChainEnd (aBefore).IsEqual (gp_Pnt2d (5, 0), 1e-12));
  const Handle (TopoDS_HShape) aSolid = Handle (TopoDS_HShape)::DownCast (aFixture.Paste (1));
  ASSERT_FALSE (aSolid.IsNull());
  EXPECT_NEAR (IFCGGeom_Volume (aSolid->Shape()), 5e9, 1e-3);
  const Handle (Standard_Transient) anAfter = aFixture.Paste (20);
  EXPECT_EQ (anAfter, aBefore);
  EXPECT_TRUE (ChainEnd (anAfter).IsEqual (gp_Pnt2d (5, 0), 1e-12));
  // The solid itself is kept as any result.
  const Handle (TopoDS_HShape) aSecond = Handle (TopoDS_HShape)::DownCast (aFixture.Paste (1));
  EXPECT_EQ (aSecond, aSolid);
}

TEST (IFCGGeom_SurfaceCurveSweep, Failures)
{
  struct Case
  {
    const char* Name;
    std::string Data;
    std::string Message;
  };
  const std::vector<Case> aCases = {
      {"no profile", Solid ("$", "$", "#99") + THE_DIRECTRIX,
       "Failed to convert the profile for surface curve swept area solid"},
      {"no reference surface", Solid ("$", "$", "#10", "#20", "#99") + THE_DIRECTRIX,
       "Failed to convert the spine support for surface curve swept area solid"},
      {"no directrix", Solid ("$", "$", "#10", "#99"), "Failed to convert the spine for surface curve swept area solid"},
      {"a 3D directrix", Solid() + "#20=IFCPOLYLINE((#21,#22));#21=IFCCARTESIANPOINT((0.,0.,0.));"
                                   "#22=IFCCARTESIANPOINT((5.,0.,0.));",
       "Failed to convert the spine for surface curve swept area solid"},
      {"a directrix turning back on itself",
       Solid() + "#20=IFCPOLYLINE((#21,#22,#23));#21=IFCCARTESIANPOINT((0.,0.));#22=IFCCARTESIANPOINT((5.,0.));"
                 "#23=IFCCARTESIANPOINT((0.,0.));",
       "Failed to build a surface curve swept area solid"},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const SweptFixture aFixture (aCase.Data);
    EXPECT_TRUE (aFixture.Paste (1).IsNull());
    EXPECT_EQ (aFixture.Failures (1), std::vector<std::string> {aCase.Message});
  }
}

}
}
