/*
 * Pastes shapes through a generator, files messages against a shape and decides which faces count
 * as flat polygons. FindFaceLoops fills the context's map of loops per face and tells whether the
 * whole shape is faceted; FindPlanarLoops later answers from that map, or computes the loops when
 * the face has no entry. An entry with zero edges means that the face was tried and gave no
 * straight planar loops.
 */
#include <IFCWGTopo_ShapeHelper.hxx>

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObjectTransientWrapper.hxx>

#include <IFCWGTopo_GeneratorContext.hxx>

#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <string>

namespace mirol {
namespace internal {

namespace {

void Report (Base_GeneratorV2& theGenerator, const TopoDS_Shape& theShape, Message_Gravity theGravity,
             const char* theText, int theNumber)
{
  std::string aText (theText);
  // Zero is a real number to print and a negative one means there is none. Only the first %d is
  // replaced: "Edge %d" with 7 gives "Edge 7".
  if (theNumber >= 0) {
    const std::size_t aPosition = aText.find ("%d");
    if (aPosition != std::string::npos) {
      aText.replace (aPosition, 2, std::to_string (theNumber));
    }
  }
  Message_Msg aMessage = theGenerator.tr (aText.c_str());
  theGenerator.Impl().AddMessage (theShape, theGravity, aMessage.Get());
}

bool IsForwardOrReversed (const TopoDS_Shape& theShape)
{
  return theShape.Orientation() == TopAbs_FORWARD || theShape.Orientation() == TopAbs_REVERSED;
}

//! True when theFace lies on a plane and every edge of it on a line.
bool IsFacetedFace (const TopoDS_Face& theFace)
{
  // The location is fetched but not applied: moving a plane or a line does not change its kind.
  TopLoc_Location aLocation;
  Handle (Geom_Surface) aSurface = BRep_Tool::Surface (theFace, aLocation);
  if (const auto* aTrimmed = dynamic_cast<const Geom_RectangularTrimmedSurface*> (aSurface.get())) {
    aSurface = aTrimmed->BasisSurface();
  }
  if (aSurface.IsNull() || aSurface->DynamicType() != STANDARD_TYPE (Geom_Plane)) {
    return false;
  }
  // A planar face without edges passes, because nothing in the loop rejects it.
  for (TopExp_Explorer anEdges (theFace, TopAbs_EDGE); anEdges.More(); anEdges.Next()) {
    double aFirst = 0.0, aLast = 0.0;
    Handle (Geom_Curve) aCurve = BRep_Tool::Curve (TopoDS::Edge (anEdges.Current()), aLocation, aFirst, aLast);
    if (const auto* aTrimmed = dynamic_cast<const Geom_TrimmedCurve*> (aCurve.get())) {
      aCurve = aTrimmed->BasisCurve();
    }
    // An edge without a 3D curve, such as a degenerated one, makes the face not faceted.
    if (aCurve.IsNull() || aCurve->DynamicType() != STANDARD_TYPE (Geom_Line)) {
      return false;
    }
  }
  return true;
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
  // The downcast gives null for any other kind of result, so callers see null both for a failed
  // paste and for a result that is not a wrapped object.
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
  Algo_Shape::PlanarLoops aLoops;
  return Algo_Shape::StraightPlanarLoops (theFace, aLoops) && HasClearPlanarArea (aLoops);
}

bool HasClearPlanarArea (const Algo_Shape::PlanarLoops& aLoops)
{
  // Fewer than three straight edges, or loops that stay open, enclose no area to measure.
  if (aLoops.NbEdges < 3 || !aLoops.Closes()) {
    return false;
  }
  // The face's box (from its range on the plane) is at most four times its corners' box,
  // widened by the tolerances.
  const double aSize = 4. * (aLoops.Extent + 4. * aLoops.Tolerance);
  // Projecting on the plane's normal gives a signed area; the absolute value makes the test
  // independent of the loops' direction.
  const double anArea = std::fabs (aLoops.VectorArea.Dot (aLoops.Plane.Axis().Direction().XYZ()));
  // With Extent 10 and Tolerance 0.001, aSize is 40.016; Confusion is 1e-7, so the area less its
  // margin must exceed about 0.0004.
  return anArea - aLoops.Margin() > 100. * Precision::Confusion() * aSize;
}

bool FindFaceLoops (IFCWGTopo_GeneratorContext& theContext, const TopoDS_Shape& theShape)
{
  // Entries of an earlier shape are dropped, so the map describes only the shape of the latest
  // call.
  theContext.myFaceLoops.Clear();
  bool isFaceted = true;
  // The walk goes on after isFaceted turns false, since the remaining faces still need their
  // entries; only the IsFacetedFace checks are then skipped.
  for (TopExp_Explorer aFaces (theShape, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
    const TopoDS_Face& aFace = TopoDS::Face (aFaces.Current());
    if (!IsForwardOrReversed (aFace)) {
      // Its edges are neither forward nor reversed in it: no loops to keep.
      isFaceted = isFaceted && IsFacetedFace (aFace);
      continue;
    }
    if (const IFCWGTopo_GeneratorContext::FaceLoops* aFound = theContext.myFaceLoops.Seek (aFace)) {
      // A face met again: its loops are known.
      isFaceted = isFaceted && (aFound->Loops.NbEdges > 0 || IsFacetedFace (aFace));
      continue;
    }
    IFCWGTopo_GeneratorContext::FaceLoops anEntry;
    // The loops run as this orientation has them, and FindPlanarLoops compares against it when the
    // face is met the other way round.
    anEntry.Orientation = aFace.Orientation();
    if (!Algo_Shape::StraightPlanarLoops (aFace, anEntry.Loops)) {
      // Whatever a failed call left behind is replaced by empty loops, the mark of a known
      // failure. The face can still count as faceted through the looser check.
      anEntry.Loops = Algo_Shape::PlanarLoops();
      isFaceted = isFaceted && IsFacetedFace (aFace);
    }
    theContext.myFaceLoops.Bind (aFace, anEntry);
  }
  return isFaceted;
}

bool FindPlanarLoops (const IFCWGTopo_GeneratorContext& theContext, const TopoDS_Face& theFace,
                      Algo_Shape::PlanarLoops& theLoops)
{
  const IFCWGTopo_GeneratorContext::FaceLoops* aFound =
    IsForwardOrReversed (theFace) ? theContext.myFaceLoops.Seek (theFace) : nullptr;
  if (!aFound) {
    return Algo_Shape::StraightPlanarLoops (theFace, theLoops);
  }
  // The failure is already known, so it is not computed again, and theLoops stays untouched.
  if (aFound->Loops.NbEdges == 0) {
    return false;
  }
  theLoops = aFound->Loops;
  // Only forward and reversed faces get this far, so a difference means the opposite direction.
  // The caller's copy is turned and the stored entry stays as it was.
  if (theFace.Orientation() != aFound->Orientation) {
    theLoops.Reverse();
  }
  return true;
}

}
}
