#ifndef Base_ReaderParameters_HeaderFile
#define Base_ReaderParameters_HeaderFile

#include <Base_Export.hxx>
#include <Base_ParametersHandle.hxx>
#include <Base_ReaderParametersImpl.hxx>

namespace mirol {

//! Handle to a shared reader-parameter record. Copies share the record.
class MIROLCORE_EXPORT Base_ReaderParameters : public internal::Base_ParametersHandle<internal::Base_ReaderParametersImpl>
{
public:
  //! A handle to a new record with the core defaults.
  Base_ReaderParameters() = default;
  //! Copies share the record (a moved handle keeps it too).
  Base_ReaderParameters (const Base_ReaderParameters&) = default;
  Base_ReaderParameters& operator= (const Base_ReaderParameters&) = default;

  bool ParallelProcessing() const noexcept { return Record().ParallelProcessing(); }
  bool& ParallelProcessing() noexcept { return Record().ParallelProcessing(); }
  bool ShapeHealing() const noexcept { return Record().ShapeHealing(); }
  bool& ShapeHealing() noexcept { return Record().ShapeHealing(); }
  bool DelayedConversion() const noexcept { return Record().DelayedConversion(); }
  bool& DelayedConversion() noexcept { return Record().DelayedConversion(); }

protected:
  //! From a record allocated from the core allocator (taking ownership), or sharing one.
  using Base_ParametersHandle::Base_ParametersHandle;
};

}

#endif
