// Geometry handlers: mapped items.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcMappedItem.hxx>

namespace mirol {
namespace internal {

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcMappedItem& /*theEntity*/)
{
  return false;
}

}
}
