/*
 * Turns rectangle, circle, ellipse and derived profile definitions into profile objects.
 * Rectangles and ellipses are drawn around the origin and then moved to their position, while
 * circles are constructed directly on the positioned axes. A derived profile first has its parent
 * converted through the generator, then applies its operator to copies of the parent's curves. A
 * circle with unusable radii gives a null result without a message here, whereas the derived
 * conversion reports a message before it returns null.
 */
#include <IFCGGeom_SimpleProfiles.hxx>

#include <Base_GeneratorV2.hxx>
#include <IFCGGeom_Helper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcAxis2Placement2D.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcCartesianTransformationOperator2D.hxx>
#include <IFCSchema_IfcCircleHollowProfileDef.hxx>
#include <IFCSchema_IfcCircleProfileDef.hxx>
#include <IFCSchema_IfcDerivedProfileDef.hxx>
#include <IFCSchema_IfcDirection.hxx>
#include <IFCSchema_IfcEllipseProfileDef.hxx>
#include <IFCSchema_IfcRectangleHollowProfileDef.hxx>
#include <IFCSchema_IfcRectangleProfileDef.hxx>
#include <IFCSchema_IfcRoundedRectangleProfileDef.hxx>

#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf2d.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>

namespace mirol {
namespace internal {

namespace {

//! The axes of a 2D profile position: origin (x, y, 0), main direction +Z, X direction
//! (dx, dy, 0); the standard axes when Position is absent or null.
gp_Ax2 ProfileAxes (const IFCSchema_IfcParameterizedProfileDef& theProfile, double theCoef)
{
  // Both the optional and the handle inside it can be empty, so both are tested before the
  // dereference.
  if (theProfile.Position && *theProfile.Position) {
    const gp_Ax22d aPlacement = IFCGGeom_Helper::Convert2DPlacement (**theProfile.Position, theCoef);
    const gp_Dir2d& anX = aPlacement.XDirection();
    return gp_Ax2 (gp_Pnt (aPlacement.Location().X(), aPlacement.Location().Y(), 0.0), gp::DZ(),
                   gp_Dir (anX.X(), anX.Y(), 0.0));
  }
  return gp_Ax2 (gp::Origin(), gp::DZ(), gp::DX());
}

//! The direction held by an optional reference, or null when it is absent or null.
const IFCSchema_IfcDirection* OptionalDirection (const boost::optional<IFCSchema_IfcDirectionHandle>& theDirection)
{
  // The pointer is borrowed from the handle and stays valid only while the operator keeps that
  // handle.
  return theDirection && *theDirection ? theDirection->get() : nullptr;
}

}

Handle (IFCGGeom_Profile) ConvertRectangleProfile (const IFCSchema_IfcRectangleProfileDef& theProfile, double theCoef)
{
  const double aX = theProfile.XDim * theCoef;
  const double aY = theProfile.YDim * theCoef;
  // The hollow and rounded variants arrive through the same base reference, so the casts decide
  // which extra attributes apply. A plain rectangle matches neither and keeps radius 0, which
  // gives four sharp corners.
  const auto* aHollow = dynamic_cast<const IFCSchema_IfcRectangleHollowProfileDef*> (&theProfile);
  const auto* aRounded = dynamic_cast<const IFCSchema_IfcRoundedRectangleProfileDef*> (&theProfile);
  double anOuterRadius = 0.0;
  if (aHollow && aHollow->OuterFilletRadius) {
    anOuterRadius = *aHollow->OuterFilletRadius * theCoef;
  } else if (aRounded) {
    anOuterRadius = aRounded->RoundingRadius * theCoef;
  }
  const IFCGGeom_Profile::CurveList anOuter =
      MakeRectangleCurves (-aX / 2.0, -aY / 2.0, aX / 2.0, aY / 2.0, anOuterRadius);
  IFCGGeom_Profile::LoopList anInner;
  if (aHollow) {
    const double aT = aHollow->WallThickness * theCoef;
    const double anInnerRadius = aHollow->InnerFilletRadius ? *aHollow->InnerFilletRadius * theCoef : 0.0;
    // The hole is the outer rectangle moved inwards by the wall on each side: 200 by 100 with a
    // wall of 10 gives (-90, -40) to (90, 40). It is walked clockwise like the outer outline, not
    // against it.
    anInner.push_back (MakeRectangleCurves (aT - aX / 2.0, aT - aY / 2.0, aX / 2.0 - aT, aY / 2.0 - aT, anInnerRadius));
  }
  const Handle (IFCGGeom_Profile) aProfile = new IFCGGeom_Profile (anOuter, anInner);
  gp_Trsf aPosition;
  ConvertProfilePosition (aPosition, theProfile, theCoef);
  // Outline and hole are moved together, after both are complete. Changing them in place is
  // allowed because the curves were made in this call.
  aProfile->Transform (aPosition);
  return aProfile;
}

Handle (IFCGGeom_Profile) ConvertCircleProfile (const IFCSchema_IfcCircleProfileDef& theProfile, double theCoef)
{
  // The position is already contained in these axes, so no Transform follows; adding one would
  // apply it twice.
  const gp_Ax2 anAxes = ProfileAxes (theProfile, theCoef);
  const double aRadius = IFCGGeom_Helper::ConvertLength (theProfile.Radius, theCoef);
  if (aRadius < 1e-7) {
    return Handle (IFCGGeom_Profile)();
  }
  IFCGGeom_Profile::CurveList anOuter;
  anOuter.push_back (new Geom_Circle (anAxes, aRadius));
  IFCGGeom_Profile::LoopList anInner;
  if (const auto* aHollow = dynamic_cast<const IFCSchema_IfcCircleHollowProfileDef*> (&theProfile)) {
    // The wall is subtracted in file units and the difference converted once: radius 0.05 and wall
    // 0.005 with a coefficient of 1000 give 45. A wall that uses up the radius, or a negative one
    // that would put the hole outside the circle, ends in the null result below.
    const double anInnerRadius = IFCGGeom_Helper::ConvertLength (aHollow->Radius - aHollow->WallThickness, theCoef);
    if (anInnerRadius < 1e-7 || anInnerRadius > aRadius) {
      return Handle (IFCGGeom_Profile)();
    }
    IFCGGeom_Profile::CurveList aLoop;
    // Hole and outer circle share their axes, so they are concentric and both run
    // counter-clockwise, unlike the rectangle outlines.
    aLoop.push_back (new Geom_Circle (anAxes, anInnerRadius));
    anInner.push_back (aLoop);
  }
  return new IFCGGeom_Profile (anOuter, anInner);
}

Handle (IFCGGeom_Profile) ConvertEllipseProfile (const IFCSchema_IfcEllipseProfileDef& theProfile, double theCoef)
{
  // Geom_Ellipse throws when the major radius is smaller than the minor one, so the semi-axes are
  // sorted here and the X direction makes up for a swap. SemiAxis1 20 and SemiAxis2 50 give radii
  // 50 and 20 with the major axis along Y.
  const double aMajor = IFCGGeom_Helper::ConvertLength (std::max (theProfile.SemiAxis1, theProfile.SemiAxis2), theCoef);
  const double aMinor = IFCGGeom_Helper::ConvertLength (std::min (theProfile.SemiAxis1, theProfile.SemiAxis2), theCoef);
  // The major axis along local X, or along local Y (X turned by +pi/2) when SemiAxis2 is the
  // longer one.
  const gp_Dir anX = theProfile.SemiAxis1 >= theProfile.SemiAxis2 ? gp::DX() : gp::DY();
  IFCGGeom_Profile::CurveList anOuter;
  anOuter.push_back (new Geom_Ellipse (gp_Ax2 (gp::Origin(), gp::DZ(), anX), aMajor, aMinor));
  const Handle (IFCGGeom_Profile) aProfile = new IFCGGeom_Profile (anOuter, IFCGGeom_Profile::LoopList());
  gp_Trsf aPosition;
  ConvertProfilePosition (aPosition, theProfile, theCoef);
  aProfile->Transform (aPosition);
  return aProfile;
}

// LocalOrigin is dereferenced unchecked, so the caller must make sure that it is set.
gp_Trsf ConvertProfileOperator (const IFCSchema_IfcCartesianTransformationOperator2D& theOperator, double theCoef)
{
  const IFCSchema_IfcDirection* anAxis1 = OptionalDirection (theOperator.Axis1);
  const IFCSchema_IfcDirection* anAxis2 = OptionalDirection (theOperator.Axis2);
  gp_Dir2d aA1 (1.0, 0.0);
  gp_Dir2d aA2 (0.0, 1.0);
  if (anAxis1) {
    aA1 = IFCGGeom_Helper::Convert2DDirection (*anAxis1);
    // The second axis is the first turned by +90 degrees, which keeps the pair perpendicular
    // whatever Axis2 holds. Axis2 only chooses the side: for Axis1 (0, 1) the result is (-1, 0),
    // and an Axis2 of (1, 0) reverses it, which makes the map a mirror.
    aA2 = gp_Dir2d (-aA1.Y(), aA1.X());
    if (anAxis2 && gp_Vec2d (IFCGGeom_Helper::Convert2DDirection (*anAxis2)).Dot (gp_Vec2d (aA2)) < 0.0) {
      aA2.Reverse();
    }
  } else if (anAxis2) {
    aA2 = IFCGGeom_Helper::Convert2DDirection (*anAxis2);
    // With Axis2 alone the first axis is the second turned by -90 degrees, so (0, 1) gives (1, 0)
    // and no mirror can arise.
    aA1 = gp_Dir2d (aA2.Y(), -aA2.X());
  }
  gp_Trsf2d aLinear;
  // The axes are the columns of the matrix: local X goes to the first axis and local Y to the
  // second.
  aLinear.SetValues (aA1.X(), aA2.X(), 0.0, aA1.Y(), aA2.Y(), 0.0);
  gp_Trsf2d aScaling;
  aScaling.SetScale (gp::Origin2d(), theOperator.Scale ? *theOperator.Scale : 1.0);
  const gp_Pnt2d anOrigin = IFCGGeom_Helper::Convert2DPoint (*theOperator.LocalOrigin);
  gp_Trsf2d aTranslation;
  // Only the origin needs the unit coefficient, since the curves are already scaled. Applied last,
  // it is not multiplied by Scale: with Axis1 (0, 1), Scale 2 and origin (100, 0), the point (10,
  // 0) goes to (0, 10), (0, 20) and finally (100, 20).
  aTranslation.SetTranslation (gp_Vec2d (anOrigin.X() * theCoef, anOrigin.Y() * theCoef));
  // Linear map first, then the scaling, then the translation.
  const gp_Trsf2d aTrsf = aTranslation.Multiplied (aScaling.Multiplied (aLinear));
  return gp_Trsf (aTrsf);
}

Handle (IFCGGeom_Profile) ConvertDerivedProfile (Base_GeneratorV2& theGenerator,
                                                 const IFCSchema_IfcDerivedProfileDef& theProfile,
                                                 const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  Handle (Standard_Transient) aResult;
  Handle (IFCGGeom_Profile) aParent;
  if (PasteEntity (theGenerator, theProfile.ParentProfile, aResult)) {
    aParent = Handle (IFCGGeom_Profile)::DownCast (aResult);
  }
  // A failed conversion and a result of another type both leave the handle null and share this
  // message.
  if (aParent.IsNull()) {
    AddFailMessage (theGenerator, theEntity, "Failed to convert the parent profile");
    return Handle (IFCGGeom_Profile)();
  }
  if (!theProfile.Operator) {
    AddFailMessage (theGenerator, theEntity, "Missing attribute: Operator");
    return Handle (IFCGGeom_Profile)();
  }
  // This has to come before the operator is converted, which reads LocalOrigin without a test.
  if (!theProfile.Operator->LocalOrigin) {
    AddFailMessage (theGenerator, theEntity, "Missing attribute: LocalOrigin");
    return Handle (IFCGGeom_Profile)();
  }
  const gp_Trsf aTrsf = ConvertProfileOperator (*theProfile.Operator, theGenerator.UnitCoef());
  // Copies: the parent's result stays as it is for its other users.
  auto aCopy = [&aTrsf] (const IFCGGeom_Profile::CurveList& theCurves) {
    IFCGGeom_Profile::CurveList aCurves;
    aCurves.reserve (theCurves.size());
    for (const Handle (Geom_Curve)& aCurve : theCurves) {
      // Transformed returns a new curve, whereas the profile's own Transform would alter the
      // parent. Null entries are kept, so the copy has the same number and order of curves. A
      // mirroring operator also reverses the sense in which the loops run.
      aCurves.push_back (aCurve.IsNull() ? aCurve : Handle (Geom_Curve)::DownCast (aCurve->Transformed (aTrsf)));
    }
    return aCurves;
  };
  IFCGGeom_Profile::LoopList anInner;
  anInner.reserve (aParent->InnerLoops().size());
  for (const IFCGGeom_Profile::CurveList& aLoop : aParent->InnerLoops()) {
    anInner.push_back (aCopy (aLoop));
  }
  return new IFCGGeom_Profile (aCopy (aParent->OuterCurves()), anInner);
}

}
}
