#ifndef IFCGGeom_ShapedProfiles_HeaderFile
#define IFCGGeom_ShapedProfiles_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCGGeom_Profile.hxx>
#include <IFCSchema_Forward.hxx>

namespace mirol {
namespace internal {

//! The profile results of the steel sections (I, asymmetric I, L, T, U and C): one closed
//! outline of segments and arcs around the origin, clockwise, without inner loops, placed
//! on the profile's Position. Lengths are multiplied by theCoef (the generator's
//! UnitCoef()), slopes by theAngleCoef (its AngleCoef()). Dimensions are not checked: a
//! dimension that makes two consecutive points of the outline coincide makes the segment
//! between them throw (Geom_TrimmedCurve), which the generator reports as the profile's
//! failure.

//! The outline of an I-section, clockwise from the upper left corner of the top flange:
//! flanges centred on the web, the top at D/2 and the bottom at -D/2, each root fillet
//! made only for a radius above 0 (12 segments without fillets, 16 curves with both).
MIROLIFC_EXPORT IFCGGeom_Profile::CurveList MakeIShapeCurves (double theBottomWidth, double theDepth,
                                                              double theWebThickness, double theBottomThickness,
                                                              double theBottomRadius, double theTopWidth,
                                                              double theTopThickness, double theTopRadius);

//! IfcIShapeProfileDef: OverallWidth, OverallDepth, WebThickness, FlangeThickness and
//! FilletRadius (0 when absent). FlangeEdgeRadius and FlangeSlope are not used.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertIShapeProfile (const IFCSchema_IfcIShapeProfileDef& theProfile,
                                                                double theCoef);

//! IfcAsymmetricIShapeProfileDef: the bottom flange's width, thickness and fillet radius
//! (0 when absent), the top flange's width, and its thickness and fillet radius, which are
//! the bottom flange's when absent. Edge radii and slopes are not used.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile)
    ConvertAsymmetricIShapeProfile (const IFCSchema_IfcAsymmetricIShapeProfileDef& theProfile, double theCoef);

//! IfcLShapeProfileDef: Depth, Width (Depth when absent), Thickness, FilletRadius,
//! EdgeRadius and LegSlope (each 0 when absent). The vertical leg stands at x = -W/2, the
//! horizontal leg lies at y = -D/2; the inner faces lean by the slope, the thickness is
//! measured at the tips. Null (no message) for a slope whose inner corner cannot be solved
//! (|cos 2s| < 1e-9, a slope of 45 degrees).
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertLShapeProfile (const IFCSchema_IfcLShapeProfileDef& theProfile,
                                                                double theCoef, double theAngleCoef);

//! IfcTShapeProfileDef: eight segments, the flange at the top. Radii and slopes are not used.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertTShapeProfile (const IFCSchema_IfcTShapeProfileDef& theProfile,
                                                                double theCoef);

//! IfcUShapeProfileDef: the web's back at x = -W/2, the flanges pointing to +X, with the
//! root fillets (FilletRadius), the edge fillets (EdgeRadius) and the flange slope
//! (FlangeSlope), each 0 when absent.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertUShapeProfile (const IFCSchema_IfcUShapeProfileDef& theProfile,
                                                                double theCoef, double theAngleCoef);

//! IfcCShapeProfileDef: the web at x = -W/2, the lips at x = W/2 pointing inwards; the one
//! radius InternalFilletRadius (0 when absent) rounds the inner and the outer corners.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertCShapeProfile (const IFCSchema_IfcCShapeProfileDef& theProfile,
                                                                double theCoef);

}
}

#endif
