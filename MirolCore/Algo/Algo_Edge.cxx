/*
 * Builds topological edges from a curve, two vertices and their parameters, with null edges
 * standing for failure. Missing parameters are found by projecting the vertices, then the ends are
 * put in increasing order along the curve before the edge is assembled. The overload without
 * parameters passes the two sentinel values, so both of its ends go through the projection.
 */
#include <Algo_Edge.hxx>

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace mirol {
namespace internal {

TopoDS_Edge Algo_Edge::MakeEdge (const Handle (Geom_Curve)& theCurve,
                                 const std::pair<TopoDS_Vertex, TopoDS_Vertex>& theVertices,
                                 const std::pair<double, double>& theParams, bool theReversed)
{
  if (theCurve.IsNull() || theVertices.first.IsNull() || theVertices.second.IsNull()) {
    return TopoDS_Edge();
  }
  try {
    double aParam1 = theParams.first;
    double aParam2 = theParams.second;
    // Each sentinel is resolved with its own vertex, so this has to come before the swap for
    // theReversed.
    if (aParam1 <= -DBL_MAX && !VertexParameter (theCurve, theVertices.first, aParam1)) {
      return TopoDS_Edge();
    }
    if (aParam2 >= DBL_MAX && !VertexParameter (theCurve, theVertices.second, aParam2)) {
      return TopoDS_Edge();
    }
    // Catches NaN, which passes both sentinel tests, and an infinity of the wrong sign.
    if (!std::isfinite (aParam1) || !std::isfinite (aParam2)) {
      return TopoDS_Edge();
    }
    // Along the curve: from aFirst at aStart to aLast at anEnd.
    TopoDS_Vertex aStart = theVertices.first;
    TopoDS_Vertex anEnd = theVertices.second;
    double aFirst = aParam1;
    double aLast = aParam2;
    if (theReversed) {
      std::swap (aStart, anEnd);
      std::swap (aFirst, aLast);
    }
    if (theCurve->IsPeriodic()) {
      const double aPeriod = theCurve->Period();
      if (!(aPeriod > 0.0)) {
        return TopoDS_Edge();
      }
      if (aLast <= aFirst + Precision::PConfusion()) {
        // With a period of 6.28, a start of 5 and an end of 1, the ceiling is 1 and the end
        // becomes 7.28. Equal parameters also give 1 through the added PConfusion, so one vertex
        // used twice yields a full turn.
        aLast += std::ceil ((aFirst - aLast) / aPeriod + Precision::PConfusion()) * aPeriod;
        if (aLast <= aFirst + Precision::PConfusion()) {
          aLast += aPeriod;
        }
      }
    } else if (!(aLast > aFirst + Precision::PConfusion())) {
      return TopoDS_Edge();
    }

    BRep_Builder aBuilder;
    TopoDS_Edge anEdge;
    aBuilder.MakeEdge (anEdge, theCurve, Precision::Confusion());
    aBuilder.Add (anEdge, aStart.Oriented (TopAbs_FORWARD));
    aBuilder.Add (anEdge, anEnd.Oriented (TopAbs_REVERSED));
    aBuilder.Range (anEdge, aFirst, aLast);
    // Reversing flips the orientation of the finished edge only; curve and range keep their
    // increasing direction.
    if (theReversed) {
      anEdge.Reverse();
    }
    return anEdge;
  } catch (const Standard_Failure&) {
    return TopoDS_Edge();
  }
}

TopoDS_Edge Algo_Edge::MakeEdge (const Handle (Geom_Curve)& theCurve, const TopoDS_Vertex& theVertex1,
                                 const TopoDS_Vertex& theVertex2)
{
  return MakeEdge (theCurve, std::make_pair (theVertex1, theVertex2), std::make_pair (-DBL_MAX, DBL_MAX), false);
}

bool Algo_Edge::VertexParameter (const Handle (Geom_Curve)& theCurve, const TopoDS_Vertex& theVertex,
                                 double& theParam)
{
  const gp_Pnt aPoint = BRep_Tool::Pnt (theVertex);
  GeomAPI_ProjectPointOnCurve aProjector (aPoint, theCurve);
  // LowerDistance raises an exception when there is no solution, so the count is tested first.
  if (aProjector.NbPoints() < 1) {
    return false;
  }
  const double aTolerance = std::max (BRep_Tool::Tolerance (theVertex), Precision::Confusion());
  // Written as a negation so that a NaN distance is refused too; theParam is set on success only.
  if (!(aProjector.LowerDistance() <= aTolerance)) {
    return false;
  }
  theParam = aProjector.LowerDistanceParameter();
  return true;
}

bool Algo_Edge::HasCurve (const TopoDS_Edge& theEdge)
{
  if (theEdge.IsNull()) {
    return false;
  }
  double aFirst = 0.0;
  double aLast = 0.0;
  return !BRep_Tool::Curve (theEdge, aFirst, aLast).IsNull();
}

}
}
