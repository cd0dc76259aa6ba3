// Geometry handlers: swept disk solids.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_SweptDisk.hxx>

#include <IFCSchema_IfcSweptDiskSolid.hxx>

namespace mirol {
namespace internal {

// Holds the swept disk solid while its converter runs; the converter gets the dispatcher itself,
// and Result() is not set here.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcSweptDiskSolid& theEntity)
{
  const auto aHeld = Hold (theEntity);
  IFCGGeom_SweptDisk::Convert (*this, *aHeld);
  return false;
}

}
}
