// Geometry handlers: trimmed and composite curves.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_CompositeCurve.hxx>

#include <IFCSchema_Ifc2DCompositeCurve.hxx>
#include <IFCSchema_IfcCompositeCurve.hxx>
#include <IFCSchema_IfcTrimmedCurve.hxx>

namespace mirol {
namespace internal {

// A null curve leaves Result() as it was, and no failure message is added at this level.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcTrimmedCurve& theEntity)
{
  const auto aHeld = Hold (theEntity);
  Handle (Standard_Transient) aCurve = IFCGGeom_CompositeCurve::ConvertTrimmedCurve (Generator(), Entity(), *aHeld);
  if (!aCurve.IsNull()) {
    Result() = aCurve;
  }
  return false;
}

// Unlike the trimmed curve, the composite conversion also needs the driver context. A null chain
// again leaves Result() untouched.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCompositeCurve& theEntity)
{
  const auto aHeld = Hold (theEntity);
  Handle (Standard_Transient) aChain =
      IFCGGeom_CompositeCurve::ConvertCompositeCurve (Generator(), Entity(), *aHeld, DriverContext());
  if (!aChain.IsNull()) {
    Result() = aChain;
  }
  return false;
}

// The cast selects the IfcCompositeCurve overload; without it the call would resolve to this same
// method and recurse without end.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_Ifc2DCompositeCurve& theEntity)
{
  // The 2D composite is a composite curve of its own class, converted the same way.
  return VisitEnter (static_cast<const IFCSchema_IfcCompositeCurve&> (theEntity));
}

}
}
