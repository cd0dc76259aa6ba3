#ifndef IFCGGeom_Polyline_HeaderFile
#define IFCGGeom_Polyline_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Standard_Transient.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>

namespace mirol {
namespace internal {

class Base_GDriverContext;
class IFCSchema_IfcPolyline;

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
