/*
 * Wraps malloc and free and lets tests make allocations fail after a chosen count. The hooks set a
 * budget and a switch that mirol_malloc consults.
 */
#include <Base_Memory.hxx>
#include <Base_TestHooks.hxx>

#include <atomic>
#include <cstdlib>

namespace {
// Number of successful allocations still allowed before failures are injected; negative: off.
std::atomic<long long> theAllocationBudget {-1};
std::atomic<bool> theInjectorActive {false};
}

extern "C" void* mirol_malloc (std::size_t size)
{
  if (theInjectorActive.load (std::memory_order_relaxed)) {
    // fetch_sub returns the value before the subtraction: with a budget of 2 the calls see 2, 1
    // and 0, so two succeed and the third fails.
    if (theAllocationBudget.fetch_sub (1, std::memory_order_relaxed) <= 0) {
      theAllocationBudget.store (0, std::memory_order_relaxed);
      return nullptr;
    }
  }
  // malloc(0) may return null, which callers would take for a failure, so one byte is requested.
  return std::malloc (size == 0 ? 1 : size);
}

extern "C" void mirol_free (void* p)
{
  std::free (p);
}

namespace mirol {
namespace internal {

void Base_TestHooks::FailAllocationsAfter (long long count)
{
  theAllocationBudget.store (count, std::memory_order_relaxed);
  theInjectorActive.store (true, std::memory_order_relaxed);
}

void Base_TestHooks::StopFailingAllocations()
{
  theInjectorActive.store (false, std::memory_order_relaxed);
  theAllocationBudget.store (-1, std::memory_order_relaxed);
}

}
}
