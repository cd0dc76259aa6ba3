// Geometry handlers: lines, conics and polylines.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_Curves.hxx>
#include <IFCGGeom_Polyline.hxx>
#include <IFCG_Paste.hxx>

#include <IFCSchema_IfcCircle.hxx>
#include <IFCSchema_IfcEllipse.hxx>
#include <IFCSchema_IfcIndexedPolyCurve.hxx>
#include <IFCSchema_IfcLine.hxx>
#include <IFCSchema_IfcPolyline.hxx>

namespace mirol {
namespace internal {

// Three outcomes are possible: a curve is stored; a null curve with anError set is reported
// against the entity; a null curve without a message passes silently. Result() changes only in the
// first case.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcLine& theEntity)
{
  const auto aHeld = Hold (theEntity);
  // Must start as null, since a non-null pointer after the call is what marks a failure to report.
  const char* anError = nullptr;
  Handle (Standard_Transient) aCurve = IFCGGeom_Curves::ConvertLine (*aHeld, Generator().UnitCoef(), anError);
  if (!aCurve.IsNull()) {
    Result() = aCurve;
  } else if (anError != nullptr) {
    AddFailMessage (Generator(), Entity(), anError);
  }
  return false;
}

// Follows the line handler's rules: a returned curve wins, and anError is looked at only when the
// curve is null.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCircle& theEntity)
{
  const auto aHeld = Hold (theEntity);
  const char* anError = nullptr;
  Handle (Standard_Transient) aCurve = IFCGGeom_Curves::ConvertCircle (*aHeld, Generator().UnitCoef(), anError);
  if (!aCurve.IsNull()) {
    Result() = aCurve;
  } else if (anError != nullptr) {
    AddFailMessage (Generator(), Entity(), anError);
  }
  return false;
}

// UnitCoef() is handed to the converter, so no scaling is done on the returned ellipse here.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcEllipse& theEntity)
{
  const auto aHeld = Hold (theEntity);
  const char* anError = nullptr;
  Handle (Standard_Transient) aCurve = IFCGGeom_Curves::ConvertEllipse (*aHeld, Generator().UnitCoef(), anError);
  if (!aCurve.IsNull()) {
    Result() = aCurve;
  } else if (anError != nullptr) {
    AddFailMessage (Generator(), Entity(), anError);
  }
  return false;
}

// Differs from the other handlers here in two ways: the converter also takes the driver context,
// by pointer, and a null chain is reported in every case, without first testing anError.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcPolyline& theEntity)
{
  const auto aHeld = Hold (theEntity);
  const char* anError = nullptr;
  Handle (Standard_Transient) aChain = ConvertPolyline (*aHeld, Generator().UnitCoef(), anError, &DriverContext());
  if (aChain.IsNull()) {
    AddFailMessage (Generator(), Entity(), anError);
  } else {
    Result() = aChain;
  }
  return false;
}

// Back to the optional message: a null curve is reported only if the converter supplied a text.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcIndexedPolyCurve& theEntity)
{
  const auto aHeld = Hold (theEntity);
  const char* anError = nullptr;
  Handle (Standard_Transient) aCurve = IFCGGeom_Curves::ConvertIndexedPolyCurve (*aHeld, Generator().UnitCoef(), anError);
  if (!aCurve.IsNull()) {
    Result() = aCurve;
  } else if (anError != nullptr) {
    AddFailMessage (Generator(), Entity(), anError);
  }
  return false;
}

}
}
