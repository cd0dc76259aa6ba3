/*
 * Checks the text of single values: reals, integers, booleans, strings, references and selects,
 * and the complete and partial forms of entities. Plain values go straight to
 * P21WM_FormatterHelper, while selects need a context holding a TestApplier so that typed values
 * can be written by name. Helpers collect the output in a Base_String and turn it into a
 * std::string for comparison. The locale test changes process-wide settings and restores them at
 * its end, and the logging test does the same with its sink.
 */
#include <P21WM_format_TestSchema.hxx>

#include <Base_Logger.hxx>
#include <P21WM_FormatterContext.hxx>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

using namespace p21wtest;

namespace {

// Built from pointer and size, so that a NUL inside the text does not cut it short.
std::string Text (const Base_String& theText) { return std::string (theText.data(), theText.size()); }

template <typename T>
std::string Formatted (const T& theValue)
{
  Base_String anOut;
  P21WM_FormatterHelper::Format (theValue, anOut);
  return Text (anOut);
}

std::string FormattedString (const char* theUTF8) { return Formatted (Base_String (theUTF8)); }

//! A C++ locale whose numbers use ',' as decimal point and '.' as thousands separator.
struct CommaPunct : std::numpunct<char>
{
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three digits: a stream using this locale would write 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

struct RealCase
{
  double Value;
  const char* Text;
};

// The decimal point is there even without a fraction, the exponent has an upper-case E, no plus
// sign and at least two digits, and the sign of a negative zero is kept. 123456.789 stays in plain
// notation, while 1e15 takes the exponent form. The last two rows are the smallest and the largest
// positive double.
const RealCase THE_REALS[] = {
  {1.0, "1."},
  {-0.5, "-0.5"},
  {0.5, "0.5"},
  {100.0, "100."},
  {0.0, "0."},
  {-0.0, "-0."},
  {1e-10, "1.E-10"},
  {1e-7, "1.E-07"},
  {-2.5e-5, "-2.5E-05"},
  {1e20, "1.E20"},
  {0.1, "0.1"},
  {0.30000000000000004, "0.30000000000000004"},
  {123456.789, "123456.789"},
  {1e15, "1.E15"},
  {5e-324, "5.E-324"},
  {1.7976931348623157e308, "1.7976931348623157E308"},
};

//! Checks the table and that random doubles read back exactly.
void CheckReals()
{
  for (const RealCase& aCase : THE_REALS) {
    EXPECT_EQ (Formatted (aCase.Value), aCase.Text) << aCase.Text;
  }
  // The fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937_64 aGenerator (42);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t aBits = aGenerator();
    double aValue;
    // Random bits, not random values, reach all exponents, including subnormal numbers. Copying
    // the bytes is the defined way to read them as a double.
    std::memcpy (&aValue, &aBits, sizeof (aValue));
    // Bit patterns for infinity and NaN have no real text; they are written as $ and tested
    // separately.
    if (!std::isfinite (aValue)) {
      continue;
    }
    const std::string aText = Formatted (aValue);
    ASSERT_NE (aText.find ('.'), std::string::npos) << aText;
    ASSERT_EQ (aText.find_first_of ("e+,"), std::string::npos) << aText;
    // Read back through the "C" rules (the Part 21 real syntax is a subset of them).
    std::istringstream aStream (aText);
    // A new stream takes the global C++ locale, which expects a decimal comma while
    // RealsIgnoreTheLocale runs.
    aStream.imbue (std::locale::classic());
    double aBack = 0.;
    aStream >> aBack;
    // Compares bits because == would take -0.0 and 0.0 as equal.
    ASSERT_EQ (std::memcmp (&aBack, &aValue, sizeof (aValue)), 0) << aText;
  }
}

}

TEST (P21WM_FormatterHelperTest, RealsAreShortestRoundTripWithPointAndExponent)
{
  CheckReals();
}

TEST (P21WM_FormatterHelperTest, RealsIgnoreTheLocale)
{
  // A non-C C locale where one is installed, and in any case a C++ global locale
  // with a decimal comma and digit grouping.
  const std::string anOldC = std::setlocale (LC_ALL, nullptr);
  // Stops at the first locale that is installed. If none is, the C locale stays as it was and only
  // the C++ locale below is put to the test.
  for (const char* aName : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
    if (std::setlocale (LC_ALL, aName)) {
      break;
    }
  }
  // The locale object owns the new facet and deletes it. The combined locale has no name, so
  // installing it leaves the C locale chosen above in place.
  const std::locale anOldCpp = std::locale::global (std::locale (std::locale::classic(), new CommaPunct));
  CheckReals();
  EXPECT_EQ (Formatted (1234567), "1234567");
  std::locale::global (anOldCpp);
  // Restored last, because installing a named C++ locale also sets the C locale.
  std::setlocale (LC_ALL, anOldC.c_str());
}

TEST (P21WM_FormatterHelperTest, NonFiniteRealIsEmptyValueAndLogged)
{
  mirol::Base_Logger& aLogger = mirol::Base_Logger::GlobalInstance();
  int aLines = 0;
  const mirol::Base_Logger::SinkId aSink =
    aLogger.AddSink ([&] (int theLevel, const mirol::Base_UTF16String&, const char*, const char*, int) {
      if (theLevel >= mirol::Base_Logger::Warning) {
        ++aLines;
      }
    });
  EXPECT_EQ (Formatted (std::numeric_limits<double>::quiet_NaN()), "$");
  EXPECT_EQ (Formatted (std::numeric_limits<double>::infinity()), "$");
  EXPECT_EQ (Formatted (-std::numeric_limits<double>::infinity()), "$");
  // The sink refers to the local aLines, so it must be removed before the test returns.
  aLogger.RemoveSink (aSink);
  EXPECT_EQ (aLines, 3);
}

TEST (P21WM_FormatterHelperTest, IntegersAndBooleans)
{
  EXPECT_EQ (Formatted (0), "0");
  EXPECT_EQ (Formatted (-17), "-17");
  EXPECT_EQ (Formatted (std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ (Formatted (std::numeric_limits<int>::max()), "2147483647");
  EXPECT_EQ (Formatted (true), ".T.");
  EXPECT_EQ (Formatted (false), ".F.");
}

TEST (P21WM_FormatterHelperTest, StringsAreQuotedAndEscaped)
{
  const struct
  {
    const char* Value;
    const char* Text;
  } aCases[] = {
    {"", "''"},
    {"Wall 1", "'Wall 1'"},
    {"it's", "'it''s'"},
    {"''", "''''''"},
    {"C:\\dir\\", "'C:\\\\dir\\\\'"},
    {"Gr\xC3\xBC\xC3\x9F" "e", "'Gr\\X2\\00FC00DF\\X0\\e'"},         // umlaut and sharp s, one group
    {"\xE2\x82\xAC" "5", "'\\X2\\20AC\\X0\\5'"},                     // euro sign
    {"\xF0\x9F\x98\x80", "'\\X4\\0001F600\\X0\\'"},                  // beyond the BMP
    {"\xC3\xA4\xF0\x9F\x98\x80" "b", "'\\X2\\00E4\\X0\\\\X4\\0001F600\\X0\\b'"},
    {"a\nb\x7F", "'a\\X2\\000A\\X0\\b\\X2\\007F\\X0\\'"},          // control characters
    {"\xFF" "x", "'\\X2\\FFFD\\X0\\x'"},                             // malformed UTF-8
    {"\xE2\x82" "x", "'\\X2\\FFFD\\X0\\x'"},                         // truncated sequence
    {"\xED\xA0\x80", "'\\X2\\FFFDFFFDFFFD\\X0\\'"},                  // encoded surrogate
  };
  for (const auto& aCase : aCases) {
    EXPECT_EQ (FormattedString (aCase.Value), aCase.Text) << aCase.Text;
  }
  // Embedded NUL is a character like any other.
  EXPECT_EQ (Formatted (Base_String ("a\0b", 3)), "'a\\X2\\0000\\X0\\b'");
}

TEST (P21WM_FormatterHelperTest, ValuesAreAppended)
{
  // The output starts with text that must survive. The result ends in 2.3 because "2." is followed
  // directly by "3"; separators are the caller's task.
  Base_String anOut ("X=");
  P21WM_FormatterHelper::Format (Base_String ("a"), anOut);
  P21WM_FormatterHelper::Format (2.0, anOut);
  P21WM_FormatterHelper::Format (3, anOut);
  EXPECT_EQ (Text (anOut), "X='a'2.3");
}

TEST (P21WM_FormatterHelperTest, ReferencesAndSelects)
{
  const TestApplier anApplier;
  const P21WM_FormatterContext aContext (&anApplier);
  // Has no applier, so there is nothing that could write a typed value.
  const P21WM_FormatterContext aBareContext;

  boost::intrusive_ptr<TestNamed> aRanked (new TestNamed);
  aRanked->SetRank (42);
  boost::intrusive_ptr<TestNamed> anUnranked (new TestNamed);
  boost::intrusive_ptr<TestLength> aLength (new TestLength);
  aLength->Value() = 2.5;
  boost::intrusive_ptr<TestMeasureValue> aMeasure (new TestMeasureValue);
  aMeasure->Value().SetEntity (aLength);

  const auto aReference = [&] (const P21Schema_EntityHandle& theEntity) {
    Base_String anOut;
    P21WM_FormatterHelper::Format (theEntity, anOut, aContext);
    return Text (anOut);
  };
  EXPECT_EQ (aReference (aRanked), "#42");
  EXPECT_EQ (aReference (P21Schema_EntityHandle()), "$");
  // An entity whose rank was not set has no instance number to refer to, so it is written like an
  // empty reference.
  EXPECT_EQ (aReference (anUnranked), "$");

  const auto aSelect = [&] (const P21Schema_EntityHandle& theEntity, const P21WM_FormatterContext& theContext) {
    Base_String anOut;
    P21WM_FormatterHelper::Format (P21Schema_BaseSelect (theEntity), anOut, theContext);
    return Text (anOut);
  };
  EXPECT_EQ (aSelect (P21Schema_EntityHandle(), aContext), "$");
  EXPECT_EQ (aSelect (aRanked, aContext), "#42");
  EXPECT_EQ (aSelect (aLength, aContext), "TESTLENGTH(2.5)");
  // Passes through the applier twice: the outer value writes its name and formats its select,
  // whose typed value is then written by the same applier.
  EXPECT_EQ (aSelect (aMeasure, aContext), "TESTMEASUREVALUE(TESTLENGTH(2.5))");
  EXPECT_EQ (aSelect (aLength, aBareContext), "$");
}

TEST (P21WM_FormatterHelperTest, ApplierWritesCompleteAndPartialForms)
{
  const TestApplier anApplier;
  const P21WM_FormatterContext aContext (&anApplier);
  boost::intrusive_ptr<TestNamed> aTarget (new TestNamed);
  aTarget->SetRank (3);
  boost::intrusive_ptr<TestLength> aLength (new TestLength);
  aLength->Value() = -1.0;

  TestNamedChild aChild;
  aChild.Name = "n";
  aChild.Ref = aTarget;
  aChild.Value.SetEntity (aLength);
  aChild.Count = 7;
  aChild.Flag = true;
  aChild.Coordinates = {0.0, 1.5};

  const auto anApply = [&] (const P21Schema_BaseEntity& theEntity, bool theComplete) {
    // The prefix shows that the applier appends and does not write an instance number itself.
    Base_String anOut ("#9=");
    anApplier.Apply (theEntity, &anOut, &aContext, theComplete);
    return Text (anOut);
  };
  EXPECT_EQ (anApply (aChild, true), "#9=TESTNAMEDCHILD('n',#3,TESTLENGTH(-1.),7,.T.,(0.,1.5))");
  // The partial form starts at Count: Name, Ref and Value belong to the supertype and are left
  // out.
  EXPECT_EQ (anApply (aChild, false), "#9=TESTNAMEDCHILD(7,.T.,(0.,1.5))");
  aChild.Coordinates.clear();
  aChild.Ref.reset();
  // An emptied select and an empty reference both give $, while the empty list keeps its
  // parentheses.
  aChild.Value.SetEntity (nullptr);
  EXPECT_EQ (anApply (aChild, true), "#9=TESTNAMEDCHILD('n',$,$,7,.T.,())");
  EXPECT_EQ (anApply (*aLength, false), "#9=");
  // With no text for the entity, the output stays at its prefix even in the complete form.
  EXPECT_EQ (anApply (TestMute(), true), "#9=");
}
