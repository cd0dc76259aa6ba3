/*
 * Null errors share one static empty text, keeping the returned reference valid.
 */
#include <Base_ImportError.hxx>

namespace mirol {

const Base_UTF16String& Base_ImportError::Text (int theIndex) const noexcept
{
  static const Base_UTF16String theEmpty;
  return myImpl ? myImpl->Text (theIndex) : theEmpty;
}

}
