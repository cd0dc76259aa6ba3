#include <IFCBIMW_ElementConverter.hxx>

#include <IFCBIMW_ElementHelper.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>

namespace mirol {
namespace internal {

namespace {

//! A new T named after theObject.
template <class T>
boost::intrusive_ptr<T> MakeNamed (const ModelData_BaseObject& theObject)
{
  boost::intrusive_ptr<T> anEntity = MakeEntity<T>();
  anEntity->Name = theObject.Name().ToUTF8();
  return anEntity;
}

//! A new T named after theObject, with its predefined type from the object's sub-type.
template <class T, class Object>
boost::intrusive_ptr<T> MakeTyped (const Object& theObject)
{
  boost::intrusive_ptr<T> anEntity = MakeNamed<T> (theObject);
  anEntity->PredefinedType = IFCBIMW_ElementHelper::Convert (theObject.GetSubType());
  return anEntity;
}

}

IFCSchema_IfcBeamHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMBeam& theObject) const
{
  return MakeTyped<IFCSchema_IfcBeam> (theObject);
}

IFCSchema_IfcColumnHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMColumn& theObject) const
{
  return MakeTyped<IFCSchema_IfcColumn> (theObject);
}

IFCSchema_IfcDoorHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMDoor& theObject) const
{
  IFCSchema_IfcDoorHandle anEntity = MakeTyped<IFCSchema_IfcDoor> (theObject);
  anEntity->OperationType = IFCBIMW_ElementHelper::Convert (theObject.GetOperationType());
  return anEntity;
}

IFCSchema_IfcFurnitureHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMFurniture& theObject) const
{
  return MakeTyped<IFCSchema_IfcFurniture> (theObject);
}

IFCSchema_IfcPlateHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMPlate& theObject) const
{
  return MakeTyped<IFCSchema_IfcPlate> (theObject);
}

IFCSchema_IfcRailingHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMRailing& theObject) const
{
  return MakeTyped<IFCSchema_IfcRailing> (theObject);
}

IFCSchema_IfcRoofHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMRoof& theObject) const
{
  return MakeTyped<IFCSchema_IfcRoof> (theObject);
}

IFCSchema_IfcSlabHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMSlab& theObject) const
{
  return MakeTyped<IFCSchema_IfcSlab> (theObject);
}

IFCSchema_IfcStairHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMStair& theObject) const
{
  return MakeTyped<IFCSchema_IfcStair> (theObject);
}

IFCSchema_IfcWallHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMWall& theObject) const
{
  return MakeTyped<IFCSchema_IfcWall> (theObject);
}

IFCSchema_IfcWindowHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMWindow& theObject) const
{
  IFCSchema_IfcWindowHandle anEntity = MakeTyped<IFCSchema_IfcWindow> (theObject);
  anEntity->PartitioningType = IFCBIMW_ElementHelper::Convert (theObject.GetPartitioningType());
  return anEntity;
}

IFCSchema_IfcBuildingElementProxyHandle
IFCBIMW_ElementConverter::Convert (const ModelData_BIMCustomGeometryElement& theObject) const
{
  return MakeNamed<IFCSchema_IfcBuildingElementProxy> (theObject);
}

IFCSchema_IfcSiteHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMSite& theObject) const
{
  IFCSchema_IfcSiteHandle anEntity = MakeNamed<IFCSchema_IfcSite> (theObject);
  anEntity->RefElevation = theObject.Elevation();
  return anEntity;
}

IFCSchema_IfcBuildingHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMBuilding& theObject) const
{
  return MakeNamed<IFCSchema_IfcBuilding> (theObject);
}

IFCSchema_IfcBuildingStoreyHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMStorey& theObject) const
{
  IFCSchema_IfcBuildingStoreyHandle anEntity = MakeNamed<IFCSchema_IfcBuildingStorey> (theObject);
  anEntity->Elevation = theObject.Elevation();
  return anEntity;
}

IFCSchema_IfcElementAssemblyHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMCompositeElement& theObject) const
{
  IFCSchema_IfcElementAssemblyHandle anEntity = MakeNamed<IFCSchema_IfcElementAssembly> (theObject);
  anEntity->PredefinedType = IFCSchema_IfcElementAssemblyTypeEnum::NOTDEFINED;
  return anEntity;
}

IFCSchema_IfcMaterialHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMMaterial& theObject) const
{
  IFCSchema_IfcMaterialHandle anEntity = MakeEntity<IFCSchema_IfcMaterial>();
  anEntity->Name = theObject.Name().ToUTF8();
  return anEntity;
}

}
}
