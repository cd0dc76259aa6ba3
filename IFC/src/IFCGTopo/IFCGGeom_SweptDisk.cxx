// Swept disk solids: pipes, bars and cables along 3D curves.
#include <IFCGGeom_SweptDisk.hxx>

#include <IFCGGeom_Helper.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_DriverDispatcher.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcCurve.hxx>
#include <IFCSchema_IfcSweptDiskSolid.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRep_Builder.hxx>
#include <BaseGGeom_Curve.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_HShape.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp.hxx>
#include <gp_Circ.hxx>

#include <cmath>

namespace mirol {
namespace internal {

namespace {

// Turns a swept disk solid entity into a solid pipe or a hollow tube along a 3D curve. Convert
// refuses bad radii and an empty parameter range, has the directrix pasted, and builds from it a
// spine wire and a frame at the spine's start. The section circles are drawn in that frame, so
// they already stand on the spine when the sweep begins. A null shape or wire is how the helpers
// signal failure; Convert turns it into one fail message and returns without storing a result.
// Exceptions are caught only around the first sweep attempt.
constexpr const char* THE_SPINE_FAILURE = "Failed to convert the spine for swept disk solid";
constexpr const char* THE_CORNER_WARNING = "Failed to build a swept disk solid pipe with BRepBuilderAPI_RightCorner";
constexpr const char* THE_BUILD_FAILURE = "Failed to build a swept disk solid";
constexpr const char* THE_INNER_RADIUS_FAILURE = "The inner radius of the swept disk solid is not smaller than its radius";
constexpr const char* THE_EMPTY_RANGE_FAILURE = "The StartParam of the swept disk solid equals its EndParam";

//! The edge of theCurve over [theFirst, theLast], null when it cannot be made.
TopoDS_Edge MakeSpineEdge (const Handle (Geom_Curve)& theCurve, double theFirst, double theLast)
{
  if (theCurve.IsNull() || !IFCGGeom_Helper::IsBoundedRange (theFirst, theLast)) {
    return TopoDS_Edge();
  }
  BRepBuilderAPI_MakeEdge aMaker (theCurve, theFirst, theLast);
  // Edge() raises when the maker is not done, so IsDone() decides first.
  return aMaker.IsDone() ? aMaker.Edge() : TopoDS_Edge();
}

//! The outer pipe or the inner pipe of a disk, not yet closed; null when not done.
TopoDS_Shape Sweep (const TopoDS_Wire& theSpine, const TopoDS_Wire& theSection, BRepBuilderAPI_TransitionMode theMode,
                    double theTolerance, bool theMakeSolid, TopoDS_Wire& theFirst, TopoDS_Wire& theLast)
{
  // theFirst and theLast are written only when theMakeSolid is false; MakePipeShell needs these
  // end sections to build the ring caps.
  BRepOffsetAPI_MakePipeShell aPipe (theSpine);
  aPipe.SetTransitionMode (theMode);
  aPipe.SetTolerance (theTolerance, 1e-4, 1e-2);
  // Both flags are false: the section is neither moved to touch the spine nor turned square to it.
  // It must therefore already be centred on the spine's start and lie across its tangent.
  aPipe.Add (theSection, false, false);
  aPipe.Build();
  if (!aPipe.IsDone()) {
    return TopoDS_Shape();
  }
  // MakeSolid closes the pipe's ends itself, which suits a disk without a hole. A pipe of a tube
  // has to stay open here.
  if (theMakeSolid && !aPipe.MakeSolid()) {
    return TopoDS_Shape();
  }
  if (!theMakeSolid) {
    const TopoDS_Shape aFirst = aPipe.FirstShape();
    const TopoDS_Shape aLast = aPipe.LastShape();
    // The casts to a wire below need a wire, so an end of another type counts as a failed sweep.
    if (aFirst.ShapeType() != TopAbs_WIRE || aLast.ShapeType() != TopAbs_WIRE) {
      return TopoDS_Shape();
    }
    theFirst = TopoDS::Wire (aFirst);
    theLast = TopoDS::Wire (aLast);
  }
  return aPipe.Shape();
}

//! The planar cap between the outer section theOuter and the hole theInner, null when
//! the face cannot be made.
TopoDS_Face MakeCap (const TopoDS_Wire& theOuter, const TopoDS_Wire& theInner)
{
  // With true the face is made only if the wire lies in a plane.
  BRepBuilderAPI_MakeFace aMaker (theOuter, true);
  if (!aMaker.IsDone()) {
    return TopoDS_Face();
  }
  // Add takes the wire with the orientation it has and does not turn it round to make a hole.
  aMaker.Add (theInner);
  return aMaker.IsDone() ? aMaker.Face() : TopoDS_Face();
}

}

// theCurve must not be null, and its first derivative at theParameter must not vanish, as gp_Dir
// normalises it. The X direction is left to gp_Ax2, which does not matter for circles.
gp_Ax2 IFCGGeom_SweptDisk::MakeFrameOnCurve (const Handle (Geom_Curve)& theCurve, double theParameter)
{
  gp_Pnt aPoint;
  gp_Vec aTangent;
  theCurve->D1 (theParameter, aPoint, aTangent);
  return gp_Ax2 (aPoint, gp_Dir (aTangent));
}

TopoDS_Wire IFCGGeom_SweptDisk::MakeCircleWire (const gp_Ax2& theFrame, double theRadius)
{
  const TopoDS_Edge anEdge = BRepBuilderAPI_MakeEdge (gp_Circ (theFrame, theRadius)).Edge();
  return BRepBuilderAPI_MakeWire (anEdge).Wire();
}

IFCGGeom_SweptDisk::DiskWires IFCGGeom_SweptDisk::MakeDiskProfileWires (const gp_Ax2& theFrame, double theRadius,
                                                                         const boost::optional<double>& theInnerRadius)
{
  DiskWires aWires;
  aWires.Outer = MakeCircleWire (theFrame, theRadius);
  // With theRadius 50, an inner radius of 40 gives a reversed circle of 40, while 50 or 0 leaves
  // Inner null and MakePipeShell then sweeps a full disk.
  if (theInnerRadius && *theInnerRadius < theRadius && *theInnerRadius > 1e-7) {
    aWires.Inner = TopoDS::Wire (MakeCircleWire (theFrame, *theInnerRadius).Reversed());
  }
  return aWires;
}

IFCGGeom_SweptDisk::Directrix IFCGGeom_SweptDisk::ConvertSweptDiskDirectrix (
    const Handle (Standard_Transient)& theResult, const boost::optional<double>& theStart,
    const boost::optional<double>& theEnd, double theTolerance)
{
  Directrix aDirectrix;
  // Gives the early returns below a defined frame; callers tell failure by the null Spine.
  aDirectrix.Frame = gp::XOY();
  BRep_Builder aBuilder;
  TopoDS_Wire aWire;
  aBuilder.MakeWire (aWire);
  gp_Ax2 aFrame;
  if (const Handle (BaseGGeom_Curve) aCurveResult = Handle (BaseGGeom_Curve)::DownCast (theResult)) {
    const Handle (Geom_Curve) aCurve = aCurveResult->Curve();
    if (aCurve.IsNull()) {
      return aDirectrix;
    }
    // Each bound falls back on its own: on a curve over [0, 10], a start of 2 without an end gives
    // [2, 10].
    const double aFirst = theStart ? *theStart : aCurve->FirstParameter();
    const double aLast = theEnd ? *theEnd : aCurve->LastParameter();
    const TopoDS_Edge anEdge = MakeSpineEdge (aCurve, aFirst, aLast);
    if (anEdge.IsNull()) {
      return aDirectrix;
    }
    aBuilder.Add (aWire, anEdge);
    // The frame is taken at the trimmed start, not at the curve's own first parameter, because
    // Sweep does not move the section to the spine.
    aFrame = MakeFrameOnCurve (aCurve, aFirst);
  } else if (const Handle (TColGeom_HArray1OfCurve) aChain = Handle (TColGeom_HArray1OfCurve)::DownCast (theResult)) {
    if (aChain->Length() == 0) {
      return aDirectrix;
    }
    // One null or unusable curve gives up the whole chain. The builder only collects the edges,
    // each made with its own vertices, so the wire is not joined up until FixWire has it.
    for (int i = aChain->Lower(); i <= aChain->Upper(); ++i) {
      const Handle (Geom_Curve)& aCurve = aChain->Value (i);
      const TopoDS_Edge anEdge =
          aCurve.IsNull() ? TopoDS_Edge() : MakeSpineEdge (aCurve, aCurve->FirstParameter(), aCurve->LastParameter());
      if (anEdge.IsNull()) {
        return aDirectrix;
      }
      aBuilder.Add (aWire, anEdge);
    }
    const Handle (Geom_Curve)& aFirstCurve = aChain->Value (aChain->Lower());
    // The chain's lowest element is taken as the start of the path, so the order of the array
    // matters.
    aFrame = MakeFrameOnCurve (aFirstCurve, aFirstCurve->FirstParameter());
  } else {
    return aDirectrix;
  }
  aDirectrix.Spine = FixWire (aWire, theTolerance);
  aDirectrix.Frame = aFrame;
  return aDirectrix;
}

TopoDS_Shape IFCGGeom_SweptDisk::MakePipeShell (const TopoDS_Wire& theSpine, const DiskWires& theWires,
                                                BRepBuilderAPI_TransitionMode theMode, double theTolerance)
{
  const bool isHollow = !theWires.Inner.IsNull();
  TopoDS_Wire anOuterFirst, anOuterLast;
  // Without a hole this one sweep is the whole answer, already a solid; with one it gives only the
  // outer wall and its two end wires.
  const TopoDS_Shape anOuter = Sweep (theSpine, theWires.Outer, theMode, theTolerance, !isHollow, anOuterFirst, anOuterLast);
  if (anOuter.IsNull() || !isHollow) {
    return anOuter;
  }
  TopoDS_Wire anInnerFirst, anInnerLast;
  const TopoDS_Shape anInner = Sweep (theSpine, theWires.Inner, theMode, theTolerance, false, anInnerFirst, anInnerLast);
  if (anInner.IsNull()) {
    return TopoDS_Shape();
  }

  // The tube by hand: both pipes' faces and the two ring caps in one shell.
  BRep_Builder aBuilder;
  TopoDS_Shell aShell;
  aBuilder.MakeShell (aShell);
  // Only the faces are taken over, so that the two pipes end up in a single shell.
  for (const TopoDS_Shape* aPipe : {&anOuter, &anInner}) {
    for (TopExp_Explorer anExp (*aPipe, TopAbs_FACE); anExp.More(); anExp.Next()) {
      aBuilder.Add (aShell, anExp.Current());
    }
  }
  const TopoDS_Face aStartCap = MakeCap (anOuterFirst, anInnerFirst);
  const TopoDS_Face anEndCap = MakeCap (anOuterLast, anInnerLast);
  if (aStartCap.IsNull() || anEndCap.IsNull()) {
    return TopoDS_Shape();
  }
  // The two caps are built alike but close opposite ends of the tube, so one of them is turned
  // round.
  aBuilder.Add (aShell, aStartCap.Reversed());
  aBuilder.Add (aShell, anEndCap);
  // BRep_Builder does not work out closedness, so the flag is set by hand.
  aShell.Closed (true);
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  aBuilder.Add (aSolid, aShell);
  return aSolid;
}

void IFCGGeom_SweptDisk::Convert (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcSweptDiskSolid& theSolid)
{
  Base_GeneratorV2& aGenerator = theDispatcher.Generator();
  // A disk without a hole would be swept instead of the tube, a whole curve instead of none.
  if (theSolid.InnerRadius && !(*theSolid.InnerRadius < theSolid.Radius)) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), THE_INNER_RADIUS_FAILURE);
    return;
  }
  // This runs before the directrix is known, so equal parameters fail even for a chain, which
  // otherwise ignores them.
  if (theSolid.StartParam && theSolid.EndParam && *theSolid.StartParam == *theSolid.EndParam) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), THE_EMPTY_RANGE_FAILURE);
    return;
  }
  Handle (Standard_Transient) aResult;
  if (!PasteEntity (aGenerator, theSolid.Directrix, aResult, theDispatcher.DriverContext())) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), THE_SPINE_FAILURE);
    return;
  }
  const IFCG_GeneratorContext* aContext = theDispatcher.GeneratorContext();
  // The same tolerance serves the repair of the spine and both sweep attempts; 1e-7 stands in when
  // there is no generator context.
  const double aTolerance = aContext ? aContext->FuzzyValue() : 1e-7;

  const Directrix aDirectrix = ConvertSweptDiskDirectrix (aResult, theSolid.StartParam, theSolid.EndParam, aTolerance);
  // The null test must come first, as the analyzer needs a shape to look at.
  if (aDirectrix.Spine.IsNull() || !BRepCheck_Analyzer (aDirectrix.Spine, true).IsValid()) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), THE_SPINE_FAILURE);
    return;
  }

  // Only the radii are converted here; StartParam and EndParam were used above as plain curve
  // parameters.
  const double aCoef = aGenerator.UnitCoef();
  boost::optional<double> anInnerRadius;
  if (theSolid.InnerRadius) {
    anInnerRadius = IFCGGeom_Helper::ConvertLength (*theSolid.InnerRadius, aCoef);
  }
  const DiskWires aWires = MakeDiskProfileWires (aDirectrix.Frame, IFCGGeom_Helper::ConvertLength (theSolid.Radius, aCoef), anInnerRadius);

  TopoDS_Shape aShape;
  try {
    // Only an exception leads to the second attempt with the other transition mode. A null shape
    // from this call skips it and is reported as a build failure below.
    aShape = MakePipeShell (aDirectrix.Spine, aWires, BRepBuilderAPI_RightCorner, aTolerance);
  } catch (const Standard_Failure&) {
    AddWarning (aGenerator, theDispatcher.Entity(), THE_CORNER_WARNING);
    // An error of this second sweep is left to the generator, which reports it.
    aShape = MakePipeShell (aDirectrix.Spine, aWires, BRepBuilderAPI_Transformed, aTolerance);
  }
  if (aShape.IsNull()) {
    AddFailMessage (aGenerator, theDispatcher.Entity(), THE_BUILD_FAILURE);
    return;
  }
  theDispatcher.Result() = new TopoDS_HShape (aShape);
}

}
}
