#ifndef Base_ProgressStatus_HeaderFile
#define Base_ProgressStatus_HeaderFile

#include <Base_Export.hxx>

#include <memory>

namespace mirol {

namespace internal {
class Base_ProgressState;
}

//! Handle to a shared progress state: a value from 0 to 100 and a cancel flag.
//! Copies and assigned statuses share the state of their source, so progress
//! reported through any of them reaches the source, and cancelling any of them
//! cancels all. WasCanceled(), Cancel() and Value() may be called from any thread.
class MIROLCORE_EXPORT Base_ProgressStatus
{
public:
  //! A status with its own, fresh state.
  Base_ProgressStatus();
  Base_ProgressStatus (const Base_ProgressStatus&) = default;
  Base_ProgressStatus& operator= (const Base_ProgressStatus&) = default;
  ~Base_ProgressStatus();

  bool WasCanceled() const noexcept;
  void Cancel() noexcept;
  //! Progress reported so far, 0 to 100.
  float Value() const noexcept;

  bool operator== (const Base_ProgressStatus& theOther) const noexcept { return myState == theOther.myState; }
  bool operator!= (const Base_ProgressStatus& theOther) const noexcept { return myState != theOther.myState; }

  const std::shared_ptr<internal::Base_ProgressState>& State() const noexcept { return myState; }

private:
  std::shared_ptr<internal::Base_ProgressState> myState;
};

}

#endif
