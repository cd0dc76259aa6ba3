// 2D curves as 3D curves in the plane z = 0.

#include "IFCGGeom_TestData.hxx"

#include <IFCGGeom_CurveTo3D.hxx>

#include <GCE2d_MakeArcOfCircle.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Circ2d.hxx>

#include <algorithm>

#include <gtest/gtest.h>

using namespace mirol;
using namespace mirol::internal;

// The copy is scaled about the origin and lies in z = 0; the given curve is unchanged.
TEST (IFCGGeom_CurveTo3D, ScaledCopyInXY)
{
  // Bounded pieces of a line and a circle, a full circle with a turned start direction, and a
  // B-spline, so that different parametrisations pass through the same checks.
  const Handle (Geom2d_Curve) aCurves[] = {
      Handle (Geom2d_Curve) (GCE2d_MakeSegment (gp_Pnt2d (1, 2), gp_Pnt2d (3, -1)).Value()),
      Handle (Geom2d_Curve) (
          GCE2d_MakeArcOfCircle (gp_Circ2d (gp_Ax2d (gp_Pnt2d (1, 1), gp_Dir2d (1, 0)), 2.0), 0.0, 1.5).Value()),
      new Geom2d_Circle (gp_Ax22d (gp_Pnt2d (-2, 5), gp_Dir2d (0, 1)), 0.5),
      IFCGGeom_OneSpanBSpline ({ gp_Pnt2d (1, 0), gp_Pnt2d (2, 3), gp_Pnt2d (4, 1) }),
  };
  for (const double aFactor : {1.0, 1000.0, 0.001}) {
    for (const Handle (Geom2d_Curve)& aCurve : aCurves) {
      SCOPED_TRACE (aCurve->DynamicType()->Name());
      // Range and start point are recorded before the conversion, so that the exact comparisons at
      // the end of the loop reveal a change to the given curve.
      const double aFirst = aCurve->FirstParameter();
      const double aLast = aCurve->LastParameter();
      const gp_Pnt2d aStart = aCurve->Value (aFirst);
      const Handle (Geom_Curve) a3D = Convert2DCurveTo3D (aCurve, aFactor);
      ASSERT_FALSE (a3D.IsNull());
      // The two classes are unrelated, so the addresses are compared as untyped pointers.
      EXPECT_NE (a3D.get(), static_cast<const void*> (aCurve.get()));
      for (int i = 0; i <= 8; ++i) {
        const double aParam2d = aFirst + (aLast - aFirst) * i / 8.0;
        // Points are matched by their fraction of each curve's own range, not by equal parameters.
        // A line's parameter is its length, so scaling by 1000 stretches the range too, while a
        // circle's angle stays as it is.
        const double aParam3d = a3D->FirstParameter() + (a3D->LastParameter() - a3D->FirstParameter()) * i / 8.0;
        const gp_Pnt2d anExpected = aCurve->Value (aParam2d);
        const gp_Pnt aPoint = a3D->Value (aParam3d);
        // The tolerance grows with factors above 1 but does not shrink below 1e-9: it is 1e-6 for
        // 1000 and 1e-9 for 0.001.
        EXPECT_NEAR (aPoint.X(), anExpected.X() * aFactor, 1e-9 * std::max (1.0, aFactor));
        EXPECT_NEAR (aPoint.Y(), anExpected.Y() * aFactor, 1e-9 * std::max (1.0, aFactor));
        EXPECT_EQ (aPoint.Z(), 0.0);
      }
      // The given curve is as it was.
      EXPECT_EQ (aCurve->FirstParameter(), aFirst);
      EXPECT_EQ (aCurve->LastParameter(), aLast);
      EXPECT_EQ (aCurve->Value (aFirst).X(), aStart.X());
      EXPECT_EQ (aCurve->Value (aFirst).Y(), aStart.Y());
    }
  }
  // A null curve gives a null result, whatever the factor.
  EXPECT_TRUE (Convert2DCurveTo3D (Handle (Geom2d_Curve)(), 2.0).IsNull());
}
