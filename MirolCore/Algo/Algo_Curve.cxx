/*
 * Decides which curve classes count as exportable and rewrites the others as B-splines. The
 * preprocessing peels off trims first, puts the bare basis to the class test, and converts only
 * when that test fails. The handle and the range are both input and output, so a caller must go on
 * with the values it gets back.
 */
#include <Algo_Curve.hxx>

#include <GeomConvert.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>

namespace mirol {
namespace internal {

bool Algo_Curve::IsExportable (const Handle (Geom_Curve)& theCurve)
{
  if (theCurve.IsNull()) {
    return false;
  }
  if (theCurve->IsKind (STANDARD_TYPE (Geom_BSplineCurve)) || theCurve->IsKind (STANDARD_TYPE (Geom_Circle))
      || theCurve->IsKind (STANDARD_TYPE (Geom_Ellipse)) || theCurve->IsKind (STANDARD_TYPE (Geom_Line))) {
    return true;
  }
  if (const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (theCurve)) {
    return IsExportable (aTrimmed->BasisCurve());
  }
  // The test goes down to the innermost basis: an offset of a circle passes, while an offset of a
  // Bezier curve does not and gets approximated in PreprocessCurve.
  if (const Handle (Geom_OffsetCurve) anOffset = Handle (Geom_OffsetCurve)::DownCast (theCurve)) {
    return IsExportable (anOffset->BasisCurve());
  }
  return false;
}

bool Algo_Curve::PreprocessCurve (Handle (Geom_Curve)& theCurve, double& theFirst, double& theLast)
{
  if (theCurve.IsNull()) {
    return false;
  }
  Handle (Geom_Curve) aCurve = theCurve;
  bool isReplaced = false;
  while (const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (aCurve)) {
    aCurve = aTrimmed->BasisCurve();
    isReplaced = true;
  }
  if (!IsExportable (aCurve)) {
    try {
      const Handle (Geom_TrimmedCurve) aPart = new Geom_TrimmedCurve (aCurve, theFirst, theLast);
      Handle (Geom_BSplineCurve) aBSpline;
      if (aCurve->IsKind (STANDARD_TYPE (Geom_OffsetCurve))) {
        GeomConvert_ApproxCurve anApprox (aPart, 1e-7, GeomAbs_C2, 200, 14);
        if (anApprox.HasResult()) {
          aBSpline = anApprox.Curve();
        }
      } else if (aCurve->IsKind (STANDARD_TYPE (Geom_BezierCurve))) {
        // The whole Bezier curve keeps its parameter (a part would be reparametrised).
        aBSpline = GeomConvert::CurveToBSplineCurve (aCurve);
      } else {
        aBSpline = GeomConvert::CurveToBSplineCurve (aPart);
      }
      if (!aBSpline.IsNull()) {
        // Asked before aCurve is overwritten, because afterwards it is a B-spline and the test
        // would fail. A Bezier range such as [0.2, 0.6] must stay, as the whole curve was
        // converted; the other conversions cover just the part, so the range becomes that of the
        // new B-spline.
        const bool isWhole = aCurve->IsKind (STANDARD_TYPE (Geom_BezierCurve));
        aCurve = aBSpline;
        if (!isWhole) {
          theFirst = aBSpline->FirstParameter();
          theLast = aBSpline->LastParameter();
        }
        isReplaced = true;
      }
    } catch (const Standard_Failure&) {
      // Left as it is: the export reports the curve it cannot write.
    }
  }
  if (isReplaced) {
    theCurve = aCurve;
  }
  return isReplaced;
}

}
}
