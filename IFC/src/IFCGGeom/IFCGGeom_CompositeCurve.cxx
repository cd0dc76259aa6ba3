// Trimmed curves and composite curves.
#include <IFCGGeom_CompositeCurve.hxx>

#include <IFCGGeom_CurveVisitors.hxx>
#include <IFCGGeom_Helper.hxx>
#include <IFCGGeom_Polyline.hxx>
#include <IFCG_Paste.hxx>

#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcCompositeCurve.hxx>
#include <IFCSchema_IfcCompositeCurveSegment.hxx>
#include <IFCSchema_IfcCurve.hxx>
#include <IFCSchema_IfcCurveSegment.hxx>
#include <IFCSchema_IfcEllipse.hxx>
#include <IFCSchema_IfcParameterValueEntity.hxx>
#include <IFCSchema_IfcTrimmedCurve.hxx>
#include <IFCSchema_IfcTrimmingSelect.hxx>

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorV2.hxx>
#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>

#include <Extrema_ExtPC.hxx>
#include <Extrema_ExtPC2d.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace mirol {
namespace internal {

namespace {

constexpr double THE_HALF_PI = 1.5707963267948966;
//! Tolerance of the point projections.
constexpr double THE_PROJECTION_TOLERANCE = 1e-10;
//! Square distances from which a trim point counts as off the curve: (1e-7)^2 in 3D,
//! (1e-9)^2 in 2D.
constexpr double THE_3D_OFF_CURVE = 9.999999999999998e-15;
constexpr double THE_2D_OFF_CURVE = 9.999999999999997e-19;
//! Trim parameters closer than this are the same.
constexpr double THE_SAME_PARAMETERS = 9.999999999999999e-10;

const char* const THE_NO_TRIM_PARAMETER = "Failed to find the trim parameter";
const char* const THE_OFF_CURVE_WARNING =
    "The cartesian point trim is projected outside the parametric domain of the curve";

//! The entry of theTrims to use: the first of the preferred kind, else the first; null for
//! an empty list.
const IFCSchema_IfcTrimmingSelect* ChooseTrim (const Base_Vector<IFCSchema_IfcTrimmingSelect>& theTrims,
                                               bool thePreferPoint)
{
  for (const IFCSchema_IfcTrimmingSelect& aTrim : theTrims) {
    if (thePreferPoint ? static_cast<bool> (aTrim.IfcCartesianPoint())
                       : static_cast<bool> (aTrim.IfcParameterValue())) {
      return &aTrim;
    }
  }
  return theTrims.empty() ? nullptr : &theTrims.front();
}

//! What differs between the 3D (Geom_Curve) and the 2D (Geom2d_Curve) curves of this file.
template <class TheCurve>
struct Dimension
{
  static constexpr bool Is3d = std::is_same<TheCurve, Geom_Curve>::value;
  using Adaptor = std::conditional_t<Is3d, GeomAdaptor_Curve, Geom2dAdaptor_Curve>;
  using Extrema = std::conditional_t<Is3d, Extrema_ExtPC, Extrema_ExtPC2d>;
  using Chain = std::conditional_t<Is3d, TColGeom_HArray1OfCurve, TColGeom2d_HArray1OfCurve>;
  using Result = std::conditional_t<Is3d, BaseGGeom_Curve, BaseGGeom_PCurve>;
  static constexpr double OffCurve = Is3d ? THE_3D_OFF_CURVE : THE_2D_OFF_CURVE;
};

gp_Pnt TrimPoint (const IFCSchema_IfcCartesianPoint& thePoint, double theUnitCoef, const Handle (Geom_Curve)&)
{
  return IFCGGeom_Helper::Convert3DPoint (thePoint, theUnitCoef);
}

gp_Pnt2d TrimPoint (const IFCSchema_IfcCartesianPoint& thePoint, double, const Handle (Geom2d_Curve)&)
{
  return IFCGGeom_Helper::Convert2DPoint (thePoint);
}

//! The parameter on a 3D or 2D basis of a trim point, from the nearest extremum of its
//! projection. False when the projection is not done or finds no extremum.
template <class TheCurve, class ThePoint>
bool ProjectPoint (const Handle (TheCurve)& theCurve, const ThePoint& thePoint, double& theParameter,
                   bool& isOffCurve)
{
  const typename Dimension<TheCurve>::Adaptor anAdaptor (theCurve, theCurve->FirstParameter(),
                                                         theCurve->LastParameter());
  const typename Dimension<TheCurve>::Extrema anExtrema (thePoint, anAdaptor, THE_PROJECTION_TOLERANCE);
  if (!anExtrema.IsDone() || anExtrema.NbExt() < 1) {
    return false;
  }
  int aBest = 1;
  for (int i = 2; i <= anExtrema.NbExt(); ++i) {
    if (anExtrema.SquareDistance (i) < anExtrema.SquareDistance (aBest)) {
      aBest = i;
    }
  }
  theParameter = anExtrema.Point (aBest).Parameter();
  isOffCurve = !(anExtrema.SquareDistance (aBest) < Dimension<TheCurve>::OffCurve);
  return true;
}

//! What the trimmed curve's handler knows before it reads the trims.
struct TrimFrame
{
  Base_GeneratorV2& Generator;
  const boost::intrusive_ptr<Base_HandledObject>& Entity;
  bool PreferPoint;
  bool HasFactor;
  double Factor;
  double Offset;
};

//! The parameter of one trim on theBasis; false (after the failure message) when the trim
//! gives none.
template <class TheCurve>
bool TrimParameter (const TrimFrame& theFrame, const Base_Vector<IFCSchema_IfcTrimmingSelect>& theTrims,
                    const Handle (TheCurve)& theBasis, double& theParameter)
{
  const IFCSchema_IfcTrimmingSelect* aTrim = ChooseTrim (theTrims, theFrame.PreferPoint);
  if (aTrim != nullptr) {
    if (const IFCSchema_IfcParameterValueEntityHandle aValue = aTrim->IfcParameterValue()) {
      if (theFrame.HasFactor) {
        theParameter = theFrame.Factor * aValue->Value() + theFrame.Offset;
        return true;
      }
    } else if (const IFCSchema_IfcCartesianPointHandle aPoint = aTrim->IfcCartesianPoint()) {
      bool isOffCurve = false;
      if (ProjectPoint (theBasis, TrimPoint (*aPoint, theFrame.Generator.UnitCoef(), theBasis), theParameter,
                        isOffCurve)) {
        if (isOffCurve) {
          AddWarning (theFrame.Generator, theFrame.Entity, THE_OFF_CURVE_WARNING);
        }
        return true;
      }
    }
  }
  // An empty list, an empty select, a projection without a foot point.
  AddFailMessage (theFrame.Generator, theFrame.Entity, THE_NO_TRIM_PARAMETER);
  return false;
}

template <class TheTrimmed, class TheCurve>
Handle (TheCurve) MakeTrimmed (const TrimFrame& theFrame, const IFCSchema_IfcTrimmedCurve& theCurve,
                               const Handle (TheCurve)& theBasis)
{
  double aFirst = 0.0, aLast = 0.0;
  if (!TrimParameter (theFrame, theCurve.Trim1, theBasis, aFirst)
      || !TrimParameter (theFrame, theCurve.Trim2, theBasis, aLast)) {
    return nullptr;
  }
  if (std::abs (aFirst - aLast) < THE_SAME_PARAMETERS) {
    AddFailMessage (theFrame.Generator, theFrame.Entity, "Trim parameters are same");
    return nullptr;
  }
  if (!theCurve.SenseAgreement && !theBasis->IsPeriodic()) {
    // Against the sense of a bounded basis (a line) the curve is the part between the two
    // trims, run from the larger parameter to the smaller, in whichever order they come.
    const Handle (TheCurve) aPart = new TheTrimmed (theBasis, std::min (aFirst, aLast), std::max (aFirst, aLast), true, true);
    return aPart->Reversed();
  }
  if (!theCurve.SenseAgreement) {
    std::swap (aFirst, aLast);
  }
  // The trimmed curve copies its basis: the basis's own result stays as it is.
  return new TheTrimmed (theBasis, aFirst, aLast, theCurve.SenseAgreement, true);
}

//! The parent curve of a segment of either kind; null for anything else.
const IFCSchema_IfcCurve* ParentCurve (const IFCSchema_IfcSegment* theSegment)
{
  if (const auto* aComposite = dynamic_cast<const IFCSchema_IfcCompositeCurveSegment*> (theSegment)) {
    return aComposite->ParentCurve.get();
  }
  if (const auto* aCurveSegment = dynamic_cast<const IFCSchema_IfcCurveSegment*> (theSegment)) {
    return aCurveSegment->ParentCurve.get();
  }
  return nullptr;
}

//! The curves of a segment's result of one dimension, in order (none for another kind).
template <class TheCurve>
void TakeCurves (const Handle (Standard_Transient)& theResult, Base_Vector<Handle (TheCurve)>& theCurves)
{
  using Chain = typename Dimension<TheCurve>::Chain;
  using Result = typename Dimension<TheCurve>::Result;
  if (const Handle (Chain) aChain = Handle (Chain)::DownCast (theResult)) {
    for (int i = aChain->Lower(); i <= aChain->Upper(); ++i) {
      if (!aChain->Value (i).IsNull()) {
        theCurves.push_back (aChain->Value (i));
      }
    }
  } else if (const Handle (Result) aCurve = Handle (Result)::DownCast (theResult)) {
    if (!aCurve->Curve().IsNull()) {
      theCurves.push_back (aCurve->Curve());
    }
  }
}

template <class TheCurve>
Handle (Standard_Transient) MakeChain (Base_GeneratorV2& theGenerator,
                                       const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                       const IFCSchema_IfcCompositeCurve& theCurve, Base_GDriverContext& theContext)
{
  Base_Vector<Handle (TheCurve)> aChain;
  for (const IFCSchema_IfcSegmentHandle& aSegment : theCurve.Segments) {
    const auto* aComposite = dynamic_cast<const IFCSchema_IfcCompositeCurveSegment*> (aSegment.get());
    if (aComposite == nullptr && aSegment) {
      continue; // another kind of segment
    }
    Handle (Standard_Transient) aResult;
    boost::intrusive_ptr<Base_Binder> aBinder;
    if (aComposite == nullptr
        || !PasteEntityWithBinder (theGenerator, aComposite->ParentCurve, aResult, aBinder, theContext)) {
      // A segment that the reader could not read is lost as much as one whose curve fails.
      AddFailMessage (theGenerator, theEntity, "Failed to translate composite curve segment");
      continue;
    }
    Base_Vector<Handle (TheCurve)> aCurves;
    TakeCurves (aResult, aCurves);
    if (aComposite->SameSense) {
      aChain.insert (aChain.end(), aCurves.begin(), aCurves.end());
    } else {
      // Reversed copies: the parent's result is kept by the generator and may be used by
      // others (another composite, a face pasted on another thread).
      for (auto anIter = aCurves.rbegin(); anIter != aCurves.rend(); ++anIter) {
        aChain.push_back ((*anIter)->Reversed());
      }
    }
  }
  return MakeCurveArray (aChain);
}

}

Handle (Standard_Transient) IFCGGeom_CompositeCurve::ConvertTrimmedCurve (
    Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
    const IFCSchema_IfcTrimmedCurve& theCurve)
{
  Handle (Standard_Transient) aBasis;
  if (!PasteEntity (theGenerator, theCurve.BasisCurve, aBasis)) {
    AddFailMessage (theGenerator, theEntity, "Failed to convert the basis curve");
    return nullptr;
  }

  CurveScaleGetter aScale (theGenerator.UnitCoef(), theGenerator.AngleCoef());
  aScale.Walk (*theCurve.BasisCurve);
  const auto* anEllipse = dynamic_cast<const IFCSchema_IfcEllipse*> (theCurve.BasisCurve.get());
  // An ellipse whose axes were exchanged starts its parameter a quarter turn early.
  const double anOffset = anEllipse != nullptr && anEllipse->SemiAxis2 > anEllipse->SemiAxis1 ? THE_HALF_PI : 0.0;
  const TrimFrame aFrame { theGenerator,
                           theEntity,
                           theCurve.MasterRepresentation == IFCSchema_IfcTrimmingPreference::CARTESIAN,
                           aScale.HasFactor(),
                           aScale.Factor(),
                           anOffset };

  if (const Handle (BaseGGeom_Curve) aCurve = Handle (BaseGGeom_Curve)::DownCast (aBasis)) {
    const Handle (Geom_Curve) aTrimmed = MakeTrimmed<Geom_TrimmedCurve> (aFrame, theCurve, aCurve->Curve());
    return aTrimmed.IsNull() ? nullptr : new BaseGGeom_Curve (aTrimmed);
  }
  if (const Handle (BaseGGeom_PCurve) aCurve = Handle (BaseGGeom_PCurve)::DownCast (aBasis)) {
    const Handle (Geom2d_Curve) aTrimmed = MakeTrimmed<Geom2d_TrimmedCurve> (aFrame, theCurve, aCurve->Curve());
    return aTrimmed.IsNull() ? nullptr : new BaseGGeom_PCurve (aTrimmed);
  }
  return nullptr; // a chain is not trimmed
}

Handle (Standard_Transient) IFCGGeom_CompositeCurve::ConvertCompositeCurve (
    Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
    const IFCSchema_IfcCompositeCurve& theCurve, Base_GDriverContext& theContext)
{
  if (theCurve.Segments.empty()) {
    return nullptr;
  }
  const IFCSchema_IfcCurve* aFirstParent = ParentCurve (theCurve.Segments.front().get());
  if (aFirstParent == nullptr) {
    return nullptr;
  }
  switch (CurveDimensionGetter().Walk (*aFirstParent)) {
    case 2:
      return MakeChain<Geom2d_Curve> (theGenerator, theEntity, theCurve, theContext);
    case 3:
      return MakeChain<Geom_Curve> (theGenerator, theEntity, theCurve, theContext);
    default:
      return nullptr;
  }
}

}
}
