#ifndef P21RM_Lexer_HeaderFile
#define P21RM_Lexer_HeaderFile

#include <cstdint>
#include <initializer_list>

namespace mirol {
namespace internal {

//! The character rules of ISO 10303-21 text that every scanner of the text shares:
//! the file scanner, the token readers, the attribute readers and the tools.
namespace P21RM_Lexer {

//! Character classes of clear text.
enum CharClass : unsigned char
{
  THE_SINGLE = 0,     //!< handled one by one: quotes, parentheses, ';', '/', blanks, control bytes
  THE_PLAIN = 1,       //!< copied as it is inside attribute lists
  THE_KEYWORD = 2 | 1, //!< may appear in a keyword (and is plain)
};

struct CharClasses
{
  unsigned char Classes[256];

  constexpr CharClasses() : Classes()
  {
    for (int i = 0x21; i < 0x7F; ++i) {
      Classes[i] = THE_PLAIN;
    }
    for (const char aChar : {'\'', '(', ')', ';', '/'}) {
      Classes[static_cast<unsigned char> (aChar)] = THE_SINGLE;
    }
    for (int i = '0'; i <= '9'; ++i) {
      Classes[i] = THE_KEYWORD;
    }
    for (int i = 'A'; i <= 'Z'; ++i) {
      Classes[i] = THE_KEYWORD;
      Classes[i + 'a' - 'A'] = THE_KEYWORD;
    }
    // '-' for the frame keywords (ISO-10303-21, END-ISO-10303-21), '!' for user-defined keywords
    Classes[static_cast<unsigned char> ('_')] = THE_KEYWORD;
    Classes[static_cast<unsigned char> ('-')] = THE_KEYWORD;
    Classes[static_cast<unsigned char> ('!')] = THE_KEYWORD;
  }
};

constexpr CharClasses THE_CLASSES;

inline unsigned char ClassOf (char theChar) noexcept
{
  return THE_CLASSES.Classes[static_cast<unsigned char> (theChar)];
}

//! The first character of a keyword: a letter, '_', or '!' (a user-defined keyword).
inline bool IsKeywordStart (char theChar) noexcept
{
  return (theChar >= 'A' && theChar <= 'Z') || (theChar >= 'a' && theChar <= 'z') || theChar == '_' || theChar == '!';
}

//! A character inside a keyword: letters, digits, '_', '-', '!'.
inline bool IsKeywordChar (char theChar) noexcept
{
  return ClassOf (theChar) == THE_KEYWORD;
}

//! From the first character inside a string literal: the position of its closing
//! apostrophe ('' inside the literal is an apostrophe) or theEnd. theVisit(c) sees
//! every other character; when it answers false the scan stops there. With
//! IsTerminated the text ends in a '\0' at theEnd, which theVisit must stop at: the
//! scan then makes no bound test of its own.
template <bool IsTerminated = false, typename Visitor>
inline const char* StringEnd (const char* thePos, const char* theEnd, Visitor theVisit)
{
  while (IsTerminated || thePos < theEnd) {
    const char aChar = *thePos;
    if (aChar == '\'') {
      if ((IsTerminated || thePos + 1 < theEnd) && thePos[1] == '\'') {
        thePos += 2;
        continue;
      }
      return thePos;
    }
    if (!theVisit (aChar)) {
      return thePos;
    }
    ++thePos;
  }
  return theEnd;
}

inline const char* StringEnd (const char* thePos, const char* theEnd) noexcept
{
  return StringEnd (thePos, theEnd, [] (char) { return true; });
}

//! From thePos at list depth 0: the first ',' or ')' of depth 0 (strings and nested
//! parentheses passed over), or theEnd; without theAtComma only the first ')' of depth 0
//! (the one that closes the list thePos is in).
inline const char* DelimiterOfLevel (const char* thePos, const char* theEnd, bool theAtComma = true) noexcept
{
  int aDepth = 0;
  while (thePos < theEnd) {
    const char aChar = *thePos;
    if (aChar == '\'') {
      thePos = StringEnd (thePos + 1, theEnd);
      if (thePos == theEnd) {
        return theEnd;
      }
    } else if (aChar == '(') {
      ++aDepth;
    } else if (aChar == ')') {
      if (aDepth == 0) {
        return thePos;
      }
      --aDepth;
    } else if (aChar == ',' && aDepth == 0 && theAtComma) {
      return thePos;
    }
    ++thePos;
  }
  return theEnd;
}

}

}
}

#endif
