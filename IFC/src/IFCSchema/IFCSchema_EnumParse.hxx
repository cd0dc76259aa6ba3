#ifndef IFCSchema_EnumParse_HeaderFile
#define IFCSchema_EnumParse_HeaderFile

#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

//! Runs the parse rule of the enumeration type E on [theFirst, theLast): any number
//! of dots, the longest literal of E that the text begins with (case-sensitive), any
//! number of dots. True: theValue holds the literal's value and theFirst stands behind
//! the trailing dots. False: both are unchanged. Allocates nothing; safe from any
//! number of threads. Instantiated for the 104 enumeration types.
template <typename E>
MIROLIFC_EXPORT bool IFCSchema_ParseEnum (const char*& theFirst, const char* theLast, E& theValue) noexcept;

}
}

#endif
