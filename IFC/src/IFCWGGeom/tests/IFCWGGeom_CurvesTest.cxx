// Curve drivers: each row's entity is checked in its written text and pasted back through
// the read side, where the source points must lie on the result.

#include "IFCWGGeom_RoundTrip.hxx"

#include <GeomConvert.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <regex>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Builds a test curve that is not periodic from its knots and multiplicities, which must be
// equally many. With single end knots the curve starts at the knot after the first theDegree ones:
// degree 2 over the knots 0 to 7 gives the range 2 to 5 that the uniform row checks.
Handle (Geom_BSplineCurve) MakeBSpline (const std::vector<double>& theKnots, const std::vector<int>& theMults, int theDegree)
{
  // The pole count is the sum of the multiplicities minus degree minus 1: { 3, 1, 1, 3 } with
  // degree 2 gives 8 - 3 = 5.
  int aNbPoles = -theDegree - 1;
  for (int aMult : theMults) {
    aNbPoles += aMult;
  }
  TColgp_Array1OfPnt aPoles (1, aNbPoles);
  for (int i = 1; i <= aNbPoles; ++i) {
    // No two poles coincide and all three coordinates vary, so a swapped or unscaled one shows.
    // The first is (100, 40, 10), written in metres as (0.1, 0.04, 0.01).
    aPoles (i) = gp_Pnt (100.0 * i, 40.0 * (i % 2), 10.0 * i * i);
  }
  TColStd_Array1OfReal aKnots (1, static_cast<int> (theKnots.size()));
  TColStd_Array1OfInteger aMults (1, static_cast<int> (theMults.size()));
  for (int i = 1; i <= aKnots.Length(); ++i) {
    // Open CASCADE arrays are used 1-based here while the vectors start at 0, hence the shift.
    aKnots (i) = theKnots[i - 1];
    aMults (i) = theMults[i - 1];
  }
  return new Geom_BSplineCurve (aPoles, aKnots, aMults, theDegree);
}

// A full circle as a rational B-spline made periodic. Its row expects the written curve to be
// marked closed and the source to be still periodic after the export.
Handle (Geom_BSplineCurve) PeriodicCircle()
{
  Handle (Geom_BSplineCurve) aCurve =
    GeomConvert::CurveToBSplineCurve (new Geom_Circle (gp_Ax2 (gp_Pnt (10, 20, 30), gp::DZ()), 100.0));
  aCurve->SetPeriodic();
  return aCurve;
}

// One export to check. Make builds the source when its row is run, and First and Last are
// parameters of both the source and the curve read back.
struct CurveRow
{
  const char* Name;
  std::function<Handle (Geom_Curve)()> Make;
  Base_LengthUnit Unit;
  double AngleCoef;
  std::vector<std::string> Texts; //!< regular expressions the written text must match
  double First, Last;             //!< the range checked on the read-back curve
};

// Used as AngleCoef, the radians in one angle unit of the file: a trim at pi/2 divided by it is
// written as 90.
const double THE_DEGREE = M_PI / 180.0;

}

TEST (IFCWGGeom_Curves, CurvesAreWrittenAndReadBack)
{
  // The rows pair each kind of curve with the units that matter to it. Line trims scale with the
  // length unit (2000 becomes 2 in metres), circle trims with the angle unit, and B-spline trims
  // with neither, so 0.5 and 2.5 stay as they are even in metres.
  const std::vector<CurveRow> aRows = {
    { "periodic B-spline", [] { return PeriodicCircle(); }, Base_LU_Millimeter, 1.0,
      { "IFCRATIONALBSPLINECURVEWITHKNOTS\\(2,\\(#[0-9,#]+\\),\\.UNSPECIFIED\\.,\\.T\\.,\\.U\\." }, 0.0, 2 * M_PI },
    { "rational arc", [] {
        // The arc ends at 2 radians, short of a full turn, so its row expects the closed flag to
        // be false.
        return GeomConvert::CurveToBSplineCurve (
          new Geom_TrimmedCurve (new Geom_Circle (gp::XOY(), 50.0), 0.0, 2.0));
      }, Base_LU_Millimeter, 1.0, { "IFCRATIONALBSPLINECURVEWITHKNOTS\\(2,.*\\.F\\.,\\.U\\." }, 0.0, 2.0 },
    { "uniform knots", [] { return MakeBSpline ({ 0, 1, 2, 3, 4, 5, 6, 7 }, { 1, 1, 1, 1, 1, 1, 1, 1 }, 2); },
      Base_LU_Meter, 1.0, { "IFCBSPLINECURVEWITHKNOTS\\(2,.*\\.UNIFORM_KNOTS\\.\\)", "IFCCARTESIANPOINT\\(\\(0\\.1,0\\.04,0\\.01\\)\\)" },
      2.0, 5.0 },
    { "quasi-uniform knots", [] { return MakeBSpline ({ 0, 1, 2, 3 }, { 3, 1, 1, 3 }, 2); }, Base_LU_Millimeter, 1.0,
      { "\\(3,1,1,3\\),\\(0\\.,1\\.,2\\.,3\\.\\),\\.QUASI_UNIFORM_KNOTS\\.\\)" }, 0.0, 3.0 },
    { "piecewise Bezier knots", [] { return MakeBSpline ({ 0, 1, 2 }, { 3, 2, 3 }, 2); }, Base_LU_Millimeter, 1.0,
      { "\\.PIECEWISE_BEZIER_KNOTS\\.\\)" }, 0.0, 2.0 },
    { "non-uniform knots", [] { return MakeBSpline ({ 0, 1, 3, 4 }, { 3, 1, 1, 3 }, 2); }, Base_LU_Millimeter, 1.0,
      { "IFCBSPLINECURVEWITHKNOTS\\(.*\\.UNSPECIFIED\\.\\)" }, 0.0, 4.0 },
    { "circle in metres", [] { return new Geom_Circle (gp_Ax2 (gp_Pnt (1000, 0, 0), gp::DY()), 500.0); },
      Base_LU_Meter, 1.0, { "IFCCIRCLE\\(#3,0\\.5\\)", "IFCAXIS2PLACEMENT3D\\(#[0-9]+,#[0-9]+,#[0-9]+\\)",
                            "IFCCARTESIANPOINT\\(\\(1\\.,0\\.,0\\.\\)\\)" }, 0.0, 2 * M_PI },
    { "ellipse", [] { return new Geom_Ellipse (gp_Ax2 (gp_Pnt (0, 0, 5), gp::DX()), 300.0, 100.0); },
      Base_LU_Millimeter, 1.0, { "IFCELLIPSE\\(#3,300\\.,100\\.\\)" }, 0.0, 2 * M_PI },
    { "circle trimmed in degrees", [] { return new Geom_TrimmedCurve (new Geom_Circle (gp::XOY(), 10.0), 0.0, M_PI / 2); },
      Base_LU_Millimeter, THE_DEGREE, { "IFCPARAMETERVALUE\\(0\\.\\)\\),\\(IFCPARAMETERVALUE\\(90\\.\\)\\),\\.T\\.,\\.PARAMETER\\." },
      0.0, M_PI / 2 },
    { "circle trimmed in radians", [] { return new Geom_TrimmedCurve (new Geom_Circle (gp::XOY(), 10.0), 0.0, M_PI / 2); },
      Base_LU_Millimeter, 1.0, { "IFCPARAMETERVALUE\\(1\\.5707963267" }, 0.0, M_PI / 2 },
    { "line trimmed in metres", [] { return new Geom_TrimmedCurve (new Geom_Line (gp::OX()), 0.0, 2000.0); },
      Base_LU_Meter, 1.0, { "IFCPARAMETERVALUE\\(0\\.\\)\\),\\(IFCPARAMETERVALUE\\(2\\.\\)\\)", "IFCVECTOR\\(#[0-9]+,1\\.\\)" },
      0.0, 2000.0 },
    { "B-spline trimmed", [] { return new Geom_TrimmedCurve (MakeBSpline ({ 0, 1, 2, 3 }, { 3, 1, 1, 3 }, 2), 0.5, 2.5); },
      Base_LU_Meter, 1.0, { "IFCPARAMETERVALUE\\(0\\.5\\)\\),\\(IFCPARAMETERVALUE\\(2\\.5\\)\\)" }, 0.5, 2.5 },
    { "nested trimmed circle", [] {
        // The inner trim ends at pi and the outer at pi/2; the expected 90 degrees shows that the
        // outer one decides.
        return new Geom_TrimmedCurve (new Geom_TrimmedCurve (new Geom_Circle (gp::XOY(), 10.0), 0.0, M_PI), 0.0, M_PI / 2);
      }, Base_LU_Meter, THE_DEGREE, { "IFCPARAMETERVALUE\\(90\\.\\)" }, 0.0, M_PI / 2 },
    { "offset circle", [] { return new Geom_OffsetCurve (new Geom_Circle (gp::XOY(), 100.0), 20.0, gp::DZ()); },
      Base_LU_Meter, THE_DEGREE, { "IFCOFFSETCURVE3D\\(#3,0\\.02,\\.F\\.,#[0-9]+\\)" }, 0.0, 2 * M_PI },
    { "trimmed offset circle", [] {
        // An offset curve keeps the parameters of its basis, so these trims are angles: 1 radian
        // is written as 57.29577951 degrees, whatever the length unit.
        return new Geom_TrimmedCurve (new Geom_OffsetCurve (new Geom_Circle (gp::XOY(), 100.0), 20.0, gp::DZ()), 1.0, 2.0);
      }, Base_LU_Meter, THE_DEGREE, { "IFCTRIMMEDCURVE\\(#3,\\(IFCPARAMETERVALUE\\(57\\.29577951" }, 1.0, 2.0 },
  };
  for (const CurveRow& aRow : aRows) {
    SCOPED_TRACE (aRow.Name);
    const Handle (Geom_Curve) aSource = aRow.Make();
    // Remembered before the export so that the check below shows the export leaves the caller's
    // curve periodic.
    const bool wasPeriodic = aSource->IsPeriodic();
    IFCWGGeom_Export anExport (aRow.Unit, aRow.AngleCoef);
    const IFCSchema_IfcCurveHandle anEntity = anExport.Curve (aSource);
    // A missing entity ends the whole test, as the steps that follow need it; text mismatches
    // further down are collected and the run goes on.
    ASSERT_TRUE (anEntity);
    EXPECT_EQ (aSource->IsPeriodic(), wasPeriodic);
    const IFCWGGeom_ReadBack aBack (anEntity, anExport);
    for (const std::string& aText : aRow.Texts) {
      // The pattern may match anywhere in the text, but "." does not cross a line end, so each of
      // these patterns has to be found within one line.
      EXPECT_TRUE (std::regex_search (aBack.Text, std::regex (aText))) << aText << "\n" << aBack.Text;
    }
    const Handle (Geom_Curve) aCurve = aBack.Curve();
    ASSERT_FALSE (aCurve.IsNull()) << aBack.Text;
    const double aSize = 1000.0;
    // The tolerance comes to 1e-6 in the source's length unit, whichever unit the file was written
    // in.
    EXPECT_LT (IFCWGGeom_Deviation (aSource, aRow.First, aRow.Last, aCurve), 1e-9 * aSize) << aBack.Text;
    // Unbounded lines and periodic curves have no ends to compare, so they are covered by the
    // deviation check alone.
    if (!Precision::IsInfinite (aCurve->FirstParameter()) && !aCurve->IsPeriodic()) {
      // A trimmed result starts and ends where the source does.
      EXPECT_LT (aCurve->Value (aCurve->FirstParameter()).Distance (aSource->Value (aRow.First)), 1e-9 * aSize);
      EXPECT_LT (aCurve->Value (aCurve->LastParameter()).Distance (aSource->Value (aRow.Last)), 1e-9 * aSize);
    }
  }
}

// Every row is written in metres from lengths in millimetres, so 2500 has to appear as 2.5 and a
// radius of 500 as 0.5. The curves are then read back as 2D ones and compared with their sources.
TEST (IFCWGGeom_Curves, TwoDimensionalCurvesScaleEveryLength)
{
  const std::vector<std::pair<Handle (Geom2d_Curve), std::string>> aRows = {
    { Handle (Geom2d_Curve) (IFCGGeom_OneSpanBSpline ({ gp_Pnt2d (2500, 500), gp_Pnt2d (3000, 1500), gp_Pnt2d (4000, 500) })),
      "IFCCARTESIANPOINT\\(\\(2\\.5,0\\.5\\)\\)" },
    { Handle (Geom2d_Curve) (new Geom2d_Circle (gp_Ax22d (gp_Pnt2d (1000, 2000), gp_Dir2d (0, 1)), 500.0)),
      "IFCCIRCLE\\(#3,0\\.5\\).*\n.*IFCAXIS2PLACEMENT2D\\(#[0-9]+,#[0-9]+\\)" },
    { Handle (Geom2d_Curve) (new Geom2d_Ellipse (gp_Ax22d (gp_Pnt2d (0, 0), gp_Dir2d (1, 0)), 600.0, 200.0)), "IFCELLIPSE\\(#3,0\\.6,0\\.2\\)" },
    { Handle (Geom2d_Curve) (new Geom2d_Line (gp_Pnt2d (1000, 0), gp_Dir2d (0, 1))), "IFCCARTESIANPOINT\\(\\(1\\.,0\\.\\)\\)" },
  };
  for (const auto& aRow : aRows) {
    IFCWGGeom_Export anExport (Base_LU_Meter, 1.0);
    const IFCSchema_IfcCurveHandle anEntity = anExport.Curve (aRow.first);
    ASSERT_TRUE (anEntity);
    const IFCWGGeom_ReadBack aBack (anEntity, anExport);
    EXPECT_TRUE (std::regex_search (aBack.Text, std::regex (aRow.second))) << aBack.Text;
    const Handle (Geom2d_Curve) aCurve = aBack.Curve2d();
    ASSERT_FALSE (aCurve.IsNull()) << aBack.Text;
    // A line has no finite bounds, so it is checked from 0 to 1000 instead; the other curves are
    // checked over their own range.
    const double aFirst = Precision::IsInfinite (aRow.first->FirstParameter()) ? 0.0 : aRow.first->FirstParameter();
    const double aLast = Precision::IsInfinite (aRow.first->LastParameter()) ? 1000.0 : aRow.first->LastParameter();
    EXPECT_LT (IFCWGGeom_Deviation2d (aRow.first, aFirst, aLast, aCurve, 1000.0), 1e-9 * 5.0);
  }
}

TEST (IFCWGGeom_Curves, BasisWithoutDriverFailsOnce)
{
  // Three poles make a quadratic Bezier curve, the kind of basis that the export is expected to
  // refuse.
  TColgp_Array1OfPnt aPoles (1, 3);
  aPoles (1) = gp_Pnt (0, 0, 0);
  aPoles (2) = gp_Pnt (5, 5, 0);
  aPoles (3) = gp_Pnt (10, 0, 0);
  const Handle (Geom_BezierCurve) aBezier = new Geom_BezierCurve (aPoles);
  // A trimmed and an offset curve each convert their basis first, so both are expected to fail in
  // the same way and with the same text.
  const std::vector<Handle (Geom_Curve)> aRows = { new Geom_TrimmedCurve (aBezier, 0.2, 0.8),
                                                   new Geom_OffsetCurve (aBezier, 1.0, gp::DZ()) };
  for (const Handle (Geom_Curve)& aCurve : aRows) {
    // A new export for each curve, so messages and counts start empty and a failure of the first
    // row cannot hide in the second.
    IFCWGGeom_Export anExport;
    EXPECT_FALSE (anExport.Curve (aCurve));
    EXPECT_FALSE (anExport.Curve (aCurve)); // the failure is kept, not reported again
    // Two calls have failed by now, yet the whole list must be this one message.
    EXPECT_EQ (anExport.Messages(), std::vector<std::string> { "Failed to convert basis curve" });
    EXPECT_EQ (anExport.Generator->FailureCount(), 1u);
    // The basis on its own fails too. This comes last so that nothing it reports can enter the
    // counts checked above.
    EXPECT_FALSE (anExport.Curve (aBezier));
  }
}
