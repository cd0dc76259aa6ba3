// Preprocessing of the export's curves and surfaces.

#include <Algo_Curve.hxx>
#include <Algo_Surface.hxx>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax3.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace mirol::internal;

namespace {

// A cubic whose third pole lies at Z = 5, out of the plane of the other three. The curve is
// therefore not planar, and a conversion that flattened it would fail the 1e-7 checks.
Handle (Geom_BezierCurve) Bezier()
{
  TColgp_Array1OfPnt aPoles (1, 4);
  aPoles (1) = gp_Pnt (0, 0, 0);
  aPoles (2) = gp_Pnt (10, 20, 0);
  aPoles (3) = gp_Pnt (30, 20, 5);
  aPoles (4) = gp_Pnt (40, 0, 0);
  return new Geom_BezierCurve (aPoles);
}

//! The largest distance of theSource's points over [theFirst, theLast] to theResult.
double Deviation (const Handle (Geom_Curve)& theSource, double theFirst, double theLast, const Handle (Geom_Curve)& theResult)
{
  // Takes 17 evenly spaced points, both ends included; over [0.2, 0.9], for instance, i = 8 gives
  // 0.55. The measure goes one way only: parts of theResult that lie beyond the source's range add
  // nothing, so callers have to compare the ends themselves.
  double aMax = 0.0;
  for (int i = 0; i <= 16; ++i) {
    const gp_Pnt aPoint = theSource->Value (theFirst + (theLast - theFirst) * i / 16.0);
    GeomAPI_ProjectPointOnCurve aProjector (aPoint, theResult);
    // A point without any projection counts as 1e300, so that a missing answer fails the caller's
    // tolerance check instead of passing as a distance of 0.
    aMax = std::max (aMax, aProjector.NbPoints() > 0 ? aProjector.LowerDistance() : 1e300);
  }
  return aMax;
}

}

TEST (Algo_Preprocess, Curves)
{
  const Handle (Geom_Circle) aCircle = new Geom_Circle (gp::XOY(), 10.0);
  struct Row
  {
    const char* Name;
    Handle (Geom_Curve) Curve;
    double First, Last;
    bool IsReplaced;
    Handle (Standard_Type) Type; //!< of the result
    bool IsSameRange;            //!< the range is kept
  };
  // Of these, only the circle and the offset of a circle stay as they are. A trimmed curve gives
  // way to its basis, which has the same parameters, so 0.7 to 1.5 still holds. The Bezier curve
  // and the parabola become B-splines over the old range. For the offset Bezier the range may
  // change, so its bounds are not compared.
  const std::vector<Row> aRows = {
    { "circle", Handle (Geom_Curve) (aCircle), 0.0, 1.0, false, STANDARD_TYPE (Geom_Circle), true },
    { "trimmed circle", Handle (Geom_Curve) (new Geom_TrimmedCurve (aCircle, 0.5, 2.0)), 0.7, 1.5, true, STANDARD_TYPE (Geom_Circle), true },
    { "Bezier", Handle (Geom_Curve) (Bezier()), 0.2, 0.9, true, STANDARD_TYPE (Geom_BSplineCurve), true },
    { "parabola", Handle (Geom_Curve) (new Geom_Parabola (gp::XOY(), 5.0)), -3.0, 4.0, true, STANDARD_TYPE (Geom_BSplineCurve), true },
    { "offset circle", Handle (Geom_Curve) (new Geom_OffsetCurve (aCircle, 2.0, gp::DZ())), 0.0, 3.0, false, STANDARD_TYPE (Geom_OffsetCurve), true },
    { "offset Bezier", Handle (Geom_Curve) (new Geom_OffsetCurve (Bezier(), 2.0, gp::DZ())), 0.0, 1.0, true, STANDARD_TYPE (Geom_BSplineCurve),
      false },
  };
  for (const Row& aRow : aRows) {
    SCOPED_TRACE (aRow.Name);
    // PreprocessCurve may put another curve in the handle and change both bounds. It works on
    // local copies, and the row keeps the source to compare with.
    Handle (Geom_Curve) aCurve = aRow.Curve;
    double aFirst = aRow.First, aLast = aRow.Last;
    EXPECT_EQ (Algo_Curve::PreprocessCurve (aCurve, aFirst, aLast), aRow.IsReplaced);
    ASSERT_FALSE (aCurve.IsNull());
    EXPECT_EQ (aCurve->DynamicType(), aRow.Type);
    EXPECT_TRUE (Algo_Curve::IsExportable (aCurve));
    if (aRow.IsSameRange) {
      EXPECT_DOUBLE_EQ (aFirst, aRow.First);
      EXPECT_DOUBLE_EQ (aLast, aRow.Last);
    }
    EXPECT_LT (Deviation (aRow.Curve, aRow.First, aRow.Last, aCurve), 1e-7);
    // The new bounds must give the old end points in the same order. This holds for the offset
    // Bezier too, whose parameters may differ, and it catches a swapped or shifted range that
    // Deviation would not notice.
    EXPECT_LT (aCurve->Value (aFirst).Distance (aRow.Curve->Value (aRow.First)), 1e-7);
    EXPECT_LT (aCurve->Value (aLast).Distance (aRow.Curve->Value (aRow.Last)), 1e-7);
  }
}

TEST (Algo_Preprocess, SurfacesOfOtherClasses)
{
  TColgp_Array2OfPnt aPoles (1, 2, 1, 3);
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 3; ++j) {
      // The poles are evenly spaced in X and Y, so the surface is exactly z = x * y / 100: pole
      // (2, 3) is (20, 30, 6). It is curved, though of degree 1 in U and 2 in V.
      aPoles (i, j) = gp_Pnt (10.0 * i, 10.0 * j, i * j);
    }
  }
  const Handle (Geom_Surface) aBezier = new Geom_BezierSurface (aPoles);
  const Handle (Geom_Surface) anOffsetPlane = new Geom_OffsetSurface (new Geom_Plane (gp::XOY()), 5.0);
  const Handle (Geom_Surface) anExtrudedBezier = new Geom_SurfaceOfLinearExtrusion (Bezier(), gp::DZ());
  struct Row
  {
    Handle (Geom_Surface) Surface;
    double U1, U2, V1, V2;
    Handle (Standard_Type) Type;
  };
  // The plane offset by 5 must come back as a plane, not as a B-spline; the others become
  // B-splines. The extrusion has no end along V, so its row picks the piece from 0 to 3.
  const std::vector<Row> aRows = {
    { aBezier, 0.1, 0.9, 0.2, 0.8, STANDARD_TYPE (Geom_BSplineSurface) },
    { Handle (Geom_Surface) (anOffsetPlane), -5, 5, -5, 5, STANDARD_TYPE (Geom_Plane) },
    { Handle (Geom_Surface) (new Geom_OffsetSurface (aBezier, 1.0)), 0.1, 0.9, 0.2, 0.8, STANDARD_TYPE (Geom_BSplineSurface) },
    { anExtrudedBezier, 0.1, 0.9, 0.0, 3.0, STANDARD_TYPE (Geom_BSplineSurface) },
  };
  for (const Row& aRow : aRows) {
    SCOPED_TRACE (aRow.Surface->DynamicType()->Name());
    // The face carries the row's bounds, which give the unbounded plane and extrusion a finite
    // piece.
    const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (aRow.Surface, aRow.U1, aRow.U2, aRow.V1, aRow.V2, 1e-7).Face();
    Handle (Geom_Surface) aSurface = aRow.Surface;
    bool isReversed = false;
    gp_Trsf2d aTrsf;
    ASSERT_TRUE (Algo_Surface::PreprocessSurface (aSurface, aFace, isReversed, aTrsf, false));
    EXPECT_EQ (aSurface->DynamicType(), aRow.Type);
    EXPECT_FALSE (isReversed);
    EXPECT_TRUE (Algo_Surface::IsExportable (aSurface));
    for (int i = 0; i <= 4; ++i) {
      for (int j = 0; j <= 4; ++j) {
        // A grid of 25 points, borders included: U from 0.1 to 0.9 is sampled at 0.1, 0.3, 0.5,
        // 0.7 and 0.9. The points are projected, not evaluated at equal parameters, so the result
        // is free to have a parametrization of its own.
        const gp_Pnt aPoint =
          aRow.Surface->Value (aRow.U1 + (aRow.U2 - aRow.U1) * i / 4.0, aRow.V1 + (aRow.V2 - aRow.V1) * j / 4.0);
        GeomAPI_ProjectPointOnSurf aProjector (aPoint, aSurface);
        // LowerDistance throws if there is no projection, hence the assertion before it.
        ASSERT_GT (aProjector.NbPoints(), 0);
        EXPECT_LT (aProjector.LowerDistance(), 1e-7);
      }
    }
  }
}

TEST (Algo_Preprocess, LeftHandedSurfacesAreReversedInV)
{
  gp_Ax3 anAxes (gp_Pnt (1, 2, 3), gp::DZ(), gp::DX());
  // Turning Y alone makes the axes left-handed, which flips the normal dU ^ dV of the surfaces
  // built on them.
  anAxes.YReverse();
  ASSERT_FALSE (anAxes.Direct());
  const std::vector<Handle (Geom_ElementarySurface)> aRows = {
    new Geom_CylindricalSurface (anAxes, 10.0), new Geom_ConicalSurface (anAxes, 0.3, 10.0),
    new Geom_SphericalSurface (anAxes, 10.0), new Geom_ToroidalSurface (anAxes, 20.0, 5.0) };
  for (const Handle (Geom_ElementarySurface)& aSource : aRows) {
    SCOPED_TRACE (aSource->DynamicType()->Name());
    // A second handle to the same object, not a copy. A change made in place would thus reach
    // aSource, which the checks below would show.
    Handle (Geom_Surface) aSurface (aSource.get());
    bool isReversed = false;
    gp_Trsf2d aTrsf;
    // These surfaces are handled without a face, so an empty one is given.
    ASSERT_TRUE (Algo_Surface::PreprocessSurface (aSurface, TopoDS_Face(), isReversed, aTrsf, false));
    EXPECT_TRUE (isReversed);
    const Handle (Geom_ElementarySurface) aCopy = Handle (Geom_ElementarySurface)::DownCast (aSurface);
    ASSERT_FALSE (aCopy.IsNull());
    EXPECT_NE (aCopy.get(), aSource.get());
    EXPECT_TRUE (aCopy->Position().Direct());
    EXPECT_FALSE (aSource->Position().Direct()); // the given surface is left alone
    for (const double u : { 0.0, 1.0, 4.0 }) {
      for (const double v : { -0.5, 0.25, 1.0 }) {
        gp_Pnt2d aUV (u, v);
        aUV.Transform (aTrsf);
        EXPECT_NEAR (aUV.X(), u, 1e-12);
        // The 2d transformation must carry old parameters to new ones with U untouched. On the
        // cylinder, for example, (1, 0.25) goes to (1, -0.25).
        EXPECT_NEAR (aUV.Y(), aSource->VReversedParameter (v), 1e-12);
        // Reversal renames the points but does not move them: the copy at the transformed
        // parameters meets the source at the old ones.
        EXPECT_LT (aCopy->Value (aUV.X(), aUV.Y()).Distance (aSource->Value (u, v)), 1e-9);
        gp_Pnt aPoint;
        gp_Vec aDu, aDv, aCopyDu, aCopyDv;
        aSource->D1 (u, v, aPoint, aDu, aDv);
        aCopy->D1 (aUV.X(), aUV.Y(), aPoint, aCopyDu, aCopyDv);
        // The product is strictly negative only if neither normal vanishes. The sampled v keep
        // clear of the sphere's poles and the cone's apex, where dU is zero.
        EXPECT_LT (aDu.Crossed (aDv).Dot (aCopyDu.Crossed (aCopyDv)), 0.0); // opposite normals
      }
    }
  }
  // A right-handed one is kept.
  Handle (Geom_Surface) aRight = new Geom_CylindricalSurface (gp_Ax3 (gp::XOY()), 5.0);
  bool isReversed = false;
  gp_Trsf2d aTrsf;
  // False here means that there was nothing to replace.
  EXPECT_FALSE (Algo_Surface::PreprocessSurface (aRight, TopoDS_Face(), isReversed, aTrsf, false));
  EXPECT_FALSE (isReversed);
}
