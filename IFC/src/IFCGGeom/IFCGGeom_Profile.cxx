/*
 * Builds the curves that profile conversions are made of and moves them into place. Segments and
 * arcs are trimmed curves in the plane z = 0, and the rectangle outline chains them so that each
 * piece starts where the previous one ends. A conversion typically draws around the origin, wraps
 * the curves in a profile object, asks for the transformation of the profile's position and
 * applies it once with Transform. Dimensions are checked as the curves are built, so a bad value
 * throws there.
 */
#include <IFCGGeom_Profile.hxx>

#include <IFCGGeom_Helper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcAxis2Placement2D.hxx>
#include <IFCSchema_IfcParameterizedProfileDef.hxx>

#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <cmath>

namespace mirol {
namespace internal {

IMPLEMENT_STANDARD_RTTIEXT (IFCGGeom_Profile, Standard_Transient)

IFCGGeom_Profile::IFCGGeom_Profile (const CurveList& theOuterCurves, const LoopList& theInnerLoops)
: myOuterCurves (theOuterCurves), myInnerLoops (theInnerLoops)
{
}

IFCGGeom_Profile::~IFCGGeom_Profile() = default;

// The const handles do not protect the curves: the shared objects themselves change, so a curve
// listed twice would be moved twice. Null handles are skipped.
void IFCGGeom_Profile::Transform (const gp_Trsf& theTrsf)
{
  for (const Handle (Geom_Curve)& aCurve : myOuterCurves) {
    if (!aCurve.IsNull()) {
      aCurve->Transform (theTrsf);
    }
  }
  for (const CurveList& aLoop : myInnerLoops) {
    for (const Handle (Geom_Curve)& aCurve : aLoop) {
      if (!aCurve.IsNull()) {
        aCurve->Transform (theTrsf);
      }
    }
  }
}

void ConvertProfilePosition (gp_Trsf& theTrsf, const IFCSchema_IfcParameterizedProfileDef& theProfile, double theCoef)
{
  gp_Pnt2d aLocation (0.0, 0.0);
  gp_Dir2d anXDirection (1.0, 0.0);
  if (theProfile.Position && *theProfile.Position) {
    const gp_Ax22d aPlacement = IFCGGeom_Helper::Convert2DPlacement (**theProfile.Position, theCoef);
    aLocation = aPlacement.Location();
    anXDirection = aPlacement.XDirection();
  }
  const gp_Ax3 aSystem (gp_Pnt (aLocation.X(), aLocation.Y(), 0.0), gp::DZ(),
                        gp_Dir (anXDirection.X(), anXDirection.Y(), 0.0));
  // The first system is the one the coordinates are given in, the second the one they are wanted
  // in; swapping them gives the inverse. With location (100, 0) and X direction (0, 1), the point
  // (10, 0, 0) becomes (100, 10, 0).
  theTrsf.SetTransformation (aSystem, gp::XOY());
}

Handle (Geom_Curve) MakeProfileSegment (double theX1, double theY1, double theX2, double theY2)
{
  // The dimensions of every parameterised profile pass here: refuse what Open CASCADE
  // cannot trim (an infinite length never ends).
  for (const double aValue : {theX1, theY1, theX2, theY2}) {
    IFCGGeom_Helper::CheckLength (aValue);
  }
  const double aDX = theX2 - theX1;
  const double aDY = theY2 - theY1;
  const double aLength = std::sqrt (aDX * aDX + aDY * aDY);
  // Coinciding end points keep a direction, so that the trimming below is what refuses them.
  const gp_Dir aDirection = aLength > 0.0 ? gp_Dir (aDX / aLength, aDY / aLength, 0.0) : gp::DX();
  const Handle (Geom_Line) aLine = new Geom_Line (gp_Pnt (theX1, theY1, 0.0), aDirection);
  return new Geom_TrimmedCurve (aLine, 0.0, aLength, true, true);
}

Handle (Geom_Curve) MakeProfileArc (double theCX, double theCY, double theRadius, double theStart, double theSweep)
{
  for (const double aValue : {theCX, theCY, theRadius}) {
    IFCGGeom_Helper::CheckLength (aValue);
  }
  const Handle (Geom_Circle) aCircle = new Geom_Circle (gp_Ax2 (gp_Pnt (theCX, theCY, 0.0), gp::DZ()), theRadius);
  // A trimmed periodic curve runs from its first bound up to its second, so passing (pi/2, 0) for
  // a start of pi/2 and a sweep of -pi/2 would keep the other three quarters of the circle. Sorted
  // bounds pick the range 0 to pi/2, and a false sense then reverses it to start at pi/2. A sweep
  // of 0 makes the bounds equal and throws.
  const double aU1 = theStart;
  const double aU2 = theStart + theSweep;
  return new Geom_TrimmedCurve (aCircle, std::min (aU1, aU2), std::max (aU1, aU2), theSweep > 0.0, true);
}

IFCGGeom_Profile::CurveList MakeRectangleCurves (double theX1, double theY1, double theX2, double theY2,
                                                 double theRadius)
{
  const double r = theRadius;
  // Without this test a side used up by its two roundings would ask for a segment of no length,
  // which throws. A 20 by 20 square with radius 10 therefore consists of four arcs only.
  const bool hasX = std::abs (theX2 - theX1 - 2.0 * r) > 1e-7;
  const bool hasY = std::abs (theY2 - theY1 - 2.0 * r) > 1e-7;
  const double aQuarter = M_PI / 2.0;
  IFCGGeom_Profile::CurveList aCurves;
  aCurves.reserve (8);
  if (hasX) {
    aCurves.push_back (MakeProfileSegment (theX1 + r, theY2, theX2 - r, theY2));
  }
  if (r > 0.0) {
    // From (-100, -50) to (100, 50) with radius 10, the top edge ends at (90, 50), this arc turns
    // around (90, 40) and the right edge starts at (100, 40).
    aCurves.push_back (MakeProfileArc (theX2 - r, theY2 - r, r, aQuarter, -aQuarter));
  }
  if (hasY) {
    aCurves.push_back (MakeProfileSegment (theX2, theY2 - r, theX2, theY1 + r));
  }
  if (r > 0.0) {
    aCurves.push_back (MakeProfileArc (theX2 - r, theY1 + r, r, 0.0, -aQuarter));
  }
  if (hasX) {
    aCurves.push_back (MakeProfileSegment (theX2 - r, theY1, theX1 + r, theY1));
  }
  if (r > 0.0) {
    aCurves.push_back (MakeProfileArc (theX1 + r, theY1 + r, r, -aQuarter, -aQuarter));
  }
  if (hasY) {
    aCurves.push_back (MakeProfileSegment (theX1, theY1 + r, theX1, theY2 - r));
  }
  if (r > 0.0) {
    aCurves.push_back (MakeProfileArc (theX1 + r, theY2 - r, r, M_PI, -aQuarter));
  }
  return aCurves;
}

void AddSurfaceOfRevolutionProfileFailure (Base_GeneratorV2& theGenerator,
                                           const boost::intrusive_ptr<Base_HandledObject>& theSurface)
{
  AddFailMessage (theGenerator, theSurface, "Failed to convert profile for surface of revolution");
}

}
}
