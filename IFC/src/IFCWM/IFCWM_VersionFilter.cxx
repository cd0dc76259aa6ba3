#include <IFCWM_VersionFilter.hxx>

#include <Base_Logger.hxx>
#include <IFCWM_GeneratedWriters.hxx>
#include <IFCWM_WriteLog.hxx>

namespace mirol {
namespace internal {

namespace {

void NoteLeftOut (const P21Schema_BaseEntity& theEntity, const char* theSchema)
{
  const int aClass = IFCWM_ClassIndex (theEntity);
  if (aClass >= 0 && IFCWM_WriteLog::First (IFCWM_WriteLog::NotWritten, static_cast<std::size_t> (aClass))) {
    MIROL_LOG (Base_Logger::Warning, "IFC writer: " << IFCWM_KEYWORDS[aClass] << " instances are not written to an "
               << theSchema << " file (the class, or an instance they need, is not in " << theSchema << ")");
  }
}

}

std::shared_ptr<IFCBase_ExportModel> IFCWM_VersionFilter::Apply (const std::shared_ptr<IFCBase_ExportModel>& theModel,
                                                                 IFC_WriterParameters::VersionType theVersion)
{
  if (!theModel) {
    return theModel;
  }
  bool (*aWritable) (const P21Schema_BaseEntity&) =
    theVersion == IFC_WriterParameters::IFC2X3 ? &IFCWM_IsWritableIFC2X3 : &IFCWM_IsWritableIFC4;
  const char* aSchema = theVersion == IFC_WriterParameters::IFC2X3 ? "IFC2X3" : "IFC4";

  // A left-out instance gets rank 0, which its referrers see. Repeat until nothing more
  // drops out: each pass after the first only runs when the one before left some out.
  bool aChanged = true;
  bool anyLeftOut = false;
  while (aChanged) {
    aChanged = false;
    for (const P21Schema_EntityHandle& anEntity : *theModel) {
      if (anEntity && anEntity->Rank() != 0 && !aWritable (*anEntity)) {
        anEntity->SetRank (0);
        NoteLeftOut (*anEntity, aSchema);
        aChanged = anyLeftOut = true;
      }
    }
  }
  if (!anyLeftOut) {
    return theModel;
  }
  std::shared_ptr<IFCBase_ExportModel> aResult = std::make_shared<IFCBase_ExportModel>();
  for (const P21Schema_EntityHandle& anEntity : *theModel) {
    if (anEntity && anEntity->Rank() != 0) {
      aResult->Append (anEntity);
      anEntity->SetRank (aResult->Size());
    }
  }
  return aResult;
}

}
}
