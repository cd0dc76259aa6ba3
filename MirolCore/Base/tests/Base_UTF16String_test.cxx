/*
 * Pins down how UTF-8, UTF-16 and Open CASCADE text convert into one another. One table of texts
 * with expected lengths drives the round trips through std::string, the module string and the
 * extended string. Further tests cover surrogate pairs, malformed input, the operators and the
 * hash; malformed input has to give U+FFFD instead of an error.
 */
#include <Base_UTF16String.hxx>

#include <TCollection_ExtendedString.hxx>

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

using mirol::Base_UTF16String;

namespace {

struct RoundTripCase
{
  const char* UTF8;
  // Counts 16-bit units, not characters: the house symbol takes 2 and " house" 6, which makes 8.
  std::size_t Units; // expected number of UTF-16 code units
};

// Literals are split before a letter such as e because a hex escape takes in every hex digit that
// follows it.
const RoundTripCase THE_CASES[] = {
  {"", 0},
  {"plain ASCII", 11},
  {"Gr\xC3\xB6\xC3\x9F" "e", 5},                  // Größe
  {"\xE6\xA5\xBC\xE5\xB1\x82", 2},               // 楼层
  {"\xF0\x9F\x8F\xA0 house", 8},                 // U+1F3E0 as a surrogate pair
  {"a\xF4\x8F\xBF\xBFz", 4},                     // U+10FFFF
  {"\xEF\xBF\xBD", 1},                           // U+FFFD itself
};

}

TEST (Base_UTF16String, Utf8RoundTripsExactly)
{
  for (const RoundTripCase& aCase : THE_CASES) {
    const Base_UTF16String aText (aCase.UTF8);
    EXPECT_EQ (aText.Length(), aCase.Units) << aCase.UTF8;
    EXPECT_EQ (aText.ToStdString(), aCase.UTF8);
    const mirol::internal::Base_String aModuleText = aText.ToUTF8();
    EXPECT_EQ (std::string (aModuleText.data(), aModuleText.size()), aCase.UTF8);
    EXPECT_EQ (Base_UTF16String (aModuleText), aText);
  }
}

TEST (Base_UTF16String, SurrogatePairIsEncodedAsTwoUnits)
{
  const Base_UTF16String aText ("\xF0\x9F\x8F\xA0");
  // A fatal check, since the lines below index both units.
  ASSERT_EQ (aText.Length(), 2u);
  // U+1F3E0 less 0x10000 is 0xF3E0; its upper ten bits 0x3C give 0xD83C, its lower ten 0x3E0 give
  // 0xDFE0.
  EXPECT_EQ (aText.Data()[0], 0xD83C);
  EXPECT_EQ (aText.Data()[1], 0xDFE0);
}

TEST (Base_UTF16String, ExtendedStringRoundTrips)
{
  for (const RoundTripCase& aCase : THE_CASES) {
    const Base_UTF16String aText (aCase.UTF8);
    const TCollection_ExtendedString anOcct = aText.ToExtendedString();
    // Both lengths count UTF-16 units, so a surrogate pair adds 2 on either side.
    EXPECT_EQ (static_cast<std::size_t> (anOcct.Length()), aText.Length());
    EXPECT_EQ (Base_UTF16String (anOcct), aText) << aCase.UTF8;
  }
  // And from a text made by Open CASCADE itself.
  const TCollection_ExtendedString anOcct ("Stra\xC3\x9F" "e \xF0\x9F\x8F\xA0", Standard_True);
  // Standard_True above makes Open CASCADE decode the bytes as UTF-8 rather than widen them one by
  // one.
  EXPECT_EQ (Base_UTF16String (anOcct).ToStdString(), "Stra\xC3\x9F" "e \xF0\x9F\x8F\xA0");
}

TEST (Base_UTF16String, MalformedInputBecomesReplacementCharacter)
{
  // Holds std::string, not char pointers, so that the case with an embedded zero keeps its full
  // length.
  struct Case { std::string In; std::string Out; };
  const Case aCases[] = {
    {"a\x80z", "a\xEF\xBF\xBDz"},                       // stray continuation byte
    {"a\xC3", "a\xEF\xBF\xBD"},                          // cut short at the end
    {"a\xE2\x82z", "a\xEF\xBF\xBDz"},                   // cut short before ASCII
    {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},           // overlong '/' (C0 never starts a sequence)
    {"\xED\xA0\x80", "\xEF\xBF\xBD"},                   // encoded surrogate
    {"\xF4\x90\x80\x80", "\xEF\xBF\xBD"},               // beyond U+10FFFF
    {std::string ("a\0b", 3), std::string ("a\0b", 3)}, // embedded zero is kept
  };
  for (const Case& aCase : aCases) {
    EXPECT_EQ (Base_UTF16String (aCase.In).ToStdString(), aCase.Out);
  }
  // An unpaired surrogate in UTF-16 is written as U+FFFD.
  const char16_t aLone[] = {u'x', char16_t (0xD800), u'y', char16_t (0xDC00)};
  // The high surrogate is followed by y and the low one has no high one before it, so each is
  // replaced on its own while x and y survive.
  EXPECT_EQ (Base_UTF16String (aLone, 4).ToStdString(), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

TEST (Base_UTF16String, ConcatenationComparisonAndHash)
{
  const Base_UTF16String aDir ("/tmp/\xC3\xA9t\xC3\xA9/");
  const Base_UTF16String aName ("out.ifc");
  Base_UTF16String aPath = aDir + aName;
  EXPECT_EQ (aPath.ToStdString(), "/tmp/\xC3\xA9t\xC3\xA9/out.ifc");
  aPath += Base_UTF16String (" Aggregates");
  EXPECT_EQ (aPath, Base_UTF16String ("/tmp/\xC3\xA9t\xC3\xA9/out.ifc Aggregates"));
  EXPECT_NE (aDir, aName);
  EXPECT_TRUE (Base_UTF16String ("a") < Base_UTF16String ("b"));
  EXPECT_TRUE (Base_UTF16String ("a") < Base_UTF16String ("ab"));
  EXPECT_TRUE (Base_UTF16String().IsEmpty());
  // The cast selects the char pointer constructor; a null pointer gives an empty text.
  EXPECT_TRUE (Base_UTF16String (static_cast<const char*> (nullptr)).IsEmpty());

  std::unordered_set<Base_UTF16String> aSet {Base_UTF16String ("Wall"), Base_UTF16String ("Slab")};
  EXPECT_EQ (aSet.count (Base_UTF16String ("Wall")), 1u);
  EXPECT_EQ (aSet.count (Base_UTF16String ("wall")), 0u);
  EXPECT_EQ (Base_UTF16String ("x").Hash(), Base_UTF16String ("x").Hash());
  // The same units in another order should hash differently here; this is a check of one pair, not
  // a promise that hashes are unique.
  EXPECT_NE (Base_UTF16String ("ab").Hash(), Base_UTF16String ("ba").Hash());
}
