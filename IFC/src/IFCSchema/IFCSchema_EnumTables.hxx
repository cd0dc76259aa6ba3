#ifndef IFCSchema_EnumTables_HeaderFile
#define IFCSchema_EnumTables_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_EnumParse.hxx>

#include <cstring>
#include <string>

// Access to the literal tables of the enumeration types without the grammar headers.
// Each function is instantiated for the 104 types of IFCSchema_Enums.hxx; the tables
// are built when the module is loaded and never change afterwards.

namespace mirol {
namespace internal {

template <typename E> class EnumParseTable;
template <typename E> class EnumGenerateTable;

//! The parse table of E (include IFCSchema_EnumParseTable.hxx to run it).
template <typename E>
MIROLIFC_EXPORT const EnumParseTable<E>& GetEnumParseTable() noexcept;

//! The generate table of E (include IFCSchema_EnumGenerateTable.hxx to run it).
template <typename E>
MIROLIFC_EXPORT const EnumGenerateTable<E>& GetEnumGenerateTable() noexcept;

//! Runs the generate rule of E: appends the literal of theValue between dots and
//! answers true; for a value without a literal answers false and leaves theOut as
//! it was.
template <typename E>
MIROLIFC_EXPORT bool IFCSchema_GenerateEnum (E theValue, std::string& theOut);

//! The literal of theValue without dots (NUL-terminated, alive as long as the module),
//! or null when the value has no literal.
template <typename E>
MIROLIFC_EXPORT const char* IFCSchema_EnumLiteral (E theValue) noexcept;

//! The value whose literal is exactly [theFirst, theLast) (no dots, case-sensitive);
//! false and theValue unchanged when E has no such literal.
template <typename E>
MIROLIFC_EXPORT bool IFCSchema_EnumFromLiteral (const char* theFirst, const char* theLast, E& theValue) noexcept;

//! The value of To spelt like the literal of theValue; false (theResult unchanged)
//! when To has no such literal. Shared literals stand at different numbers in
//! different types, so values are carried over by name, never by number.
template <typename To, typename From>
inline bool IFCSchema_ConvertEnumByLiteral (From theValue, To& theResult) noexcept
{
  const char* aLiteral = IFCSchema_EnumLiteral (theValue);
  return aLiteral != nullptr
      && IFCSchema_EnumFromLiteral (aLiteral, aLiteral + std::strlen (aLiteral), theResult);
}

}
}

#endif
