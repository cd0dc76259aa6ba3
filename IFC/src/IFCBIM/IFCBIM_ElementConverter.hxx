#ifndef IFCBIM_ElementConverter_HeaderFile
#define IFCBIM_ElementConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_ForwardingVisitor.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_Forward.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

namespace mirol {
namespace internal {

//! Makes the BIM object of an entity and copies what the BIM model keeps of it: name,
//! optionally the GlobalId as a property, predefined types as sub-types, elevations,
//! material texts.
class MIROLIFC_EXPORT IFCBIM_ElementConverter
{
public:
  explicit IFCBIM_ElementConverter (bool theReadGlobalIds = false) noexcept : myReadGlobalIds (theReadGlobalIds) {}

  bool ReadGlobalIds() const noexcept { return myReadGlobalIds; }
  void SetReadGlobalIds (bool theValue) noexcept { myReadGlobalIds = theValue; }

  ModelData_BIMBeam Convert (const IFCSchema_IfcBeam& theEntity) const;
  ModelData_BIMBeam Convert (const IFCSchema_IfcMember& theEntity) const;
  ModelData_BIMColumn Convert (const IFCSchema_IfcColumn& theEntity) const;
  ModelData_BIMDoor Convert (const IFCSchema_IfcDoor& theEntity) const;
  ModelData_BIMFurniture Convert (const IFCSchema_IfcFurniture& theEntity) const;
  ModelData_BIMPlate Convert (const IFCSchema_IfcPlate& theEntity) const;
  ModelData_BIMRoof Convert (const IFCSchema_IfcRoof& theEntity) const;
  ModelData_BIMRailing Convert (const IFCSchema_IfcRailing& theEntity) const;
  ModelData_BIMSlab Convert (const IFCSchema_IfcSlab& theEntity) const;
  ModelData_BIMStair Convert (const IFCSchema_IfcStair& theEntity) const;
  ModelData_BIMStair Convert (const IFCSchema_IfcStairFlight& theEntity) const;
  ModelData_BIMCustomGeometryElement Convert (const IFCSchema_IfcBuildingElementProxy& theEntity) const;
  ModelData_BIMCustomGeometryElement Convert (const IFCSchema_IfcProduct& theEntity) const;
  ModelData_BIMWall Convert (const IFCSchema_IfcWall& theEntity) const;
  ModelData_BIMWindow Convert (const IFCSchema_IfcWindow& theEntity) const;
  ModelData_BIMSite Convert (const IFCSchema_IfcSite& theEntity) const;
  ModelData_BIMCompositeElement Convert (const IFCSchema_IfcProject& theEntity) const;
  ModelData_BIMCompositeElement Convert (const IFCSchema_IfcSpace& theEntity) const;
  ModelData_BIMCompositeElement Convert (const IFCSchema_IfcElementAssembly& theEntity) const;
  ModelData_BIMStorey Convert (const IFCSchema_IfcBuildingStorey& theEntity) const;
  ModelData_BIMBuilding Convert (const IFCSchema_IfcBuilding& theEntity) const;
  //! The prototype of a type object: the class of its type, named after it, no GlobalId.
  ModelData_BIMGeometryElement Convert (const IFCSchema_IfcTypeProduct& theEntity) const;
  ModelData_BIMMaterial Convert (const IFCSchema_IfcMaterial& theEntity) const;

private:
  //! Name (empty when absent) and, when asked for, the GlobalId property table.
  void ConvertRootAttributes (const IFCSchema_IfcRoot& theEntity, ModelData_BIMBaseObject& theObject) const;
  //! A new Object with theEntity's root attributes.
  template <class Object, class Entity>
  Object Named (const Entity& theEntity) const;
  //! The same, with the sub-type of theEntity's predefined type when it has one.
  template <class Object, class Entity>
  Object WithSubType (const Entity& theEntity) const;

  bool myReadGlobalIds;
};

//! Picks the prototype class of a type object: each type object class that has a BIM
//! class of its own makes a new object of that class (a member type, like a beam type, a
//! beam).
class MIROLIFC_EXPORT IfcTypeProductToGeometryElement
  : public IFCBase_ForwardingVisitor<IfcTypeProductToGeometryElement, IFCBase_VoidEntityVisitor<1>,
                                     IFCBase_ForwardAs<ModelData_BIMWindow, IFCSchema_IfcWindowType>,
                                     IFCBase_ForwardAs<ModelData_BIMWall, IFCSchema_IfcWallType>,
                                     IFCBase_ForwardAs<ModelData_BIMStair, IFCSchema_IfcStairType>,
                                     IFCBase_ForwardAs<ModelData_BIMSlab, IFCSchema_IfcSlabType>,
                                     IFCBase_ForwardAs<ModelData_BIMRoof, IFCSchema_IfcRoofType>,
                                     IFCBase_ForwardAs<ModelData_BIMRailing, IFCSchema_IfcRailingType>,
                                     IFCBase_ForwardAs<ModelData_BIMPlate, IFCSchema_IfcPlateType>,
                                     IFCBase_ForwardAs<ModelData_BIMFurniture, IFCSchema_IfcFurnitureType>,
                                     IFCBase_ForwardAs<ModelData_BIMDoor, IFCSchema_IfcDoorType>,
                                     IFCBase_ForwardAs<ModelData_BIMColumn, IFCSchema_IfcColumnType>,
                                     IFCBase_ForwardAs<ModelData_BIMBeam, IFCSchema_IfcMemberType,
                                                       IFCSchema_IfcBeamType>,
                                     IFCSchema_IfcTypeProduct>
{
public:
  IfcTypeProductToGeometryElement();
  ~IfcTypeProductToGeometryElement() override;

  //! The visit of a type object class with a BIM class: keeps theObject, a new object of
  //! that class, and answers false.
  bool Enter (const IFCSchema_IfcTypeProduct& theEntity, const ModelData_BIMGeometryElement& theObject);
  //! Answers false: every class picked lies below this level, so the climb ends here and
  //! the type's representation maps and property sets are not walked.
  bool Enter (const IFCSchema_IfcTypeProduct& theEntity);

  //! The object made, a handle without object when none.
  const ModelData_BIMGeometryElement& Result() const noexcept { return myResult; }

private:
  ModelData_BIMGeometryElement myResult;
};

}
}

#endif
