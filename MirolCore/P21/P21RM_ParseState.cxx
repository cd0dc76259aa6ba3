#include <P21RM_ParseState.hxx>

namespace mirol {
namespace internal {

P21RM_ParseState::KeywordEntry& P21RM_ParseState::Lookup (boost::string_view theKeyword)
{
  // Records of one type often come in runs.
  if (myLastEntry && theKeyword == myLastKeyword) {
    return *myLastEntry;
  }
  auto anIt = myKeywords.find (theKeyword);
  if (anIt == myKeywords.end()) {
    KeywordEntry anEntry;
    if (myRegistry) {
      const Base_String aKey (theKeyword.data(), theKeyword.size());
      const auto aDriver = myRegistry->find (aKey);
      if (aDriver != myRegistry->end()) {
        anEntry.Driver = aDriver->second;
      }
    }
    anIt = myKeywords.emplace (theKeyword, anEntry).first;
  }
  myLastKeyword = theKeyword;
  myLastEntry = &anIt->second;
  return anIt->second;
}

void P21RM_ParseState::PrepareTable (std::uint64_t theMaxNumber, std::size_t theCount)
{
  // Dense when the vector costs at most a few slots per instance.
  myIsDense = theMaxNumber <= 2 * static_cast<std::uint64_t> (theCount) + 1024;
  myDense.clear();
  mySparse.clear();
  if (myIsDense) {
    myDense.assign (static_cast<std::size_t> (theMaxNumber) + 1, THE_UNDEFINED);
  } else {
    mySparse.reserve (theCount);
  }
}

bool P21RM_ParseState::Define (std::uint64_t theNumber, P21Schema_BaseEntity* theEntity)
{
  const std::uintptr_t aValue = theEntity ? reinterpret_cast<std::uintptr_t> (theEntity) : THE_SKIPPED;
  if (myIsDense) {
    if (theNumber >= myDense.size()) {
      myDense.resize (static_cast<std::size_t> (theNumber) + 1, THE_UNDEFINED);
    }
    std::uintptr_t& aSlot = myDense[static_cast<std::size_t> (theNumber)];
    if (aSlot != THE_UNDEFINED) {
      return false;
    }
    aSlot = aValue;
    return true;
  }
  return mySparse.emplace (theNumber, aValue).second;
}

P21Schema_BaseEntity* P21RM_ParseState::Resolve (std::uint64_t theNumber)
{
  std::uintptr_t aValue = THE_UNDEFINED;
  if (myIsDense) {
    if (theNumber < myDense.size()) {
      aValue = myDense[static_cast<std::size_t> (theNumber)];
    }
  } else {
    const auto anIt = mySparse.find (theNumber);
    if (anIt != mySparse.end()) {
      aValue = anIt->second;
    }
  }
  if (aValue == THE_UNDEFINED) {
    ++myUndefinedReferences;
    return nullptr;
  }
  return aValue == THE_SKIPPED ? nullptr : reinterpret_cast<P21Schema_BaseEntity*> (aValue);
}

}
}
