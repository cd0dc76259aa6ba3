#ifndef IFCModelG_ProductStructureConverter_HeaderFile
#define IFCModelG_ProductStructureConverter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCModelG_BRepRepresentationProvider.hxx>
#include <ModelData_ElementTarget.hxx>
#include <ModelData_Layer.hxx>
#include <ModelData_Model.hxx>
#include <ModelG_BaseBuilder.hxx>

#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>
#include <gp_XYZ.hxx>

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

namespace mirol {
namespace internal {

class Base_RWInfo;
class IFCBase_ImportErrorSaver;
class IFCModelG_StructuredModel;
class IFC_ReaderParametersImpl;
class IFCBase_Model;
class IFCSchema_IfcMappedItem;
class IFCSchema_IfcObjectPlacement;
class IFCSchema_IfcProduct;
class IFCSchema_IfcProductRepresentation;
class IFCSchema_IfcRelAggregates;
class IFCSchema_IfcRelContainedInSpatialStructure;
class IFCSchema_IfcRepresentation;
class IFCSchema_IfcRoot;
class IFCSchema_IfcStyledItem;

//! Converts the entities that a walk over an entity model meets into a product-structure
//! model, through the product-structure builder it owns: hosts of aggregation and spatial
//! containment become assemblies, products placed and coloured instances, product
//! representations and representations parts with lazy B-reps (or assemblies for mapped
//! representations), mapped items placed instances. The caller maps each entity, enters
//! and leaves products (VisitEnter, VisitLeave) and mapped items (VisitLeave; entered
//! through Builder()). Reads the index of the entity model, never the model itself.
//! A Standard_Failure of a placement ("The Axis and RefDir vectors are parallel", "The
//! object placement chain is cyclic", "Invalid transformation operator") leaves the call.
class MIROLIFC_EXPORT IFCModelG_ProductStructureConverter
{
public:
  using Target = boost::intrusive_ptr<ModelData_SingleElementTarget>;

  IFCModelG_ProductStructureConverter (const std::shared_ptr<IFCModelG_StructuredModel>& theModel,
                                       const ModelData_Model& theTarget,
                                       const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                       const std::shared_ptr<Base_RWInfo>& theInfo,
                                       const std::shared_ptr<IFCBase_ImportErrorSaver>& theErrorSaver);
  ~IFCModelG_ProductStructureConverter();

  //! The entity model converted: its skipped references name the placements that were not
  //! read (none set: such placements go unreported).
  void SetEntityModel (const IFCBase_Model* theModel) noexcept { myEntityModel = theModel; }

  IFCModelG_ProductStructureConverter (const IFCModelG_ProductStructureConverter&) = delete;
  IFCModelG_ProductStructureConverter& operator= (const IFCModelG_ProductStructureConverter&) = delete;

  //! The assembly of the relating object (its own part inside, for a product with a
  //! representation of its own that is no space).
  Target Map (const IFCSchema_IfcRelAggregates& theRelation);
  //! The assembly of the relating structure (the same rules).
  Target Map (const IFCSchema_IfcRelContainedInSpatialStructure& theRelation);
  //! A placed and coloured instance of theProduct.
  Target Map (const IFCSchema_IfcProduct& theProduct);
  //! The current product's representation: a part, or an assembly for a decomposed
  //! product or one with a mapped representation.
  Target Map (const IFCSchema_IfcProductRepresentation& theRepresentation);
  //! A part of the representation's bodies, or an empty assembly for a mapped one.
  Target Map (const IFCSchema_IfcRepresentation& theRepresentation);
  //! A placed and coloured instance; its transformation counts until its VisitLeave.
  Target Map (const IFCSchema_IfcMappedItem& theItem);

  //! Enters theProduct: its axes and itself become current, and the builder enters its
  //! instance.
  void VisitEnter (const IFCSchema_IfcProduct& theProduct, const Target& theTarget, bool theFlag);
  //! Leaves the product entered last (axes, product and the builder's instance).
  void VisitLeave (const IFCSchema_IfcProduct& theProduct);
  //! Drops the transformation of the mapped item mapped last and leaves the builder's
  //! instance (the item's, entered through Builder()).
  void VisitLeave (const IFCSchema_IfcMappedItem& theItem);

  ModelG_ModelBuilder& Builder() noexcept { return myBuilder; }

  //! The body items and the opening items recorded in the providers made so far.
  std::size_t RecordedBodyItems() const noexcept { return myBodyItems; }
  std::size_t RecordedOpeningItems() const noexcept { return myOpeningItems; }

private:
  Target HostAssembly (const IFCSchema_IfcRoot* theHost);
  static Target TargetOf (const Handle (ModelData_ElementTarget)& theTarget);
  Base_UTF16String EntityName (const IFCSchema_IfcRoot* theRoot) const;
  static Base_UTF16String RepresentationName (const IFCSchema_IfcRepresentation& theRepresentation);
  double LengthUnitCoef() const;
  static double RepresentationPrecision (const IFCSchema_IfcRepresentation& theRepresentation);
  gp_Ax3 ProductAxes (const IFCSchema_IfcProduct& theProduct) const;
  gp_Ax3 ConvertObjectPlacement (const IFCSchema_IfcObjectPlacement& thePlacement) const;
  gp_Trsf RelativeTransformation (const gp_Ax3& theAxes) const;
  std::vector<ModelData_Layer> ElementLayers (const IFCSchema_IfcRepresentation& theRepresentation) const;
  void AddElementProperties (const IFCSchema_IfcProduct* theEntity, const Target& theTarget);
  Target MakePart (const IFCSchema_IfcProductRepresentation& theRepresentation);
  std::shared_ptr<IFCModelG_BRepRepresentationProvider> MakeBRepProvider (
    const Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentation>>& theRepresentations,
    const Base_UTF16String& theName, bool thePerBodyLayers);
  //! Adds the host's own part to theAssembly as an instance named theName.
  void AddOwnPart (const IFCSchema_IfcProductRepresentation& theRepresentation, const Target& theAssembly,
                   const Base_UTF16String& theName);
  void ApplyColour (const Target& theTarget, const IFCSchema_IfcStyledItem* theStyle);

  Base_ProgressStatus myProgress;
  std::shared_ptr<IFCModelG_StructuredModel> myModel;
  ModelG_ModelBuilder myBuilder;
  std::shared_ptr<IFC_ReaderParametersImpl> myParameters;
  std::shared_ptr<Base_RWInfo> myRWInfo;
  std::shared_ptr<IFCBase_ImportErrorSaver> myErrorSaver;
  const IFCBase_Model* myEntityModel = nullptr;
  std::vector<gp_Ax3> myAxesStack;
  std::vector<boost::intrusive_ptr<IFCSchema_IfcProduct>> myProducts;
  gp_Trsf myTrsf;
  std::vector<gp_Trsf> myMappedItemTrsfs;
  //! The non-uniform scales of the mapped items entered (ConvertNonUniformScales), in step
  //! with myMappedItemTrsfs.
  std::vector<gp_XYZ> myMappedItemScales;
  std::size_t myBodyItems;
  std::size_t myOpeningItems;
  //! The axes of the local placements converted so far (a chain that fails is not kept).
  mutable std::unordered_map<const void*, gp_Ax3> myPlacementAxes;
};

}
}

#endif
