/*
 * Builds the IFC entities of a product structure under one project and one building. The
 * constructor makes that frame and seeds the three stacks; MapParts then converts the parts into a
 * table, and the Map operations look up that table and read the stack tops to place, name and
 * relate what they make. Entities reach the model builder mostly through relations, which hold
 * handles to the objects they join. MapParts has to run before a part is mapped, and each mapped
 * instance pushes a placement that the caller has to pop.
 */
#include <IFCModelWG_ProductStructureConverter.hxx>

#include <Base_ImportError.hxx>
#include <Base_ProgressScope.hxx>
#include <Base_RWInfo.hxx>
#include <Base_SharedRecord.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCModelWG_PartConverter.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCModelWG_PropertyTableConverter.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_PropertyTable.hxx>
#include <ModelData_SceneGraphElement.hxx>

#include <Standard_Failure.hxx>

#include <new>
#include <stdexcept>
#include <unordered_set>

namespace mirol {
namespace internal {

namespace {

// Reads the top of a stack and throws std::logic_error with theWhat when it is empty, where back()
// would be undefined. The reference stays valid while entries are pushed at the end of the deque,
// but not once its own entry is popped.
template <class T>
const T& Top (const std::deque<T>& theStack, const char* theWhat)
{
  if (theStack.empty()) {
    throw std::logic_error (theWhat);
  }
  return theStack.back();
}

}

// The initializers read theParameters, which must not be null, and not myParameters: that member
// is declared last, so it is still unset while the others are built.
IFCModelWG_ProductStructureConverter::IFCModelWG_ProductStructureConverter (
  const std::shared_ptr<IFC_WriterParametersImpl>& theParameters)
: myPartTable (8),
  myContexts (*theParameters),
  myOwnerHistory (CreateOwnerHistory (theParameters->Author().ToUTF8(), theParameters->Organization().ToUTF8(),
                                      theParameters->NoTimestamp(), theParameters->Version())),
  myParameters (theParameters)
{
  // Up to four entries per bucket on average before the table grows, so the 8 initial buckets
  // serve about 32 parts.
  myPartTable.max_load_factor (4.0f);
  myPlacements.push_back (DefaultAxis2Placement3D());

  Base_Vector<IFCSchema_IfcRepresentationContextHandle> aContexts;
  aContexts.emplace_back (myContexts.myContext);
  const IFCSchema_IfcProjectHandle aProject = CreateProject (aContexts, myContexts.myUnits, myOwnerHistory);

  IFCSchema_IfcBuildingHandle aBuilding = MakeEntity<IFCSchema_IfcBuilding>();
  aBuilding->CompositionType = IFCSchema_IfcElementCompositionEnum::COMPLEX;
  aBuilding->OwnerHistory = myOwnerHistory;

  IFCSchema_IfcRelAggregatesHandle anAggregation = CreateRelAggregates (boost::none, aProject, myOwnerHistory);
  anAggregation->RelatedObjects.emplace_back (aBuilding);
  IFCSchema_IfcRelContainedInSpatialStructureHandle aContainment =
    CreateRelContainedInSpatialStructure (aBuilding, myOwnerHistory);

  // The containment is the bottom relation just as the building is the bottom container; Map for
  // assemblies relies on this pairing when the container stack has size 1.
  myRelations.push_back (aContainment);
  myContainers.push_back (aBuilding);

  myBuilder = std::make_shared<IFCWG_ModelBuilder> (Base_UTF16String());
  // Both relations are handed over while the containment is still empty. Elements are later
  // appended through handles to the same object, so the builder's entry fills up during the walk.
  myBuilder->AddEntity (anAggregation);
  myBuilder->AddEntity (aContainment);
}

IFCModelWG_ProductStructureConverter::~IFCModelWG_ProductStructureConverter() = default;

// Parts

bool IFCModelWG_ProductStructureConverter::MapParts (PartList& theParts, const std::shared_ptr<Base_RWInfo>& theInfo)
{
  const std::size_t aCount = theParts.size();
  Base_ProgressScope aScope (myProgress);
  aScope.SetRange (0.f, static_cast<float> (aCount));

  // A part listed again would be converted twice and both conversions' styled items would
  // reach the file: only its first place is converted.
  std::vector<bool> isRepeated (aCount, false);
  {
    // Keyed by the same hash and equality as the part table, so a part counts as repeated exactly
    // when its table entry would collide.
    std::unordered_set<ModelData_Part, IFCBIMW_ObjectHash, IFCBIMW_ObjectEqual> aSeen;
    for (std::size_t i = 0; i < aCount; ++i) {
      // insert answers false in second for a part already seen: the list A, B, A gives false,
      // false, true. The flags are written here on one thread, because neighbouring vector<bool>
      // elements share storage; the conversion steps only read them.
      isRepeated[i] = !aSeen.insert (theParts[i].first).second;
    }
  }

  // One slot per pair lets the steps store styled items without a lock and keeps list order,
  // whichever part finishes first.
  std::vector<std::vector<IFCSchema_IfcStyledItemHandle>> aSlots (aCount);
  const auto aUnit = [&] (std::size_t theIndex) {
    ConvertPartEntry (theParts, theIndex, isRepeated, aSlots, theInfo, aScope);
  };
  if (!myParameters->ParallelProcessing() || aCount < 2) {
    for (std::size_t i = 0; i < aCount; ++i) {
      aUnit (i);
    }
  } else {
    IFCG_ParallelFor (0, aCount, aUnit, oneapi::tbb::auto_partitioner());
  }

  // Runs after the conversions, on the calling thread, so the steps themselves never touch the
  // builder.
  for (const auto& aSlot : aSlots) {
    for (const IFCSchema_IfcStyledItemHandle& anItem : aSlot) {
      myBuilder->AddEntity (anItem);
    }
  }
  // A failed part still counts through its empty entry, while a cancelled or repeated pair adds
  // none: A, B, A gives 3 pairs but 2 entries, hence false. An empty list with an empty table
  // gives true.
  return aCount == myPartTable.size();
}

// May run on several threads at once, so results go only into the concurrent part table and the
// slot of theIndex.
void IFCModelWG_ProductStructureConverter::ConvertPartEntry (
  PartList& theParts, std::size_t theIndex, const std::vector<bool>& theRepeated,
  std::vector<std::vector<IFCSchema_IfcStyledItemHandle>>& theSlots, const std::shared_ptr<Base_RWInfo>& theInfo,
  Base_ProgressScope& theScope)
{
  if (myProgress.WasCanceled()) {
    return;
  }
  // Opened before the repeat check, so a repeated pair takes its step of the progress range as
  // well.
  Base_ProgressScope aScope (theScope, 1.f);
  if (theRepeated[theIndex]) {
    return;
  }
  ModelData_Part& aPart = theParts[theIndex].first;
  const Base_UTF16String aName (theParts[theIndex].second);
  try {
    // Each part gets its own converter context, so the styles and items of conversions running
    // side by side stay apart; the representation context and the parameters are shared by all.
    auto aContext = std::make_shared<IFCModelWG_PartConverterContext> (myContexts.myContext, aName, myParameters, theInfo);
    IFCModelWG_PartConverter aConverter (aPart, aContext);
    aConverter.ConvertPart();
    // The representations are copied because the converter ends with this block. insert leaves an
    // existing entry as it is, so a part converted by an earlier call keeps its first
    // representations.
    myPartTable.insert (std::make_pair (aPart, RepresentationList (aConverter.Representations().begin(),
                                                                   aConverter.Representations().end())));
    theSlots[theIndex].assign (aConverter.StyledItems().begin(), aConverter.StyledItems().end());
  } catch (const std::bad_alloc&) {
    // This handler has to stand before the one for std::exception, from which std::bad_alloc
    // derives; otherwise running out of memory would be reported as a failed part and the loop
    // would go on.
    throw;
  } catch (const Standard_Failure& anError) {
    ReportFailedPart (aPart, aName, anError.GetMessageString(), theInfo);
  } catch (const std::exception& anError) {
    ReportFailedPart (aPart, aName, anError.what(), theInfo);
  }
}

void IFCModelWG_ProductStructureConverter::ReportFailedPart (const ModelData_Part& thePart, const Base_UTF16String& theName,
                                                             const char* theText, const std::shared_ptr<Base_RWInfo>& theInfo)
{
  // The part keeps an empty entry, so the count of converted parts still holds; what the
  // failed conversion made is dropped with it.
  myPartTable.insert (std::make_pair (thePart, RepresentationList()));
  // Without theInfo the failure goes unreported, but the empty entry above is still made.
  if (theInfo) {
    theInfo->ImportErrors().push_back (Base_ImportError (Base_MakeShared<Base_ImportErrorImpl> (
      Base_UTF16String ("Failed to convert part"), theName, Base_UTF16String (theText ? theText : ""),
      Base_UTF16String())));
  }
}

IFCSchema_IfcBuildingElementProxyHandle IFCModelWG_ProductStructureConverter::Map (const ModelData_Part& thePart)
{
  const auto anEntry = myPartTable.find (thePart);
  // A missing entry differs from an empty one: a part whose conversion failed is found here and
  // gives a proxy without shape, while an unconverted part throws.
  if (anEntry == myPartTable.end()) {
    throw std::out_of_range ("the part was not converted");
  }
  const RepresentationList& aRepresentations = anEntry->second;

  IFCSchema_IfcBuildingElementProxyHandle aProxy = MakeEntity<IFCSchema_IfcBuildingElementProxy>();
  // Both schemas require a name of a proxy.
  aProxy->Name = thePart.Name().ToUTF8();
  aProxy->OwnerHistory = myOwnerHistory;
  if (!aRepresentations.empty()) {
    // New maps on every call: each occurrence maps the part's one set of representations.
    Base_Vector<IFCSchema_IfcRepresentationItemHandle> anItems;
    anItems.reserve (aRepresentations.size());
    for (const IFCSchema_IfcRepresentationHandle& aRepresentation : aRepresentations) {
      // Default axes and the identity operator leave the geometry in the part's own coordinates,
      // so the position of an occurrence comes from its ObjectPlacement alone.
      const IFCSchema_IfcRepresentationMapHandle aMap =
        CreateRepresentationMap (IFCSchema_IfcAxis2Placement (DefaultAxis2Placement3D()), aRepresentation);
      anItems.emplace_back (CreateMappedItem (aMap, IdentityTransformationOperator()));
    }
    // One shape holds all mapped items: a part with two representations gives two maps and two
    // items but a single shape representation.
    const IFCSchema_IfcShapeRepresentationHandle aShape =
      CreateShapeRepresentation (myContexts.myContext, Base_String ("Body"), Base_String ("MappedRepresentation"), anItems);
    Base_Vector<IFCSchema_IfcRepresentationHandle> aShapes;
    aShapes.emplace_back (aShape);
    aProxy->Representation = CreateProductDefinitionShape (aShapes);
  }
  aProxy->ObjectPlacement = PlaceInTopContainer();
  ConvertElementProperties (*this, thePart, aProxy);
  return aProxy;
}

// Instances and assemblies

IFCSchema_IfcRelAggregatesHandle IFCModelWG_ProductStructureConverter::Map (const ModelData_Instance& theInstance)
{
  // Read before the placement is pushed, so an empty container stack throws with the placement
  // stack unchanged.
  const IFCSchema_IfcProductHandle& aContainer = Top (myContainers, "no container");
  // Stays on the stack after the return, for the element that the instance places; PopPlacement
  // has to remove it once that element and its content are done.
  myPlacements.push_back (theInstance.HasTransformation()
                            ? CreatePlacementFromTransformation (theInstance.Transformation().Trsf(),
                                                                 myParameters->UnitCoef())
                            : DefaultAxis2Placement3D());
  return CreateRelAggregates (theInstance.Name().ToUTF8(), aContainer, myOwnerHistory);
}

IFCSchema_IfcElementAssemblyHandle IFCModelWG_ProductStructureConverter::Map (const ModelData_Assembly& theAssembly)
{
  const IFCSchema_IfcRelationshipHandle& aTop = Top (myRelations, "no relation");
  IFCSchema_IfcRelContainedInSpatialStructureHandle aContainment;
  IFCSchema_IfcRelAggregatesHandle anAggregation;
  // Only the building on the stack means top level. With [building, assembly] the new assembly is
  // nested and must join an aggregation instead.
  if (myContainers.size() == 1) {
    // The cast yields a handle to the same relation object, so what is appended below also shows
    // in the stack and in the builder.
    aContainment = boost::dynamic_pointer_cast<IFCSchema_IfcRelContainedInSpatialStructure> (aTop);
    if (!aContainment) {
      throw std::invalid_argument ("a top-level assembly needs the containment on top of the relation stack");
    }
  } else {
    anAggregation = boost::dynamic_pointer_cast<IFCSchema_IfcRelAggregates> (aTop);
    if (!anAggregation) {
      throw std::invalid_argument ("a nested assembly needs an aggregation on top of the relation stack");
    }
  }

  IFCSchema_IfcElementAssemblyHandle anAssembly = MakeEntity<IFCSchema_IfcElementAssembly>();
  // An instance named "Left wheel" of an assembly "Wheel" gives "Left wheel". At the top level
  // there is no aggregation, so the assembly's own name is used.
  anAssembly->Name = anAggregation && anAggregation->Name && !anAggregation->Name->empty()
                       ? *anAggregation->Name
                       : theAssembly.Name().ToUTF8();
  // Required by IFC2X3; the literal that both written schemas have.
  anAssembly->PredefinedType = IFCSchema_IfcElementAssemblyTypeEnum::NOTDEFINED;
  anAssembly->OwnerHistory = myOwnerHistory;
  // The parent must still be the top container here; the caller pushes the new assembly only
  // afterwards, or it would be placed relative to itself.
  anAssembly->ObjectPlacement = PlaceInTopContainer();
  if (aContainment) {
    aContainment->RelatedElements.emplace_back (anAssembly);
  } else {
    anAggregation->RelatedObjects.emplace_back (anAssembly);
  }
  ConvertElementProperties (*this, theAssembly, anAssembly);
  return anAssembly;
}

// Chains placements instead of multiplying them out: an assembly at x = 10 with a part at x = 5
// inside gives the part a placement of 5 that refers to the assembly's, so it ends up at 15.
IFCSchema_IfcLocalPlacementHandle IFCModelWG_ProductStructureConverter::PlaceInTopContainer() const
{
  const IFCSchema_IfcProductHandle& aContainer = Top (myContainers, "no container");
  IFCSchema_IfcLocalPlacementHandle aPlacement = MakeEntity<IFCSchema_IfcLocalPlacement>();
  aPlacement->RelativePlacement.SetEntity (Top (myPlacements, "no placement"));
  // The constructor gives the building no placement, so elements directly below it have no
  // PlacementRelTo and their axes count as absolute.
  if (aContainer->ObjectPlacement) {
    aPlacement->PlacementRelTo = *aContainer->ObjectPlacement;
  }
  return aPlacement;
}

// Properties

void IFCModelWG_ProductStructureConverter::ConvertElementProperties (IFCModelWG_ProductStructureConverter& theConverter,
                                                                     const ModelData_SceneGraphElement& theElement,
                                                                     const IFCSchema_IfcObjectDefinitionHandle& theEntity)
{
  const ModelData_PropertyTable aTable = theElement.Properties();
  if (aTable.IsNull()) {
    return;
  }
  // Built once, at the first element that has a property table, from the first entry of the
  // project's units, which must be a named unit for the cast to give one.
  if (!theConverter.myUnits) {
    oneapi::tbb::spin_mutex::scoped_lock aLock (theConverter.myUnitsLock);
    if (!theConverter.myUnits) {
      theConverter.myUnits = std::make_shared<IFCWG_Helper::UnitsPack> (boost::dynamic_pointer_cast<IFCSchema_IfcNamedUnit> (
        theConverter.myContexts.myUnits->Units.front().Entity()));
    }
  }
  IFCModelWG_PropertyTableConverter aConverter (theConverter.myUnits, theConverter.myParameters);
  // The table drives the converter as its visitor, so Properties() is complete only after this
  // call.
  aTable.Accept (aConverter);
  const Base_Vector<IFCSchema_IfcPropertyHandle> aProperties (aConverter.Properties().begin(),
                                                              aConverter.Properties().end());
  const IFCSchema_IfcPropertySetHandle aSet =
    CreatePropertySet (aProperties, aTable.Name().ToUTF8(), theConverter.myOwnerHistory);
  // The relation refers to both the set and theEntity, so it is all the builder needs. A second
  // call for the same entity adds another property set instead of extending the first.
  theConverter.myBuilder->AddEntity (
    CreateRelDefinesByProperties (theEntity, IFCSchema_IfcPropertySetDefinitionSelect (aSet), theConverter.myOwnerHistory));
}

// The stacks of the caller's walk

void IFCModelWG_ProductStructureConverter::PushContainer (const IFCSchema_IfcProductHandle& theContainer)
{
  // The top container is dereferenced for its placement, so a null one would fail only later, far
  // from its cause.
  if (!theContainer) {
    throw std::invalid_argument ("a null container");
  }
  myContainers.push_back (theContainer);
}

bool IFCModelWG_ProductStructureConverter::PopContainer()
{
  // From [building, assembly] the assembly is removed; [building] alone stays, since new elements
  // always need a container.
  if (myContainers.size() < 2) {
    return false;
  }
  myContainers.pop_back();
  return true;
}

void IFCModelWG_ProductStructureConverter::PushRelation (const IFCSchema_IfcRelationshipHandle& theRelation)
{
  if (!theRelation) {
    throw std::invalid_argument ("a null relation");
  }
  myRelations.push_back (theRelation);
}

bool IFCModelWG_ProductStructureConverter::PopRelation()
{
  if (myRelations.size() < 2) {
    return false;
  }
  myRelations.pop_back();
  return true;
}

bool IFCModelWG_ProductStructureConverter::PopPlacement()
{
  // Takes back the placement that Map pushed for an instance; the default placement at the bottom
  // remains.
  if (myPlacements.size() < 2) {
    return false;
  }
  myPlacements.pop_back();
  return true;
}

void IFCModelWG_ProductStructureConverter::AddRoot (const P21Schema_EntityHandle& theEntity)
{
  myBuilder->AddEntity (theEntity);
}

}
}
