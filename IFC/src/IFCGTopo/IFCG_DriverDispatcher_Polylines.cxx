// Geometry handler: polylines.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_Polyline.hxx>
#include <IFCG_Paste.hxx>

#include <IFCSchema_IfcPolyline.hxx>

namespace mirol {
namespace internal {

// Converts a polyline to a chain scaled by the unit coefficient. A null chain is reported with the
// text left in anError, and Result() is then not assigned.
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

}
}
