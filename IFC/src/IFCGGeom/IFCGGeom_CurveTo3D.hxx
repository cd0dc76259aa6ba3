#ifndef IFCGGeom_CurveTo3D_HeaderFile
#define IFCGGeom_CurveTo3D_HeaderFile

#include <IFCBase_Export.hxx>

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>

namespace mirol {
namespace internal {

//! A 3D copy of theCurve in the plane z = 0 (the XY plane of the standard axes), scaled
//! about the origin by theFactor (as a rule the generator's UnitCoef(), which takes 2D
//! curves from the file's unit to millimetres). theCurve itself is never changed. Null for
//! a null curve; throws what Open CASCADE throws for a factor of 0, and "Length out of range"
//! (IFCGGeom_Helper::CheckLength) when an end of the copy, or the centre or a radius of a
//! conic, is not finite or beyond the length limit.
MIROLIFC_EXPORT Handle (Geom_Curve) Convert2DCurveTo3D (const Handle (Geom2d_Curve)& theCurve, double theFactor);

}
}

#endif
