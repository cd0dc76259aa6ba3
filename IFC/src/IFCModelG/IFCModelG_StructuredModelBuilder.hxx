#ifndef IFCModelG_StructuredModelBuilder_HeaderFile
#define IFCModelG_StructuredModelBuilder_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCModelG_StructuredModel.hxx>

#include <memory>

namespace mirol {
namespace internal {

class IFCBase_ImportErrorSaver;
class IFCBase_Model;

//! Makes the structured model of an entity model.
class MIROLIFC_EXPORT IFCModelG_StructuredModelBuilder
{
public:
  //! Fills a structured model in one walk over the entities of the model, in the order
  //! of its index: each entity is entered once (through an enter-once walk guard, so
  //! reference cycles and over-deep chains end), the twelve handled types record what
  //! they name and are not descended into, every other type is walked through.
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

    //! The material styles and the root products, from what the walk recorded.
    void Finish();

  private:
    void SetParentFlag (const IFCSchema_IfcProduct& theProduct);

    IFCModelG_StructuredModel* myModel;
    IFCBase_ImportErrorSaver* myErrorSaver;
    IFCModelG_EntityMap<IFCSchema_IfcProduct, IFCSchema_IfcMaterialHandle> myProductMaterials;
    IFCModelG_EntityMap<IFCSchema_IfcMaterial, IFCSchema_IfcStyledItemHandle> myMaterialStyles;
    IFCModelG_EntityMap<IFCSchema_IfcProduct, bool> myParentFlags;
  };

  //! The structured model of theModel. Problems found on the way (an incorrect opening
  //! description) are reported to theErrorSaver, which must be given (an empty pointer
  //! is refused with std::invalid_argument). std::bad_alloc and the Standard_Failure of a
  //! world coordinate system whose axes are parallel reach the caller.
  static std::shared_ptr<IFCModelG_StructuredModel> Build (const IFCBase_Model& theModel,
                                                           const std::shared_ptr<IFCBase_ImportErrorSaver>& theErrorSaver);
};

}
}

#endif
