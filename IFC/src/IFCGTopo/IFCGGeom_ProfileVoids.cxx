/*
 * Classifies sample points of each void against a planar face built from the outer curves, then
 * uses the counts of inside, outside and on-boundary points to keep the void, drop it or fail the
 * whole profile. An outline that gives no usable face ends the check early with true and leaves
 * the voids as they came. The surviving voids are gathered in a separate list that replaces
 * theInner only at the end, so a failure leaves the caller's list unchanged.
 */
#include <IFCGGeom_ProfileVoids.hxx>

#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_Paste.hxx>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>

namespace mirol {
namespace internal {

namespace {

//! The curves of a void whose points are classified (two points each: start and middle).
constexpr std::size_t THE_SAMPLED_CURVES = 8;

//! The largest distance (mm) at which a point of a void counts as on the outline.
constexpr double THE_MAX_TOLERANCE = 1e-3;

}

bool IFCGGeom_SortOutVoids (const Base_Vector<Handle (Geom_Curve)>& theOuter,
                            Base_Vector<Base_Vector<Handle (Geom_Curve)>>& theInner, Base_GeneratorV2& theGenerator,
                            const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  if (theInner.empty()) {
    return true;
  }
  const TopoDS_Wire anOuter = MakeWireFromCurves (theOuter, true);
  if (anOuter.IsNull() || !TopExp_Explorer (anOuter, TopAbs_EDGE).More()) {
    return true; // the face maker reports the outline
  }
  // The default gp_Pln is the XY plane through the origin. The last argument keeps the bounded
  // side of the wire as the face, so a clockwise outline still has its interior classified as IN.
  BRepBuilderAPI_MakeFace aMaker (gp_Pln(), anOuter, true);
  if (!aMaker.IsDone()) {
    return true;
  }
  const TopoDS_Face aFace = aMaker.Face();
  double aTolerance = 1e-6;
  for (TopExp_Explorer anExp (aFace, TopAbs_VERTEX); anExp.More(); anExp.Next()) {
    aTolerance = std::max (aTolerance, BRep_Tool::Tolerance (TopoDS::Vertex (anExp.Current())));
  }
  // A gap in the outline widens its vertices; a void close to it stays inside.
  aTolerance = std::min (aTolerance, THE_MAX_TOLERANCE);

  Base_Vector<Base_Vector<Handle (Geom_Curve)>> aKept;
  for (const Base_Vector<Handle (Geom_Curve)>& aVoid : theInner) {
    std::size_t anIn = 0, anOut = 0, anOn = 0;
    // With 40 curves the step is 5 and curves 0, 5, ... 35 are sampled, 16 points in all; below 16
    // curves the step is 1 and none is skipped.
    const std::size_t aStep = std::max<std::size_t> (1, aVoid.size() / THE_SAMPLED_CURVES);
    for (std::size_t i = 0; i < aVoid.size(); i += aStep) {
      const Handle (Geom_Curve)& aCurve = aVoid[i];
      if (aCurve.IsNull()) {
        continue;
      }
      const double aFirst = aCurve->FirstParameter();
      const double aLast = aCurve->LastParameter();
      if (!std::isfinite (aFirst) || !std::isfinite (aLast)) {
        continue;
      }
      for (const double aParameter : {aFirst, 0.5 * (aFirst + aLast)}) {
        BRepClass_FaceClassifier aClassifier (aFace, aCurve->Value (aParameter), aTolerance);
        switch (aClassifier.State()) {
          case TopAbs_IN: ++anIn; break;
          case TopAbs_OUT: ++anOut; break;
          case TopAbs_ON: ++anOn; break;
          default: break;
        }
      }
    }
    if (anIn == 0 && anOut == 0 && anOn > 0) {
      AddFailMessage (theGenerator, theEntity, "A void of the profile lies on its outer curve: no area is left");
      return false;
    }
    // Points on the outline do not save a void: one that touches a side from outside, with 3
    // points ON and 5 OUT, is dropped. A single IN point keeps it, as does having no classified
    // point at all.
    if (anIn == 0 && anOut > 0) {
      AddWarning (theGenerator, theEntity, "A void outside the outer curve of the profile is dropped");
      continue;
    }
    aKept.push_back (aVoid);
  }
  theInner.swap (aKept);
  return true;
}

}
}
