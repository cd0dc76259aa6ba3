#ifndef Base_UTF16String_HeaderFile
#define Base_UTF16String_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>
#include <Base_String.hxx>

#include <cstddef>
#include <functional>
#include <string>

class TCollection_ExtendedString;

namespace mirol {

//! UTF-16 text. Conversions from and to UTF-8 are exact for every valid text,
//! surrogate pairs included; malformed input is replaced by U+FFFD.
class MIROLCORE_EXPORT Base_UTF16String : public internal::Base_AllocatedObject
{
public:
  using CharType = char16_t;
  using StorageType =
    std::basic_string<char16_t, std::char_traits<char16_t>, internal::Base_Allocator<char16_t>>;

  Base_UTF16String() = default;
  //! From zero-terminated UTF-8 text; null gives an empty string.
  Base_UTF16String (const char* theUTF8);
  //! From theLength bytes of UTF-8 text.
  Base_UTF16String (const char* theUTF8, std::size_t theLength);
  Base_UTF16String (const internal::Base_String& theUTF8);
  Base_UTF16String (const std::string& theUTF8);
  //! From theLength UTF-16 code units.
  Base_UTF16String (const char16_t* theData, std::size_t theLength);
  Base_UTF16String (const TCollection_ExtendedString& theText);

  //! The text as UTF-8.
  internal::Base_String ToUTF8() const;
  //! The text as UTF-8 in a standard string.
  std::string ToStdString() const;
  TCollection_ExtendedString ToExtendedString() const;

  //! The UTF-16 code units (zero-terminated) and their number.
  const char16_t* Data() const noexcept { return myData.c_str(); }
  std::size_t Length() const noexcept { return myData.size(); }
  bool IsEmpty() const noexcept { return myData.empty(); }
  const StorageType& Storage() const noexcept { return myData; }

  Base_UTF16String& Append (const Base_UTF16String& theOther)
  {
    myData.append (theOther.myData);
    return *this;
  }
  Base_UTF16String& operator+= (const Base_UTF16String& theOther) { return Append (theOther); }

  bool operator== (const Base_UTF16String& theOther) const noexcept { return myData == theOther.myData; }
  bool operator!= (const Base_UTF16String& theOther) const noexcept { return myData != theOther.myData; }
  //! Orders by UTF-16 code units.
  bool operator< (const Base_UTF16String& theOther) const noexcept { return myData < theOther.myData; }

  //! Hash of the code units (FNV-1a).
  std::size_t Hash() const noexcept;

private:
  void AssignUTF8 (const char* theUTF8, std::size_t theLength);

  StorageType myData;
};

inline Base_UTF16String operator+ (const Base_UTF16String& theLeft, const Base_UTF16String& theRight)
{
  Base_UTF16String aResult (theLeft);
  aResult += theRight;
  return aResult;
}

}

namespace std {
template <>
struct hash<mirol::Base_UTF16String>
{
  std::size_t operator() (const mirol::Base_UTF16String& theText) const noexcept { return theText.Hash(); }
};
}

#endif
