#ifndef IFCWGGeom_SweptSurfaces_HeaderFile
#define IFCWGGeom_SweptSurfaces_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <Geom2d_Curve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_Curve.hxx>
#include <gp_Ax2.hxx>

namespace mirol {
namespace internal {

class Base_GDriverContext;
class Base_GeneratorV2;

//! A profile whose curve lies in the XY plane of Plane.
struct PlanarProfile
{
  bool IsPresent = false;
  IFCSchema_IfcProfileDefHandle Profile;
  gp_Ax2 Plane;
};

// The profiles of the swept surfaces, over the part [t1, t2] of a curve that a face uses.
// t1 and t2 are parameters of the Open CASCADE curve; the trims written are divided by the
// scale of the converted curve (ExportCurveScale).

//! The closed profile over theConverted when theCurve is periodic and [t1, t2] is its whole
//! period, else the open profile of theConverted trimmed at t1, t2 (clamped to the domain
//! of a curve that is not periodic). theCurve is a Geom_Curve or a Geom2d_Curve.
MIROLIFC_EXPORT IFCSchema_IfcProfileDefHandle MakeSweptProfile (Base_GeneratorV2& theGenerator,
                                                               const Handle (Standard_Transient)& theCurve,
                                                               const IFCSchema_IfcCurveHandle& theConverted, double theT1,
                                                               double theT2);
//! The profile of a 2D or a 3D curve converted through the generator; null when the curve
//! does not convert.
MIROLIFC_EXPORT IFCSchema_IfcProfileDefHandle Make2dCurveProfile (const Handle (Geom2d_Curve)& theCurve, double theT1,
                                                                 double theT2, Base_GDriverContext& theContext);
MIROLIFC_EXPORT IFCSchema_IfcProfileDefHandle MakeCurveProfile (const Handle (Geom_Curve)& theCurve, double theT1,
                                                               double theT2, Base_GDriverContext& theContext);
//! The profile of a planar curve, put into its plane as a 2D curve; absent for a curve that
//! is not planar or whose 2D curve does not convert.
MIROLIFC_EXPORT PlanarProfile MakePlanarProfile (const Handle (Geom_Curve)& theCurve, double theT1, double theT2,
                                                 Base_GDriverContext& theContext);
//! The profile of a cone's face: its U = 0 generatrix between the face's V bounds, in the
//! plane through the cone's axis. theContext is the face's surface context.
MIROLIFC_EXPORT PlanarProfile MakeConeProfile (const Handle (Geom_ConicalSurface)& theCone,
                                               Base_GDriverContext& theContext);
//! The warning that a swept surface's curve is written as a 3D curve.
MIROLIFC_EXPORT void ReportProfileWarning (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject);

}
}

#endif
