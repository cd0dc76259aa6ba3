#ifndef IFCWM_EnumFormat_HeaderFile
#define IFCWM_EnumFormat_HeaderFile

#include <Base_Logger.hxx>
#include <Base_String.hxx>
#include <IFCSchema_EnumTables.hxx>
#include <IFCWM_EnumType.hxx>
#include <IFCWM_WriteLog.hxx>

#include <boost/optional.hpp>

#include <cstdint>

namespace mirol {
namespace internal {

//! Appends the literal of theValue between dots (.NOTDEFINED., .T.), as the generate
//! table of E gives it. The value is looked up before anything is written: a value
//! without a literal gives "$" and an error in the log (once per type and file), never
//! a lone ".".
template <class E>
void FormatEnumValue (E theValue, Base_String& theOut)
{
  const char* const aLiteral = IFCSchema_EnumLiteral (theValue);
  if (aLiteral == nullptr) {
    theOut.push_back ('$');
    if (IFCWM_WriteLog::First (IFCWM_WriteLog::EnumLiteral, IFCWM_EnumType::Key<E>())) {
      const IFCWM_WriteLog::OnceLine aOnce (IFCWM_WriteLog::EnumLiteral, IFCWM_EnumType::Key<E>());
      MIROL_LOG (Base_Logger::Failure, "IFC writer: enumeration value " << static_cast<std::uint32_t> (theValue)
                 << " of " << IFCWM_EnumType::Name<E>() << " has no literal; written as $");
    }
    return;
  }
  theOut.push_back ('.');
  theOut.append (aLiteral);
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
