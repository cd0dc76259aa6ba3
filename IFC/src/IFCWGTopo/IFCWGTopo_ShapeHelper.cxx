#include <IFCWGTopo_ShapeHelper.hxx>

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObjectTransientWrapper.hxx>

#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <string>

namespace mirol {
namespace internal {

namespace {

void Report (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, Message_Gravity theGravity,
             const char* theText, int theNumber)
{
  std::string aText (theText);
  if (theNumber >= 0) {
    const std::size_t aPosition = aText.find ("%d");
    if (aPosition != std::string::npos) {
      aText.replace (aPosition, 2, std::to_string (theNumber));
    }
  }
  Message_Msg aMessage = theGenerator.tr (aText.c_str());
  theGenerator.Impl().AddMessage (theShape, theGravity, aMessage.Get());
}

}

boost::intrusive_ptr<Base_HandledObject> PasteShape (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape)
{
  Handle (Standard_Transient) aResult;
  boost::intrusive_ptr<Base_Binder> aBinder;
  Base_GDriverContext aContext (theGenerator);
  if (!theGenerator.Impl().Paste (theShape, aResult, aBinder, aContext, true)) {
    return nullptr;
  }
  const Handle (Base_HandledObjectTransientWrapper) aWrapper = Handle (Base_HandledObjectTransientWrapper)::DownCast (aResult);
  return aWrapper.IsNull() ? nullptr : aWrapper->Object();
}

void ReportFailure (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, const char* theText, int theNumber)
{
  Report (theGenerator, theShape, Message_Fail, theText, theNumber);
}

void ReportWarning (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, const char* theText, int theNumber)
{
  Report (theGenerator, theShape, Message_Warning, theText, theNumber);
}

void ReportInfo (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, const char* theText)
{
  Report (theGenerator, theShape, Message_Info, theText, -1);
}

bool HasClearPlanarArea (const TopoDS_Face& theFace)
{
  TopLoc_Location aLocation;
  const Handle (Geom_Plane) aPlane = Handle (Geom_Plane)::DownCast (BRep_Tool::Surface (theFace, aLocation));
  if (aPlane.IsNull()) {
    return false;
  }
  gp_Pln aPln = aPlane->Pln();
  if (!aLocation.IsIdentity()) {
    aPln.Transform (aLocation.Transformation());
  }
  const gp_XYZ anOrigin = aPln.Location().XYZ();
  const gp_XYZ aXDir = aPln.XAxis().Direction().XYZ();
  const gp_XYZ aYDir = aPln.YAxis().Direction().XYZ();

  // The integral of u dv over the oriented straight edges, in the plane's own parameters
  // (its sign follows the orientations, its size is the area).
  double anArea = 0.0, aTerms = 0.0, aPerimeter = 0.0, aRadius = 0.0;
  double aTolerance = BRep_Tool::Tolerance (theFace);
  double aUMin = 0.0, aUMax = 0.0, aVMin = 0.0, aVMax = 0.0;
  gp_XY aClosure (0.0, 0.0);
  int aNbEdges = 0;
  for (TopExp_Explorer anEdges (theFace, TopAbs_EDGE); anEdges.More(); anEdges.Next()) {
    const TopoDS_Edge& anEdge = TopoDS::Edge (anEdges.Current());
    const TopAbs_Orientation anOrientation = anEdge.Orientation();
    if (BRep_Tool::Degenerated (anEdge) || (anOrientation != TopAbs_FORWARD && anOrientation != TopAbs_REVERSED)) {
      return false;
    }
    double aFirst = 0.0, aLast = 0.0;
    TopLoc_Location anEdgeLocation;
    const Handle (Geom_Curve)& aCurve = BRep_Tool::Curve (anEdge, anEdgeLocation, aFirst, aLast);
    if (aCurve.IsNull()) {
      return false;
    }
    Handle (Geom_Curve) aBasis = aCurve;
    while (const Handle (Geom_TrimmedCurve) aTrimmed = Handle (Geom_TrimmedCurve)::DownCast (aBasis)) {
      aBasis = aTrimmed->BasisCurve();
    }
    if (aBasis->DynamicType() != STANDARD_TYPE (Geom_Line)) {
      return false;
    }
    gp_Pnt anEnds[2] = {aCurve->Value (aFirst), aCurve->Value (aLast)};
    if (!anEdgeLocation.IsIdentity()) {
      anEnds[0].Transform (anEdgeLocation.Transformation());
      anEnds[1].Transform (anEdgeLocation.Transformation());
    }
    if (anOrientation == TopAbs_REVERSED) {
      std::swap (anEnds[0], anEnds[1]);
    }
    gp_XY aUV[2];
    for (int i = 0; i < 2; ++i) {
      const gp_XYZ aFromOrigin = anEnds[i].XYZ() - anOrigin;
      aUV[i].SetCoord (aFromOrigin.Dot (aXDir), aFromOrigin.Dot (aYDir));
      if (aNbEdges == 0 && i == 0) {
        aUMin = aUMax = aUV[i].X();
        aVMin = aVMax = aUV[i].Y();
      }
      aUMin = std::min (aUMin, aUV[i].X());
      aUMax = std::max (aUMax, aUV[i].X());
      aVMin = std::min (aVMin, aUV[i].Y());
      aVMax = std::max (aVMax, aUV[i].Y());
      aRadius = std::max (aRadius, aUV[i].Modulus());
    }
    const double aTerm = 0.5 * (aUV[0].X() + aUV[1].X()) * (aUV[1].Y() - aUV[0].Y());
    anArea += aTerm;
    aTerms += std::fabs (aTerm);
    aPerimeter += anEnds[0].Distance (anEnds[1]);
    aClosure += aUV[1] - aUV[0];
    aTolerance = std::max (aTolerance, BRep_Tool::Tolerance (anEdge));
    TopoDS_Vertex aVertices[2];
    TopExp::Vertices (anEdge, aVertices[0], aVertices[1]);
    for (const TopoDS_Vertex& aVertex : aVertices) {
      if (!aVertex.IsNull()) {
        aTolerance = std::max (aTolerance, BRep_Tool::Tolerance (aVertex));
      }
    }
    ++aNbEdges;
  }
  if (aNbEdges < 3) {
    return false;
  }
  // The loops close up to the tolerances: the ends of edges that meet are within twice
  // the largest tolerance of each other.
  const double aGap = 2.0 * aTolerance;
  if (aClosure.Modulus() > aNbEdges * aGap) {
    return false;
  }
  // What the surface properties may differ by: rounding, the curves on the plane running
  // within the tolerance of the edges, and the gaps where edges meet.
  const double aMargin = 1e-10 * aTerms + aPerimeter * aGap + aNbEdges * aGap * aRadius;
  // The face's box is at most twice its corners' range on the plane, widened by the
  // tolerances.
  const double aSize = 2.0 * (std::hypot (aUMax - aUMin, aVMax - aVMin) + 4.0 * aTolerance);
  return std::fabs (anArea) - aMargin > 100.0 * Precision::Confusion() * aSize;
}

}
}
