#ifndef IFCWM_EnumFormat_HeaderFile
#define IFCWM_EnumFormat_HeaderFile

#include <Base_Logger.hxx>
#include <Base_String.hxx>
#include <IFCWM_EnumLiteral.hxx>
#include <IFCWM_WriteLog.hxx>

#include <boost/optional.hpp>

#include <cstring>

namespace mirol {
namespace internal {

//! Appends the literal of theValue between dots (.NOTDEFINED., .T.). A value without a
//! literal gives "$" and an error in the log (once per type and file), never a lone ".".
template <class E>
void FormatEnumValue (E theValue, Base_String& theOut)
{
  const IFCWM_EnumLiteral::Text aLiteral = IFCWM_EnumLiteral::Of (theValue);
  if (aLiteral.Data == nullptr) {
    theOut.push_back ('$');
    if (IFCWM_WriteLog::First (IFCWM_WriteLog::EnumLiteral, IFCWM_EnumLiteral::Key<E>())) {
      MIROL_LOG (Base_Logger::Failure, "IFC writer: enumeration value " << static_cast<std::uint32_t> (theValue)
                 << " of " << IFCWM_EnumLiteral::TypeName<E>() << " has no literal; written as $");
    }
    return;
  }
  theOut.push_back ('.');
  theOut.append (aLiteral.Data, aLiteral.Length);
  theOut.push_back ('.');
}

//! "$" for an absent value, otherwise as FormatEnumValue.
template <class E>
void FormatOptionalEnumValue (const boost::optional<E>& theValue, Base_String& theOut)
{
  if (!theValue) {
    theOut.push_back ('$');
    return;
  }
  FormatEnumValue (*theValue, theOut);
}

}
}

#endif
