#ifndef IFCSchema_EnumGenerateTable_HeaderFile
#define IFCSchema_EnumGenerateTable_HeaderFile

#include <Base_Allocator.hxx>
#include <IFCSchema_EnumHash.hxx>

#include <boost/spirit/include/karma_grammar.hpp>
#include <boost/spirit/include/karma_rule.hpp>
#include <boost/spirit/include/karma_symbols.hpp>

#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>

namespace mirol {
namespace internal {

//! Value-to-literal table of the enumeration type E: a generator appending to a
//! std::string whose start rule writes a dot, the literal of the value and a dot.
//! A value without a literal fails (the first dot is already out).
//!
//! The lookup asks for 8 buckets and a maximum load factor of 1.0 before the first
//! literal goes in. Built and instantiated like EnumParseTable; reached through
//! GetEnumGenerateTable<E>().
template <typename E>
class EnumGenerateTable
  : public boost::spirit::karma::grammar<std::back_insert_iterator<std::string>, E()>
{
public:
  using Sink_t = std::back_insert_iterator<std::string>;
  using Lookup_t = std::unordered_map<E, std::string, MirolHash<E>, MirolEqual<E>,
                                      Base_Allocator<std::pair<const E, std::string>>>;
  using Symbols_t = boost::spirit::karma::symbols<E, std::string, Lookup_t>;
  using Rule_t = boost::spirit::karma::rule<Sink_t, E()>;

  //! Enters theLiterals[0 .. theCount) with the values 0, 1, ... in that order.
  EnumGenerateTable (const char* const* theLiterals, std::uint32_t theCount);
  ~EnumGenerateTable();

  EnumGenerateTable (const EnumGenerateTable&) = delete;
  EnumGenerateTable& operator= (const EnumGenerateTable&) = delete;

  Symbols_t Symbols; //!< value -> literal (without dots), a hash map
  Rule_t Rule;       //!< the start rule
};

}
}

#endif
