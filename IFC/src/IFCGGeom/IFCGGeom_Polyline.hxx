#ifndef IFCGGeom_Polyline_HeaderFile
#define IFCGGeom_Polyline_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Standard_Transient.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>

namespace mirol {
namespace internal {

class Base_GDriverContext;
class IFCSchema_IfcPolyline;

//! The straight segment from theStart towards theEnd: a line through theStart trimmed to
//! [0, theLength], so that its parameter runs over arc length (theLength is the distance of
//! the two points, above 0).
MIROLIFC_EXPORT Handle (Geom_Curve) MakeLineSegment (const gp_Pnt& theStart, const gp_Pnt& theEnd, double theLength);
MIROLIFC_EXPORT Handle (Geom2d_Curve) MakeLineSegment (const gp_Pnt2d& theStart, const gp_Pnt2d& theEnd,
                                                       double theLength);

//! The curves in vector order as an array indexed from 1 (of length 0 for no curve).
MIROLIFC_EXPORT Handle (TColGeom_HArray1OfCurve) MakeCurveArray (const Base_Vector<Handle (Geom_Curve)>& theCurves);
MIROLIFC_EXPORT Handle (TColGeom2d_HArray1OfCurve) MakeCurveArray (const Base_Vector<Handle (Geom2d_Curve)>& theCurves);

//! The chain of straight segments of a polyline: a TColGeom_HArray1OfCurve in millimetres
//! (coordinates times theUnitCoef) when the first point has other than two coordinates, a
//! TColGeom2d_HArray1OfCurve in the file's unit when it has two. Segments shorter than
//! 1e-7 (3D) or 1e-9 (2D) are left out; no closing segment is added. Missing coordinates
//! count as 0. On failure answers null and sets theError to the message text.
//! When theContext is an IFCGGeom_PCurveContext (a directrix on a surface), the points of a
//! 2D chain are multiplied by its two parameter scales.
MIROLIFC_EXPORT Handle (Standard_Transient) ConvertPolyline (const IFCSchema_IfcPolyline& thePolyline,
                                                             double theUnitCoef, const char*& theError,
                                                             const Base_GDriverContext* theContext = nullptr);

}
}

#endif
