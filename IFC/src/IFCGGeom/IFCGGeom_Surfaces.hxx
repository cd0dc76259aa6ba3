#ifndef IFCGGeom_Surfaces_HeaderFile
#define IFCGGeom_Surfaces_HeaderFile

#include <BaseGGeom_Surface.hxx>
#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>
#include <IFCGGeom_Profile.hxx>
#include <IFCSchema_Forward.hxx>

#include <Geom_Curve.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GDriverContext;
class Base_GeneratorV2;

// The elementary and swept surfaces: unbounded Open CASCADE surfaces with the factors that
// turn IFC surface parameters into Open CASCADE ones (U scale, V scale):
//   plane                 UnitCoef,  UnitCoef
//   cylinder              AngleCoef, UnitCoef
//   sphere, torus         AngleCoef, AngleCoef
//   linear extrusion      1,         Depth x UnitCoef
//   revolution            1,         1
// Each function reports its failures on theEntity and answers null then. Placements are in
// millimetres; lengths are multiplied by the generator's UnitCoef().

//! A plane on the axes of Position; "Invalid Position data for IfcPlane" when it is null.
//! Axes whose directions are parallel throw (IFCGGeom_Helper::Convert3DPlacement).
MIROLIFC_EXPORT Handle (BaseGGeom_Surface) ConvertPlane (Base_GeneratorV2& theGenerator, const IFCSchema_IfcPlane& thePlane,
                                                         const boost::intrusive_ptr<Base_HandledObject>& theEntity);

//! Cylinder and sphere: the radius with its sign (Open CASCADE throws for a negative one);
//! the forgiving placement (IFCGGeom_Helper::ConvertAxis3D).
MIROLIFC_EXPORT Handle (BaseGGeom_Surface) ConvertCylindricalSurface (
    Base_GeneratorV2& theGenerator, const IFCSchema_IfcCylindricalSurface& theSurface,
    const boost::intrusive_ptr<Base_HandledObject>& theEntity);
MIROLIFC_EXPORT Handle (BaseGGeom_Surface) ConvertSphericalSurface (
    Base_GeneratorV2& theGenerator, const IFCSchema_IfcSphericalSurface& theSurface,
    const boost::intrusive_ptr<Base_HandledObject>& theEntity);

//! Torus: both radii as absolute values; the forgiving placement.
MIROLIFC_EXPORT Handle (BaseGGeom_Surface) ConvertToroidalSurface (
    Base_GeneratorV2& theGenerator, const IFCSchema_IfcToroidalSurface& theSurface,
    const boost::intrusive_ptr<Base_HandledObject>& theEntity);

//! Swept surfaces: the profile (SweptCurve, pasted with theContext) gives the generating
//! curve in the local coordinates of Position; the surface is built there and then placed.
MIROLIFC_EXPORT Handle (BaseGGeom_Surface) ConvertSurfaceOfLinearExtrusion (
    Base_GeneratorV2& theGenerator, const IFCSchema_IfcSurfaceOfLinearExtrusion& theSurface,
    const boost::intrusive_ptr<Base_HandledObject>& theEntity, Base_GDriverContext& theContext);
MIROLIFC_EXPORT Handle (BaseGGeom_Surface) ConvertSurfaceOfRevolution (
    Base_GeneratorV2& theGenerator, const IFCSchema_IfcSurfaceOfRevolution& theSurface,
    const boost::intrusive_ptr<Base_HandledObject>& theEntity, Base_GDriverContext& theContext);

//! The generating curve of a swept surface from a profile's outer curves: the one curve
//! itself when there is exactly one; else the curves joined, in order, into one B-spline
//! (GeomConvert_CompCurveToBSplineCurve, tangent-theta-over-2 parameterisation, tolerance
//! 1e-7). A curve that is not bounded (an infinite line) or does not connect to the chain
//! so far is left out. Null when no curve is left. The given curves are not changed.
MIROLIFC_EXPORT Handle (Geom_Curve) MakeGeneratingCurve (const IFCGGeom_Profile::CurveList& theCurves);

}
}

#endif
