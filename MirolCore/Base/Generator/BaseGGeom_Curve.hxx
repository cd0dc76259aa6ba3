#ifndef BaseGGeom_Curve_HeaderFile
#define BaseGGeom_Curve_HeaderFile

#include <BaseGGeom_UseCounter.hxx>

#include <Geom_Curve.hxx>

namespace mirol {
namespace internal {

//! A 3D curve result, in millimetres. The second handle and the two flags are kept for
//! the producers that need them; they stay empty and false otherwise.
class MIROLCORE_EXPORT BaseGGeom_Curve : public BaseGGeom_UseCounter
{
public:
  explicit BaseGGeom_Curve (const Handle (Geom_Curve)& theCurve)
  : BaseGGeom_UseCounter (theCurve), myFlag1 (false), myFlag2 (false)
  {
  }
  ~BaseGGeom_Curve() override {}

  Handle (Geom_Curve) Curve() const { return Handle (Geom_Curve)::DownCast (myObject); }

  const Handle (Standard_Transient)& Second() const noexcept { return mySecond; }
  void SetSecond (const Handle (Standard_Transient)& theObject) { mySecond = theObject; }
  bool Flag1() const noexcept { return myFlag1; }
  bool Flag2() const noexcept { return myFlag2; }
  void SetFlags (bool theFlag1, bool theFlag2) noexcept { myFlag1 = theFlag1; myFlag2 = theFlag2; }

  DEFINE_STANDARD_RTTIEXT (BaseGGeom_Curve, BaseGGeom_UseCounter)

private:
  Handle (Standard_Transient) mySecond;
  bool myFlag1;
  bool myFlag2;
};

DEFINE_STANDARD_HANDLE (BaseGGeom_Curve, BaseGGeom_UseCounter)

}
}

#endif
