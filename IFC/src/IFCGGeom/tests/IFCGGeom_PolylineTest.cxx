/*
 * Pastes polyline records and compares the resulting curve chain, or the failure text, with tables
 * of expected values. A 3D chain arrives as a TColGeom_HArray1OfCurve in millimetres and a 2D
 * chain as a TColGeom2d_HArray1OfCurve in file units. The dimension of a case therefore picks the
 * instantiation of ExpectChain, and the overloads of PointOf turn the same expected coordinates
 * into the matching point type. The last test calls MakeCurveArray directly, without a model.
 */
#include "IFCGGeom_SweptTestSupport.hxx"

#include <IFCGGeom_Polyline.hxx>

#include <Geom_Line.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>

#include <gtest/gtest.h>

#include <array>

namespace mirol {
namespace {

using namespace internal;

// Expected ends of one segment in the units of the result: millimetres for a 3D chain, file units
// for a 2D one.
struct End
{
  std::array<double, 3> Start, Finish; // z ignored for 2D chains
};

// The unnamed curve argument only selects the overload by its static type, so that ExpectChain can
// use one expression for both dimensions.
gp_Pnt PointOf (const std::array<double, 3>& theXYZ, const Handle (Geom_Curve)&)
{
  return gp_Pnt (theXYZ[0], theXYZ[1], theXYZ[2]);
}

gp_Pnt2d PointOf (const std::array<double, 3>& theXYZ, const Handle (Geom2d_Curve)&)
{
  return gp_Pnt2d (theXYZ[0], theXYZ[1]);
}

//! theResult is a chain (TheChain, of either dimension) of theSegments: each starts within
//! theStartTolerance and ends within theEndTolerance of its points, its parameter running over
//! arc length from 0.
template <class TheChain>
void ExpectChain (const Handle (Standard_Transient)& theResult, const std::vector<End>& theSegments,
                  double theStartTolerance, double theEndTolerance)
{
  // The cast gives null for a chain of the other dimension, so a wrong choice between 2D and 3D
  // already stops the helper here.
  const Handle (TheChain) aChain = Handle (TheChain)::DownCast (theResult);
  ASSERT_FALSE (aChain.IsNull());
  // An empty segment list asks for an existing array of length 0, not for a null result.
  ASSERT_EQ (aChain->Length(), static_cast<int> (theSegments.size()));
  for (int i = 1; i <= aChain->Length(); ++i) {
    const auto& aCurve = aChain->Value (i);
    // The array counts from 1, the vector from 0.
    const End& anEnd = theSegments[i - 1];
    EXPECT_TRUE (aCurve->Value (aCurve->FirstParameter()).IsEqual (PointOf (anEnd.Start, aCurve), theStartTolerance));
    EXPECT_TRUE (aCurve->Value (aCurve->LastParameter()).IsEqual (PointOf (anEnd.Finish, aCurve), theEndTolerance));
    EXPECT_DOUBLE_EQ (aCurve->FirstParameter(), 0.0);
  }
}

TEST (IFCGGeom_Polyline, Chains)
{
  struct Case
  {
    const char* Name;
    std::string Points; // records #2.. of the points, #1 the polyline over them
    std::string List;
    // Millimetres per file unit. It shows up in 3D results only: 1. becomes 1000 in the first
    // case, while the 2D case with the same factor keeps 1.
    double Coef;
    // In these cases the first point decides: two coordinates there give a 2D chain, one or three
    // give a 3D chain.
    int Dimension;
    std::vector<End> Segments;
  };
  const std::vector<Case> aCases = {
      {"3D with a repeated point, metres", "#2=IFCCARTESIANPOINT((0.,0.,0.));#3=IFCCARTESIANPOINT((0.,0.,0.));"
       "#4=IFCCARTESIANPOINT((1.,0.,0.));", "#2,#3,#4", 1000.0, 3, {{{0, 0, 0}, {1000, 0, 0}}}},
      {"2D below the 2D threshold", "#2=IFCCARTESIANPOINT((0.,0.));#3=IFCCARTESIANPOINT((5.E-10,0.));", "#2,#3",
       1.0, 2, {}},
      {"2D above the 2D threshold", "#2=IFCCARTESIANPOINT((0.,0.));#3=IFCCARTESIANPOINT((2.E-9,0.));", "#2,#3", 1.0,
       2, {{{0, 0, 0}, {2e-9, 0, 0}}}},
      {"2D stays in file units; later 3D points read as 2D",
       "#2=IFCCARTESIANPOINT((0.,0.));#3=IFCCARTESIANPOINT((1.,2.,3.));#4=IFCCARTESIANPOINT((1.,0.,7.));",
       "#2,#3,#4", 1000.0, 2, {{{0, 0, 0}, {1, 2, 0}}, {{1, 2, 0}, {1, 0, 0}}}},
      {"3D below 1e-7 is skipped", "#2=IFCCARTESIANPOINT((0.,0.,0.));#3=IFCCARTESIANPOINT((0.,5.E-8,0.));", "#2,#3",
       1.0, 3, {}},
      {"one coordinate reads (x, 0, 0); missing coordinates are 0",
       "#2=IFCCARTESIANPOINT((1.));#3=IFCCARTESIANPOINT((1.,2.));#4=IFCCARTESIANPOINT((4.,2.,3.));", "#2,#3,#4", 1.0,
       3, {{{1, 0, 0}, {1, 2, 0}}, {{1, 2, 0}, {4, 2, 3}}}},
      {"closed: the first point repeated, no segment added",
       "#2=IFCCARTESIANPOINT((0.,0.));#3=IFCCARTESIANPOINT((1.,0.));#4=IFCCARTESIANPOINT((1.,1.));", "#2,#3,#4,#2",
       1.0, 2, {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {0, 0, 0}}}},
      {"open: no closing segment",
       "#2=IFCCARTESIANPOINT((0.,0.));#3=IFCCARTESIANPOINT((1.,0.));#4=IFCCARTESIANPOINT((1.,1.));", "#2,#3,#4", 1.0,
       2, {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const SweptFixture aFixture ("#1=IFCPOLYLINE((" + aCase.List + "));" + aCase.Points, aCase.Coef);
    const Handle (Standard_Transient) aResult = aFixture.Paste (1);
    // A polyline whose segments are all skipped as too short still succeeds, with an empty chain
    // and no message.
    ASSERT_FALSE (aResult.IsNull());
    EXPECT_TRUE (aFixture.Failures (1).empty());
    if (aCase.Dimension == 3) {
      ExpectChain<TColGeom_HArray1OfCurve> (aResult, aCase.Segments, 1e-12, 1e-9);
    } else {
      // The tolerance has to stay far below the 2e-9 segment of one case, or its two ends would
      // pass for the same point.
      ExpectChain<TColGeom2d_HArray1OfCurve> (aResult, aCase.Segments, 1e-15, 1e-15);
    }
  }
}

TEST (IFCGGeom_Polyline, Failures)
{
  const struct
  {
    const char* Data;
    const char* Text;
  } aCases[] = {
      {"#1=IFCPOLYLINE(());", "Less than 2 points in polyline"},
      {"#1=IFCPOLYLINE((#2));#2=IFCCARTESIANPOINT((0.,0.));", "Less than 2 points in polyline"},
      // A wrong-class and a dangling reference: not joined over.
      {"#1=IFCPOLYLINE((#2,#3,#4));#2=IFCCARTESIANPOINT((0.,0.));#3=IFCDIRECTION((1.,0.));"
       "#4=IFCCARTESIANPOINT((1.,0.));",
       "Invalid point in polyline"},
      {"#1=IFCPOLYLINE((#2,#9));#2=IFCCARTESIANPOINT((0.,0.));", "Invalid point in polyline"},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Data);
    const SweptFixture aFixture (aCase.Data);
    EXPECT_TRUE (aFixture.Paste (1).IsNull());
    // Comparing the whole list also rejects a second message for the same record.
    EXPECT_EQ (aFixture.Failures (1), std::vector<std::string> ({aCase.Text}));
  }
}

TEST (IFCGGeom_Polyline, MakeCurveArray)
{
  // Without curves the result is a real array of length 0, so callers can ask for its length
  // without a null check.
  EXPECT_EQ (MakeCurveArray (Base_Vector<Handle (Geom_Curve)>())->Length(), 0);
  EXPECT_EQ (MakeCurveArray (Base_Vector<Handle (Geom2d_Curve)>())->Length(), 0);
  const Handle (Geom_Curve) aFirst = new Geom_Line (gp::OX());
  const Handle (Geom_Curve) aSecond = new Geom_Line (gp::OY());
  const Handle (TColGeom_HArray1OfCurve) anArray = MakeCurveArray (Base_Vector<Handle (Geom_Curve)> ({aFirst, aSecond}));
  ASSERT_EQ (anArray->Lower(), 1);
  ASSERT_EQ (anArray->Upper(), 2);
  // Handles are compared, not geometry: the array refers to the given curves and holds no copies.
  EXPECT_EQ (anArray->Value (1), aFirst);
  EXPECT_EQ (anArray->Value (2), aSecond);
}

}
}
