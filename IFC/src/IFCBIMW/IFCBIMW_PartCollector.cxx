#include <IFCBIMW_PartCollector.hxx>

#include <Base_ProgressScope.hxx>
#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <Base_SharedRecord.hxx>
#include <Base_ImportErrorImpl.hxx>
#include <IFCBIMW_ConverterContext.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCModelWG_PartConverter.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>
#include <ModelData_Instance.hxx>

#include <Standard_Failure.hxx>

#include <new>

namespace mirol {
namespace internal {

// Part collection

PartCollector::PartCollector() : mySeen (8)
{
  mySeen.max_load_factor (1.0f);
}

PartCollector::~PartCollector() = default;

void PartCollector::Visit (const ModelData_Part& thePart)
{
  if (mySeen.insert (thePart).second) {
    myParts.push_back (thePart);
  }
}

bool PartCollector::VisitEnter (const ModelData_Instance& theInstance)
{
  return mySeen.insert (theInstance).second;
}

bool PartCollector::VisitEnter (const ModelData_Assembly& theAssembly)
{
  return mySeen.insert (theAssembly).second;
}

BimPartCollector::BimPartCollector() = default;
BimPartCollector::~BimPartCollector() = default;

void BimPartCollector::VisitElement (const ModelData_BIMGeometryElement& theElement, const char*)
{
  const ModelData_Model aModel = theElement.Geometry();
  if (!aModel.IsEmpty()) {
    aModel.Accept (myCollector);
  }
}

std::vector<ModelData_Part> CollectParts (const ModelData_BIMModel& theModel)
{
  BimPartCollector aCollector;
  theModel.Accept (aCollector);
  return aCollector.Collector().TakeParts();
}

// The part loop

namespace {

void ReportPartFailure (const std::shared_ptr<Base_RWInfo>& theInfo, const ModelData_Part& thePart, const char* theText)
{
  if (!theInfo) {
    return;
  }
  theInfo->ImportErrors().push_back (Base_ImportError (Base_MakeShared<Base_ImportErrorImpl> (
    Base_UTF16String ("Failed to convert part"), thePart.Name(), Base_UTF16String (theText ? theText : ""),
    Base_UTF16String())));
}

}

void ConvertCollectedPart (const PartLoopCaptures& theCaptures, std::size_t theIndex)
{
  if (theCaptures.Status->WasCanceled()) {
    return;
  }
  Base_ProgressScope aScope (*theCaptures.Scope, 1.f);
  IFCBIMW_ConverterContext& aContext = *theCaptures.Context;
  const ModelData_Part& aPart = (*theCaptures.Parts)[theIndex];
  auto aPartContext = std::allocate_shared<IFCModelWG_PartConverterContext> (
    Base_Allocator<IFCModelWG_PartConverterContext>(), aContext.myContext, Base_UTF16String(), aContext.myParameters,
    *theCaptures.Info);
  IFCBIMW_ConverterContext::RepresentationsByPart::mapped_type aRepresentations;
  std::vector<P21Schema_EntityHandle> aStyledItems;
  try {
    IFCModelWG_PartConverter aConverter (aPart, aPartContext);
    aConverter.ConvertPart();
    aRepresentations.assign (aConverter.Representations().begin(), aConverter.Representations().end());
    aStyledItems.assign (aConverter.StyledItems().begin(), aConverter.StyledItems().end());
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const Standard_Failure& theFailure) {
    ReportPartFailure (*theCaptures.Info, aPart, theFailure.GetMessageString());
    aRepresentations.clear();
    aStyledItems.clear();
  } catch (const std::exception& theError) {
    ReportPartFailure (*theCaptures.Info, aPart, theError.what());
    aRepresentations.clear();
    aStyledItems.clear();
  }
  aContext.myRepresentationsByPart.insert ({aPart, std::move (aRepresentations)});
  aContext.myPartEntities[theIndex] = std::move (aStyledItems);
}

void ConvertCollectedParts (Base_ProgressStatus& theStatus, const std::vector<ModelData_Part>& theParts,
                            IFCBIMW_ConverterContext& theContext, const std::shared_ptr<Base_RWInfo>& theInfo)
{
  const std::size_t aCount = theParts.size();
  Base_ProgressScope aScope (theStatus, -1.f);
  aScope.SetRange (0.f, static_cast<float> (aCount));
  theContext.myPartEntities.assign (aCount, {});
  const PartLoopCaptures aCaptures {&theStatus, &aScope, &theParts, &theContext, &theInfo};
  if (!theContext.myParameters->ParallelProcessing() || aCount < 2) {
    for (std::size_t i = 0; i < aCount; ++i) {
      ConvertCollectedPart (aCaptures, i);
    }
    return;
  }
  IFCG_ParallelFor (0, aCount, [&aCaptures] (std::size_t i) { ConvertCollectedPart (aCaptures, i); });
}

}
}
