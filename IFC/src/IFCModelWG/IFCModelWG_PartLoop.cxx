/*
 * Converts a list of parts, one after the other or in parallel, and stores the representations by
 * part and the styled items by the part's index in the list. Each part gets a context of its own,
 * while the results go into the one converter context that the steps share. An exception from one
 * part is turned into an import error and an empty result, so the loop goes on with the others;
 * running out of memory is passed on instead.
 */
#include <IFCModelWG_PartLoop.hxx>

#include <Base_ImportErrorImpl.hxx>
#include <Base_ProgressScope.hxx>
#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <Base_SharedRecord.hxx>
#include <IFCBIMW_ConverterContext.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCModelWG_PartConverter.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <Standard_Failure.hxx>

#include <new>

namespace mirol {
namespace internal {

// The part loop

namespace {

// The text may be null, as an exception can come without a message; it is then reported as empty.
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
  // A canceled part gets no entry by part, and its styled items stay the empty list set up before
  // the loop.
  if (theCaptures.Status->WasCanceled()) {
    return;
  }
  Base_ProgressScope aScope (*theCaptures.Scope, 1.f);
  IFCBIMW_ConverterContext& aContext = *theCaptures.Context;
  const ModelData_Part& aPart = (*theCaptures.Parts)[theIndex];
  // Made anew for each part because ConvertPart stores the part's appearance and style in it.
  auto aPartContext = std::allocate_shared<IFCModelWG_PartConverterContext> (
    Base_Allocator<IFCModelWG_PartConverterContext>(), aContext.myContext, Base_UTF16String(), aContext.myParameters,
    *theCaptures.Info);
  // Filled outside the shared context, so that a part that fails halfway can be cleared before
  // anything is stored.
  IFCBIMW_ConverterContext::RepresentationsByPart::mapped_type aRepresentations;
  std::vector<P21Schema_EntityHandle> aStyledItems;
  try {
    IFCModelWG_PartConverter aConverter (aPart, aPartContext);
    aConverter.ConvertPart();
    aRepresentations.assign (aConverter.Representations().begin(), aConverter.Representations().end());
    aStyledItems.assign (aConverter.StyledItems().begin(), aConverter.StyledItems().end());
  } catch (const std::bad_alloc&) {
    // Must stand before the std::exception handler, which would otherwise catch it as the failure
    // of a single part.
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
  // Reached after a reported failure too, so a failed part is stored with an empty list.
  aContext.myRepresentationsByPart.insert ({aPart, std::move (aRepresentations)});
  aContext.myPartEntities[theIndex] = std::move (aStyledItems);
}

void ConvertCollectedParts (Base_ProgressStatus& theStatus, const std::vector<ModelData_Part>& theParts,
                            IFCBIMW_ConverterContext& theContext, const std::shared_ptr<Base_RWInfo>& theInfo)
{
  const std::size_t aCount = theParts.size();
  Base_ProgressScope aScope (theStatus, -1.f);
  aScope.SetRange (0.f, static_cast<float> (aCount));
  // Drops the entries of an earlier run and gives each index its place before the steps start,
  // since they assign by index and must not resize the vector.
  theContext.myPartEntities.assign (aCount, {});
  // Holds pointers to locals and arguments of this function, so it must not be kept beyond this
  // call.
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
