// Export drivers of the cone and the two swept surfaces, and the profiles they sweep: the
// curve put into a plane, cut to the part of it that the face uses and converted through
// the generator.

#include <IFCWGGeom_SweptSurfaces.hxx>

#include <Base_Binder.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCWGGeom_Curves.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWGGeom_SurfaceDriverContext.hxx>
#include <IFCWG_Helper.hxx>
#include <IFCWGTopo_Drivers.hxx>

#include <GeomAPI.hxx>
#include <Geom2d_Conic.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <ShapeAnalysis_Curve.hxx>
#include <Standard_Failure.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mirol {
namespace internal {

namespace {

// This is the smallest positive normal double, about 2.2e-308, so a comparison against it amounts
// to equality. Parameters of ordinary size that differ in their last bit are already far further
// apart than this.
constexpr double THE_CLOSURE_TOLERANCE = std::numeric_limits<double>::min();

// Holds what MakeSweptProfile needs to know about a curve's parameters. Geom_Curve and
// Geom2d_Curve both offer these values but share no base class that declares them.
struct CurveDomain
{
  bool IsPeriodic;
  double First;
  double Last;
};

// Tries the 3D type first, then the 2D one. The second cast is not checked, so theCurve must be a
// Geom_Curve or a Geom2d_Curve.
CurveDomain DomainOf (const Handle (Standard_Transient)& theCurve)
{
  if (const Handle (Geom_Curve) aCurve = Handle (Geom_Curve)::DownCast (theCurve)) {
    return { aCurve->IsPeriodic() != Standard_False, aCurve->FirstParameter(), aCurve->LastParameter() };
  }
  const Handle (Geom2d_Curve) aCurve = Handle (Geom2d_Curve)::DownCast (theCurve);
  return { aCurve->IsPeriodic() != Standard_False, aCurve->FirstParameter(), aCurve->LastParameter() };
}

//! True for a 2D circle or ellipse that runs clockwise.
bool IsClockwiseConic (const Handle (Geom2d_Curve)& theCurve)
{
  // Parabolas and hyperbolas derive from Geom2d_Conic as well, so they get the same orientation
  // test. Lines and B-splines fail the cast and give false.
  const Handle (Geom2d_Conic) aConic = Handle (Geom2d_Conic)::DownCast (theCurve);
  if (aConic.IsNull()) {
    return false;
  }
  const gp_Ax22d& aPosition = aConic->Position();
  // The sign of the cross product tells the handedness of the 2D axes: X (1, 0) with Y (0, 1)
  // gives 1, with Y (0, -1) it gives -1, which means clockwise.
  return aPosition.XDirection().Crossed (aPosition.YDirection()) < 0.0;
}

//! The basis of a 2D trimmed curve (nested ones too), the range clamped to each trim.
Handle (Geom2d_Curve) Untrimmed (Handle (Geom2d_Curve) theCurve, double& theT1, double& theT2)
{
  // Works because a trimmed curve keeps the parameters of its basis, so the ranges can be
  // intersected directly. A range of [0.5, 4] over a curve trimmed to [1, 3] becomes [1, 3]. theT1
  // and theT2 are changed in the caller.
  while (const Handle (Geom2d_TrimmedCurve) aTrimmed = Handle (Geom2d_TrimmedCurve)::DownCast (theCurve)) {
    theT1 = std::max (theT1, aTrimmed->FirstParameter());
    theT2 = std::min (theT2, aTrimmed->LastParameter());
    theCurve = aTrimmed->BasisCurve();
  }
  return theCurve;
}

const gp_Ax2& IdentityPosition()
{
  // Built on the first call and shared from then on. Callers that move the placement have to work
  // on a copy.
  static const gp_Ax2 anAxes (gp::Origin(), gp::DZ(), gp::DX());
  return anAxes;
}

//! The transformation from global coordinates to those of thePlane.
gp_Trsf ToPlane (const gp_Ax2& thePlane)
{
  gp_Trsf aTrsf;
  // The first system is the one the coordinates come from, the second the one they go to; swapping
  // them gives the inverse. For a plane at (10, 0, 0) with the global directions, the point (10,
  // 0, 0) becomes (0, 0, 0).
  aTrsf.SetTransformation (gp_Ax3 (gp::XOY()), gp_Ax3 (thePlane));
  return aTrsf;
}

//! The face range of a swept surface's conversion; null (after the failure) without one.
const IFCWGGeom_SurfaceDriverContext* FaceRange (Base_GDriverContext& theContext, const Handle (Standard_Transient)& theSource)
{
  // The face's U and V bounds travel in the derived context type. The failure is reported here, so
  // callers that get null just return.
  const auto* aRange = dynamic_cast<const IFCWGGeom_SurfaceDriverContext*> (&theContext);
  if (aRange == nullptr) {
    ReportFailure (*theContext.Generator(), theSource, "Failed to convert swept surface without face bounds");
  }
  return aRange;
}

}

IFCSchema_IfcProfileDefHandle MakeSweptProfile (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theCurve,
                                               const IFCSchema_IfcCurveHandle& theConverted, double theT1, double theT2)
{
  // theCurve supplies the domain and periodicity while theConverted is what gets written, so the
  // two have to describe the same curve. theConverted must not be null, as its scale is read
  // below.
  const CurveDomain aDomain = DomainOf (theCurve);
  // Clamping is limited to curves that are not periodic. A range on a periodic curve may run past
  // the end of its domain, as 6 to 7 does on a circle, and has to stay as it is.
  if (!aDomain.IsPeriodic) {
    theT1 = std::max (theT1, aDomain.First);
    theT2 = std::min (theT2, aDomain.Last);
  } else if (std::abs (theT1 - aDomain.First) < THE_CLOSURE_TOLERANCE
             && std::abs (theT2 - aDomain.Last) < THE_CLOSURE_TOLERANCE) {
    // Reached when both ends equal those of the domain, as 0 and 2*pi do on a circle. A full turn
    // that starts elsewhere, such as pi to 3*pi, goes on to the trimmed form.
    return CreateArbitraryClosedProfileDef (theConverted, IFCSchema_IfcProfileTypeEnum::CURVE);
  }
  // Parameters of the converted curve are the Open CASCADE ones divided by this scale. With a
  // scale of 1000, trims at 0 and 2000 are written as 0 and 2.
  const double aScale = ExportCurveScale (theGenerator, *theConverted);
  const IFCSchema_IfcTrimmedCurveHandle aTrimmed =
    CreateTrimmedCurve (theConverted, IFCSchema_IfcTrimmingSelect (MakeParameterValue (theT1 / aScale)),
                        IFCSchema_IfcTrimmingSelect (MakeParameterValue (theT2 / aScale)));
  return CreateArbitraryOpenProfileDef (aTrimmed, IFCSchema_IfcProfileTypeEnum::CURVE);
}

IFCSchema_IfcProfileDefHandle Make2dCurveProfile (const Handle (Geom2d_Curve)& theCurve, double theT1, double theT2,
                                                 Base_GDriverContext& theContext)
{
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  // The curve is converted with a fresh context, so the face bounds carried by theContext do not
  // reach the curve's conversion. Just the generator is taken over.
  Base_GDriverContext aPlain (aGenerator);
  boost::intrusive_ptr<Base_Binder> aBinder;
  IFCSchema_IfcCurveHandle aConverted;
  if (!PasteCurveWithBinder (aGenerator, theCurve, aConverted, aBinder, aPlain)) {
    return IFCSchema_IfcProfileDefHandle();
  }
  return MakeSweptProfile (aGenerator, theCurve, aConverted, theT1, theT2);
}

IFCSchema_IfcProfileDefHandle MakeCurveProfile (const Handle (Geom_Curve)& theCurve, double theT1, double theT2,
                                               Base_GDriverContext& theContext)
{
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  IFCSchema_IfcCurveHandle aConverted;
  // The curve keeps its global coordinates here, which is why MakeSweepProfile pairs the result
  // with the identity position.
  if (!PasteCurve (aGenerator, theCurve, aConverted)) {
    return IFCSchema_IfcProfileDefHandle();
  }
  return MakeSweptProfile (aGenerator, theCurve, aConverted, theT1, theT2);
}

PlanarProfile MakePlanarProfile (const Handle (Geom_Curve)& theCurve, double theT1, double theT2,
                                 Base_GDriverContext& theContext)
{
  PlanarProfile aResult;
  // A zero vector asks IsPlanar to find the normal and return it here; a nonzero one would be
  // taken as the normal to test against.
  gp_XYZ aNormal (0.0, 0.0, 0.0);
  if (!ShapeAnalysis_Curve::IsPlanar (theCurve, aNormal, 1e-7)) {
    return aResult;
  }
  try {
    // A point of the curve itself, so the plane contains the curve. It also becomes the 2D origin:
    // a circle of radius 10 has its 2D centre at a distance of 10 from it.
    const gp_Pnt anOrigin = theCurve->Value (0.0);
    gp_Ax2 aPlane (anOrigin, gp_Dir (aNormal));
    Handle (Geom2d_Curve) aCurve2d = GeomAPI::To2d (theCurve, gp_Pln (aPlane));
    if (aCurve2d.IsNull()) {
      return aResult;
    }
    // Untrimmed narrows the range in place, so it works on copies and the original bounds stay
    // available for a second attempt.
    double aT1 = theT1, aT2 = theT2;
    Handle (Geom2d_Curve) aBasis = Untrimmed (aCurve2d, aT1, aT2);
    if (IsClockwiseConic (aBasis)) {
      // The file's conics run counter-clockwise: look at the plane from the other side.
      aPlane = gp_Ax2 (anOrigin, -gp_Dir (aNormal));
      // Turning the normal round mirrors the 2D coordinates, so the curve has to be projected
      // again. Its parameters do not change, and aPlane now holds the placement that fits the new
      // 2D curve.
      aCurve2d = GeomAPI::To2d (theCurve, gp_Pln (aPlane));
      if (aCurve2d.IsNull()) {
        return aResult;
      }
      // Start again from the caller's range, as the first call of Untrimmed may have narrowed
      // these copies.
      aT1 = theT1;
      aT2 = theT2;
      aBasis = Untrimmed (aCurve2d, aT1, aT2);
    }
    // The basis is passed rather than the trimmed curve because MakeSweptProfile writes its own
    // trim, and because a full period can be recognised just on the periodic basis.
    const IFCSchema_IfcProfileDefHandle aProfile = Make2dCurveProfile (aBasis, aT1, aT2, theContext);
    if (!aProfile) {
      return aResult;
    }
    // Set only once the conversion has succeeded, so each earlier return hands back an absent
    // profile.
    aResult.IsPresent = true;
    aResult.Profile = aProfile;
    aResult.Plane = aPlane;
  } catch (const std::bad_alloc&) {
    // Running out of memory says nothing about the curve, so it must not be turned into an absent
    // profile.
    throw;
  } catch (...) {
    // Any other exception, such as gp_Dir refusing a zero vector, counts as "no planar profile".
    // MakeSweepProfile then falls back to the 3D curve.
    return PlanarProfile();
  }
  return aResult;
}

PlanarProfile MakeConeProfile (const Handle (Geom_ConicalSurface)& theCone, Base_GDriverContext& theContext)
{
  PlanarProfile aResult;
  const auto* aRange = dynamic_cast<const IFCWGGeom_SurfaceDriverContext*> (&theContext);
  if (aRange == nullptr) {
    return aResult;
  }
  const gp_Ax2 anAxes = theCone->Position().Ax2();
  // With the normal along -Y and the X direction kept, the plane's own Y direction is -Y x X = Z.
  // The 2D x therefore measures the distance from the axis and the 2D y the height along it.
  const gp_Ax2 aPlane (anAxes.Location(), -anAxes.YDirection(), anAxes.XDirection());
  // For a right-handed cone of reference radius R and half angle a, this line starts at (R, 0) in
  // the plane and runs along (sin a, cos a). At 30 degrees that is (0.5, 0.866).
  const Handle (Geom_Curve) aGeneratrix = theCone->UIso (0.0);
  const Handle (Geom2d_Line) aLine = Handle (Geom2d_Line)::DownCast (GeomAPI::To2d (aGeneratrix, gp_Pln (aPlane)));
  if (aLine.IsNull()) {
    return aResult;
  }
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  const IFCSchema_IfcLineHandle aConverted = ConvertLine2d (aLine->Lin2d(), aGenerator.UnitCoef());
  aResult.IsPresent = true;
  // The line is unbounded and not periodic, so the face's V bounds are used as they are and an
  // open profile results.
  aResult.Profile = MakeSweptProfile (aGenerator, aLine, aConverted, aRange->Vmin, aRange->Vmax);
  aResult.Plane = aPlane;
  return aResult;
}

void ReportProfileWarning (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theObject)
{
  Message_Msg aMessage = theGenerator.tr ("Failed to convert sweep surface basic curve to 2d profile");
  theGenerator.Impl().AddMessage (theObject, Message_Warning, aMessage.Get());
}

namespace {

//! The profile of theSource's basis curve over [theT1, theT2]: the planar one when the curve
//! lies in a plane; else, after the profile warning, the curve itself at the identity
//! position. False after theFailure when neither converts.
bool MakeSweepProfile (Base_GeneratorV2& theGenerator, const Handle (Standard_Transient)& theSource,
                       const Handle (Geom_Curve)& theBasis, double theT1, double theT2,
                       Base_GDriverContext& theContext, const char* theFailure, PlanarProfile& theProfile)
{
  theProfile = MakePlanarProfile (theBasis, theT1, theT2, theContext);
  if (theProfile.IsPresent) {
    return true;
  }
  ReportProfileWarning (theGenerator, theSource);
  theProfile.Profile = MakeCurveProfile (theBasis, theT1, theT2, theContext);
  // IsPresent stays false although Profile is filled: it tells later steps that the curve is in
  // global coordinates. Success of this fallback is known from the return value, not from that
  // flag.
  theProfile.Plane = IdentityPosition();
  if (!theProfile.Profile) {
    ReportFailure (theGenerator, theSource, theFailure);
    return false;
  }
  return true;
}

//! The face range of the swept surface theSource and the profile of its basis curve
//! theBasis over the range's U extent, or its V extent with theAlongV; null (after the
//! failure) when either is missing.
const IFCWGGeom_SurfaceDriverContext* MakeFaceSweepProfile (Base_GDriverContext& theContext,
                                                             const Handle (Standard_Transient)& theSource,
                                                             const Handle (Geom_Curve)& theBasis, bool theAlongV,
                                                             const char* theFailure, PlanarProfile& theProfile)
{
  const IFCWGGeom_SurfaceDriverContext* aRange = FaceRange (theContext, theSource);
  if (aRange == nullptr) {
    return nullptr;
  }
  // On a surface of revolution V is the parameter of the basis curve and U the angle; on a linear
  // extrusion U is the curve's parameter and V the distance swept.
  const double aFirst = theAlongV ? aRange->Vmin : aRange->Umin;
  const double aLast = theAlongV ? aRange->Vmax : aRange->Umax;
  if (!MakeSweepProfile (*theContext.Generator(), theSource, theBasis, aFirst, aLast, theContext, theFailure,
                         theProfile)) {
    return nullptr;
  }
  return aRange;
}

//! The surface of revolution of theProfile about theAxis (given where the profile's curve
//! lies), placed on the profile's plane.
IFCSchema_IfcSurfaceOfRevolutionHandle MakeRevolution (gp_Ax1 theAxis, const PlanarProfile& theProfile, double theCoef)
{
  if (theProfile.IsPresent) {
    // The entity's position applies to the axis as well as to the profile, so the axis must be
    // given in the plane's coordinates. With the plane at (10, 0, 0), a global axis through the
    // origin passes through (-10, 0, 0). The fallback needs no change, its position being the
    // identity.
    theAxis.Transform (ToPlane (theProfile.Plane));
  }
  return CreateSurfaceOfRevolution (ConvertAxis1Placement (theAxis, theCoef), theProfile.Profile,
                                    ConvertAxis2Placement3D (theProfile.Plane, theCoef));
}

}

template <>
void IFCWG_TransientDriver<Geom_ConicalSurface>::Conversion (const Handle (Standard_Transient)& theSource,
                                                             Entity& theEntity, Base_GDriverContext& theContext)
{
  // Checked before the profile is made, since MakeConeProfile answers a missing range with an
  // absent profile and no message. Testing here gives that case its own text and a single failure.
  if (FaceRange (theContext, theSource) == nullptr) {
    return;
  }
  Base_GeneratorV2& aGenerator = *theContext.Generator();
  const Handle (Geom_ConicalSurface) aCone = Handle (Geom_ConicalSurface)::DownCast (theSource);
  const PlanarProfile aProfile = MakeConeProfile (aCone, theContext);
  if (!aProfile.IsPresent || !aProfile.Profile) {
    ReportFailure (aGenerator, theSource, "Failed to convert conical surface profile");
    return;
  }
  theEntity = MakeRevolution (aCone->Position().Axis(), aProfile, aGenerator.UnitCoef());
}

template <>
void IFCWG_TransientDriver<Geom_SurfaceOfRevolution>::Conversion (const Handle (Standard_Transient)& theSource,
                                                                  Entity& theEntity, Base_GDriverContext& theContext)
{
  const Handle (Geom_SurfaceOfRevolution) aSurface = Handle (Geom_SurfaceOfRevolution)::DownCast (theSource);
  PlanarProfile aProfile;
  // The returned range serves just as a success flag, as the V bounds are already in the profile.
  // On failure the message is out and theEntity is left unset.
  if (MakeFaceSweepProfile (theContext, theSource, aSurface->BasisCurve(), true,
                            "Failed to convert surface of revolution curve to profile", aProfile)
      == nullptr) {
    return;
  }
  theEntity = MakeRevolution (aSurface->Axis(), aProfile, theContext.Generator()->UnitCoef());
}

template <>
void IFCWG_TransientDriver<Geom_SurfaceOfLinearExtrusion>::Conversion (const Handle (Standard_Transient)& theSource,
                                                                       Entity& theEntity, Base_GDriverContext& theContext)
{
  const Handle (Geom_SurfaceOfLinearExtrusion) aSurface = Handle (Geom_SurfaceOfLinearExtrusion)::DownCast (theSource);
  PlanarProfile aProfile;
  const IFCWGGeom_SurfaceDriverContext* aRange = MakeFaceSweepProfile (
    theContext, theSource, aSurface->BasisCurve(), false, "Failed to convert linear extrusion curve to profile", aProfile);
  if (aRange == nullptr) {
    return;
  }
  // Two forms of the direction are needed: the global one moves the placement, the one turned into
  // the plane's coordinates is written in the entity.
  const gp_Dir aGlobalDirection = aSurface->Direction();
  gp_Dir aDirection = aGlobalDirection;
  if (aProfile.IsPresent) {
    aDirection.Transform (ToPlane (aProfile.Plane));
  }
  // The profile is put where the face starts, V = Vmin, and swept over the face's V range.
  aProfile.Plane.Translate (gp_Vec (aGlobalDirection) * aRange->Vmin);
  const double aCoef = theContext.Generator()->UnitCoef();
  // The direction has unit length, so V is a distance. With V from 500 to 2500 and a UnitCoef of
  // 1000, the placement moves by 500 before scaling and the depth is written as 2.
  theEntity = CreateSurfaceOfLinearExtrusion (ConvertDirection (aDirection), aProfile.Profile,
                                              (aRange->Vmax - aRange->Vmin) / aCoef,
                                              ConvertAxis2Placement3D (aProfile.Plane, aCoef));
}

}
}
