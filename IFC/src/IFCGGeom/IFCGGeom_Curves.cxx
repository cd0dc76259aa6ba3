// Lines, circles, ellipses and indexed poly curves.
#include <IFCGGeom_Curves.hxx>

#include <IFCGGeom_Helper.hxx>
#include <IFCGGeom_Polyline.hxx>

#include <IFCSchema_IfcArcIndexEntity.hxx>
#include <IFCSchema_IfcAxis2Placement.hxx>
#include <IFCSchema_IfcAxis2Placement2D.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcCartesianPointList2D.hxx>
#include <IFCSchema_IfcCartesianPointList3D.hxx>
#include <IFCSchema_IfcCircle.hxx>
#include <IFCSchema_IfcDirection.hxx>
#include <IFCSchema_IfcEllipse.hxx>
#include <IFCSchema_IfcIndexedPolyCurve.hxx>
#include <IFCSchema_IfcLine.hxx>
#include <IFCSchema_IfcLineIndexEntity.hxx>
#include <IFCSchema_IfcSegmentIndexSelect.hxx>
#include <IFCSchema_IfcVector.hxx>

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>

#include <GCE2d_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Elips.hxx>
#include <gp_Elips2d.hxx>
#include <gp_XYZ.hxx>

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace mirol {
namespace internal {

namespace {

//! Segments of indexed poly curves not longer than this are left out (2D and 3D alike).
constexpr double THE_SEGMENT_THRESHOLD = 1e-7;

// Entry theIndex of a coordinate or ratio list, 0 past its end, so that a list of two entries can
// be read as a 3D point with Z = 0.
double ListValue (const Base_Vector<double>& theList, std::size_t theIndex)
{
  return theIndex < theList.size() ? theList[theIndex] : 0.0;
}

// Only the inner list may be short: theIndex itself must already be below thePoints.size(), which
// MakeArc and CollectLineSegment test before they come here. With theScale 1000 the entry {1.5, 2}
// gives (1500, 2000, 0).
gp_Pnt ListPoint (const Base_Vector<Base_Vector<double>>& thePoints, std::size_t theIndex, double theScale)
{
  const Base_Vector<double>& aCoords = thePoints[theIndex];
  return gp_Pnt (ListValue (aCoords, 0) * theScale, ListValue (aCoords, 1) * theScale,
                 ListValue (aCoords, 2) * theScale);
}

// As ListPoint, with the same precondition on theIndex; a third coordinate is ignored.
gp_Pnt2d ListPoint2d (const Base_Vector<Base_Vector<double>>& thePoints, std::size_t theIndex, double theScale)
{
  const Base_Vector<double>& aCoords = thePoints[theIndex];
  return gp_Pnt2d (ListValue (aCoords, 0) * theScale, ListValue (aCoords, 1) * theScale);
}

// Meant for points already scaled, as a finite coordinate can still overflow when it is
// multiplied.
bool IsFinite (const gp_Pnt& thePoint)
{
  return std::isfinite (thePoint.X()) && std::isfinite (thePoint.Y()) && std::isfinite (thePoint.Z());
}

bool IsFinite (const gp_Pnt2d& thePoint)
{
  return std::isfinite (thePoint.X()) && std::isfinite (thePoint.Y());
}

//! Index theIndex (counted from 1) as a position in a list of theCount, or false.
bool ListPosition (std::int32_t theIndex, std::size_t theCount, std::size_t& thePosition)
{
  // The test against 1 comes first, so that the cast to an unsigned type never sees a negative
  // index. In a list of 4, index 4 gives position 3, while 0 and 5 are refused and leave
  // thePosition untouched.
  if (theIndex < 1 || static_cast<std::size_t> (theIndex) > theCount) {
    return false;
  }
  thePosition = static_cast<std::size_t> (theIndex) - 1;
  return true;
}

//! The failure of an indexed poly curve with an arc that makes no circle.
constexpr const char* THE_DEGENERATE_ARC_TEXT = "Degenerate arc in indexed poly curve: its points coincide or lie on a line";

//! Whether three points make a circle: no two of them closer than THE_SEGMENT_THRESHOLD and
//! the turn at the middle point not below 1e-9 of the product of the two chords (the three
//! are not on one line). Tested before the circle is built, as the arc makers leave their
//! status unset for some of these inputs.
bool MakesCircle (const gp_XYZ& theP1, const gp_XYZ& theP2, const gp_XYZ& theP3)
{
  const gp_XYZ aD1 = theP2 - theP1;
  const gp_XYZ aD2 = theP3 - theP2;
  const double aL1 = aD1.Modulus();
  const double aL2 = aD2.Modulus();
  // The comparisons are negated so that a NaN length is refused as well. The third one refuses an
  // arc whose last point falls back on its first although both chords are long enough. For 2D
  // points, which are not scaled, the threshold counts in the file's unit.
  if (!(aL1 > THE_SEGMENT_THRESHOLD) || !(aL2 > THE_SEGMENT_THRESHOLD)
      || !((theP3 - theP1).Modulus() > THE_SEGMENT_THRESHOLD)) {
    return false;
  }
  // The cross product's length is aL1 * aL2 times the sine of the turn, so the test depends on the
  // angle and not on the size of the arc. (0,0), (1,0), (1,1) gives 1 against 1e-9 and passes;
  // (0,0), (1,0), (2,0) gives 0 and fails.
  return aD1.Crossed (aD2).Modulus() > 1e-9 * aL1 * aL2;
}

//! The scaled point at theIndex (from 0) of the collector's list, in its dimension.
gp_Pnt CollectedPoint (const IFCGGeom_IndexedSegments& theCollector, std::size_t theIndex)
{
  return ListPoint (theCollector.Points, theIndex, theCollector.Scale);
}

// The overloads from here to ArcThrough are chosen by the collector's or the point's type, which
// lets the templates below serve both dimensions with one body.
gp_Pnt2d CollectedPoint (const IFCGGeom_IndexedSegments2d& theCollector, std::size_t theIndex)
{
  return ListPoint2d (theCollector.Points, theIndex, theCollector.Scale);
}

gp_XYZ InSpace (const gp_Pnt& thePoint)
{
  return thePoint.XYZ();
}

// Puts a 2D point at z = 0, so that MakesCircle needs no 2D version.
gp_XYZ InSpace (const gp_Pnt2d& thePoint)
{
  return gp_XYZ (thePoint.X(), thePoint.Y(), 0.0);
}

//! The arc through three points; null when the arc maker fails.
Handle (Geom_Curve) ArcThrough (const gp_Pnt& theP1, const gp_Pnt& theP2, const gp_Pnt& theP3)
{
  const GC_MakeArcOfCircle anArc (theP1, theP2, theP3);
  // Value() throws when the maker has not succeeded, so IsDone() has to be asked first.
  return anArc.IsDone() ? Handle (Geom_Curve) (anArc.Value()) : Handle (Geom_Curve)();
}

Handle (Geom2d_Curve) ArcThrough (const gp_Pnt2d& theP1, const gp_Pnt2d& theP2, const gp_Pnt2d& theP3)
{
  const GCE2d_MakeArcOfCircle anArc (theP1, theP2, theP3);
  return anArc.IsDone() ? Handle (Geom2d_Curve) (anArc.Value()) : Handle (Geom2d_Curve)();
}

//! The arc through the points at the first three indices (from 1) into theCollector (either
//! dimension); nothing when an index is missing or outside the list. False when the three
//! points make no circle.
template <class Collector>
bool MakeArc (Collector& theCollector, const Base_Vector<std::int32_t>& theIndices)
{
  std::size_t aPos[3];
  // True means that collecting goes on: an arc with too few indices, an index outside the list or
  // a point that is not finite is skipped and the rest of the chain is kept. False, from the
  // circle test or the arc maker, ends the whole curve. Indices after the third are not read.
  if (theIndices.size() < 3) {
    return true;
  }
  for (int i = 0; i < 3; ++i) {
    if (!ListPosition (theIndices[i], theCollector.Points.size(), aPos[i])) {
      return true;
    }
  }
  const auto aP1 = CollectedPoint (theCollector, aPos[0]);
  const auto aP2 = CollectedPoint (theCollector, aPos[1]);
  const auto aP3 = CollectedPoint (theCollector, aPos[2]);
  if (!IsFinite (aP1) || !IsFinite (aP2) || !IsFinite (aP3)) {
    return true;
  }
  if (!MakesCircle (InSpace (aP1), InSpace (aP2), InSpace (aP3))) {
    return false;
  }
  const auto anArc = ArcThrough (aP1, aP2, aP3);
  if (anArc.IsNull()) {
    return false;
  }
  theCollector.Segments.push_back (anArc);
  return true;
}

//! MakeIndexedLineSegment in either dimension.
template <class Collector>
void CollectLineSegment (Collector& theCollector, std::size_t theI, std::size_t theJ)
{
  // Tested here because MakeIndexedLineSegment passes its caller's indices on unchecked.
  if (theI >= theCollector.Points.size() || theJ >= theCollector.Points.size()) {
    return;
  }
  const auto aStart = CollectedPoint (theCollector, theI);
  const auto anEnd = CollectedPoint (theCollector, theJ);
  const double aLength = aStart.Distance (anEnd);
  // A NaN distance fails the negated comparison; an infinite one passes it and is stopped by
  // isfinite.
  if (!(aLength > THE_SEGMENT_THRESHOLD) || !std::isfinite (aLength)) {
    return;
  }
  theCollector.Segments.push_back (MakeLineSegment (aStart, anEnd, aLength));
}

//! The segments of an indexed poly curve into theCollector (either dimension); false at the
//! first arc whose points make no circle.
template <class Collector>
bool CollectSegments (const IFCSchema_IfcIndexedPolyCurve& theCurve, Collector& theCollector)
{
  const std::size_t aCount = theCollector.Points.size();
  if (!theCurve.Segments) {
    // Starting at 1 makes lists of no or one point yield nothing. Four points give three segments,
    // and the chain is not closed back to the first point.
    for (std::size_t i = 1; i < aCount; ++i) {
      CollectLineSegment (theCollector, i - 1, i);
    }
    return true;
  }
  for (const IFCSchema_IfcSegmentIndexSelect& aSegment : *theCurve.Segments) {
    if (const IFCSchema_IfcArcIndexEntityHandle anArc = aSegment.IfcArcIndex()) {
      // Segments collected before the failing arc stay in theCollector; ConvertIndexedPolyCurve
      // drops them with the collector.
      if (!MakeArc (theCollector, anArc->Value())) {
        return false;
      }
    } else if (const IFCSchema_IfcLineIndexEntityHandle aLine = aSegment.IfcLineIndex()) {
      const Base_Vector<std::int32_t>& anIndices = aLine->Value();
      // A line index list is a run of points: (1, 2, 5) gives the segments 1-2 and 2-5. An index
      // outside the list drops both pairs it belongs to, so the run gets a gap there rather than a
      // segment bridging it.
      for (std::size_t i = 1; i < anIndices.size(); ++i) {
        std::size_t aFrom = 0, aTo = 0;
        if (ListPosition (anIndices[i - 1], aCount, aFrom) && ListPosition (anIndices[i], aCount, aTo)) {
          CollectLineSegment (theCollector, aFrom, aTo);
        }
      }
    }
  }
  return true;
}

}

void MakeIndexedLineSegment (IFCGGeom_IndexedSegments& theCollector, std::size_t theI, std::size_t theJ)
{
  CollectLineSegment (theCollector, theI, theJ);
}

void MakeIndexedLineSegment (IFCGGeom_IndexedSegments2d& theCollector, std::size_t theI, std::size_t theJ)
{
  CollectLineSegment (theCollector, theI, theJ);
}

// The number of coordinates of the point, not of the direction, decides between 3D and 2D. Only
// the orientation of the line's vector is read, so the parameter of the result measures distance
// along the line.
Handle (Standard_Transient) IFCGGeom_Curves::ConvertLine (const IFCSchema_IfcLine& theLine, double theUnitCoef,
                                                          const char*& theError)
{
  if (!theLine.Pnt || !theLine.Dir || !theLine.Dir->Orientation) {
    theError = "Invalid line";
    return nullptr;
  }
  const IFCSchema_IfcDirection& anOrientation = *theLine.Dir->Orientation;
  switch (theLine.Pnt->Coordinates.size()) {
    case 3:
      // Convert3DDirection answers the X direction for ratios it cannot normalise, so a zero
      // direction still gives a line here, whereas the 2D case refuses it.
      return new BaseGGeom_Curve (new Geom_Line (IFCGGeom_Helper::Convert3DPoint (*theLine.Pnt, theUnitCoef),
                                                 IFCGGeom_Helper::Convert3DDirection (anOrientation)));
    case 2: {
      const double aX = ListValue (anOrientation.DirectionRatios, 0);
      const double aY = ListValue (anOrientation.DirectionRatios, 1);
      const double aNorm = std::hypot (aX, aY);
      if (!std::isfinite (aNorm) || aNorm <= DBL_MIN) {
        // A direction of zero length gives no line.
        theError = "Invalid line";
        return nullptr;
      }
      // The ratios (3, 4) have the norm 5 and give the direction (0.6, 0.8). The point keeps the
      // file's unit, as theUnitCoef is not applied to 2D curves.
      return new BaseGGeom_PCurve (
          new Geom2d_Line (IFCGGeom_Helper::Convert2DPoint (*theLine.Pnt), gp_Dir2d (aX / aNorm, aY / aNorm)));
    }
    default:
      theError = "Failed to convert line: invalid dimension";
      return nullptr;
  }
}

Handle (Standard_Transient) IFCGGeom_Curves::ConvertCircle (const IFCSchema_IfcCircle& theCircle, double theUnitCoef,
                                                            const char*& /*theError*/)
{
  if (const IFCSchema_IfcAxis2Placement2DHandle aPlacement = theCircle.Position.IfcAxis2Placement2D()) {
    // Coefficient 1.0 and the radius as stored: both stay in the file's unit, and
    // Convert2DCurveTo3D can scale the curve as a whole later. Scaling here too would apply the
    // factor twice.
    return new BaseGGeom_PCurve (
        new Geom2d_Circle (IFCGGeom_Helper::Convert2DPlacement (*aPlacement, 1.0), theCircle.Radius));
  }
  if (const IFCSchema_IfcAxis2Placement3DHandle aPlacement = theCircle.Position.IfcAxis2Placement3D()) {
    // Centre and radius take the same factor, so that the 3D circle is entirely in millimetres.
    return new BaseGGeom_Curve (new Geom_Circle (IFCGGeom_Helper::Convert3DPlacement (*aPlacement, theUnitCoef),
                                                 IFCGGeom_Helper::ConvertLength (theCircle.Radius, theUnitCoef)));
  }
  return nullptr; // no placement: no result, no message
}

Handle (Standard_Transient) IFCGGeom_Curves::ConvertEllipse (const IFCSchema_IfcEllipse& theEllipse,
                                                             double theUnitCoef, const char*& /*theError*/)
{
  if (const IFCSchema_IfcAxis2Placement2DHandle aPlacement = theEllipse.Position.IfcAxis2Placement2D()) {
    gp_Ax22d anAxes = IFCGGeom_Helper::Convert2DPlacement (*aPlacement, 1.0);
    double aMajor = theEllipse.SemiAxis1;
    double aMinor = theEllipse.SemiAxis2;
    // Open CASCADE wants the major radius first and not smaller than the minor one, and throws
    // otherwise.
    if (aMinor > aMajor) {
      std::swap (aMajor, aMinor);
      const gp_Dir2d anOldX = anAxes.XDirection();
      const gp_Dir2d anOldY = anAxes.YDirection();
      // Both old directions are copied before anAxes is overwritten. With semi-axes 2 and 5 on the
      // standard axes, the major radius 5 lies along (0, -1) and the minor radius 2 along (1, 0),
      // which keeps the system's handedness. A point at angle t of the ellipse as stored has the
      // parameter t + 90 degrees on the result, which matters to whoever trims it.
      anAxes = gp_Ax22d (anAxes.Location(), anOldY.Reversed(), anOldX);
    }
    return new BaseGGeom_PCurve (new Geom2d_Ellipse (gp_Elips2d (anAxes, aMajor, aMinor)));
  }
  if (const IFCSchema_IfcAxis2Placement3DHandle aPlacement = theEllipse.Position.IfcAxis2Placement3D()) {
    gp_Ax2 anAxes = IFCGGeom_Helper::Convert3DPlacement (*aPlacement, theUnitCoef);
    double aMajor = IFCGGeom_Helper::ConvertLength (theEllipse.SemiAxis1, theUnitCoef);
    double aMinor = IFCGGeom_Helper::ConvertLength (theEllipse.SemiAxis2, theUnitCoef);
    if (aMinor > aMajor) {
      std::swap (aMajor, aMinor);
      // gp_Ax2 derives Y as main direction cross X, so passing the old -Y as X makes the old X the
      // new Y: the same quarter turn as in 2D, about an unchanged normal.
      anAxes = gp_Ax2 (anAxes.Location(), anAxes.Direction(), anAxes.YDirection().Reversed());
    }
    return new BaseGGeom_Curve (new Geom_Ellipse (gp_Elips (anAxes, aMajor, aMinor)));
  }
  // As for a circle, a missing placement gives no result and leaves theError unset.
  return nullptr;
}

Handle (Standard_Transient) IFCGGeom_Curves::ConvertIndexedPolyCurve (const IFCSchema_IfcIndexedPolyCurve& theCurve,
                                                                      double theUnitCoef, const char*& theError)
{
  const IFCSchema_IfcCartesianPointList* aList = theCurve.Points.get();
  // The class of the point list fixes the dimension of the chain. A null list fails both casts
  // and, like an empty one, reaches the failure at the end.
  if (const auto* aList3d = dynamic_cast<const IFCSchema_IfcCartesianPointList3D*> (aList)) {
    if (!aList3d->CoordList.empty()) {
      // The collector refers to the curve's own coordinate list without copying it, so it must not
      // outlive theCurve. Points are scaled as they are read, which puts the segment threshold in
      // millimetres here.
      IFCGGeom_IndexedSegments aCollector { aList3d->CoordList, theUnitCoef, {} };
      if (!CollectSegments (theCurve, aCollector)) {
        // One degenerate arc fails the whole curve with this text, unlike short lines and bad
        // indices, which are merely left out.
        theError = THE_DEGENERATE_ARC_TEXT;
        return nullptr;
      }
      return MakeCurveArray (aCollector.Segments);
    }
  } else if (const auto* aList2d = dynamic_cast<const IFCSchema_IfcCartesianPointList2D*> (aList)) {
    if (!aList2d->CoordList.empty()) {
      // Scale 1.0 keeps the 2D chain in the file's unit, as for the other 2D curves.
      IFCGGeom_IndexedSegments2d aCollector { aList2d->CoordList, 1.0, {} };
      if (!CollectSegments (theCurve, aCollector)) {
        theError = THE_DEGENERATE_ARC_TEXT;
        return nullptr;
      }
      return MakeCurveArray (aCollector.Segments);
    }
  }
  // No list, a list of another class, or one without points.
  theError = "Less than 2 points in polyline";
  return nullptr;
}

}
}
