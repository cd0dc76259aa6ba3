/*
 * Formats numbers with std::to_chars, which ignores the locale, and builds list texts item by item
 * in the caller's string.
 */
#include <IFCBase_ValueTexts.hxx>

#include <charconv>

namespace mirol {
namespace internal {

std::string IFCBase_IntegerText (std::int64_t theValue)
{
  char aBuffer[24];
  const std::to_chars_result aResult = std::to_chars (aBuffer, aBuffer + sizeof (aBuffer), theValue);
  return std::string (aBuffer, aResult.ptr);
}

std::string IFCBase_FixedText (double theValue)
{
  // The largest double, about 1.8e308, takes a sign, 309 digits, the point and six decimals: 317
  // characters at most.
  char aBuffer[400];
  const std::to_chars_result aResult =
    std::to_chars (aBuffer, aBuffer + sizeof (aBuffer), theValue, std::chars_format::fixed, 6);
  return aResult.ec == std::errc() ? std::string (aBuffer, aResult.ptr) : std::string();
}

std::string IFCBase_NumberText (double theValue)
{
  char aBuffer[32];
  const std::to_chars_result aResult =
    std::to_chars (aBuffer, aBuffer + sizeof (aBuffer), theValue, std::chars_format::general, 17);
  return std::string (aBuffer, aResult.ptr);
}

void IFCBase_AppendListItem (Base_UTF16String& theText, const Base_UTF16String& theItem)
{
  // An empty text marks the first item: adding A and then B gives "( A" and "( A, B".
  theText.Append (Base_UTF16String (theText.IsEmpty() ? "( " : ", "));
  theText.Append (theItem);
}

const Base_UTF16String& IFCBase_ListEnd()
{
  static const Base_UTF16String anEnd (" )");
  return anEnd;
}

}
}
