#ifndef IFC_StartUp_HeaderFile
#define IFC_StartUp_HeaderFile

#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

//! The module's start-up.
class MIROLIFC_EXPORT IFC_StartUp
{
public:
  //! The module's one-time start-up, run by every reader and writer construction:
  //! the core's start-up, the reader's keyword registry and the registries of the
  //! geometry export. Safe against concurrent calls; returns at once once done. An
  //! exception of a step passes to the caller and the next call runs all steps again
  //! (each step is idempotent).
  static void InitStatic();

  //! Test hook: how many times the start-up sequence has completed.
  static unsigned CompletedRunsForTest() noexcept;
  //! Test hook: forgets that the start-up is done, so that the next call runs it again.
  static void ResetForTest() noexcept;
};

}
}

#endif
