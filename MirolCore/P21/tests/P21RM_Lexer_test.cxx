/*
 * Checks the character tables and the literal scans of the lexer with tables of cases. The first
 * test compares the two keyword questions and the scanner class for each listed character. The
 * second measures where a quoted string and a value at the current nesting level end, then runs
 * the string scan with a visitor, both with and without bound tests. Results are compared as
 * offsets from the start of the scanned text.
 */
#include <P21RM_Lexer.hxx>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace mirol::internal;

// Every character class with both keyword answers and its scanner class.
TEST (P21RM_Lexer, KeywordRulesOfEveryCharacterClass)
{
  struct Case
  {
    const char* What;
    const char* Chars;
    bool IsStart;
    bool IsInside;
    unsigned char Class;
  };
  // IsStart and IsInside differ for digits and the hyphen, which may continue a keyword but not
  // begin one; their scanner class is still THE_KEYWORD.
  const Case aCases[] = {
    {"upper-case letters", "AMZ", true, true, P21RM_Lexer::THE_KEYWORD},
    {"lower-case letters", "amz", true, true, P21RM_Lexer::THE_KEYWORD},
    {"underscore", "_", true, true, P21RM_Lexer::THE_KEYWORD},
    {"user-defined mark", "!", true, true, P21RM_Lexer::THE_KEYWORD},
    {"digits", "059", false, true, P21RM_Lexer::THE_KEYWORD},
    {"hyphen (frame keywords)", "-", false, true, P21RM_Lexer::THE_KEYWORD},
    {"value punctuation", "#$*.,=+&\"%:<>?@[]\\^`{|}~", false, false, P21RM_Lexer::THE_PLAIN},
    {"structure", "'();/", false, false, P21RM_Lexer::THE_SINGLE},
    {"blanks and line breaks", " \t\r\n\f\v", false, false, P21RM_Lexer::THE_SINGLE},
    {"control bytes", "\x01\x1F\x7F", false, false, P21RM_Lexer::THE_SINGLE},
    {"bytes from 0x80", "\x80\xC3\xFF", false, false, P21RM_Lexer::THE_SINGLE},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.What);
    for (const char* aChar = aCase.Chars; *aChar; ++aChar) {
      // The detour through unsigned char makes a failure at a high byte show 128 to 255 instead of
      // a negative number.
      SCOPED_TRACE (static_cast<int> (static_cast<unsigned char> (*aChar)));
      EXPECT_EQ (P21RM_Lexer::IsKeywordStart (*aChar), aCase.IsStart);
      EXPECT_EQ (P21RM_Lexer::IsKeywordChar (*aChar), aCase.IsInside);
      EXPECT_EQ (P21RM_Lexer::ClassOf (*aChar), aCase.Class);
    }
  }
  // NUL ends the loop over Chars, so it cannot stand in a table row and is checked separately.
  EXPECT_FALSE (P21RM_Lexer::IsKeywordStart ('\0'));
  EXPECT_EQ (P21RM_Lexer::ClassOf ('\0'), P21RM_Lexer::THE_SINGLE);
}

// Literal skipping: the closing apostrophe, '' inside, unterminated text; the level scan.
TEST (P21RM_Lexer, StringEndAndDelimiterOfLevel)
{
  struct Case
  {
    const char* Text; // starts behind the opening apostrophe
    // The offset of the closing apostrophe, or the text length when there is none. For closed
    // literals Delimiter is two more: one for the added opening apostrophe, one to step past the
    // closing one.
    std::ptrdiff_t StringEnd;
    std::ptrdiff_t Delimiter; // DelimiterOfLevel of "'" + Text
  };
  const Case aCases[] = {
    {"abc',x", 3, 5},
    {"',x", 0, 2},
    {"it''s',x", 5, 7},
    {"''',x", 2, 4},
    {"a,b)c',x", 5, 7},     // delimiters inside the literal do not count
    {"open", 4, 5},         // unterminated: the end
    {"ends''", 6, 7},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Text);
    const char* const aBegin = aCase.Text;
    const char* const anEnd = aBegin + std::strlen (aBegin);
    EXPECT_EQ (P21RM_Lexer::StringEnd (aBegin, anEnd) - aBegin, aCase.StringEnd);
    const std::string aValue = std::string ("'") + aCase.Text;
    EXPECT_EQ (P21RM_Lexer::DelimiterOfLevel (aValue.data(), aValue.data() + aValue.size()) - aValue.data(),
               aCase.Delimiter);
  }
  // The comma at 5 lies inside the literal and those at 2 and 7 inside the parentheses, so the
  // scan ends at offset 12, behind the outer parenthesis.
  const std::string aNested = "(1,'),',(2)),3";
  EXPECT_EQ (P21RM_Lexer::DelimiterOfLevel (aNested.data(), aNested.data() + aNested.size()) - aNested.data(), 12);
  // A closing parenthesis that was not opened within the text also ends the value.
  const std::string aClosed = "#1)";
  EXPECT_EQ (P21RM_Lexer::DelimiterOfLevel (aClosed.data(), aClosed.data() + aClosed.size()) - aClosed.data(), 2);

  // the visitor sees every other character and can stop the scan (the file scanner stops on NUL)
  const char aText[] = "a\nb''c\0d'";
  int aLines = 0;
  // The size less one drops the implicit terminator but keeps the embedded NUL at offset 6, where
  // the visitor answers false.
  const char* const aStop = P21RM_Lexer::StringEnd (aText, aText + sizeof (aText) - 1, [&aLines] (char theChar) {
    aLines += theChar == '\n';
    return theChar != '\0';
  });
  EXPECT_EQ (aStop - aText, 6);
  EXPECT_EQ (aLines, 1);
  // the same scan over '\0'-terminated text, without bound tests
  aLines = 0;
  // The end pointer is the NUL itself, and the visitor has to answer false there because no bound
  // stops the scan.
  const char* const aTerminated = P21RM_Lexer::StringEnd<true> (aText, aText + 6, [&aLines] (char theChar) {
    aLines += theChar == '\n';
    return theChar != '\0';
  });
  EXPECT_EQ (aTerminated - aText, 6);
  EXPECT_EQ (aLines, 1);
}
