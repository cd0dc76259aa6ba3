/*
 * Walks a model and drives the product-structure converter, so that its stacks follow the current
 * position in the tree. Convert collects the parts, has them all converted, and only then walks
 * the structure. Entering an instance pushes a placement and a relation, entering an assembly
 * pushes a container, and leaving takes the same entries off again. The properties of an instance
 * wait in myPlacingInstance for the element it places.
 */
#include <IFCModelWG_ProductStructureWalker.hxx>

#include <Base_ProgressStatus.hxx>
#include <IFCWG_PartCollector.hxx>
#include <IFCModelWG_ProductStructureConverter.hxx>
#include <IFCWG_ModelBuilder.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_Part.hxx>

#include <chrono>

namespace mirol {
namespace internal {

IFCModelWG_ProductStructureWalker::IFCModelWG_ProductStructureWalker (IFCModelWG_ProductStructureConverter& theConverter)
: myConverter (theConverter)
{
}

IFCModelWG_ProductStructureWalker::~IFCModelWG_ProductStructureWalker() = default;

void IFCModelWG_ProductStructureWalker::Visit (const ModelData_Part& thePart)
{
  const IFCSchema_IfcBuildingElementProxyHandle aProxy = myConverter.Map (thePart);
  AddToTopRelation (aProxy);
  ConvertInstanceProperties (aProxy);
  ++myCounts.Proxies;
}

// Map runs before PushContainer because the assembly is placed in and related to its parent; only
// its content should see it as the container.
bool IFCModelWG_ProductStructureWalker::VisitEnter (const ModelData_Assembly& theAssembly)
{
  // The assembly joins the top relation itself.
  const IFCSchema_IfcElementAssemblyHandle anAssembly = myConverter.Map (theAssembly);
  ConvertInstanceProperties (anAssembly);
  myConverter.PushContainer (anAssembly);
  ++myCounts.ElementAssemblies;
  return true;
}

void IFCModelWG_ProductStructureWalker::VisitLeave (const ModelData_Assembly&)
{
  myConverter.PopContainer();
}

// Map pushes the placement and PushRelation the aggregation, so leaving has to pop both. The
// relation is also kept in myInstanceRelations, where VisitLeave checks whether it was filled.
bool IFCModelWG_ProductStructureWalker::VisitEnter (const ModelData_Instance& theInstance)
{
  const IFCSchema_IfcRelAggregatesHandle aRelation = myConverter.Map (theInstance);
  myConverter.PushRelation (aRelation);
  myInstanceRelations.push_back (aRelation);
  myPlacingInstance = theInstance;
  return true;
}

void IFCModelWG_ProductStructureWalker::VisitLeave (const ModelData_Instance&)
{
  // An instance whose element was not walked (a cycle) leaves nothing behind.
  myPlacingInstance = ModelData_Instance();
  myConverter.PopRelation();
  myConverter.PopPlacement();
  if (myInstanceRelations.empty()) {
    return;
  }
  const IFCSchema_IfcRelAggregatesHandle aRelation = myInstanceRelations.back();
  myInstanceRelations.pop_back();
  // The aggregation becomes a root only now that its content is known; an empty one is dropped and
  // not counted.
  if (!aRelation->RelatedObjects.empty()) {
    myConverter.AddRoot (aRelation);
    ++myCounts.InstanceRelations;
  }
}

// Below an instance the element joins that instance's aggregation; with only the containment on
// the stack it goes straight into the building.
void IFCModelWG_ProductStructureWalker::AddToTopRelation (const IFCSchema_IfcProductHandle& theEntity)
{
  const IFCSchema_IfcRelationshipHandle& aTop = myConverter.myRelations.back();
  if (const auto anAggregation = boost::dynamic_pointer_cast<IFCSchema_IfcRelAggregates> (aTop)) {
    anAggregation->RelatedObjects.emplace_back (theEntity);
  } else if (const auto aContainment = boost::dynamic_pointer_cast<IFCSchema_IfcRelContainedInSpatialStructure> (aTop)) {
    aContainment->RelatedElements.emplace_back (theEntity);
  }
}

void IFCModelWG_ProductStructureWalker::ConvertInstanceProperties (const IFCSchema_IfcObjectDefinitionHandle& theEntity)
{
  // Cleared before the conversion, so only the first element below an instance takes its
  // properties: a placed assembly gets them, the parts inside it do not. The copy keeps the
  // instance alive past the reset.
  if (myPlacingInstance.SharedImpl()) {
    const ModelData_Instance anInstance = myPlacingInstance;
    myPlacingInstance = ModelData_Instance();
    IFCModelWG_ProductStructureConverter::ConvertElementProperties (myConverter, anInstance, theEntity);
  }
}

std::shared_ptr<IFCWG_ModelBuilder> IFCModelWG_ProductStructureWalker::Convert (
  const ModelData_Model& theModel, const std::shared_ptr<IFC_WriterParametersImpl>& theParameters,
  Base_ProgressStatus& theStatus, const std::shared_ptr<Base_RWInfo>& theInfo, Counts* theCounts)
{
  IFCModelWG_ProductStructureConverter aConverter (theParameters);
  aConverter.myProgress = theStatus;
  IFCModelWG_ProductStructureWalker aWalker (aConverter);

  IFCModelWG_ProductStructureConverter::PartList aParts;
  {
    PartCollector aCollector;
    theModel.Accept (aCollector);
    aParts.reserve (aCollector.Parts().size());
    for (const ModelData_Part& aPart : aCollector.Parts()) {
      aParts.emplace_back (aPart, aPart.Name().ToExtendedString());
    }
  }
  aWalker.myCounts.Parts = aParts.size();
  const auto aStart = std::chrono::steady_clock::now();
  const bool isMapped = aConverter.MapParts (aParts, theInfo);
  aWalker.myCounts.PartsSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
  // Copied out before the null return below, so the caller has the part count and the time even
  // when the conversion stops there.
  if (theCounts) {
    *theCounts = aWalker.myCounts;
  }
  // Null after a cancellation or for a part listed twice; a part that merely failed to convert
  // does not stop the walk.
  if (!isMapped) {
    return nullptr;
  }

  theModel.Accept (aWalker);
  if (theCounts) {
    *theCounts = aWalker.myCounts;
  }
  // Shared ownership lets the builder outlive the local converter.
  return aConverter.myBuilder;
}

}
}
