#ifndef Base_TestHooks_HeaderFile
#define Base_TestHooks_HeaderFile

#include <Base_Export.hxx>

namespace mirol {
namespace internal {

//! Hooks for tests. Off by default; never used by the library itself.
class MIROLCORE_EXPORT Base_TestHooks
{
public:
  //! mirol_malloc succeeds count more times, then answers null until StopFailingAllocations.
  static void FailAllocationsAfter (long long count);
  static void StopFailingAllocations();
};

}
}

#endif
