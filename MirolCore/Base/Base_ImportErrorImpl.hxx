#ifndef Base_ImportErrorImpl_HeaderFile
#define Base_ImportErrorImpl_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>
#include <Base_UTF16String.hxx>

namespace mirol {
namespace internal {

//! The four texts of one import error: in the core's use the message, its context
//! (a name or path), a detail, and a fourth text that is usually empty.
class MIROLCORE_EXPORT Base_ImportErrorImpl : public Base_AllocatedObject
{
public:
  Base_ImportErrorImpl (const Base_UTF16String& theText1, const Base_UTF16String& theText2,
                        const Base_UTF16String& theText3, const Base_UTF16String& theText4);
  virtual ~Base_ImportErrorImpl();

  //! Text theIndex (0 to 3); an empty text for any other index.
  const Base_UTF16String& Text (int theIndex) const noexcept;

private:
  Base_UTF16String myTexts[4];
};

}
}

#endif
