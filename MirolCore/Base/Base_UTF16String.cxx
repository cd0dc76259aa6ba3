/*
 * Converts between UTF-8, UTF-16 and Open CASCADE strings, with UTF-16 code units as the stored
 * form. UTF-8 input goes through AssignUTF8, which decodes and validates it; output goes through
 * EncodeUTF8, which joins surrogate pairs before encoding. Both put U+FFFD in place of what they
 * cannot convert, so bad text never makes a conversion fail. UTF-16 input is stored unchecked, and
 * its unpaired surrogates are replaced only on the way out to UTF-8.
 */
#include <Base_UTF16String.hxx>
#include <Base_UTF8.hxx>

#include <TCollection_ExtendedString.hxx>

#include <cstdint>
#include <cstring>

namespace mirol {

namespace {

constexpr char16_t THE_REPLACEMENT = 0xFFFD;

//! Length of the UTF-8 sequence introduced by theLead, 0 when theLead cannot start one.
inline int SequenceLength (unsigned char theLead)
{
  if (theLead < 0x80) return 1;
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms. This
  // is why AssignUTF8 needs no overlong check for two-byte sequences.
  if (theLead < 0xC2) return 0;
  if (theLead < 0xE0) return 2;
  if (theLead < 0xF0) return 3;
  if (theLead < 0xF5) return 4;
  return 0;
}

template <typename Out>
void EncodeUTF8 (const char16_t* theData, std::size_t theLength, Out& theResult)
{
  // Only an estimate: one unit can need three bytes, and the result then grows.
  theResult.reserve (theLength + theLength / 2);
  for (std::size_t i = 0; i < theLength; ++i) {
    std::uint32_t aCode = theData[i];
    if (aCode >= 0xD800 && aCode <= 0xDBFF && i + 1 < theLength
        && theData[i + 1] >= 0xDC00 && theData[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // extra increment skips the second half.
      aCode = 0x10000 + ((aCode - 0xD800) << 10) + (theData[i + 1] - 0xDC00);
      ++i;
    } else if (aCode >= 0xD800 && aCode <= 0xDFFF) {
      aCode = THE_REPLACEMENT; // unpaired surrogate
    }
    internal::Base_AppendUTF8 (static_cast<char32_t> (aCode), theResult);
  }
}

}

Base_UTF16String::Base_UTF16String (const char* theUTF8)
{
  if (theUTF8) {
    AssignUTF8 (theUTF8, std::strlen (theUTF8));
  }
}

Base_UTF16String::Base_UTF16String (const char* theUTF8, std::size_t theLength)
{
  if (theUTF8) {
    AssignUTF8 (theUTF8, theLength);
  }
}

Base_UTF16String::Base_UTF16String (const internal::Base_String& theUTF8)
{
  AssignUTF8 (theUTF8.data(), theUTF8.size());
}

Base_UTF16String::Base_UTF16String (const std::string& theUTF8)
{
  AssignUTF8 (theUTF8.data(), theUTF8.size());
}

Base_UTF16String::Base_UTF16String (const char16_t* theData, std::size_t theLength)
{
  if (theData) {
    myData.assign (theData, theLength);
  }
}

Base_UTF16String::Base_UTF16String (const TCollection_ExtendedString& theText)
{
  const Standard_ExtString aData = theText.ToExtString();
  // The explicit length keeps embedded zero units.
  myData.assign (reinterpret_cast<const char16_t*> (aData), static_cast<std::size_t> (theText.Length()));
}

void Base_UTF16String::AssignUTF8 (const char* theUTF8, std::size_t theLength)
{
  myData.clear();
  // Enough for any input, as no sequence yields more units than it has bytes.
  myData.reserve (theLength);
  const unsigned char* aByte = reinterpret_cast<const unsigned char*> (theUTF8);
  std::size_t i = 0;
  while (i < theLength) {
    const unsigned char aLead = aByte[i];
    if (aLead < 0x80) {
      myData.push_back (static_cast<char16_t> (aLead));
      ++i;
      continue;
    }
    const int aLen = SequenceLength (aLead);
    std::uint32_t aCode = 0;
    bool isValid = aLen > 0 && i + aLen <= theLength;
    if (isValid) {
      // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for two, three or
      // four bytes. E2 82 AC starts with 0x2, becomes 0x82 and ends as 0x20AC.
      aCode = aLead & (0xFF >> (aLen + 1));
      for (int k = 1; k < aLen; ++k) {
        const unsigned char aNext = aByte[i + k];
        if ((aNext & 0xC0) != 0x80) {
          isValid = false;
          break;
        }
        aCode = (aCode << 6) | (aNext & 0x3F);
      }
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are malformed.
    if (isValid
        && ((aLen == 3 && (aCode < 0x800 || (aCode >= 0xD800 && aCode <= 0xDFFF)))
            || (aLen == 4 && (aCode < 0x10000 || aCode > 0x10FFFF)))) {
      isValid = false;
    }
    if (!isValid) {
      myData.push_back (THE_REPLACEMENT);
      // Skip the lead byte and the continuation bytes that follow it.
      ++i;
      // Stops at the first byte that is not a continuation, so E2 82 41 gives one U+FFFD and then
      // the letter A. With aLen 0 nothing more is skipped, and each stray byte gets its own
      // replacement.
      for (int k = 1; k < aLen && i < theLength && (aByte[i] & 0xC0) == 0x80; ++k) {
        ++i;
      }
      continue;
    }
    if (aCode >= 0x10000) {
      aCode -= 0x10000;
      // Reverses the joining in EncodeUTF8: 0x1F600 leaves 0xF600, which splits into D83D and
      // DE00.
      myData.push_back (static_cast<char16_t> (0xD800 + (aCode >> 10)));
      myData.push_back (static_cast<char16_t> (0xDC00 + (aCode & 0x3FF)));
    } else {
      myData.push_back (static_cast<char16_t> (aCode));
    }
    i += aLen;
  }
}

internal::Base_String Base_UTF16String::ToUTF8() const
{
  internal::Base_String aResult;
  EncodeUTF8 (myData.data(), myData.size(), aResult);
  return aResult;
}

std::string Base_UTF16String::ToStdString() const
{
  std::string aResult;
  EncodeUTF8 (myData.data(), myData.size(), aResult);
  return aResult;
}

TCollection_ExtendedString Base_UTF16String::ToExtendedString() const
{
  if (myData.empty()) {
    return TCollection_ExtendedString();
  }
  TCollection_ExtendedString aResult (static_cast<Standard_Integer> (myData.size()), Standard_ExtCharacter (' '));
  for (std::size_t i = 0; i < myData.size(); ++i) {
    // SetValue counts from 1. Units are copied one by one, so surrogate pairs stay intact.
    aResult.SetValue (static_cast<Standard_Integer> (i + 1), static_cast<Standard_ExtCharacter> (myData[i]));
  }
  return aResult;
}

std::size_t Base_UTF16String::Hash() const noexcept
{
  std::uint64_t aHash = 0xcbf29ce484222325ULL;
  for (char16_t aUnit : myData) {
    // Feeds the low byte before the high one by value, so the hash does not depend on the
    // machine's byte order. Strings equal under operator== hash alike.
    aHash ^= static_cast<std::uint64_t> (aUnit & 0xFF);
    aHash *= 0x100000001b3ULL;
    aHash ^= static_cast<std::uint64_t> (aUnit >> 8);
    aHash *= 0x100000001b3ULL;
  }
  return static_cast<std::size_t> (aHash);
}

}
