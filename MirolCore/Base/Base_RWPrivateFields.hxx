#ifndef Base_RWPrivateFields_HeaderFile
#define Base_RWPrivateFields_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_AnalyticsToken.hxx>
#include <Base_Export.hxx>
#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>

#include <memory>

namespace mirol {
namespace internal {

//! What the private implementations of readers and writers hold in common: the progress
//! status, the analytics token and the (never null) information record of the operation.
class MIROLCORE_EXPORT Base_RWPrivateFields : public Base_AllocatedObject
{
public:
  Base_ProgressStatus& ProgressStatus() noexcept { return myProgressStatus; }
  const Base_ProgressStatus& ProgressStatus() const noexcept { return myProgressStatus; }
  const Base_AnalyticsToken& AnalyticsToken() const noexcept { return myAnalyticsToken; }
  const std::shared_ptr<Base_RWInfo>& RWInfo() const noexcept { return myRWInfo; }

protected:
  Base_RWPrivateFields();
  ~Base_RWPrivateFields();
  Base_RWPrivateFields (const Base_RWPrivateFields&) = delete;
  Base_RWPrivateFields& operator= (const Base_RWPrivateFields&) = delete;

  Base_ProgressStatus myProgressStatus;
  Base_AnalyticsToken myAnalyticsToken;
  std::shared_ptr<Base_RWInfo> myRWInfo;
};

}
}

#endif
