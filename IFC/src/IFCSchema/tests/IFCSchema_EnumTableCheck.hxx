#ifndef IFCSchema_EnumTableCheck_HeaderFile
#define IFCSchema_EnumTableCheck_HeaderFile

#include <IFCSchema_EnumTables.hxx>
#include <IFCSchema_Enums.hxx>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace mirol {
namespace internal {

//! Checks the tables of E against an expected list of literals (value = position):
//! each literal, between dots, parses to its value and consumes the whole text; each
//! value generates its dotted literal and is found by name; the value one past the
//! list has no literal and fails to generate without touching the output.
template <typename E>
testing::AssertionResult CheckEnumTable (std::initializer_list<const char*> theLiterals)
{
  const std::uint32_t aCount = static_cast<std::uint32_t> (theLiterals.size());
  if (IFCSchema_EnumCount<E> != aCount) {
    return testing::AssertionFailure() << "count " << IFCSchema_EnumCount<E> << ", expected " << aCount;
  }
  std::uint32_t aValue = 0;
  for (const char* aLiteral : theLiterals) {
    const std::string aDotted = std::string (".") + aLiteral + ".";
    const char* aFirst = aDotted.data();
    E aParsed = static_cast<E> (aCount);
    if (!IFCSchema_ParseEnum (aFirst, aDotted.data() + aDotted.size(), aParsed)
        || static_cast<std::uint32_t> (aParsed) != aValue || aFirst != aDotted.data() + aDotted.size()) {
      return testing::AssertionFailure() << aDotted << " does not parse to " << aValue;
    }
    std::string anOut = "x";
    if (!IFCSchema_GenerateEnum (static_cast<E> (aValue), anOut) || anOut != "x" + aDotted) {
      return testing::AssertionFailure() << aValue << " generates \"" << anOut << "\", expected x" << aDotted;
    }
    const char* aText = IFCSchema_EnumLiteral (static_cast<E> (aValue));
    E aByName = static_cast<E> (aCount);
    if (aText == nullptr || std::strcmp (aText, aLiteral) != 0
        || !IFCSchema_EnumFromLiteral (aLiteral, aLiteral + std::strlen (aLiteral), aByName)
        || static_cast<std::uint32_t> (aByName) != aValue) {
      return testing::AssertionFailure() << "literal of " << aValue << " is not " << aLiteral << " by name";
    }
    ++aValue;
  }
  std::string anOut = "x";
  if (IFCSchema_GenerateEnum (static_cast<E> (aCount), anOut) || anOut != "x"
      || IFCSchema_EnumLiteral (static_cast<E> (aCount)) != nullptr) {
    return testing::AssertionFailure() << "value " << aCount << " has a literal";
  }
  return testing::AssertionSuccess();
}

}
}

#endif
