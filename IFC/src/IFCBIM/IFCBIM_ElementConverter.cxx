/*
 * Turns a single IFC entity into the BIM object or material that stands for it, with its name and
 * the few scalar attributes the BIM model keeps. Occurrence entities pass through Named, which
 * makes the object and fills the root attributes, or through WithSubType, which adds the number
 * IFCBIM_ElementHelper gives for the predefined type. Type objects go another way: a visitor
 * climbs from the entity's own class and picks the BIM class, and only the name is copied. Nothing
 * is linked or placed here, and the sole state between calls is the flag for GlobalIds.
 */
#include <IFCBIM_ElementConverter.hxx>

#include <IFCBIM_ElementHelper.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_PropertyTable.hxx>

namespace mirol {
namespace internal {

namespace {

// Absent text becomes an empty string, so callers can set a name or description without testing
// the optional first.
Base_UTF16String TextOf (const boost::optional<Base_String>& theText)
{
  return theText ? Base_UTF16String (*theText) : Base_UTF16String();
}

//! Sets the sub-type from an optional predefined type.
template <class Object, class Enum>
void SetSubTypeOf (Object& theObject, const boost::optional<Enum>& theType)
{
  // Without a predefined type the object keeps the sub-type it was constructed with. With one, the
  // helper's number is cast unchecked, so the numbers in the helper's tables must agree with
  // Object::SubType; a literal without a number sets 0.
  if (theType) {
    theObject.SetSubType (static_cast<typename Object::SubType> (IFCBIM_ElementHelper::Convert (*theType)));
  }
}

}

void IFCBIM_ElementConverter::ConvertRootAttributes (const IFCSchema_IfcRoot& theEntity,
                                                     ModelData_BIMBaseObject& theObject) const
{
  theObject.SetName (TextOf (theEntity.Name));
  // The GlobalId travels as a one-entry property table made anew for this object. The name is set
  // whether or not the flag is on.
  if (myReadGlobalIds) {
    ModelData_PropertyTable aTable;
    aTable.Add (IFC_ReaderParametersImpl::GlobalIdPropertyName(), Base_UTF16String (theEntity.GlobalId));
    theObject.Properties().Add (aTable);
  }
}

// Object must derive from ModelData_BIMBaseObject and Entity from IFCSchema_IfcRoot, since both
// are handed to ConvertRootAttributes by reference.
template <class Object, class Entity>
Object IFCBIM_ElementConverter::Named (const Entity& theEntity) const
{
  Object anObject;
  ConvertRootAttributes (theEntity, anObject);
  return anObject;
}

// Compiles only for entities with an optional PredefinedType whose enum has an
// IFCBIM_ElementHelper::Convert overload. For example, an IfcBeam with JOIST gets the number 8 as
// its ModelData_BIMBeam::SubType.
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

// The overload is chosen by the static type of the argument. The IfcProduct one therefore takes
// products that have no closer overload and makes them custom geometry elements.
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
  // The operation type is independent of the sub-type set above and is numbered by its own table.
  // A present but unnumbered literal such as REVOLVING still calls the setter, with 0, whereas an
  // absent one leaves the default.
  if (theEntity.OperationType) {
    anObject.SetOperationType (
      static_cast<ModelData_BIMDoor::OperationType> (IFCBIM_ElementHelper::Convert (*theEntity.OperationType)));
  }
  return anObject;
}

ModelData_BIMCustomGeometryElement IFCBIM_ElementConverter::Convert (const IFCSchema_IfcBuildingElementProxy& theEntity) const
{
  ModelData_BIMCustomGeometryElement anObject = Named<ModelData_BIMCustomGeometryElement> (theEntity);
  // The type text marks the object as a proxy; other products converted to this class through
  // Named get no such text here.
  anObject.SetType (Base_UTF16String ("IfcBuildingElementProxy"));
  return anObject;
}

ModelData_BIMWindow IFCBIM_ElementConverter::Convert (const IFCSchema_IfcWindow& theEntity) const
{
  ModelData_BIMWindow anObject = WithSubType<ModelData_BIMWindow> (theEntity);
  // Handled like the door's operation type: absent keeps the default, present is numbered and cast
  // to PartitioningType.
  if (theEntity.PartitioningType) {
    anObject.SetPartitioningType (static_cast<ModelData_BIMWindow::PartitioningType> (
      IFCBIM_ElementHelper::Convert (*theEntity.PartitioningType)));
  }
  return anObject;
}

ModelData_BIMSite IFCBIM_ElementConverter::Convert (const IFCSchema_IfcSite& theEntity) const
{
  ModelData_BIMSite anObject = Named<ModelData_BIMSite> (theEntity);
  // An absent elevation is not written as zero; the object keeps its own default.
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
  // The visitor is made per call because it holds the result; reusing one would let an earlier
  // type's object survive when the next type has no BIM class.
  IfcTypeProductToGeometryElement aVisitor;
  theEntity.Accept (aVisitor, true);
  ModelData_BIMGeometryElement anObject = aVisitor.Result();
  // No object means the climb reached IfcTypeProduct without meeting a class that has a BIM
  // counterpart, so the prototype falls back to custom geometry.
  if (!anObject.SharedImpl()) {
    anObject = ModelData_BIMCustomGeometryElement();
  }
  // Only the name is set, bypassing ConvertRootAttributes, so the prototype gets no GlobalId table
  // even when the flag is on.
  anObject.SetName (TextOf (theEntity.Name));
  return anObject;
}

// Materials do not pass through ConvertRootAttributes, so the GlobalId flag has no effect on them.
// Name is taken directly, while description and category are optional and become empty when
// absent.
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

// Returning false stops the climb at the first match, so a supertype cannot replace the object
// just stored.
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
