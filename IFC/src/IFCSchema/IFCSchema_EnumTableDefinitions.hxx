/*
 * Builds a Spirit Qi parser and a Karma generator from one literal list per enumeration type, and
 * answers parsing, writing and lookup from them. The Construct functions place the tables in raw
 * static storage, and the Get functions view that storage as the finished objects. No accessor
 * checks that its table exists, so construction must come before the first lookup and destruction
 * after the last. A literal's value is its index, so the list must follow the order of the
 * enumerators.
 */
#ifndef IFCSchema_EnumTableDefinitions_HeaderFile
#define IFCSchema_EnumTableDefinitions_HeaderFile

// Member and function definitions of the enumeration tables. Included only by the
// generated sources that instantiate them, so that the grammar code is compiled
// there and nowhere else.

#include <IFCSchema_EnumGenerateTable.hxx>
#include <IFCSchema_EnumParseTable.hxx>
#include <IFCSchema_EnumTableStorage.hxx>
#include <IFCSchema_EnumTables.hxx>

#include <boost/spirit/include/karma_char.hpp>
#include <boost/spirit/include/karma_generate.hpp>
#include <boost/spirit/include/karma_sequence.hpp>
#include <boost/spirit/include/karma_string.hpp>
#include <boost/spirit/include/qi_char.hpp>
#include <boost/spirit/include/qi_kleene.hpp>
#include <boost/spirit/include/qi_parse.hpp>
#include <boost/spirit/include/qi_sequence.hpp>

#include <new>

namespace mirol {
namespace internal {

template <typename E>
EnumParseTable<E>::EnumParseTable (const char* const* theLiterals, std::uint32_t theCount)
: EnumParseTable::base_type (Rule)
{
  namespace qi = boost::spirit::qi;
  // The rule holds Symbols by reference, so literals added below are still found. As both dot runs
  // may be empty, .ABC. and ABC read alike when ABC is a literal.
  Rule = *qi::lit ('.') >> Symbols >> *qi::lit ('.');
  for (std::uint32_t anIndex = 0; anIndex < theCount; ++anIndex) {
    // The position is the value: the third literal gets 2.
    Symbols.add (theLiterals[anIndex], static_cast<E> (anIndex));
  }
}

template <typename E>
EnumParseTable<E>::~EnumParseTable() = default;

template <typename E>
EnumGenerateTable<E>::EnumGenerateTable (const char* const* theLiterals, std::uint32_t theCount)
: EnumGenerateTable::base_type (Rule)
{
  namespace karma = boost::spirit::karma;
  // The load factor is set first because rehash takes it into account. Eight buckets are a
  // minimum; a longer list makes the map grow.
  Symbols.lookup->max_load_factor (1.0f);
  Symbols.lookup->rehash (8);
  Rule = karma::lit ('.') << Symbols << karma::lit ('.');
  for (std::uint32_t anIndex = 0; anIndex < theCount; ++anIndex) {
    Symbols.add (static_cast<E> (anIndex), std::string (theLiterals[anIndex]));
  }
}

template <typename E>
EnumGenerateTable<E>::~EnumGenerateTable() = default;

//! Static storage of the two tables of E (constant-initialised, filled by the
//! Construct functions).
template <typename E>
struct EnumTableStorage
{
  // Raw bytes have no constructor to run at load, so the Construct calls alone decide when a table
  // comes to life.
  alignas (EnumParseTable<E>) static unsigned char Parse[sizeof (EnumParseTable<E>)];
  alignas (EnumGenerateTable<E>) static unsigned char Generate[sizeof (EnumGenerateTable<E>)];
};

template <typename E>
alignas (EnumParseTable<E>) unsigned char EnumTableStorage<E>::Parse[sizeof (EnumParseTable<E>)];

template <typename E>
alignas (EnumGenerateTable<E>) unsigned char EnumTableStorage<E>::Generate[sizeof (EnumGenerateTable<E>)];

template <typename E>
void ConstructEnumParseTable (const char* const* theLiterals, std::uint32_t theCount)
{
  // A second call for the same type would build over a live table without destroying it.
  new (EnumTableStorage<E>::Parse) EnumParseTable<E> (theLiterals, theCount);
}

template <typename E>
void ConstructEnumGenerateTable (const char* const* theLiterals, std::uint32_t theCount)
{
  new (EnumTableStorage<E>::Generate) EnumGenerateTable<E> (theLiterals, theCount);
}

template <typename E>
void DestroyEnumParseTable() noexcept
{
  // The storage is declared as bytes, so launder is needed to reach the object built in it. Only
  // the object ends here; the static bytes are not freed.
  std::launder (reinterpret_cast<EnumParseTable<E>*> (EnumTableStorage<E>::Parse))->~EnumParseTable();
}

template <typename E>
void DestroyEnumGenerateTable() noexcept
{
  std::launder (reinterpret_cast<EnumGenerateTable<E>*> (EnumTableStorage<E>::Generate))->~EnumGenerateTable();
}

template <typename E>
const EnumParseTable<E>& GetEnumParseTable() noexcept
{
  return *std::launder (reinterpret_cast<const EnumParseTable<E>*> (EnumTableStorage<E>::Parse));
}

template <typename E>
const EnumGenerateTable<E>& GetEnumGenerateTable() noexcept
{
  return *std::launder (reinterpret_cast<const EnumGenerateTable<E>*> (EnumTableStorage<E>::Generate));
}

template <typename E>
bool IFCSchema_ParseEnum (const char*& theFirst, const char* theLast, E& theValue) noexcept
{
  // Success does not mean that all the text was read: the caller must compare theFirst with
  // theLast if nothing may follow.
  return boost::spirit::qi::parse (theFirst, theLast, GetEnumParseTable<E>(), theValue);
}

template <typename E>
bool IFCSchema_GenerateEnum (E theValue, std::string& theOut)
{
  const std::string::size_type aSize = theOut.size();
  std::back_insert_iterator<std::string> aSink (theOut);
  if (boost::spirit::karma::generate (aSink, GetEnumGenerateTable<E>(), theValue)) {
    return true;
  }
  // The generator writes the leading dot before it looks the value up, so a failure must cut
  // theOut back to its former length.
  theOut.resize (aSize);
  return false;
}

template <typename E>
const char* IFCSchema_EnumLiteral (E theValue) noexcept
{
  const auto& aLookup = *GetEnumGenerateTable<E>().Symbols.lookup;
  const auto anIt = aLookup.find (theValue);
  // The pointer leads into the string stored in the map, so it holds only while the table lives
  // and that entry is unchanged.
  return anIt == aLookup.end() ? nullptr : anIt->second.c_str();
}

template <typename E>
bool IFCSchema_EnumFromLiteral (const char* theFirst, const char* theLast, E& theValue) noexcept
{
  const char* aPosition = theFirst;
  const E* aValue = GetEnumParseTable<E>().Symbols.prefix_find (aPosition, theLast);
  // prefix_find accepts a literal that merely starts the text and moves aPosition behind it. With
  // ABC as the longest match, ABCD stops before D and is refused.
  if (aValue == nullptr || aPosition != theLast) {
    return false;
  }
  theValue = *aValue;
  return true;
}

}
}

#endif
