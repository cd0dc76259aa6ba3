#ifndef IFCBIM_Structure_HeaderFile
#define IFCBIM_Structure_HeaderFile

#include <IFCBIM_EntityMap.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_IfcOpeningElement.hxx>

#include <ModelData_Appearance.hxx>
#include <ModelData_AppearanceRepository.hxx>
#include <ModelData_BIMBaseObject.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMGeometryElement.hxx>
#include <ModelData_BIMHost.hxx>
#include <ModelData_BIMMaterial.hxx>

#include <boost/optional.hpp>

#include <memory>
#include <vector>

namespace mirol {
namespace internal {


//! The BIM object made for an entity, and whether a relationship attached it to a parent.
struct IFCBIM_ElementRecord
{
  ModelData_BIMBaseObject Object;
  bool Attached = false;
};

//! The shared memory of one conversion: the BIM objects made for the entities and what
//! the later stages add to them. Every map keeps the first value stored for an entity
//! and iterates in the order of insertion.
class MIROLIFC_EXPORT IFCBIM_Structure
{
public:
  using OpeningList = Base_Vector<boost::intrusive_ptr<const IFCSchema_IfcOpeningElement>>;
  using EntityList = Base_Vector<IFCBIM_EntityHandle>;

  IFCBIM_Structure();
  IFCBIM_Structure (const IFCBIM_Structure&) = delete;
  IFCBIM_Structure& operator= (const IFCBIM_Structure&) = delete;
  ~IFCBIM_Structure();

  //! The object made for theEntity; a handle without object when none.
  ModelData_BIMBaseObject Element (const IFCSchema_BaseEntity& theEntity) const;
  bool IsAttached (const IFCSchema_BaseEntity& theEntity) const;
  //! Marks the object of theEntity as attached; nothing when theEntity has none.
  void SetAttached (const IFCSchema_BaseEntity& theEntity);
  //! The object of theEntity when it is a host, else a null host.
  ModelData_BIMHost HostElement (const IFCSchema_BaseEntity& theEntity) const;
  //! The object of theEntity when it is a composite element, else none.
  boost::optional<ModelData_BIMCompositeElement> CompositeElement (const IFCSchema_BaseEntity& theEntity) const;
  //! The object of theEntity when it is a geometry element, else a null element.
  ModelData_BIMGeometryElement GeometryElement (const IFCSchema_BaseEntity& theEntity) const;
  //! The prototype made for the type object theEntity, else a null element.
  ModelData_BIMGeometryElement Prototype (const IFCSchema_BaseEntity& theEntity) const;
  //! A copy of the openings of theEntity (empty when none).
  OpeningList Openings (const IFCSchema_BaseEntity& theEntity) const;
  //! The material made for theEntity, else a null material.
  ModelData_BIMMaterial Material (const IFCSchema_BaseEntity& theEntity) const;
  //! The appearance of the representation item theEntity: its own, else the first one met
  //! among the items it refers to, depth first; a null appearance when none.
  ModelData_Appearance ShapeAppearance (const IFCSchema_BaseEntity& theEntity) const;
  //! Finds ahead, on all cores when theParallel, the appearances ShapeAppearance will give
  //! for theItems and keeps them: a later ShapeAppearance of one of them answers without
  //! walking. Only the answers that need no guarded walk are kept (the others are left to
  //! ShapeAppearance and its log), so every answer is the one ShapeAppearance would give.
  void PrepareShapeAppearances (const std::vector<const IFCSchema_BaseEntity*>& theItems, bool theParallel);
  //! What ShapeAppearance gives theEntity when it answers without walking (the entity's
  //! own appearance, or one found ahead), changing nothing: callable from several threads
  //! at once. False when ShapeAppearance would have to walk.
  bool FindKnownShapeAppearance (const IFCSchema_BaseEntity& theEntity, ModelData_Appearance& theAppearance) const;
  //! Frees what ShapeAppearance keeps between calls (it is found again when asked).
  void ForgetAppearanceAnswers() noexcept;

  IFCBIM_EntityMap<IFCBIM_ElementRecord> Elements;
  IFCBIM_EntityMap<ModelData_BIMGeometryElement> Prototypes;
  IFCBIM_EntityMap<ModelData_BIMMaterial> Materials;
  IFCBIM_EntityMap<ModelData_Appearance> Appearances;
  IFCBIM_EntityMap<OpeningList> OpeningsMap;
  IFCBIM_EntityMap<EntityList> Parts;
  ModelData_AppearanceRepository AppearanceRepository;
  Base_Vector<ModelData_BIMBaseObject> TopElements;
  ModelData_BIMBaseObject Project;

private:
  struct AppearanceMemo;
  struct PreparedAppearances;
  //! What ShapeAppearance learnt of the entities below the items it was asked for.
  mutable std::unique_ptr<AppearanceMemo> myAppearanceMemo;
  //! The answers found ahead by PrepareShapeAppearances.
  std::unique_ptr<PreparedAppearances> myPreparedAppearances;
};

}
}

#endif
