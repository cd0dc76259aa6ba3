/*
 * Wraps a Geom_Curve as a use-counted result, whose base holds it as a general transient.
 */
#ifndef BaseGGeom_Curve_HeaderFile
#define BaseGGeom_Curve_HeaderFile

#include <BaseGGeom_UseCounter.hxx>

#include <Geom_Curve.hxx>

namespace mirol {
namespace internal {

//! A 3D curve result, in millimetres.
class MIROLCORE_EXPORT BaseGGeom_Curve : public BaseGGeom_UseCounter
{
public:
  explicit BaseGGeom_Curve (const Handle (Geom_Curve)& theCurve)
  : BaseGGeom_UseCounter (theCurve)
  {
  }
  ~BaseGGeom_Curve() override {}

  // The cast restores the curve type lost in the base's field; a null object gives a null handle.
  Handle (Geom_Curve) Curve() const { return Handle (Geom_Curve)::DownCast (myObject); }

  DEFINE_STANDARD_RTTIEXT (BaseGGeom_Curve, BaseGGeom_UseCounter)
};

DEFINE_STANDARD_HANDLE (BaseGGeom_Curve, BaseGGeom_UseCounter)

}
}

#endif
