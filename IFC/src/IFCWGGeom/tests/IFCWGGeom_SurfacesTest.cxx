// Surface and swept-surface drivers: the written text of each row's entity and the source
// points over the face range on the surface read back with the same factors.

#include "IFCWGGeom_RoundTrip.hxx"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Ax3.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <regex>

using namespace mirol;
using namespace mirol::internal;

namespace {

// As an angle factor it turns radians into degrees in the file: PI / THE_DEGREE = 180.
const double THE_DEGREE = M_PI / 180.0;

Handle (Geom_BSplineCurve) PlanarBSpline()
{
  // The four poles have Y = 0, so the curve lies in the plane of X and Z. That plane holds the Z
  // axis for a revolution and is normal to DY for an extrusion.
  return IFCGGeom_OneSpanBSpline ({ gp_Pnt (100, 0, 0), gp_Pnt (150, 0, 50), gp_Pnt (120, 0, 120), gp_Pnt (200, 0, 200) });
}

Handle (Geom_BSplineSurface) MakeSurface (bool theVRational)
{
  // Degree 2 both ways over 3 x 4 poles. The multiplicities must add up to poles + degree + 1: six
  // times 1 is 3 + 2 + 1 in U, and 3 + 1 + 3 is 4 + 2 + 1 in V.
  TColgp_Array2OfPnt aPoles (1, 3, 1, 4);
  TColStd_Array2OfReal aWeights (1, 3, 1, 4);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 4; ++j) {
      aPoles (i, j) = gp_Pnt (100.0 * i, 100.0 * j, 10.0 * i * j);
      // The weight changes along V alone, since the whole column j = 2 gets 1.5; the surface is
      // then rational in V and not in U.
      aWeights (i, j) = theVRational && j == 2 ? 1.5 : 1.0;
    }
  }
  // U: uniform (flat knots 0..5); V: quasi-uniform (0, 1, 2 with end multiplicities 3).
  TColStd_Array1OfReal aUKnots (1, 6), aVKnots (1, 3);
  TColStd_Array1OfInteger aUMults (1, 6), aVMults (1, 3);
  for (int i = 1; i <= 6; ++i) {
    // With knots 0 to 5 of multiplicity 1 and degree 2 the surface is defined from the third knot
    // to the fourth, which is why the rows use U from 2 to 3.
    aUKnots (i) = i - 1;
    aUMults (i) = 1;
  }
  aVKnots (1) = 0.0;
  aVKnots (2) = 1.0;
  aVKnots (3) = 2.0;
  aVMults (1) = 3;
  aVMults (2) = 1;
  aVMults (3) = 3;
  return new Geom_BSplineSurface (aPoles, aWeights, aUKnots, aVKnots, aUMults, aVMults, 2, 2);
}

Handle (Geom_BSplineSurface) UPeriodicSurface()
{
  // A whole turn of the cylinder gives a B-spline closed in U, which SetUPeriodic requires.
  Handle (Geom_BSplineSurface) aSurface = GeomConvert::SurfaceToBSplineSurface (new Geom_RectangularTrimmedSurface (
    new Geom_CylindricalSurface (gp_Ax3 (gp::XOY()), 100.0), 0.0, 2 * M_PI, 0.0, 50.0));
  aSurface->SetUPeriodic();
  return aSurface;
}

gp_Ax3 LeftHanded (const gp_Ax3& theAxes)
{
  gp_Ax3 anAxes = theAxes;
  // Reversing Y alone keeps X and Z and makes the system left-handed. A plane with such axes has
  // its normal, X cross Y, along -Z, the direction the first row expects in the text.
  anAxes.YReverse();
  return anAxes;
}

// One export to check. The ranges are in source units, millimetres and radians, while the patterns
// in Texts describe file units.
struct SurfaceRow
{
  const char* Name;
  std::function<Handle (Geom_Surface)()> Make;
  Base_LengthUnit Unit;
  double AngleCoef;
  double U1, U2, V1, V2; //!< the face range
  std::vector<std::string> Texts;
  bool IsReadBack; //!< compare the points with the surface read back
};

void CheckRows (const std::vector<SurfaceRow>& theRows)
{
  for (const SurfaceRow& aRow : theRows) {
    SCOPED_TRACE (aRow.Name);
    const Handle (Geom_Surface) aSource = aRow.Make();
    IFCWGGeom_Export anExport (aRow.Unit, aRow.AngleCoef);
    const IFCSchema_IfcSurfaceHandle anEntity = anExport.Surface (aSource, aRow.U1, aRow.U2, aRow.V1, aRow.V2);
    // A failed ASSERT returns from CheckRows, so the rows after it are not run; a failed EXPECT
    // goes on.
    ASSERT_TRUE (anEntity);
    EXPECT_EQ (anExport.Generator->WarningCount(), 0u);
    const IFCWGGeom_ReadBack aBack (anEntity, anExport);
    for (const std::string& aText : aRow.Texts) {
      // The pattern may match anywhere in the text. A dot does not match a line break, so .* stays
      // within one entity, and a pattern that spans entities has to name the line break itself.
      EXPECT_TRUE (std::regex_search (aBack.Text, std::regex (aText))) << aText << "\n" << aBack.Text;
    }
    if (!aRow.IsReadBack) {
      continue;
    }
    const Handle (Geom_Surface) aSurface = aBack.Surface();
    ASSERT_FALSE (aSurface.IsNull()) << aBack.Text;
    // The read side gets the same factors, so both surfaces are in source units here; the limit is
    // 1e-6 of them, or 1e-9 relative to a size of 1000.
    EXPECT_LT (IFCWGGeom_Deviation (aSource, aRow.U1, aRow.U2, aRow.V1, aRow.V2, aSurface), 1e-9 * 1000.0)
      << aBack.Text;
    // The deviation does not show a trim that is too wide, as the points still lie on the surface.
    // Comparing two opposite corners of the trimmed surface with those of the face range catches
    // wrong or swapped bounds.
    if (const Handle (Geom_RectangularTrimmedSurface) aTrimmed = Handle (Geom_RectangularTrimmedSurface)::DownCast (aSurface)) {
      double aU1, aU2, aV1, aV2;
      aTrimmed->Bounds (aU1, aU2, aV1, aV2);
      EXPECT_LT (aTrimmed->Value (aU1, aV1).Distance (aSource->Value (aRow.U1, aRow.V1)), 1e-9 * 1000.0);
      EXPECT_LT (aTrimmed->Value (aU2, aV2).Distance (aSource->Value (aRow.U2, aRow.V2)), 1e-9 * 1000.0);
    }
  }
}

}

TEST (IFCWGGeom_Surfaces, SurfacesAreWrittenAndReadBack)
{
  const auto aCylinder = [] { return new Geom_CylindricalSurface (gp_Ax3 (gp_Pnt (0, 0, 0), gp::DZ()), 1000.0); };
  // The factors act on each parameter by its kind. In metres a radius of 1000 is written as 1, and
  // V = 2000 along a cylinder as 2. With THE_DEGREE the cylinder's U = PI is an angle and becomes
  // 180, but on a plane the same U is a length and becomes PI / 1000 = 0.0031415926.
  CheckRows ({
    { "left-handed plane", [] { return new Geom_Plane (LeftHanded (gp_Ax3 (gp_Pnt (0, 0, 5), gp::DZ(), gp::DX()))); },
      Base_LU_Millimeter, 1.0, -10, 10, -10, 10,
      { "IFCPLANE\\(#3\\)", "#5=IFCDIRECTION\\(\\(-?0\\.,-?0\\.,-1\\.\\)\\)", "#6=IFCDIRECTION\\(\\(1\\.,-?0\\.,-?0\\.\\)\\)" }, true },
    { "cylinder in metres", aCylinder, Base_LU_Meter, 1.0, 0, M_PI, 0, 2000, { "IFCCYLINDRICALSURFACE\\(#3,1\\.\\)" }, true },
    { "sphere", [] { return new Geom_SphericalSurface (gp_Ax3 (gp_Pnt (1, 2, 3), gp::DX()), 250.0); },
      Base_LU_Meter, THE_DEGREE, 0, 2 * M_PI, -1, 1, { "IFCSPHERICALSURFACE\\(#3,0\\.25\\)" }, true },
    { "torus", [] { return new Geom_ToroidalSurface (gp_Ax3 (gp::XOY()), 300.0, 40.0); }, Base_LU_Millimeter, 1.0,
      0, 2 * M_PI, 0, 2 * M_PI, { "IFCTOROIDALSURFACE\\(#3,300\\.,40\\.\\)" }, true },
    { "U-periodic B-spline", [] { return UPeriodicSurface(); }, Base_LU_Millimeter, 1.0, 0, 2 * M_PI, 0, 50,
      { "IFCRATIONALBSPLINESURFACEWITHKNOTS\\(2,1,.*\\.UNSPECIFIED\\.,\\.T\\.,\\.F\\.,\\.U\\." }, true },
    { "mixed knot distributions", [] { return MakeSurface (false); }, Base_LU_Millimeter, 1.0, 2, 3, 0, 2,
      { "IFCBSPLINESURFACEWITHKNOTS\\(2,2,.*\\.F\\.,\\.F\\.,\\.U\\.,\\(1,1,1,1,1,1\\),\\(3,1,3\\),.*\\.UNSPECIFIED\\.\\)" },
      true },
    { "V-rational B-spline", [] { return MakeSurface (true); }, Base_LU_Millimeter, 1.0, 2, 3, 0, 2,
      { "IFCRATIONALBSPLINESURFACEWITHKNOTS\\(.*\\(\\(1\\.,1\\.5,1\\.,1\\.\\),\\(1\\.,1\\.5,1\\.,1\\.\\),\\(1\\.,1\\.5,1\\.,1\\.\\)\\)\\)" },
      true },
    { "trimmed cylinder", [&] { return new Geom_RectangularTrimmedSurface (aCylinder(), 0.0, M_PI, 0.0, 2000.0); },
      Base_LU_Meter, THE_DEGREE, 0, M_PI, 0, 2000, { "IFCRECTANGULARTRIMMEDSURFACE\\(#3,0\\.,0\\.,180\\.,2\\.,\\.T\\.,\\.T\\.\\)" },
      true },
    { "trimmed plane", [] { return new Geom_RectangularTrimmedSurface (new Geom_Plane (gp::XOY()), 0.0, M_PI, 0.0, 2000.0); },
      Base_LU_Meter, THE_DEGREE, 0, M_PI, 0, 2000,
      { "IFCRECTANGULARTRIMMEDSURFACE\\(#3,0\\.,0\\.,0\\.0031415926535[0-9]*,2\\.,\\.T\\.,\\.T\\.\\)" }, true },
    { "trimmed extrusion", [] {
        return new Geom_RectangularTrimmedSurface (new Geom_SurfaceOfLinearExtrusion (PlanarBSpline(), gp::DY()), 0.0, 1.0,
                                                   0.0, 500.0);
      }, Base_LU_Meter, 1.0, 0, 1, 0, 500, { "IFCRECTANGULARTRIMMEDSURFACE\\(#3,0\\.,0\\.,1\\.,500\\.,\\.T\\.,\\.T\\.\\)" },
      false },
  });
}

TEST (IFCWGGeom_Surfaces, BasisWithoutDriverFailsOnce)
{
  TColgp_Array2OfPnt aPoles (1, 2, 1, 2);
  aPoles (1, 1) = gp_Pnt (0, 0, 0);
  aPoles (1, 2) = gp_Pnt (0, 1, 0);
  aPoles (2, 1) = gp_Pnt (1, 0, 0);
  aPoles (2, 2) = gp_Pnt (1, 1, 1);
  const Handle (Geom_Surface) aTrimmed =
    new Geom_RectangularTrimmedSurface (new Geom_BezierSurface (aPoles), 0.0, 0.5, 0.0, 0.5);
  IFCWGGeom_Export anExport;
  EXPECT_FALSE (anExport.Surface (aTrimmed, 0, 0.5, 0, 0.5));
  // The whole list is compared, so a second message from an outer level would fail the test too.
  EXPECT_EQ (anExport.Messages(), std::vector<std::string> { "Failed to convert basis surface" });
}

TEST (IFCWGGeom_Surfaces, SweptSurfacesAreWrittenAndReadBack)
{
  const auto aCone = [] { return new Geom_ConicalSurface (gp_Ax3 (gp::XOY()), M_PI / 6, 50.0); };
  // A circle of radius 20 about (100, 0, 0), turned about the Z axis: a torus. A normal of +DY or
  // -DY keeps the circle in the plane that holds the axis, but reverses its sense.
  const auto aRing = [] (const gp_Dir& theNormal) {
    return new Geom_SurfaceOfRevolution (new Geom_Circle (gp_Ax2 (gp_Pnt (100, 0, 0), theNormal), 20.0), gp::OZ());
  };
  // The V range decides the profile. A ring over the whole circle gives a closed profile with the
  // plain circle, a part of it an open profile. The extrusion from V = 10 to 50 gets the depth 50
  // - 10 = 40, and its plane starts at the first pole (100, 0, 0) moved by 10 along Y.
  // Back-references in the patterns tie a placement to the point and direction written right after
  // it.
  CheckRows ({
    { "cone", aCone, Base_LU_Millimeter, 1.0, 0, 2 * M_PI, 0, 100,
      { "IFCSURFACEOFREVOLUTION\\(#[0-9]+,#[0-9]+,#[0-9]+\\)", "IFCARBITRARYOPENPROFILEDEF\\(\\.CURVE\\.,\\$,#",
        "IFCPARAMETERVALUE\\(0\\.\\)\\),\\(IFCPARAMETERVALUE\\(100\\.\\)\\)",
        "IFCAXIS1PLACEMENT\\(#([0-9]+),#([0-9]+)\\);\n#\\1=IFCCARTESIANPOINT\\(\\(0\\.,0\\.,0\\.\\)\\);\n#\\2=IFCDIRECTION\\(\\(0\\.,1\\.,0\\.\\)\\)" },
      true },
    { "cone in metres", aCone, Base_LU_Meter, 1.0, 0, 2 * M_PI, 0, 100,
      { "IFCPARAMETERVALUE\\(0\\.\\)\\),\\(IFCPARAMETERVALUE\\(0\\.1\\)\\)", "IFCCARTESIANPOINT\\(\\(0\\.05,0\\.\\)\\)" }, true },
    { "ring over the whole circle", [&] { return aRing (gp::DY()); }, Base_LU_Millimeter, 1.0, 0, 2 * M_PI, 0, 2 * M_PI,
      { "IFCARBITRARYCLOSEDPROFILEDEF\\(\\.CURVE\\.,\\$,#[0-9]+\\);\n#[0-9]+=IFCCIRCLE\\(#[0-9]+,20\\.\\)" }, true },
    { "ring over a quarter", [&] { return aRing (gp::DY()); }, Base_LU_Millimeter, 1.0, 0, 2 * M_PI, 0, M_PI / 2,
      { "IFCARBITRARYOPENPROFILEDEF", "IFCAXIS2PLACEMENT2D" }, true },
    { "ring of the opposite normal", [&] { return aRing (-gp::DY()); }, Base_LU_Millimeter, 1.0, 0, 2 * M_PI, 0.3, 2.0,
      { "IFCARBITRARYOPENPROFILEDEF", "IFCAXIS2PLACEMENT2D" }, true },
    { "ring in degrees", [&] { return aRing (gp::DZ().Crossed (gp::DX()).Reversed()); }, Base_LU_Millimeter, THE_DEGREE,
      0, M_PI, 0, M_PI / 2, { "IFCPARAMETERVALUE\\(0\\.\\)\\),\\(IFCPARAMETERVALUE\\(90\\.\\)\\)" }, true },
    { "extrusion off V = 0", [] { return new Geom_SurfaceOfLinearExtrusion (PlanarBSpline(), gp::DY()); },
      Base_LU_Millimeter, 1.0, 0, 1, 10, 50, { "IFCSURFACEOFLINEAREXTRUSION\\(#[0-9]+,#[0-9]+,#[0-9]+,40\\.\\)",
        // the profile's plane starts at the face's Vmin
        "IFCAXIS2PLACEMENT3D\\(#([0-9]+),#[0-9]+,#[0-9]+\\);\n#\\1=IFCCARTESIANPOINT\\(\\(100\\.,10\\.,0\\.\\)\\)" },
      true },
  });
}

TEST (IFCWGGeom_Surfaces, FacesOfSweptShapes)
{
  // A revolved and an extruded B-spline edge: their faces lie on swept surfaces over
  // trimmed curves, which give planar 2D profiles.
  const TopoDS_Edge anEdge = BRepBuilderAPI_MakeEdge (Handle (Geom_Curve) (new Geom_TrimmedCurve (PlanarBSpline(), 0.1, 0.9))).Edge();
  // The curve and the prism's vector both lie in Z = 0, so the extrusion direction is in the
  // curve's plane instead of normal to it.
  const Handle (Geom_Curve) aFlatCurve = IFCGGeom_OneSpanBSpline ({ gp_Pnt (0, 0, 0), gp_Pnt (1, 2, 0), gp_Pnt (3, 1, 0) });
  const TopoDS_Edge aFlat = BRepBuilderAPI_MakeEdge (aFlatCurve).Edge();
  const std::vector<std::pair<const char*, TopoDS_Shape>> aShapes = {
    { "revolved", BRepPrimAPI_MakeRevol (anEdge, gp::OZ(), 2 * M_PI).Shape() },
    { "revolved part", BRepPrimAPI_MakeRevol (anEdge, gp::OZ(), 1.0).Shape() },
    { "prism", BRepPrimAPI_MakePrism (aFlat, gp_Vec (1, 1, 0)).Shape() },
  };
  for (const auto& aShape : aShapes) {
    SCOPED_TRACE (aShape.first);
    TopExp_Explorer anExp (aShape.second, TopAbs_FACE);
    ASSERT_TRUE (anExp.More());
    const TopoDS_Face aFace = TopoDS::Face (anExp.Current());
    double aU1, aU2, aV1, aV2;
    // The face's own parameter range, from which the swept drivers cut the profile.
    BRepTools::UVBounds (aFace, aU1, aU2, aV1, aV2);
    const Handle (Geom_Surface) aSource = BRep_Tool::Surface (aFace);
    IFCWGGeom_Export anExport;
    const IFCSchema_IfcSurfaceHandle anEntity = anExport.Surface (aSource, aU1, aU2, aV1, aV2);
    ASSERT_TRUE (anEntity);
    EXPECT_EQ (anExport.Generator->WarningCount(), 0u);
    const IFCWGGeom_ReadBack aBack (anEntity, anExport);
    // A B-spline curve whose next entity is a point with exactly two coordinates shows that the
    // profile was written in 2D.
    EXPECT_TRUE (std::regex_search (aBack.Text, std::regex ("IFCBSPLINECURVEWITHKNOTS\\([0-9]+,\\(#[0-9,#]+\\),[^\n]*\n#[0-9]+=IFCCARTESIANPOINT\\(\\([-0-9.E]+,[-0-9.E]+\\)\\)")))
      << aBack.Text;
    const Handle (Geom_Surface) aSurface = aBack.Surface();
    ASSERT_FALSE (aSurface.IsNull()) << aBack.Text;
    EXPECT_LT (IFCWGGeom_Deviation (aSource, aU1, aU2, aV1, aV2, aSurface), 1e-9 * 300.0) << aBack.Text;
  }
}

TEST (IFCWGGeom_Surfaces, SweptSurfacesWithoutPlanarProfile)
{
  // A curve off every plane: the profile is the 3D curve, at the identity position.
  const Handle (Geom_Surface) aRevolution = new Geom_SurfaceOfRevolution (
    IFCGGeom_OneSpanBSpline ({ gp_Pnt (100, 0, 0), gp_Pnt (150, 40, 50), gp_Pnt (120, -30, 120), gp_Pnt (200, 0, 200) }),
    gp::OZ());
  {
    IFCWGGeom_Export anExport;
    const IFCSchema_IfcSurfaceHandle anEntity = anExport.Surface (aRevolution, 0, M_PI, 0, 1);
    ASSERT_TRUE (anEntity);
    // The message is a warning here: the surface is still written, with the 3D curve as its
    // profile.
    EXPECT_EQ (anExport.Messages(), std::vector<std::string> { "Failed to convert sweep surface basic curve to 2d profile" });
    EXPECT_EQ (anExport.Generator->WarningCount(), 1u);
    const std::string aText = IFCWGGeom_Text (anEntity);
    // The second pole appears with its source coordinates, which an identity position leaves as
    // they were.
    EXPECT_TRUE (std::regex_search (aText, std::regex ("IFCCARTESIANPOINT\\(\\(150\\.,40\\.,50\\.\\)\\)"))) << aText;
  }
  // A planar Bezier curve converts neither as a 2D nor as a 3D curve.
  TColgp_Array1OfPnt aBezierPoles (1, 3);
  aBezierPoles (1) = gp_Pnt (0, 0, 0);
  aBezierPoles (2) = gp_Pnt (5, 5, 0);
  aBezierPoles (3) = gp_Pnt (10, 0, 0);
  {
    IFCWGGeom_Export anExport;
    EXPECT_FALSE (anExport.Surface (new Geom_SurfaceOfLinearExtrusion (new Geom_BezierCurve (aBezierPoles), gp::DZ()), 0,
                                    1, 0, 1));
    // The failure of the 2D attempt comes first, then that of the extrusion, for which no profile
    // was left.
    EXPECT_EQ (anExport.Messages(), (std::vector<std::string> { "Failed to convert sweep surface basic curve to 2d profile",
                                                                 "Failed to convert linear extrusion curve to profile" }));
  }
  // Without a face range the swept surfaces cannot cut their profiles.
  for (const Handle (Geom_Surface)& aSurface :
       std::vector<Handle (Geom_Surface)> { aRevolution, new Geom_ConicalSurface (gp_Ax3 (gp::XOY()), 0.5, 10.0) }) {
    IFCWGGeom_Export anExport;
    // This base context is given no face range, unlike the one that IFCWGGeom_Export::Surface
    // builds.
    Base_GDriverContext aPlain (*anExport.Generator);
    IFCSchema_IfcSurfaceHandle anEntity;
    EXPECT_FALSE (PasteSurface (*anExport.Generator, aSurface, anEntity, aPlain));
    EXPECT_EQ (anExport.Messages(), std::vector<std::string> { "Failed to convert swept surface without face bounds" });
  }
}
