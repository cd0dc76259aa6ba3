#include <IFC_StartUp.hxx>

#include <Base_Helper.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>

#include <oneapi/tbb/mutex.h>

#include <atomic>
#include <mutex>

namespace mirol {
namespace internal {

namespace {

// Set (release) after the whole sequence has run; read (acquire) before the lock is taken,
// so a caller that sees it set also sees everything the sequence built.
std::atomic<bool> theInitDone {false};
std::atomic<unsigned> theCompletedRuns {0};
oneapi::tbb::mutex theInitLock;

}

void IFC_StartUp::InitStatic()
{
  if (theInitDone.load (std::memory_order_acquire)) {
    return;
  }
  const std::lock_guard<oneapi::tbb::mutex> aGuard (theInitLock);
  if (theInitDone.load (std::memory_order_acquire)) {
    return;
  }
  Base_Helper::InitStatic();
  InitDrivers();
  IFCWGTopo_GeneratorHelper::GetTransientDrivers();
  IFCWGTopo_GeneratorHelper::GetTransientBinderFactories();
  IFCWGTopo_GeneratorHelper::GetShapeDrivers();
  IFCWGTopo_GeneratorHelper::GetShapeBinderFactories();
  theCompletedRuns.fetch_add (1, std::memory_order_relaxed);
  theInitDone.store (true, std::memory_order_release);
}

unsigned IFC_StartUp::CompletedRunsForTest() noexcept
{
  return theCompletedRuns.load();
}

void IFC_StartUp::ResetForTest() noexcept
{
  const std::lock_guard<oneapi::tbb::mutex> aGuard (theInitLock);
  theInitDone.store (false, std::memory_order_release);
}

}
}
