#ifndef IFCModelG_StructuredModel_HeaderFile
#define IFCModelG_StructuredModel_HeaderFile

#include <Base_Allocator.hxx>
#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <gp_Ax3.hxx>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

namespace mirol {
namespace internal {

class IFCBase_ImportErrorSaver;
class IFCBase_Model;

//! Hash of an entity handle by the entity's address a: a + (a >> 3).
struct IFCModelG_EntityHash
{
  template <class T>
  std::size_t operator() (const boost::intrusive_ptr<T>& theEntity) const noexcept
  {
    const auto anAddress = static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (theEntity.get()));
    return static_cast<std::size_t> (anAddress + (anAddress >> 3));
  }
};

//! Hash of a unit code: the code itself.
struct IFCModelG_UnitCodeHash
{
  std::size_t operator() (std::uint64_t theCode) const noexcept { return static_cast<std::size_t> (theCode); }
};

//! A map from entity handles (equal by address) to V, with the module's allocator.
template <class K, class V>
using IFCModelG_EntityMap =
  std::unordered_map<boost::intrusive_ptr<K>, V, IFCModelG_EntityHash, std::equal_to<boost::intrusive_ptr<K>>,
                     Base_Allocator<std::pair<const boost::intrusive_ptr<K>, V>>>;

//! A list of entity handles, shared by the index and its readers.
template <class T>
using IFCModelG_HandleList = Base_Vector<boost::intrusive_ptr<T>>;
template <class T>
using IFCModelG_SharedList = std::shared_ptr<IFCModelG_HandleList<T>>;

//! The read-only index of one entity model that the product-structure conversion
//! consults: what IFC keeps as forward references from relations and presentation
//! entities, looked up by the entity they name. Made by
//! IFCModelG_StructuredModelBuilder::Build; never changed afterwards, so it may be read
//! from several threads at once. It holds handles, so the entities it names live as
//! long as it does.
//!
//! The look-ups take the entity by reference; an entity with nothing recorded gives an
//! empty shared pointer or an empty handle. The shared lists handed out may be kept
//! beyond the index's life.
class MIROLIFC_EXPORT IFCModelG_StructuredModel
{
public:
  using RelationshipList = IFCModelG_HandleList<IFCSchema_IfcRelationship>;
  using OpeningList = IFCModelG_HandleList<IFCSchema_IfcOpeningElement>;
  using LayerList = IFCModelG_HandleList<IFCSchema_IfcPresentationLayerAssignment>;
  using PropertySetList = IFCModelG_HandleList<IFCSchema_IfcPropertySetDefinition>;
  using ProductList = IFCModelG_HandleList<IFCSchema_IfcProduct>;

  //! Products ordered by the entities' addresses.
  using ProductSet = std::set<IFCSchema_IfcProductHandle, std::less<IFCSchema_IfcProductHandle>,
                              Base_Allocator<IFCSchema_IfcProductHandle>>;
  using DecompositionMap = IFCModelG_EntityMap<IFCSchema_IfcProduct, std::shared_ptr<RelationshipList>>;
  using OpeningMap = IFCModelG_EntityMap<IFCSchema_IfcElement, std::shared_ptr<OpeningList>>;
  using ItemStyleMap = IFCModelG_EntityMap<IFCSchema_IfcRepresentationItem, IFCSchema_IfcStyledItemHandle>;
  using ColourMapMap = IFCModelG_EntityMap<IFCSchema_IfcTessellatedFaceSet, IFCSchema_IfcIndexedColourMapHandle>;
  using MaterialStyleMap = IFCModelG_EntityMap<IFCSchema_IfcProduct, IFCSchema_IfcStyledItemHandle>;
  using ItemLayerMap = IFCModelG_EntityMap<IFCSchema_IfcRepresentationItem, std::shared_ptr<LayerList>>;
  using RepresentationLayerMap = IFCModelG_EntityMap<IFCSchema_IfcRepresentation, std::shared_ptr<LayerList>>;
  using PropertyMap = IFCModelG_EntityMap<IFCSchema_IfcObject, std::shared_ptr<PropertySetList>>;
  using UnitFactorMap = std::unordered_map<std::uint64_t, double, IFCModelG_UnitCodeHash, std::equal_to<std::uint64_t>,
                                           Base_Allocator<std::pair<const std::uint64_t, double>>>;

  //! The code of lengths (LENGTHUNIT) and of plane angles (PLANEANGLEUNIT).
  static constexpr std::uint64_t THE_LENGTH_UNIT = 271;
  static constexpr std::uint64_t THE_PLANE_ANGLE_UNIT = 277;

  //! Empty members, the standard base axes, lengths in millimetres (271 -> 1.0) and
  //! plane angles in degrees (277 -> pi/180).
  IFCModelG_StructuredModel();
  IFCModelG_StructuredModel (const IFCModelG_StructuredModel&) = delete;
  IFCModelG_StructuredModel& operator= (const IFCModelG_StructuredModel&) = delete;
  ~IFCModelG_StructuredModel();

  //! The aggregation under the project (the last one of the walk); empty when none.
  const IFCSchema_IfcRelAggregatesHandle& ProjectDecomposition() const noexcept { return myProjectDecomposition; }
  //! The products that no aggregation, spatial containment or voiding names as a child,
  //! ordered by address (an order that changes from run to run).
  const ProductSet& RootProducts() const noexcept { return myRootProducts; }
  //! The root products sorted by instance number.
  ProductList RootProductsInFileOrder() const;
  //! The project (the last one of the walk); empty when none.
  const IFCSchema_IfcProjectHandle& Project() const noexcept { return myProject; }

  //! Product -> its aggregations and spatial containments, in walk order.
  const DecompositionMap& Decompositions() const noexcept { return myDecompositions; }
  //! Element -> the openings that void it, in walk order.
  const OpeningMap& Openings() const noexcept { return myOpenings; }
  //! Representation item -> the first styled item of it.
  const ItemStyleMap& ItemStyles() const noexcept { return myItemStyles; }
  //! Tessellated face set -> the first colour map of it.
  const ColourMapMap& ColourMaps() const noexcept { return myColourMaps; }
  //! Product -> the styled item of its material (the handle may be empty).
  const MaterialStyleMap& MaterialStyles() const noexcept { return myMaterialStyles; }
  //! The named layer assignments that assign something, in walk order.
  const LayerList& Layers() const noexcept { return myLayers; }
  //! Representation item -> the layer assignments that list it.
  const ItemLayerMap& ItemLayers() const noexcept { return myItemLayers; }
  //! Representation -> the layer assignments that list it.
  const RepresentationLayerMap& RepresentationLayers() const noexcept { return myRepresentationLayers; }
  //! Object -> its property set definitions and those of its type (entries may be empty).
  const PropertyMap& PropertySets() const noexcept { return myProperties; }
  //! The coordinate system of the project's geometric context.
  const gp_Ax3& BaseAxes() const noexcept { return myBaseAxes; }
  //! Unit code -> factor to millimetres, radians and the other units of the model.
  const UnitFactorMap& UnitFactors() const noexcept { return myUnitFactors; }

  //! The openings of theElement; empty when none was recorded.
  std::shared_ptr<OpeningList> GetOpeningsInElement (const IFCSchema_IfcElement& theElement) const;
  //! The property set definitions of theObject; empty when none was recorded.
  std::shared_ptr<PropertySetList> Properties (const IFCSchema_IfcObject& theObject) const;
  //! The decompositions of theProduct; empty when none was recorded.
  std::shared_ptr<RelationshipList> GetDecompositions (const IFCSchema_IfcProduct& theProduct) const;
  //! The layer assignments of theItem; empty when none was recorded.
  std::shared_ptr<LayerList> GetItemLayers (const IFCSchema_IfcRepresentationItem& theItem) const;
  //! The layer assignments of theRepresentation; empty when none was recorded.
  std::shared_ptr<LayerList> GetRepresentationLayers (const IFCSchema_IfcRepresentation& theRepresentation) const;
  //! The styled item of theItem; empty when none was recorded.
  IFCSchema_IfcStyledItemHandle GetItemStyle (const IFCSchema_IfcRepresentationItem& theItem) const;
  //! The colour map of theFaceSet; empty when none was recorded.
  IFCSchema_IfcIndexedColourMapHandle GetColourMap (const IFCSchema_IfcTessellatedFaceSet& theFaceSet) const;
  //! The style of theProduct's material; empty when none was recorded or the material has
  //! no styled item.
  IFCSchema_IfcStyledItemHandle GetMaterialStyle (const IFCSchema_IfcProduct& theProduct) const;
  //! The factor of theCode; 1.0 when the code is absent.
  double UnitFactor (std::uint64_t theCode) const noexcept;
  //! The factor of lengths (code 271).
  double LengthFactor() const noexcept { return UnitFactor (THE_LENGTH_UNIT); }
  //! The factor of plane angles (code 277).
  double AngleFactor() const noexcept { return UnitFactor (THE_PLANE_ANGLE_UNIT); }

  //! The number of openings over all elements.
  std::uint64_t NumOfOpenings() const noexcept;
  //! The number of property set definitions over all objects.
  std::uint64_t NumOfProperties() const noexcept;

private:
  friend class IFCModelG_StructuredModelBuilder;

  IFCSchema_IfcRelAggregatesHandle myProjectDecomposition;
  ProductSet myRootProducts;
  IFCSchema_IfcProjectHandle myProject;
  DecompositionMap myDecompositions;
  OpeningMap myOpenings;
  ItemStyleMap myItemStyles;
  ColourMapMap myColourMaps;
  MaterialStyleMap myMaterialStyles;
  LayerList myLayers;
  ItemLayerMap myItemLayers;
  RepresentationLayerMap myRepresentationLayers;
  PropertyMap myProperties;
  gp_Ax3 myBaseAxes;
  UnitFactorMap myUnitFactors;
};

}
}

#endif
