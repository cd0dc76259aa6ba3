#ifndef IFCBIMW_ProductStructureConverter_HeaderFile
#define IFCBIMW_ProductStructureConverter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <IFCBIMW_ConverterContext.hxx>
#include <IFCBIMW_ElementConverter.hxx>
#include <IFCBase_Export.hxx>
#include <IFCModelWG_Contexts.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_BIMElementVisitor.hxx>

#include <boost/optional.hpp>

#include <deque>
#include <memory>

namespace mirol {

class ModelData_BIMGeometryElement;
class ModelData_BIMMaterial;
class ModelData_BIMPropertyLibrary;
class ModelData_Model;
class ModelData_Transformation;

namespace internal {

class IFCWG_ModelBuilder;
class IFC_WriterParametersImpl;

//! Turns a BIM model into IFC entities: the project with its owner history, the spatial
//! structure with one aggregation or containment per container, the elements with their
//! placements and type objects. Visit the model once (ModelData_BIMModel::Accept); the
//! writer's transfer then completes the structure and the relations from what was
//! collected. Roots go to the model builder, which numbers what they reach.
class MIROLIFC_EXPORT IFCBIMW_ProductStructureConverter
  : public ModelData_BIMElementVisitor<IFCBIMW_ProductStructureConverter, ModelData_BIMVisitor>
{
public:
  explicit IFCBIMW_ProductStructureConverter (const std::shared_ptr<IFC_WriterParametersImpl>& theParameters);
  ~IFCBIMW_ProductStructureConverter() override;

  IFCBIMW_ProductStructureConverter (const IFCBIMW_ProductStructureConverter&) = delete;
  IFCBIMW_ProductStructureConverter& operator= (const IFCBIMW_ProductStructureConverter&) = delete;

  //! A geometry element: its entity from the element converter, then completed.
  template <typename Element>
  void VisitElement (const Element& theElement, const char*)
  {
    ConvertGeometryElement (theElement, myConverter.Convert (theElement));
  }
  //! IFC2X3 has no IfcFurniture: a furniture there is a furnishing element.
  void VisitElement (const ModelData_BIMFurniture& theElement, const char* theKind);

  bool VisitEnter (const ModelData_BIMStorey& theStorey) override;
  bool VisitEnter (const ModelData_BIMSite& theSite) override;
  bool VisitEnter (const ModelData_BIMBuilding& theBuilding) override;
  bool VisitEnter (const ModelData_BIMCompositeElement& theComposite) override;

  void VisitLeave (const ModelData_BIMStorey& theStorey) override;
  void VisitLeave (const ModelData_BIMSite& theSite) override;
  void VisitLeave (const ModelData_BIMBuilding& theBuilding) override;
  void VisitLeave (const ModelData_BIMCompositeElement& theComposite) override;

  //! Appends theEntity to the relation on top of the container stack.
  void AddToCurrentContainer (const IFCSchema_IfcProductHandle& theEntity);
  //! Pops the top relation; hands it to the model builder when it relates something,
  //! else its container alone.
  void CloseContainer();
  //! One IfcRelAssociatesMaterial per recorded material, with the material's further
  //! entities and its representation, all handed to the model builder.
  void AddMaterialAssociations();
  //! After the visit: the dummy storey and building when the visit met no site, building
  //! or storey; then hands over the per-part entities, one IfcRelDefinesByType per type
  //! object and the material associations.
  void Complete();

  //! Completes a converted geometry element: owner history, container, property sets,
  //! material, type object, shape and placement.
  void ConvertGeometryElement (const ModelData_BIMGeometryElement& theElement, const IFCSchema_IfcElementHandle& theEntity);
  //! The property-set relations of theObject (handed to the model builder when made).
  void ConvertPropertySets (const IFCSchema_IfcObjectDefinitionHandle& theObject,
                            const ModelData_BIMPropertyLibrary& theLibrary);
  //! Records theMaterial for theObject's material association.
  void ConvertMaterial (const ModelData_BIMMaterial& theMaterial, const IFCSchema_IfcRootHandle& theObject);
  //! The element's shape from its geometry model; none when the model has no parts.
  void ConvertRepresentation (const IFCSchema_IfcProductHandle& theEntity, const ModelData_Model& theModel);
  //! An absolute IfcLocalPlacement of its own; an identity uses the shared default axes.
  void ConvertPlacement (const IFCSchema_IfcProductHandle& theEntity, const ModelData_Transformation& theTransformation);

  //! Sets an OPTIONAL reference: present from now on, also for a null handle.
  template <class H>
  static boost::optional<H>& AssignOptional (boost::optional<H>& theAttribute, const H& theHandle)
  {
    if (theAttribute) {
      *theAttribute = theHandle;
    } else {
      theAttribute = theHandle;
    }
    return theAttribute;
  }

  Base_ProgressStatus myProgressStatus;
  std::shared_ptr<IFCWG_ModelBuilder> myModelBuilder;
  IFCModelWG_Contexts myContexts;
  std::shared_ptr<IFC_WriterParametersImpl> myParameters;
  IFCSchema_IfcOwnerHistoryHandle myOwnerHistory;
  std::deque<IFCSchema_IfcRelationshipHandle> myContainers;
  IFCSchema_IfcRelAggregatesHandle myProjectAggregation;
  bool myNoSpatialStructure;
  IFCBIMW_ConverterContext myContext;

private:
  //! Adds theEntity to the current container, converts the object's property sets and
  //! pushes theRelation.
  void OpenContainer (const IFCSchema_IfcProductHandle& theEntity, const IFCSchema_IfcRelationshipHandle& theRelation,
                      const ModelData_BIMPropertyLibrary& theLibrary);
  //! The type object of theElement's prototype, made on the prototype's first use.
  void ConvertPrototype (const ModelData_BIMGeometryElement& theElement, const IFCSchema_IfcElementHandle& theEntity);

  IFCBIMW_ElementConverter myConverter;
};

}
}

#endif
