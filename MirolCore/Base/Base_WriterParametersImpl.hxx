#ifndef Base_WriterParametersImpl_HeaderFile
#define Base_WriterParametersImpl_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>
#include <Base_LengthUnit.hxx>
#include <Base_UTF16String.hxx>

namespace mirol {
namespace internal {

//! The settings common to all writers. Format modules derive their own record from it.
//! Plain fields: set them before a write, read them concurrently during it.
class MIROLCORE_EXPORT Base_WriterParametersImpl : public Base_AllocatedObject
{
public:
  Base_WriterParametersImpl();
  Base_WriterParametersImpl (const Base_WriterParametersImpl&) = default;
  Base_WriterParametersImpl& operator= (const Base_WriterParametersImpl&) = default;
  virtual ~Base_WriterParametersImpl();

  //! The length unit of the written file (default millimetres).
  Base_LengthUnit LengthUnit() const noexcept { return myLengthUnit; }
  Base_LengthUnit& LengthUnit() noexcept { return myLengthUnit; }
  void SetLengthUnit (Base_LengthUnit theUnit) noexcept { myLengthUnit = theUnit; }

  //! Millimetres per unit of LengthUnit(); exported lengths are divided by it.
  double UnitCoef() const noexcept;

  //! Radians per angle unit of the written file (default 1).
  double AngleCoef() const noexcept { return myAngleCoef; }
  double& AngleCoef() noexcept { return myAngleCoef; }
  void SetAngleCoef (double theCoef) noexcept { myAngleCoef = theCoef; }

  //! Allows parallel loops during the export (default on).
  bool ParallelProcessing() const noexcept { return myParallelProcessing; }
  bool& ParallelProcessing() noexcept { return myParallelProcessing; }
  void SetParallelProcessing (bool theOn) noexcept { myParallelProcessing = theOn; }

  //! Lets B-rep geometry be written as B-rep instead of meshes (default off).
  bool WriteBRep() const noexcept { return myWriteBRep; }
  bool& WriteBRep() noexcept { return myWriteBRep; }
  void SetWriteBRep (bool theOn) noexcept { myWriteBRep = theOn; }

  //! Kept with the B-rep switch; no writer of the core reads it (default on).
  bool BRepSecondaryFlag() const noexcept { return myBRepSecondaryFlag; }
  bool& BRepSecondaryFlag() noexcept { return myBRepSecondaryFlag; }
  void SetBRepSecondaryFlag (bool theOn) noexcept { myBRepSecondaryFlag = theOn; }

  //! The person named as author of written files (default empty).
  const Base_UTF16String& Author() const noexcept { return myAuthor; }
  Base_UTF16String& Author() noexcept { return myAuthor; }
  void SetAuthor (const Base_UTF16String& theAuthor) { myAuthor = theAuthor; }

  //! The organisation named in written files (default empty).
  const Base_UTF16String& Organization() const noexcept { return myOrganization; }
  Base_UTF16String& Organization() noexcept { return myOrganization; }
  void SetOrganization (const Base_UTF16String& theOrganization) { myOrganization = theOrganization; }

  //! Leaves the time stamps out of written files (default off), for reproducible output.
  bool NoTimestamp() const noexcept { return myNoTimestamp; }
  bool& NoTimestamp() noexcept { return myNoTimestamp; }
  void SetNoTimestamp (bool theOn) noexcept { myNoTimestamp = theOn; }

private:
  Base_LengthUnit myLengthUnit;
  double myAngleCoef;
  bool myParallelProcessing;
  bool myWriteBRep;
  bool myBRepSecondaryFlag;
  Base_UTF16String myAuthor;
  Base_UTF16String myOrganization;
  bool myNoTimestamp;
};

}
}

#endif
