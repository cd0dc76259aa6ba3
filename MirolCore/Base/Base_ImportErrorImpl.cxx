/*
 * Keeps four texts of an import error and hands them out by index. The texts are copied at
 * construction and not changed here afterwards.
 */
#include <Base_ImportErrorImpl.hxx>

namespace mirol {
namespace internal {

Base_ImportErrorImpl::Base_ImportErrorImpl (const Base_UTF16String& theText1, const Base_UTF16String& theText2,
                                            const Base_UTF16String& theText3, const Base_UTF16String& theText4)
  : myTexts {theText1, theText2, theText3, theText4}
{
}

Base_ImportErrorImpl::~Base_ImportErrorImpl() = default;

const Base_UTF16String& Base_ImportErrorImpl::Text (int theIndex) const noexcept
{
  // Text returns a reference, so the fallback has to outlive the call; index 4 or -1 yields this
  // one shared empty string.
  static const Base_UTF16String theEmpty;
  return theIndex >= 0 && theIndex < 4 ? myTexts[theIndex] : theEmpty;
}

}
}
