#ifndef IFCRM_EnumReaders_HeaderFile
#define IFCRM_EnumReaders_HeaderFile

#include <IFCSchema_EnumParse.hxx>
#include <IFCSchema_Enums.hxx>
#include <P21RM_ParserHelper.hxx>

#include <boost/optional.hpp>
#include <boost/utility/string_view.hpp>

namespace mirol {
namespace internal {

class P21RM_ParserContext;

//! A required enumerated or LOGICAL value written as a literal between dots. '$'
//! gives value 0; a literal outside E's table keeps the member's value. True when
//! a literal was read.
template <typename E>
inline bool ParseEnumValue (boost::string_view& theSource, E& theValue, const P21RM_ParserContext& theContext)
{
  if (P21RM_ParserHelper::SkipIfEmptyArithmeticValue (theSource)) {
    theValue = static_cast<E> (0);
    return false;
  }
  const char* aPosition = theSource.data();
  // dots, the longest literal of E's table, dots; no match leaves both unchanged
  if (!IFCSchema_ParseEnum<E> (aPosition, theSource.data() + theSource.size(), theValue)) {
    P21RM_ParserHelper::NoteLoss (theContext, aPosition, P21RM_ParserHelper::THE_UNREADABLE);
    P21RM_ParserHelper::ConsumeSource (theSource, aPosition);
    return false;
  }
  P21RM_ParserHelper::ConsumeSource (theSource, aPosition);
  return true;
}

//! The optional form: '$' leaves the member absent; a literal outside E's table
//! (or the end of the record) leaves it absent too.
template <typename E>
inline bool ParseOptionalEnumValue (boost::string_view& theSource, boost::optional<E>& theValue,
                                    const P21RM_ParserContext& theContext)
{
  if (P21RM_ParserHelper::SkipIfEmpty (theSource)) {
    return false;
  }
  const char* const aStart = theSource.data();
  theValue = static_cast<E> (0);
  if (!ParseEnumValue (theSource, *theValue, theContext)) {
    theValue.reset();
    P21RM_ParserHelper::NoteOptionalLoss (theContext, aStart);
    return false;
  }
  return true;
}

}
}

#endif
