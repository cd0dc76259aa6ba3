#ifndef Algo_Curve_HeaderFile
#define Algo_Curve_HeaderFile

#include <Base_Export.hxx>

#include <Geom_Curve.hxx>

namespace mirol {
namespace internal {

//! Curve helpers of the geometry export.
class MIROLCORE_EXPORT Algo_Curve
{
public:
  //! Makes theCurve one that the export writes, over [theFirst, theLast]: a trimmed curve
  //! is unwrapped to its basis (the range kept); a curve of a class the export has no
  //! writer for becomes a B-spline over the range (GeomConvert), an offset curve over
  //! such a basis a B-spline approximation (1e-7 mm). The range follows the new curve's
  //! parameter when it changes. True when theCurve was replaced; theCurve itself is never
  //! modified. A curve that cannot be converted is left as it is (false).
  static bool PreprocessCurve (Handle (Geom_Curve)& theCurve, double& theFirst, double& theLast);

  //! True when the export writes theCurve's class (B-spline, circle, ellipse, line, and
  //! trimmed and offset curves over such a basis).
  static bool IsExportable (const Handle (Geom_Curve)& theCurve);
};

}
}

#endif
