/*
 * Reads attribute values from Part 21 text by moving a string view forward: a reader tests the
 * first characters, stores the value and normally leaves through ConsumeSource, so that the view
 * then starts at the next value. Failures are noted in the running parse by the start position of
 * the value. For a select, a '#' leads to ParseEntity, while a keyword leads to a driver that
 * receives only the text inside the parentheses. A counter per thread bounds how deep such typed
 * values may nest.
 */
#include <P21RM_ParserHelper.hxx>

#include <Base_Logger.hxx>
#include <P21RM_BaseDriver.hxx>
#include <P21RM_Lexer.hxx>
#include <P21RM_ParseState.hxx>
#include <P21RM_ParserContext.hxx>
#include <P21Schema_BaseSelect.hxx>

#include <cstdint>

namespace mirol {
namespace internal {

namespace {

//! Typed values nest (a measure inside a measure value); deeper text is not read.
constexpr int THE_MAX_TYPED_VALUE_DEPTH = 32;

// Each thread counts its own nesting, so parses on several threads do not use up each other's
// limit.
thread_local int THE_TYPED_VALUE_DEPTH = 0;

// Holds one nesting level for the length of a scope; the destructor gives it back on early exits
// and exceptions too. Copying is deleted because a copy would take a level off that it never
// added.
class DepthGuard
{
public:
  DepthGuard() noexcept { ++THE_TYPED_VALUE_DEPTH; }
  ~DepthGuard() { --THE_TYPED_VALUE_DEPTH; }
  DepthGuard (const DepthGuard&) = delete;
  DepthGuard& operator= (const DepthGuard&) = delete;
};

// Accepts "$", "$,5" and "*)", but not "$A": the character behind the sign must be a delimiter.
// The size is tested before index 1 is read, so a lone sign at the end stays in range.
bool IsEmptyValue (const boost::string_view& theSource) noexcept
{
  if (theSource.empty() || (theSource[0] != '$' && theSource[0] != '*')) {
    return false;
  }
  return theSource.size() == 1 || theSource[1] == ',' || theSource[1] == ')';
}

bool ConsumeEmpty (boost::string_view& theSource) noexcept
{
  if (!IsEmptyValue (theSource)) {
    return false;
  }
  // Takes the sign and its delimiter, so "$,5" leaves "5"; a lone "$" has no delimiter, and
  // removing two characters would pass the end.
  theSource.remove_prefix (theSource.size() == 1 ? 1 : 2);
  return true;
}

//! From thePos inside a pair of parentheses: the position behind the parenthesis that
//! closes them, or theEnd.
const char* ClosingParenthesis (const char* thePos, const char* theEnd) noexcept
{
  const char* const aClose = P21RM_Lexer::DelimiterOfLevel (thePos, theEnd, false);
  return aClose == theEnd ? theEnd : aClose + 1;
}

// Looks the keyword up in the parse state when its characters lie in the text that the state
// holds, otherwise in the registry with a copied key. theEntry is set only on the first path, so
// the caller must start it as null; the entry may exist while the driver returned is null.
const P21RM_BaseDriver* FindDriver (boost::string_view theKeyword, const P21RM_ParserContext& theContext,
                                    P21RM_ParseState* theState, P21RM_ParseState::KeywordEntry** theEntry)
{
  if (theState && theState->HoldsText (theKeyword)) {
    P21RM_ParseState::KeywordEntry& anEntry = theState->Lookup (theKeyword);
    *theEntry = &anEntry;
    return anEntry.Driver;
  }
  const P21RM_DriverRegistry* aRegistry = theContext.Registry();
  if (!aRegistry) {
    return nullptr;
  }
  const auto anIt = aRegistry->find (Base_String (theKeyword.data(), theKeyword.size()));
  return anIt == aRegistry->end() ? nullptr : anIt->second;
}

}

bool P21RM_ParserHelper::SkipIfEmpty (boost::string_view& theSource)
{
  return ConsumeEmpty (theSource);
}

bool P21RM_ParserHelper::SkipIfEmptyArithmeticValue (boost::string_view& theSource)
{
  return ConsumeEmpty (theSource);
}

void P21RM_ParserHelper::ConsumeSource (boost::string_view& theSource, const char* thePosition)
{
  const char* const aBegin = theSource.data();
  const char* const anEnd = aBegin + theSource.size();
  const char* aPos = thePosition;
  // A position outside the source is moved to the nearer end first. For "12,5)" both position 0
  // and position 2 find the comma at 2 and leave "5)"; without a delimiter the source becomes
  // empty.
  if (!(aPos >= aBegin && aPos <= anEnd)) {
    aPos = thePosition < aBegin ? aBegin : anEnd;
  }
  aPos = P21RM_Lexer::DelimiterOfLevel (aPos, anEnd);
  if (aPos < anEnd) {
    ++aPos;
  }
  theSource = boost::string_view (aPos, static_cast<std::size_t> (anEnd - aPos));
}

void P21RM_ParserHelper::NoteLoss (const P21RM_ParserContext& theContext, const char* thePosition,
                                   LossCause theCause)
{
  if (theContext.myParseState) {
    theContext.myParseState->NoteLoss (thePosition, theCause == THE_WRONG_CLASS
                                                      ? P21RM_ParseState::LossKind::WrongClass
                                                      : P21RM_ParseState::LossKind::Unreadable);
  }
}

void P21RM_ParserHelper::NoteOptionalLoss (const P21RM_ParserContext& theContext, const char* thePosition)
{
  if (theContext.myParseState) {
    theContext.myParseState->MarkLastLossOptional (thePosition);
  }
}

bool P21RM_ParserHelper::ParseImpl (boost::string_view& theSource, Base_String& theValue,
                                    const P21RM_ParserContext& theContext)
{
  const char* const aBegin = theSource.data();
  const char* const anEnd = aBegin + theSource.size();
  if (aBegin == anEnd || *aBegin != '\'') {
    // The loss is noted with the start of the value, which is kept in aBegin because ConsumeSource
    // moves the source on.
    NoteLoss (theContext, aBegin, THE_UNREADABLE);
    ConsumeSource (theSource, aBegin);
    return false;
  }
  const char* const aClose = P21RM_Lexer::StringEnd (aBegin + 1, anEnd);
  if (aClose == anEnd) {
    NoteLoss (theContext, aBegin, THE_UNREADABLE);
    // Without a closing quote, commas and parentheses further on may belong to the string, so the
    // whole rest is consumed instead of looking for a delimiter.
    theSource = boost::string_view (anEnd, 0);
    return false;
  }
  theContext.EncodingConverter().Decode (aBegin + 1, aClose, theValue);
  ConsumeSource (theSource, aClose + 1);
  return true;
}

bool P21RM_ParserHelper::ParseImpl (boost::string_view& theSource, bool& theValue,
                                    const P21RM_ParserContext& theContext)
{
  const char* const aBegin = theSource.data();
  if (theSource.size() >= 3 && aBegin[0] == '.' && aBegin[2] == '.') {
    const char aLetter = aBegin[1];
    if (aLetter == 'T' || aLetter == 'F' || aLetter == 'U') {
      // Written only once all three characters fit, so a failed read keeps the caller's value.
      // '.U.' counts as read and notes no loss.
      theValue = aLetter == 'T';
      ConsumeSource (theSource, aBegin + 3);
      return true;
    }
  }
  NoteLoss (theContext, aBegin, THE_UNREADABLE);
  ConsumeSource (theSource, aBegin);
  return false;
}

bool P21RM_ParserHelper::ParseEntity (boost::string_view& theSource, P21Schema_EntityHandle& theEntity,
                                      const P21RM_ParserContext& theContext)
{
  const char* const aBegin = theSource.data();
  const char* const anEnd = aBegin + theSource.size();
  // Cleared first, so that every failing path below hands back null and not an earlier entity.
  theEntity.reset();
  if (aBegin == anEnd || *aBegin != '#') {
    NoteLoss (theContext, aBegin, THE_UNREADABLE);
    ConsumeSource (theSource, aBegin);
    return false;
  }
  const char* const aDigits = aBegin + 1;
  const char* aPos = aDigits;
  std::uint64_t aNumber = 0;
  // The cast turns characters below '0' into large values, so one comparison tests both ends: ','
  // gives 252 and ends the number.
  for (; aPos < anEnd && static_cast<unsigned char> (*aPos - '0') <= 9; ++aPos) {
    aNumber = aNumber * 10 + static_cast<std::uint64_t> (*aPos - '0');
  }
  bool isValid = aPos != aDigits;
  // With 20 or more digits the sum above may have wrapped around. The length alone does not make
  // the number invalid, since leading zeros add digits but no value.
  if (aPos - aDigits >= 20) {
    // Nineteen digits always fit; longer numbers are read again with the range test.
    aNumber = 0;
    for (const char* aDigit = aDigits; aDigit < aPos; ++aDigit) {
      const std::uint64_t aValue = static_cast<std::uint64_t> (*aDigit - '0');
      // Tests before multiplying whether the next step would pass UINT64_MAX. After
      // 1844674407370955161 the digit 5 is still accepted, while 6 lowers the bound to
      // 1844674407370955160 and is refused.
      if (aNumber > (UINT64_MAX - aValue) / 10) {
        isValid = false;
        break;
      }
      aNumber = aNumber * 10 + aValue;
    }
  }
  if (!isValid) {
    NoteLoss (theContext, aBegin, THE_UNREADABLE);
  } else if (theContext.myParseState) {
    theEntity = theContext.myParseState->Resolve (aNumber);
    if (!theEntity) {
      // A skipped record: what it was is kept for the model.
      if (const std::string* aKeyword = theContext.myParseState->SkippedKeyword (aNumber)) {
        theContext.myParseState->NoteSkippedReference (aBegin, *aKeyword);
      }
    }
  }
  // aPos is behind the last digit even when the range test stopped early, so the whole number is
  // passed over.
  ConsumeSource (theSource, aPos);
  return isValid;
}

bool P21RM_ParserHelper::ParseImpl (boost::string_view& theSource, P21Schema_BaseSelect& theValue,
                                    const P21RM_ParserContext& theContext)
{
  const char* const aBegin = theSource.data();
  const char* const anEnd = aBegin + theSource.size();
  if (aBegin != anEnd && *aBegin == '#') {
    P21Schema_EntityHandle anEntity;
    const bool isRead = ParseEntity (theSource, anEntity, theContext);
    // Set even when the reference did not read; the handle is null then, and the select loses its
    // old value.
    theValue.SetEntity (std::move (anEntity));
    return isRead;
  }
  // Emptied before any other exit, so unlike the string and boolean readers a failed read does not
  // keep the old value.
  theValue.SetEntity (nullptr);
  if (aBegin == anEnd || !P21RM_Lexer::IsKeywordStart (*aBegin)) {
    NoteLoss (theContext, aBegin, THE_UNREADABLE);
    ConsumeSource (theSource, aBegin);
    return false;
  }
  const char* aPos = aBegin;
  while (aPos < anEnd && P21RM_Lexer::IsKeywordChar (*aPos)) {
    ++aPos;
  }
  if (aPos == anEnd || *aPos != '(') {
    NoteLoss (theContext, aBegin, THE_UNREADABLE);
    ConsumeSource (theSource, aBegin);
    return false;
  }
  const boost::string_view aKeyword (aBegin, static_cast<std::size_t> (aPos - aBegin));
  bool isRead = true;
  // Found before the driver runs, so the position behind the value does not depend on how much of
  // it the driver consumed.
  const char* const aValueEnd = ClosingParenthesis (aPos + 1, anEnd);
  P21RM_ParseState::KeywordEntry* anEntry = nullptr;
  const P21RM_BaseDriver* aDriver = FindDriver (aKeyword, theContext, theContext.myParseState, &anEntry);
  if (!aDriver) {
    if (anEntry) {
      // Counted at the keyword's entry where there is one; only a keyword without an entry is
      // logged for each value. Either way the value counts as read.
      ++anEntry->SkippedValues;
    } else {
      MIROL_LOG (Base_Logger::Warning, "ISO 10303-21 reader: typed value " << std::string (aKeyword.data(), aKeyword.size())
                                                                          << " has no driver; the select is left empty");
    }
  } else if (THE_TYPED_VALUE_DEPTH < THE_MAX_TYPED_VALUE_DEPTH) {
    DepthGuard aGuard;
    P21Schema_EntityHandle anEntity = aDriver->CreateEntity();
    if (anEntity) {
      // The driver sees the value and its closing parenthesis, nothing behind.
      boost::string_view anInner (aPos + 1, static_cast<std::size_t> (aValueEnd - (aPos + 1)));
      P21RM_ParseState* const aState = theContext.myParseState;
      // The count before the driver runs shows whether anything inside failed: with 3 before and 5
      // after, the two inner losses are replaced by one at the select.
      const std::size_t aLosses = aState ? aState->LossCount() : 0;
      aDriver->ReadAttributes (anInner, *anEntity, theContext, true);
      if (aState && aState->LossCount() != aLosses) {
        // A typed value whose value did not read is no value: one loss, at the select.
        aState->DropLossesSince (aLosses);
        aState->NoteLoss (aBegin, P21RM_ParseState::LossKind::Unreadable);
        anEntity.reset();
        isRead = false;
      }
      theValue.SetEntity (std::move (anEntity));
    }
  }
  ConsumeSource (theSource, aValueEnd);
  return isRead;
}

}
}
