/*
 * Checks that the allocation hook can make memory requests fail after a chosen number, and that
 * raw calls, the typed allocator, writer parameters and module strings notice it.
 */
#include <Base_Allocator.hxx>
#include <Base_Memory.hxx>
#include <Base_String.hxx>
#include <Base_TestHooks.hxx>
#include <Base_WriterParameters.hxx>

#include <gtest/gtest.h>

#include <new>

using mirol::internal::Base_TestHooks;

namespace {
struct InjectorGuard
{
  // Disarms the hook on leaving the test, so an armed count does not spill into later tests.
  ~InjectorGuard() { Base_TestHooks::StopFailingAllocations(); }
};
}

TEST (Base_Memory, InjectedFailuresReachEveryAllocationPath)
{
  InjectorGuard aGuard;
  mirol_free (nullptr); // accepted
  // A count of 1 grants the first request and fails the second.
  Base_TestHooks::FailAllocationsAfter (1);
  void* aFirst = mirol_malloc (16);
  EXPECT_NE (aFirst, nullptr);
  EXPECT_EQ (mirol_malloc (16), nullptr);
  mirol_free (aFirst);

  Base_TestHooks::FailAllocationsAfter (0);
  mirol::internal::Base_Allocator<int> anAllocator;
  EXPECT_THROW (anAllocator.allocate (4), std::bad_alloc);
  EXPECT_THROW (mirol::Base_WriterParameters(), std::bad_alloc);
  EXPECT_THROW (mirol::internal::Base_String (100, 'x'), std::bad_alloc);

  Base_TestHooks::StopFailingAllocations();
  const mirol::Base_WriterParameters aParameters; // works again
  EXPECT_FALSE (aParameters.NoTimestamp());
}
