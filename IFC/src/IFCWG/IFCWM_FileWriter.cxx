#include <IFCWM_FileWriter.hxx>

#include <Base_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_Formatter.hxx>
#include <IFCWM_VersionFilter.hxx>
#include <IFCWM_WriteLog.hxx>
#include <IFC_WriterParametersImpl.hxx>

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

std::shared_ptr<IFCBase_ExportModel> BuildFor (const IFCWG_ModelBuilder& theBuilder,
                                               const Base_WriterParameters& theParameters)
{
  IFCWM_WriteLog::BeginWrite();
  const bool isParallel = theParameters.ParallelProcessing();
  return IFCWM_VersionFilter::Apply (theBuilder.Build (isParallel), IFC_WriterParametersImpl::VersionOf (theParameters),
                                     isParallel);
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
  return aFormatter->Format (BuildFor (theBuilder, theParameters), aDir + aName);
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
  return aFormatter->Format (BuildFor (theBuilder, theParameters), theStream);
}

}
}
