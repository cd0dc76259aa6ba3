/*
 * Holds the progress value and cancel flag that copies of a status share, using atomics instead of
 * a lock. Scopes add to the value from several threads, and nothing here clears the flag once it
 * is set.
 */
#ifndef Base_ProgressState_HeaderFile
#define Base_ProgressState_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>

#include <algorithm>
#include <atomic>

namespace mirol {
namespace internal {

//! Adds theDelta to an atomic double.
inline void Base_AtomicAdd (std::atomic<double>& theValue, double theDelta) noexcept
{
  // On failure compare_exchange_weak reloads anOld with the current value, so the retry adds to
  // the newest sum and no update is lost.
  double anOld = theValue.load (std::memory_order_relaxed);
  while (!theValue.compare_exchange_weak (anOld, anOld + theDelta, std::memory_order_relaxed)) {
  }
}

//! The state shared by the copies of one Base_ProgressStatus.
class Base_ProgressState : public Base_AllocatedObject
{
public:
  static constexpr double THE_TOTAL = 100.0;

  bool WasCanceled() const noexcept { return myCanceled.load (std::memory_order_acquire); }
  void Cancel() noexcept { myCanceled.store (true, std::memory_order_release); }

  double Value() const noexcept
  {
    // Clamped on reading, because rounding in the summed shares can carry the raw value slightly
    // past 100.
    return std::min (THE_TOTAL, std::max (0.0, myValue.load (std::memory_order_relaxed)));
  }
  void Add (double theDelta) noexcept
  {
    if (theDelta > 0.0) {
      Base_AtomicAdd (myValue, theDelta);
    }
  }

private:
  std::atomic<bool> myCanceled {false};
  std::atomic<double> myValue {0.0};
};

}
}

#endif
