#include <IFCG_SolidCheck.hxx>

#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcCsgPrimitive3D.hxx>
#include <IFCSchema_IfcSweptAreaSolid.hxx>
#include <IFCSchema_IfcSweptDiskSolid.hxx>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>

namespace mirol {
namespace internal {

namespace {

//! The share of the cube of the box diagonal above which the solids surely enclose a volume.
constexpr double THE_RELATIVE_VOLUME = 1e-9;

//! The mean thickness (volume over surface area, mm) below which the solids count as empty:
//! a long thin member (a strip 100 km long, a cable) encloses little of its box and is still
//! a solid.
constexpr double THE_MIN_THICKNESS = 1e-6;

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
    GProp_GProps aProps;
    BRepGProp::VolumeProperties (anExp.Current(), aProps, Standard_True);
    const double aVolume = aProps.Mass();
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
