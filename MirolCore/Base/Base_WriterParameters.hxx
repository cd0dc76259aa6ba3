#ifndef Base_WriterParameters_HeaderFile
#define Base_WriterParameters_HeaderFile

#include <Base_Export.hxx>
#include <Base_WriterParametersImpl.hxx>

#include <memory>

namespace mirol {

namespace internal {
template <class, class, class, class, class, class, class>
class Base_ReaderWriterExportedFactory;
}

//! Handle to a shared writer-parameter record. Copies share the record.
class MIROLCORE_EXPORT Base_WriterParameters
{
public:
  //! A handle to a new record with the core defaults.
  Base_WriterParameters();
  Base_WriterParameters (const Base_WriterParameters&) = default;
  Base_WriterParameters& operator= (const Base_WriterParameters&) = default;
  ~Base_WriterParameters();

  const std::shared_ptr<internal::Base_WriterParametersImpl>& Impl() const noexcept { return myImpl; }

  Base_LengthUnit LengthUnit() const noexcept { return Record().LengthUnit(); }
  Base_LengthUnit& LengthUnit() noexcept { return myImpl->LengthUnit(); }
  void SetLengthUnit (Base_LengthUnit theUnit) noexcept { myImpl->SetLengthUnit (theUnit); }
  double UnitCoef() const noexcept { return Record().UnitCoef(); }
  double AngleCoef() const noexcept { return Record().AngleCoef(); }
  double& AngleCoef() noexcept { return myImpl->AngleCoef(); }
  bool ParallelProcessing() const noexcept { return Record().ParallelProcessing(); }
  bool& ParallelProcessing() noexcept { return myImpl->ParallelProcessing(); }
  void SetParallelProcessing (bool theOn) noexcept { myImpl->SetParallelProcessing (theOn); }
  bool WriteBRep() const noexcept { return Record().WriteBRep(); }
  bool& WriteBRep() noexcept { return myImpl->WriteBRep(); }
  void SetWriteBRep (bool theOn) noexcept { myImpl->SetWriteBRep (theOn); }
  bool BRepSecondaryFlag() const noexcept { return Record().BRepSecondaryFlag(); }
  bool& BRepSecondaryFlag() noexcept { return myImpl->BRepSecondaryFlag(); }
  const Base_UTF16String& Author() const noexcept { return Record().Author(); }
  Base_UTF16String& Author() noexcept { return myImpl->Author(); }
  void SetAuthor (const Base_UTF16String& theAuthor) { myImpl->SetAuthor (theAuthor); }
  const Base_UTF16String& Organization() const noexcept { return Record().Organization(); }
  Base_UTF16String& Organization() noexcept { return myImpl->Organization(); }
  void SetOrganization (const Base_UTF16String& theText) { myImpl->SetOrganization (theText); }
  bool NoTimestamp() const noexcept { return Record().NoTimestamp(); }
  bool& NoTimestamp() noexcept { return myImpl->NoTimestamp(); }
  void SetNoTimestamp (bool theOn) noexcept { myImpl->SetNoTimestamp (theOn); }

protected:
  //! Takes ownership of theImpl, allocated from the core allocator.
  explicit Base_WriterParameters (internal::Base_WriterParametersImpl* theImpl);
  explicit Base_WriterParameters (std::shared_ptr<internal::Base_WriterParametersImpl> theImpl);

private:
  template <class, class, class, class, class, class, class>
  friend class internal::Base_ReaderWriterExportedFactory;

  //! Makes this handle share theImpl (the plug-in factory's parameter replacement).
  void Share (std::shared_ptr<internal::Base_WriterParametersImpl> theImpl) noexcept { myImpl = std::move (theImpl); }

  const internal::Base_WriterParametersImpl& Record() const noexcept { return *myImpl; }

  std::shared_ptr<internal::Base_WriterParametersImpl> myImpl;
};

}

#endif
