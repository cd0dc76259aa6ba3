#ifndef Algo_MakeBSplineHelper_HeaderFile
#define Algo_MakeBSplineHelper_HeaderFile

#include <Base_Export.hxx>

#include <Geom2d_BSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>

#include <cstdint>
#include <string>
#include <vector>

namespace mirol {
namespace internal {

//! Non-periodic B-spline curves and surfaces from poles, optional weights, distinct knots
//! and their multiplicities, checked before Open CASCADE sees them.
//!
//! The input is accepted when:
//! - the degree lies in 1 .. 25 (Geom_BSplineCurve::MaxDegree());
//! - knots and multiplicities have the same number of entries, at least two knots are
//!   left after merging (below) and every multiplicity is at least 1;
//! - the knots increase: a knot closer than theTolerance to the one kept before it is
//!   merged into that one (its multiplicity added); a knot below it is an error;
//! - the multiplicities add up to poles + degree + 1;
//! - weights, when given (non-null), are as many as the poles and all above 0;
//! - for a surface, every row of poles (and of weights) has the length of the first; the
//!   rows run along U (rows = U poles), the entries of a row along V.
//! Knot values are used as given (the first knot of a merged group stays).
//!
//! Construction runs inside a catch of Standard_Failure, whose text becomes the error.
//! The result is null on failure; theError (when non-null) then holds a description,
//! which may be empty. On success theError is left unchanged.
//! Stateless; callable from any thread.
class MIROLCORE_EXPORT Algo_MakeBSplineHelper
{
public:
  static Handle (Geom_BSplineCurve) MakeBSpline (int theDegree, const std::vector<gp_Pnt>& thePoles,
                                                 const std::vector<double>* theWeights,
                                                 const std::vector<double>& theKnots,
                                                 const std::vector<std::int32_t>& theMults, double theTolerance,
                                                 std::string* theError);

  static Handle (Geom2d_BSplineCurve) MakeBSpline (int theDegree, const std::vector<gp_Pnt2d>& thePoles,
                                                   const std::vector<double>* theWeights,
                                                   const std::vector<double>& theKnots,
                                                   const std::vector<std::int32_t>& theMults,
                                                   double theTolerance, std::string* theError);

  static Handle (Geom_BSplineSurface) MakeBSplineSurface (int theUDegree, int theVDegree,
                                                          const std::vector<std::vector<gp_Pnt>>& thePoles,
                                                          const std::vector<std::vector<double>>* theWeights,
                                                          const std::vector<double>& theUKnots,
                                                          const std::vector<double>& theVKnots,
                                                          const std::vector<std::int32_t>& theUMults,
                                                          const std::vector<std::int32_t>& theVMults,
                                                          double theTolerance, std::string* theError);
};

}
}

#endif
