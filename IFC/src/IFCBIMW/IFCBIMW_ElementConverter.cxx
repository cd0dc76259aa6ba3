/*
 * Builds bare IFC entities from BIM model objects, one Convert overload per model class. Every
 * overload goes through MakeNamed, which creates the entity, copies the name as UTF-8 and, for
 * classes with a sub-type, asks IFCBIMW_ElementHelper for the predefined type. Overloads written
 * out by hand add the attributes that the template does not know, such as an elevation or a second
 * classification. The converter holds no state, so calls are independent and may come in any
 * order.
 */
#include <IFCBIMW_ElementConverter.hxx>

#include <IFCBIMW_ElementHelper.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>

#include <type_traits>

namespace mirol {
namespace internal {

namespace {

//! Whether the BIM class Object has a sub-type (a predefined type in IFC).
template <class Object, class = void>
struct HasSubType : std::false_type
{
};

// Chosen only when Object::SubType names a type; otherwise the substitution fails silently and the
// false primary template applies.
template <class Object>
struct HasSubType<Object, std::void_t<typename Object::SubType>> : std::true_type
{
};

//! A new T named after theObject, with the predefined type of the object's sub-type when
//! its class has one.
template <class T, class Object>
boost::intrusive_ptr<T> MakeNamed (const Object& theObject)
{
  boost::intrusive_ptr<T> anEntity = MakeEntity<T>();
  anEntity->Name = theObject.Name().ToUTF8();
  // Must be if constexpr: the discarded branch is not instantiated, so T needs no PredefinedType
  // and Object no GetSubType() when there is no SubType.
  if constexpr (HasSubType<Object>::value) {
    // The helper overload is picked by the type of the sub-type, so a model class that gains a
    // SubType also needs a Convert overload there, or this line stops compiling.
    anEntity->PredefinedType = IFCBIMW_ElementHelper::Convert (theObject.GetSubType());
  }
  return anEntity;
}

}

//! The converters that only make the named entity (with its predefined type when the
//! object's class has a sub-type).
#define IFCBIMW_CONVERT(Entity, Object)                                        \
  Entity##Handle IFCBIMW_ElementConverter::Convert (const Object& theObject) const \
  {                                                                            \
    return MakeNamed<Entity> (theObject);                                      \
  }

// Each use defines one member that the header must already declare with the same pair of types.
IFCBIMW_CONVERT (IFCSchema_IfcBeam, ModelData_BIMBeam)
IFCBIMW_CONVERT (IFCSchema_IfcColumn, ModelData_BIMColumn)
IFCBIMW_CONVERT (IFCSchema_IfcFurniture, ModelData_BIMFurniture)
IFCBIMW_CONVERT (IFCSchema_IfcPlate, ModelData_BIMPlate)
IFCBIMW_CONVERT (IFCSchema_IfcRailing, ModelData_BIMRailing)
IFCBIMW_CONVERT (IFCSchema_IfcRoof, ModelData_BIMRoof)
IFCBIMW_CONVERT (IFCSchema_IfcSlab, ModelData_BIMSlab)
IFCBIMW_CONVERT (IFCSchema_IfcStair, ModelData_BIMStair)
IFCBIMW_CONVERT (IFCSchema_IfcWall, ModelData_BIMWall)
IFCBIMW_CONVERT (IFCSchema_IfcBuildingElementProxy, ModelData_BIMCustomGeometryElement)
IFCBIMW_CONVERT (IFCSchema_IfcBuilding, ModelData_BIMBuilding)
IFCBIMW_CONVERT (IFCSchema_IfcMaterial, ModelData_BIMMaterial)

IFCSchema_IfcDoorHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMDoor& theObject) const
{
  IFCSchema_IfcDoorHandle anEntity = MakeNamed<IFCSchema_IfcDoor> (theObject);
  // MakeNamed handles only GetSubType(); the way the door opens is a separate classification and
  // is converted here.
  anEntity->OperationType = IFCBIMW_ElementHelper::Convert (theObject.GetOperationType());
  return anEntity;
}

IFCSchema_IfcWindowHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMWindow& theObject) const
{
  IFCSchema_IfcWindowHandle anEntity = MakeNamed<IFCSchema_IfcWindow> (theObject);
  // As with the door, the partitioning is independent of the predefined type already set by
  // MakeNamed.
  anEntity->PartitioningType = IFCBIMW_ElementHelper::Convert (theObject.GetPartitioningType());
  return anEntity;
}

IFCSchema_IfcSiteHandle IFCBIMW_ElementConverter::Convert (const ModelData_BIMSite& theObject) const
{
  IFCSchema_IfcSiteHandle anEntity = MakeNamed<IFCSchema_IfcSite> (theObject);
  anEntity->RefElevation = theObject.Elevation();
  return anEntity;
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
  // Assigned after MakeNamed, so NOTDEFINED stands for every composite, whatever the template did.
  anEntity->PredefinedType = IFCSchema_IfcElementAssemblyTypeEnum::NOTDEFINED;
  return anEntity;
}

}
}
