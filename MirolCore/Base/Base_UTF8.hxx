/*
 * Encodes one code point as one to four bytes: invalid input is replaced first, then the value
 * range picks the length.
 */
#ifndef Base_UTF8_HeaderFile
#define Base_UTF8_HeaderFile

namespace mirol {
namespace internal {

//! Appends the UTF-8 form of one code point to any string-like output with push_back.
//! Surrogates and values beyond U+10FFFF become U+FFFD.
template <typename Out>
inline void Base_AppendUTF8 (char32_t theCode, Out& theOut)
{
  // The replacement precedes the length choice, so 0xD800 comes out as the three bytes EF BF BD.
  if (theCode > 0x10FFFF || (theCode >= 0xD800 && theCode <= 0xDFFF)) {
    theCode = 0xFFFD;
  }
  if (theCode < 0x80) {
    theOut.push_back (static_cast<char> (theCode));
  } else if (theCode < 0x800) {
    theOut.push_back (static_cast<char> (0xC0 | (theCode >> 6)));
    // Each continuation byte carries six bits: 0xE9 gives C3 A9.
    theOut.push_back (static_cast<char> (0x80 | (theCode & 0x3F)));
  } else if (theCode < 0x10000) {
    theOut.push_back (static_cast<char> (0xE0 | (theCode >> 12)));
    theOut.push_back (static_cast<char> (0x80 | ((theCode >> 6) & 0x3F)));
    theOut.push_back (static_cast<char> (0x80 | (theCode & 0x3F)));
  } else {
    // Four bytes: 0x1F600 gives F0 9F 98 80.
    theOut.push_back (static_cast<char> (0xF0 | (theCode >> 18)));
    theOut.push_back (static_cast<char> (0x80 | ((theCode >> 12) & 0x3F)));
    theOut.push_back (static_cast<char> (0x80 | ((theCode >> 6) & 0x3F)));
    theOut.push_back (static_cast<char> (0x80 | (theCode & 0x3F)));
  }
}

}
}

#endif
