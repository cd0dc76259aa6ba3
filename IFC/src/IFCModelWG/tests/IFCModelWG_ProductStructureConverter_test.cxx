// The product-structure export converter: its start structure, the three Map operations,
// the element properties and the stacks that its caller keeps.

#include <IFCModelWG_ProductStructureConverter.hxx>

#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFC_WriterParametersImpl.hxx>
#include <IFC_WriterParameters.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <gp_Ax1.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace mirol;
using namespace mirol::internal;

namespace {

// Switching the timestamp off gives the owner history the creation date 0, so the results do not
// depend on the clock.
std::shared_ptr<IFC_WriterParametersImpl> Parameters (int theVersion = 1)
{
  auto aParameters = std::make_shared<IFC_WriterParametersImpl>();
  aParameters->Version() = static_cast<IFC_WriterParameters::VersionType> (theVersion);
  aParameters->NoTimestamp() = true;
  return aParameters;
}

// The answer is null when the entity is of another type, so a test has to assert it before going
// through it. The result shares ownership with the handle passed in.
template <class T>
boost::intrusive_ptr<T> As (const P21Schema_EntityHandle& theEntity)
{
  return boost::dynamic_pointer_cast<T> (theEntity);
}

// Roots are compared by address. An entity reached only through another root does not count as
// one, which lets the tests tell a relation handed to the builder from one that was merely
// created.
bool IsRoot (const IFCModelWG_ProductStructureConverter& theConverter, const P21Schema_BaseEntity* theEntity)
{
  const auto& aRoots = theConverter.myBuilder->Roots();
  return std::any_of (aRoots.begin(), aRoots.end(), [&] (const P21Schema_EntityHandle& h) { return h.get() == theEntity; });
}

// The containment is the bottom entry of the relation stack, and PopRelation does not remove it.
// The front therefore stays the containment however many relations are pushed above it.
IFCSchema_IfcRelContainedInSpatialStructureHandle Containment (const IFCModelWG_ProductStructureConverter& theConverter)
{
  return As<IFCSchema_IfcRelContainedInSpatialStructure> (theConverter.myRelations.front());
}

// A product without a placement and one whose placement is not a local one both give null.
IFCSchema_IfcLocalPlacementHandle PlacementOf (const IFCSchema_IfcProductHandle& theProduct)
{
  return theProduct->ObjectPlacement ? As<IFCSchema_IfcLocalPlacement> (*theProduct->ObjectPlacement) : nullptr;
}

}

TEST (IFCModelWG_ProductStructureConverter, NewConverterBuildsProjectBuildingAndTwoRelations)
{
  IFCModelWG_ProductStructureConverter aConverter (Parameters());
  // Only the two relations are roots. The project and the building are reached through the
  // aggregation, which links them.
  ASSERT_EQ (aConverter.myBuilder->Roots().size(), 2u);
  // Each of the three stacks starts with one bottom entry: the building, the containment and the
  // default axes. The Map operations read the tops of these stacks, and the Pop operations refuse
  // to take the last entry away.
  ASSERT_EQ (aConverter.myContainers.size(), 1u);
  ASSERT_EQ (aConverter.myRelations.size(), 1u);
  ASSERT_EQ (aConverter.myPlacements.size(), 1u);
  EXPECT_EQ (aConverter.myPlacements.back(), DefaultAxis2Placement3D());
  // The units for properties are not made until the first property table is converted.
  EXPECT_FALSE (aConverter.myUnits);

  const auto anAggregation = As<IFCSchema_IfcRelAggregates> (aConverter.myBuilder->Roots()[0]);
  const auto aContainment = As<IFCSchema_IfcRelContainedInSpatialStructure> (aConverter.myBuilder->Roots()[1]);
  ASSERT_TRUE (anAggregation && aContainment);
  EXPECT_EQ (aContainment, aConverter.myRelations.back());
  EXPECT_FALSE (anAggregation->Name);
  const auto aProject = As<IFCSchema_IfcProject> (anAggregation->RelatingObject);
  ASSERT_TRUE (aProject);
  ASSERT_TRUE (aProject->RepresentationContexts && aProject->UnitsInContext);
  ASSERT_EQ (aProject->RepresentationContexts->size(), 1u);
  // The project refers to the converter's own context entity. Shapes made later use that same
  // entity, which ties them to this project.
  EXPECT_EQ (aProject->RepresentationContexts->front(), aConverter.myContexts.myContext);
  EXPECT_EQ (*aProject->UnitsInContext, aConverter.myContexts.myUnits);
  ASSERT_EQ (anAggregation->RelatedObjects.size(), 1u);
  const auto aBuilding = As<IFCSchema_IfcBuilding> (anAggregation->RelatedObjects.front());
  ASSERT_TRUE (aBuilding);
  EXPECT_EQ (aBuilding, aConverter.myContainers.back());
  // The containment relates the building that lies at the bottom of the container stack, so a
  // top-level element ends up in it.
  EXPECT_EQ (aContainment->RelatingStructure, aBuilding);
  EXPECT_TRUE (aContainment->RelatedElements.empty());
  ASSERT_TRUE (aBuilding->CompositionType);
  EXPECT_EQ (*aBuilding->CompositionType, IFCSchema_IfcElementCompositionEnum::COMPLEX);
  EXPECT_FALSE (aBuilding->Name);
  EXPECT_FALSE (aBuilding->ObjectPlacement);
  // The four entities must share one owner history, compared by handle, and not hold equal copies.
  for (const IFCSchema_IfcRootHandle& aRoot :
       {IFCSchema_IfcRootHandle (anAggregation), IFCSchema_IfcRootHandle (aContainment),
        IFCSchema_IfcRootHandle (aProject), IFCSchema_IfcRootHandle (aBuilding)}) {
    ASSERT_TRUE (aRoot->OwnerHistory);
    EXPECT_EQ (*aRoot->OwnerHistory, aConverter.myOwnerHistory);
  }
  EXPECT_EQ (aConverter.myOwnerHistory->CreationDate, 0); // the no-timestamp switch

  // Numbered: the owner history first, the aggregation before the containment.
  const std::shared_ptr<IFCBase_ExportModel> aModel = aConverter.myBuilder->Build();
  ASSERT_GT (aModel->Size(), 5u);
  // Build gives the ranks, so they may be read only after it. A rank above 0 shows that the owner
  // history was numbered, though it is reached through the relations and is not a root itself.
  EXPECT_GT (aConverter.myOwnerHistory->Rank(), 0u);
  EXPECT_LT (aConverter.myOwnerHistory->Rank(), anAggregation->Rank());
  EXPECT_LT (anAggregation->Rank(), aContainment->Rank());
  // The project and the building belong to the first root, so they are numbered before the second
  // root, which refers to the building.
  EXPECT_LT (aProject->Rank(), aContainment->Rank());
  EXPECT_LT (aBuilding->Rank(), aContainment->Rank());
}

TEST (IFCModelWG_ProductStructureConverter, MapPartsOverNothing)
{
  IFCModelWG_ProductStructureConverter aConverter (Parameters());
  IFCModelWG_ProductStructureConverter::PartList aParts;
  // No parts is a success and not a failure. IFCModelWG_ProductStructureWalker::Convert answers
  // null when MapParts answers false, so a model without parts would otherwise give no builder.
  EXPECT_TRUE (aConverter.MapParts (aParts, nullptr));
  EXPECT_EQ (aConverter.myBuilder->Roots().size(), 2u);
}

TEST (IFCModelWG_ProductStructureConverter, InstancePushesItsPlacementAndAnswersAnUnheldAggregation)
{
  auto aParameters = Parameters();
  aParameters->LengthUnit() = Base_LU_Meter; // lengths divided by 1000
  IFCModelWG_ProductStructureConverter aConverter (aParameters);
  const ModelData_Part aPart (Base_UTF16String ("P"));

  // Without transformation: the shared default axes; the name is present also when empty.
  const ModelData_Instance aBare (aPart, Base_UTF16String());
  // A placement is pushed even when the instance has no transformation. Each mapped instance can
  // then be matched by one PopPlacement, whatever it holds.
  const IFCSchema_IfcRelAggregatesHandle aBareRelation = aConverter.Map (aBare);
  ASSERT_EQ (aConverter.myPlacements.size(), 2u);
  EXPECT_EQ (aConverter.myPlacements.back(), DefaultAxis2Placement3D());
  ASSERT_TRUE (aBareRelation->Name);
  EXPECT_EQ (*aBareRelation->Name, "");
  // The relating object is the container on top of the stack at the time of the call, here the
  // building. A caller must therefore push an assembly before it maps the instances inside it.
  EXPECT_EQ (aBareRelation->RelatingObject, aConverter.myContainers.back());
  EXPECT_TRUE (aBareRelation->RelatedObjects.empty());
  // The relation is still empty and the builder does not know it. Handing it over is left to the
  // caller, who can drop a relation that never gets a related object.
  EXPECT_FALSE (IsRoot (aConverter, aBareRelation.get()));

  ModelData_Instance aMoved (aPart, Base_UTF16String ("moved"));
  gp_Trsf aTrsf;
  aTrsf.SetTranslation (gp_Vec (1000., 2000., -500.));
  aMoved.SetTransformation (aTrsf);
  const IFCSchema_IfcRelAggregatesHandle aMovedRelation = aConverter.Map (aMoved);
  ASSERT_EQ (aConverter.myPlacements.size(), 3u);
  const IFCSchema_IfcAxis2Placement3DHandle aPlacement = aConverter.myPlacements.back();
  // An instance with a transformation gets axes of its own; the shared default axes must not be
  // changed, since other placements refer to them.
  ASSERT_NE (aPlacement, DefaultAxis2Placement3D());
  const auto& aLocation = As<IFCSchema_IfcCartesianPoint> (aPlacement->Location)->Coordinates;
  ASSERT_EQ (aLocation.size(), 3u);
  // The translation (1000, 2000, -500) in millimetres becomes (1, 2, -0.5) in metres. Lengths in a
  // placement need the same division as the geometry, or the parts would be out of scale with
  // their positions.
  EXPECT_DOUBLE_EQ (aLocation[0], 1.);
  EXPECT_DOUBLE_EQ (aLocation[1], 2.);
  EXPECT_DOUBLE_EQ (aLocation[2], -0.5);
  EXPECT_EQ (*aMovedRelation->Name, "moved");

  // Two instances were mapped, so two pops succeed. The third answers false and changes nothing.
  EXPECT_TRUE (aConverter.PopPlacement());
  EXPECT_TRUE (aConverter.PopPlacement());
  EXPECT_FALSE (aConverter.PopPlacement()); // the bottom entry stays
  EXPECT_EQ (aConverter.myPlacements.size(), 1u);
  EXPECT_EQ (aConverter.myBuilder->Roots().size(), 2u);
}

TEST (IFCModelWG_ProductStructureConverter, TopLevelAssemblyIsContainedWithoutRelativePlacement)
{
  IFCModelWG_ProductStructureConverter aConverter (Parameters());
  ModelData_Assembly anAssembly (Base_UTF16String ("A"));
  // The building is on top of the container stack, so the assembly counts as top level. Map itself
  // puts it into the containment, unlike a part, whose proxy the caller has to relate.
  const IFCSchema_IfcElementAssemblyHandle anEntity = aConverter.Map (anAssembly);
  ASSERT_EQ (Containment (aConverter)->RelatedElements.size(), 1u);
  EXPECT_EQ (Containment (aConverter)->RelatedElements.front(), anEntity);
  ASSERT_TRUE (anEntity->Name);
  EXPECT_EQ (*anEntity->Name, "A");
  ASSERT_TRUE (anEntity->PredefinedType);
  EXPECT_EQ (*anEntity->PredefinedType, IFCSchema_IfcElementAssemblyTypeEnum::NOTDEFINED);
  EXPECT_EQ (*anEntity->OwnerHistory, aConverter.myOwnerHistory);
  const IFCSchema_IfcLocalPlacementHandle aPlacement = PlacementOf (anEntity);
  ASSERT_TRUE (aPlacement);
  // A top-level assembly has no parent placement to refer to, because the building has none.
  EXPECT_FALSE (aPlacement->PlacementRelTo);
  // The axes come from the top of the placement stack, which still holds the default entry here.
  EXPECT_EQ (aPlacement->RelativePlacement.Entity(), DefaultAxis2Placement3D());
  // Not pushed: the caller decides.
  EXPECT_EQ (aConverter.myContainers.size(), 1u);
  EXPECT_EQ (aConverter.myBuilder->Roots().size(), 2u);
}

TEST (IFCModelWG_ProductStructureConverter, NestedAssemblyTakesTheNameOfANamedRelation)
{
  struct Case
  {
    // Three states matter: a name with text, a name that is present but empty, and no name at all.
    boost::optional<Base_String> Relation;
    const char* Expected;
  };
  // Only a name with text replaces the assembly's own. An empty one counts as missing, which
  // matters because the relation of an unnamed instance carries an empty name.
  for (const Case& aCase : {Case {Base_String ("from the instance"), "from the instance"}, Case {Base_String (""), "own"},
                            Case {boost::none, "own"}}) {
    SCOPED_TRACE (aCase.Expected);
    IFCModelWG_ProductStructureConverter aConverter (Parameters());
    const IFCSchema_IfcElementAssemblyHandle aParent = aConverter.Map (ModelData_Assembly (Base_UTF16String ("parent")));
    // The order copies a walk: the parent becomes the container, then the relation of the instance
    // goes on top, and then the child is mapped. Without the container the child would count as
    // top level and the aggregation would be the wrong kind of relation for it.
    aConverter.PushContainer (aParent);
    // The relation is made directly and not by mapping an instance, because that gives a name in
    // every case and could not produce the state without one.
    const IFCSchema_IfcRelAggregatesHandle aRelation = CreateRelAggregates (aCase.Relation, aParent, aConverter.myOwnerHistory);
    aConverter.PushRelation (aRelation);

    const IFCSchema_IfcElementAssemblyHandle aChild = aConverter.Map (ModelData_Assembly (Base_UTF16String ("own")));
    ASSERT_TRUE (aChild->Name);
    EXPECT_EQ (*aChild->Name, aCase.Expected);
    ASSERT_EQ (aRelation->RelatedObjects.size(), 1u);
    EXPECT_EQ (aRelation->RelatedObjects.front(), aChild);
    ASSERT_TRUE (PlacementOf (aChild) && PlacementOf (aChild)->PlacementRelTo);
    // The child's placement hangs on the placement of its parent, so moving the parent carries the
    // child along.
    EXPECT_EQ (*PlacementOf (aChild)->PlacementRelTo, *aParent->ObjectPlacement);
    EXPECT_EQ (Containment (aConverter)->RelatedElements.size(), 1u); // the parent alone
  }
}

TEST (IFCModelWG_ProductStructureConverter, AssemblyUnderARelationOfTheWrongKindMakesNothing)
{
  IFCModelWG_ProductStructureConverter aConverter (Parameters());
  const ModelData_Assembly anAssembly (Base_UTF16String ("A"));

  // Top level, but an aggregation on top of the relation stack.
  const IFCSchema_IfcRelAggregatesHandle anAggregation =
    CreateRelAggregates (Base_String ("i"), aConverter.myContainers.back(), aConverter.myOwnerHistory);
  aConverter.PushRelation (anAggregation);
  // The top container decides which relation is required. With the building on top it has to be
  // the containment, so the aggregation is refused, and neither relation has gained an element
  // when the exception leaves.
  EXPECT_THROW (aConverter.Map (anAssembly), std::invalid_argument);
  EXPECT_TRUE (anAggregation->RelatedObjects.empty());
  EXPECT_TRUE (Containment (aConverter)->RelatedElements.empty());
  // This pop takes the aggregation away again, so the second half starts from the containment
  // alone.
  EXPECT_TRUE (aConverter.PopRelation());
  EXPECT_FALSE (aConverter.PopRelation()); // the containment stays

  // Nested, but the containment on top.
  aConverter.PushContainer (MakeEntity<IFCSchema_IfcElementAssembly>());
  // Now an element assembly is the top container, which asks for an aggregation, but the
  // containment is the top relation. This is the state after a container was pushed without the
  // relation of an instance.
  EXPECT_THROW (aConverter.Map (anAssembly), std::invalid_argument);
  EXPECT_TRUE (Containment (aConverter)->RelatedElements.empty());
  EXPECT_EQ (aConverter.myBuilder->Roots().size(), 2u);

  EXPECT_TRUE (aConverter.PopContainer());
  EXPECT_FALSE (aConverter.PopContainer()); // the building stays
  // Null is refused on pushing, so the error shows at its source and not later when Map goes
  // through the top of a stack.
  EXPECT_THROW (aConverter.PushContainer (nullptr), std::invalid_argument);
  EXPECT_THROW (aConverter.PushRelation (nullptr), std::invalid_argument);
}

TEST (IFCModelWG_ProductStructureConverter, PartMapsEachRepresentationOverTheIdentityOperator)
{
  IFCModelWG_ProductStructureConverter aConverter (Parameters());
  const ModelData_Part anUnconverted (Base_UTF16String ("U"));
  // Map looks the part up in the part table, which has to be filled before any occurrence is
  // mapped. An unknown part throws instead of giving a proxy without shape.
  EXPECT_THROW (aConverter.Map (anUnconverted), std::out_of_range);
  EXPECT_EQ (aConverter.myBuilder->Roots().size(), 2u);

  const ModelData_Part aPart (Base_UTF16String ("P"));
  const IFCSchema_IfcRepresentationHandle aFirst = MakeEntity<IFCSchema_IfcShapeRepresentation>();
  const IFCSchema_IfcRepresentationHandle aSecond = MakeEntity<IFCSchema_IfcShapeRepresentation>();
  // The entry is inserted by hand in place of a MapParts run. Two empty representations are
  // enough, because mapping a part only refers to them.
  aConverter.myPartTable.insert ({aPart, {aFirst, aSecond}});

  // Inside an assembly, under an instance that moves it.
  const IFCSchema_IfcElementAssemblyHandle anAssembly = aConverter.Map (ModelData_Assembly (Base_UTF16String ("A")));
  // From here on the assembly is the container, so both the instance relation and the placement of
  // the proxy are made against it.
  aConverter.PushContainer (anAssembly);
  ModelData_Instance anInstance (aPart, Base_UTF16String ("i"));
  gp_Trsf aTrsf;
  aTrsf.SetTranslation (gp_Vec (0., 0., 10.));
  anInstance.SetTransformation (aTrsf);
  // Map pushes the placement of the instance but leaves its relation to the caller, so the result
  // is pushed here.
  aConverter.PushRelation (aConverter.Map (anInstance));

  const IFCSchema_IfcBuildingElementProxyHandle aProxy = aConverter.Map (aPart);
  ASSERT_TRUE (aProxy->Name);
  EXPECT_EQ (*aProxy->Name, "P");
  // The type is left unset on a proxy, whereas an element assembly gets NOTDEFINED.
  EXPECT_FALSE (aProxy->PredefinedType);
  EXPECT_EQ (*aProxy->OwnerHistory, aConverter.myOwnerHistory);
  const IFCSchema_IfcLocalPlacementHandle aPlacement = PlacementOf (aProxy);
  ASSERT_TRUE (aPlacement && aPlacement->PlacementRelTo);
  EXPECT_EQ (*aPlacement->PlacementRelTo, *anAssembly->ObjectPlacement);
  // The translation by 10 comes in through the top of the placement stack, and the proxy uses that
  // very entity. Mapping the part before its instance would place it by the entry below.
  EXPECT_EQ (aPlacement->RelativePlacement.Entity(), aConverter.myPlacements.back());

  ASSERT_TRUE (aProxy->Representation);
  const auto aShape = As<IFCSchema_IfcProductDefinitionShape> (*aProxy->Representation);
  ASSERT_TRUE (aShape);
  // Both representations of the part go as two mapped items into one shape representation, and not
  // into one each.
  ASSERT_EQ (aShape->Representations.size(), 1u);
  const auto aBody = As<IFCSchema_IfcShapeRepresentation> (aShape->Representations.front());
  ASSERT_TRUE (aBody);
  EXPECT_EQ (aBody->ContextOfItems, aConverter.myContexts.myContext);
  EXPECT_EQ (*aBody->RepresentationIdentifier, "Body");
  EXPECT_EQ (*aBody->RepresentationType, "MappedRepresentation");
  ASSERT_EQ (aBody->Items.size(), 2u);
  std::vector<IFCSchema_IfcRepresentationHandle> aMapped;
  for (const auto& anItem : aBody->Items) {
    const auto aMappedItem = As<IFCSchema_IfcMappedItem> (anItem);
    ASSERT_TRUE (aMappedItem);
    // The mapping itself moves nothing. The position is in the local placement alone, so an
    // operator other than the identity would apply a shift a second time.
    EXPECT_EQ (aMappedItem->MappingTarget, IdentityTransformationOperator());
    EXPECT_EQ (aMappedItem->MappingSource->MappingOrigin.Entity(), DefaultAxis2Placement3D());
    aMapped.push_back (aMappedItem->MappingSource->MappedRepresentation);
  }
  // The items keep the order of the representations in the table.
  EXPECT_EQ (aMapped, (std::vector<IFCSchema_IfcRepresentationHandle> {aFirst, aSecond}));

  // A second occurrence gets maps of its own over the same representations; the proxy
  // joins no relation.
  const IFCSchema_IfcBuildingElementProxyHandle anOther = aConverter.Map (aPart);
  const auto anOtherBody = As<IFCSchema_IfcShapeRepresentation> (
    As<IFCSchema_IfcProductDefinitionShape> (*anOther->Representation)->Representations.front());
  // The mapping source is made anew for each occurrence, while the geometry behind it stays
  // common. A part used many times therefore adds a few small entities per use and no second copy
  // of its shape.
  EXPECT_NE (As<IFCSchema_IfcMappedItem> (anOtherBody->Items.front())->MappingSource,
             As<IFCSchema_IfcMappedItem> (aBody->Items.front())->MappingSource);
  EXPECT_EQ (As<IFCSchema_IfcMappedItem> (anOtherBody->Items.front())->MappingSource->MappedRepresentation, aFirst);
  EXPECT_TRUE (As<IFCSchema_IfcRelAggregates> (aConverter.myRelations.back())->RelatedObjects.empty());

  // A part without representations, and an unnamed one: no shape, the name still present.
  const ModelData_Part anEmpty;
  // An entry with an empty list differs from a missing one: the part is known but has no geometry,
  // so Map gives a proxy without representation and does not throw.
  aConverter.myPartTable.insert ({anEmpty, {}});
  const IFCSchema_IfcBuildingElementProxyHandle aBare = aConverter.Map (anEmpty);
  EXPECT_FALSE (aBare->Representation);
  ASSERT_TRUE (aBare->Name);
  EXPECT_EQ (*aBare->Name, "");
}

TEST (IFCModelWG_ProductStructureConverter, ElementPropertiesGiveOneSetEachAlsoWhenEmpty)
{
  IFCModelWG_ProductStructureConverter aConverter (Parameters());
  const IFCSchema_IfcElementAssemblyHandle anEntity = MakeEntity<IFCSchema_IfcElementAssembly>();

  // No table: nothing, and no units yet.
  IFCModelWG_ProductStructureConverter::ConvertElementProperties (aConverter, ModelData_Part(), anEntity);
  EXPECT_EQ (aConverter.myBuilder->Roots().size(), 2u);
  // Without a table there is no need for units, so the call returns before they are made.
  EXPECT_FALSE (aConverter.myUnits);

  ModelData_PropertyTable anEmpty;
  anEmpty.SetName (Base_UTF16String ("Empty"));
  ModelData_PropertyTable aTable;
  aTable.SetName (Base_UTF16String ("Pset"));
  aTable.Add (Base_UTF16String ("Count"), 3);
  aTable.Add (ModelData_PropertyTable::VolumePropertyName(), 2.0e9);
  struct Case
  {
    ModelData_PropertyTable Table;
    const char* Name;
    std::size_t Properties;
  };
  std::shared_ptr<IFCWG_Helper::UnitsPack> aUnits;
  // The filled table comes twice in a row so that the comparison after the loop finds the sets of
  // two equal tables in the last two roots.
  for (const Case& aCase : {Case {anEmpty, "Empty", 0}, Case {aTable, "Pset", 2}, Case {aTable, "Pset", 2}}) {
    SCOPED_TRACE (aCase.Name);
    ModelData_Part aPart;
    aPart.AddProperties (aCase.Table);
    // The count is read afresh in each round, since the converter is shared and its roots grow
    // from 2 to 5 over the three cases.
    const std::size_t aRoots = aConverter.myBuilder->Roots().size();
    IFCModelWG_ProductStructureConverter::ConvertElementProperties (aConverter, aPart, anEntity);
    // One table adds one root, the relation. Its property set is reached through it and is not a
    // root of its own. The empty table also adds one, with a set of 0 properties.
    ASSERT_EQ (aConverter.myBuilder->Roots().size(), aRoots + 1);
    const auto aRelation = As<IFCSchema_IfcRelDefinesByProperties> (aConverter.myBuilder->Roots().back());
    ASSERT_TRUE (aRelation);
    ASSERT_EQ (aRelation->RelatedObjects.size(), 1u);
    EXPECT_EQ (aRelation->RelatedObjects.front(), anEntity);
    EXPECT_EQ (*aRelation->OwnerHistory, aConverter.myOwnerHistory);
    const auto aSet = As<IFCSchema_IfcPropertySet> (aRelation->RelatingPropertyDefinition.Entity());
    ASSERT_TRUE (aSet);
    ASSERT_TRUE (aSet->Name);
    EXPECT_EQ (*aSet->Name, aCase.Name);
    EXPECT_EQ (aSet->HasProperties.size(), aCase.Properties);
    EXPECT_EQ (*aSet->OwnerHistory, aConverter.myOwnerHistory);
    // The units are made once, from the project's length unit.
    ASSERT_TRUE (aConverter.myUnits);
    // In the first round there is nothing to compare with yet. Later rounds must find the same
    // object, so the units are kept in the converter and not rebuilt for each table.
    if (aUnits) {
      EXPECT_EQ (aConverter.myUnits, aUnits);
    }
    aUnits = aConverter.myUnits;
    // The base unit is the same entity as the first unit of the project, so property values and
    // geometry refer to one length unit in the file.
    EXPECT_EQ (aUnits->myBase, aConverter.myContexts.myUnits->Units.front().Entity());
  }
  // Sets are not shared: the same table twice gives two.
  const auto& aRoots = aConverter.myBuilder->Roots();
  // The last two roots come from the two rounds with the filled table. The sets are compared by
  // handle, so they must be separate entities although their contents are equal.
  EXPECT_NE (As<IFCSchema_IfcRelDefinesByProperties> (aRoots[aRoots.size() - 1])->RelatingPropertyDefinition.Entity(),
             As<IFCSchema_IfcRelDefinesByProperties> (aRoots[aRoots.size() - 2])->RelatingPropertyDefinition.Entity());
}
