/*
 * Forwards each setting to the record behind Record(), so the handle adds no value of its own and
 * a change made through one copy shows in the others. Const access reads; non-const access also
 * yields references into the record. UnitCoef alone is read-only, because the record derives it
 * from the length unit.
 */
#ifndef Base_WriterParameters_HeaderFile
#define Base_WriterParameters_HeaderFile

#include <Base_Export.hxx>
#include <Base_ParametersHandle.hxx>
#include <Base_WriterParametersImpl.hxx>

namespace mirol {

//! Handle to a shared writer-parameter record. Copies share the record.
class MIROLCORE_EXPORT Base_WriterParameters : public internal::Base_ParametersHandle<internal::Base_WriterParametersImpl>
{
public:
  //! A handle to a new record with the core defaults.
  Base_WriterParameters() = default;
  //! Copies share the record (a moved handle keeps it too).
  Base_WriterParameters (const Base_WriterParameters&) = default;
  // The declared copy operations suppress implicit moves, so assigning from a temporary copies as
  // well.
  Base_WriterParameters& operator= (const Base_WriterParameters&) = default;

  Base_LengthUnit LengthUnit() const noexcept { return Record().LengthUnit(); }
  // Assigning through this reference changes the unit for the other handles on the record, and
  // UnitCoef() with it.
  Base_LengthUnit& LengthUnit() noexcept { return Record().LengthUnit(); }
  void SetLengthUnit (Base_LengthUnit theUnit) noexcept { Record().SetLengthUnit (theUnit); }
  double UnitCoef() const noexcept { return Record().UnitCoef(); }
  double AngleCoef() const noexcept { return Record().AngleCoef(); }
  // The handle forwards no SetAngleCoef, so the coefficient is changed by assignment, as in
  // AngleCoef() = 0.5.
  double& AngleCoef() noexcept { return Record().AngleCoef(); }
  bool ParallelProcessing() const noexcept { return Record().ParallelProcessing(); }
  bool& ParallelProcessing() noexcept { return Record().ParallelProcessing(); }
  void SetParallelProcessing (bool theOn) noexcept { Record().SetParallelProcessing (theOn); }
  bool WriteBRep() const noexcept { return Record().WriteBRep(); }
  bool& WriteBRep() noexcept { return Record().WriteBRep(); }
  void SetWriteBRep (bool theOn) noexcept { Record().SetWriteBRep (theOn); }
  bool BRepSecondaryFlag() const noexcept { return Record().BRepSecondaryFlag(); }
  // Also without a setter here; assign through the reference.
  bool& BRepSecondaryFlag() noexcept { return Record().BRepSecondaryFlag(); }
  const Base_UTF16String& Author() const noexcept { return Record().Author(); }
  // The reference points into the record and must not be used after the record is gone.
  Base_UTF16String& Author() noexcept { return Record().Author(); }
  void SetAuthor (const Base_UTF16String& theAuthor) { Record().SetAuthor (theAuthor); }
  const Base_UTF16String& Organization() const noexcept { return Record().Organization(); }
  Base_UTF16String& Organization() noexcept { return Record().Organization(); }
  void SetOrganization (const Base_UTF16String& theText) { Record().SetOrganization (theText); }
  bool NoTimestamp() const noexcept { return Record().NoTimestamp(); }
  bool& NoTimestamp() noexcept { return Record().NoTimestamp(); }
  void SetNoTimestamp (bool theOn) noexcept { Record().SetNoTimestamp (theOn); }

protected:
  //! From a record allocated from the core allocator (taking ownership), or sharing one.
  using Base_ParametersHandle::Base_ParametersHandle;
};

}

#endif
