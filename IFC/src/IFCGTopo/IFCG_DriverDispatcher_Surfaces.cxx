// Geometry handlers: elementary and swept surfaces.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_Surfaces.hxx>

#include <IFCSchema_IfcCylindricalSurface.hxx>
#include <IFCSchema_IfcPlane.hxx>
#include <IFCSchema_IfcSphericalSurface.hxx>
#include <IFCSchema_IfcSurfaceOfLinearExtrusion.hxx>
#include <IFCSchema_IfcSurfaceOfRevolution.hxx>
#include <IFCSchema_IfcToroidalSurface.hxx>

namespace mirol {
namespace internal {

// Converts planes, cylinders, spheres, tori and swept surfaces, each through its own function
// whose return value goes straight into Result(). No handler tests that value or adds a message,
// so a null return leaves the result empty. The converters receive the generator rather than a
// bare unit coefficient, together with the current entity.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcPlane& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertPlane (Generator(), theEntity, Entity());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCylindricalSurface& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertCylindricalSurface (Generator(), theEntity, Entity());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcSphericalSurface& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertSphericalSurface (Generator(), theEntity, Entity());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcToroidalSurface& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertToroidalSurface (Generator(), theEntity, Entity());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcSurfaceOfLinearExtrusion& theEntity)
{
  const auto aHold = Hold (theEntity);
  // The two swept surfaces also pass on the driver context, which the elementary ones do without.
  // Keep it when changing the call.
  Result() = ConvertSurfaceOfLinearExtrusion (Generator(), theEntity, Entity(), DriverContext());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcSurfaceOfRevolution& theEntity)
{
  // Held until the return, so the hold covers the whole conversion.
  const auto aHold = Hold (theEntity);
  Result() = ConvertSurfaceOfRevolution (Generator(), theEntity, Entity(), DriverContext());
  return false;
}

}
}
