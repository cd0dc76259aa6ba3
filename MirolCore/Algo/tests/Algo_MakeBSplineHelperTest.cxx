// B-spline construction: one row per input rule with its error text, valid curves of both
// dimensions and a valid rational surface.

#include <Algo_MakeBSplineHelper.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mirol {
namespace {

using internal::Algo_MakeBSplineHelper;

//! The input of one curve; the default is a valid clamped cubic through four poles.
struct CurveInput
{
  int Degree = 3;
  std::vector<gp_Pnt> Poles{gp_Pnt (0, 0, 0), gp_Pnt (1, 2, 0), gp_Pnt (3, 2, 0), gp_Pnt (4, 0, 1)};
  std::vector<double> Knots{0.0, 1.0};
  std::vector<std::int32_t> Mults{4, 4};
  bool Rational = false;
  std::vector<double> Weights{1.0, 2.0, 2.0, 1.0};
};

struct CurveCase
{
  const char* Name;
  void (*Change) (CurveInput&);
  const char* Error; // null: the curve is made
};

const CurveCase THE_CURVE_CASES[] = {
    {"valid", [] (CurveInput&) {}, nullptr},
    {"valid rational", [] (CurveInput& c) { c.Rational = true; }, nullptr},
    {"degree 0", [] (CurveInput& c) { c.Degree = 0; }, "B-spline degree 0 is outside 1 to 25"},
    {"degree 26", [] (CurveInput& c) { c.Degree = 26; }, "B-spline degree 26 is outside 1 to 25"},
    {"knots and multiplicities of different sizes", [] (CurveInput& c) { c.Mults = {4, 4, 1}; },
     "B-spline knots and multiplicities differ in number (2 and 3)"},
    {"decreasing knots",
     [] (CurveInput& c) {
       c.Knots = {0.0, 2.0, 1.0};
       c.Mults = {4, 1, 4};
       c.Poles.push_back (gp_Pnt (5, 0, 0));
     },
     "B-spline knots are not increasing"},
    {"a knot that is not a number",
     [] (CurveInput& c) { c.Knots = {0.0, std::nan ("")}; }, "B-spline knots must be finite"},
    {"a multiplicity of 0",
     [] (CurveInput& c) {
       c.Knots = {0.0, 0.5, 1.0};
       c.Mults = {4, 0, 4};
     },
     "B-spline multiplicities must be at least 1"},
    // 0 and 1e-6 merge into one knot of multiplicity 4: the same curve as the valid one.
    {"knots closer than the tolerance merge",
     [] (CurveInput& c) {
       c.Knots = {0.0, 1e-6, 1.0};
       c.Mults = {2, 2, 4};
     },
     nullptr},
    {"only one knot after merging",
     [] (CurveInput& c) {
       c.Knots = {0.0, 1e-6};
       c.Mults = {4, 4};
     },
     "B-spline needs at least two distinct knots"},
    {"a merged multiplicity above degree + 1",
     [] (CurveInput& c) {
       c.Knots = {0.0, 1e-6, 1.0};
       c.Mults = {4, 1, 3};
     },
     "B-spline multiplicity 5 exceeds degree + 1"},
    {"multiplicities not poles + degree + 1", [] (CurveInput& c) { c.Mults = {4, 3}; },
     "B-spline multiplicities add up to 7, expected 8 (poles + degree + 1)"},
    {"weights of another size",
     [] (CurveInput& c) {
       c.Rational = true;
       c.Weights.pop_back();
     },
     "B-spline weights differ in number from the poles (3 and 4)"},
    {"a zero weight",
     [] (CurveInput& c) {
       c.Rational = true;
       c.Weights[1] = 0.0;
     },
     "B-spline weights must be positive"},
    {"a negative weight",
     [] (CurveInput& c) {
       c.Rational = true;
       c.Weights[2] = -1.0;
     },
     "B-spline weights must be positive"},
    // An inner multiplicity above the degree passes the checks above; Open CASCADE refuses
    // it, and its text becomes the error.
    {"Open CASCADE refuses the input",
     [] (CurveInput& c) {
       c.Degree = 1;
       c.Knots = {0.0, 1.0, 2.0};
       c.Mults = {2, 2, 2};
     },
     "BSpline curve: # Poles and degree mismatch"},
};

//! Runs each case of theCases on a default Input changed by the case. theMake (input, error
//! string or null) builds. A case with an error text gets no result and that text, also when
//! built again without an error string; a case without one gets a result, the error string
//! untouched, and theCheck (result, input).
template <class Input, class Case, std::size_t N, class Make, class Check>
void CheckRules (const Case (&theCases)[N], Make theMake, Check theCheck)
{
  for (const Case& aCase : theCases) {
    SCOPED_TRACE (aCase.Name);
    Input anInput;
    aCase.Change (anInput);
    std::string anError = "untouched";
    const auto aResult = theMake (anInput, &anError);
    if (!aCase.Error) {
      ASSERT_FALSE (aResult.IsNull()) << anError;
      EXPECT_EQ (anError, "untouched");
      theCheck (aResult, anInput);
      continue;
    }
    EXPECT_TRUE (aResult.IsNull());
    EXPECT_EQ (anError, aCase.Error);
    // The same input without an error string: still null, no crash.
    EXPECT_TRUE (theMake (anInput, nullptr).IsNull());
  }
}

TEST (Algo_MakeBSplineHelper, CurveRules)
{
  CheckRules<CurveInput> (
      THE_CURVE_CASES,
      [] (const CurveInput& theInput, std::string* theError) {
        return Algo_MakeBSplineHelper::MakeBSpline (theInput.Degree, theInput.Poles,
                                                    theInput.Rational ? &theInput.Weights : nullptr, theInput.Knots,
                                                    theInput.Mults, 1e-5, theError);
      },
      [] (const Handle (Geom_BSplineCurve) & theCurve, const CurveInput& theInput) {
        EXPECT_EQ (theCurve->Degree(), theInput.Degree);
        EXPECT_EQ (theCurve->NbPoles(), 4);
        EXPECT_EQ (theCurve->IsRational(), theInput.Rational);
        // Clamped: the curve starts and ends on its end poles; knots as given.
        EXPECT_LT (theCurve->StartPoint().Distance (theInput.Poles.front()), 1e-12);
        EXPECT_LT (theCurve->EndPoint().Distance (theInput.Poles.back()), 1e-12);
        EXPECT_EQ (theCurve->FirstParameter(), theInput.Knots.front());
        EXPECT_EQ (theCurve->LastParameter(), 1.0);
      });
}

TEST (Algo_MakeBSplineHelper, Curve2dAndRationalCircle)
{
  // A full circle of radius 2 as a rational quadratic of four arcs: nine poles on the
  // square around it, weights 1 and sqrt(1/2).
  const double w = std::sqrt (0.5);
  const std::vector<gp_Pnt2d> aPoles{gp_Pnt2d (2, 0),  gp_Pnt2d (2, 2),   gp_Pnt2d (0, 2),
                                     gp_Pnt2d (-2, 2), gp_Pnt2d (-2, 0),  gp_Pnt2d (-2, -2),
                                     gp_Pnt2d (0, -2), gp_Pnt2d (2, -2),  gp_Pnt2d (2, 0)};
  const std::vector<double> aWeights{1, w, 1, w, 1, w, 1, w, 1};
  std::string anError;
  const Handle (Geom2d_BSplineCurve) aCircle = Algo_MakeBSplineHelper::MakeBSpline (
      2, aPoles, &aWeights, {0.0, 0.25, 0.5, 0.75, 1.0}, {3, 2, 2, 2, 3}, 1e-5, &anError);
  ASSERT_FALSE (aCircle.IsNull()) << anError;
  EXPECT_TRUE (aCircle->IsClosed());
  for (int i = 0; i <= 40; ++i) {
    EXPECT_NEAR (aCircle->Value (i / 40.0).Distance (gp_Pnt2d (0, 0)), 2.0, 1e-12);
  }

  // The 2D overload checks as the 3D one does.
  EXPECT_TRUE (
      Algo_MakeBSplineHelper::MakeBSpline (2, aPoles, &aWeights, {0.0, 1.0}, {3, 3}, 1e-5, &anError).IsNull());
  EXPECT_EQ (anError, "B-spline multiplicities add up to 6, expected 12 (poles + degree + 1)");
}

//! The input of one surface; the default is a valid rational surface of degrees (2, 1) on
//! 3 x 2 poles.
struct SurfaceInput
{
  int UDegree = 2;
  int VDegree = 1;
  std::vector<std::vector<gp_Pnt>> Poles{{gp_Pnt (0, 0, 0), gp_Pnt (0, 5, 0)},
                                         {gp_Pnt (1, 0, 1), gp_Pnt (1, 5, 1)},
                                         {gp_Pnt (2, 0, 0), gp_Pnt (2, 5, 0)}};
  std::vector<double> UKnots{0.0, 1.0};
  std::vector<double> VKnots{0.0, 5.0};
  std::vector<std::int32_t> UMults{3, 3};
  std::vector<std::int32_t> VMults{2, 2};
  bool Rational = true;
  std::vector<std::vector<double>> Weights{{1.0, 1.0}, {0.5, 0.5}, {1.0, 1.0}};
};

struct SurfaceCase
{
  const char* Name;
  void (*Change) (SurfaceInput&);
  const char* Error;
};

const SurfaceCase THE_SURFACE_CASES[] = {
    {"valid rational", [] (SurfaceInput&) {}, nullptr},
    {"valid polynomial", [] (SurfaceInput& s) { s.Rational = false; }, nullptr},
    {"jagged pole rows", [] (SurfaceInput& s) { s.Poles[1].pop_back(); },
     "B-spline control point rows differ in length"},
    {"U degree 0", [] (SurfaceInput& s) { s.UDegree = 0; }, "B-spline U degree 0 is outside 1 to 25"},
    {"V degree 30", [] (SurfaceInput& s) { s.VDegree = 30; }, "B-spline V degree 30 is outside 1 to 25"},
    {"V knots and multiplicities of different sizes", [] (SurfaceInput& s) { s.VKnots.push_back (6.0); },
     "B-spline V knots and multiplicities differ in number (3 and 2)"},
    {"U knots decreasing",
     [] (SurfaceInput& s) {
       s.UKnots = {1.0, 0.0};
     },
     "B-spline U knots are not increasing"},
    {"V multiplicities not poles + degree + 1", [] (SurfaceInput& s) { s.VMults = {2, 1}; },
     "B-spline V multiplicities add up to 3, expected 4 (poles + degree + 1)"},
    {"weight rows of another number",
     [] (SurfaceInput& s) { s.Weights.pop_back(); },
     "B-spline weight rows differ in number from the pole rows (2 and 3)"},
    {"a jagged weight row", [] (SurfaceInput& s) { s.Weights[2].pop_back(); },
     "B-spline weights differ in number from the poles (1 and 2)"},
    {"a negative weight", [] (SurfaceInput& s) { s.Weights[0][1] = -0.5; }, "B-spline weights must be positive"},
};

TEST (Algo_MakeBSplineHelper, SurfaceRules)
{
  CheckRules<SurfaceInput> (
      THE_SURFACE_CASES,
      [] (const SurfaceInput& theInput, std::string* theError) {
        return Algo_MakeBSplineHelper::MakeBSplineSurface (
            theInput.UDegree, theInput.VDegree, theInput.Poles, theInput.Rational ? &theInput.Weights : nullptr,
            theInput.UKnots, theInput.VKnots, theInput.UMults, theInput.VMults, 1e-5, theError);
      },
      [] (const Handle (Geom_BSplineSurface) & theSurface, const SurfaceInput& theInput) {
        // Rows along U: three U poles, two V poles; knots as given.
        EXPECT_EQ (theSurface->NbUPoles(), 3);
        EXPECT_EQ (theSurface->NbVPoles(), 2);
        EXPECT_EQ (theSurface->UDegree(), 2);
        EXPECT_EQ (theSurface->VDegree(), 1);
        double u1, u2, v1, v2;
        theSurface->Bounds (u1, u2, v1, v2);
        EXPECT_EQ (u1, 0.0);
        EXPECT_EQ (u2, 1.0);
        EXPECT_EQ (v1, 0.0);
        EXPECT_EQ (v2, 5.0);
        // The middle of the quadratic in U: (P0 + 2 w P1 + P2) / (2 + 2 w) in x-z, w 0.5 or 1.
        const double w = theInput.Rational ? 0.5 : 1.0;
        const gp_Pnt aMiddle = theSurface->Value (0.5, 2.5);
        EXPECT_NEAR (aMiddle.X(), 1.0, 1e-12);
        EXPECT_NEAR (aMiddle.Y(), 2.5, 1e-12);
        EXPECT_NEAR (aMiddle.Z(), 2.0 * w / (2.0 + 2.0 * w), 1e-12);
      });
}

}
}
