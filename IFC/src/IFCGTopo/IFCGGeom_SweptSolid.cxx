// Extruded and revolved area solids.
#include <IFCGGeom_SweptSolid.hxx>

#include <IFCGGeom_Helper.hxx>
#include <IFCGGeom_Profile.hxx>
#include <IFCGTopo_Helper.hxx>
#include <IFCG_DriverDispatcher.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcAxis1Placement.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcDirection.hxx>
#include <IFCSchema_IfcExtrudedAreaSolid.hxx>
#include <IFCSchema_IfcProfileDef.hxx>
#include <IFCSchema_IfcRevolvedAreaSolid.hxx>

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_HShape.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>

#include <cmath>

namespace mirol {
namespace internal {

namespace {

//! The profile of theSolid, or null (the caller reports).
Handle (IFCGGeom_Profile) PasteProfile (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcSweptAreaSolid& theSolid)
{
  Handle (Standard_Transient) aResult;
  if (!PasteEntity (theDispatcher.Generator(), theSolid.SweptArea, aResult, theDispatcher.DriverContext())) {
    return nullptr;
  }
  return Handle (IFCGGeom_Profile)::DownCast (aResult);
}

//! The profile-face tolerance: the generator's fuzzy value in millimetres.
double FaceTolerance (IFCG_DriverDispatcher& theDispatcher)
{
  const IFCG_GeneratorContext* aContext = theDispatcher.GeneratorContext();
  const double aFuzzy = aContext ? aContext->FuzzyValue() : 1e-7;
  return aFuzzy * theDispatcher.Generator().UnitCoef();
}

void Fail (IFCG_DriverDispatcher& theDispatcher, const char* theText)
{
  AddFailMessage (theDispatcher.Generator(), theDispatcher.Entity(), theText);
}

//! The face of theSolid's profile, to be swept; null (after reporting theProfileFailure when
//! the profile does not convert, theFaceFailure when it gives no face) when there is none.
TopoDS_Face MakeSweptFace (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcSweptAreaSolid& theSolid,
                           const char* theProfileFailure, const char* theFaceFailure)
{
  const Handle (IFCGGeom_Profile) aProfile = PasteProfile (theDispatcher, theSolid);
  if (aProfile.IsNull()) {
    Fail (theDispatcher, theProfileFailure);
    return TopoDS_Face();
  }
  const TopoDS_Face aFace = IFCGTopo_Helper::MakeSweepFaceFromProfile (*aProfile, FaceTolerance (theDispatcher));
  if (aFace.IsNull()) {
    Fail (theDispatcher, theFaceFailure);
  }
  return aFace;
}

//! What theMaker built, null when it is not done.
TopoDS_Shape ShapeOf (BRepBuilderAPI_MakeShape& theMaker)
{
  return theMaker.IsDone() ? theMaker.Shape() : TopoDS_Shape();
}

//! Stores as the result the shape that theSweep () builds (null when it cannot, or throws),
//! placed by theSolid's Position; reports theFailure when there is none.
template <class Sweep>
void StoreSweep (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcSweptAreaSolid& theSolid, double theUnitCoef,
                 const char* theFailure, const Sweep& theSweep)
{
  TopoDS_Shape aShape;
  try {
    aShape = theSweep();
  } catch (const Standard_Failure&) {
    aShape.Nullify();
  }
  if (aShape.IsNull()) {
    Fail (theDispatcher, theFailure);
    return;
  }
  theDispatcher.Result() = new TopoDS_HShape (IFCGGeom_SweptSolid::Place (aShape, theSolid, theUnitCoef));
}

}

TopoDS_Shape IFCGGeom_SweptSolid::Place (const TopoDS_Shape& theShape, const IFCSchema_IfcSweptAreaSolid& theSolid,
                                         double theUnitCoef)
{
  if (!theSolid.Position || !*theSolid.Position) {
    return theShape;
  }
  const gp_Ax2 anAxes = IFCGGeom_Helper::Convert3DPlacement (**theSolid.Position, theUnitCoef);
  gp_Trsf aTrsf;
  aTrsf.SetTransformation (gp_Ax3 (anAxes), gp_Ax3 (gp::XOY()));
  return BRepBuilderAPI_Transform (theShape, aTrsf, false).Shape();
}

void IFCGGeom_SweptSolid::Convert (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcExtrudedAreaSolid& theSolid)
{
  const TopoDS_Face aFace = MakeSweptFace (theDispatcher, theSolid, "Failed to convert profile for extruded area solid",
                                           "Failed to convert extruded area solid: couldn't create face from profile");
  if (aFace.IsNull()) {
    return;
  }
  if (!theSolid.ExtrudedDirection) {
    Fail (theDispatcher, "Missing attribute: ExtrudedDirection");
    return;
  }
  const double aCoef = theDispatcher.Generator().UnitCoef();
  const double aLength = theSolid.Depth * aCoef;
  if (!IFCGGeom_Helper::IsLengthInRange (aLength)) {
    Fail (theDispatcher, "Failed to construct the extruded area solid");
    return;
  }
  const gp_Vec aVector = gp_Vec (IFCGGeom_Helper::Convert3DDirection (*theSolid.ExtrudedDirection)) * aLength;
  StoreSweep (theDispatcher, theSolid, aCoef, "Failed to construct the extruded area solid", [&] {
    BRepPrimAPI_MakePrism aMaker (aFace, aVector, false, true);
    return ShapeOf (aMaker);
  });
}

void IFCGGeom_SweptSolid::Convert (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcRevolvedAreaSolid& theSolid)
{
  const TopoDS_Face aFace = MakeSweptFace (theDispatcher, theSolid, "Failed to convert the profile for revolved area solid",
                                           "Failed to convert the profile for revolved area solid");
  if (aFace.IsNull()) {
    return;
  }
  if (!theSolid.Axis) {
    Fail (theDispatcher, "Missing attribute: Axis");
    return;
  }
  const double aCoef = theDispatcher.Generator().UnitCoef();
  const gp_Ax1 anAxis = IFCGGeom_Helper::ConvertAxis1Placement (*theSolid.Axis, aCoef);
  const double anAngle = theSolid.Angle * theDispatcher.Generator().AngleCoef();
  if (!std::isfinite (anAngle)) {
    Fail (theDispatcher, "Failed to construct the revolved area solid");
    return;
  }
  // An angle of a full turn or more (either way) is one full turn; the maker is never given
  // more, as it would wind the profile round that many times.
  const bool isFullTurn = std::abs (anAngle) >= 2.0 * M_PI;
  StoreSweep (theDispatcher, theSolid, aCoef, "Failed to construct the revolved area solid", [&] {
    if (isFullTurn) {
      BRepPrimAPI_MakeRevol aMaker (aFace, anAxis, false);
      return ShapeOf (aMaker);
    }
    BRepPrimAPI_MakeRevol aMaker (aFace, anAxis, anAngle, false);
    return ShapeOf (aMaker);
  });
}

}
}
