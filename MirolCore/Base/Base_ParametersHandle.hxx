#ifndef Base_ParametersHandle_HeaderFile
#define Base_ParametersHandle_HeaderFile

#include <Base_SharedRecord.hxx>

#include <memory>
#include <utility>

namespace mirol {
namespace internal {

template <class, class, class, class, class, class, class>
class Base_ReaderWriterExportedFactory;

//! The shared record behind a parameter handle (Base_ReaderParameters, Base_WriterParameters):
//! copies of the handle share the record of type T, allocated from the core allocator.
template <typename T>
class Base_ParametersHandle
{
public:
  const std::shared_ptr<T>& Impl() const noexcept { return myImpl; }

protected:
  //! A handle to a new record with the core defaults.
  Base_ParametersHandle() : myImpl (Base_MakeShared<T>()) {}
  //! Takes ownership of theImpl, allocated from the core allocator.
  explicit Base_ParametersHandle (T* theImpl) : myImpl (Base_TakeShared (theImpl)) {}
  //! Shares theImpl; a null one is replaced by a new record with the core defaults.
  explicit Base_ParametersHandle (std::shared_ptr<T> theImpl)
    : myImpl (theImpl ? std::move (theImpl) : Base_MakeShared<T>())
  {
  }

  const T& Record() const noexcept { return *myImpl; }
  T& Record() noexcept { return *myImpl; }

private:
  template <class, class, class, class, class, class, class>
  friend class Base_ReaderWriterExportedFactory;

  //! Makes this handle share theImpl (the plug-in factory's parameter replacement).
  void Share (std::shared_ptr<T> theImpl) noexcept { myImpl = std::move (theImpl); }

  std::shared_ptr<T> myImpl;
};

}
}

#endif
