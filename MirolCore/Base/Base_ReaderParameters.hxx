#ifndef Base_ReaderParameters_HeaderFile
#define Base_ReaderParameters_HeaderFile

#include <Base_Export.hxx>
#include <Base_ReaderParametersImpl.hxx>

#include <memory>

namespace mirol {

namespace internal {
template <class, class, class, class, class, class, class>
class Base_ReaderWriterExportedFactory;
}

//! Handle to a shared reader-parameter record. Copies share the record.
class MIROLCORE_EXPORT Base_ReaderParameters
{
public:
  //! A handle to a new record with the core defaults.
  Base_ReaderParameters();
  Base_ReaderParameters (const Base_ReaderParameters&) = default;
  Base_ReaderParameters& operator= (const Base_ReaderParameters&) = default;
  ~Base_ReaderParameters();

  const std::shared_ptr<internal::Base_ReaderParametersImpl>& Impl() const noexcept { return myImpl; }

  bool ParallelProcessing() const noexcept { return Record().ParallelProcessing(); }
  bool& ParallelProcessing() noexcept { return myImpl->ParallelProcessing(); }
  bool ShapeHealing() const noexcept { return Record().ShapeHealing(); }
  bool& ShapeHealing() noexcept { return myImpl->ShapeHealing(); }
  bool DelayedConversion() const noexcept { return Record().DelayedConversion(); }
  bool& DelayedConversion() noexcept { return myImpl->DelayedConversion(); }

protected:
  //! Takes ownership of theImpl, allocated from the core allocator.
  explicit Base_ReaderParameters (internal::Base_ReaderParametersImpl* theImpl);
  explicit Base_ReaderParameters (std::shared_ptr<internal::Base_ReaderParametersImpl> theImpl);

private:
  template <class, class, class, class, class, class, class>
  friend class internal::Base_ReaderWriterExportedFactory;

  //! Makes this handle share theImpl (the plug-in factory's parameter replacement).
  void Share (std::shared_ptr<internal::Base_ReaderParametersImpl> theImpl) noexcept { myImpl = std::move (theImpl); }

  const internal::Base_ReaderParametersImpl& Record() const noexcept { return *myImpl; }

  std::shared_ptr<internal::Base_ReaderParametersImpl> myImpl;
};

}

#endif
