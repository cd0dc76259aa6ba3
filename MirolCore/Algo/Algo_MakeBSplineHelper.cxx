/*
 * Turns plain vectors of poles, weights, knots and multiplicities into B-spline curves and
 * surfaces. The input is checked first, near-equal knots are merged on the way, and only then are
 * the 1-based arrays filled and given to the Geom constructor. The two curve builders share one
 * template, while the surface builder runs the same knot check once per direction. A null handle
 * means failure, with the reason in theError when the caller passed a string.
 */
#include <Algo_MakeBSplineHelper.hxx>

#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <cstdint>

namespace mirol {
namespace internal {

namespace {

// PrepareKnots spells out 25 in its error text as well, so the two have to change together.
constexpr int THE_MAX_DEGREE = 25;

//! Stores theText in theError (when there is one) and answers false.
bool Fail (std::string* theError, const std::string& theText)
{
  // theError may be null, for callers that need no reason. It is not cleared on success, so the
  // returned handle tells whether the build worked.
  if (theError) {
    *theError = theText;
  }
  return false;
}

//! Distinct knots and their multiplicities of one direction, checked against the degree
//! and the number of poles. theLabel names the direction in the texts ("" or "U " / "V ").
bool PrepareKnots (int theDegree, std::size_t theNbPoles, const std::vector<double>& theKnots,
                   const std::vector<std::int32_t>& theMults, double theTolerance, const std::string& theLabel,
                   std::vector<double>& theMergedKnots, std::vector<std::int32_t>& theMergedMults,
                   std::string* theError)
{
  if (theDegree < 1 || theDegree > THE_MAX_DEGREE) {
    return Fail (theError,
                 "B-spline " + theLabel + "degree " + std::to_string (theDegree) + " is outside 1 to 25");
  }
  if (theKnots.size() != theMults.size()) {
    return Fail (theError, "B-spline " + theLabel + "knots and multiplicities differ in number ("
                               + std::to_string (theKnots.size()) + " and " + std::to_string (theMults.size())
                               + ")");
  }
  // The outputs are filled step by step and may hold part of the data after a failure; they are
  // valid only when the answer is true.
  theMergedKnots.clear();
  theMergedMults.clear();
  // Sums in 64 bits: multiplicities come from files and may be anything.
  std::vector<std::int64_t> aSums;
  for (std::size_t i = 0; i < theKnots.size(); ++i) {
    // Has to come before the step test: every comparison with NaN is false, so a NaN knot would
    // pass as increasing and distinct.
    if (!std::isfinite (theKnots[i])) {
      return Fail (theError, "B-spline " + theLabel + "knots must be finite");
    }
    // Tested entry by entry, because a negative count could be hidden by a larger one once the two
    // are summed.
    if (theMults[i] < 1) {
      return Fail (theError, "B-spline " + theLabel + "multiplicities must be at least 1");
    }
    if (!theMergedKnots.empty()) {
      // The step is taken from the first knot of the group, which is the value kept, so merging
      // does not creep along a chain. With a tolerance of 0.1, the knots 0, 0.06 and 0.12 become 0
      // and 0.12.
      const double aStep = theKnots[i] - theMergedKnots.back();
      if (aStep < 0.0) {
        return Fail (theError, "B-spline " + theLabel + "knots are not increasing");
      }
      if (aStep < theTolerance) {
        // The merged knot hands its multiplicity to the kept one. For degree 2 and 3 poles, knots
        // 0, 0, 1, 1 with multiplicities 2, 1, 1, 2 become 0, 1 with 3, 3, given a positive
        // tolerance. The comparison is strict, so a tolerance of 0 merges nothing.
        aSums.back() += theMults[i];
        continue;
      }
    }
    theMergedKnots.push_back (theKnots[i]);
    aSums.push_back (theMults[i]);
  }
  // Counted after merging, since knots that all fall within the tolerance leave one value and no
  // parameter interval.
  if (theMergedKnots.size() < 2) {
    return Fail (theError, "B-spline " + theLabel + "needs at least two distinct knots");
  }
  std::int64_t aTotal = 0;
  for (const std::int64_t aSum : aSums) {
    aTotal += aSum;
  }
  // This is the count for a non-periodic B-spline, which is what the builders below create. A
  // cubic with 4 poles needs 8, for example two end knots of multiplicity 4.
  const std::int64_t anExpected = static_cast<std::int64_t> (theNbPoles) + theDegree + 1;
  if (aTotal != anExpected) {
    return Fail (theError, "B-spline " + theLabel + "multiplicities add up to " + std::to_string (aTotal)
                               + ", expected " + std::to_string (anExpected) + " (poles + degree + 1)");
  }
  // Judged on the merged sums, so single entries that were each small enough can still fail
  // together. The limit also makes the cast to 32 bits lossless, as no sum above 26 gets that far.
  for (const std::int64_t aSum : aSums) {
    if (aSum > theDegree + 1) {
      return Fail (theError, "B-spline " + theLabel + "multiplicity " + std::to_string (aSum)
                                 + " exceeds degree + 1");
    }
    theMergedMults.push_back (static_cast<std::int32_t> (aSum));
  }
  return true;
}

bool CheckWeights (const std::vector<double>& theWeights, std::size_t theNbPoles, std::string* theError)
{
  if (theWeights.size() != theNbPoles) {
    return Fail (theError, "B-spline weights differ in number from the poles (" + std::to_string (theWeights.size())
                               + " and " + std::to_string (theNbPoles) + ")");
  }
  for (const double aWeight : theWeights) {
    // The negated comparison refuses NaN along with zero and negative weights; infinity is greater
    // than zero and needs the second test.
    if (!(aWeight > 0.0) || !std::isfinite (aWeight)) {
      return Fail (theError, "B-spline weights must be positive");
    }
  }
  return true;
}

void FillKnots (const std::vector<double>& theKnots, const std::vector<std::int32_t>& theMults,
                TColStd_Array1OfReal& theKnotArray, TColStd_Array1OfInteger& theMultArray)
{
  for (std::size_t i = 0; i < theKnots.size(); ++i) {
    // The vectors count from 0 and the OCCT arrays from 1. Both arrays must have been made with
    // the length of theKnots.
    const int anIndex = static_cast<int> (i) + 1;
    theKnotArray.SetValue (anIndex, theKnots[i]);
    theMultArray.SetValue (anIndex, theMults[i]);
  }
}

//! The curve of either dimension: Curve is Geom_BSplineCurve or Geom2d_BSplineCurve,
//! Poles the matching TColgp array.
template <class Curve, class Poles, class Point>
Handle (Curve) MakeCurve (int theDegree, const std::vector<Point>& thePoles, const std::vector<double>* theWeights,
                          const std::vector<double>& theKnots, const std::vector<std::int32_t>& theMults,
                          double theTolerance, std::string* theError)
{
  std::vector<double> aKnots;
  std::vector<std::int32_t> aMults;
  // The empty label keeps the texts free of a direction, as a curve has just one. From here on the
  // merged aKnots and aMults are used, not the caller's vectors.
  if (!PrepareKnots (theDegree, thePoles.size(), theKnots, theMults, theTolerance, std::string(), aKnots, aMults,
                     theError)) {
    return Handle (Curve)();
  }
  // A null theWeights means a non-rational curve and skips the check.
  if (theWeights && !CheckWeights (*theWeights, thePoles.size(), theError)) {
    return Handle (Curve)();
  }
  try {
    Poles aPoles (1, static_cast<int> (thePoles.size()));
    for (std::size_t i = 0; i < thePoles.size(); ++i) {
      aPoles.SetValue (static_cast<int> (i) + 1, thePoles[i]);
    }
    TColStd_Array1OfReal aKnotArray (1, static_cast<int> (aKnots.size()));
    TColStd_Array1OfInteger aMultArray (1, static_cast<int> (aKnots.size()));
    FillKnots (aKnots, aMults, aKnotArray, aMultArray);
    // The rational and the plain constructor differ by the weights array alone; the closing
    // Standard_False makes the curve non-periodic, in line with the count PrepareKnots demands.
    if (!theWeights) {
      return new Curve (aPoles, aKnotArray, aMultArray, theDegree, Standard_False);
    }
    TColStd_Array1OfReal aWeights (1, static_cast<int> (theWeights->size()));
    for (std::size_t i = 0; i < theWeights->size(); ++i) {
      aWeights.SetValue (static_cast<int> (i) + 1, (*theWeights)[i]);
    }
    return new Curve (aPoles, aWeights, aKnotArray, aMultArray, theDegree, Standard_False);
  } catch (const Standard_Failure& aFailure) {
    // Whatever the constructor still refuses by exception ends up as text in theError, and control
    // falls through to the null handle.
    Fail (theError, aFailure.GetMessageString());
  }
  return Handle (Curve)();
}

}

// Point is deduced from thePoles, so only the curve class and its array type are named here.
Handle (Geom_BSplineCurve) Algo_MakeBSplineHelper::MakeBSpline (int theDegree, const std::vector<gp_Pnt>& thePoles,
                                                                const std::vector<double>* theWeights,
                                                                const std::vector<double>& theKnots,
                                                                const std::vector<std::int32_t>& theMults,
                                                                double theTolerance, std::string* theError)
{
  return MakeCurve<Geom_BSplineCurve, TColgp_Array1OfPnt> (theDegree, thePoles, theWeights, theKnots, theMults,
                                                           theTolerance, theError);
}

Handle (Geom2d_BSplineCurve) Algo_MakeBSplineHelper::MakeBSpline (int theDegree, const std::vector<gp_Pnt2d>& thePoles,
                                                                  const std::vector<double>* theWeights,
                                                                  const std::vector<double>& theKnots,
                                                                  const std::vector<std::int32_t>& theMults,
                                                                  double theTolerance, std::string* theError)
{
  return MakeCurve<Geom2d_BSplineCurve, TColgp_Array1OfPnt2d> (theDegree, thePoles, theWeights, theKnots, theMults,
                                                               theTolerance, theError);
}

Handle (Geom_BSplineSurface) Algo_MakeBSplineHelper::MakeBSplineSurface (
    int theUDegree, int theVDegree, const std::vector<std::vector<gp_Pnt>>& thePoles,
    const std::vector<std::vector<double>>* theWeights, const std::vector<double>& theUKnots,
    const std::vector<double>& theVKnots, const std::vector<std::int32_t>& theUMults,
    const std::vector<std::int32_t>& theVMults, double theTolerance, std::string* theError)
{
  const std::size_t aNbU = thePoles.size();
  // The outer vector runs along U and each row along V. The test for 0 keeps front() from being
  // called on an empty vector.
  const std::size_t aNbV = aNbU == 0 ? 0 : thePoles.front().size();
  for (const std::vector<gp_Pnt>& aRow : thePoles) {
    // The rows are later read by index up to aNbV without a bounds check, so a shorter row has to
    // be refused here.
    if (aRow.size() != aNbV) {
      Fail (theError, "B-spline control point rows differ in length");
      return Handle (Geom_BSplineSurface)();
    }
  }
  std::vector<double> aUKnots, aVKnots;
  std::vector<std::int32_t> aUMults, aVMults;
  // U is checked before V, and a U failure stops the V check, so theError keeps the first reason.
  if (!PrepareKnots (theUDegree, aNbU, theUKnots, theUMults, theTolerance, "U ", aUKnots, aUMults, theError)
      || !PrepareKnots (theVDegree, aNbV, theVKnots, theVMults, theTolerance, "V ", aVKnots, aVMults, theError)) {
    return Handle (Geom_BSplineSurface)();
  }
  if (theWeights) {
    // The weights must form the same grid as the poles: the number of rows is compared here, the
    // length of each row in CheckWeights. The fill loop below relies on both.
    if (theWeights->size() != aNbU) {
      Fail (theError, "B-spline weight rows differ in number from the pole rows (" + std::to_string (theWeights->size())
                          + " and " + std::to_string (aNbU) + ")");
      return Handle (Geom_BSplineSurface)();
    }
    for (const std::vector<double>& aRow : *theWeights) {
      if (!CheckWeights (aRow, aNbV, theError)) {
        return Handle (Geom_BSplineSurface)();
      }
    }
  }
  try {
    TColgp_Array2OfPnt aPoles (1, static_cast<int> (aNbU), 1, static_cast<int> (aNbV));
    for (std::size_t i = 0; i < aNbU; ++i) {
      for (std::size_t j = 0; j < aNbV; ++j) {
        // Pole [i][j] goes to (i + 1, j + 1), U index first; the weights use the same mapping, so
        // each stays with its pole.
        aPoles.SetValue (static_cast<int> (i) + 1, static_cast<int> (j) + 1, thePoles[i][j]);
      }
    }
    TColStd_Array1OfReal aUKnotArray (1, static_cast<int> (aUKnots.size()));
    TColStd_Array1OfInteger aUMultArray (1, static_cast<int> (aUKnots.size()));
    FillKnots (aUKnots, aUMults, aUKnotArray, aUMultArray);
    TColStd_Array1OfReal aVKnotArray (1, static_cast<int> (aVKnots.size()));
    TColStd_Array1OfInteger aVMultArray (1, static_cast<int> (aVKnots.size()));
    FillKnots (aVKnots, aVMults, aVKnotArray, aVMultArray);
    if (!theWeights) {
      // The constructor takes both knot arrays before both multiplicity arrays. Swapping U and V
      // within a pair would still compile, as their types are the same.
      return new Geom_BSplineSurface (aPoles, aUKnotArray, aVKnotArray, aUMultArray, aVMultArray, theUDegree,
                                      theVDegree, Standard_False, Standard_False);
    }
    TColStd_Array2OfReal aWeights (1, static_cast<int> (aNbU), 1, static_cast<int> (aNbV));
    for (std::size_t i = 0; i < aNbU; ++i) {
      for (std::size_t j = 0; j < aNbV; ++j) {
        aWeights.SetValue (static_cast<int> (i) + 1, static_cast<int> (j) + 1, (*theWeights)[i][j]);
      }
    }
    return new Geom_BSplineSurface (aPoles, aWeights, aUKnotArray, aVKnotArray, aUMultArray, aVMultArray, theUDegree,
                                    theVDegree, Standard_False, Standard_False);
  } catch (const Standard_Failure& aFailure) {
    Fail (theError, aFailure.GetMessageString());
  }
  return Handle (Geom_BSplineSurface)();
}

}
}
