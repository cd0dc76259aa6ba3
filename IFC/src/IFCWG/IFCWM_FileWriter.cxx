#include <IFCWM_FileWriter.hxx>

#include <Base_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_Formatter.hxx>
#include <IFCWM_VersionFilter.hxx>
#include <IFCWM_WriteLog.hxx>
#include <IFC_WriterParametersImpl.hxx>
#include <P21RM_ParallelFor.hxx>

#include <algorithm>
#include <mutex>
#include <ostream>

namespace mirol {
namespace internal {

namespace {

//! Held from the numbering to the end of the formatting of every write: entities shared
//! by all exports of the process (the default placement, the identity operator) carry
//! the rank of the file being written.
std::mutex& WriteMutex()
{
  static std::mutex aMutex;
  return aMutex;
}

//! Handles per task of a release on all cores.
constexpr std::size_t THE_RELEASE_BLOCK = 65536;

//! Drops theModel; when this is its last owner, its handles are released on all cores if
//! theParallel (each release touches its entity: a million of them take a while on one).
void Release (std::shared_ptr<IFCBase_ExportModel>& theModel, bool theParallel)
{
  if (!theModel || theModel.use_count() != 1) {
    theModel.reset();
    return;
  }
  IFCBase_ExportModel::Container anEntries = theModel->TakeEntries();
  theModel.reset();
  const std::size_t aBlocks = (anEntries.size() + THE_RELEASE_BLOCK - 1) / THE_RELEASE_BLOCK;
  if (theParallel && aBlocks > 1) {
    P21RM_ParallelFor (0, aBlocks, [&anEntries] (std::size_t theBlock) {
      const std::size_t anEnd = std::min (anEntries.size(), (theBlock + 1) * THE_RELEASE_BLOCK);
      for (std::size_t i = theBlock * THE_RELEASE_BLOCK; i < anEnd; ++i) {
        anEntries[i].reset();
      }
    });
  }
}

std::shared_ptr<IFCBase_ExportModel> BuildFor (const IFCWG_ModelBuilder& theBuilder,
                                               const Base_WriterParameters& theParameters)
{
  IFCWM_WriteLog::BeginWrite();
  const bool isParallel = theParameters.ParallelProcessing();
  std::shared_ptr<IFCBase_ExportModel> aBuilt = theBuilder.Build (isParallel);
  std::shared_ptr<IFCBase_ExportModel> aKept =
    IFCWM_VersionFilter::Apply (std::move (aBuilt), IFC_WriterParametersImpl::VersionOf (theParameters), isParallel);
  return aKept;
}

//! The builder's model for the parameters, formatted by theFormat (model), then released.
template <class Format>
bool BuildAndFormat (const IFCWG_ModelBuilder& theBuilder, const Base_WriterParameters& theParameters,
                     const Format& theFormat)
{
  std::shared_ptr<IFCBase_ExportModel> aModel = BuildFor (theBuilder, theParameters);
  const bool isDone = theFormat (aModel);
  Release (aModel, theParameters.ParallelProcessing());
  return isDone;
}

}

bool IFCWM_FileWriter::Write (IFCWG_ModelBuilder& theBuilder, const Base_WriterParameters& theParameters,
                              const Base_UTF16String& thePath, Base_ProgressStatus* theProgress)
{
  Base_UTF16String aName;
  Base_UTF16String aDir;
  if (!Base_Helper::FileName (thePath, aName) || !Base_Helper::FileDir (thePath, aDir)) {
    return false;
  }
  std::shared_ptr<P21WM_Formatter> aFormatter = MakeFormatter (theParameters);
  if (!aFormatter) {
    return false;
  }
  theBuilder.SetName (aName);
  if (theProgress) {
    aFormatter->ProgressStatus() = *theProgress;
  }
  const std::lock_guard<std::mutex> aLock (WriteMutex());
  const Base_UTF16String aPath = aDir + aName;
  return BuildAndFormat (theBuilder, theParameters, [&] (const std::shared_ptr<IFCBase_ExportModel>& theModel) {
    return aFormatter->Format (theModel, aPath);
  });
}

bool IFCWM_FileWriter::Write (const IFCWG_ModelBuilder& theBuilder, const Base_WriterParameters& theParameters,
                              std::ostream& theStream)
{
  if (!theStream) {
    return false;
  }
  std::shared_ptr<P21WM_Formatter> aFormatter = MakeFormatter (theParameters);
  if (!aFormatter) {
    return false;
  }
  const std::lock_guard<std::mutex> aLock (WriteMutex());
  return BuildAndFormat (theBuilder, theParameters, [&] (const std::shared_ptr<IFCBase_ExportModel>& theModel) {
    return aFormatter->Format (theModel, theStream);
  });
}

}
}
