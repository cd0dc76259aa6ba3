// Geometry handlers: boolean results.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcBooleanClippingResult.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>

namespace mirol {
namespace internal {

// Handlers for boolean and clipping results; they answer false and store nothing in Result(), so
// pasting either class gives an empty handle.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBooleanResult& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBooleanClippingResult& /*theEntity*/)
{
  return false;
}

}
}
