#include <IFCBIM_ElementConverter.hxx>

#include <IFCBIM_ElementHelper.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_PropertyTable.hxx>

namespace mirol {
namespace internal {

namespace {

Base_UTF16String TextOf (const boost::optional<Base_String>& theText)
{
  return theText ? Base_UTF16String (*theText) : Base_UTF16String();
}

//! Sets the sub-type from an optional predefined type.
template <class Object, class Enum>
void SetSubTypeOf (Object& theObject, const boost::optional<Enum>& theType)
{
  if (theType) {
    theObject.SetSubType (static_cast<typename Object::SubType> (IFCBIM_ElementHelper::Convert (*theType)));
  }
}

}

void IFCBIM_ElementConverter::ConvertRootAttributes (const IFCSchema_IfcRoot& theEntity,
                                                     ModelData_BIMBaseObject& theObject) const
{
  theObject.SetName (TextOf (theEntity.Name));
  if (myReadGlobalIds) {
    ModelData_PropertyTable aTable;
    aTable.Add (IFC_ReaderParametersImpl::GlobalIdPropertyName(), Base_UTF16String (theEntity.GlobalId));
    theObject.Properties().Add (aTable);
  }
}

template <class Object, class Entity>
Object IFCBIM_ElementConverter::Named (const Entity& theEntity) const
{
  Object anObject;
  ConvertRootAttributes (theEntity, anObject);
  return anObject;
}

template <class Object, class Entity>
Object IFCBIM_ElementConverter::WithSubType (const Entity& theEntity) const
{
  Object anObject = Named<Object> (theEntity);
  SetSubTypeOf (anObject, theEntity.PredefinedType);
  return anObject;
}

ModelData_BIMBeam IFCBIM_ElementConverter::Convert (const IFCSchema_IfcBeam& theEntity) const
{
  return WithSubType<ModelData_BIMBeam> (theEntity);
}

ModelData_BIMBeam IFCBIM_ElementConverter::Convert (const IFCSchema_IfcMember& theEntity) const
{
  // Members become beams; their predefined types have no beam sub-type.
  return Named<ModelData_BIMBeam> (theEntity);
}

ModelData_BIMColumn IFCBIM_ElementConverter::Convert (const IFCSchema_IfcColumn& theEntity) const
{
  return WithSubType<ModelData_BIMColumn> (theEntity);
}

ModelData_BIMDoor IFCBIM_ElementConverter::Convert (const IFCSchema_IfcDoor& theEntity) const
{
  ModelData_BIMDoor anObject = WithSubType<ModelData_BIMDoor> (theEntity);
  if (theEntity.OperationType) {
    anObject.SetOperationType (
      static_cast<ModelData_BIMDoor::OperationType> (IFCBIM_ElementHelper::Convert (*theEntity.OperationType)));
  }
  return anObject;
}

ModelData_BIMFurniture IFCBIM_ElementConverter::Convert (const IFCSchema_IfcFurniture& theEntity) const
{
  return WithSubType<ModelData_BIMFurniture> (theEntity);
}

ModelData_BIMPlate IFCBIM_ElementConverter::Convert (const IFCSchema_IfcPlate& theEntity) const
{
  return WithSubType<ModelData_BIMPlate> (theEntity);
}

ModelData_BIMRoof IFCBIM_ElementConverter::Convert (const IFCSchema_IfcRoof& theEntity) const
{
  return WithSubType<ModelData_BIMRoof> (theEntity);
}

ModelData_BIMRailing IFCBIM_ElementConverter::Convert (const IFCSchema_IfcRailing& theEntity) const
{
  return WithSubType<ModelData_BIMRailing> (theEntity);
}

ModelData_BIMSlab IFCBIM_ElementConverter::Convert (const IFCSchema_IfcSlab& theEntity) const
{
  return WithSubType<ModelData_BIMSlab> (theEntity);
}

ModelData_BIMStair IFCBIM_ElementConverter::Convert (const IFCSchema_IfcStair& theEntity) const
{
  return WithSubType<ModelData_BIMStair> (theEntity);
}

ModelData_BIMStair IFCBIM_ElementConverter::Convert (const IFCSchema_IfcStairFlight& theEntity) const
{
  return Named<ModelData_BIMStair> (theEntity);
}

ModelData_BIMCustomGeometryElement IFCBIM_ElementConverter::Convert (const IFCSchema_IfcBuildingElementProxy& theEntity) const
{
  ModelData_BIMCustomGeometryElement anObject = Named<ModelData_BIMCustomGeometryElement> (theEntity);
  anObject.SetType (Base_UTF16String ("IfcBuildingElementProxy"));
  return anObject;
}

ModelData_BIMCustomGeometryElement IFCBIM_ElementConverter::Convert (const IFCSchema_IfcProduct& theEntity) const
{
  return Named<ModelData_BIMCustomGeometryElement> (theEntity);
}

ModelData_BIMWall IFCBIM_ElementConverter::Convert (const IFCSchema_IfcWall& theEntity) const
{
  return WithSubType<ModelData_BIMWall> (theEntity);
}

ModelData_BIMWindow IFCBIM_ElementConverter::Convert (const IFCSchema_IfcWindow& theEntity) const
{
  ModelData_BIMWindow anObject = WithSubType<ModelData_BIMWindow> (theEntity);
  if (theEntity.PartitioningType) {
    anObject.SetPartitioningType (static_cast<ModelData_BIMWindow::PartitioningType> (
      IFCBIM_ElementHelper::Convert (*theEntity.PartitioningType)));
  }
  return anObject;
}

ModelData_BIMSite IFCBIM_ElementConverter::Convert (const IFCSchema_IfcSite& theEntity) const
{
  ModelData_BIMSite anObject = Named<ModelData_BIMSite> (theEntity);
  if (theEntity.RefElevation) {
    anObject.SetElevation (*theEntity.RefElevation); // in the file's length unit
  }
  return anObject;
}

ModelData_BIMCompositeElement IFCBIM_ElementConverter::Convert (const IFCSchema_IfcProject& theEntity) const
{
  return Named<ModelData_BIMCompositeElement> (theEntity);
}

ModelData_BIMCompositeElement IFCBIM_ElementConverter::Convert (const IFCSchema_IfcSpace& theEntity) const
{
  return Named<ModelData_BIMCompositeElement> (theEntity);
}

ModelData_BIMCompositeElement IFCBIM_ElementConverter::Convert (const IFCSchema_IfcElementAssembly& theEntity) const
{
  return Named<ModelData_BIMCompositeElement> (theEntity);
}

ModelData_BIMStorey IFCBIM_ElementConverter::Convert (const IFCSchema_IfcBuildingStorey& theEntity) const
{
  ModelData_BIMStorey anObject = Named<ModelData_BIMStorey> (theEntity);
  if (theEntity.Elevation) {
    anObject.SetElevation (*theEntity.Elevation); // in the file's length unit
  }
  return anObject;
}

ModelData_BIMBuilding IFCBIM_ElementConverter::Convert (const IFCSchema_IfcBuilding& theEntity) const
{
  return Named<ModelData_BIMBuilding> (theEntity);
}

ModelData_BIMGeometryElement IFCBIM_ElementConverter::Convert (const IFCSchema_IfcTypeProduct& theEntity) const
{
  IfcTypeProductToGeometryElement aVisitor;
  theEntity.Accept (aVisitor, true);
  ModelData_BIMGeometryElement anObject = aVisitor.Result();
  if (!anObject.SharedImpl()) {
    anObject = ModelData_BIMCustomGeometryElement();
  }
  anObject.SetName (TextOf (theEntity.Name));
  return anObject;
}

ModelData_BIMMaterial IFCBIM_ElementConverter::Convert (const IFCSchema_IfcMaterial& theEntity) const
{
  ModelData_BIMMaterial aMaterial;
  aMaterial.SetName (Base_UTF16String (theEntity.Name));
  aMaterial.SetDescription (TextOf (theEntity.Description));
  aMaterial.SetCategory (TextOf (theEntity.Category));
  return aMaterial;
}

IfcTypeProductToGeometryElement::IfcTypeProductToGeometryElement() = default;

IfcTypeProductToGeometryElement::~IfcTypeProductToGeometryElement() = default;

bool IfcTypeProductToGeometryElement::Enter (const IFCSchema_IfcTypeProduct&,
                                             const ModelData_BIMGeometryElement& theObject)
{
  myResult = theObject;
  return false;
}

bool IfcTypeProductToGeometryElement::Enter (const IFCSchema_IfcTypeProduct&)
{
  return false;
}

}
}
