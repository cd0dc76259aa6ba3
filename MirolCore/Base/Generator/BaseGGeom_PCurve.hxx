/*
 * Carries a 2D curve as a transient result. It derives directly from Standard_Transient, so unlike
 * the 3D curve result it has no use count and needs no cast to return its curve.
 */
#ifndef BaseGGeom_PCurve_HeaderFile
#define BaseGGeom_PCurve_HeaderFile

#include <Base_Export.hxx>

#include <Geom2d_Curve.hxx>
#include <Standard_Transient.hxx>
#include <Standard_Type.hxx>

namespace mirol {
namespace internal {

//! A 2D curve result, in the source's length unit (its consumer scales it).
class MIROLCORE_EXPORT BaseGGeom_PCurve : public Standard_Transient
{
public:
  explicit BaseGGeom_PCurve (const Handle (Geom2d_Curve)& theCurve) : myCurve (theCurve) {}
  ~BaseGGeom_PCurve() override {}

  // Copy the handle to keep the curve beyond this result's lifetime.
  const Handle (Geom2d_Curve)& Curve() const noexcept { return myCurve; }

  DEFINE_STANDARD_RTTIEXT (BaseGGeom_PCurve, Standard_Transient)

private:
  Handle (Geom2d_Curve) myCurve;
};

DEFINE_STANDARD_HANDLE (BaseGGeom_PCurve, Standard_Transient)

}
}

#endif
