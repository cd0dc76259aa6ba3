#ifndef IFCGGeom_OpenProfiles_HeaderFile
#define IFCGGeom_OpenProfiles_HeaderFile

#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>
#include <IFCGGeom_Profile.hxx>
#include <IFCSchema_Forward.hxx>

#include <Geom_Line.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <boost/intrusive_ptr.hpp>

#include <utility>

namespace mirol {
namespace internal {

class Base_GDriverContext;
class Base_GeneratorV2;

//! The profiles of an open curve: IfcArbitraryOpenProfileDef (the curve itself, an open
//! chain) and IfcCenterLineProfileDef (a closed outline at half the thickness on either
//! side of the curve). The curve is pasted through theGenerator with theContext (the
//! profile's own driver context); 2D curve results are scaled to millimetres by the
//! generator's UnitCoef(), 3D curve results are used as they are and never changed.
//! Failures are reported about theEntity and answer null:
//! - "Missing attribute: Curve" (a null Curve);
//! - "Failed to convert the curve for a profile" (the curve could not be pasted);
//! - "Failed to convert the curve to profile for a profile" (an open profile whose curve
//!   result gives no profile curve);
//! - "Failed to convert centerline profile: couldn't create offsets" (a centre-line profile
//!   with a thickness of 0 or less, or either side of its outline empty).

//! IfcArbitraryOpenProfileDef: the curve's chain as outer curves, no inner loop.
MIROLIFC_EXPORT Handle (IFCGGeom_Profile) ConvertOpenProfile (Base_GeneratorV2& theGenerator,
                                                              const IFCSchema_IfcArbitraryOpenProfileDef& theProfile,
                                                              const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                                              Base_GDriverContext& theContext);

//! IfcCenterLineProfileDef: side A forwards, the cap across the far end, side B backwards,
//! the cap across the near end. A centre line whose curves meet at a corner (tangents more
//! than 1e-12 rad apart) takes its sides from MakeCenterLineOffsetCurves; a single curve or
//! a tangent-continuous chain takes an offset curve of each curve (Geom_OffsetCurve about
//! +Z for A, the right side, and about -Z for B, the left side, reversed).
MIROLIFC_EXPORT Handle (IFCGGeom_Profile)
    ConvertCenterLineProfile (Base_GeneratorV2& theGenerator, const IFCSchema_IfcCenterLineProfileDef& theProfile,
                              const boost::intrusive_ptr<Base_HandledObject>& theEntity, Base_GDriverContext& theContext);

//! The two sides of a centre line (curves in the XY plane, joined into an open wire) at
//! theHalfThickness: the offsets of the wire (BRepOffsetAPI_MakeOffset, intersection joins,
//! open result) at -theHalfThickness (side A) and +theHalfThickness (side B, each curve
//! reversed), each side's curves in the order of its wire, trimmed to their edges and
//! turned the way their edges run. Both sides empty when the curves give no wire or either
//! offset fails or gives no edge.
MIROLIFC_EXPORT std::pair<IFCGGeom_Profile::CurveList, IFCGGeom_Profile::CurveList>
    MakeCenterLineOffsetCurves (const IFCGGeom_Profile::CurveList& theCurves, double theHalfThickness);

//! The line through thePoint along theVector (normalised). Throws for a null vector.
MIROLIFC_EXPORT Handle (Geom_Line) MakeLine (const gp_Pnt& thePoint, const gp_Vec& theVector);

}
}

#endif
