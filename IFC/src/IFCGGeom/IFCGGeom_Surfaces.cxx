/*
 * Turns IFC plane, cylinder, sphere, torus, extrusion and revolution surfaces into Open CASCADE
 * surfaces, wrapped with the factors for their U and V parameters. The elementary ones follow one
 * pattern: check Position, compute the axes in scaled units, build the surface on them. The swept
 * ones first paste their profile through the generator, reduce its outer curves to one generating
 * curve, sweep that in local coordinates and move the finished surface to its Position last. The
 * code holds no state of its own: messages go to the generator, and a null handle tells the caller
 * that the conversion failed.
 */
#include <IFCGGeom_Surfaces.hxx>

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCGGeom_Helper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcAxis1Placement.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcCylindricalSurface.hxx>
#include <IFCSchema_IfcDirection.hxx>
#include <IFCSchema_IfcPlane.hxx>
#include <IFCSchema_IfcProfileDef.hxx>
#include <IFCSchema_IfcSphericalSurface.hxx>
#include <IFCSchema_IfcSurfaceOfLinearExtrusion.hxx>
#include <IFCSchema_IfcSurfaceOfRevolution.hxx>
#include <IFCSchema_IfcToroidalSurface.hxx>

#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BoundedCurve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace mirol {
namespace internal {

namespace {

//! The generating curve of a swept surface and the transformation from the surface's
//! local coordinates to global ones; false when the profile gives no curve (nothing is
//! reported here).
bool SweptSurfaceFrame (Base_GeneratorV2& theGenerator, const IFCSchema_IfcSweptSurface& theSurface,
                        Base_GDriverContext& theContext, Handle (Geom_Curve)& theCurve, gp_Trsf& theToGlobal)
{
  Handle (Standard_Transient) aResult;
  if (!PasteEntity (theGenerator, theSurface.SweptCurve, aResult, theContext)) {
    return false;
  }
  // The paste hands back a generic object, so a result that is not a profile becomes null in this
  // cast and is treated like a failed paste.
  const Handle (IFCGGeom_Profile) aProfile = Handle (IFCGGeom_Profile)::DownCast (aResult);
  if (aProfile.IsNull() || aProfile->OuterCurves().empty()) {
    return false;
  }
  // Position may be absent or may hold a null reference, and both tests are needed before the
  // double dereference. In either case theToGlobal stays as the caller passed it; a fresh gp_Trsf
  // is the identity, so local coordinates then count as global ones.
  if (theSurface.Position && *theSurface.Position) {
    const gp_Ax2 anAxes = IFCGGeom_Helper::Convert3DPlacement (**theSurface.Position, theGenerator.UnitCoef());
    // Maps coordinates given in the placement's axes to the global system. With the origin at (10,
    // 0, 0) and unturned axes, the local point (1, 0, 0) becomes (11, 0, 0).
    theToGlobal.SetTransformation (gp_Ax3 (anAxes), gp::XOY());
  }
  theCurve = MakeGeneratingCurve (aProfile->OuterCurves());
  return !theCurve.IsNull();
}

//! The surface that theMake builds on the axes of theSurface's Position (the forgiving
//! placement, in millimetres) with the generator's unit factor, with the U scale of an angle
//! and theVScale; null after theMissing as a failure when there is no Position.
template <class TheSurface, class TheMake>
Handle (BaseGGeom_Surface) MakeElementarySurface (Base_GeneratorV2& theGenerator, const TheSurface& theSurface,
                                                  const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                                  const char* theMissing, double theVScale, TheMake theMake)
{
  if (!theSurface.Position) {
    AddFailMessage (theGenerator, theEntity, theMissing);
    return Handle (BaseGGeom_Surface)();
  }
  const double aCoef = theGenerator.UnitCoef();
  const gp_Ax2 anAxes = IFCGGeom_Helper::ConvertAxis3D (theSurface.Position, aCoef);
  // theMake returns a newly allocated surface and this handle takes ownership of it. It gets the
  // same unit factor as the axes, so that radii and origin end up in one unit.
  const Handle (Geom_Surface) aSurface = theMake (gp_Ax3 (anAxes), aCoef);
  // U is an angle on the cylinder, the sphere and the torus alike: with degrees (factor pi/180) a
  // U of 90 becomes pi/2. V is a length on one and an angle on the others, so the caller supplies
  // that factor.
  return new BaseGGeom_Surface (aSurface, theGenerator.AngleCoef(), theVScale);
}

//! A cylinder or a sphere (TheGeom) of theSurface's radius, with its sign.
template <class TheGeom, class TheSurface>
Handle (BaseGGeom_Surface) MakeRoundSurface (Base_GeneratorV2& theGenerator, const TheSurface& theSurface,
                                             const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                             const char* theMissing, double theVScale)
{
  // The lambda captures by reference, which works because MakeElementarySurface calls it before
  // returning and does not keep it.
  return MakeElementarySurface (theGenerator, theSurface, theEntity, theMissing, theVScale,
                                [&] (const gp_Ax3& theAxes, double theCoef) {
                                  return new TheGeom (theAxes, theSurface.Radius * theCoef);
                                });
}

}

Handle (Geom_Curve) MakeGeneratingCurve (const IFCGGeom_Profile::CurveList& theCurves)
{
  // A single curve is returned without a cast or conversion, so an unbounded line is accepted here
  // although the joining below would skip it. The handle is the profile's own curve, so a caller
  // must copy it before changing it.
  if (theCurves.size() == 1) {
    return theCurves.front();
  }
  GeomConvert_CompCurveToBSplineCurve aJoiner (Convert_TgtThetaOver2);
  bool anAny = false;
  // The order of the list matters, because a curve that was left out is not tried again. With
  // segments 0-1, 2-3 and 1-2 in that order, the second finds no end to join and is dropped, and
  // the result runs from 0 to 2.
  for (const Handle (Geom_Curve)& aCurve : theCurves) {
    const Handle (Geom_BoundedCurve) aBounded = Handle (Geom_BoundedCurve)::DownCast (aCurve);
    if (aBounded.IsNull()) {
      continue;
    }
    // A curve that does not connect is left out (Add answers false and keeps the chain).
    if (aJoiner.Add (aBounded, 1e-7, Standard_False, Standard_True, 0)) {
      anAny = true;
    }
  }
  // The flag covers an empty list as well as one whose curves were all skipped; the joiner has no
  // curve to give in these cases.
  return anAny ? Handle (Geom_Curve) (aJoiner.BSplineCurve()) : Handle (Geom_Curve)();
}

Handle (BaseGGeom_Surface) ConvertPlane (Base_GeneratorV2& theGenerator, const IFCSchema_IfcPlane& thePlane,
                                         const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  if (!thePlane.Position) {
    AddFailMessage (theGenerator, theEntity, "Invalid Position data for IfcPlane");
    return Handle (BaseGGeom_Surface)();
  }
  const double aCoef = theGenerator.UnitCoef();
  const gp_Ax2 anAxes = IFCGGeom_Helper::Convert3DPlacement (*thePlane.Position, aCoef);
  // Both parameters of a plane are distances along its axes, hence the length factor twice: in a
  // metre file (factor 1000) the parameters (2, 3) mean the point 2000, 3000 from the origin.
  return new BaseGGeom_Surface (new Geom_Plane (gp_Ax3 (anAxes)), aCoef, aCoef);
}

Handle (BaseGGeom_Surface) ConvertCylindricalSurface (Base_GeneratorV2& theGenerator,
                                                      const IFCSchema_IfcCylindricalSurface& theSurface,
                                                      const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  // V on a cylinder is the height along the axis, so it takes the length factor.
  return MakeRoundSurface<Geom_CylindricalSurface> (theGenerator, theSurface, theEntity,
                                                    "Invalid Position data for IfcCylindricalSurface",
                                                    theGenerator.UnitCoef());
}

Handle (BaseGGeom_Surface) ConvertSphericalSurface (Base_GeneratorV2& theGenerator,
                                                    const IFCSchema_IfcSphericalSurface& theSurface,
                                                    const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  // V on a sphere is the latitude, an angle like U, so the unit of length affects the radius and
  // the placement but not the parameters.
  return MakeRoundSurface<Geom_SphericalSurface> (theGenerator, theSurface, theEntity,
                                                  "Invalid Position data for IfcSphericalSurface",
                                                  theGenerator.AngleCoef());
}

Handle (BaseGGeom_Surface) ConvertToroidalSurface (Base_GeneratorV2& theGenerator,
                                                   const IFCSchema_IfcToroidalSurface& theSurface,
                                                   const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  return MakeElementarySurface (theGenerator, theSurface, theEntity, "Invalid Position data for IfcToroidalSurface",
                                theGenerator.AngleCoef(), [&] (const gp_Ax3& theAxes, double theCoef) {
                                  // The absolute value is taken after scaling: a MajorRadius of
                                  // -0.5 with the factor 1000 gives 500.
                                  return new Geom_ToroidalSurface (theAxes, std::fabs (theSurface.MajorRadius * theCoef),
                                                                   std::fabs (theSurface.MinorRadius * theCoef));
                                });
}

Handle (BaseGGeom_Surface) ConvertSurfaceOfLinearExtrusion (Base_GeneratorV2& theGenerator,
                                                            const IFCSchema_IfcSurfaceOfLinearExtrusion& theSurface,
                                                            const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                                            Base_GDriverContext& theContext)
{
  Handle (Geom_Curve) aCurve;
  gp_Trsf aToGlobal;
  // The profile is converted before ExtrudedDirection is looked at, so an entity that lacks both
  // gets the profile message and no second one.
  if (!SweptSurfaceFrame (theGenerator, theSurface, theContext, aCurve, aToGlobal)) {
    AddFailMessage (theGenerator, theEntity, "Failed to convert profile for surface of extrusion");
    return Handle (BaseGGeom_Surface)();
  }
  if (!theSurface.ExtrudedDirection) {
    AddFailMessage (theGenerator, theEntity, "Missing attribute: ExtrudedDirection");
    return Handle (BaseGGeom_Surface)();
  }
  const gp_Dir aDirection = IFCGGeom_Helper::Convert3DDirection (*theSurface.ExtrudedDirection);
  // The surface keeps a copy of the curve: the profile's curves stay where they are.
  const Handle (Geom_Surface) aSurface = new Geom_SurfaceOfLinearExtrusion (aCurve, aDirection);
  // Curve and direction are both given in the local system of Position. Moving the finished
  // surface turns and shifts them together; moving the curve alone would leave the direction
  // unturned.
  aSurface->Transform (aToGlobal);
  // Open CASCADE measures V as a distance along the unit direction, so the depth becomes part of
  // the factor. A Depth of 3 with the factor 1000 gives 3000, and a V of 0.5 then lies 1500 along
  // the extrusion. U runs along the generating curve and is passed on unscaled.
  return new BaseGGeom_Surface (aSurface, 1.0, theSurface.Depth * theGenerator.UnitCoef());
}

Handle (BaseGGeom_Surface) ConvertSurfaceOfRevolution (Base_GeneratorV2& theGenerator,
                                                       const IFCSchema_IfcSurfaceOfRevolution& theSurface,
                                                       const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                                       Base_GDriverContext& theContext)
{
  Handle (Geom_Curve) aCurve;
  gp_Trsf aToGlobal;
  if (!SweptSurfaceFrame (theGenerator, theSurface, theContext, aCurve, aToGlobal)) {
    AddSurfaceOfRevolutionProfileFailure (theGenerator, theEntity);
    return Handle (BaseGGeom_Surface)();
  }
  if (!theSurface.AxisPosition) {
    AddFailMessage (theGenerator, theEntity, "Missing attribute: AxisPosition");
    return Handle (BaseGGeom_Surface)();
  }
  const gp_Ax1 anAxis = IFCGGeom_Helper::ConvertAxis1Placement (*theSurface.AxisPosition, theGenerator.UnitCoef());
  const Handle (Geom_Surface) aSurface = new Geom_SurfaceOfRevolution (aCurve, anAxis);
  // The axis was read in local coordinates like the curve, so the placement has to come after the
  // revolution surface is built; the surface carries its axis along.
  aSurface->Transform (aToGlobal);
  return new BaseGGeom_Surface (aSurface, 1.0, 1.0);
}

}
}
