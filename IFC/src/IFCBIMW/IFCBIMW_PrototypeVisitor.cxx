#include <IFCBIMW_PrototypeVisitor.hxx>

#include <IFCSchema_MakeEntity.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

namespace mirol {
namespace internal {

namespace {

//! A new T named after thePrototype with PredefinedType NOTDEFINED.
template <class T, class E>
boost::intrusive_ptr<T> MakeType (const ModelData_BaseObject& thePrototype)
{
  boost::intrusive_ptr<T> aType = MakeEntity<T>();
  aType->Name = thePrototype.Name().ToUTF8();
  aType->PredefinedType = E::NOTDEFINED;
  return aType;
}

}

PrototypeVisitor::~PrototypeVisitor() = default;

void PrototypeVisitor::Visit (const ModelData_BIMCustomGeometryElement& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcBuildingElementProxyType, IFCSchema_IfcBuildingElementProxyTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMWindow& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcWindowType, IFCSchema_IfcWindowTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMWall& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcWallType, IFCSchema_IfcWallTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMStair& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcStairType, IFCSchema_IfcStairTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMSlab& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcSlabType, IFCSchema_IfcSlabTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMRoof& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcRoofType, IFCSchema_IfcRoofTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMRailing& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcRailingType, IFCSchema_IfcRailingTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMPlate& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcPlateType, IFCSchema_IfcPlateTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMFurniture& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcFurnitureType, IFCSchema_IfcFurnitureTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMDoor& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcDoorType, IFCSchema_IfcDoorTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMColumn& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcColumnType, IFCSchema_IfcColumnTypeEnum> (thePrototype);
}

void PrototypeVisitor::Visit (const ModelData_BIMBeam& thePrototype)
{
  myResult = MakeType<IFCSchema_IfcBeamType, IFCSchema_IfcBeamTypeEnum> (thePrototype);
}

}
}
