#ifndef IFCWGGeom_Curves_HeaderFile
#define IFCWGGeom_Curves_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! The factor from the parameters of an Open CASCADE curve to those of its exported
//! entity theCurve: 1 for a B-spline, AngleCoef for a conic, Magnitude x UnitCoef for a
//! line of either dimension, the basis curve's for trimmed and offset curves; 1 when the
//! curve is of none of these classes.
MIROLIFC_EXPORT double ExportCurveScale (const Base_GeneratorV2& theGenerator, const IFCSchema_IfcCurve& theCurve);

}
}

#endif
