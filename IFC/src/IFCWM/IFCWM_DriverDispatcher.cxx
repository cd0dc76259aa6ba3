/*
 * Appends the parts of an instance's attribute list to one shared output string: plain values,
 * references by rank, selects and enumeration literals. Rank 0 marks what has no number of its
 * own, so a plain reference to it becomes "$" and a list leaves it out. A select goes further and
 * visits such an entity with this same object, which lets a typed value write itself inline. The
 * boolean answers tell the caller whether something other than "$" was written.
 */
#include <IFCWM_DriverDispatcher.hxx>

#include <Base_Logger.hxx>
#include <IFCWM_WriteLog.hxx>
#include <P21Schema_ValueEntity.hxx>
#include <P21WM_FormatterHelper.hxx>

#include <charconv>

namespace mirol {
namespace internal {

bool IFCWM_DriverDispatcher::IsTypedValue (const P21Schema_BaseEntity& theEntity) noexcept
{
  // The pointer form of the cast gives null instead of throwing, and the common base matches
  // whatever type the value holds.
  return dynamic_cast<const P21Schema_ValueEntityBase*> (&theEntity) != nullptr;
}

void IFCWM_DriverDispatcher::WriteValue (const Base_String& theValue)
{
  P21WM_FormatterHelper::Format (theValue, *myOutput);
}

void IFCWM_DriverDispatcher::WriteValue (double theValue)
{
  P21WM_FormatterHelper::Format (theValue, *myOutput);
}

void IFCWM_DriverDispatcher::WriteValue (std::int32_t theValue)
{
  P21WM_FormatterHelper::Format (static_cast<int> (theValue), *myOutput);
}

void IFCWM_DriverDispatcher::WriteValue (bool theValue)
{
  P21WM_FormatterHelper::Format (theValue, *myOutput);
}

void IFCWM_DriverDispatcher::AppendRank (std::uint64_t theRank)
{
  // '#' and the 20 digits of the largest 64-bit rank take 21 characters, so the conversion always
  // fits and needs no error check. Rank 42 gives "#42", length 3; no terminating zero is needed.
  char aBuffer[24];
  aBuffer[0] = '#';
  const std::to_chars_result aResult = std::to_chars (aBuffer + 1, aBuffer + sizeof (aBuffer), theRank);
  myOutput->append (aBuffer, static_cast<std::size_t> (aResult.ptr - aBuffer));
}

bool IFCWM_DriverDispatcher::WriteEntity (const P21Schema_BaseEntity* theEntity)
{
  if (theEntity == nullptr || theEntity->Rank() == 0) {
    myOutput->push_back ('$');
    return false;
  }
  AppendRank (theEntity->Rank());
  return true;
}

bool IFCWM_DriverDispatcher::WriteSelected (const P21Schema_BaseEntity* theEntity)
{
  if (theEntity == nullptr) {
    myOutput->push_back ('$');
    return false;
  }
  if (theEntity->Rank() != 0) {
    AppendRank (theEntity->Rank());
    return true;
  }
  // Not numbered: a typed value, written inline in its keyword form; an entity that
  // is not written gives nothing here and "$" below.
  const std::size_t aStart = myOutput->size();
  // The visit runs on this same object, so both flags must be put back afterwards, or the
  // remaining attributes of the outer instance would be written under the settings of the select.
  const bool aValueOnly = myValueOnly;
  const bool aComplete = myComplete;
  myValueOnly = true;
  myComplete = true;
  theEntity->Accept (static_cast<P21Base_EntityVisitor&> (*this), true);
  myValueOnly = aValueOnly;
  myComplete = aComplete;
  // An unchanged length is the only sign that the visit wrote nothing; the attribute still needs
  // its place, hence "$".
  if (myOutput->size() == aStart) {
    myOutput->push_back ('$');
    return false;
  }
  return true;
}

bool IFCWM_DriverDispatcher::WriteElement (const P21Schema_BaseSelect& theSelect)
{
  const P21Schema_BaseEntity* anEntity = theSelect.Entity().get();
  if (anEntity == nullptr) {
    return false;
  }
  if (anEntity->Rank() != 0) {
    AppendRank (anEntity->Rank());
    return true;
  }
  // WriteSelected leaves a "$" when it fails, which must not become a list element. After "(#5,"
  // the size is 4, the "$" makes it 5, and the resize returns it to 4; on false WriteList adds no
  // comma.
  const std::size_t aStart = myOutput->size();
  if (!WriteSelected (anEntity)) {
    myOutput->resize (aStart);
    return false;
  }
  return true;
}

void IFCWM_DriverDispatcher::WriteLogicalAsBoolean (IFCSchema_IfcLogical theValue)
{
  switch (theValue) {
    case IFCSchema_IfcLogical::T: myOutput->append (".T.", 3); break;
    case IFCSchema_IfcLogical::F: myOutput->append (".F.", 3); break;
    default: myOutput->push_back ('$'); break;
  }
}

bool IFCWM_DriverDispatcher::WriteSelectAsReal (const P21Schema_BaseSelect& theSelect)
{
  const P21Schema_BaseEntity* anEntity = theSelect.Entity().get();
  // The cast gives null for an empty select as well as for a value of another type, so an integer
  // value is not converted but ends as "$".
  if (const auto* aValue = dynamic_cast<const P21Schema_ValueEntity<double>*> (anEntity)) {
    WriteValue (aValue->Value());
    return true;
  }
  myOutput->push_back ('$');
  return false;
}

void IFCWM_DriverDispatcher::WriteMappedEnum (const IFCWM_EnumMapEntry* theMap, std::uint32_t theCount,
                                              std::uint32_t theValue, std::size_t theKey, bool theMandatory,
                                              const char* theType, std::size_t theTypeLength)
{
  // The value itself is the index into the map: with a count of 3, values 0 to 2 have an entry and
  // 3 has none. An entry with null Text is treated the same way.
  const IFCWM_EnumMapEntry* anEntry = theValue < theCount ? theMap + theValue : nullptr;
  if (anEntry == nullptr || anEntry->Text == nullptr) {
    myOutput->push_back ('$');
    if (IFCWM_WriteLog::First (IFCWM_WriteLog::EnumLiteral, theKey)) {
      const IFCWM_WriteLog::OnceLine aOnce (IFCWM_WriteLog::EnumLiteral, theKey);
      MIROL_LOG (theMandatory ? Base_Logger::Failure : Base_Logger::Warning,
                 "IFC writer: a value of " << std::string (theType, theTypeLength)
                 << " has no literal in the target schema; written as $");
    }
    return;
  }
  // The text goes out as it stands; unlike FormatEnumValue, no dots are added here.
  myOutput->append (anEntry->Text, anEntry->Length);
  if (anEntry->Substituted && IFCWM_WriteLog::First (IFCWM_WriteLog::EnumSubstituted, theKey)) {
    const IFCWM_WriteLog::OnceLine aOnce (IFCWM_WriteLog::EnumSubstituted, theKey);
    MIROL_LOG (Base_Logger::Warning, "IFC writer: a literal that " << std::string (theType, theTypeLength)
               << " of the target schema lacks is written as NOTDEFINED or its default literal");
  }
}

// Only logs; the "$" is the caller's to write. The key is the class alone, so a second empty
// attribute of the same class shares it and gets no line of its own.
void IFCWM_DriverDispatcher::NoteEmptyMandatory (int theClass, const char* theWhat, std::size_t theLength)
{
  if (IFCWM_WriteLog::First (IFCWM_WriteLog::EmptyMandatory, static_cast<std::size_t> (theClass))) {
    const IFCWM_WriteLog::OnceLine aOnce (IFCWM_WriteLog::EmptyMandatory, static_cast<std::size_t> (theClass));
    MIROL_LOG (Base_Logger::Warning, "IFC writer: mandatory attribute " << std::string (theWhat, theLength)
               << " has no value; written as $");
  }
}

void IFCWM_DriverDispatcher::NoteValueNotInSchema (int theTyped, const char* theKeyword, std::size_t theLength)
{
  if (IFCWM_WriteLog::First (IFCWM_WriteLog::ValueNotInSchema, static_cast<std::size_t> (theTyped))) {
    const IFCWM_WriteLog::OnceLine aOnce (IFCWM_WriteLog::ValueNotInSchema, static_cast<std::size_t> (theTyped));
    MIROL_LOG (Base_Logger::Warning, "IFC writer: " << std::string (theKeyword, theLength)
               << " is not a type of the target schema; its values are left out");
  }
}

}
}
