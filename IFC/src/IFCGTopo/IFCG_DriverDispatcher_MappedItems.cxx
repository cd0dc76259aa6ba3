// Geometry handlers: mapped items (the shape is made by IFCGGeom_MappedItem).
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_MappedItem.hxx>
#include <IFCSchema_IfcMappedItem.hxx>

#include <TopoDS_HShape.hxx>

namespace mirol {
namespace internal {

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcMappedItem& theEntity)
{
  const auto aHeld = Hold (theEntity);
  TopoDS_Shape aShape;
  if (IFCGGeom_MappedItem::MakeShape (*aHeld, Generator(), Entity(), aShape)) {
    Result() = new TopoDS_HShape (aShape);
  }
  return false;
}

}
}
