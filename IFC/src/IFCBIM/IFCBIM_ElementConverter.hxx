#ifndef IFCBIM_ElementConverter_HeaderFile
#define IFCBIM_ElementConverter_HeaderFile

#include <IFCBase_Export.hxx>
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

}
}

#endif
