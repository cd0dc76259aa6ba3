#ifndef IFCSchema_EnumTableStorage_HeaderFile
#define IFCSchema_EnumTableStorage_HeaderFile

#include <cstdint>

// Construction and destruction of the tables of one enumeration type, in static storage
// set aside by the sources that instantiate the grammars. One object of the module
// calls them for all types in a single fixed sequence at load and in reverse at unload,
// so the order does not depend on the order in which sources are initialised.

namespace mirol {
namespace internal {

//! Builds the parse table of E from theLiterals[0 .. theCount) (values 0, 1, ...).
template <typename E>
void ConstructEnumParseTable (const char* const* theLiterals, std::uint32_t theCount);

//! Builds the generate table of E from the same list.
template <typename E>
void ConstructEnumGenerateTable (const char* const* theLiterals, std::uint32_t theCount);

template <typename E>
void DestroyEnumParseTable() noexcept;

template <typename E>
void DestroyEnumGenerateTable() noexcept;

}
}

#endif
