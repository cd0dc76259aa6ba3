#include <IFCGGeom_OpenProfiles.hxx>

#include <IFCGGeom_CurveProfile.hxx>
#include <IFCGGeom_Helper.hxx>

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorV2.hxx>
#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <IFCGTopo_PlanarFace.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcArbitraryOpenProfileDef.hxx>
#include <IFCSchema_IfcBoundedCurve.hxx>
#include <IFCSchema_IfcCenterLineProfileDef.hxx>

#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>

#include <tuple>

namespace mirol {
namespace internal {

namespace {

const char* const THE_OFFSET_FAILURE = "Failed to convert centerline profile: couldn't create offsets";

//! Pastes the Curve of theProfile and gives its profile curves; false (after reporting)
//! when it is null or cannot be pasted.
bool PasteProfileCurve (Base_GeneratorV2& theGenerator, const IFCSchema_IfcArbitraryOpenProfileDef& theProfile,
                        const boost::intrusive_ptr<Base_HandledObject>& theEntity, Base_GDriverContext& theContext,
                        IFCGGeom_Profile::CurveList& theCurves)
{
  if (!theProfile.Curve) {
    AddFailMessage (theGenerator, theEntity, "Missing attribute: Curve");
    return false;
  }
  Handle (Standard_Transient) aResult;
  if (!PasteEntity (theGenerator, theProfile.Curve, aResult, theContext)) {
    AddFailMessage (theGenerator, theEntity, "Failed to convert the curve for a profile");
    return false;
  }
  theCurves = MakeProfileFromCurves (aResult, theGenerator.UnitCoef());
  return true;
}

gp_Pnt StartPoint (const Handle (Geom_Curve)& theCurve)
{
  return theCurve->Value (theCurve->FirstParameter());
}

gp_Pnt EndPoint (const Handle (Geom_Curve)& theCurve)
{
  return theCurve->Value (theCurve->LastParameter());
}

//! True when theTest holds for the tangents at the end of one curve of theCurves and at the
//! start of the next, at some joint.
template <class Test>
bool AnyJoint (const IFCGGeom_Profile::CurveList& theCurves, const Test& theTest)
{
  for (std::size_t i = 1; i < theCurves.size(); ++i) {
    gp_Pnt aPoint;
    gp_Vec anEndTangent, aStartTangent;
    theCurves[i - 1]->D1 (theCurves[i - 1]->LastParameter(), aPoint, anEndTangent);
    theCurves[i]->D1 (theCurves[i]->FirstParameter(), aPoint, aStartTangent);
    if (theTest (anEndTangent, aStartTangent)) {
      return true;
    }
  }
  return false;
}

//! True when two consecutive curves of theCurves meet at an angle (their tangents at the
//! joint more than 1e-12 rad apart).
bool HasCorner (const IFCGGeom_Profile::CurveList& theCurves)
{
  return AnyJoint (theCurves, [] (const gp_Vec& theEnd, const gp_Vec& theStart) {
    return theEnd.Angle (theStart) > 1e-12;
  });
}

//! True when the centre line turns back on itself at a joint of two consecutive curves (their
//! tangents there opposite within 1e-9 rad): the two sides of such a line overlap, and the
//! wire offset of Open CASCADE dereferences a null pointer on it.
bool HasFoldBack (const IFCGGeom_Profile::CurveList& theCurves)
{
  return AnyJoint (theCurves, [] (const gp_Vec& theEnd, const gp_Vec& theStart) {
    return theEnd.Magnitude() > gp::Resolution() && theStart.Magnitude() > gp::Resolution()
        && theEnd.Angle (theStart) > M_PI - 1e-9;
  });
}

//! The curves of the edges of theShape's wires, in wire order, each trimmed to its edge and
//! turned the way the edge runs in its wire; each reversed once more when theReverse.
IFCGGeom_Profile::CurveList WireCurves (const TopoDS_Shape& theShape, bool theReverse)
{
  IFCGGeom_Profile::CurveList aCurves;
  for (TopExp_Explorer aWires (theShape, TopAbs_WIRE); aWires.More(); aWires.Next()) {
    for (BRepTools_WireExplorer anEdges (TopoDS::Wire (aWires.Current())); anEdges.More(); anEdges.Next()) {
      const TopoDS_Edge& anEdge = anEdges.Current();
      double aFirst = 0.0, aLast = 0.0;
      const Handle (Geom_Curve) aBasis = BRep_Tool::Curve (anEdge, aFirst, aLast);
      if (aBasis.IsNull()) {
        continue;
      }
      Handle (Geom_Curve) aCurve = new Geom_TrimmedCurve (aBasis, aFirst, aLast, true, true);
      const bool isReversed = anEdge.Orientation() == TopAbs_REVERSED;
      if (isReversed != theReverse) {
        aCurve = aCurve->Reversed();
      }
      aCurves.push_back (aCurve);
    }
  }
  return aCurves;
}

//! The cap from theFrom to theTo.
Handle (Geom_Curve) MakeCap (const gp_Pnt& theFrom, const gp_Pnt& theTo)
{
  return new Geom_TrimmedCurve (MakeLine (theFrom, gp_Vec (theFrom, theTo)), 0.0, theFrom.Distance (theTo), true, true);
}

}

Handle (Geom_Line) MakeLine (const gp_Pnt& thePoint, const gp_Vec& theVector)
{
  return new Geom_Line (thePoint, gp_Dir (theVector));
}

std::pair<IFCGGeom_Profile::CurveList, IFCGGeom_Profile::CurveList>
    MakeCenterLineOffsetCurves (const IFCGGeom_Profile::CurveList& theCurves, double theHalfThickness)
{
  std::pair<IFCGGeom_Profile::CurveList, IFCGGeom_Profile::CurveList> aSides;
  const TopoDS_Wire aWire = MakeWireFromCurves (theCurves, false);
  if (aWire.IsNull()) {
    return aSides;
  }
  BRepOffsetAPI_MakeOffset anOffset (aWire, GeomAbs_Intersection, true);
  anOffset.Perform (-theHalfThickness, 0.0);
  if (!anOffset.IsDone()) {
    return aSides;
  }
  const TopoDS_Shape aLeft = anOffset.Shape();
  anOffset.Perform (theHalfThickness, 0.0);
  if (!anOffset.IsDone()) {
    return aSides;
  }
  const TopoDS_Shape aRight = anOffset.Shape();
  // The edges in the order of their wires: the shapes' own iteration order need not be it.
  IFCGGeom_Profile::CurveList aA = WireCurves (aLeft, false);
  IFCGGeom_Profile::CurveList aB = WireCurves (aRight, true);
  if (aA.empty() || aB.empty()) {
    return aSides;
  }
  aSides.first = std::move (aA);
  aSides.second = std::move (aB);
  return aSides;
}

Handle (IFCGGeom_Profile) ConvertOpenProfile (Base_GeneratorV2& theGenerator,
                                              const IFCSchema_IfcArbitraryOpenProfileDef& theProfile,
                                              const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                              Base_GDriverContext& theContext)
{
  IFCGGeom_Profile::CurveList aCurves;
  if (!PasteProfileCurve (theGenerator, theProfile, theEntity, theContext, aCurves)) {
    return Handle (IFCGGeom_Profile)();
  }
  if (aCurves.empty()) {
    AddFailMessage (theGenerator, theEntity, "Failed to convert the curve to profile for a profile");
    return Handle (IFCGGeom_Profile)();
  }
  return new IFCGGeom_Profile (aCurves, IFCGGeom_Profile::LoopList());
}

Handle (IFCGGeom_Profile) ConvertCenterLineProfile (Base_GeneratorV2& theGenerator,
                                                    const IFCSchema_IfcCenterLineProfileDef& theProfile,
                                                    const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                                    Base_GDriverContext& theContext)
{
  IFCGGeom_Profile::CurveList aCenterLine;
  if (!PasteProfileCurve (theGenerator, theProfile, theEntity, theContext, aCenterLine)) {
    return Handle (IFCGGeom_Profile)();
  }
  const double h = IFCGGeom_Helper::ConvertLength (theProfile.Thickness, theGenerator.UnitCoef()) * 0.5;
  if (!(h > 0.0)) {
    // No outline: both sides would run on the centre line and the caps have no length.
    AddFailMessage (theGenerator, theEntity, THE_OFFSET_FAILURE);
    return Handle (IFCGGeom_Profile)();
  }

  if (HasFoldBack (aCenterLine)) {
    AddFailMessage (theGenerator, theEntity, THE_OFFSET_FAILURE);
    return Handle (IFCGGeom_Profile)();
  }
  IFCGGeom_Profile::CurveList aA, aB;
  if (HasCorner (aCenterLine)) {
    std::tie (aA, aB) = MakeCenterLineOffsetCurves (aCenterLine, h);
  } else {
    // Each curve offset on its own; Geom_OffsetCurve works on a copy of the curve.
    for (const Handle (Geom_Curve)& aCurve : aCenterLine) {
      aA.push_back (new Geom_OffsetCurve (aCurve, h, gp_Dir (0.0, 0.0, 1.0), false));
      const Handle (Geom_Curve) aLeft = new Geom_OffsetCurve (aCurve, h, gp_Dir (0.0, 0.0, -1.0), false);
      aB.push_back (aLeft->Reversed());
    }
  }
  if (aA.empty() || aB.empty()) {
    AddFailMessage (theGenerator, theEntity, THE_OFFSET_FAILURE);
    return Handle (IFCGGeom_Profile)();
  }

  // Along side A, across the far end, back along side B, across the near end.
  IFCGGeom_Profile::CurveList anOutline;
  anOutline.reserve (aA.size() + aB.size() + 2);
  anOutline.insert (anOutline.end(), aA.begin(), aA.end());
  anOutline.push_back (MakeCap (EndPoint (aA.back()), StartPoint (aB.back())));
  anOutline.insert (anOutline.end(), aB.rbegin(), aB.rend());
  anOutline.push_back (MakeCap (EndPoint (aB.front()), StartPoint (aA.front())));
  return new IFCGGeom_Profile (anOutline, IFCGGeom_Profile::LoopList());
}

}
}
