// Profiles whose outline and holes are IFC curves.
#include <IFCGGeom_CurveProfile.hxx>

#include <IFCGGeom_CurveTo3D.hxx>

#include <IFCGGeom_Profile.hxx>
#include <IFCGGeom_ProfileVoids.hxx>
#include <IFCG_DriverDispatcher.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcArbitraryClosedProfileDef.hxx>
#include <IFCSchema_IfcArbitraryProfileDefWithVoids.hxx>
#include <IFCSchema_IfcCurve.hxx>

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>

#include <Bnd_Box.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <gp_Vec.hxx>

#include <cmath>

namespace mirol {
namespace internal {

namespace {

// A conversion that gives null is dropped without a message, so theCurves never receives a null
// handle and may end up shorter than the chain it came from.
void Append2D (Base_Vector<Handle (Geom_Curve)>& theCurves, const Handle (Geom2d_Curve)& theCurve, double theFactor)
{
  const Handle (Geom_Curve) aCurve = Convert2DCurveTo3D (theCurve, theFactor);
  if (!aCurve.IsNull()) {
    theCurves.push_back (aCurve);
  }
}

//! False when theResult is no curve result at all.
bool IsCurveResult (const Handle (Standard_Transient)& theResult)
{
  // These are the four types MakeProfileFromCurves takes apart, and the two lists must stay in
  // step: a type accepted only here would give an empty outline instead of a failure message. A
  // null theResult fails all four casts. Only the type is tested, not the curves inside.
  return !Handle (BaseGGeom_PCurve)::DownCast (theResult).IsNull()
      || !Handle (TColGeom2d_HArray1OfCurve)::DownCast (theResult).IsNull()
      || !Handle (BaseGGeom_Curve)::DownCast (theResult).IsNull()
      || !Handle (TColGeom_HArray1OfCurve)::DownCast (theResult).IsNull();
}

//! Closes theCurves with a straight segment from the end of the last curve to the start of
//! the first when the gap between them is too large for the chain's wire to bridge (1 % of
//! the extent of the curves' end points, as the wire maker measures it). True when a
//! segment was added.
bool CloseWithSegment (Base_Vector<Handle (Geom_Curve)>& theCurves)
{
  if (theCurves.empty()) {
    return false;
  }
  try {
    const Handle (Geom_Curve)& aFirst = theCurves.front();
    const Handle (Geom_Curve)& aLast = theCurves.back();
    const gp_Pnt aStart = aFirst->Value (aFirst->FirstParameter());
    const gp_Pnt anEnd = aLast->Value (aLast->LastParameter());
    Bnd_Box aBox;
    aBox.Add (aStart);
    // Only the first start and the end of each curve enter the box, so the bulge of an arc between
    // its ends does not count towards the extent.
    for (const Handle (Geom_Curve)& aCurve : theCurves) {
      aBox.Add (aCurve->Value (aCurve->LastParameter()));
    }
    const double aGap = aStart.Distance (anEnd);
    const double aSize = std::sqrt (aBox.SquareExtent());
    // With end points (0,0), (100,0), (100,50), (0,50) the extent is about 111.8, so the limit is
    // about 1.12 and the gap of 50 gets a segment; ending at (0,1) instead, the gap of 1 gets
    // none. A single full circle has an extent of 0, which any gap reaches, so the Confusion test
    // is what stops it. The negated comparisons also turn NaN away.
    if (!std::isfinite (aGap) || !(aGap >= 0.01 * aSize) || !(aGap > Precision::Confusion())) {
      return false;
    }
    // gp_Dir throws on a zero vector, which the Confusion test above rules out. It is a unit
    // vector, so the line's parameter is a length: 0 lies at anEnd and aGap at aStart.
    const Handle (Geom_Line) aLine = new Geom_Line (anEnd, gp_Dir (gp_Vec (anEnd, aStart)));
    // The gap is filled by a new curve because the existing ones may be shared with the results
    // that hold them.
    theCurves.push_back (new Geom_TrimmedCurve (aLine, 0.0, aGap, true, true));
    return true;
  } catch (const Standard_Failure&) {
    // A curve that cannot be evaluated at its ends: the profile's face maker refuses it.
    return false;
  }
}

//! Outer curves and, for a profile with voids, its inner loops; stores the profile.
void ConvertArbitrary (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcArbitraryClosedProfileDef& theProfile,
                       const Base_Vector<boost::intrusive_ptr<IFCSchema_IfcCurve>>* theInnerCurves)
{
  Base_GeneratorV2& aGenerator = theDispatcher.Generator();
  // The factor reaches only 2D results; MakeProfileFromCurves takes 3D curves unscaled.
  const double aCoef = aGenerator.UnitCoef();

  Handle (Standard_Transient) anOuterResult;
  if (!PasteEntity (aGenerator, theProfile.OuterCurve, anOuterResult, theDispatcher.DriverContext())
      || !IsCurveResult (anOuterResult)) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), "Failed to convert outer contour for arbitrary closed profile");
    return;
  }
  Base_Vector<Handle (Geom_Curve)> anOuter = MakeProfileFromCurves (anOuterResult, aCoef);
  // This comes before the voids are sorted out, so that step sees the completed outline. Inner
  // loops get no such closing.
  if (CloseWithSegment (anOuter)) {
    AddWarning (aGenerator, theDispatcher.Entity(),
                "The outer curve of the arbitrary closed profile is not closed: closed with a straight segment");
  }

  Base_Vector<Base_Vector<Handle (Geom_Curve)>> anInner;
  if (theInnerCurves) {
    for (const auto& aCurve : *theInnerCurves) {
      Handle (Standard_Transient) anInnerResult;
      boost::intrusive_ptr<Base_Binder> aBinder;
      if (!PasteEntityWithBinder (aGenerator, aCurve, anInnerResult, aBinder, theDispatcher.DriverContext())
          || !IsCurveResult (anInnerResult)) {
        AddFailMessage (aGenerator, theDispatcher.Entity(),
                        "Failed to convert inner contour for arbitrary closed profile");
        // One bad inner curve fails the whole profile; it is not stored with that hole missing.
        return;
      }
      anInner.push_back (MakeProfileFromCurves (anInnerResult, aCoef));
    }
  }
  if (!IFCGGeom_SortOutVoids (anOuter, anInner, aGenerator, theDispatcher.Entity())) {
    return;
  }
  // The result is set only as the last step, so each early return above leaves no profile stored.
  theDispatcher.Result() = new IFCGGeom_Profile (anOuter, anInner);
}

}

Base_Vector<Handle (Geom_Curve)> MakeProfileFromCurves (const Handle (Standard_Transient)& theResult, double theFactor)
{
  Base_Vector<Handle (Geom_Curve)> aCurves;
  if (const Handle (BaseGGeom_PCurve) aPCurve = Handle (BaseGGeom_PCurve)::DownCast (theResult)) {
    Append2D (aCurves, aPCurve->Curve(), theFactor);
  } else if (const Handle (TColGeom2d_HArray1OfCurve) aChain2d = Handle (TColGeom2d_HArray1OfCurve)::DownCast (theResult)) {
    // The array carries its own bounds, which need not start at 0. Its order is kept, since
    // CloseWithSegment takes the first and last entries as the ends of the outline.
    for (int i = aChain2d->Lower(); i <= aChain2d->Upper(); ++i) {
      Append2D (aCurves, aChain2d->Value (i), theFactor);
    }
  } else if (const Handle (BaseGGeom_Curve) aCurve = Handle (BaseGGeom_Curve)::DownCast (theResult)) {
    if (!aCurve->Curve().IsNull()) {
      aCurves.push_back (aCurve->Curve());
    }
  } else if (const Handle (TColGeom_HArray1OfCurve) aChain = Handle (TColGeom_HArray1OfCurve)::DownCast (theResult)) {
    for (int i = aChain->Lower(); i <= aChain->Upper(); ++i) {
      // Nulls are skipped because CloseWithSegment dereferences each curve unchecked.
      if (!aChain->Value (i).IsNull()) {
        aCurves.push_back (aChain->Value (i));
      }
    }
  }
  return aCurves;
}

void IFCGGeom_CurveProfile::Convert (IFCG_DriverDispatcher& theDispatcher,
                                     const IFCSchema_IfcArbitraryClosedProfileDef& theProfile)
{
  ConvertArbitrary (theDispatcher, theProfile, nullptr);
}

void IFCGGeom_CurveProfile::Convert (IFCG_DriverDispatcher& theDispatcher,
                                     const IFCSchema_IfcArbitraryProfileDefWithVoids& theProfile)
{
  ConvertArbitrary (theDispatcher, theProfile, &theProfile.InnerCurves);
}

}
}
