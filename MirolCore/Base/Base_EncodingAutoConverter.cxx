/*
 * Turns the raw characters of a string literal into UTF-8 in one forward pass, keeping no state
 * between calls. Decode copies plain runs whole and stops at each special character: a backslash
 * goes to DecodeDirective, which hands the wide hex forms to DecodeWide, and a byte from 0x80 is
 * tested by ValidUTF8Length. The helpers that read ahead compare the room left before theEnd
 * first, so the input needs no terminating null. Malformed input is not reported: it is kept as
 * text, reinterpreted or replaced.
 */
#include <Base_EncodingAutoConverter.hxx>
#include <Base_UTF8.hxx>

#include <cstdint>

namespace mirol {
namespace internal {

namespace {

constexpr char32_t THE_REPLACEMENT = 0xFFFD;

inline void AppendUTF8 (char32_t theCode, Base_String& theOut)
{
  internal::Base_AppendUTF8 (theCode, theOut);
}

int HexValue (char theChar) noexcept
{
  if (theChar >= '0' && theChar <= '9') {
    return theChar - '0';
  }
  if (theChar >= 'A' && theChar <= 'F') {
    return theChar - 'A' + 10;
  }
  if (theChar >= 'a' && theChar <= 'f') {
    return theChar - 'a' + 10;
  }
  return -1;
}

//! Reads theCount hex digits at thePos; false when there are not that many.
bool ReadHex (const char* thePos, const char* theEnd, int theCount, char32_t& theValue) noexcept
{
  if (theEnd - thePos < theCount) {
    return false;
  }
  // Built in a local, so theValue stays untouched when a later digit is bad. Eight digits, the
  // longest form used here, just fill the 32 bits.
  char32_t aValue = 0;
  for (int i = 0; i < theCount; ++i) {
    const int aDigit = HexValue (thePos[i]);
    if (aDigit < 0) {
      return false;
    }
    aValue = (aValue << 4) | static_cast<char32_t> (aDigit);
  }
  theValue = aValue;
  return true;
}

bool StartsWith (const char* thePos, const char* theEnd, const char* thePrefix, std::ptrdiff_t theLength) noexcept
{
  if (theEnd - thePos < theLength) {
    return false;
  }
  for (std::ptrdiff_t i = 0; i < theLength; ++i) {
    if (thePos[i] != thePrefix[i]) {
      return false;
    }
  }
  return true;
}

//! Length of the valid UTF-8 sequence at thePos (lead byte from 0x80), 0 when invalid.
std::ptrdiff_t ValidUTF8Length (const unsigned char* thePos, const unsigned char* theEnd) noexcept
{
  const unsigned char aLead = thePos[0];
  std::ptrdiff_t aLength = 0;
  char32_t aCode = 0;
  char32_t aMin = 0;
  // C0 and C1 could only start overlong forms and F5 upwards only codes above 0x10FFFF, so they
  // are refused along with stray continuation bytes.
  if (aLead >= 0xC2 && aLead <= 0xDF) {
    aLength = 2;
    aCode = aLead & 0x1F;
    aMin = 0x80;
  } else if (aLead >= 0xE0 && aLead <= 0xEF) {
    aLength = 3;
    aCode = aLead & 0x0F;
    aMin = 0x800;
  } else if (aLead >= 0xF0 && aLead <= 0xF4) {
    aLength = 4;
    aCode = aLead & 0x07;
    aMin = 0x10000;
  } else {
    return 0;
  }
  if (theEnd - thePos < aLength) {
    return 0;
  }
  for (std::ptrdiff_t i = 1; i < aLength; ++i) {
    if ((thePos[i] & 0xC0) != 0x80) {
      return 0;
    }
    aCode = (aCode << 6) | (thePos[i] & 0x3F);
  }
  // The lead byte alone does not rule out bad codes: E0 80 80 gives 0, below aMin 0x800, ED A0 80
  // gives the surrogate 0xD800, and F4 90 80 80 gives 0x110000.
  if (aCode < aMin || aCode > 0x10FFFF || (aCode >= 0xD800 && aCode <= 0xDFFF)) {
    return 0;
  }
  return aLength;
}

//! Decodes the hex groups of \X2\ or \X4\ at thePos up to \X0\; answers the
//! position behind \X0\, or null (nothing appended) when the directive is malformed.
const char* DecodeWide (const char* thePos, const char* theEnd, int theDigits, Base_String& theOut)
{
  const std::size_t aStart = theOut.size();
  // A high surrogate still waiting for its low half. 0 means none, a value no high surrogate has.
  char16_t aHigh = 0;
  for (;;) {
    if (StartsWith (thePos, theEnd, "\\X0\\", 4)) {
      if (aHigh != 0) {
        AppendUTF8 (THE_REPLACEMENT, theOut);
      }
      return thePos + 4;
    }
    char32_t aValue = 0;
    if (!ReadHex (thePos, theEnd, theDigits, aValue)) {
      // Takes back what earlier groups appended, since the caller goes on to treat the whole
      // directive as ordinary text and would otherwise output it twice.
      theOut.resize (aStart);
      return nullptr;
    }
    thePos += theDigits;
    if (theDigits == 8) {
      AppendUTF8 (aValue, theOut);
      continue;
    }
    if (aValue >= 0xD800 && aValue <= 0xDBFF) {
      // Two high surrogates in a row: the first can no longer be paired and is replaced, the
      // second starts waiting.
      if (aHigh != 0) {
        AppendUTF8 (THE_REPLACEMENT, theOut);
      }
      aHigh = static_cast<char16_t> (aValue);
      continue;
    }
    if (aValue >= 0xDC00 && aValue <= 0xDFFF) {
      if (aHigh != 0) {
        // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUTF8 (0x10000 + ((static_cast<char32_t> (aHigh) - 0xD800) << 10) + (aValue - 0xDC00), theOut);
        aHigh = 0;
      } else {
        AppendUTF8 (THE_REPLACEMENT, theOut);
      }
      continue;
    }
    if (aHigh != 0) {
      AppendUTF8 (THE_REPLACEMENT, theOut);
      aHigh = 0;
    }
    AppendUTF8 (aValue, theOut);
  }
}

//! Handles the directive at thePos ('\\'); answers the position behind what it consumed.
const char* DecodeDirective (const char* thePos, const char* theEnd, Base_String& theOut)
{
  if (thePos + 1 < theEnd) {
    const char aNext = thePos[1];
    if (aNext == '\\') {
      theOut.push_back ('\\');
      return thePos + 2;
    }
    if (aNext == 'S' && thePos + 3 < theEnd && thePos[2] == '\\') {
      const unsigned char aChar = static_cast<unsigned char> (thePos[3]);
      // The range maps to 0xA0 to 0xFE; for example 'D' (0x44) gives U+00C4. Other characters fall
      // through, and the backslash is kept.
      if (aChar >= 0x20 && aChar <= 0x7E) {
        AppendUTF8 (static_cast<char32_t> (aChar) + 0x80, theOut);
        // An apostrophe is written doubled.
        return thePos + (aChar == '\'' && thePos + 4 < theEnd && thePos[4] == '\'' ? 5 : 4);
      }
    }
    if (aNext == 'P' && thePos + 3 < theEnd && thePos[3] == '\\' && thePos[2] >= 'A' && thePos[2] <= 'I') {
      return thePos + 4;
    }
    if (aNext == 'X') {
      char32_t aValue = 0;
      if (StartsWith (thePos, theEnd, "\\X\\", 3) && ReadHex (thePos + 3, theEnd, 2, aValue)) {
        AppendUTF8 (aValue, theOut);
        return thePos + 5;
      }
      if (StartsWith (thePos, theEnd, "\\X2\\", 4) || StartsWith (thePos, theEnd, "\\X4\\", 4)) {
        // On null nothing was appended, so control drops to the literal backslash below.
        if (const char* aNextPos = DecodeWide (thePos + 4, theEnd, thePos[2] == '2' ? 4 : 8, theOut)) {
          return aNextPos;
        }
      }
    }
  }
  // Consumes just the backslash, and the caller scans what follows afresh. Every path moves
  // forward by at least one character, which keeps the loop in Decode finite.
  theOut.push_back ('\\');
  return thePos + 1;
}

}

void Base_EncodingAutoConverter::Decode (const char* theBegin, const char* theEnd, Base_String& theOut) const
{
  // Cleared before any input is read, so the input range must not lie inside theOut.
  theOut.clear();
  const char* aPos = theBegin;
  // Plain runs are appended in one piece.
  const char* aRun = aPos;
  while (aPos < theEnd) {
    const unsigned char aChar = static_cast<unsigned char> (*aPos);
    if (aChar >= 0x20 && aChar < 0x80 && aChar != '\\' && aChar != '\'') {
      ++aPos;
      continue;
    }
    // Flushes the plain run before the special character is handled, to keep the output in order;
    // aRun restarts behind it afterwards.
    theOut.append (aRun, aPos);
    if (aChar == '\'') {
      theOut.push_back ('\'');
      aPos += (aPos + 1 < theEnd && aPos[1] == '\'') ? 2 : 1;
    } else if (aChar == '\\') {
      aPos = DecodeDirective (aPos, theEnd, theOut);
    } else if (aChar == '\r' || aChar == '\n') {
      ++aPos;
    } else if (aChar >= 0x80) {
      const std::ptrdiff_t aLength = ValidUTF8Length (reinterpret_cast<const unsigned char*> (aPos),
                                                      reinterpret_cast<const unsigned char*> (theEnd));
      if (aLength > 0) {
        theOut.append (aPos, aPos + aLength);
        aPos += aLength;
      } else {
        // The byte value is itself the ISO 8859-1 code point: a lone E9 becomes U+00E9, written as
        // C3 A9. Only one byte is consumed, so the next is judged anew.
        AppendUTF8 (aChar, theOut);
        ++aPos;
      }
    } else {
      theOut.push_back (static_cast<char> (aChar));
      ++aPos;
    }
    aRun = aPos;
  }
  theOut.append (aRun, aPos);
}

}
}
