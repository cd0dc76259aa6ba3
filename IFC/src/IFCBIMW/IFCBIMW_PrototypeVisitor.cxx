/*
 * Makes the type object of a prototype by overload resolution. VisitElement receives the prototype
 * in its concrete class, the matching MakeTypeOf names the IFC class and its enumeration, and
 * MakeType creates the entity. The visitor holds it until the caller takes it with Result;
 * property sets, material and representation maps are left to the caller.
 */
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
  // E must be the enumeration of T's own PredefinedType. The kind of the prototype settles only
  // the class, and nothing finer is read from it.
  aType->PredefinedType = E::NOTDEFINED;
  return aType;
}

// The type object class of each kind of prototype.
IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMCustomGeometryElement& thePrototype)
{
  // Custom geometry names no particular kind of building element, so it takes the proxy type, the
  // IFC class for such elements.
  return MakeType<IFCSchema_IfcBuildingElementProxyType, IFCSchema_IfcBuildingElementProxyTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMWindow& thePrototype)
{
  return MakeType<IFCSchema_IfcWindowType, IFCSchema_IfcWindowTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMWall& thePrototype)
{
  return MakeType<IFCSchema_IfcWallType, IFCSchema_IfcWallTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMStair& thePrototype)
{
  return MakeType<IFCSchema_IfcStairType, IFCSchema_IfcStairTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMSlab& thePrototype)
{
  return MakeType<IFCSchema_IfcSlabType, IFCSchema_IfcSlabTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMRoof& thePrototype)
{
  return MakeType<IFCSchema_IfcRoofType, IFCSchema_IfcRoofTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMRailing& thePrototype)
{
  return MakeType<IFCSchema_IfcRailingType, IFCSchema_IfcRailingTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMPlate& thePrototype)
{
  return MakeType<IFCSchema_IfcPlateType, IFCSchema_IfcPlateTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMFurniture& thePrototype)
{
  // Chosen by kind alone, unlike the furniture element itself, whose entity depends on the file
  // version.
  return MakeType<IFCSchema_IfcFurnitureType, IFCSchema_IfcFurnitureTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMDoor& thePrototype)
{
  return MakeType<IFCSchema_IfcDoorType, IFCSchema_IfcDoorTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMColumn& thePrototype)
{
  return MakeType<IFCSchema_IfcColumnType, IFCSchema_IfcColumnTypeEnum> (thePrototype);
}

IFCSchema_IfcTypeObjectHandle MakeTypeOf (const ModelData_BIMBeam& thePrototype)
{
  return MakeType<IFCSchema_IfcBeamType, IFCSchema_IfcBeamTypeEnum> (thePrototype);
}

}

PrototypeVisitor::PrototypeVisitor() = default;

PrototypeVisitor::~PrototypeVisitor() = default;

// The body is visible in this file only, so other files can use just what is instantiated here.
// The MakeTypeOf overloads must stay above it: argument-dependent lookup does not search their
// unnamed namespace, so one added below would not be found. A kind that no overload accepts fails
// to compile.
template <class Element>
void PrototypeVisitor::VisitElement (const Element& thePrototype, const char*)
{
  // Replaces an earlier result; ConvertPrototype therefore uses a fresh visitor for a prototype.
  myResult = MakeTypeOf (thePrototype);
}

}
}
