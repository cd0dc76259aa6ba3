#ifndef Base_Helper_HeaderFile
#define Base_Helper_HeaderFile

#include <Base_Export.hxx>
#include <Base_LengthUnit.hxx>
#include <Base_UTF16String.hxx>

namespace mirol {
namespace internal {

//! Static helpers of the core.
class MIROLCORE_EXPORT Base_Helper
{
public:
  //! The part of thePath after its last separator ('/' or '\\').
  //! False (and theName untouched) for an empty path or one that ends in a separator.
  static bool FileName (const Base_UTF16String& thePath, Base_UTF16String& theName);

  //! The part of thePath up to and including its last separator, so that
  //! FileDir + FileName gives thePath again; "" for a bare name. False for an empty path.
  static bool FileDir (const Base_UTF16String& thePath, Base_UTF16String& theDir);

  //! The core's one-time start-up: builds its process-wide objects. Idempotent and
  //! safe against concurrent calls; after a failure the next call tries again.
  static void InitStatic();

  //! Millimetres per unit; 1 for values outside the enumeration.
  static double UnitCoef (Base_LengthUnit theUnit) noexcept;

  //! Test hook: the next theCount calls of InitStatic throw Base_Exception.
  static void SetInitStaticFailuresForTest (int theCount) noexcept;
};

}
}

#endif
