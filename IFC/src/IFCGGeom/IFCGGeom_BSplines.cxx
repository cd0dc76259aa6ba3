/*
 * Turns IFC B-spline curves and surfaces into Open CASCADE geometry wrapped in result objects.
 * Both converters work in the same order: they check the control points, require a degree and
 * stored knots, copy the arrays into standard vectors, and hand everything to
 * Algo_MakeBSplineHelper. A missing precondition or a failed build ends in one failure message on
 * the source entity and a null result. A built spline is then compared with the closedness its
 * entity claims, which can add a warning but does not change the result. Nothing is kept between
 * calls.
 */
#include <IFCGGeom_BSplines.hxx>

#include <Algo_MakeBSplineHelper.hxx>
#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCGGeom_Helper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcBSplineCurve.hxx>
#include <IFCSchema_IfcBSplineCurveWithKnots.hxx>
#include <IFCSchema_IfcBSplineSurface.hxx>
#include <IFCSchema_IfcBSplineSurfaceWithKnots.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcRationalBSplineCurveWithKnots.hxx>
#include <IFCSchema_IfcRationalBSplineSurfaceWithKnots.hxx>

#include <boost/format.hpp>

#include <string>
#include <vector>

namespace mirol {
namespace internal {

namespace {

// Knots closer than this merge into one (Algo_MakeBSplineHelper).
constexpr double THE_KNOT_TOLERANCE = 1e-5;

const char* ClosedText (bool theClosed)
{
  return theClosed ? "closed" : "not closed";
}

// The schema lists may use their own allocator A, which makes them a different type from the plain
// vectors given to the construction helper. The elements are therefore copied, in order; an empty
// list gives an empty vector.
template <class T, class A>
std::vector<T> ToStd (const std::vector<T, A>& theValues)
{
  return std::vector<T> (theValues.begin(), theValues.end());
}

//! The closure warning of a curve, unless theClaim is U.
void CheckCurveClosure (Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                        IFCSchema_IfcLogical theClaim, bool theIsClosed)
{
  // U makes no claim, so there is nothing to contradict and either outcome is accepted silently.
  if (theClaim == IFCSchema_IfcLogical::U) {
    return;
  }
  // With U gone, any value other than T counts as a claim of "not closed". A curve marked T whose
  // result is open gives "marked as closed, but the result is not closed"; one marked F that
  // closes gives the opposite text.
  const bool aMarked = theClaim == IFCSchema_IfcLogical::T;
  if (aMarked != theIsClosed) {
    const std::string aText = (boost::format ("IfcBSplineCurve marked as %1%, but the result is %2%")
                               % ClosedText (aMarked) % ClosedText (theIsClosed))
                                  .str();
    AddWarning (theGenerator, theEntity, aText.c_str());
  }
}

//! The closure warning of one direction of a surface, unless theClaim is U.
void CheckSurfaceClosure (Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                          const char* theDirection, IFCSchema_IfcLogical theClaim, bool theIsClosed)
{
  if (theClaim == IFCSchema_IfcLogical::U) {
    return;
  }
  // Same rule as for curves, applied to one direction at a time, so a surface can get two
  // warnings, told apart by the direction in the text.
  const bool aMarked = theClaim == IFCSchema_IfcLogical::T;
  if (aMarked != theIsClosed) {
    const std::string aText = (boost::format ("IfcBSplineSurface (%1%-dir) marked as %2%, but the result is %3%")
                               % theDirection % ClosedText (aMarked) % ClosedText (theIsClosed))
                                  .str();
    AddWarning (theGenerator, theEntity, aText.c_str());
  }
}

//! Reports theError, or theDefault when it is empty.
void ReportBuildFailure (Base_GeneratorV2& theGenerator, const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                         const std::string& theError, const char* theDefault)
{
  AddFailMessage (theGenerator, theEntity, theError.empty() ? theDefault : theError.c_str());
}

//! The B-spline of thePoles (either dimension) with theCurve's degree and the given weights
//! and knots, as a TheResult; null after the failure message when it cannot be built, with
//! the closure warning when it is not as closed as theCurve claims.
template <class TheResult, class ThePoint>
Handle (Standard_Transient) MakeCurve (Base_GeneratorV2& theGenerator,
                                       const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                       const IFCSchema_IfcBSplineCurve& theCurve, const std::vector<ThePoint>& thePoles,
                                       const std::vector<double>* theWeights, const std::vector<double>& theKnots,
                                       const std::vector<std::int32_t>& theMults)
{
  std::string anError;
  // The pole type selects the overload: gp_Pnt poles give a 3D spline and gp_Pnt2d poles a 2D one,
  // hence auto here. TheResult must be the wrapper of the same dimension. A null theWeights means
  // a non-rational curve.
  const auto aSpline = Algo_MakeBSplineHelper::MakeBSpline (theCurve.Degree, thePoles, theWeights, theKnots, theMults,
                                                            THE_KNOT_TOLERANCE, &anError);
  if (aSpline.IsNull()) {
    ReportBuildFailure (theGenerator, theEntity, anError, "Failed to create IfcBSplineCurve");
    return Handle (Standard_Transient)();
  }
  // Must come after the null test, since it asks the built spline itself whether it is closed.
  CheckCurveClosure (theGenerator, theEntity, theCurve.ClosedCurve, aSpline->IsClosed());
  return new TheResult (aSpline);
}

}

Handle (Standard_Transient) ConvertBSplineCurve (Base_GeneratorV2& theGenerator,
                                                 const IFCSchema_IfcBSplineCurve& theCurve,
                                                 const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  const auto& aPoints = theCurve.ControlPointsList;
  // The emptiness test has to come first, because front() on an empty list is undefined. The first
  // point is tested here, ahead of the loop over all points, since its coordinate count is read
  // next.
  if (aPoints.empty() || !aPoints.front()) {
    AddFailMessage (theGenerator, theEntity, "Invalid ControlPointsList to create IfcBSplineCurve");
    return Handle (Standard_Transient)();
  }
  // The first point fixes the dimension for the whole curve, and with it the branch taken below.
  // Counts such as 1 or 4 are refused.
  const std::size_t aDimension = aPoints.front()->Coordinates.size();
  if (aDimension != 3 && aDimension != 2) {
    AddFailMessage (theGenerator, theEntity, "Unexpected IfcCartesionPoint dimension to create IfcBSplineCurve");
    return Handle (Standard_Transient)();
  }
  // Every pole must have the coordinates the branch reads.
  for (const auto& aPoint : aPoints) {
    if (!aPoint) {
      AddFailMessage (theGenerator, theEntity, "Invalid ControlPointsList to create IfcBSplineCurve");
      return Handle (Standard_Transient)();
    }
    // Only shorter points are refused. After a 3D first point, a later one with two coordinates
    // fails here; after a 2D first point, a later one with three passes.
    if (aPoint->Coordinates.size() < aDimension) {
      AddFailMessage (theGenerator, theEntity, "Unexpected IfcCartesionPoint dimension to create IfcBSplineCurve");
      return Handle (Standard_Transient)();
    }
  }
  const auto* aWithKnots = dynamic_cast<const IFCSchema_IfcBSplineCurveWithKnots*> (&theCurve);
  // Without the subtype that carries knots there is no knot vector to build from, and degree 0 is
  // refused along with it. The cast result is dereferenced below, so this test must stay ahead of
  // the knot copies.
  if (theCurve.Degree == 0 || !aWithKnots) {
    AddFailMessage (theGenerator, theEntity, "Not enough data to create IfcBSplineCurve");
    return Handle (Standard_Transient)();
  }
  const std::vector<double> aKnots = ToStd (aWithKnots->Knots);
  const std::vector<std::int32_t> aMults = ToStd (aWithKnots->KnotMultiplicities);
  const auto* aRational = dynamic_cast<const IFCSchema_IfcRationalBSplineCurveWithKnots*> (&theCurve);
  const std::vector<double> aWeights = aRational ? ToStd (aRational->WeightsData) : std::vector<double>();
  // The pointer, not the vector's size, tells rational from non-rational. A rational curve with an
  // empty weight list still passes a non-null pointer, so it is not quietly treated as
  // non-rational.
  const std::vector<double>* const aWeightsIfRational = aRational ? &aWeights : nullptr;
  if (aDimension == 3) {
    // The unit factor applies only to 3D poles; the 2D branch below passes none.
    const double aCoef = theGenerator.UnitCoef();
    std::vector<gp_Pnt> aPoles;
    aPoles.reserve (aPoints.size());
    for (const auto& aPoint : aPoints) {
      aPoles.push_back (IFCGGeom_Helper::Convert3DPoint (*aPoint, aCoef));
    }
    return MakeCurve<BaseGGeom_Curve> (theGenerator, theEntity, theCurve, aPoles, aWeightsIfRational, aKnots, aMults);
  }
  std::vector<gp_Pnt2d> aPoles;
  aPoles.reserve (aPoints.size());
  for (const auto& aPoint : aPoints) {
    aPoles.push_back (IFCGGeom_Helper::Convert2DPoint (*aPoint));
  }
  return MakeCurve<BaseGGeom_PCurve> (theGenerator, theEntity, theCurve, aPoles, aWeightsIfRational, aKnots, aMults);
}

Handle (BaseGGeom_Surface) ConvertBSplineSurface (Base_GeneratorV2& theGenerator,
                                                  const IFCSchema_IfcBSplineSurface& theSurface,
                                                  const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  const auto& aRows = theSurface.ControlPointsList;
  if (aRows.empty()) {
    AddFailMessage (theGenerator, theEntity, "Invalid ControlPointsList to create IfcBSplineSurface");
    return Handle (BaseGGeom_Surface)();
  }
  // Every point must be a 3D point, and no row may be shorter than the first (a longer
  // one is refused by the construction).
  const double aCoef = theGenerator.UnitCoef();
  std::vector<std::vector<gp_Pnt>> aPoles;
  aPoles.reserve (aRows.size());
  for (const auto& aRow : aRows) {
    // The first row is compared with itself and passes. With a first row of 4 points, a row of 3
    // stops here, while a row of 5 goes on to the construction.
    if (aRow.size() < aRows.front().size()) {
      AddFailMessage (theGenerator, theEntity, "Invalid ControlPointsList to create IfcBSplineSurface");
      return Handle (BaseGGeom_Surface)();
    }
    std::vector<gp_Pnt> aPoleRow;
    aPoleRow.reserve (aRow.size());
    for (const auto& aPoint : aRow) {
      if (!aPoint || aPoint->Coordinates.size() < 3) {
        AddFailMessage (theGenerator, theEntity, "Invalid ControlPointsList to create IfcBSplineSurface");
        return Handle (BaseGGeom_Surface)();
      }
      aPoleRow.push_back (IFCGGeom_Helper::Convert3DPoint (*aPoint, aCoef));
    }
    aPoles.push_back (std::move (aPoleRow));
  }
  const auto* aWithKnots = dynamic_cast<const IFCSchema_IfcBSplineSurfaceWithKnots*> (&theSurface);
  // An empty first row gets past the loop above, because no row is shorter than zero, so it is
  // caught here before the construction.
  if (theSurface.UDegree == 0 || theSurface.VDegree == 0 || aRows.front().empty() || !aWithKnots) {
    AddFailMessage (theGenerator, theEntity, "Not enough data to create IfcBSplineSurface");
    return Handle (BaseGGeom_Surface)();
  }
  const auto* aRational = dynamic_cast<const IFCSchema_IfcRationalBSplineSurfaceWithKnots*> (&theSurface);
  std::vector<std::vector<double>> aWeights;
  // Weights keep the row layout of the poles, so aWeights[i][j] belongs to aPoles[i][j]. Their
  // counts are not compared with the poles here.
  if (aRational) {
    for (const auto& aRow : aRational->WeightsData) {
      aWeights.push_back (ToStd (aRow));
    }
  }
  std::string anError;
  // Argument order matters: both knot vectors come first, U then V, followed by both multiplicity
  // vectors in the same order.
  const Handle (Geom_BSplineSurface) aSpline = Algo_MakeBSplineHelper::MakeBSplineSurface (
      theSurface.UDegree, theSurface.VDegree, aPoles, aRational ? &aWeights : nullptr, ToStd (aWithKnots->UKnots),
      ToStd (aWithKnots->VKnots), ToStd (aWithKnots->UMultiplicities), ToStd (aWithKnots->VMultiplicities),
      THE_KNOT_TOLERANCE, &anError);
  if (aSpline.IsNull()) {
    ReportBuildFailure (theGenerator, theEntity, anError, "Failed to create IfcBSplineSurface");
    return Handle (BaseGGeom_Surface)();
  }
  CheckSurfaceClosure (theGenerator, theEntity, "U", theSurface.UClosed, aSpline->IsUClosed());
  CheckSurfaceClosure (theGenerator, theEntity, "V", theSurface.VClosed, aSpline->IsVClosed());
  return new BaseGGeom_Surface (aSpline, 1.0, 1.0);
}

}
}
