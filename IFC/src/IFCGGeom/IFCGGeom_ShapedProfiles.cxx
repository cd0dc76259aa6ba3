#include <IFCGGeom_ShapedProfiles.hxx>
#include <Standard_Failure.hxx>

#include <IFCSchema_IfcAsymmetricIShapeProfileDef.hxx>
#include <IFCSchema_IfcCShapeProfileDef.hxx>
#include <IFCSchema_IfcIShapeProfileDef.hxx>
#include <IFCSchema_IfcLShapeProfileDef.hxx>
#include <IFCSchema_IfcTShapeProfileDef.hxx>
#include <IFCSchema_IfcUShapeProfileDef.hxx>

#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <string>

namespace mirol {
namespace internal {

namespace {

//! An outline under construction: segments and arcs appended in walking order.
class Outline
{
public:
  void Segment (double theX1, double theY1, double theX2, double theY2)
  {
    Append (MakeProfileSegment (theX1, theY1, theX2, theY2));
  }

  //! A segment from where the last curve ends (as evaluated on it) to (theX, theY).
  void SegmentTo (double theX, double theY) { Segment (myX, myY, theX, theY); }

  void Arc (double theCX, double theCY, double theRadius, double theStart, double theSweep)
  {
    Append (MakeProfileArc (theCX, theCY, theRadius, theStart, theSweep));
  }

  //! The profile of the outline, placed on theProfile's Position. Throws "Invalid dimensions of
  //! theKind profile" when a curve of the outline reaches farther outside the box of theWidth
  //! by theDepth around the origin than the larger of the two: radii that do not fit the
  //! section make such outlines (a fillet of 1e13 mm on a 300 mm angle), and the search for
  //! crossings of the profile's face does not end on them. Steep leg or flange slopes put the
  //! corner of the inner faces somewhat outside the section; those outlines stay as they are.
  Handle (IFCGGeom_Profile) Place (const IFCSchema_IfcParameterizedProfileDef& theProfile, double theCoef,
                                   const char* theKind, double theWidth, double theDepth) const
  {
    CheckWithin (theKind, theWidth / 2.0, theDepth / 2.0);
    const Handle (IFCGGeom_Profile) aProfile = new IFCGGeom_Profile (myCurves, IFCGGeom_Profile::LoopList());
    gp_Trsf aPosition;
    ConvertProfilePosition (aPosition, theProfile, theCoef);
    aProfile->Transform (aPosition);
    return aProfile;
  }

  const IFCGGeom_Profile::CurveList& Curves() const noexcept { return myCurves; }

private:
  void CheckWithin (const char* theKind, double theHalfWidth, double theHalfDepth) const
  {
    const double aReach = 2.0 * std::max (theHalfWidth, theHalfDepth);
    for (const Handle (Geom_Curve)& aCurve : myCurves) {
      const double aFirst = aCurve->FirstParameter();
      const double aLast = aCurve->LastParameter();
      for (const double aParam : {aFirst, (aFirst + aLast) / 2.0, aLast}) {
        const gp_Pnt aPoint = aCurve->Value (aParam);
        if (!(std::abs (aPoint.X()) <= theHalfWidth + aReach) || !(std::abs (aPoint.Y()) <= theHalfDepth + aReach)) {
          throw Standard_Failure ((std::string ("Invalid dimensions of ") + theKind + " profile").c_str());
        }
      }
    }
  }

  void Append (const Handle (Geom_Curve)& theCurve)
  {
    const gp_Pnt anEnd = theCurve->Value (theCurve->LastParameter());
    myX = anEnd.X();
    myY = anEnd.Y();
    myCurves.push_back (theCurve);
  }

  IFCGGeom_Profile::CurveList myCurves;
  double myX = 0.0;
  double myY = 0.0;
};

double ValueOr (const boost::optional<double>& theValue, double theDefault)
{
  return theValue ? *theValue : theDefault;
}

//! The outline of an I-section (see MakeIShapeCurves).
Outline MakeIShapeOutline (double theBottomWidth, double theDepth, double theWebThickness, double theBottomThickness,
                           double theBottomRadius, double theTopWidth, double theTopThickness, double theTopRadius)
{
  const double aTop = theDepth / 2.0;
  const double aBottom = -theDepth / 2.0;
  const double aWeb = theWebThickness / 2.0;
  const double aWt = theTopWidth / 2.0;
  const double aWb = theBottomWidth / 2.0;
  const double tft = theTopThickness;
  const double tfb = theBottomThickness;
  const double rt = theTopRadius;
  const double rb = theBottomRadius;
  const double aQuarter = M_PI / 2.0;
  Outline anOutline;
  anOutline.Segment (-aWt, aTop, aWt, aTop);
  anOutline.Segment (aWt, aTop, aWt, aTop - tft);
  anOutline.Segment (aWt, aTop - tft, aWeb + rt, aTop - tft);
  if (rt > 0.0) {
    anOutline.Arc (aWeb + rt, aTop - tft - rt, rt, aQuarter, aQuarter);
  }
  anOutline.Segment (aWeb, aTop - tft - rt, aWeb, aBottom + tfb + rb);
  if (rb > 0.0) {
    anOutline.Arc (aWeb + rb, aBottom + tfb + rb, rb, M_PI, aQuarter);
  }
  anOutline.Segment (aWeb + rb, aBottom + tfb, aWb, aBottom + tfb);
  anOutline.Segment (aWb, aBottom + tfb, aWb, aBottom);
  anOutline.Segment (aWb, aBottom, -aWb, aBottom);
  anOutline.Segment (-aWb, aBottom, -aWb, aBottom + tfb);
  anOutline.Segment (-aWb, aBottom + tfb, -aWeb - rb, aBottom + tfb);
  if (rb > 0.0) {
    anOutline.Arc (-aWeb - rb, aBottom + tfb + rb, rb, 3.0 * aQuarter, aQuarter);
  }
  anOutline.Segment (-aWeb, aBottom + tfb + rb, -aWeb, aTop - tft - rt);
  if (rt > 0.0) {
    anOutline.Arc (-aWeb - rt, aTop - tft - rt, rt, 0.0, aQuarter);
  }
  anOutline.Segment (-aWeb - rt, aTop - tft, -aWt, aTop - tft);
  anOutline.Segment (-aWt, aTop - tft, -aWt, aTop);
  return anOutline;
}


//! Throws when the flanges of an I-section leave no web between them, the web is not
//! narrower than a flange, or a root fillet does not fit between the web and its flange
//! (wider than the flange's overhang, or the two fillets taller than the web): such an
//! outline crosses itself.
void CheckIShape (double theWb, double theD, double theTw, double theTfb, double theWt, double theTft,
                  double theRb, double theRt)
{
  const double aWeb = theD - theTfb - theTft;
  if (!(aWeb > 0.0) || !(theTw < theWb) || !(theTw < theWt) || !(theRb <= (theWb - theTw) / 2.0)
      || !(theRt <= (theWt - theTw) / 2.0) || !(theRb + theRt <= aWeb)) {
    throw Standard_Failure ("Invalid dimensions of I-shape profile");
  }
}

//! The I-section of the given dimensions, checked, placed on theProfile's Position.
Handle (IFCGGeom_Profile) PlaceIShape (const IFCSchema_IfcParameterizedProfileDef& theProfile, double theCoef,
                                       double theWb, double theD, double theTw, double theTfb, double theRb,
                                       double theWt, double theTft, double theRt)
{
  CheckIShape (theWb, theD, theTw, theTfb, theWt, theTft, theRb, theRt);
  return MakeIShapeOutline (theWb, theD, theTw, theTfb, theRb, theWt, theTft, theRt)
    .Place (theProfile, theCoef, "I-shape", std::max (theWb, theWt), theD);
}

}

IFCGGeom_Profile::CurveList MakeIShapeCurves (double theBottomWidth, double theDepth, double theWebThickness,
                                              double theBottomThickness, double theBottomRadius, double theTopWidth,
                                              double theTopThickness, double theTopRadius)
{
  return MakeIShapeOutline (theBottomWidth, theDepth, theWebThickness, theBottomThickness, theBottomRadius,
                            theTopWidth, theTopThickness, theTopRadius)
    .Curves();
}

Handle (IFCGGeom_Profile) ConvertIShapeProfile (const IFCSchema_IfcIShapeProfileDef& theProfile, double theCoef)
{
  const double W = theProfile.OverallWidth * theCoef;
  const double D = theProfile.OverallDepth * theCoef;
  const double tw = theProfile.WebThickness * theCoef;
  const double tf = theProfile.FlangeThickness * theCoef;
  const double r = ValueOr (theProfile.FilletRadius, 0.0) * theCoef;
  return PlaceIShape (theProfile, theCoef, W, D, tw, tf, r, W, tf, r);
}

Handle (IFCGGeom_Profile) ConvertAsymmetricIShapeProfile (const IFCSchema_IfcAsymmetricIShapeProfileDef& theProfile,
                                                          double theCoef)
{
  const double aWb = theProfile.BottomFlangeWidth * theCoef;
  const double D = theProfile.OverallDepth * theCoef;
  const double tw = theProfile.WebThickness * theCoef;
  const double tfb = theProfile.BottomFlangeThickness * theCoef;
  const double rb = ValueOr (theProfile.BottomFlangeFilletRadius, 0.0) * theCoef;
  const double aWt = theProfile.TopFlangeWidth * theCoef;
  // The top flange takes the bottom flange's thickness and fillet when it has none.
  const double tft = theProfile.TopFlangeThickness ? *theProfile.TopFlangeThickness * theCoef : tfb;
  const double rt = theProfile.TopFlangeFilletRadius ? *theProfile.TopFlangeFilletRadius * theCoef : rb;
  return PlaceIShape (theProfile, theCoef, aWb, D, tw, tfb, rb, aWt, tft, rt);
}

Handle (IFCGGeom_Profile) ConvertLShapeProfile (const IFCSchema_IfcLShapeProfileDef& theProfile, double theCoef,
                                                double theAngleCoef)
{
  const double D = theProfile.Depth * theCoef;
  const double W = theProfile.Width ? *theProfile.Width * theCoef : D;
  const double t = theProfile.Thickness * theCoef;
  const double rf = ValueOr (theProfile.FilletRadius, 0.0) * theCoef;
  const double re = ValueOr (theProfile.EdgeRadius, 0.0) * theCoef;
  const double s = ValueOr (theProfile.LegSlope, 0.0) * theAngleCoef;
  const double aCos2s = std::cos (2.0 * s);
  if (std::abs (aCos2s) < 1e-9) {
    // The two inner faces are parallel: they have no corner to solve for.
    return Handle (IFCGGeom_Profile)();
  }
  const double aSin = std::sin (s);
  const double aCos = std::cos (s);
  // A: upper end of the vertical leg's inner face; B: outer end of the horizontal leg's.
  const double aAx = t - W / 2.0;
  const double aAy = D / 2.0 - re * (1.0 - aSin);
  const double aBx = W / 2.0 - re * (1.0 - aSin);
  const double aBy = t - D / 2.0;
  // u runs down the vertical leg's inner face, v along the horizontal leg's towards the web.
  const double aUx = aSin, aUy = -aCos;
  const double aVx = -aCos, aVy = aSin;
  const double dx = aBx - aAx;
  const double dy = aBy - aAy;
  const double a = -(dx * aSin + dy * aCos) / aCos2s;
  const double b = (dx * aCos + dy * aSin) / aCos2s;
  // P, the corner of the inner faces (A + a u = B + b v), and the root fillet's setback c
  // along each face and centre offset d along each axis.
  const double aPx = aAx + a * aUx;
  const double aPy = aAy + a * aUy;
  const double c = rf * std::tan (M_PI / 4.0 - s);
  const double d = rf / (std::sqrt (2.0) * std::cos (M_PI / 4.0 - s));

  Outline anOutline;
  anOutline.Segment (W / 2.0, -D / 2.0, -W / 2.0, -D / 2.0);
  anOutline.Segment (-W / 2.0, -D / 2.0, -W / 2.0, D / 2.0);
  if (re > 0.0) {
    if (t > re) {
      anOutline.Segment (-W / 2.0, D / 2.0, t - W / 2.0 - re * aCos, D / 2.0);
    }
    anOutline.Arc (t - W / 2.0 - re * aCos, D / 2.0 - re, re, M_PI / 2.0, s - M_PI / 2.0);
  } else {
    anOutline.Segment (-W / 2.0, D / 2.0, t - W / 2.0, D / 2.0);
  }
  anOutline.Segment (aAx, aAy, aAx + (a - c) * aUx, aAy + (a - c) * aUy);
  if (rf > 0.0) {
    anOutline.Arc (aPx + d, aPy + d, rf, M_PI + s, M_PI / 2.0 - 2.0 * s);
  }
  anOutline.Segment (aBx + (b - c) * aVx, aBy + (b - c) * aVy, aBx, aBy);
  if (re > 0.0) {
    anOutline.Arc (W / 2.0 - re, t - D / 2.0 - re * aCos, re, M_PI / 2.0 - s, s - M_PI / 2.0);
    if (t > re) {
      anOutline.Segment (W / 2.0, t - D / 2.0 - re * aCos, W / 2.0, -D / 2.0);
    }
  } else {
    anOutline.Segment (W / 2.0, t - D / 2.0, W / 2.0, -D / 2.0);
  }
  return anOutline.Place (theProfile, theCoef, "L-shape", W, D);
}

Handle (IFCGGeom_Profile) ConvertTShapeProfile (const IFCSchema_IfcTShapeProfileDef& theProfile, double theCoef)
{
  const double D = theProfile.Depth * theCoef;
  const double aWf = theProfile.FlangeWidth * theCoef;
  const double tw = theProfile.WebThickness * theCoef;
  const double tf = theProfile.FlangeThickness * theCoef;
  Outline anOutline;
  anOutline.Segment (-aWf / 2.0, D / 2.0, aWf / 2.0, D / 2.0);
  anOutline.SegmentTo (aWf / 2.0, D / 2.0 - tf);
  anOutline.SegmentTo (tw / 2.0, D / 2.0 - tf);
  anOutline.SegmentTo (tw / 2.0, -D / 2.0);
  anOutline.SegmentTo (-tw / 2.0, -D / 2.0);
  anOutline.SegmentTo (-tw / 2.0, D / 2.0 - tf);
  anOutline.SegmentTo (-aWf / 2.0, D / 2.0 - tf);
  anOutline.SegmentTo (-aWf / 2.0, D / 2.0);
  return anOutline.Place (theProfile, theCoef, "T-shape", aWf, D);
}

Handle (IFCGGeom_Profile) ConvertUShapeProfile (const IFCSchema_IfcUShapeProfileDef& theProfile, double theCoef,
                                                double theAngleCoef)
{
  const double D = theProfile.Depth * theCoef;
  const double W = theProfile.FlangeWidth * theCoef;
  const double tw = theProfile.WebThickness * theCoef;
  const double tf = theProfile.FlangeThickness * theCoef;
  const double rf = ValueOr (theProfile.FilletRadius, 0.0) * theCoef;
  const double re = ValueOr (theProfile.EdgeRadius, 0.0) * theCoef;
  const double s = ValueOr (theProfile.FlangeSlope, 0.0) * theAngleCoef;
  const double aSin = std::sin (s);
  const double aCos = std::cos (s);
  // Where the flange's inner face meets the root fillet (xF) and the edge fillet (xE), and
  // the flange's thickness at xE.
  const double xF = tw - W / 2.0 + rf * (1.0 - aSin);
  const double xE = W / 2.0 - re * (1.0 - aSin);
  const double h = tf - (xE - xF) * aSin;

  Outline anOutline;
  anOutline.Segment (W / 2.0, -D / 2.0, -W / 2.0, -D / 2.0);
  anOutline.Segment (-W / 2.0, -D / 2.0, -W / 2.0, D / 2.0);
  anOutline.Segment (-W / 2.0, D / 2.0, W / 2.0, D / 2.0);
  if (h > re * aCos) {
    anOutline.Segment (W / 2.0, D / 2.0, W / 2.0, D / 2.0 - h + re * aCos);
  }
  if (re > 0.0) {
    anOutline.Arc (xE - re * aSin, D / 2.0 - h + re * aCos, re, 0.0, s - M_PI / 2.0);
  }
  anOutline.Segment (xE, D / 2.0 - h, xF, D / 2.0 - tf);
  if (rf > 0.0) {
    anOutline.Arc (xF + rf * aSin, D / 2.0 - tf - rf * aCos, rf, M_PI / 2.0 + s, M_PI / 2.0 - s);
  }
  anOutline.Segment (tw - W / 2.0, D / 2.0 - tf - rf * aCos, tw - W / 2.0, tf - D / 2.0 + rf * aCos);
  if (rf > 0.0) {
    anOutline.Arc (xF + rf * aSin, tf - D / 2.0 + rf * aCos, rf, M_PI, M_PI / 2.0 - s);
  }
  anOutline.Segment (xF, tf - D / 2.0, xE, h - D / 2.0);
  if (re > 0.0) {
    anOutline.Arc (xE - re * aSin, h - D / 2.0 - re * aCos, re, M_PI / 2.0 - s, s - M_PI / 2.0);
  }
  if (h > re * aCos) {
    anOutline.Segment (W / 2.0, h - D / 2.0 - re * aCos, W / 2.0, -D / 2.0);
  }
  return anOutline.Place (theProfile, theCoef, "U-shape", W, D);
}

Handle (IFCGGeom_Profile) ConvertCShapeProfile (const IFCSchema_IfcCShapeProfileDef& theProfile, double theCoef)
{
  const double D = theProfile.Depth * theCoef;
  const double W = theProfile.Width * theCoef;
  const double t = theProfile.WallThickness * theCoef;
  const double g = theProfile.Girth * theCoef;
  const double r = ValueOr (theProfile.InternalFilletRadius, 0.0) * theCoef;
  const double aQuarter = M_PI / 2.0;
  // Segments after an arc start where the arc ends as evaluated on it.
  Outline anOutline;
  anOutline.Segment (W / 2.0, -D / 2.0 + g, W / 2.0, -D / 2.0 + r);
  if (r > 0.0) {
    anOutline.Arc (W / 2.0 - r, -D / 2.0 + r, r, 0.0, -aQuarter);
  }
  anOutline.SegmentTo (-W / 2.0 + r, -D / 2.0);
  if (r > 0.0) {
    anOutline.Arc (-W / 2.0 + r, -D / 2.0 + r, r, 3.0 * aQuarter, -aQuarter);
  }
  anOutline.SegmentTo (-W / 2.0, D / 2.0 - r);
  if (r > 0.0) {
    anOutline.Arc (-W / 2.0 + r, D / 2.0 - r, r, M_PI, -aQuarter);
  }
  anOutline.SegmentTo (W / 2.0 - r, D / 2.0);
  if (r > 0.0) {
    anOutline.Arc (W / 2.0 - r, D / 2.0 - r, r, aQuarter, -aQuarter);
  }
  anOutline.SegmentTo (W / 2.0, D / 2.0 - g);
  anOutline.Segment (W / 2.0, D / 2.0 - g, W / 2.0 - t, D / 2.0 - g);
  anOutline.Segment (W / 2.0 - t, D / 2.0 - g, W / 2.0 - t, D / 2.0 - t - r);
  if (r > 0.0) {
    anOutline.Arc (W / 2.0 - t - r, D / 2.0 - t - r, r, 0.0, aQuarter);
  }
  anOutline.SegmentTo (-W / 2.0 + t + r, D / 2.0 - t);
  if (r > 0.0) {
    anOutline.Arc (-W / 2.0 + t + r, D / 2.0 - t - r, r, aQuarter, aQuarter);
  }
  anOutline.SegmentTo (-W / 2.0 + t, -D / 2.0 + t + r);
  if (r > 0.0) {
    anOutline.Arc (-W / 2.0 + t + r, -D / 2.0 + t + r, r, M_PI, aQuarter);
  }
  anOutline.SegmentTo (W / 2.0 - t - r, -D / 2.0 + t);
  if (r > 0.0) {
    anOutline.Arc (W / 2.0 - t - r, -D / 2.0 + t + r, r, 3.0 * aQuarter, aQuarter);
  }
  anOutline.SegmentTo (W / 2.0 - t, -D / 2.0 + g);
  anOutline.Segment (W / 2.0 - t, -D / 2.0 + g, W / 2.0, -D / 2.0 + g);
  return anOutline.Place (theProfile, theCoef, "C-shape", W, D);
}

}
}
