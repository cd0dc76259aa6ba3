#ifndef IFCModelWG_PartLoop_HeaderFile
#define IFCModelWG_PartLoop_HeaderFile

#include <IFCBase_Export.hxx>

#include <ModelData_Part.hxx>

#include <cstddef>
#include <memory>
#include <vector>

namespace mirol {

class Base_ProgressScope;
class Base_ProgressStatus;

namespace internal {

class Base_RWInfo;
class IFCBIMW_ConverterContext;

//! What each step of the part loop works on.
struct PartLoopCaptures
{
  Base_ProgressStatus* Status;
  Base_ProgressScope* Scope;
  const std::vector<ModelData_Part>* Parts;
  IFCBIMW_ConverterContext* Context;
  const std::shared_ptr<Base_RWInfo>* Info;
};

//! Converts part theIndex into its representations (an entry of the context's
//! representations by part) and its styled items (slot theIndex of the per-part entity
//! lists). Nothing when the status was cancelled. A Standard_Failure or std::exception
//! (other than std::bad_alloc) out of the conversion gives the part an empty entry and
//! one import error ("Failed to convert part", the part's name, the exception's text).
MIROLIFC_EXPORT void ConvertCollectedPart (const PartLoopCaptures& theCaptures, std::size_t theIndex);

//! The part loop: a progress scope over theParts, one per-part slot each, then
//! ConvertCollectedPart for every index, in parallel when the writer parameters allow it
//! and there are at least two parts.
MIROLIFC_EXPORT void ConvertCollectedParts (Base_ProgressStatus& theStatus, const std::vector<ModelData_Part>& theParts,
                                            IFCBIMW_ConverterContext& theContext,
                                            const std::shared_ptr<Base_RWInfo>& theInfo);

}
}

#endif
