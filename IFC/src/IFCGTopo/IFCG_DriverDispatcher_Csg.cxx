// Geometry handlers: CSG primitives (the solids are built by IFCGGeom_Csg).
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_Csg.hxx>
#include <IFCSchema_IfcBlock.hxx>
#include <IFCSchema_IfcRectangularPyramid.hxx>
#include <IFCSchema_IfcRightCircularCone.hxx>
#include <IFCSchema_IfcRightCircularCylinder.hxx>

#include <TopoDS_HShape.hxx>

namespace mirol {
namespace internal {

namespace {

// Result() holds a transient handle, which a TopoDS_Shape is not, so the solid is wrapped in a
// TopoDS_HShape. A null solid leaves theResult unchanged, which is how a failed primitive shows up
// in the handlers below.
void StoreSolid (const TopoDS_Shape& theSolid, Handle (Standard_Transient)& theResult)
{
  if (!theSolid.IsNull()) {
    theResult = new TopoDS_HShape (theSolid);
  }
}

}

// Result() is passed by reference, so StoreSolid writes the dispatcher's own result.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBlock& theEntity)
{
  const auto aHeld = Hold (theEntity);
  StoreSolid (IFCGGeom_Csg::MakeBlock (*aHeld, Generator(), Entity()), Result());
  return false;
}

// The solid is built from the held entity, and aHeld stays alive until StoreSolid has finished.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRectangularPyramid& theEntity)
{
  const auto aHeld = Hold (theEntity);
  StoreSolid (IFCGGeom_Csg::MakeRectangularPyramid (*aHeld, Generator(), Entity()), Result());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRightCircularCone& theEntity)
{
  const auto aHeld = Hold (theEntity);
  StoreSolid (IFCGGeom_Csg::MakeRightCircularCone (*aHeld, Generator(), Entity()), Result());
  return false;
}

// Returns false for a stored solid and for a null one alike; only Result() tells them apart.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRightCircularCylinder& theEntity)
{
  const auto aHeld = Hold (theEntity);
  StoreSolid (IFCGGeom_Csg::MakeRightCircularCylinder (*aHeld, Generator(), Entity()), Result());
  return false;
}

}
}
