#ifndef IFCRM_Readers_HeaderFile
#define IFCRM_Readers_HeaderFile

#include <Base_String.hxx>
#include <P21RM_Lexer.hxx>
#include <P21RM_ParserHelper.hxx>
#include <P21Schema_BaseEntity.hxx>
#include <P21Schema_BaseSelect.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>
#include <boost/utility/string_view.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

// Attribute value readers of the IFC read drivers. Every reader takes the cursor
// (the rest of the record's attribute text, without blanks), the member to fill
// and the parse context; it consumes its value and exactly one delimiter behind
// it (',' before the next attribute, ')' after the last). '$' (and '*') leave a
// string, reference, select or list unchanged, set a number, boolean or
// enumeration to 0, and leave an optional member absent. A value that does not
// parse keeps the member's value; the cursor still moves past its delimiter.
// Every reader answers whether a value was read; an optional member is present
// only then. A value that does not read is noted in the running parse
// (P21RM_ParserHelper::NoteLoss), which sums the notes up at its end.

namespace mirol {
namespace internal {

class P21RM_ParserContext;

namespace IFCRM_ReaderDetail {

//! End of the REAL token starting at theBegin, or theBegin when none starts there:
//! [+-] digits [. [digits]] | [+-] . digits, then [(E|e) [+-] digits].
inline const char* RealTokenEnd (const char* theBegin, const char* theEnd, bool& theHasExponent) noexcept
{
  const char* aPos = theBegin;
  if (aPos < theEnd && (*aPos == '+' || *aPos == '-')) {
    ++aPos;
  }
  const char* const aDigits = aPos;
  while (aPos < theEnd && static_cast<unsigned char> (*aPos - '0') < 10) {
    ++aPos;
  }
  bool hasDigits = aPos != aDigits;
  if (aPos < theEnd && *aPos == '.') {
    const char* const aFraction = ++aPos;
    while (aPos < theEnd && static_cast<unsigned char> (*aPos - '0') < 10) {
      ++aPos;
    }
    hasDigits = hasDigits || aPos != aFraction;
  }
  if (!hasDigits) {
    return theBegin;
  }
  theHasExponent = false;
  if (aPos < theEnd && (*aPos == 'E' || *aPos == 'e')) {
    const char* anExp = aPos + 1;
    if (anExp < theEnd && (*anExp == '+' || *anExp == '-')) {
      ++anExp;
    }
    if (anExp < theEnd && static_cast<unsigned char> (*anExp - '0') < 10) {
      while (anExp < theEnd && static_cast<unsigned char> (*anExp - '0') < 10) {
        ++anExp;
      }
      theHasExponent = true;
      aPos = anExp;
    }
  }
  return aPos;
}

//! True when the REAL token [theBegin, theEnd), which from_chars found out of
//! range, is too small rather than too large.
inline bool IsUnderflow (const char* theBegin, const char* theEnd) noexcept
{
  // decimal magnitude: position of the first non-zero digit relative to the point, plus the exponent
  long aMagnitude = 0;
  bool isLeading = true;
  bool isFraction = false;
  const char* aPos = theBegin;
  for (; aPos < theEnd && *aPos != 'E' && *aPos != 'e'; ++aPos) {
    const char aChar = *aPos;
    if (aChar == '.') {
      isFraction = true;
    } else if (aChar >= '0' && aChar <= '9') {
      if (isLeading && aChar == '0') {
        if (isFraction) {
          --aMagnitude;
        }
        continue;
      }
      if (isLeading) {
        isLeading = false;
        if (isFraction) {
          break;
        }
      }
      if (!isFraction) {
        ++aMagnitude;
      }
    }
  }
  long anExponent = 0;
  bool isNegative = false;
  for (aPos = theBegin; aPos < theEnd; ++aPos) {
    if (*aPos == 'E' || *aPos == 'e') {
      ++aPos;
      if (aPos < theEnd && (*aPos == '+' || *aPos == '-')) {
        isNegative = *aPos == '-';
        ++aPos;
      }
      for (; aPos < theEnd && anExponent < 100000; ++aPos) {
        anExponent = anExponent * 10 + (*aPos - '0');
      }
      break;
    }
  }
  return aMagnitude + (isNegative ? -anExponent : anExponent) <= 0;
}

//! Skips the rest of a list whose element could not be read: up to and including
//! the parenthesis that closes the list, then the delimiter behind it.
inline void SkipListRest (boost::string_view& theSource)
{
  const char* aPos = theSource.data();
  const char* const anEnd = aPos + theSource.size();
  for (;;) {
    aPos = P21RM_Lexer::DelimiterOfLevel (aPos, anEnd);
    if (aPos == anEnd) {
      break;
    }
    if (*aPos++ == ')') {
      break;
    }
  }
  if (aPos < anEnd && (*aPos == ',' || *aPos == ')')) {
    ++aPos;
  }
  theSource = boost::string_view (aPos, static_cast<std::size_t> (anEnd - aPos));
}

//! The list loop shared by all list readers: '(' elements ')' and the delimiter.
template <typename Vector, typename ElementReader>
inline bool ReadList (boost::string_view& theSource, Vector& theList, const P21RM_ParserContext& theContext,
                      ElementReader theReadElement)
{
  if (P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    return false;
  }
  if (theSource.empty() || theSource.front() != '(') {
    // no list: skip the value, the member keeps its value
    P21RM_ParserHelper::NoteLoss (theContext, theSource.data(), P21RM_ParserHelper::THE_UNREADABLE);
    P21RM_ParserHelper::ConsumeSource (theSource, theSource.data());
    return false;
  }
  theSource.remove_prefix (1);
  while (!theSource.empty() && theSource.front() != ',' && theSource.front() != ')') {
    const char* const aStart = theSource.data();
    theList.emplace_back();
    theReadElement (theSource, theList.back(), theContext);
    if (theSource.data() == aStart) {
      SkipListRest (theSource);
      return true;
    }
  }
  std::size_t aDrop = theList.empty() ? 2 : 1;
  while (aDrop-- > 0 && !theSource.empty()) {
    theSource.remove_prefix (1);
  }
  return true;
}

}

//! A required STRING.
inline bool ReadString (boost::string_view& theSource, Base_String& theValue, const P21RM_ParserContext& theContext)
{
  return !P21RM_ParserHelper::SkipIfEmpty (theSource) && P21RM_ParserHelper::ParseImpl (theSource, theValue, theContext);
}

//! A required REAL: [+-] digits [. digits] [E [+-] digits]; finite values only.
inline bool ReadReal (boost::string_view& theSource, double& theValue, const P21RM_ParserContext& theContext)
{
  if (P21RM_ParserHelper::SkipIfEmptyArithmeticValue (theSource)) {
    theValue = 0.0;
    return false;
  }
  const char* const aBegin = theSource.data();
  const char* const anEnd = aBegin + theSource.size();
  bool hasExponent = false;
  const char* const aTokenEnd = IFCRM_ReaderDetail::RealTokenEnd (aBegin, anEnd, hasExponent);
  if (aTokenEnd == aBegin) {
    P21RM_ParserHelper::NoteLoss (theContext, aBegin, P21RM_ParserHelper::THE_UNREADABLE);
    P21RM_ParserHelper::ConsumeSource (theSource, aBegin);
    return false;
  }
  const char* aNumber = aBegin;
  if (*aNumber == '+') {
    ++aNumber;
  }
  double aValue = 0.0;
  const std::from_chars_result aResult = std::from_chars (aNumber, aTokenEnd, aValue);
  bool isRead = false;
  if (aResult.ec == std::errc()) {
    isRead = std::isfinite (aValue);
  } else if (aResult.ec == std::errc::result_out_of_range && IFCRM_ReaderDetail::IsUnderflow (aNumber, aTokenEnd)) {
    aValue = *aNumber == '-' ? -0.0 : 0.0;
    isRead = true;
  }
  // a non-finite or overflowing number does not read; text behind a number is left to ConsumeSource
  if (isRead) {
    theValue = aValue;
  } else {
    P21RM_ParserHelper::NoteLoss (theContext, aBegin, P21RM_ParserHelper::THE_UNREADABLE);
  }
  P21RM_ParserHelper::ConsumeSource (theSource, aTokenEnd);
  return isRead;
}

//! A required INTEGER: [+-] digits within the signed 32-bit range. A number
//! outside the range does not parse (the member keeps its value).
inline bool ReadInteger (boost::string_view& theSource, std::int32_t& theValue,
                         const P21RM_ParserContext& theContext)
{
  if (P21RM_ParserHelper::SkipIfEmptyArithmeticValue (theSource)) {
    theValue = 0;
    return false;
  }
  const char* const aBegin = theSource.data();
  const char* const anEnd = aBegin + theSource.size();
  const char* aNumber = aBegin;
  if (aNumber < anEnd && *aNumber == '+') {
    ++aNumber;
  }
  std::int32_t aValue = 0;
  const std::from_chars_result aResult = (aNumber < anEnd && *aNumber == '-' && aNumber != aBegin)
                                           ? std::from_chars_result {aNumber, std::errc::invalid_argument}
                                           : std::from_chars (aNumber, anEnd, aValue);
  if (aResult.ec == std::errc()) {
    theValue = aValue;
    P21RM_ParserHelper::ConsumeSource (theSource, aResult.ptr);
    return true;
  }
  P21RM_ParserHelper::NoteLoss (theContext, aBegin, P21RM_ParserHelper::THE_UNREADABLE);
  P21RM_ParserHelper::ConsumeSource (theSource, aBegin);
  return false;
}

//! A required BOOLEAN (.T. or .F.).
inline bool ReadBoolean (boost::string_view& theSource, bool& theValue, const P21RM_ParserContext& theContext)
{
  if (P21RM_ParserHelper::SkipIfEmptyArithmeticValue (theSource)) {
    theValue = false;
    return false;
  }
  return P21RM_ParserHelper::ParseImpl (theSource, theValue, theContext);
}

//! A required select: an instance reference or a typed value.
inline bool ReadSelect (boost::string_view& theSource, P21Schema_BaseSelect& theValue,
                        const P21RM_ParserContext& theContext)
{
  return !P21RM_ParserHelper::SkipIfEmpty (theSource) && P21RM_ParserHelper::ParseImpl (theSource, theValue, theContext);
}

//! A required reference to an instance of T (or of a subclass); a reference to
//! an instance of another class gives null.
template <typename T>
inline bool ReadEntityRef (boost::string_view& theSource, boost::intrusive_ptr<T>& theValue,
                           const P21RM_ParserContext& theContext)
{
  if (P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    return false;
  }
  const char* const aBegin = theSource.data();
  P21Schema_EntityHandle anEntity;
  if (!P21RM_ParserHelper::ParseEntity (theSource, anEntity, theContext)) {
    theValue.reset();
    return false;
  }
  theValue = dynamic_cast<T*> (anEntity.get());
  if (!theValue && anEntity) {
    P21RM_ParserHelper::NoteLoss (theContext, aBegin, P21RM_ParserHelper::THE_WRONG_CLASS);
    return false;
  }
  return true;
}

template <typename T, typename Alloc>
inline bool ReadEntityRefList (boost::string_view& theSource, std::vector<boost::intrusive_ptr<T>, Alloc>& theList,
                               const P21RM_ParserContext& theContext)
{
  return IFCRM_ReaderDetail::ReadList (theSource, theList, theContext, &ReadEntityRef<T>);
}

template <typename Select, typename Alloc>
inline bool ReadSelectList (boost::string_view& theSource, std::vector<Select, Alloc>& theList,
                            const P21RM_ParserContext& theContext)
{
  return IFCRM_ReaderDetail::ReadList (theSource, theList, theContext,
                                [] (boost::string_view& theSrc, Select& theValue, const P21RM_ParserContext& theCtx) {
                                  return ReadSelect (theSrc, theValue, theCtx);
                                });
}

template <typename Alloc>
inline bool ReadStringList (boost::string_view& theSource, std::vector<Base_String, Alloc>& theList,
                            const P21RM_ParserContext& theContext)
{
  return IFCRM_ReaderDetail::ReadList (theSource, theList, theContext, &ReadString);
}

template <typename Alloc>
inline bool ReadIntegerList (boost::string_view& theSource, std::vector<std::int32_t, Alloc>& theList,
                             const P21RM_ParserContext& theContext)
{
  return IFCRM_ReaderDetail::ReadList (theSource, theList, theContext, &ReadInteger);
}

template <typename Alloc>
inline bool ReadRealList (boost::string_view& theSource, std::vector<double, Alloc>& theList,
                          const P21RM_ParserContext& theContext)
{
  return IFCRM_ReaderDetail::ReadList (theSource, theList, theContext, &ReadReal);
}

template <typename Alloc>
inline bool ReadBooleanList (boost::string_view& theSource, std::vector<bool, Alloc>& theList,
                             const P21RM_ParserContext& theContext)
{
  // std::vector<bool> hands out proxies: read into a local and store
  return IFCRM_ReaderDetail::ReadList (theSource, theList, theContext,
                                [] (boost::string_view& theSrc, typename std::vector<bool, Alloc>::reference theRef,
                                    const P21RM_ParserContext& theCtx) {
                                  bool aValue = false;
                                  const bool isRead = ReadBoolean (theSrc, aValue, theCtx);
                                  theRef = aValue;
                                  return isRead;
                                });
}

//! A list of lists: every element an inner list read by theReadInner.
template <typename Inner, typename Alloc, typename InnerReader>
inline bool ReadListList (boost::string_view& theSource, std::vector<Inner, Alloc>& theList,
                          const P21RM_ParserContext& theContext, InnerReader theReadInner)
{
  return IFCRM_ReaderDetail::ReadList (theSource, theList, theContext, theReadInner);
}

//! Lists of lists of reals and of integers: each row read as a list of its values.
template <typename Inner, typename Alloc>
inline bool ReadRealListList (boost::string_view& theSource, std::vector<Inner, Alloc>& theList,
                              const P21RM_ParserContext& theContext)
{
  return IFCRM_ReaderDetail::ReadList (theSource, theList, theContext, &ReadRealList<typename Inner::allocator_type>);
}

template <typename Inner, typename Alloc>
inline bool ReadIntegerListList (boost::string_view& theSource, std::vector<Inner, Alloc>& theList,
                                 const P21RM_ParserContext& theContext)
{
  return IFCRM_ReaderDetail::ReadList (theSource, theList, theContext,
                                       &ReadIntegerList<typename Inner::allocator_type>);
}

//! The optional form of any reader: '$' leaves the member absent; otherwise the
//! member becomes present with its default value, which theRead then reads. When
//! the value does not read (text of another kind, the record ended, a reference to
//! an instance of the wrong class) the member is absent. A reference to an instance
//! that the parse does not create is present and null: the file holds a value there,
//! which the writer cannot repeat.
template <typename T, typename Reader>
inline bool ReadOptional (boost::string_view& theSource, boost::optional<T>& theValue,
                          const P21RM_ParserContext& theContext, Reader theRead)
{
  if (P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    return false;
  }
  const char* const aStart = theSource.data();
  theValue.emplace();
  if (!theRead (theSource, *theValue, theContext)) {
    theValue.reset();
    P21RM_ParserHelper::NoteOptionalLoss (theContext, aStart);
    return false;
  }
  return true;
}

inline bool ReadOptionalString (boost::string_view& theSource, boost::optional<Base_String>& theValue,
                                const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadString);
}

inline bool ReadOptionalReal (boost::string_view& theSource, boost::optional<double>& theValue,
                              const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadReal);
}

inline bool ReadOptionalInteger (boost::string_view& theSource, boost::optional<std::int32_t>& theValue,
                                 const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadInteger);
}

inline bool ReadOptionalBoolean (boost::string_view& theSource, boost::optional<bool>& theValue,
                                 const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadBoolean);
}

template <typename Select>
inline bool ReadOptionalSelect (boost::string_view& theSource, boost::optional<Select>& theValue,
                                const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext,
                [] (boost::string_view& theSrc, Select& theSel, const P21RM_ParserContext& theCtx) {
                  return ReadSelect (theSrc, theSel, theCtx);
                });
}

template <typename T>
inline bool ReadOptionalEntityRef (boost::string_view& theSource, boost::optional<boost::intrusive_ptr<T>>& theValue,
                                   const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadEntityRef<T>);
}

template <typename T, typename Alloc>
inline bool ReadOptionalEntityRefList (boost::string_view& theSource,
                                       boost::optional<std::vector<boost::intrusive_ptr<T>, Alloc>>& theValue,
                                       const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadEntityRefList<T, Alloc>);
}

template <typename Select, typename Alloc>
inline bool ReadOptionalSelectList (boost::string_view& theSource, boost::optional<std::vector<Select, Alloc>>& theValue,
                                    const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadSelectList<Select, Alloc>);
}

template <typename Alloc>
inline bool ReadOptionalStringList (boost::string_view& theSource,
                                    boost::optional<std::vector<Base_String, Alloc>>& theValue,
                                    const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadStringList<Alloc>);
}

template <typename Alloc>
inline bool ReadOptionalIntegerList (boost::string_view& theSource,
                                     boost::optional<std::vector<std::int32_t, Alloc>>& theValue,
                                     const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadIntegerList<Alloc>);
}

template <typename Alloc>
inline bool ReadOptionalRealList (boost::string_view& theSource, boost::optional<std::vector<double, Alloc>>& theValue,
                                  const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadRealList<Alloc>);
}

template <typename Inner, typename Alloc>
inline bool ReadOptionalRealListList (boost::string_view& theSource,
                                      boost::optional<std::vector<Inner, Alloc>>& theValue,
                                      const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadRealListList<Inner, Alloc>);
}

template <typename Inner, typename Alloc>
inline bool ReadOptionalIntegerListList (boost::string_view& theSource,
                                         boost::optional<std::vector<Inner, Alloc>>& theValue,
                                         const P21RM_ParserContext& theContext)
{
  return ReadOptional (theSource, theValue, theContext, &ReadIntegerListList<Inner, Alloc>);
}

}
}

#endif
