#ifndef Base_Binder_HeaderFile
#define Base_Binder_HeaderFile

#include <Base_Export.hxx>
#include <Base_HandledObject.hxx>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>

#include <oneapi/tbb/spin_mutex.h>

#include <atomic>

namespace mirol {
namespace internal {

template <class T>
class Base_GMapper;

//! The binding of one source to its result inside a generator. It is created by the
//! first paste of the source and kept with the cached result. Its mutex lets drivers
//! serialise their own use of a shared child result (the generator never takes it).
class MIROLCORE_EXPORT Base_Binder : public Base_HandledObject
{
public:
  Base_Binder();
  ~Base_Binder() override;

  oneapi::tbb::spin_mutex& Mutex() noexcept { return myMutex; }

  //! The bound result; empty while the source is being converted and when it failed.
  const Handle (Standard_Transient)& Result() const noexcept { return myResult; }

  //! True once the conversion of the source has ended (with a result or without).
  bool IsDone() const noexcept { return myDone.load (std::memory_order_acquire); }

private:
  friend class Base_GeneratorImplV2;
  template <class T>
  friend class Base_GMapper;

  oneapi::tbb::spin_mutex myMutex;
  Handle (Standard_Transient) myResult;
  std::atomic<bool> myDone;
  std::atomic<int> myWaiters;
  void* myOwner; //!< the thread converting the source while it is not done
};

}
}

#endif
