// geomexport_bench: one-thread timings of the curve and surface export drivers, one JSON
// line: {"line_us":..,"circle_us":..,"bspline100_us":..,"surface20x20_us":..}
// Each figure is the mean time of one paste of a distinct object (so no cached result) in
// one export generator: lines and circles over 20,000 objects, 100-pole B-spline curves over
// 2,000, 20 x 20-pole B-spline surfaces over 500; the best of five runs.

#include <IFCWGGeom_Helper.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorV2.hxx>
#include <IFCSchema_Classes.hxx>

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace mirol::internal;

namespace {

// Builds a clamped cubic curve. With 100 poles and degree 3 there are 98 knots: the two end knots
// have multiplicity 4 and the 96 inner ones 1, and 4 + 96 + 4 = 104 = poles + degree + 1, the sum
// that Geom_BSplineCurve requires of a non-periodic curve.
Handle (Geom_BSplineCurve) Spline (int theSeed)
{
  const int aNbPoles = 100, aDegree = 3;
  TColgp_Array1OfPnt aPoles (1, aNbPoles);
  for (int i = 1; i <= aNbPoles; ++i) {
    // The seed changes the poles of each curve: seeds 0 and 7 give the same y pattern, but z is 0
    // for one and 0.7 for the other.
    aPoles (i) = gp_Pnt (10.0 * i, 3.0 * ((i + theSeed) % 7), 0.1 * theSeed);
  }
  TColStd_Array1OfReal aKnots (1, aNbPoles - aDegree + 1);
  TColStd_Array1OfInteger aMults (1, aNbPoles - aDegree + 1);
  for (int i = 1; i <= aKnots.Length(); ++i) {
    aKnots (i) = i;
    aMults (i) = i == 1 || i == aKnots.Length() ? aDegree + 1 : 1;
  }
  return new Geom_BSplineCurve (aPoles, aKnots, aMults, aDegree);
}

// Builds a bicubic patch whose one knot vector serves both directions, as both have 20 poles: 18
// knots with multiplicities 4 + 16 + 4 = 24 = 20 + 3 + 1.
Handle (Geom_BSplineSurface) Surface (int theSeed)
{
  const int aNb = 20, aDegree = 3;
  TColgp_Array2OfPnt aPoles (1, aNb, 1, aNb);
  for (int i = 1; i <= aNb; ++i) {
    for (int j = 1; j <= aNb; ++j) {
      // Heights repeat every five seeds, so surfaces 0 and 5 have equal poles while remaining
      // separate objects.
      aPoles (i, j) = gp_Pnt (10.0 * i, 10.0 * j, (i * j + theSeed) % 5);
    }
  }
  TColStd_Array1OfReal aKnots (1, aNb - aDegree + 1);
  TColStd_Array1OfInteger aMults (1, aNb - aDegree + 1);
  for (int i = 1; i <= aKnots.Length(); ++i) {
    aKnots (i) = i;
    aMults (i) = i == 1 || i == aKnots.Length() ? aDegree + 1 : 1;
  }
  return new Geom_BSplineSurface (aPoles, aKnots, aKnots, aMults, aMults, aDegree, aDegree);
}

//! The best mean microseconds per paste over five runs.
double Time (const std::vector<Handle (Standard_Transient)>& theObjects, bool theIsSurface)
{
  // Larger than any real timing, so the first run replaces it.
  double aBest = 1e300;
  for (int aRun = 0; aRun < 5; ++aRun) {
    // A new generator for each run, because a generator keeps its results and a second run in the
    // same one would time lookups. It is created before the clock starts.
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCWGTopo_GeneratorHelper::CreateGenerator();
    Base_GDriverContext aContext (*aGenerator);
    const auto aStart = std::chrono::steady_clock::now();
    for (const Handle (Standard_Transient)& anObject : theObjects) {
      if (theIsSurface) {
        IFCSchema_IfcSurfaceHandle anEntity;
        PasteSurface (*aGenerator, anObject, anEntity, aContext);
      } else {
        IFCSchema_IfcCurveHandle anEntity;
        PasteCurve (*aGenerator, anObject, anEntity);
      }
    }
    const double aSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
    // Total seconds become microseconds per object: 0.1 s over 20,000 lines is 5 us. The size is
    // the divisor, so theObjects must not be empty.
    aBest = std::min (aBest, aSeconds * 1e6 / static_cast<double> (theObjects.size()));
  }
  return aBest;
}

// Builds the objects ahead of the timing by calling theMake with 0 to theCount - 1; the index is
// what makes one object differ from the next.
std::vector<Handle (Standard_Transient)> Make (int theCount, const std::function<Handle (Standard_Transient) (int)>& theMake)
{
  std::vector<Handle (Standard_Transient)> anObjects;
  for (int i = 0; i < theCount; ++i) {
    anObjects.push_back (theMake (i));
  }
  return anObjects;
}

}

int main()
{
  // The four tables are fetched once up front, so that any work done on their first use falls
  // outside the timed runs.
  IFCWGTopo_GeneratorHelper::GetTransientDrivers();
  IFCWGTopo_GeneratorHelper::GetTransientBinderFactories();
  IFCWGTopo_GeneratorHelper::GetShapeDrivers();
  IFCWGTopo_GeneratorHelper::GetShapeBinderFactories();
  const auto aLines = Make (20000, [] (int i) { return Handle (Standard_Transient) (new Geom_Line (gp_Pnt (i, 0, 0), gp::DY())); });
  // The radius starts at 1.0 for i = 0, so no circle is degenerate, and both centre and radius
  // differ from circle to circle.
  const auto aCircles = Make (20000, [] (int i) {
    return Handle (Standard_Transient) (new Geom_Circle (gp_Ax2 (gp_Pnt (i, 0, 0), gp::DZ()), 1.0 + i));
  });
  const auto aSplines = Make (2000, [] (int i) { return Handle (Standard_Transient) (Spline (i)); });
  const auto aSurfaces = Make (500, [] (int i) { return Handle (Standard_Transient) (Surface (i)); });
  // C++ leaves the evaluation order of these arguments open, so the four timings may run in any
  // order; each value still lands in its own field. Every call makes its own generators, so no
  // results pass between them.
  std::printf ("{\"line_us\":%.3f,\"circle_us\":%.3f,\"bspline100_us\":%.3f,\"surface20x20_us\":%.3f}\n",
               Time (aLines, false), Time (aCircles, false), Time (aSplines, false), Time (aSurfaces, true));
  return 0;
}
