#ifndef IFCBase_ValueTexts_HeaderFile
#define IFCBase_ValueTexts_HeaderFile

#include <Base_UTF16String.hxx>
#include <IFCBase_Export.hxx>

#include <cstdint>
#include <string>

// The texts that the two read roads give property values: the items of list and
// enumerated values, joined as "( A, B )". The roads format real numbers differently, each
// as its conversion of property sets states: six decimals on the BIM road, 17 significant
// digits on the product-structure road.

namespace mirol {
namespace internal {

//! The decimal text of theValue (a leading "-" when negative), in the C locale.
MIROLIFC_EXPORT std::string IFCBase_IntegerText (std::int64_t theValue);

//! theValue with six decimals ("%f"), always with a decimal point, in the C locale; the
//! empty text when it does not fit 400 characters.
MIROLIFC_EXPORT std::string IFCBase_FixedText (double theValue);

//! The "%.17g" text of theValue in the C locale ("nan", "-nan", "inf", "-inf" for the
//! non-finite values), whatever the process locale.
MIROLIFC_EXPORT std::string IFCBase_NumberText (double theValue);

//! Appends theItem to the list text theText: "( " before the first item, ", " before each
//! further one. A list text ends with " )" (IFCBase_ListEnd) when it is not empty.
MIROLIFC_EXPORT void IFCBase_AppendListItem (Base_UTF16String& theText, const Base_UTF16String& theItem);

//! The end of a list text: " )".
MIROLIFC_EXPORT const Base_UTF16String& IFCBase_ListEnd();

}
}

#endif
