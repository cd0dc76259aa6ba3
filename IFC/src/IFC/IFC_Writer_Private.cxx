/*
 * Turns a model into IFC entities and writes the result as a file. A BIM transfer first converts
 * the distinct parts and the property tables into the converter's context, and only then lets the
 * model visit the converter, which finds both made. A product-structure model takes the same path
 * through a temporary BIM model. The finished builder stays in myModelBuilder, the one link
 * between transfer and write, so a write needs an earlier successful transfer.
 */
#include <IFC_Writer_Private.hxx>

#include <Base_AnalyticsCollector.hxx>
#include <Base_ProgressScope.hxx>
#include <IFCBIMW_PartCollector.hxx>
#include <IFCModelWG_PartLoop.hxx>
#include <IFCModelWG_PropertyTableConverter.hxx>
#include <IFCBIMW_ProductStructureConverter.hxx>
#include <IFC_StartUp.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWG_Helper.hxx>
#include <IFC_WriterParametersImpl.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_Reader_Private.hxx>
#include <ModelData_BIMFromModelConverter.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>

#include <chrono>
#include <vector>

namespace mirol {
namespace internal {

IFC_Writer_Private::IFC_Writer_Private()
{
  IFC_StartUp::InitStatic();
}

IFC_Writer_Private::~IFC_Writer_Private() = default;

bool IFC_Writer_Private::Transfer (const ModelData_BIMModel& theModel)
{
  Base_AnalyticsCollector& aCollector = Base_AnalyticsCollector::GlobalInstance();
  aCollector.AddParam (myAnalyticsToken, "format", "ifc");
  aCollector.AddWriterParameters (myAnalyticsToken, myParameters);

  // The cast is unchecked and relies on the parameter handle holding nothing but IFC records.
  const std::shared_ptr<IFC_WriterParametersImpl> aParameters = std::static_pointer_cast<IFC_WriterParametersImpl> (myParameters.Impl());

  // The distinct parts of the geometry elements, each converted once (in parallel when
  // the parameters allow) before the elements refer to them.
  const std::vector<ModelData_Part> aParts = CollectParts (theModel);

  IFCBIMW_ProductStructureConverter aConverter (aParameters);
  aConverter.myProgressStatus = myProgressStatus;
  const auto aStart = std::chrono::steady_clock::now();
  ConvertCollectedParts (aConverter.myProgressStatus, aParts, aConverter.myContext, myRWInfo);
  // The statistics are replaced before the success check below, so after a failed transfer they
  // describe that failed attempt, while myModelBuilder still holds the earlier result.
  myPartStatistics = PartStatistics();
  myPartStatistics.Seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
  myPartStatistics.Parts = aParts.size();
  myPartStatistics.PartsConverted = aConverter.myContext.myRepresentationsByPart.size();
  for (const auto& anEntry : aConverter.myContext.myRepresentationsByPart) {
    for (const IFCSchema_IfcRepresentationHandle& aRepresentation : anEntry.second) {
      ++myPartStatistics.PartRepresentations;
      // A null representation or one without a type is counted under the empty key, so the counts
      // by type add up to PartRepresentations.
      ++myPartStatistics.RepresentationsByType[aRepresentation && aRepresentation->RepresentationType
                                                 ? aRepresentation->RepresentationType->c_str()
                                                 : ""];
    }
  }
  for (const auto& aSlot : aConverter.myContext.myPartEntities) {
    myPartStatistics.StyledItems += aSlot.size();
  }
  // Each distinct part must have its entry: with 5 parts collected and 4 entries made, the
  // transfer fails here, before the model is visited.
  if (aConverter.myContext.myRepresentationsByPart.size() != aParts.size()) {
    return false;
  }

  // The property sets made ahead on all cores; the visit finds them made and relates them
  // in its own order.
  ConvertPropertyTables (aConverter.myContext, CollectPropertyTables (theModel));
  theModel.Accept (aConverter);

  aConverter.Complete();
  // Assigned only after Complete, so that a false return or an exception further up keeps the
  // entities of the previous transfer.
  myModelBuilder = aConverter.myModelBuilder;
  return true;
}

bool IFC_Writer_Private::Transfer (const ModelData_Model& theModel, const ModelData_SceneGraphElementFilter& /*theFilter*/)
{
  ModelData_BIMModel aBIMModel;
  ModelData_BIMFromModelConverter::Convert (theModel, aBIMModel, myProgressStatus, false);
  return Transfer (aBIMModel);
}

// Both WriteFile forms answer false until a transfer has produced a model builder.

bool IFC_Writer_Private::WriteFile (std::ostream& theStream)
{
  if (!myModelBuilder) {
    return false;
  }
  return IFCWM_FileWriter::Write (*myModelBuilder, myParameters, theStream);
}

bool IFC_Writer_Private::WriteFile (const Base_UTF16String& thePath)
{
  if (!myModelBuilder) {
    return false;
  }
  return IFCWM_FileWriter::Write (*myModelBuilder, myParameters, thePath, &myProgressStatus);
}

float IFC_Writer_Private::ProgressWeight() const
{
  return 70.f;
}

std::vector<std::int32_t> IFC_Writer_Private::FixedIdList() const
{
  // Shares the reader's list, which keeps the identifiers of both sides the same.
  return IFC_Reader_Private::MakeFixedIdList();
}

}
}
