#ifndef IFCModelG_StructuredModelBuilder_HeaderFile
#define IFCModelG_StructuredModelBuilder_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCModelG_StructuredModel.hxx>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

//! The types that make the bulk of a file and that the structured model's walk does not
//! walk through: points, directions, placements, curves, profiles, extrusions, faces,
//! shells, owner histories, property sets and single values. None is of a handled type,
//! and nothing they refer to, directly or further down, is of one either, so not walking
//! through them changes nothing in the index but the cost.
#define IFCMODELG_STRUCTURE_BULK_TYPES(X)                                                      \
  X (IfcCartesianPoint) X (IfcDirection) X (IfcAxis2Placement2D) X (IfcAxis2Placement3D)        \
  X (IfcLocalPlacement) X (IfcCartesianTransformationOperator3D) X (IfcPolyline)                \
  X (IfcCompositeCurveSegment) X (IfcRectangleProfileDef) X (IfcArbitraryOpenProfileDef)        \
  X (IfcArbitraryClosedProfileDef) X (IfcExtrudedAreaSolid) X (IfcSurfaceOfLinearExtrusion)     \
  X (IfcPolyLoop) X (IfcFaceBound) X (IfcFaceOuterBound) X (IfcFace) X (IfcConnectedFaceSet)    \
  X (IfcClosedShell) X (IfcOwnerHistory)                                                        \
  X (IfcPropertySingleValue) X (IfcPropertySet)

namespace mirol {
namespace internal {

class IFCBase_ImportErrorSaver;
class IFCBase_Model;
class P21Schema_BaseEntity;

//! Makes the structured model of an entity model.
class MIROLIFC_EXPORT IFCModelG_StructuredModelBuilder
{
public:
  //! Fills a structured model in one walk over the entities of the model, in the order
  //! of its index: each entity is entered once (through an enter-once walk guard, so
  //! reference cycles and over-deep chains end), the twelve handled types record what
  //! they name and are not descended into, the bulk types
  //! (IFCMODELG_STRUCTURE_BULK_TYPES) are not walked through, every other type is.
  class MIROLIFC_EXPORT DataProviderVisitor : public IFCBase_VoidEntityVisitor<1>
  {
  public:
    DataProviderVisitor (IFCModelG_StructuredModel& theModel, IFCBase_ImportErrorSaver& theErrorSaver);
    ~DataProviderVisitor() override;

    using IFCBase_VoidEntityVisitor<1>::VisitEnter;
    bool VisitEnter (const IFCSchema_IfcStyledItem& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcRelVoidsElement& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcRelDefinesByType& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcRelDefinesByProperties& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcRelContainedInSpatialStructure& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcRelAssociatesMaterial& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcRelAggregates& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcProject& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcProduct& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcPresentationLayerAssignment& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcMaterialDefinitionRepresentation& theEntity) override;
    bool VisitEnter (const IFCSchema_IfcIndexedColourMap& theEntity) override;

#define IFCMODELG_BULK_TYPE(Type) \
    bool VisitEnter (const IFCSchema_##Type&) override { return false; }
    IFCMODELG_STRUCTURE_BULK_TYPES (IFCMODELG_BULK_TYPE)
#undef IFCMODELG_BULK_TYPE

    //! The material styles and the root products, from what the walk recorded.
    void Finish();

    //! A handled entity that a walk met, with the handled level it was met at.
    struct Visit
    {
      const P21Schema_BaseEntity* Entity;
      std::uint64_t Rank; //!< the entity's instance number
      std::uint8_t Kind;
    };
    //! While theVisits is set, the handled types append their visit to it and record
    //! nothing (the walk answers as it does when recording); null records again.
    void SetVisits (std::vector<Visit>* theVisits) noexcept { myVisits = theVisits; }
    //! Records what the handled type's VisitEnter records for theVisit.
    void Replay (const Visit& theVisit);

    //! Visits of different groups record into different members, so that one thread per
    //! group may replay them (a group's visits in order). GroupOf is below NumOfGroups.
    static std::size_t NumOfGroups() noexcept;
    //! The group of the property relations.
    static std::size_t PropertyGroup() noexcept;
    static std::size_t GroupOf (const Visit& theVisit) noexcept;
    //! While theHeld is set, the voidings without opening are appended to it instead of
    //! being reported; ReportNoOpening reports one.
    void HoldReports (std::vector<const P21Schema_BaseEntity*>* theHeld) noexcept { myHeldReports = theHeld; }
    void ReportNoOpening (const IFCSchema_IfcRelVoidsElement& theEntity);

    //! An object and one of its property set definitions (null for an entry without one).
    struct PropertyPair
    {
      const IFCSchema_IfcObject* Object;
      const IFCSchema_IfcPropertySetDefinition* Set;
    };
    //! While thePairs is set, the property relations append their pairs to it instead of
    //! recording them; RecordPropertyPairs records pairs so made on all cores, leaving the
    //! property lists as recording them one after the other does.
    void SetPropertyPairs (std::vector<PropertyPair>* thePairs) noexcept { myPropertyPairs = thePairs; }
    void RecordPropertyPairs (const std::vector<PropertyPair>& thePairs);

  private:
    void SetParentFlag (const IFCSchema_IfcProduct& theProduct);
    void AppendProperty (const IFCSchema_IfcObject& theObject, const IFCSchema_IfcPropertySetDefinition* theSet);
    //! Appends the visit of theEntity at level theKind; false, as every handled type answers.
    bool Keep (const P21Schema_BaseEntity& theEntity, std::uint8_t theKind);

    IFCModelG_StructuredModel* myModel;
    IFCBase_ImportErrorSaver* myErrorSaver;
    IFCModelG_EntityMap<IFCSchema_IfcProduct, IFCSchema_IfcMaterialHandle> myProductMaterials;
    IFCModelG_EntityMap<IFCSchema_IfcMaterial, IFCSchema_IfcStyledItemHandle> myMaterialStyles;
    IFCModelG_EntityMap<IFCSchema_IfcProduct, bool> myParentFlags;
    std::vector<Visit>* myVisits = nullptr;
    std::vector<const P21Schema_BaseEntity*>* myHeldReports = nullptr;
    std::vector<PropertyPair>* myPropertyPairs = nullptr;
  };

  //! The structured model of theModel. Problems found on the way (an incorrect opening
  //! description) are reported to theErrorSaver, which must be given (an empty pointer
  //! is refused with std::invalid_argument). std::bad_alloc and the Standard_Failure of a
  //! world coordinate system whose axes are parallel reach the caller.
  //! With theParallel the walk runs in pieces on all cores and what it met is recorded
  //! afterwards in the order of the single walk: the same index, errors and log.
  static std::shared_ptr<IFCModelG_StructuredModel> Build (const IFCBase_Model& theModel,
                                                           const std::shared_ptr<IFCBase_ImportErrorSaver>& theErrorSaver,
                                                           bool theParallel = true);

  //! The entries of the model that one piece of the parallel walk takes at the least
  //! (16384); 0 restores that. Lets tests cut small files into many pieces.
  static void SetPieceEntriesForTest (std::size_t theEntries) noexcept;
};

}
}

#endif
