#include <IFCGGeom_CurveTo3D.hxx>

#include <GeomAPI.hxx>
#include <gp.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>

namespace mirol {
namespace internal {

Handle (Geom_Curve) Convert2DCurveTo3D (const Handle (Geom2d_Curve)& theCurve, double theFactor)
{
  if (theCurve.IsNull()) {
    return Handle (Geom_Curve)();
  }
  const Handle (Geom2d_Curve) aScaled = Handle (Geom2d_Curve)::DownCast (theCurve->Scaled (gp::Origin2d(), theFactor));
  return GeomAPI::To3d (aScaled, gp_Pln (gp::XOY()));
}

}
}
