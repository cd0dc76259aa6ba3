/*
 * Lifts a 2D curve into the plane z = 0 by scaling a copy about the origin, testing the extent of
 * that scaled copy and only then embedding it, so that a curve out of range throws before any 3D
 * geometry is made.
 */
#include <IFCGGeom_CurveTo3D.hxx>

#include <IFCGGeom_Helper.hxx>

#include <GeomAPI.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Conic.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <gp.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>

namespace mirol {
namespace internal {

namespace {

void CheckPoint (const gp_Pnt2d& thePoint)
{
  IFCGGeom_Helper::CheckLength (thePoint.X());
  IFCGGeom_Helper::CheckLength (thePoint.Y());
}

//! Throws "Length out of range" when theCurve (in millimetres) reaches beyond the length
//! limit: its end points, and for a conic its centre and radii.
void CheckExtent (const Handle (Geom2d_Curve)& theCurve)
{
  Handle (Geom2d_Curve) aBasis = theCurve;
  // Trimming hides the conic, so its centre and radius are read from the basis curve; the end
  // points below still come from the trimmed curve itself.
  if (const Handle (Geom2d_TrimmedCurve) aTrimmed = Handle (Geom2d_TrimmedCurve)::DownCast (theCurve)) {
    aBasis = aTrimmed->BasisCurve();
  }
  if (const Handle (Geom2d_Conic) aConic = Handle (Geom2d_Conic)::DownCast (aBasis)) {
    CheckPoint (aConic->Location());
    if (const Handle (Geom2d_Circle) aCircle = Handle (Geom2d_Circle)::DownCast (aConic)) {
      IFCGGeom_Helper::CheckLength (aCircle->Radius());
    } else if (const Handle (Geom2d_Ellipse) anEllipse = Handle (Geom2d_Ellipse)::DownCast (aConic)) {
      // The minor radius never exceeds the major one, so one test covers both.
      IFCGGeom_Helper::CheckLength (anEllipse->MajorRadius());
    }
  }
  const double aFirst = theCurve->FirstParameter();
  const double aLast = theCurve->LastParameter();
  // An unbounded curve such as a line has infinite parameters and no end point to evaluate.
  if (!Precision::IsInfinite (aFirst)) {
    CheckPoint (theCurve->Value (aFirst));
  }
  if (!Precision::IsInfinite (aLast)) {
    CheckPoint (theCurve->Value (aLast));
  }
}

}

Handle (Geom_Curve) Convert2DCurveTo3D (const Handle (Geom2d_Curve)& theCurve, double theFactor)
{
  if (theCurve.IsNull()) {
    return Handle (Geom_Curve)();
  }
  // Scaled returns a new object typed as general 2D geometry, hence the downcast.
  const Handle (Geom2d_Curve) aScaled = Handle (Geom2d_Curve)::DownCast (theCurve->Scaled (gp::Origin2d(), theFactor));
  CheckExtent (aScaled);
  return GeomAPI::To3d (aScaled, gp_Pln (gp::XOY()));
}

}
}
