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
//! gives value 0; a literal outside E's table keeps the member's value.
template <typename E>
inline void ParseEnumValue (boost::string_view& theSource, E& theValue, const P21RM_ParserContext& /*theContext*/)
{
  if (P21RM_ParserHelper::SkipIfEmptyArithmeticValue (theSource)) {
    theValue = static_cast<E> (0);
    return;
  }
  const char* aPosition = theSource.data();
  // dots, the longest literal of E's table, dots; no match leaves both unchanged
  IFCSchema_ParseEnum<E> (aPosition, theSource.data() + theSource.size(), theValue);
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
