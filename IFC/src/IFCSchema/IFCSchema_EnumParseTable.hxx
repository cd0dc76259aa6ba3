#ifndef IFCSchema_EnumParseTable_HeaderFile
#define IFCSchema_EnumParseTable_HeaderFile

#include <boost/spirit/include/qi_grammar.hpp>
#include <boost/spirit/include/qi_rule.hpp>
#include <boost/spirit/include/qi_symbols.hpp>

#include <cstdint>

namespace mirol {
namespace internal {

//! Literal-to-value table of the enumeration type E: a grammar over const char*
//! whose start rule reads any number of dots, the longest literal of E that the
//! text begins with (byte for byte), and any number of dots. On failure neither
//! the position nor the attribute changes.
//!
//! One object per type, built when the module is loaded and reached through
//! GetEnumParseTable<E>() (IFCSchema_EnumTables.hxx). Its code is instantiated in
//! the generated enumeration table sources only.
template <typename E>
class EnumParseTable : public boost::spirit::qi::grammar<const char*, E()>
{
public:
  using Symbols_t = boost::spirit::qi::symbols<char, E>;
  using Rule_t = boost::spirit::qi::rule<const char*, E()>;

  //! Enters theLiterals[0 .. theCount) with the values 0, 1, ... in that order.
  EnumParseTable (const char* const* theLiterals, std::uint32_t theCount);
  ~EnumParseTable();

  EnumParseTable (const EnumParseTable&) = delete;
  EnumParseTable& operator= (const EnumParseTable&) = delete;

  Symbols_t Symbols; //!< literal (without dots) -> value, a ternary search tree
  Rule_t Rule;       //!< the start rule
};

}
}

#endif
