// Geometry handlers: trimmed and composite curves.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_Ifc2DCompositeCurve.hxx>
#include <IFCSchema_IfcCompositeCurve.hxx>
#include <IFCSchema_IfcTrimmedCurve.hxx>

namespace mirol {
namespace internal {

// Handlers for trimmed and composite curves; they answer false, post no message and leave Result()
// empty. The 2D composite curve has its own overload beside its supertype's.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcTrimmedCurve& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCompositeCurve& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_Ifc2DCompositeCurve& /*theEntity*/)
{
  return false;
}

}
}
