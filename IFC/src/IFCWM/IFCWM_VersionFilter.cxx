#include <IFCWM_VersionFilter.hxx>

#include <Base_Logger.hxx>
#include <IFCWM_GeneratedWriters.hxx>
#include <IFCWM_WriteLog.hxx>

#include <map>

namespace mirol {
namespace internal {

std::shared_ptr<IFCBase_ExportModel> IFCWM_VersionFilter::Apply (const std::shared_ptr<IFCBase_ExportModel>& theModel,
                                                                 IFC_WriterVersion::VersionType theVersion)
{
  if (!theModel) {
    return theModel;
  }
  bool (*aWritable) (const P21Schema_BaseEntity&) =
    theVersion == IFC_WriterVersion::IFC2X3 ? &IFCWM_IsWritableIFC2X3 : &IFCWM_IsWritableIFC4;
  const char* aSchema = theVersion == IFC_WriterVersion::IFC2X3 ? "IFC2X3" : "IFC4";

  // A left-out instance gets rank 0, which its referrers see. Repeat until nothing more
  // drops out: each pass after the first only runs when the one before left some out.
  bool aChanged = true;
  bool anyLeftOut = false;
  std::map<int, std::size_t> aLeftOut; // class index -> instances left out
  while (aChanged) {
    aChanged = false;
    for (const P21Schema_EntityHandle& anEntity : *theModel) {
      if (anEntity && anEntity->Rank() != 0 && !aWritable (*anEntity)) {
        anEntity->SetRank (0);
        ++aLeftOut[IFCWM_ClassIndex (*anEntity)];
        aChanged = anyLeftOut = true;
      }
    }
  }
  if (!anyLeftOut) {
    return theModel;
  }
  for (const auto& anItem : aLeftOut) {
    MIROL_LOG (Base_Logger::Warning, "IFC writer: " << anItem.second << " instance(s) of "
               << (anItem.first >= 0 ? IFCWM_KEYWORDS[anItem.first] : "?") << " not written to the " << aSchema
               << " file: the class is not in " << aSchema << ", or a mandatory reference, select or list of"
               << " theirs would be empty or shorter than its bound");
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
