// The read handlers of 3D offset curves and rectangular trimmed surfaces.

#include "../../IFCGGeom/tests/IFCGGeom_SurfaceRun.hxx"

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_Surface.hxx>

#include <Geom_OffsetCurve.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>

#include <gtest/gtest.h>

#include <cmath>

using namespace mirol;
using namespace mirol::internal;

// Covers the conversion of the bounds, the two refused sense flags and a missing basis surface.
TEST (IFCG_ExportReadBack, RectangularTrimmedSurface)
{
  // Shared by the cases below: a cylinder of radius 1 in file units, at the origin, with the axes
  // of its placement left to their defaults.
  const std::string aCylinder = "#2=IFCCYLINDRICALSURFACE(#3,1.);\n"
                                "#3=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
                                "#4=IFCCARTESIANPOINT((0.,0.,0.));\n";
  // Metres and degrees: bounds in radians and millimetres.
  const IFCGGeom_SurfaceRun aRun ("#1=IFCRECTANGULARTRIMMEDSURFACE(#2,0.,0.,180.,2.,.T.,.T.);\n" + aCylinder, 1000.0,
                                  M_PI / 180.0);
  const Handle (BaseGGeom_Surface) aResult = aRun.Paste<BaseGGeom_Surface>();
  ASSERT_FALSE (aResult.IsNull());
  // DownCast gives a null handle for another surface type, so the assertion after it also checks
  // the type before Bounds is called.
  const Handle (Geom_RectangularTrimmedSurface) aSurface = Handle (Geom_RectangularTrimmedSurface)::DownCast (aResult->Surface());
  ASSERT_FALSE (aSurface.IsNull());
  double aU1, aU2, aV1, aV2;
  aSurface->Bounds (aU1, aU2, aV1, aV2);
  EXPECT_NEAR (aU1, 0.0, 1e-12);
  // U is an angle and V a length along the axis, so each takes its own factor: 180 * pi/180 = pi,
  // and 2 * 1000 = 2000 mm.
  EXPECT_NEAR (aU2, M_PI, 1e-12);
  EXPECT_NEAR (aV1, 0.0, 1e-9);
  EXPECT_NEAR (aV2, 2000.0, 1e-9);
  // A quarter turn from X lies on +Y, at the radius 1 * 1000 mm and the upper bound of V.
  EXPECT_NEAR (aSurface->Value (M_PI / 2, 2000.0).Distance (gp_Pnt (0, 1000, 2000)), 0.0, 1e-9);
  // The result also carries the factors from file parameters to those of the surface, one for each
  // direction.
  EXPECT_DOUBLE_EQ (aResult->UScale(), M_PI / 180.0);
  EXPECT_DOUBLE_EQ (aResult->VScale(), 1000.0);
  EXPECT_TRUE (aRun.Messages().empty());

  // One flag is false at a time, so each must be refused by itself, with no surface and exactly
  // one message.
  for (const char* aSense : { ".F.,.T.", ".T.,.F." }) {
    const IFCGGeom_SurfaceRun aReversed (std::string ("#1=IFCRECTANGULARTRIMMEDSURFACE(#2,0.,0.,180.,2.,") + aSense
                                           + ");\n" + aCylinder);
    EXPECT_TRUE (aReversed.Paste<BaseGGeom_Surface>().IsNull());
    EXPECT_EQ (aReversed.Messages(), std::vector<std::string> { "Unsupported sense of IfcRectangularTrimmedSurface" });
  }
  // The $ leaves the basis surface unset; the paste must fail with its own message and not with
  // the one about the sense.
  const IFCGGeom_SurfaceRun aMissing ("#1=IFCRECTANGULARTRIMMEDSURFACE($,0.,0.,1.,1.,.T.,.T.);\n");
  EXPECT_TRUE (aMissing.Paste<BaseGGeom_Surface>().IsNull());
  EXPECT_EQ (aMissing.Messages(), std::vector<std::string> { "Failed to convert the basis surface" });
}

// Covers the offset distance and its side, trimming by parameter, and the missing reference
// direction.
TEST (IFCG_ExportReadBack, OffsetCurve)
{
  const std::string aCircle = "#2=IFCCIRCLE(#3,0.1);\n"
                              "#3=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
                              "#4=IFCCARTESIANPOINT((0.,0.,0.));\n"
                              "#5=IFCDIRECTION((0.,0.,1.));\n";
  // In metres: the circle of radius 100 mm offset outwards by 20 mm.
  const IFCGGeom_SurfaceRun aRun ("#1=IFCOFFSETCURVE3D(#2,0.02,.F.,#5);\n" + aCircle, 1000.0, M_PI / 180.0);
  const Handle (BaseGGeom_Curve) aResult = aRun.Paste<BaseGGeom_Curve>();
  ASSERT_FALSE (aResult.IsNull());
  const Handle (Geom_OffsetCurve) aCurve = Handle (Geom_OffsetCurve)::DownCast (aResult->Curve());
  ASSERT_FALSE (aCurve.IsNull());
  EXPECT_NEAR (aCurve->Offset(), 20.0, 1e-12);
  // The offset runs along tangent x reference direction. At (100, 0, 0) that is Y x Z = +X,
  // outwards, so the curve is a circle of radius 100 + 20 = 120 mm.
  EXPECT_NEAR (aCurve->Value (1.0).Distance (gp::Origin()), 120.0, 1e-9);

  // Trimmed in degrees: the offset curve keeps its basis curve's parameter.
  const IFCGGeom_SurfaceRun aTrimmed (
    "#6=IFCTRIMMEDCURVE(#1,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(90.)),.T.,.PARAMETER.);\n"
    "#1=IFCOFFSETCURVE3D(#2,0.02,.F.,#5);\n" + aCircle, 1000.0, M_PI / 180.0);
  // The argument picks entity #6, the trimmed curve, which refers to the offset curve #1.
  const Handle (BaseGGeom_Curve) aPart = aTrimmed.Paste<BaseGGeom_Curve> (6);
  ASSERT_FALSE (aPart.IsNull());
  const Handle (Geom_Curve) aPartCurve = aPart->Curve();
  // The trims of 0 and 90 degrees fall on +X and +Y of the offset circle, at 120 mm from its
  // centre. An angle left unscaled would put the end point elsewhere.
  EXPECT_NEAR (aPartCurve->Value (aPartCurve->FirstParameter()).Distance (gp_Pnt (120, 0, 0)), 0.0, 1e-9);
  EXPECT_NEAR (aPartCurve->Value (aPartCurve->LastParameter()).Distance (gp_Pnt (0, 120, 0)), 0.0, 1e-9);

  // Here $ stands in the place of the reference direction, without which the side of the offset is
  // undefined.
  const IFCGGeom_SurfaceRun aMissing ("#1=IFCOFFSETCURVE3D(#2,0.02,.F.,$);\n" + aCircle);
  EXPECT_TRUE (aMissing.Paste<BaseGGeom_Curve>().IsNull());
  EXPECT_EQ (aMissing.Messages(), std::vector<std::string> { "Missing attribute: RefDirection" });
}
