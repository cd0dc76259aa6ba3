// B-spline curves and surfaces: poles, knots and weights as the file gives them (poles in
// millimetres in 3D), failures with their texts, and the closure warnings.

#include "IFCGGeom_SurfaceRun.hxx"

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <BaseGGeom_Surface.hxx>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopoDS_Face.hxx>
#include <gp.hxx>
#include <gp_Lin.hxx>

#include <gtest/gtest.h>

#include <cmath>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Nine poles on the square around the circle of radius 2 about the origin, and the weights
// of a rational quadratic circle.
const std::string THE_CIRCLE_POLES = "#11=IFCCARTESIANPOINT((2.,0.,0.));"
                                     "#12=IFCCARTESIANPOINT((2.,2.,0.));"
                                     "#13=IFCCARTESIANPOINT((0.,2.,0.));"
                                     "#14=IFCCARTESIANPOINT((-2.,2.,0.));"
                                     "#15=IFCCARTESIANPOINT((-2.,0.,0.));"
                                     "#16=IFCCARTESIANPOINT((-2.,-2.,0.));"
                                     "#17=IFCCARTESIANPOINT((0.,-2.,0.));"
                                     "#18=IFCCARTESIANPOINT((2.,-2.,0.));";
// The attributes of the circle with a %s in place of the closed flag, so that one text serves for
// true, false and unknown. Pole #11 stands first and last, which makes the curve really closed
// whatever the flag says. The multiplicities add up to 3+2+2+2+3 = 12, matching 9 poles + degree 2
// + 1.
const std::string THE_CIRCLE = "2,(#11,#12,#13,#14,#15,#16,#17,#18,#11),.CIRCULAR_ARC.,%s,.F.,(3,2,2,2,3),"
                               "(0.,0.25,0.5,0.75,1.),.QUASI_UNIFORM_KNOTS.,"
                               "(1.,0.7071067811865476,1.,0.7071067811865476,1.,0.7071067811865476,1.,"
                               "0.7071067811865476,1.)";

// Five poles of an open cubic, in 3D (#21 to #25) and in 2D (#31 to #35), and more points.
const std::string THE_CUBIC_POLES = "#21=IFCCARTESIANPOINT((0.,0.,0.));"
                                    "#22=IFCCARTESIANPOINT((1.,2.,0.));"
                                    "#23=IFCCARTESIANPOINT((3.,2.,0.5));"
                                    "#24=IFCCARTESIANPOINT((4.,0.,1.));"
                                    "#25=IFCCARTESIANPOINT((5.,1.,1.));"
                                    "#31=IFCCARTESIANPOINT((0.,0.));"
                                    "#32=IFCCARTESIANPOINT((1.,2.));"
                                    "#33=IFCCARTESIANPOINT((3.,2.));"
                                    "#34=IFCCARTESIANPOINT((4.,0.));"
                                    "#35=IFCCARTESIANPOINT((5.,1.));"
                                    "#36=IFCCARTESIANPOINT((1.,2.,3.,4.));"
                                    "#37=IFCCARTESIANPOINT((1.));"
                                    "#9=IFCDIRECTION((0.,0.,1.));";
// The attributes that follow the pole list; the first .F. is the closed flag. The multiplicities
// 4+1+4 = 9 fit 5 poles of degree 3 (5+3+1). The knots are unevenly spaced and end at 2.5, so a
// rescaled parameter range would show up in the tests.
const char* const THE_CUBIC_KNOTS = ".POLYLINE_FORM.,.F.,.F.,(4,1,4),(0.,1.,2.5),.QUASI_UNIFORM_KNOTS.";

//! s with its first %s replaced by theValue.
std::string Fill (std::string theText, const std::string& theValue)
{
  // theText is a copy, so the shared constants keep their %s. A text without %s makes replace
  // throw std::out_of_range, because find then gives npos.
  return theText.replace (theText.find ("%s"), 2, theValue);
}

//! The curve of instance #theRank of theRun, pasted as a Pasted, as a Curve; null, with a
//! failed test, when the paste gives nothing or another kind of curve.
template <typename Curve, typename Pasted = BaseGGeom_Curve>
Handle (Curve) PasteBSpline (const IFCGGeom_SurfaceRun& theRun, std::uint64_t theRank = 1)
{
  // The checks are EXPECT and not ASSERT because a fatal assertion can stand only in a function
  // returning void. The null handle therefore has to be carried on to the return, and callers
  // assert on it before they use the curve.
  const Handle (Pasted) aResult = theRun.Paste<Pasted> (theRank);
  EXPECT_FALSE (aResult.IsNull());
  const Handle (Curve) aCurve = aResult.IsNull() ? Handle (Curve)() : Handle (Curve)::DownCast (aResult->Curve());
  EXPECT_FALSE (aCurve.IsNull());
  return aCurve;
}

}

// A rational quadratic circle of radius 2 (weights 1, sqrt(1/2), ...) and a cubic in metres
// with its 2D twin: poles in millimetres (2D as stored), knots unchanged.
TEST (IFCGGeom_BSplines, Curves)
{
  {
    // No unit factors are passed in this run, and the radius is expected to stay 2.
    const IFCGGeom_SurfaceRun aRun (THE_CIRCLE_POLES + "#1=IFCRATIONALBSPLINECURVEWITHKNOTS("
                                    + Fill (THE_CIRCLE, ".T.") + ");");
    const Handle (Geom_BSplineCurve) aCircle = PasteBSpline<Geom_BSplineCurve> (aRun);
    ASSERT_FALSE (aCircle.IsNull());
    EXPECT_TRUE (aCircle->IsRational());
    EXPECT_EQ (aCircle->Degree(), 2);
    // The samples reach the knots at every 16th step and the inside of the spans between them,
    // where the weights matter. At 0.125 the rational curve passes through (1.414, 1.414), at
    // distance 2; with equal weights it would be (1.5, 1.5), at distance 2.12.
    for (int i = 0; i <= 64; ++i) {
      const gp_Pnt aPoint = aCircle->Value (i / 64.0);
      EXPECT_NEAR (std::hypot (aPoint.X(), aPoint.Y()), 2.0, 1e-9);
      EXPECT_NEAR (aPoint.Z(), 0.0, 1e-12);
    }
    EXPECT_TRUE (aRun.Messages().empty());
  }
  // One run holds both curves, so the 3D and the 2D one are converted under the same factor of
  // 1000.
  const IFCGGeom_SurfaceRun aRun (THE_CUBIC_POLES + "#1=IFCBSPLINECURVEWITHKNOTS(3,(#21,#22,#23,#24,#25),"
                                  + THE_CUBIC_KNOTS + ");#2=IFCBSPLINECURVEWITHKNOTS(3,(#31,#32,#33,#34,#35),"
                                  + THE_CUBIC_KNOTS + ");",
                                  1000.0);
  const Handle (Geom_BSplineCurve) aCubic = PasteBSpline<Geom_BSplineCurve> (aRun);
  ASSERT_FALSE (aCubic.IsNull());
  EXPECT_FALSE (aCubic->IsRational());
  ASSERT_EQ (aCubic->NbPoles(), 5);
  // Pole 3 is #23, (3, 2, 0.5) in the file, times 1000 in each coordinate.
  EXPECT_LT (aCubic->Pole (3).Distance (gp_Pnt (3000, 2000, 500)), 1e-9);
  // The end knot has multiplicity 4, degree + 1, so the curve ends exactly on its last pole, #25.
  EXPECT_LT (aCubic->EndPoint().Distance (gp_Pnt (5000, 1000, 1000)), 1e-9);
  ASSERT_EQ (aCubic->NbKnots(), 3);
  EXPECT_EQ (aCubic->Knot (2), 1.0);
  EXPECT_EQ (aCubic->Multiplicity (2), 1);
  EXPECT_EQ (aCubic->FirstParameter(), 0.0);
  EXPECT_EQ (aCubic->LastParameter(), 2.5);

  // Poles with two coordinates lead to another result type, BaseGGeom_PCurve, which has to be
  // named here because the template's default is the 3D one.
  const Handle (Geom2d_BSplineCurve) a2dCubic = PasteBSpline<Geom2d_BSplineCurve, BaseGGeom_PCurve> (aRun, 2);
  ASSERT_FALSE (a2dCubic.IsNull());
  ASSERT_EQ (a2dCubic->NbPoles(), 5);
  // Pole 3 keeps the file's (3, 2) although the run has a length factor of 1000: 2D poles are not
  // scaled.
  EXPECT_LT (a2dCubic->Pole (3).Distance (gp_Pnt2d (3, 2)), 1e-12);
  EXPECT_EQ (a2dCubic->LastParameter(), 2.5);
  EXPECT_TRUE (aRun.Messages().empty());
}

// Curves that fail, with their texts.
TEST (IFCGGeom_BSplines, CurveFailures)
{
  struct Case
  {
    std::string Curve;
    const char* Text;
  };
  // A std::string, because the table joins it to string literals and two plain character pointers
  // cannot be added.
  const std::string aKnots = THE_CUBIC_KNOTS;
  // The instances used here are chosen for their defects: #99 does not exist, #9 is a direction,
  // #36 has four coordinates and #37 only one. The first pole sets the dimension that the later
  // ones must reach, so #33 with two coordinates fails among 3D poles and #37 among 2D ones.
  // Missing knots and degree 0 share the text about too little data. In the last group the poles
  // are good and the numbers disagree: 4+4 = 8 against 5+3+1 = 9, or four knots against three
  // multiplicities.
  const Case aCases[] = {
      {"IFCBSPLINECURVEWITHKNOTS(3,()," + aKnots + ")", "Invalid ControlPointsList to create IfcBSplineCurve"},
      // A null reference (a dangling one, or one of the wrong class) first or later.
      {"IFCBSPLINECURVEWITHKNOTS(3,(#99,#22,#23,#24,#25)," + aKnots + ")",
       "Invalid ControlPointsList to create IfcBSplineCurve"},
      {"IFCBSPLINECURVEWITHKNOTS(3,(#21,#22,#9,#24,#25)," + aKnots + ")",
       "Invalid ControlPointsList to create IfcBSplineCurve"},
      {"IFCBSPLINECURVEWITHKNOTS(3,(#36,#22,#23,#24,#25)," + aKnots + ")",
       "Unexpected IfcCartesionPoint dimension to create IfcBSplineCurve"},
      {"IFCBSPLINECURVEWITHKNOTS(3,(#37,#32,#33,#34,#35)," + aKnots + ")",
       "Unexpected IfcCartesionPoint dimension to create IfcBSplineCurve"},
      // A later pole shorter than the first.
      {"IFCBSPLINECURVEWITHKNOTS(3,(#21,#22,#33,#24,#25)," + aKnots + ")",
       "Unexpected IfcCartesionPoint dimension to create IfcBSplineCurve"},
      {"IFCBSPLINECURVEWITHKNOTS(3,(#31,#32,#33,#34,#37)," + aKnots + ")",
       "Unexpected IfcCartesionPoint dimension to create IfcBSplineCurve"},
      {"IFCBSPLINECURVE(3,(#21,#22,#23,#24,#25),.POLYLINE_FORM.,.F.,.F.)", "Not enough data to create IfcBSplineCurve"},
      {"IFCBSPLINECURVEWITHKNOTS(0,(#21,#22,#23,#24,#25)," + aKnots + ")",
       "Not enough data to create IfcBSplineCurve"},
      // Knots that do not match the poles: the construction's own text.
      {"IFCBSPLINECURVEWITHKNOTS(3,(#21,#22,#23,#24,#25),.POLYLINE_FORM.,.F.,.F.,(4,4),(0.,1.),.QUASI_UNIFORM_KNOTS.)",
       "B-spline multiplicities add up to 8, expected 9 (poles + degree + 1)"},
      {"IFCBSPLINECURVEWITHKNOTS(3,(#31,#32,#33,#34,#35),.POLYLINE_FORM.,.F.,.F.,(4,1,4),(0.,1.,1.,2.),.QUASI_UNIFORM_KNOTS.)",
       "B-spline knots and multiplicities differ in number (4 and 3)"},
      {"IFCRATIONALBSPLINECURVEWITHKNOTS(3,(#21,#22,#23,#24,#25)," + aKnots + ",(1.,1.,-1.,1.,1.))",
       "B-spline weights must be positive"},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Curve);
    // Each case gets a run of its own, since messages and counters belong to the generator and
    // would otherwise add up over the table.
    const IFCGGeom_SurfaceRun aRun (THE_CUBIC_POLES + "#1=" + aCase.Curve + ";", 1000.0);
    // Makes sure that instance #1 was read at all, so that the failure below comes from converting
    // it.
    ASSERT_TRUE (aRun.Entity (1));
    Handle (Standard_Transient) aResult;
    EXPECT_FALSE (PasteEntity (*aRun.Generator, aRun.Entity (1), aResult));
    // Comparing the whole list also proves that a failure is reported once and that no second
    // message follows from it.
    EXPECT_EQ (aRun.Messages(), std::vector<std::string> {aCase.Text});
    EXPECT_EQ (aRun.Generator->FailureCount(), 1u);
  }
}

// A claimed closedness that the result does not have: a warning, and the curve is stored.
TEST (IFCGGeom_BSplines, CurveClosure)
{
  struct Case
  {
    std::string Curve;
    const char* Warning; // null: none
  };
  // The open cubic runs from (0, 0, 0) to (5, 1, 1), so .T. contradicts it, in 3D and in 2D; the
  // circle returns to its first pole, so .F. contradicts it. The value .U. makes no claim and
  // gives no warning for either shape.
  const Case aCases[] = {
      {"IFCBSPLINECURVEWITHKNOTS(3,(#21,#22,#23,#24,#25),.POLYLINE_FORM.,.T.,.F.,(4,1,4),(0.,1.,2.5),.QUASI_UNIFORM_KNOTS.)",
       "IfcBSplineCurve marked as closed, but the result is not closed"},
      {"IFCBSPLINECURVEWITHKNOTS(3,(#31,#32,#33,#34,#35),.POLYLINE_FORM.,.T.,.F.,(4,1,4),(0.,1.,2.5),.QUASI_UNIFORM_KNOTS.)",
       "IfcBSplineCurve marked as closed, but the result is not closed"},
      {"IFCBSPLINECURVEWITHKNOTS(3,(#21,#22,#23,#24,#25),.POLYLINE_FORM.,.U.,.F.,(4,1,4),(0.,1.,2.5),.QUASI_UNIFORM_KNOTS.)",
       nullptr},
      {"IFCBSPLINECURVEWITHKNOTS(3,(#21,#22,#23,#24,#25),.POLYLINE_FORM.,.F.,.F.,(4,1,4),(0.,1.,2.5),.QUASI_UNIFORM_KNOTS.)",
       nullptr},
      {"IFCRATIONALBSPLINECURVEWITHKNOTS(" + Fill (THE_CIRCLE, ".F.") + ")",
       "IfcBSplineCurve marked as not closed, but the result is closed"},
      {"IFCRATIONALBSPLINECURVEWITHKNOTS(" + Fill (THE_CIRCLE, ".U.") + ")", nullptr},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Curve);
    // Both pole sets can stand in one file because their instance numbers do not overlap: 11 to 18
    // for the circle, 9 and 21 to 37 for the cubic.
    const IFCGGeom_SurfaceRun aRun (THE_CUBIC_POLES + THE_CIRCLE_POLES + "#1=" + aCase.Curve + ";");
    Handle (Standard_Transient) aResult;
    // A wrong flag must not cost the curve: the paste succeeds, no failure is counted, and the
    // mismatch appears only among the warnings.
    EXPECT_TRUE (PasteEntity (*aRun.Generator, aRun.Entity (1), aResult));
    EXPECT_EQ (aRun.Generator->FailureCount(), 0u);
    EXPECT_EQ (aRun.Messages(), aCase.Warning ? std::vector<std::string> {aCase.Warning} : std::vector<std::string>());
    EXPECT_EQ (aRun.Generator->WarningCount(), aCase.Warning ? 1u : 0u);
  }
}

namespace {

// Poles of the surfaces: #41 to #44 the corners of a 2 x 3 rectangle in z = 0, #51 to #56
// a quarter of a cylinder of radius 1 about Z from z = 0 to 5, #45 and #46 short points.
const std::string THE_SURFACE_POLES = "#41=IFCCARTESIANPOINT((0.,0.,0.));"
                                      "#42=IFCCARTESIANPOINT((0.,3.,0.));"
                                      "#43=IFCCARTESIANPOINT((2.,0.,0.));"
                                      "#44=IFCCARTESIANPOINT((2.,3.,0.));"
                                      "#45=IFCCARTESIANPOINT((1.,1.));"
                                      "#46=IFCCARTESIANPOINT((1.,1.,1.));"
                                      "#51=IFCCARTESIANPOINT((1.,0.,0.));"
                                      "#52=IFCCARTESIANPOINT((1.,0.,5.));"
                                      "#53=IFCCARTESIANPOINT((1.,1.,0.));"
                                      "#54=IFCCARTESIANPOINT((1.,1.,5.));"
                                      "#55=IFCCARTESIANPOINT((0.,1.,0.));"
                                      "#56=IFCCARTESIANPOINT((0.,1.,5.));"
                                      "#9=IFCDIRECTION((0.,0.,1.));";
// U multiplicities, V multiplicities, U knots and V knots, in this order. In each direction 2+2 =
// 4 fits two poles of degree 1 (2+1+1), so this text suits a 2 x 2 grid of poles and no other.
const char* const THE_BILINEAR_KNOTS = "(2,2),(2,2),(0.,1.),(0.,1.),.QUASI_UNIFORM_KNOTS.";

// A degree-(1, 1) surface over the given rows of poles. theClosure holds the U and the V flag
// together; the .F. after it is a separate flag. The knots are fixed, so rows that do not form a 2
// x 2 grid give a surface meant to fail.
std::string Bilinear (const std::string& thePoints, const char* theClosure = ".F.,.F.")
{
  return "IFCBSPLINESURFACEWITHKNOTS(1,1," + thePoints + ",.PLANE_SURF.," + theClosure + ",.F.,"
         + THE_BILINEAR_KNOTS + ")";
}

}

// A degree-(1, 1) surface on a 2 x 3 rectangle in metres and a rational quarter cylinder.
TEST (IFCGGeom_BSplines, Surfaces)
{
  const IFCGGeom_SurfaceRun aRun (THE_SURFACE_POLES + "#1=" + Bilinear ("((#41,#42),(#43,#44))") + ";"
                                      + "#2=IFCRATIONALBSPLINESURFACEWITHKNOTS(2,1,((#51,#52),(#53,#54),(#55,#56)),"
                                        ".CYLINDRICAL_SURF.,.F.,.F.,.F.,(3,3),(2,2),(0.,1.),(0.,2.),.QUASI_UNIFORM_KNOTS.,"
                                        "((1.,1.),(0.7071067811865476,0.7071067811865476),(1.,1.)));",
                                  1000.0);
  Handle (BaseGGeom_Surface) aResult;
  // The call answers the geometry already cast and hands out the wrapper through its second
  // argument, which is needed for the two factors.
  const Handle (Geom_BSplineSurface) aPlane = aRun.PasteSurface<Geom_BSplineSurface> (1, &aResult);
  ASSERT_FALSE (aPlane.IsNull());
  // Both factors are 1 although the file is in metres: B-spline parameters live in the range of
  // the stored knots, which no unit changes.
  EXPECT_EQ (aResult->UScale(), 1.0);
  EXPECT_EQ (aResult->VScale(), 1.0);
  ASSERT_EQ (aPlane->NbUPoles(), 2);
  ASSERT_EQ (aPlane->NbVPoles(), 2);
  // The outer list of poles runs in U and the inner one in V. Pole (2, 1) is therefore the start
  // of the second row, #43 at (2, 0, 0), and pole (1, 2) is #42 at (0, 3, 0). Swapped directions
  // would fail both checks.
  EXPECT_LT (aPlane->Pole (2, 1).Distance (gp_Pnt (2000, 0, 0)), 1e-9);
  EXPECT_LT (aPlane->Pole (1, 2).Distance (gp_Pnt (0, 3000, 0)), 1e-9);
  const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (aPlane, 1e-7).Face();
  EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
  GProp_GProps aProps;
  BRepGProp::SurfaceProperties (aFace, aProps);
  // The area is 2000 x 3000 = 6e6 square millimetres.
  EXPECT_NEAR (aProps.Mass(), 6e6, 1e-3);

  Handle (BaseGGeom_Surface) aRational;
  const Handle (Geom_BSplineSurface) aCylinder = aRun.PasteSurface<Geom_BSplineSurface> (2, &aRational);
  ASSERT_FALSE (aCylinder.IsNull());
  // The weights change from row to row but not within a row, and the test accepts a rational
  // surface in either direction.
  EXPECT_TRUE (aCylinder->IsURational() || aCylinder->IsVRational());
  double u1, u2, v1, v2;
  aCylinder->Bounds (u1, u2, v1, v2);
  // The V knots of the file end at 2 and are kept, not normalised to 1.
  EXPECT_EQ (v2, 2.0);
  const gp_Lin anAxis (gp::Origin(), gp::DZ());
  // U goes through the whole quarter arc at half height, V = 1 of 2. The radius of 1 in the file
  // becomes 1000, and without the weight 0.7071 on the middle row the points between the ends
  // would lie off it.
  for (int i = 0; i <= 8; ++i) {
    EXPECT_NEAR (anAxis.Distance (aCylinder->Value (i / 8.0, 1.0)), 1000.0, 1e-9);
  }
  // V = 2 is the upper edge, z = 5 in the file.
  EXPECT_NEAR (aCylinder->Value (0.5, 2.0).Z(), 5000.0, 1e-9);
  EXPECT_TRUE (aRun.Messages().empty());
}

// Surfaces that fail, with their texts.
TEST (IFCGGeom_BSplines, SurfaceFailures)
{
  struct Case
  {
    std::string Surface;
    const char* Text;
  };
  const char* const anInvalid = "Invalid ControlPointsList to create IfcBSplineSurface";
  const char* const aNotEnough = "Not enough data to create IfcBSplineSurface";
  // An empty list, a dangling reference, an entity of another class, a point with two coordinates
  // and a later row that is too short count as invalid poles. An empty first row, a degree of 0 in
  // either direction and missing knots count as too little data. The remaining texts carry
  // numbers: U multiplicities 2+1 = 3 against 2+1+1 = 4, and a last row of one weight for two
  // poles.
  const Case aCases[] = {
      {Bilinear ("()"), anInvalid},
      {Bilinear ("((#41,#99),(#43,#44))"), anInvalid},
      {Bilinear ("((#41,#42),(#9,#44))"), anInvalid},
      {Bilinear ("((#41,#45),(#43,#44))"), anInvalid},
      {Bilinear ("((#41,#42),(#43))"), anInvalid},
      // A longer later row: the construction refuses the jagged rows.
      {Bilinear ("((#41,#42),(#43,#44,#46))"), "B-spline control point rows differ in length"},
      {Bilinear ("((),(#43,#44))"), aNotEnough},
      {"IFCBSPLINESURFACEWITHKNOTS(0,1,((#41,#42),(#43,#44)),.PLANE_SURF.,.F.,.F.,.F.," + std::string (THE_BILINEAR_KNOTS)
           + ")",
       aNotEnough},
      {"IFCBSPLINESURFACEWITHKNOTS(1,0,((#41,#42),(#43,#44)),.PLANE_SURF.,.F.,.F.,.F.," + std::string (THE_BILINEAR_KNOTS)
           + ")",
       aNotEnough},
      {"IFCBSPLINESURFACE(1,1,((#41,#42),(#43,#44)),.PLANE_SURF.,.F.,.F.,.F.)", aNotEnough},
      {"IFCBSPLINESURFACEWITHKNOTS(1,1,((#41,#42),(#43,#44)),.PLANE_SURF.,.F.,.F.,.F.,(2,1),(2,2),(0.,1.),(0.,1.),"
       ".QUASI_UNIFORM_KNOTS.)",
       "B-spline U multiplicities add up to 3, expected 4 (poles + degree + 1)"},
      {"IFCRATIONALBSPLINESURFACEWITHKNOTS(1,1,((#41,#42),(#43,#44)),.PLANE_SURF.,.F.,.F.,.F.,"
           + std::string (THE_BILINEAR_KNOTS) + ",((1.,1.),(1.)))",
       "B-spline weights differ in number from the poles (1 and 2)"},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Surface);
    const IFCGGeom_SurfaceRun aRun (THE_SURFACE_POLES + "#1=" + aCase.Surface + ";");
    ASSERT_TRUE (aRun.Entity (1));
    // A null result alone would not tell why the surface failed, so the single expected text is
    // compared too.
    EXPECT_TRUE (aRun.Paste<BaseGGeom_Surface>().IsNull());
    EXPECT_EQ (aRun.Messages(), std::vector<std::string> {aCase.Text});
  }
}

// Surface closure warnings, U first, then V; U flags are not checked.
TEST (IFCGGeom_BSplines, SurfaceClosure)
{
  struct Case
  {
    const char* Closure;
    const char* Rows;
    std::vector<std::string> Warnings;
  };
  // The rows ((#41,#42),(#43,#44),(#41,#42)) close the surface in U, not in V.
  const char* const aClosedU = "((#41,#42),(#43,#44),(#41,#42))";
  const char* const anOpen = "((#41,#42),(#43,#44))";
  // Several warnings are listed in the order in which they must arrive, because the lists are
  // compared element by element. The flags cover agreement, contradiction in one or both
  // directions, and .U., which silences its own direction only: with .U.,.T. the V warning
  // remains.
  const Case aCases[] = {
      {".F.,.F.", aClosedU, {"IfcBSplineSurface (U-dir) marked as not closed, but the result is closed"}},
      {".T.,.F.", aClosedU, {}},
      {".U.,.U.", aClosedU, {}},
      {".F.,.T.", aClosedU,
       {"IfcBSplineSurface (U-dir) marked as not closed, but the result is closed",
        "IfcBSplineSurface (V-dir) marked as closed, but the result is not closed"}},
      {".T.,.T.", anOpen,
       {"IfcBSplineSurface (U-dir) marked as closed, but the result is not closed",
        "IfcBSplineSurface (V-dir) marked as closed, but the result is not closed"}},
      {".U.,.T.", anOpen, {"IfcBSplineSurface (V-dir) marked as closed, but the result is not closed"}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (std::string (aCase.Closure) + " " + aCase.Rows);
    // Three rows need the U multiplicities 2+1+2 = 5 (3+1+1) and three knots, two rows need 2+2 =
    // 4 and two knots. The comparison with aClosedU is one of pointers, not of text; it works
    // because the table stores that very pointer, and a row text written out in the table would
    // not match.
    const std::string aSurface = std::string ("IFCBSPLINESURFACEWITHKNOTS(1,1,") + aCase.Rows + ",.PLANE_SURF.,"
                                 + aCase.Closure + ",.F.,"
                                 + (aCase.Rows == aClosedU ? "(2,1,2)" : "(2,2)")
                                 + ",(2,2)," + (aCase.Rows == aClosedU ? "(0.,1.,2.)" : "(0.,1.)")
                                 + ",(0.,1.),.QUASI_UNIFORM_KNOTS.)";
    const IFCGGeom_SurfaceRun aRun (THE_SURFACE_POLES + "#1=" + aSurface + ";");
    EXPECT_FALSE (aRun.Paste<BaseGGeom_Surface>().IsNull());
    EXPECT_EQ (aRun.Messages(), aCase.Warnings);
    // The count is checked besides the texts, which shows that the messages were recorded as
    // warnings and not as failures.
    EXPECT_EQ (aRun.Generator->WarningCount(), aCase.Warnings.size());
    EXPECT_EQ (aRun.Generator->FailureCount(), 0u);
  }
}

// A trimmed curve on a B-spline basis takes its parameters as stored (factor 1), also in a
// metre file with angles in degrees.
TEST (IFCGGeom_BSplines, TrimmedByParameters)
{
  // The factors 1000 and pi/180 would both be visible if applied to the trimming parameters: 0.5
  // would turn into 500 or about 0.0087. The values 0.5 and 2 lie inside the basis range 0 to 2.5,
  // on either side of the inner knot at 1.
  const IFCGGeom_SurfaceRun aRun (THE_CUBIC_POLES + "#2=IFCBSPLINECURVEWITHKNOTS(3,(#21,#22,#23,#24,#25),"
                                      + THE_CUBIC_KNOTS
                                      + ");#1=IFCTRIMMEDCURVE(#2,(IFCPARAMETERVALUE(0.5)),(IFCPARAMETERVALUE(2.)),.T.,"
                                        ".PARAMETER.);",
                                  1000.0, M_PI / 180.0);
  // The basis is pasted separately to have an untrimmed curve to compare with.
  const Handle (BaseGGeom_Curve) aBasis = aRun.Paste<BaseGGeom_Curve> (2);
  const Handle (BaseGGeom_Curve) aTrimmed = aRun.Paste<BaseGGeom_Curve> (1);
  ASSERT_FALSE (aBasis.IsNull());
  ASSERT_FALSE (aTrimmed.IsNull());
  const Handle (Geom_Curve) aCurve = aTrimmed->Curve();
  EXPECT_NEAR (aCurve->FirstParameter(), 0.5, 1e-12);
  EXPECT_NEAR (aCurve->LastParameter(), 2.0, 1e-12);
  // Equal parameters alone would not prove equal geometry, so the end points are compared with
  // those of the basis at 0.5 and 2.
  EXPECT_LT (aCurve->Value (aCurve->FirstParameter()).Distance (aBasis->Curve()->Value (0.5)), 1e-9);
  EXPECT_LT (aCurve->Value (aCurve->LastParameter()).Distance (aBasis->Curve()->Value (2.0)), 1e-9);
  EXPECT_TRUE (aRun.Messages().empty());
}
