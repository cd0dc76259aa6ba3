#ifndef IFCRM_EnumReaders_HeaderFile
#define IFCRM_EnumReaders_HeaderFile

#include <IFCSchema_Enums.hxx>
#include <P21RM_ParserHelper.hxx>

#include <boost/optional.hpp>
#include <boost/utility/string_view.hpp>

#if __has_include(<IFCSchema_EnumParse.hxx>)
#include <IFCSchema_EnumParse.hxx>
#define IFCRM_HAVE_ENUM_TABLES 1
#endif

namespace mirol {
namespace internal {

class P21RM_ParserContext;

namespace IFCRM_ReaderDetail {

//! Runs the parse rule of E on [theFirst, theLast): dots, the longest literal of
//! E's table that the text begins with, dots. On a match theValue receives the
//! literal's value and theFirst stands behind the trailing dots; otherwise both
//! are unchanged.
template <typename E>
inline bool ParseEnumLiteral (const char*& theFirst, const char* theLast, E& theValue)
{
#ifdef IFCRM_HAVE_ENUM_TABLES
  return IFCSchema_ParseEnum<E> (theFirst, theLast, theValue);
#else
  (void) theFirst;
  (void) theLast;
  (void) theValue;
  return false;
#endif
}

}

//! A required enumerated or LOGICAL value written as a literal between dots. '$'
//! gives value 0; a literal outside E's table keeps the member's value.
template <typename E>
inline void ParseEnumValue (boost::string_view& theSource, E& theValue, const P21RM_ParserContext& /*theContext*/)
{
  if (P21RM_ParserHelper::SkipIfEmptyArithmeticValue (theSource)) {
    theValue = static_cast<E> (0);
    return;
  }
  const char* aPosition = theSource.data();
  IFCRM_ReaderDetail::ParseEnumLiteral (aPosition, theSource.data() + theSource.size(), theValue);
  P21RM_ParserHelper::ConsumeSource (theSource, aPosition);
}

//! The optional form: '$' leaves the member absent; otherwise it becomes present
//! with value 0 before the literal is read.
template <typename E>
inline void ParseOptionalEnumValue (boost::string_view& theSource, boost::optional<E>& theValue,
                                    const P21RM_ParserContext& theContext)
{
  if (P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    return;
  }
  theValue = static_cast<E> (0);
  ParseEnumValue (theSource, *theValue, theContext);
}

}
}

#endif
