// Polylines as chains of straight segments.
#include <IFCGGeom_Polyline.hxx>

#include <IFCGGeom_PCurveContext.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcPolyline.hxx>

#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>

namespace mirol {
namespace internal {

namespace {

//! Shortest 2D segment kept: the 3D threshold divided by 100.
constexpr double THE_2D_THRESHOLD = 9.999999999999999e-10;
// Both thresholds also keep zero-length segments away from MakeLineSegment, where no direction
// could be built from them.
constexpr double THE_3D_THRESHOLD = 1e-7;

double Coordinate (const IFCSchema_IfcCartesianPoint& thePoint, size_t theIndex)
{
  return theIndex < thePoint.Coordinates.size() ? thePoint.Coordinates[theIndex] : 0.0;
}

template <class TheArray, class TheCurve>
Handle (TheArray) MakeArray (const Base_Vector<Handle (TheCurve)>& theCurves)
{
  if (theCurves.empty()) {
    return new TheArray(); // bounds 1..0: the array constructor refuses an upper bound below the lower
  }
  Handle (TheArray) anArray = new TheArray (1, static_cast<int> (theCurves.size()));
  int anIndex = 1;
  for (const Handle (TheCurve)& aCurve : theCurves) {
    anArray->SetValue (anIndex++, aCurve);
  }
  return anArray;
}

//! The chain of the segments between consecutive points (thePointOf of each) that are
//! longer than theThreshold.
template <class TheCurve, class ThePoints, class ThePointOf>
Handle (Standard_Transient) MakeSegmentChain (const ThePoints& thePoints, ThePointOf thePointOf, double theThreshold)
{
  Base_Vector<Handle (TheCurve)> aSegments;
  // Needs at least one point and no null handles; ConvertPolyline checks both before calling.
  auto aStart = thePointOf (*thePoints[0]);
  for (size_t i = 1; i < thePoints.size(); ++i) {
    const auto anEnd = thePointOf (*thePoints[i]);
    const double aLength = aStart.Distance (anEnd);
    if (aLength > theThreshold) {
      aSegments.push_back (MakeLineSegment (aStart, anEnd, aLength));
    }
    // The start moves on even when the segment was too short, so the next one begins at its own
    // point: along X, points at 0, 5e-8 and 1 mm give the single 3D segment from 5e-8 to 1.
    aStart = anEnd;
  }
  // When every segment is too short, the result is an empty array, not null, and no error is set.
  return MakeCurveArray (aSegments);
}

}

Handle (Geom_Curve) MakeLineSegment (const gp_Pnt& theStart, const gp_Pnt& theEnd, double theLength)
{
  // gp_Dir has unit length, so the parameter is the distance from theStart: from (0, 0, 0) to (3,
  // 4, 0) the direction is (0.6, 0.8, 0) and parameter 5 lands on the end.
  const Handle (Geom_Line) aLine = new Geom_Line (theStart, gp_Dir (gp_Vec (theStart, theEnd)));
  return new Geom_TrimmedCurve (aLine, 0.0, theLength, true, true);
}

Handle (Geom2d_Curve) MakeLineSegment (const gp_Pnt2d& theStart, const gp_Pnt2d& theEnd, double theLength)
{
  const Handle (Geom2d_Line) aLine = new Geom2d_Line (theStart, gp_Dir2d (gp_Vec2d (theStart, theEnd)));
  return new Geom2d_TrimmedCurve (aLine, 0.0, theLength, true, true);
}

Handle (TColGeom_HArray1OfCurve) MakeCurveArray (const Base_Vector<Handle (Geom_Curve)>& theCurves)
{
  return MakeArray<TColGeom_HArray1OfCurve> (theCurves);
}

Handle (TColGeom2d_HArray1OfCurve) MakeCurveArray (const Base_Vector<Handle (Geom2d_Curve)>& theCurves)
{
  return MakeArray<TColGeom2d_HArray1OfCurve> (theCurves);
}

Handle (Standard_Transient) ConvertPolyline (const IFCSchema_IfcPolyline& thePolyline, double theUnitCoef,
                                             const char*& theError, const Base_GDriverContext* theContext)
{
  const auto& aPoints = thePolyline.Points;
  // The messages are string literals, so the caller has nothing to free; on success theError is
  // left as it was.
  if (aPoints.size() < 2) {
    theError = "Less than 2 points in polyline";
    return nullptr;
  }
  for (const auto& aPoint : aPoints) {
    if (!aPoint) {
      // A dangling or wrong-class reference: joining its neighbours would make an edge
      // that the file does not have.
      theError = "Invalid point in polyline";
      return nullptr;
    }
  }

  // The first point decides for the whole polyline. In a 2D chain a third coordinate of a later
  // point is ignored, and in a 3D chain a point with two coordinates gets Z = 0.
  if (aPoints.front()->Coordinates.size() == 2) {
    // A directrix on a surface: its points go to the surface's parameters.
    const auto* aPCurveContext = dynamic_cast<const IFCGGeom_PCurveContext*> (theContext);
    const double aUScale = aPCurveContext ? aPCurveContext->UScale() : 1.0;
    const double aVScale = aPCurveContext ? aPCurveContext->VScale() : 1.0;
    // theUnitCoef is left out here. With scales 2 and 0.5 the point (3, 4) becomes (6, 2); without
    // the context it stays (3, 4).
    auto aPoint2d = [&] (const IFCSchema_IfcCartesianPoint& thePoint) {
      return gp_Pnt2d (Coordinate (thePoint, 0) * aUScale, Coordinate (thePoint, 1) * aVScale);
    };
    return MakeSegmentChain<Geom2d_Curve> (aPoints, aPoint2d, THE_2D_THRESHOLD);
  }

  auto aPoint3d = [&] (const IFCSchema_IfcCartesianPoint& thePoint) {
    return gp_Pnt (Coordinate (thePoint, 0) * theUnitCoef, Coordinate (thePoint, 1) * theUnitCoef,
                   Coordinate (thePoint, 2) * theUnitCoef);
  };
  return MakeSegmentChain<Geom_Curve> (aPoints, aPoint3d, THE_3D_THRESHOLD);
}

}
}
