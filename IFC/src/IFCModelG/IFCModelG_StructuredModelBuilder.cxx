#include <IFCModelG_StructuredModelBuilder.hxx>

#include <IFCG_MaterialFinder.hxx>
#include <IFCG_UnitConverter.hxx>
#include <IFCGGeom_Helper.hxx>

#include <Base_SharedRecord.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCBase_Model.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcAxis2Placement.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcElement.hxx>
#include <IFCSchema_IfcGeometricRepresentationContext.hxx>
#include <IFCSchema_IfcIndexedColourMap.hxx>
#include <IFCSchema_IfcLayeredItem.hxx>
#include <IFCSchema_IfcMaterial.hxx>
#include <IFCSchema_IfcMaterialDefinitionRepresentation.hxx>
#include <IFCSchema_IfcObject.hxx>
#include <IFCSchema_IfcOpeningElement.hxx>
#include <IFCSchema_IfcPresentationLayerAssignment.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProject.hxx>
#include <IFCSchema_IfcPropertySetDefinition.hxx>
#include <IFCSchema_IfcPropertySetDefinitionSelect.hxx>
#include <IFCSchema_IfcRelAggregates.hxx>
#include <IFCSchema_IfcRelAssociatesMaterial.hxx>
#include <IFCSchema_IfcRelContainedInSpatialStructure.hxx>
#include <IFCSchema_IfcRelDefinesByProperties.hxx>
#include <IFCSchema_IfcRelDefinesByType.hxx>
#include <IFCSchema_IfcRelVoidsElement.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationContext.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFCSchema_IfcSpatialElement.hxx>
#include <IFCSchema_IfcStyledItem.hxx>
#include <IFCSchema_IfcStyledRepresentation.hxx>
#include <IFCSchema_IfcTessellatedFaceSet.hxx>
#include <IFCSchema_IfcTypeObject.hxx>
#include <IFCSchema_IfcUnit.hxx>
#include <IFCSchema_IfcUnitAssignment.hxx>

#include <TCollection_ExtendedString.hxx>

#include <stdexcept>

namespace mirol {
namespace internal {

namespace {

constexpr std::size_t THE_START_BUCKETS = 8;

//! A new handle to an entity met by the walk.
template <class T>
boost::intrusive_ptr<T> HandleOf (const T& theEntity) noexcept
{
  return boost::intrusive_ptr<T> (const_cast<T*> (&theEntity));
}

//! Appends theValue to the list of theKey, making the list when the key is new.
template <class Map, class Key, class Value>
void Append (Map& theMap, const Key& theKey, const Value& theValue)
{
  auto& aList = theMap[theKey];
  if (!aList) {
    aList = Base_MakeShared<typename Map::mapped_type::element_type>();
  }
  aList->emplace_back (theValue);
}

}

IFCModelG_StructuredModelBuilder::DataProviderVisitor::DataProviderVisitor (IFCModelG_StructuredModel& theModel,
                                                                            IFCBase_ImportErrorSaver& theErrorSaver)
  : myModel (&theModel),
    myErrorSaver (&theErrorSaver),
    myProductMaterials (THE_START_BUCKETS),
    myMaterialStyles (THE_START_BUCKETS),
    myParentFlags (THE_START_BUCKETS)
{
}

IFCModelG_StructuredModelBuilder::DataProviderVisitor::~DataProviderVisitor() = default;

void IFCModelG_StructuredModelBuilder::DataProviderVisitor::SetParentFlag (const IFCSchema_IfcProduct& theProduct)
{
  myParentFlags[HandleOf (theProduct)] = true;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcStyledItem& theEntity)
{
  if (theEntity.Item && *theEntity.Item) {
    myModel->myItemStyles.emplace (*theEntity.Item, HandleOf (theEntity));
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelVoidsElement& theEntity)
{
  if (!theEntity.RelatingBuildingElement) {
    return false;
  }
  const auto* anOpening = dynamic_cast<const IFCSchema_IfcOpeningElement*> (theEntity.RelatedOpeningElement.get());
  if (!anOpening) {
    const IFCSchema_IfcElement& anElement = *theEntity.RelatingBuildingElement;
    const Base_String aName = anElement.Name ? *anElement.Name : Base_String();
    myErrorSaver->SaveImportError (boost::intrusive_ptr<Base_HandledObject> (HandleOf (theEntity)),
                                   TCollection_ExtendedString ("Incorrect opening description"),
                                   TCollection_ExtendedString (aName.c_str(), true),
                                   TCollection_ExtendedString ("No opening in IfcRelVoidsElement"));
    return false;
  }
  Append (myModel->myOpenings, theEntity.RelatingBuildingElement, HandleOf (*anOpening));
  SetParentFlag (*anOpening);
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelDefinesByType& theEntity)
{
  if (!theEntity.RelatingType || !theEntity.RelatingType->HasPropertySets) {
    return false;
  }
  const auto& aSets = *theEntity.RelatingType->HasPropertySets;
  for (const IFCSchema_IfcObjectHandle& anObject : theEntity.RelatedObjects) {
    if (!anObject) {
      continue;
    }
    for (const IFCSchema_IfcPropertySetDefinitionHandle& aSet : aSets) {
      Append (myModel->myProperties, anObject, aSet);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelDefinesByProperties& theEntity)
{
  const IFCSchema_IfcPropertySetDefinitionHandle aSet = theEntity.RelatingPropertyDefinition.IfcPropertySetDefinition();
  for (const IFCSchema_IfcObjectDefinitionHandle& aDefinition : theEntity.RelatedObjects) {
    const auto* anObject = dynamic_cast<const IFCSchema_IfcObject*> (aDefinition.get());
    if (anObject) {
      Append (myModel->myProperties, HandleOf (*anObject), aSet);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (
  const IFCSchema_IfcRelContainedInSpatialStructure& theEntity)
{
  if (!theEntity.RelatingStructure) {
    return false;
  }
  Append (myModel->myDecompositions, IFCSchema_IfcProductHandle (theEntity.RelatingStructure),
          IFCSchema_IfcRelationshipHandle (HandleOf (theEntity)));
  for (const IFCSchema_IfcProductHandle& anElement : theEntity.RelatedElements) {
    if (anElement) {
      SetParentFlag (*anElement);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelAssociatesMaterial& theEntity)
{
  MaterialFinder aFinder;
  aFinder.Apply (theEntity.RelatingMaterial);
  if (!aFinder.Found() || !aFinder.Material()) {
    return false;
  }
  const IFCSchema_IfcMaterialHandle aMaterial (const_cast<IFCSchema_IfcMaterial*> (aFinder.Material().get()));
  for (const auto& aDefinition : theEntity.RelatedObjects) {
    const auto* aProduct = dynamic_cast<const IFCSchema_IfcProduct*> (aDefinition.Entity().get());
    if (aProduct) {
      myProductMaterials.emplace (HandleOf (*aProduct), aMaterial);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcRelAggregates& theEntity)
{
  const IFCSchema_IfcObjectDefinition* aRelating = theEntity.RelatingObject.get();
  const IFCSchema_IfcProduct* aProduct = nullptr;
  if (dynamic_cast<const IFCSchema_IfcProject*> (aRelating)) {
    myModel->myProjectDecomposition = HandleOf (theEntity);
  } else if ((aProduct = dynamic_cast<const IFCSchema_IfcProduct*> (aRelating)) != nullptr) {
    Append (myModel->myDecompositions, HandleOf (*aProduct), IFCSchema_IfcRelationshipHandle (HandleOf (theEntity)));
  } else {
    return false; // neither a project nor a product, or missing
  }
  for (const IFCSchema_IfcObjectDefinitionHandle& aRelated : theEntity.RelatedObjects) {
    if (const auto* aChild = dynamic_cast<const IFCSchema_IfcProduct*> (aRelated.get())) {
      SetParentFlag (*aChild);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcProject& theEntity)
{
  myModel->myProject = HandleOf (theEntity);
  if (theEntity.UnitsInContext && *theEntity.UnitsInContext) {
    for (const IFCSchema_IfcUnit& aUnit : (*theEntity.UnitsInContext)->Units) {
      std::uint64_t aCode = UnitConverter::THE_DEFAULT_CODE;
      double aFactor = 1.0;
      if (!aUnit.IsEmpty()) {
        UnitConverter aConverter;
        aConverter.Apply (aUnit);
        aCode = aConverter.Code();
        aFactor = aConverter.Factor();
      }
      myModel->myUnitFactors[aCode] = aFactor;
    }
  }
  if (theEntity.RepresentationContexts) {
    for (const IFCSchema_IfcRepresentationContextHandle& aContext : *theEntity.RepresentationContexts) {
      const auto* aGeometric = dynamic_cast<const IFCSchema_IfcGeometricRepresentationContext*> (aContext.get());
      if (!aGeometric) {
        continue;
      }
      const IFCSchema_IfcAxis2Placement3DHandle aSystem = aGeometric->WorldCoordinateSystem.IfcAxis2Placement3D();
      if (aSystem) {
        // Throws Standard_Failure for parallel axes: that reaches the caller of Build.
        myModel->myBaseAxes = gp_Ax3 (IFCGGeom_Helper::Convert3DPlacement (*aSystem, myModel->LengthFactor()));
      }
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcProduct& theEntity)
{
  myParentFlags.emplace (HandleOf (theEntity), false);
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (
  const IFCSchema_IfcPresentationLayerAssignment& theEntity)
{
  if (theEntity.Name.empty() || theEntity.AssignedItems.empty()) {
    return false;
  }
  const IFCSchema_IfcPresentationLayerAssignmentHandle aLayer = HandleOf (theEntity);
  myModel->myLayers.push_back (aLayer);
  for (const IFCSchema_IfcLayeredItem& anAssigned : theEntity.AssignedItems) {
    if (const IFCSchema_IfcRepresentationItemHandle anItem = anAssigned.IfcRepresentationItem()) {
      Append (myModel->myItemLayers, anItem, aLayer);
    } else if (const IFCSchema_IfcRepresentationHandle aRepresentation = anAssigned.IfcRepresentation()) {
      Append (myModel->myRepresentationLayers, aRepresentation, aLayer);
    }
  }
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (
  const IFCSchema_IfcMaterialDefinitionRepresentation& theEntity)
{
  if (!theEntity.RepresentedMaterial || theEntity.Representations.empty()) {
    return false;
  }
  const auto* aStyled = dynamic_cast<const IFCSchema_IfcStyledRepresentation*> (theEntity.Representations.front().get());
  if (!aStyled || aStyled->Items.empty()) {
    return false;
  }
  const auto* anItem = dynamic_cast<const IFCSchema_IfcStyledItem*> (aStyled->Items.front().get());
  myMaterialStyles.emplace (theEntity.RepresentedMaterial,
                            anItem ? HandleOf (*anItem) : IFCSchema_IfcStyledItemHandle());
  return false;
}

bool IFCModelG_StructuredModelBuilder::DataProviderVisitor::VisitEnter (const IFCSchema_IfcIndexedColourMap& theEntity)
{
  // A colour map that maps nothing records nothing: an empty key would stand for every
  // face set without a map.
  if (theEntity.MappedTo) {
    myModel->myColourMaps.emplace (theEntity.MappedTo, HandleOf (theEntity));
  }
  return false;
}

void IFCModelG_StructuredModelBuilder::DataProviderVisitor::Finish()
{
  for (const auto& anEntry : myProductMaterials) {
    const auto aStyle = myMaterialStyles.find (anEntry.second);
    if (aStyle != myMaterialStyles.end()) {
      myModel->myMaterialStyles.emplace (anEntry.first, aStyle->second);
    }
  }
  for (const auto& anEntry : myParentFlags) {
    if (!anEntry.second) {
      myModel->myRootProducts.insert (anEntry.first);
    }
  }
}

std::shared_ptr<IFCModelG_StructuredModel>
IFCModelG_StructuredModelBuilder::Build (const IFCBase_Model& theModel,
                                         const std::shared_ptr<IFCBase_ImportErrorSaver>& theErrorSaver)
{
  if (!theErrorSaver) {
    throw std::invalid_argument ("IFCModelG_StructuredModelBuilder::Build: no error saver");
  }
  std::shared_ptr<IFCModelG_StructuredModel> aModel = Base_MakeShared<IFCModelG_StructuredModel>();
  {
    DataProviderVisitor aVisitor (*aModel, *theErrorSaver);
    // Each entity is entered once over the whole walk: shared subgraphs (points of a B-rep,
    // placement chains) are not walked again from every root, cycles and over-deep chains end.
    IFCBase_WalkGuard aGuard (IFCBase_WalkGuard::DefaultDepthLimit, true);
    for (const IFCBase_ModelEntry& anEntry : theModel.Entities()) {
      aGuard.Walk (*anEntry.Entity, aVisitor);
    }
    aVisitor.Finish();
  }
  return aModel;
}

}
}
