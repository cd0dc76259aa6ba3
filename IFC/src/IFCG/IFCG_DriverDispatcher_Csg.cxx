// Geometry handlers: CSG primitives.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcBlock.hxx>
#include <IFCSchema_IfcRectangularPyramid.hxx>
#include <IFCSchema_IfcRightCircularCone.hxx>
#include <IFCSchema_IfcRightCircularCylinder.hxx>

namespace mirol {
namespace internal {

// Handlers for the block, pyramid, cone and cylinder primitives. They answer false with Result()
// left empty, and the solid check in IFCG_DriverApplier runs only on a result that is not null, so
// it is skipped here.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBlock& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRectangularPyramid& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRightCircularCone& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRightCircularCylinder& /*theEntity*/)
{
  return false;
}

}
}
