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
  const Handle (IFCGGeom_Profile) aProfile = PasteProfile (theDispatcher, theSolid);
  if (aProfile.IsNull()) {
    Fail (theDispatcher, "Failed to convert profile for extruded area solid");
    return;
  }
  const TopoDS_Face aFace = IFCGTopo_Helper::MakeSweepFaceFromProfile (*aProfile, FaceTolerance (theDispatcher));
  if (aFace.IsNull()) {
    Fail (theDispatcher, "Failed to convert extruded area solid: couldn't create face from profile");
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
  TopoDS_Shape aPrism;
  try {
    BRepPrimAPI_MakePrism aMaker (aFace, aVector, false, true);
    if (aMaker.IsDone()) {
      aPrism = aMaker.Shape();
    }
  } catch (const Standard_Failure&) {
    aPrism.Nullify();
  }
  if (aPrism.IsNull()) {
    Fail (theDispatcher, "Failed to construct the extruded area solid");
    return;
  }
  theDispatcher.Result() = new TopoDS_HShape (Place (aPrism, theSolid, aCoef));
}

void IFCGGeom_SweptSolid::Convert (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcRevolvedAreaSolid& theSolid)
{
  const Handle (IFCGGeom_Profile) aProfile = PasteProfile (theDispatcher, theSolid);
  if (aProfile.IsNull()) {
    Fail (theDispatcher, "Failed to convert the profile for revolved area solid");
    return;
  }
  const TopoDS_Face aFace = IFCGTopo_Helper::MakeSweepFaceFromProfile (*aProfile, FaceTolerance (theDispatcher));
  if (aFace.IsNull()) {
    Fail (theDispatcher, "Failed to convert the profile for revolved area solid");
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
  TopoDS_Shape aRevolution;
  try {
    if (isFullTurn) {
      BRepPrimAPI_MakeRevol aMaker (aFace, anAxis, false);
      if (aMaker.IsDone()) {
        aRevolution = aMaker.Shape();
      }
    } else {
      BRepPrimAPI_MakeRevol aMaker (aFace, anAxis, anAngle, false);
      if (aMaker.IsDone()) {
        aRevolution = aMaker.Shape();
      }
    }
  } catch (const Standard_Failure&) {
    aRevolution.Nullify();
  }
  if (aRevolution.IsNull()) {
    Fail (theDispatcher, "Failed to construct the revolved area solid");
    return;
  }
  theDispatcher.Result() = new TopoDS_HShape (Place (aRevolution, theSolid, aCoef));
}

}
}
