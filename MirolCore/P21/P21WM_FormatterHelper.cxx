/*
 * Turns single values into Part 21 text, appending to the caller's string and keeping no state
 * between calls. Strings are copied in runs of plain characters; what lies between goes either
 * through doubling or through the UTF-8 decoder and the hex escapes. References and selects share
 * one routine for "#rank", and a select holding an unranked entity passes the same buffer and
 * context on to the applier. Numbers are built in stack buffers with std::to_chars, which ignores
 * the locale.
 */
#include <P21WM_FormatterHelper.hxx>

#include <Base_Logger.hxx>
#include <P21Schema_BaseSelect.hxx>
#include <P21WM_DriverApplier.hxx>
#include <P21WM_FormatterContext.hxx>

#include <charconv>
#include <cmath>
#include <cstring>

namespace mirol {
namespace internal {

namespace {

//! Printable ASCII that stands for itself inside a quoted string.
inline bool IsPlain (unsigned char theChar) noexcept
{
  return theChar >= 0x20 && theChar < 0x7F && theChar != '\'' && theChar != '\\';
}

inline bool IsContinuation (unsigned char theByte) noexcept { return (theByte & 0xC0) == 0x80; }

//! Decodes one code point at theIt (not a plain printable ASCII byte). Malformed
//! input gives U+FFFD and consumes its maximal valid prefix (at least one byte).
char32_t DecodeUTF8 (const unsigned char*& theIt, const unsigned char* theEnd) noexcept
{
  // The lead byte is read without a bound test, so the caller must pass theIt != theEnd.
  const unsigned char aLead = *theIt++;
  if (aLead < 0x80) {
    return aLead;
  }
  int aCount = 0;
  char32_t aCode = 0;
  unsigned char aLow = 0x80, aHigh = 0xBF; // allowed range of the second byte
  // 0xC0 and 0xC1 are left out because they could start only overlong forms of ASCII. Example: C3
  // A9 gives 3 from the lead, then (3 << 6) | 0x29 = U+00E9.
  if (aLead >= 0xC2 && aLead <= 0xDF) {
    aCount = 1;
    aCode = aLead & 0x1F;
  } else if (aLead >= 0xE0 && aLead <= 0xEF) {
    aCount = 2;
    aCode = aLead & 0x0F;
    if (aLead == 0xE0) {
      aLow = 0xA0; // no overlong forms
    } else if (aLead == 0xED) {
      aHigh = 0x9F; // no surrogates
    }
  } else if (aLead >= 0xF0 && aLead <= 0xF4) {
    aCount = 3;
    aCode = aLead & 0x07;
    if (aLead == 0xF0) {
      // A smaller second byte would encode a value below U+10000, again an overlong form.
      aLow = 0x90;
    } else if (aLead == 0xF4) {
      aHigh = 0x8F; // nothing above U+10FFFF
    }
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < aCount; ++i) {
    if (theIt == theEnd) {
      return 0xFFFD;
    }
    const unsigned char aByte = *theIt;
    if (i == 0 ? (aByte < aLow || aByte > aHigh) : !IsContinuation (aByte)) {
      // The offending byte is not consumed, so it is looked at afresh: C3 41 gives U+FFFD, and the
      // 'A' stays ordinary text.
      return 0xFFFD;
    }
    aCode = (aCode << 6) | (aByte & 0x3F);
    ++theIt;
  }
  return aCode;
}

// Fills the buffer from the right because the lowest four bits come off first; U+00E9 with 4
// digits gives "00E9". theDigits must not exceed the 8 bytes of the buffer.
void AppendHex (char32_t theValue, int theDigits, Base_String& theOut)
{
  static const char THE_DIGITS[] = "0123456789ABCDEF";
  char aBuffer[8];
  for (int i = theDigits - 1; i >= 0; --i) {
    aBuffer[i] = THE_DIGITS[theValue & 0xF];
    theValue >>= 4;
  }
  theOut.append (aBuffer, static_cast<std::size_t> (theDigits));
}

//! Appends the escaped run that starts at theIt (control and non-ASCII characters)
//! and returns behind it.
const unsigned char* AppendEncodedRun (const unsigned char* theIt, const unsigned char* theEnd,
                                       Base_String& theOut)
{
  int aMode = 0; // 2: \X2\ group open, 4: \X4\ group open
  // Printable ASCII ends the run, including the apostrophe and the backslash, which the caller
  // doubles. The decoder consumes at least one byte each time, so malformed text cannot stall the
  // loop.
  while (theIt != theEnd && (*theIt < 0x20 || *theIt >= 0x7F)) {
    const char32_t aCode = DecodeUTF8 (theIt, theEnd);
    const int aWanted = aCode > 0xFFFF ? 4 : 2;
    // An open group is closed before the other kind starts: U+00E9 followed by U+1F600 gives
    // \X2\00E9\X0\\X4\0001F600\X0\. Neighbours of the same kind share one group.
    if (aWanted != aMode) {
      if (aMode != 0) {
        theOut.append ("\\X0\\", 4);
      }
      theOut.append (aWanted == 4 ? "\\X4\\" : "\\X2\\", 4);
      aMode = aWanted;
    }
    AppendHex (aCode, aWanted == 4 ? 8 : 4, theOut);
  }
  // The caller enters with at least one byte to escape, so a group is open here.
  theOut.append ("\\X0\\", 4);
  return theIt;
}

inline void AppendRank (std::uint64_t theRank, Base_String& theOut)
{
  // Room for '#' and the 20 digits of the largest 64-bit rank.
  char aBuffer[24];
  aBuffer[0] = '#';
  const std::to_chars_result aRes = std::to_chars (aBuffer + 1, aBuffer + sizeof (aBuffer), theRank);
  theOut.append (aBuffer, aRes.ptr);
}

}

void P21WM_FormatterHelper::Format (const Base_String& theValue, Base_String& theOut)
{
  const unsigned char* anIt = reinterpret_cast<const unsigned char*> (theValue.data());
  const unsigned char* const anEnd = anIt + theValue.size();
  // The text and its two quotes are the least that is needed; escapes make the string grow
  // further.
  theOut.reserve (theOut.size() + theValue.size() + 2);
  theOut.push_back ('\'');
  while (anIt != anEnd) {
    const unsigned char* aRunEnd = anIt;
    while (aRunEnd != anEnd && IsPlain (*aRunEnd)) {
      ++aRunEnd;
    }
    theOut.append (reinterpret_cast<const char*> (anIt), static_cast<std::size_t> (aRunEnd - anIt));
    anIt = aRunEnd;
    if (anIt == anEnd) {
      break;
    }
    if (*anIt == '\'' || *anIt == '\\') {
      theOut.append (2, static_cast<char> (*anIt));
      ++anIt;
    } else {
      anIt = AppendEncodedRun (anIt, anEnd, theOut);
    }
  }
  theOut.push_back ('\'');
}

void P21WM_FormatterHelper::Format (const P21Schema_EntityHandle& theEntity,
                                    Base_String& theOut,
                                    const P21WM_FormatterContext&)
{
  // Rank 0 means the entity has no number in the file, so there is nothing to refer to.
  if (!theEntity || theEntity->Rank() == 0) {
    theOut.push_back ('$');
    return;
  }
  AppendRank (theEntity->Rank(), theOut);
}

void P21WM_FormatterHelper::Format (const P21Schema_BaseSelect& theSelect,
                                    Base_String& theOut,
                                    const P21WM_FormatterContext& theContext)
{
  const P21Schema_EntityHandle& anEntity = theSelect.Entity();
  if (!anEntity) {
    theOut.push_back ('$');
  } else if (anEntity->Rank() != 0) {
    // The rank is tested before the applier is used, so a numbered entity is referenced and not
    // written a second time inline.
    AppendRank (anEntity->Rank(), theOut);
  } else if (const P21WM_DriverApplier* anApplier = theContext.Applier()) {
    // Typed values are never numbered: they are written inline, keyword form.
    anApplier->Apply (*anEntity, &theOut, &theContext, true);
  } else {
    theOut.push_back ('$');
  }
}

void P21WM_FormatterHelper::Format (double theValue, Base_String& theOut)
{
  // Must come before the conversion: std::to_chars would produce "inf" or "nan", which are not
  // Part 21 reals.
  if (!std::isfinite (theValue)) {
    MIROL_LOG (Base_Logger::Warning, "Part 21 writer: a non-finite real ("
                                       << (std::isnan (theValue) ? "NaN" : (theValue > 0 ? "+inf" : "-inf"))
                                       << ") is written as $");
    theOut.push_back ('$');
    return;
  }
  // Shortest digits that read back to the same double, "C" form whatever the locale.
  char aDigits[32];
  // The longest shortest form of a double takes 24 characters, as in -2.2250738585072014e-308, so
  // the buffer suffices and the error code needs no test.
  const std::to_chars_result aRes = std::to_chars (aDigits, aDigits + sizeof (aDigits), theValue);
  char* const anEnd = aRes.ptr;
  char* anExp = static_cast<char*> (std::memchr (aDigits, 'e', static_cast<std::size_t> (anEnd - aDigits)));
  char* const aMantissaEnd = anExp ? anExp : anEnd;
  theOut.append (aDigits, aMantissaEnd);
  // Only the mantissa is searched, and the point goes in before the exponent: 1e-10 becomes
  // "1.E-10", and 1e+22 becomes "1.E22".
  if (!std::memchr (aDigits, '.', static_cast<std::size_t> (aMantissaEnd - aDigits))) {
    theOut.push_back ('.');
  }
  if (anExp) {
    theOut.push_back ('E');
    ++anExp;
    // The plus sign is dropped, while a minus sign is copied with the digits.
    if (*anExp == '+') {
      ++anExp;
    }
    theOut.append (anExp, anEnd);
  }
}

void P21WM_FormatterHelper::Format (int theValue, Base_String& theOut)
{
  char aBuffer[16];
  const std::to_chars_result aRes = std::to_chars (aBuffer, aBuffer + sizeof (aBuffer), theValue);
  theOut.append (aBuffer, aRes.ptr);
}

void P21WM_FormatterHelper::Format (bool theValue, Base_String& theOut)
{
  theOut.append (theValue ? ".T." : ".F.", 3);
}

}
}
