#include <IFCBIM_ElementConverter.hxx>

#include <IFCBIM_ElementHelper.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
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

//! A type object class and the BIM class of the prototypes made of it.
template <class TypeClass, class Object>
struct Prototype
{
  using Type = TypeClass;
  using Made = Object;
};

//! Picks the prototype class of a type object, climbing from its own class: the VisitEnter
//! of each of Prototypes' type classes makes a new object of its BIM class. Every one
//! answers false, and so does IfcTypeProduct: every class picked lies below that level, so
//! the climb ends there and the type's representation maps and property sets are not walked.
template <class... Prototypes>
class PrototypePicker : public IFCBase_VoidEntityVisitor<1>
{
public:
  bool VisitEnter (const IFCSchema_IfcTypeProduct&) override { return false; }

  //! The object made, a handle without object when none.
  const ModelData_BIMGeometryElement& Result() const noexcept { return myResult; }

protected:
  ModelData_BIMGeometryElement myResult;
};

template <class First, class... Others>
class PrototypePicker<First, Others...> : public PrototypePicker<Others...>
{
public:
  using PrototypePicker<Others...>::VisitEnter;

  bool VisitEnter (const typename First::Type&) override
  {
    this->myResult = typename First::Made();
    return false;
  }
};

//! The type object classes that have a BIM class of their own.
using TypeProductPicker = PrototypePicker<Prototype<IFCSchema_IfcWindowType, ModelData_BIMWindow>,
                                          Prototype<IFCSchema_IfcWallType, ModelData_BIMWall>,
                                          Prototype<IFCSchema_IfcStairType, ModelData_BIMStair>,
                                          Prototype<IFCSchema_IfcSlabType, ModelData_BIMSlab>,
                                          Prototype<IFCSchema_IfcRoofType, ModelData_BIMRoof>,
                                          Prototype<IFCSchema_IfcRailingType, ModelData_BIMRailing>,
                                          Prototype<IFCSchema_IfcPlateType, ModelData_BIMPlate>,
                                          Prototype<IFCSchema_IfcMemberType, ModelData_BIMBeam>,
                                          Prototype<IFCSchema_IfcFurnitureType, ModelData_BIMFurniture>,
                                          Prototype<IFCSchema_IfcDoorType, ModelData_BIMDoor>,
                                          Prototype<IFCSchema_IfcColumnType, ModelData_BIMColumn>,
                                          Prototype<IFCSchema_IfcBeamType, ModelData_BIMBeam>>;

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

//! The converters that only name the object (Named) or also take its sub-type from the
//! entity's predefined type (WithSubType). Members become beams and stair flights stairs;
//! their predefined types have no sub-type of that class.
#define IFCBIM_CONVERT(Object, Entity, Make)                                   \
  Object IFCBIM_ElementConverter::Convert (const Entity& theEntity) const      \
  {                                                                            \
    return Make<Object> (theEntity);                                           \
  }

IFCBIM_CONVERT (ModelData_BIMBeam, IFCSchema_IfcBeam, WithSubType)
IFCBIM_CONVERT (ModelData_BIMBeam, IFCSchema_IfcMember, Named)
IFCBIM_CONVERT (ModelData_BIMColumn, IFCSchema_IfcColumn, WithSubType)
IFCBIM_CONVERT (ModelData_BIMFurniture, IFCSchema_IfcFurniture, WithSubType)
IFCBIM_CONVERT (ModelData_BIMPlate, IFCSchema_IfcPlate, WithSubType)
IFCBIM_CONVERT (ModelData_BIMRoof, IFCSchema_IfcRoof, WithSubType)
IFCBIM_CONVERT (ModelData_BIMRailing, IFCSchema_IfcRailing, WithSubType)
IFCBIM_CONVERT (ModelData_BIMSlab, IFCSchema_IfcSlab, WithSubType)
IFCBIM_CONVERT (ModelData_BIMStair, IFCSchema_IfcStair, WithSubType)
IFCBIM_CONVERT (ModelData_BIMStair, IFCSchema_IfcStairFlight, Named)
IFCBIM_CONVERT (ModelData_BIMCustomGeometryElement, IFCSchema_IfcProduct, Named)
IFCBIM_CONVERT (ModelData_BIMWall, IFCSchema_IfcWall, WithSubType)
IFCBIM_CONVERT (ModelData_BIMCompositeElement, IFCSchema_IfcProject, Named)
IFCBIM_CONVERT (ModelData_BIMCompositeElement, IFCSchema_IfcSpace, Named)
IFCBIM_CONVERT (ModelData_BIMCompositeElement, IFCSchema_IfcElementAssembly, Named)
IFCBIM_CONVERT (ModelData_BIMBuilding, IFCSchema_IfcBuilding, Named)

ModelData_BIMDoor IFCBIM_ElementConverter::Convert (const IFCSchema_IfcDoor& theEntity) const
{
  ModelData_BIMDoor anObject = WithSubType<ModelData_BIMDoor> (theEntity);
  if (theEntity.OperationType) {
    anObject.SetOperationType (
      static_cast<ModelData_BIMDoor::OperationType> (IFCBIM_ElementHelper::Convert (*theEntity.OperationType)));
  }
  return anObject;
}

ModelData_BIMCustomGeometryElement IFCBIM_ElementConverter::Convert (const IFCSchema_IfcBuildingElementProxy& theEntity) const
{
  ModelData_BIMCustomGeometryElement anObject = Named<ModelData_BIMCustomGeometryElement> (theEntity);
  anObject.SetType (Base_UTF16String ("IfcBuildingElementProxy"));
  return anObject;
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

ModelData_BIMStorey IFCBIM_ElementConverter::Convert (const IFCSchema_IfcBuildingStorey& theEntity) const
{
  ModelData_BIMStorey anObject = Named<ModelData_BIMStorey> (theEntity);
  if (theEntity.Elevation) {
    anObject.SetElevation (*theEntity.Elevation); // in the file's length unit
  }
  return anObject;
}

ModelData_BIMGeometryElement IFCBIM_ElementConverter::Convert (const IFCSchema_IfcTypeProduct& theEntity) const
{
  TypeProductPicker aVisitor;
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

}
}
