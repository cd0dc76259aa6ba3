#ifndef Base_EncodingAutoConverter_HeaderFile
#define Base_EncodingAutoConverter_HeaderFile

#include <Base_Export.hxx>
#include <Base_String.hxx>

#include <cstddef>

namespace mirol {
namespace internal {

//! Decodes the contents of ISO 10303-21 string literals into UTF-8.
//!
//! Understood: '' (apostrophe), \\ (backslash), \S\c (c + 0x80, ISO 8859-1),
//! \X\hh (one ISO 8859-1 character), \X2\hhhh...\X0\ (UTF-16, surrogate pairs
//! included), \X4\hhhhhhhh...\X0\ (code points). Code page switches \P?\ are
//! consumed and ignored. Bytes from 0x80 are kept where they form valid UTF-8 and
//! read as ISO 8859-1 otherwise. Line breaks inside a literal are not part of its
//! value and are dropped. A backslash that starts no directive stays as it is;
//! characters that no valid code point gives become U+FFFD.
class MIROLCORE_EXPORT Base_EncodingAutoConverter
{
public:
  Base_EncodingAutoConverter() noexcept = default;

  //! Replaces theOut by the decoded text of [theBegin, theEnd), the characters
  //! between the enclosing apostrophes (doubled apostrophes still doubled).
  void Decode (const char* theBegin, const char* theEnd, Base_String& theOut) const;
};

}
}

#endif
