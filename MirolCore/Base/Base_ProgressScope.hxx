#ifndef Base_ProgressScope_HeaderFile
#define Base_ProgressScope_HeaderFile

#include <Base_Export.hxx>
#include <Base_ProgressStatus.hxx>

#include <atomic>
#include <memory>

namespace mirol {

//! A share of the progress of a status or of an enclosing scope.
//! The scope has a range (by default 0 to 100); a child scope of weight w takes w
//! units of it, and weight -1 takes the whole share not yet reported. When a scope
//! is destroyed, the rest of its share is reported to its parent. Child scopes may
//! be opened and closed concurrently on different threads.
class MIROLCORE_EXPORT Base_ProgressScope
{
public:
  explicit Base_ProgressScope (Base_ProgressStatus& theStatus, float theWeight = -1.f);
  explicit Base_ProgressScope (Base_ProgressScope& theParent, float theWeight = -1.f);
  ~Base_ProgressScope();

  Base_ProgressScope (const Base_ProgressScope&) = delete;
  Base_ProgressScope& operator= (const Base_ProgressScope&) = delete;

  //! Sets the units in which child weights are given. Call it before opening children.
  void SetRange (float theFirst, float theLast);

  bool WasCanceled() const noexcept;
  const Base_ProgressStatus& ProgressStatus() const noexcept { return myStatus; }

private:
  //! Reports theDelta (status units) for this scope and its ancestors.
  void Report (double theDelta) noexcept;
  //! Share of the status, in status units, for a child of weight theWeight.
  double ChildShare (float theWeight) const noexcept;

  Base_ProgressStatus myStatus;
  Base_ProgressScope* myParent;
  double myShare;                 //!< share of the status, in status units
  double myRange;                 //!< length of the range of child weights
  std::atomic<double> myReported; //!< status units reported by this scope so far
};

}

#endif
