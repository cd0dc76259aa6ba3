// Geometry handlers: swept disk solids.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcSweptDiskSolid.hxx>

namespace mirol {
namespace internal {

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcSweptDiskSolid& /*theEntity*/)
{
  return false;
}

}
}
