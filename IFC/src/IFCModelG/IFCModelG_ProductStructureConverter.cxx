/*
 * Turns schema entities into instances, assemblies and parts of the target model and gives them
 * names, transformations, colours, layers, properties and geometry. The Map methods create the
 * targets, while VisitEnter and VisitLeave keep stacks of the entered products and their axes.
 * Later Map calls read these stacks to place a product relative to its parent and to find the
 * openings that cut a part. A product is therefore mapped first, then entered, and left in reverse
 * order; a mapped item already pushes its transformation when mapped. Axes of local placements are
 * cached for the converter's lifetime.
 */
#include <IFCModelG_ProductStructureConverter.hxx>

#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCG_GeneratorBuilder.hxx>
#include <IFCG_Helper.hxx>
#include <IFCGGeom_Helper.hxx>
#include <IFCGGeom_MappedItem.hxx>
#include <IFCG_BodyCollector.hxx>
#include <IFCModelG_Layers.hxx>
#include <IFCModelG_PropertyTableProvider.hxx>
#include <IFCModelG_StructuredModel.hxx>
#include <IFCG_ContextPrecision.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <IFCSchema_IfcAxis2Placement.hxx>
#include <IFCSchema_IfcAxis2Placement2D.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcElement.hxx>
#include <IFCSchema_IfcGeometricRepresentationContext.hxx>
#include <IFCSchema_IfcGeometricRepresentationSubContext.hxx>
#include <IFCSchema_IfcLocalPlacement.hxx>
#include <IFCSchema_IfcMappedItem.hxx>
#include <IFCSchema_IfcOpeningElement.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProductRepresentation.hxx>
#include <IFCSchema_IfcRelAggregates.hxx>
#include <IFCSchema_IfcRelContainedInSpatialStructure.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationContext.hxx>
#include <IFCSchema_IfcSpace.hxx>
#include <IFCSchema_IfcSpatialElement.hxx>
#include <IFCSchema_IfcStyledItem.hxx>

#include <Algo_Transform.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_Color.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_ModelImpl.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <Standard_Failure.hxx>
#include <TCollection_ExtendedString.hxx>
#include <gp.hxx>
#include <gp_Ax22d.hxx>

#include <algorithm>
#include <unordered_set>

namespace mirol {
namespace internal {

namespace {

const char THE_BODY[] = "Body";
const char THE_CYCLIC_PLACEMENT[] = "The object placement chain is cyclic";

// Null for an unset option, a null pointer or another kind of placement; ConvertObjectPlacement
// takes each of these as the end of the chain.
const IFCSchema_IfcLocalPlacement* LocalPlacementOf (
  const boost::optional<boost::intrusive_ptr<IFCSchema_IfcObjectPlacement>>& thePlacement)
{
  return thePlacement && *thePlacement ? dynamic_cast<const IFCSchema_IfcLocalPlacement*> (thePlacement->get())
                                       : nullptr;
}

//! The axes of a relative placement: a 3D placement as it is, a 2D one at (x, y, 0)
//! with Z up and its X direction, an empty select the standard axes.
gp_Ax3 AxesOf (const IFCSchema_IfcAxis2Placement& thePlacement, double theCoef)
{
  if (const auto a3D = thePlacement.IfcAxis2Placement3D()) {
    return gp_Ax3 (IFCGGeom_Helper::Convert3DPlacement (*a3D, theCoef));
  }
  if (const auto a2D = thePlacement.IfcAxis2Placement2D()) {
    const gp_Ax22d aPlane = IFCGGeom_Helper::Convert2DPlacement (*a2D, theCoef);
    const gp_Dir2d anX = aPlane.XDirection();
    return gp_Ax3 (gp_Pnt (aPlane.Location().X(), aPlane.Location().Y(), 0.), gp::DZ(), gp_Dir (anX.X(), anX.Y(), 0.));
  }
  return gp_Ax3();
}

// Maps coordinates given in theAxes to global ones: with unrotated axes at (5, 0, 0), the local
// point (1, 0, 0) becomes (6, 0, 0).
gp_Trsf PlacementOf (const gp_Ax3& theAxes)
{
  gp_Trsf aTrsf;
  aTrsf.SetTransformation (theAxes, gp::XOY());
  return aTrsf;
}

TCollection_ExtendedString Extended (const Base_UTF16String& theText)
{
  return theText.ToExtendedString();
}

}

IFCModelG_ProductStructureConverter::IFCModelG_ProductStructureConverter (
  const std::shared_ptr<IFCModelG_StructuredModel>& theModel, const ModelData_Model& theTarget,
  const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters, const std::shared_ptr<Base_RWInfo>& theInfo,
  const std::shared_ptr<IFCBase_ImportErrorSaver>& theErrorSaver)
  : myModel (theModel),
    myBuilder (theTarget),
    myParameters (theParameters),
    myRWInfo (theInfo),
    myErrorSaver (theErrorSaver),
    myBodyItems (0),
    myOpeningItems (0)
{
}

IFCModelG_ProductStructureConverter::~IFCModelG_ProductStructureConverter() = default;

// The result is null when the builder's target is not a single-element one.
IFCModelG_ProductStructureConverter::Target IFCModelG_ProductStructureConverter::TargetOf (
  const Handle (ModelData_ElementTarget)& theTarget)
{
  return Target (Handle (ModelData_SingleElementTarget)::DownCast (theTarget).get());
}

Base_UTF16String IFCModelG_ProductStructureConverter::EntityName (const IFCSchema_IfcRoot* theRoot) const
{
  return theRoot && theRoot->Name ? Base_UTF16String (*theRoot->Name) : Base_UTF16String();
}

Base_UTF16String IFCModelG_ProductStructureConverter::RepresentationName (
  const IFCSchema_IfcRepresentation& theRepresentation)
{
  return theRepresentation.RepresentationIdentifier ? Base_UTF16String (*theRepresentation.RepresentationIdentifier)
                                                    : Base_UTF16String();
}

double IFCModelG_ProductStructureConverter::LengthUnitCoef() const
{
  return myModel->LengthFactor();
}

double IFCModelG_ProductStructureConverter::RepresentationPrecision (
  const IFCSchema_IfcRepresentation& theRepresentation)
{
  return IFCG_ContextPrecision (theRepresentation.ContextOfItems.get());
}

// A product without a placement takes the axes of the innermost entered product, so its instance
// needs no transformation; with none entered it takes the model's base axes. Map and VisitEnter
// both call this before the product is pushed and so get the same answer.
gp_Ax3 IFCModelG_ProductStructureConverter::ProductAxes (const IFCSchema_IfcProduct& theProduct) const
{
  if (theProduct.ObjectPlacement && *theProduct.ObjectPlacement) {
    return ConvertObjectPlacement (**theProduct.ObjectPlacement);
  }
  if (!myAxesStack.empty()) {
    return myAxesStack.back();
  }
  return myModel->BaseAxes();
}

gp_Ax3 IFCModelG_ProductStructureConverter::ConvertObjectPlacement (const IFCSchema_IfcObjectPlacement& thePlacement) const
{
  const auto* aLocal = dynamic_cast<const IFCSchema_IfcLocalPlacement*> (&thePlacement);
  if (!aLocal) {
    return gp_Ax3();
  }
  // Products and openings share placement chains: each placement is converted once.
  const auto aKnown = myPlacementAxes.find (aLocal);
  // The key is the placement's address and the value already contains its parents and the base
  // axes, so an entry holds only while the entities live and the length factor and base axes stay
  // the same.
  if (aKnown != myPlacementAxes.end()) {
    return aKnown->second;
  }
  const double aCoef = LengthUnitCoef();
  const gp_Ax3 anOwn = AxesOf (aLocal->RelativePlacement, aCoef);
  // Each parent's placement applies after its child's; the chain ends at a link that is
  // no local placement, and a chain that comes back on itself is refused.
  gp_Trsf aParents;
  std::unordered_set<const void*> aMet {aLocal};
  for (const IFCSchema_IfcLocalPlacement* aParent = LocalPlacementOf (aLocal->PlacementRelTo); aParent;
       aParent = LocalPlacementOf (aParent->PlacementRelTo)) {
    // The set starts with the placement itself, so a parent that points straight back is found
    // too. The throw comes before the cache is filled, and a later request for this placement
    // fails again.
    if (!aMet.insert (aParent).second) {
      throw Standard_Failure (THE_CYCLIC_PLACEMENT);
    }
    // PreMultiply puts the outer placement on the left. A child at (1, 0, 0) under a parent at
    // (10, 0, 0) turned 90 degrees about Z lands at (10, 1, 0); a grandparent at (0, 0, 5) then
    // makes it (10, 1, 5).
    aParents.PreMultiply (PlacementOf (AxesOf (aParent->RelativePlacement, aCoef)));
  }
  // The base axes act as the outermost parent, so they come after the whole chain.
  aParents.PreMultiply (PlacementOf (myModel->BaseAxes()));
  return myPlacementAxes.emplace (aLocal, anOwn.Transformed (aParents)).first->second;
}

// Both axes are global, and the result takes coordinates from theAxes into the innermost entered
// product's frame. With unrotated axes at (12, 0, 0) and a parent at (10, 0, 0) it is a move by
// (2, 0, 0). With no product entered, the global frame is the parent.
gp_Trsf IFCModelG_ProductStructureConverter::RelativeTransformation (const gp_Ax3& theAxes) const
{
  const gp_Ax3 aParent = myAxesStack.empty() ? gp::XOY() : myAxesStack.back();
  gp_Trsf aTrsf;
  aTrsf.SetTransformation (theAxes, aParent);
  return aTrsf;
}

std::vector<ModelData_Layer> IFCModelG_ProductStructureConverter::ElementLayers (
  const IFCSchema_IfcRepresentation& theRepresentation) const
{
  const auto anAssignments = myModel->GetRepresentationLayers (theRepresentation);
  if (!anAssignments) {
    return std::vector<ModelData_Layer>();
  }
  // Assigned names that the target model has no layer for are dropped, so its layers have to be
  // made before any mapping.
  return IFCModelG_Layers::Find (*anAssignments, myBuilder.Model().Impl().Layers());
}

void IFCModelG_ProductStructureConverter::AddElementProperties (const IFCSchema_IfcProduct* theEntity,
                                                                 const Target& theTarget)
{
  if (!theEntity || !theTarget) {
    return;
  }
  ModelData_PropertyTable aTable;
  if (myParameters && myParameters->ReadGlobalIds()) {
    aTable.Add (IFC_ReaderParametersImpl::GlobalIdPropertyName(), Base_UTF16String (theEntity->GlobalId));
  }
  if (const auto aSets = myModel->Properties (*theEntity)) {
    aTable.AddProvider (std::make_shared<IFCModelG_PropertyTableProvider> (aSets, myModel));
  }
  // A product with neither property sets nor a requested global id leaves the table as
  // constructed; a null table is not attached.
  if (!aTable.IsNull()) {
    ModelData_SceneGraphElement anElement = theTarget->Element();
    anElement.AddProperties (aTable);
  }
}

void IFCModelG_ProductStructureConverter::ApplyColour (const Target& theTarget, const IFCSchema_IfcStyledItem* theStyle)
{
  if (!theStyle) {
    return;
  }
  // Components the style does not supply keep these start values, 0, 0, 0 and 1. The appearance is
  // set only when a colour was found, so an element without one is not painted black.
  ModelData_Color aColor;
  for (int i = 0; i < 4; ++i) {
    aColor.SetValue (i, 0.f);
  }
  aColor.SetValue (3, 1.f);
  if (IFCG_Helper::FindAndConvertColor (*theStyle, aColor)) {
    myBuilder.SetAppearance (theTarget.get(), ModelData_Appearance (aColor));
  }
}

void IFCModelG_ProductStructureConverter::AddOwnPart (const IFCSchema_IfcProductRepresentation& theRepresentation,
                                                      const Target& theAssembly, const Base_UTF16String& theName)
{
  const Target aPart = MakePart (theRepresentation);
  // The builder has put the part into the assembly through an instance of its own:
  // that instance is the one named like the host (a second would show the part twice).
  const ModelData_Instance& aHolder = aPart->Holder();
  // Checks that the part's holder really belongs to this assembly before renaming it. If it does
  // not, the part is added through a new instance with the same name, so either way the assembly
  // shows it.
  ModelData_Assembly anAssembly (theAssembly->Element());
  bool isHeld = false;
  for (ModelData_Assembly::InstanceIterator anIter (anAssembly); anIter.HasNext();) {
    if (anIter.Next() == aHolder) {
      isHeld = true;
      break;
    }
  }
  if (isHeld && aHolder.SharedImpl()) {
    ModelData_Instance anInstance = aHolder;
    anInstance.SetName (theName);
  } else {
    anAssembly.AddInstance (aPart->Element(), theName);
  }
}

// Creates the assembly before the own part, which the builder puts into it. A null host gives an
// unnamed assembly, and a host that is no product, such as the project, gets its name only.
IFCModelG_ProductStructureConverter::Target IFCModelG_ProductStructureConverter::HostAssembly (
  const IFCSchema_IfcRoot* theHost)
{
  const Base_UTF16String aName = EntityName (theHost);
  const Target aResult = TargetOf (myBuilder.CreateAssembly (Extended (aName)));
  const auto* aProduct = dynamic_cast<const IFCSchema_IfcProduct*> (theHost);
  if (!aProduct) {
    return aResult;
  }
  const bool hasOwnGeometry = myModel->GetDecompositions (*aProduct) && aProduct->Representation
                              && *aProduct->Representation;
  // The geometry of a decomposed space is left out; other hosts show theirs as a part beside their
  // children.
  if (hasOwnGeometry && !dynamic_cast<const IFCSchema_IfcSpace*> (aProduct)) {
    AddOwnPart (**aProduct->Representation, aResult, aName);
  }
  AddElementProperties (aProduct, aResult);
  return aResult;
}

IFCModelG_ProductStructureConverter::Target IFCModelG_ProductStructureConverter::Map (
  const IFCSchema_IfcRelAggregates& theRelation)
{
  return HostAssembly (theRelation.RelatingObject.get());
}

IFCModelG_ProductStructureConverter::Target IFCModelG_ProductStructureConverter::Map (
  const IFCSchema_IfcRelContainedInSpatialStructure& theRelation)
{
  return HostAssembly (theRelation.RelatingStructure.get());
}

IFCModelG_ProductStructureConverter::Target IFCModelG_ProductStructureConverter::Map (
  const IFCSchema_IfcProduct& theProduct)
{
  if (myEntityModel && myErrorSaver) {
    // A placement the reader did not read: the element keeps the axes it has without it.
    const std::string aKeyword = IFCG_Helper::UnreadPlacementKeyword (*myEntityModel, theProduct);
    if (!aKeyword.empty()) {
      const TCollection_ExtendedString aText (IFCG_Helper::UnreadPlacementText (aKeyword).c_str(), true);
      myErrorSaver->SaveImportError (
        boost::intrusive_ptr<Base_HandledObject> (const_cast<IFCSchema_IfcProduct*> (&theProduct)), aText,
        myBuilder.CurrentPath(), aText);
    }
  }
  // The axes come before the instance: a cyclic placement chain throws here, when nothing has been
  // created yet. The transformation is relative to the parent on the stack, so this has to run
  // before VisitEnter for the same product.
  const gp_Ax3 anAxes = ProductAxes (theProduct);
  const Target aResult = TargetOf (myBuilder.CreateInstance (Extended (EntityName (&theProduct))));
  const gp_Trsf aTrsf = RelativeTransformation (anAxes);
  // An instance that coincides with its parent's frame is left without a transformation.
  if (!Algo_Transform::IsIdentity (aTrsf)) {
    myBuilder.SetTransformation (aResult.get(), aTrsf);
  }
  ApplyColour (aResult, myModel->GetMaterialStyle (theProduct).get());
  return aResult;
}

IFCModelG_ProductStructureConverter::Target IFCModelG_ProductStructureConverter::Map (
  const IFCSchema_IfcProductRepresentation& theRepresentation)
{
  // The shape does not tell whose it is, so the innermost entered product decides: its
  // decomposition, name and properties are used. Calling this before VisitEnter would take those
  // of the parent.
  const IFCSchema_IfcProduct* aProduct = myProducts.empty() ? nullptr : myProducts.back().get();
  const bool isDecomposed = aProduct && myModel->GetDecompositions (*aProduct);
  // Plain geometry becomes one part, which gets its properties in MakePart. Otherwise an assembly
  // is made, and the caller has to fill it from the mapped representations.
  if (!isDecomposed && !IFCG_Helper::HasMappedRepresentation (theRepresentation)) {
    return MakePart (theRepresentation);
  }
  const Base_UTF16String aName = EntityName (aProduct);
  const Target aResult = TargetOf (myBuilder.CreateAssembly (Extended (aName)));
  if (isDecomposed && aProduct->Representation && *aProduct->Representation
      && !dynamic_cast<const IFCSchema_IfcSpace*> (aProduct)) {
    AddOwnPart (**aProduct->Representation, aResult, aName);
  }
  AddElementProperties (aProduct, aResult);
  return aResult;
}

IFCModelG_ProductStructureConverter::Target IFCModelG_ProductStructureConverter::Map (
  const IFCSchema_IfcRepresentation& theRepresentation)
{
  const Base_UTF16String aName = RepresentationName (theRepresentation);
  Target aResult;
  if (IFCG_Helper::IsMappedRepresentation (theRepresentation)) {
    aResult = TargetOf (myBuilder.CreateAssembly (Extended (aName)));
  } else {
    Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentation>> aList {
      boost::intrusive_ptr<IFCSchema_IfcRepresentation> (const_cast<IFCSchema_IfcRepresentation*> (&theRepresentation))};
    // The layers of the single representation go on the part itself further down, so the bodies
    // carry none.
    const auto aProvider = MakeBRepProvider (aList, aName, false);
    // The instances of the mapped items entered place the part rigidly (T1 ... Tn); a
    // non-uniform scale Di of one of them is no placement, so the part's geometry takes
    // (T1 ... Tn)^-1 o T1 D1 ... Tn Dn.
    bool isDeformed = false;
    for (const gp_XYZ& aScales : myMappedItemScales) {
      isDeformed = isDeformed || !IsUniform (aScales);
    }
    if (isDeformed) {
      // Example with two items: D1 doubles x, T1 is the identity, T2 moves x by 3, D2 changes
      // nothing. The mapping is 2(x + 3) and the placement x + 3, so the deformation is 2x + 3. A
      // point at x = 1 goes to 5, and the instances move it to 8, which equals 2(1 + 3).
      gp_Trsf aPlacement;
      gp_GTrsf aMapping;
      for (std::size_t i = 0; i < myMappedItemTrsfs.size(); ++i) {
        aPlacement.Multiply (myMappedItemTrsfs[i]);
        aMapping.Multiply (MakeMappingGTrsf (myMappedItemTrsfs[i], myMappedItemScales[i]));
      }
      gp_GTrsf aDeformation (aPlacement.Inverted());
      aDeformation.Multiply (aMapping);
      aProvider->SetDeformation (aDeformation);
    }
    aResult = TargetOf (myBuilder.CreatePart (Extended (aName)));
    myBuilder.SetProvider (aResult.get(), aProvider);
  }
  ModelData_SceneGraphElement anElement = aResult->Element();
  for (const ModelData_Layer& aLayer : ElementLayers (theRepresentation)) {
    anElement.AddToLayer (aLayer);
  }
  return aResult;
}

IFCModelG_ProductStructureConverter::Target IFCModelG_ProductStructureConverter::Map (
  const IFCSchema_IfcMappedItem& theItem)
{
  // A gp_Trsf can hold only one uniform scale factor, so scales that differ by axis are kept
  // apart; Map for a representation works them into the geometry.
  const gp_Trsf aTrsf = ConvertTransformationOperator (theItem, LengthUnitCoef());
  const gp_XYZ aScales = ConvertNonUniformScales (theItem);
  const Target aResult = TargetOf (myBuilder.CreateInstance (TCollection_ExtendedString()));
  // Pushed here and not at an enter: from now on representations and openings count as lying
  // inside this item, until VisitLeave for it. Both stacks grow and shrink together, since they
  // are read by the same index.
  myMappedItemTrsfs.push_back (aTrsf);
  myMappedItemScales.push_back (aScales);
  myBuilder.SetTransformation (aResult.get(), aTrsf);
  ApplyColour (aResult, myModel->GetItemStyle (theItem).get());
  if (const auto anAssignments = myModel->GetItemLayers (theItem)) {
    ModelData_SceneGraphElement anElement = aResult->Element();
    for (const ModelData_Layer& aLayer : IFCModelG_Layers::Find (*anAssignments, myBuilder.Model().Impl().Layers())) {
      anElement.AddToLayer (aLayer);
    }
  }
  return aResult;
}

void IFCModelG_ProductStructureConverter::VisitEnter (const IFCSchema_IfcProduct& theProduct, const Target& theTarget,
                                                      bool theFlag)
{
  // Computed before the push, because a product without a placement takes its parent's axes from
  // the top of the stack. A failure here leaves the stacks as they were.
  const gp_Ax3 anAxes = ProductAxes (theProduct);
  myAxesStack.push_back (anAxes);
  myProducts.emplace_back (const_cast<IFCSchema_IfcProduct*> (&theProduct));
  myBuilder.VisitEnterInstance (theTarget.get(), theFlag);
}

// The argument is not looked at: the innermost product is left, so the calls have to mirror the
// enters. With no product entered nothing happens, the builder included.
void IFCModelG_ProductStructureConverter::VisitLeave (const IFCSchema_IfcProduct&)
{
  if (!myProducts.empty()) {
    myProducts.pop_back();
    myAxesStack.pop_back();
    myBuilder.VisitLeaveInstance();
  }
}

// Takes back the push made by Map for the item and the enter that the caller made directly on the
// builder.
void IFCModelG_ProductStructureConverter::VisitLeave (const IFCSchema_IfcMappedItem&)
{
  if (!myMappedItemTrsfs.empty()) {
    myMappedItemTrsfs.pop_back();
    myMappedItemScales.pop_back();
  }
  myBuilder.VisitLeaveInstance();
}

IFCModelG_ProductStructureConverter::Target IFCModelG_ProductStructureConverter::MakePart (
  const IFCSchema_IfcProductRepresentation& theRepresentation)
{
  const Base_UTF16String aName = theRepresentation.Name ? Base_UTF16String (*theRepresentation.Name) : Base_UTF16String();
  const Target aResult = TargetOf (myBuilder.CreatePart (Extended (aName)));
  const std::size_t aCount = theRepresentation.Representations.size();
  // With exactly one representation its layers go on the part. With two, each body carries the
  // layers of its own representation, since one set on the part would mix them.
  const auto aProvider = MakeBRepProvider (theRepresentation.Representations, aName, aCount != 1);
  AddElementProperties (myProducts.empty() ? nullptr : myProducts.back().get(), aResult);
  if (aCount == 1 && theRepresentation.Representations.front()) {
    ModelData_SceneGraphElement anElement = aResult->Element();
    for (const ModelData_Layer& aLayer : ElementLayers (*theRepresentation.Representations.front())) {
      anElement.AddToLayer (aLayer);
    }
  }
  // A shape without bodies still gives a named part with its properties, but no geometry provider.
  if (!aProvider->Bodies().empty()) {
    myBuilder.SetProvider (aResult.get(), aProvider);
  }
  return aResult;
}

// Collects the bodies of the representations, then the openings that cut them, in one provider.
// The openings depend on the products and mapped items entered at this moment, so the same
// representation mapped elsewhere needs its own provider.
std::shared_ptr<IFCModelG_BRepRepresentationProvider> IFCModelG_ProductStructureConverter::MakeBRepProvider (
  const Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentation>>& theRepresentations,
  const Base_UTF16String& theName, bool thePerBodyLayers)
{
  const double aLengthCoef = LengthUnitCoef();
  const double anAngleCoef = myModel->AngleFactor();
  // The generator is named by its place in the structure: the path P and the name Body give
  // P/Body.
  TCollection_ExtendedString aGeneratorName = myBuilder.CurrentPath();
  aGeneratorName += TCollection_ExtendedString ("/");
  aGeneratorName += Extended (theName);
  const auto aGeneratorBuilder = std::make_shared<IFCG_GeneratorBuilder> (Base_UTF16String (aGeneratorName), myParameters,
                                                                          myRWInfo, aLengthCoef, anAngleCoef);
  const auto aProvider = std::make_shared<IFCModelG_BRepRepresentationProvider> (
    myModel, myBuilder.Model().Impl(), aGeneratorBuilder);
  aProvider->SetTargetModel (myBuilder.Model());

  for (const auto& aRepresentation : theRepresentations) {
    if (!aRepresentation) {
      continue;
    }
    const IFCModelG_BodyItems anItems = BodyCollector::Collect (*aRepresentation);
    const double aPrecision = RepresentationPrecision (*aRepresentation);
    if (thePerBodyLayers) {
      aProvider->AddBodies (anItems, aPrecision, ElementLayers (*aRepresentation));
    } else {
      aProvider->AddBodies (anItems, aPrecision);
    }
  }

  // Goes through all entered products, not just the innermost: an opening in a wall that is
  // decomposed into layers has to cut the part of each layer.
  for (const auto& aProduct : myProducts) {
    const auto* anElement = dynamic_cast<const IFCSchema_IfcElement*> (aProduct.get());
    if (!anElement) {
      continue;
    }
    const auto anOpenings = myModel->GetOpeningsInElement (*anElement);
    if (!anOpenings) {
      continue;
    }
    for (const auto& anOpening : *anOpenings) {
      // An opening without representations is passed over.
      if (!anOpening || !anOpening->Representation || !*anOpening->Representation
          || (*anOpening->Representation)->Representations.empty()) {
        continue;
      }
      // The same fallbacks as in ProductAxes: own placement, innermost entered product, base axes.
      gp_Ax3 anAxes;
      if (anOpening->ObjectPlacement && *anOpening->ObjectPlacement) {
        anAxes = ConvertObjectPlacement (**anOpening->ObjectPlacement);
      } else if (!myAxesStack.empty()) {
        anAxes = myAxesStack.back();
      } else {
        anAxes = myModel->BaseAxes();
      }
      // From the opening's frame to the current product's, then into the frame of the
      // mapped representations entered (outermost first).
      gp_Trsf aTrsf = RelativeTransformation (anAxes);
      // Undoes the mapped items' placements, as the bodies are given in the innermost source's
      // frame. An opening at x = 5 in the product, under items that move by 2 and then by 1, ends
      // at x = 2.
      for (const gp_Trsf& aMapped : myMappedItemTrsfs) {
        aTrsf.PreMultiply (aMapped.Inverted());
      }
      const auto& aList = (*anOpening->Representation)->Representations;
      // The last representation is the default and the first one identified as Body wins over it:
      // Axis, Body, Box gives Body, while Axis, Box gives Box. The list is not empty here, but its
      // last entry may be null.
      const IFCSchema_IfcRepresentation* aChosen = aList.back().get();
      for (const auto& aCandidate : aList) {
        if (aCandidate && aCandidate->RepresentationIdentifier && *aCandidate->RepresentationIdentifier == THE_BODY) {
          aChosen = aCandidate.get();
          break;
        }
      }
      IFCModelG_BodyItems anItems;
      // Stays in use only when no representation was chosen; otherwise the representation's
      // context supplies the precision.
      double aPrecision = 1e-7;
      if (aChosen) {
        aPrecision = RepresentationPrecision (*aChosen);
        anItems = BodyCollector::Collect (*aChosen);
      }
      // An opening without bodies is reported against the opening entity, and the remaining
      // openings are still handled.
      if (anItems.empty() && myErrorSaver) {
        myErrorSaver->SaveImportError (boost::intrusive_ptr<Base_HandledObject> (anOpening.get()),
                                       TCollection_ExtendedString ("Opening in product not converted"),
                                       myBuilder.CurrentPath(),
                                       TCollection_ExtendedString ("Opening doesn't contain convertable bodies"));
      }
      aProvider->AddOpenings (anItems, aPrecision, aTrsf);
    }
  }
  // Running totals over all providers of this converter; the items of an opening that cuts several
  // parts count once for each provider.
  myBodyItems += aProvider->Bodies().size();
  myOpeningItems += aProvider->OpeningItems().size();
  return aProvider;
}

}
}
