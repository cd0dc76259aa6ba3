#ifndef Base_Writer_Private_HeaderFile
#define Base_Writer_Private_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_AnalyticsToken.hxx>
#include <Base_Export.hxx>
#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <Base_UTF16String.hxx>

#include <cstdint>
#include <ostream>
#include <memory>
#include <vector>

namespace mirol {

class ModelData_BIMModel;
class ModelData_Model;
class ModelData_SceneGraphElementFilter;

namespace internal {

//! The implementation behind a Base_Writer; each format module derives its own.
class MIROLCORE_EXPORT Base_Writer_Private : public Base_AllocatedObject
{
public:
  Base_Writer_Private();
  Base_Writer_Private (const Base_Writer_Private&) = delete;
  Base_Writer_Private& operator= (const Base_Writer_Private&) = delete;
  virtual ~Base_Writer_Private();

  virtual bool Transfer (const ModelData_BIMModel& theModel) = 0;
  virtual bool Transfer (const ModelData_Model& theModel, const ModelData_SceneGraphElementFilter& theFilter) = 0;
  virtual bool WriteFile (std::ostream& theStream) = 0;
  virtual bool WriteFile (const Base_UTF16String& thePath) = 0;
  virtual float ProgressWeight() const = 0;
  virtual std::vector<std::int32_t> FixedIdList() const = 0;

  Base_ProgressStatus& ProgressStatus() noexcept { return myProgressStatus; }
  const Base_ProgressStatus& ProgressStatus() const noexcept { return myProgressStatus; }
  const Base_AnalyticsToken& AnalyticsToken() const noexcept { return myAnalyticsToken; }
  const std::shared_ptr<Base_RWInfo>& RWInfo() const noexcept { return myRWInfo; }

protected:
  Base_ProgressStatus myProgressStatus;
  Base_AnalyticsToken myAnalyticsToken;
  std::shared_ptr<Base_RWInfo> myRWInfo;
};

}
}

#endif
