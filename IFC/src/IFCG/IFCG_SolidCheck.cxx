#include <IFCG_SolidCheck.hxx>

#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcCsgPrimitive3D.hxx>
#include <IFCSchema_IfcSweptAreaSolid.hxx>
#include <IFCSchema_IfcSweptDiskSolid.hxx>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>

#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>

namespace mirol {
namespace internal {

namespace {

//! The share of the cube of the box diagonal above which the solids surely enclose a volume.
constexpr double THE_RELATIVE_VOLUME = 1e-9;

//! The mean thickness (volume over surface area, mm) below which the solids count as empty:
//! a long thin member (a strip 100 km long, a cable) encloses little of its box and is still
//! a solid.
constexpr double THE_MIN_THICKNESS = 1e-6;

bool IsInside (TopAbs_Orientation theOrientation)
{
  return theOrientation == TopAbs_FORWARD || theOrientation == TopAbs_REVERSED;
}

bool IsLine (const Handle (Geom_Curve)& theCurve)
{
  if (const auto* aTrimmed = dynamic_cast<const Geom_TrimmedCurve*> (theCurve.get())) {
    return dynamic_cast<const Geom_Line*> (aTrimmed->BasisCurve().get()) != nullptr;
  }
  return dynamic_cast<const Geom_Line*> (theCurve.get()) != nullptr;
}

//! The share of the volume that theFace (taken FORWARD) adds: a third of its plane's offset
//! from theOrigin (a point near the solid, against rounding) times its signed area, the normal part of half the sum of the cross
//! products of its edges' ends. That is the integral the numeric integration takes over the
//! face's domain, exact here: the domain is bounded by the projections of the straight edges
//! onto the plane. False when the face is not on a plane, is not bounded by its edges, or has
//! an edge that is not a straight segment or is not oriented inside it.
bool PlanarFaceVolume (const TopoDS_Face& theFace, const gp_XYZ& theOrigin, double& theVolume)
{
  if (BRep_Tool::NaturalRestriction (theFace)) {
    return false;
  }
  TopLoc_Location aLocation;
  const Handle (Geom_Surface)& aSurface = BRep_Tool::Surface (theFace, aLocation);
  const auto* aPlane = dynamic_cast<const Geom_Plane*> (aSurface.get());
  if (aPlane == nullptr) {
    return false;
  }
  gp_Pln aPln = aPlane->Pln();
  if (!aLocation.IsIdentity()) {
    aPln.Transform (aLocation.Transformation());
  }
  const gp_XYZ aNormal = aPln.Axis().Direction().XYZ();
  gp_XYZ anArea (0.0, 0.0, 0.0);
  bool hasEdge = false;
  for (TopExp_Explorer anExp (theFace.Oriented (TopAbs_FORWARD), TopAbs_EDGE); anExp.More(); anExp.Next()) {
    const TopoDS_Edge& anEdge = TopoDS::Edge (anExp.Current());
    if (!IsInside (anEdge.Orientation()) || BRep_Tool::Degenerated (anEdge)) {
      return false;
    }
    TopLoc_Location anEdgeLocation;
    double aFirst = 0.0, aLast = 0.0;
    const Handle (Geom_Curve)& aCurve = BRep_Tool::Curve (anEdge, anEdgeLocation, aFirst, aLast);
    if (aCurve.IsNull() || !IsLine (aCurve)) {
      return false;
    }
    gp_Pnt aStart = aCurve->Value (aFirst);
    gp_Pnt anEnd = aCurve->Value (aLast);
    if (!anEdgeLocation.IsIdentity()) {
      aStart.Transform (anEdgeLocation.Transformation());
      anEnd.Transform (anEdgeLocation.Transformation());
    }
    if (anEdge.Orientation() == TopAbs_REVERSED) {
      std::swap (aStart, anEnd);
    }
    anArea += (aStart.XYZ() - theOrigin) ^ (anEnd.XYZ() - theOrigin);
    hasEdge = true;
  }
  if (!hasEdge) {
    return false;
  }
  theVolume = (aPln.Location().XYZ() - theOrigin).Dot (aNormal) * anArea.Dot (aNormal) / 6.0;
  return std::isfinite (theVolume);
}

//! The volume of theSolid as BRepGProp::VolumeProperties with only closed shells finds it
//! (each distinct closed shell, each FORWARD or REVERSED face of it), when every such face
//! is planar with straight edges; false otherwise.
bool PlanarSolidVolume (const TopoDS_Shape& theSolid, double& theVolume)
{
  double aVolume = 0.0;
  gp_XYZ anOrigin (0.0, 0.0, 0.0);
  TopExp_Explorer aVertexExp (theSolid, TopAbs_VERTEX);
  if (aVertexExp.More()) {
    anOrigin = BRep_Tool::Pnt (TopoDS::Vertex (aVertexExp.Current())).XYZ();
  }
  TopTools_MapOfShape aShells;
  for (TopExp_Explorer aShellExp (theSolid, TopAbs_SHELL); aShellExp.More(); aShellExp.Next()) {
    const TopoDS_Shape& aShell = aShellExp.Current();
    if (!aShells.Add (aShell) || !BRep_Tool::IsClosed (aShell)) {
      continue;
    }
    for (TopExp_Explorer aFaceExp (aShell, TopAbs_FACE); aFaceExp.More(); aFaceExp.Next()) {
      const TopoDS_Face& aFace = TopoDS::Face (aFaceExp.Current());
      if (!IsInside (aFace.Orientation())) {
        continue;
      }
      double aFaceVolume = 0.0;
      if (!PlanarFaceVolume (aFace, anOrigin, aFaceVolume)) {
        return false;
      }
      aVolume += aFace.Orientation() == TopAbs_REVERSED ? -aFaceVolume : aFaceVolume;
    }
  }
  theVolume = aVolume;
  return true;
}

}

double IFCG_SolidVolume (const TopoDS_Shape& theSolid)
{
  double aVolume = 0.0;
  if (PlanarSolidVolume (theSolid, aVolume)) {
    return aVolume;
  }
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theSolid, aProps, Standard_True);
  return aProps.Mass();
}

IFCG_SolidState IFCG_CheckSolids (const TopoDS_Shape& theShape)
{
  if (theShape.IsNull()) {
    return IFCG_SolidState::NoSolid;
  }
  double aTotal = 0.0;
  double aSmallest = 0.0;
  bool hasSolid = false;
  for (TopExp_Explorer anExp (theShape, TopAbs_SOLID); anExp.More(); anExp.Next()) {
    const double aVolume = IFCG_SolidVolume (anExp.Current());
    if (!hasSolid || aVolume < aSmallest) {
      aSmallest = aVolume;
    }
    aTotal += aVolume;
    hasSolid = true;
  }
  if (!hasSolid) {
    return IFCG_SolidState::NoSolid;
  }
  Bnd_Box aBox;
  BRepBndLib::Add (theShape, aBox, Standard_False);
  const double aDiagonal = aBox.IsVoid() ? 0.0 : std::sqrt (aBox.SquareExtent());
  double aBound = THE_RELATIVE_VOLUME * aDiagonal * aDiagonal * aDiagonal;
  if (!std::isfinite (aTotal) || !std::isfinite (aSmallest)) {
    return IFCG_SolidState::Degenerate;
  }
  if (!(aTotal > aBound) || aSmallest < -aBound) {
    // Small against the box: measured against the surface instead (only here, it costs an
    // integration more).
    GProp_GProps anAreaProps;
    BRepGProp::SurfaceProperties (theShape, anAreaProps, Standard_True);
    const double anAreaBound = THE_MIN_THICKNESS * std::abs (anAreaProps.Mass());
    if (std::isfinite (anAreaBound) && anAreaBound < aBound) {
      aBound = anAreaBound;
    }
  }
  if (aSmallest < -aBound) {
    return IFCG_SolidState::InsideOut;
  }
  if (!(aTotal > aBound)) {
    return IFCG_SolidState::Degenerate;
  }
  return IFCG_SolidState::Valid;
}

namespace {

bool IsSolidClass (const IFCSchema_BaseEntity& theEntity)
{
  return dynamic_cast<const IFCSchema_IfcSweptAreaSolid*> (&theEntity) != nullptr
         || dynamic_cast<const IFCSchema_IfcSweptDiskSolid*> (&theEntity) != nullptr
         || dynamic_cast<const IFCSchema_IfcCsgPrimitive3D*> (&theEntity) != nullptr
         || dynamic_cast<const IFCSchema_IfcBooleanResult*> (&theEntity) != nullptr;
}

}

bool IFCG_IsSolidItem (const IFCSchema_BaseEntity& theEntity)
{
  // Asked of every pasted entity: the answer depends on the class alone, so each thread
  // keeps the last answer per slot of a small table keyed by the class's type_info (a
  // miss, or two classes on one slot, only repeats the casts).
  struct Entry
  {
    const std::type_info* Type;
    bool IsSolid;
  };
  thread_local std::array<Entry, 64> aCache {};
  const std::type_info& aType = typeid (theEntity);
  Entry& anEntry = aCache[(reinterpret_cast<std::uintptr_t> (&aType) >> 4) % aCache.size()];
  if (anEntry.Type != &aType) {
    anEntry.Type = &aType;
    anEntry.IsSolid = IsSolidClass (theEntity);
  }
  return anEntry.IsSolid;
}

const char* IFCG_SolidFailureText (IFCG_SolidState theState)
{
  switch (theState) {
    case IFCG_SolidState::Degenerate:
      return "The solid has no volume";
    case IFCG_SolidState::InsideOut:
      return "The solid is inside out (negative volume)";
    default:
      return nullptr;
  }
}

IFCG_ToolDriverContext::~IFCG_ToolDriverContext() = default;

bool IFCG_ChecksSolids (const Base_GDriverContext& theContext)
{
  return dynamic_cast<const IFCG_ToolDriverContext*> (&theContext) == nullptr;
}

}
}
