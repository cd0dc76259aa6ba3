#include <IFCBIMW_PartCollector.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

namespace mirol {
namespace internal {

BimPartCollector::BimPartCollector() = default;
BimPartCollector::~BimPartCollector() = default;

void BimPartCollector::VisitElement (const ModelData_BIMGeometryElement& theElement, const char*)
{
  const ModelData_Model aModel = theElement.Geometry();
  if (!aModel.IsEmpty()) {
    aModel.Accept (myCollector);
  }
}

std::vector<ModelData_Part> CollectParts (const ModelData_BIMModel& theModel)
{
  BimPartCollector aCollector;
  theModel.Accept (aCollector);
  return aCollector.Collector().TakeParts();
}

}
}
