#include <P21RM_ParseState.hxx>

#include <P21RM_Lexer.hxx>

#include <cstring>

namespace mirol {
namespace internal {

namespace {

//! The lane bound to this thread and the parse it belongs to.
thread_local const P21RM_ParseState* THE_LANE_OWNER = nullptr;
thread_local void* THE_LANE = nullptr;

}

P21RM_ParseState::P21RM_ParseState (const P21RM_DriverRegistry* theRegistry) : myRegistry (theRegistry) {}

P21RM_ParseState::~P21RM_ParseState() = default;

P21RM_ParseState::Lane& P21RM_ParseState::CurrentLane() noexcept
{
  // Without lanes (the single-threaded road) no thread can be bound to one.
  if (!myLanes.empty() && THE_LANE_OWNER == this) {
    return *static_cast<Lane*> (THE_LANE);
  }
  return myMain;
}

std::size_t P21RM_ParseState::AddLanes (std::size_t theCount)
{
  const std::size_t aFirst = myLanes.size();
  myLanes.reserve (aFirst + theCount);
  for (std::size_t i = 0; i < theCount; ++i) {
    myLanes.push_back (std::unique_ptr<Lane> (new Lane()));
  }
  return aFirst;
}

void P21RM_ParseState::ClearLane (std::size_t theIndex)
{
  myLanes[theIndex].reset (new Lane());
}

void P21RM_ParseState::Claim (std::uint64_t theNumber, std::uint64_t theOrdinal) noexcept
{
  std::uintptr_t* const aSlot = &myDense[static_cast<std::size_t> (theNumber)];
  const std::uintptr_t aMine = static_cast<std::uintptr_t> (theOrdinal) + THE_FIRST_ORDINAL;
  std::uintptr_t aSeen = __atomic_load_n (aSlot, __ATOMIC_RELAXED);
  while (aSeen == THE_UNDEFINED || aSeen > aMine) {
    if (__atomic_compare_exchange_n (aSlot, &aSeen, aMine, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
      return;
    }
  }
}

bool P21RM_ParseState::HasLosses() const noexcept
{
  if (!myMain.Losses.empty()) {
    return true;
  }
  for (const std::unique_ptr<Lane>& aLane : myLanes) {
    if (!aLane->Losses.empty()) {
      return true;
    }
  }
  return false;
}

P21RM_ParseState::LaneScope::LaneScope (P21RM_ParseState& theState, std::size_t theIndex) noexcept
  : myOwner (THE_LANE_OWNER), myLane (THE_LANE)
{
  THE_LANE_OWNER = &theState;
  THE_LANE = theState.myLanes[theIndex].get();
}

P21RM_ParseState::LaneScope::~LaneScope()
{
  THE_LANE_OWNER = myOwner;
  THE_LANE = myLane;
}

std::uint64_t P21RM_ParseState::HashKeyword (boost::string_view theText) noexcept
{
  // The first and the last eight characters and the length: keywords differ there.
  std::uint64_t aHead = 0;
  std::uint64_t aTail = 0;
  const std::size_t aSize = theText.size();
  if (aSize >= 8) {
    std::memcpy (&aHead, theText.data(), 8);
    std::memcpy (&aTail, theText.data() + aSize - 8, 8);
  } else {
    std::memcpy (&aHead, theText.data(), aSize);
  }
  std::uint64_t aHash = (aHead * 0x9E3779B97F4A7C15ull) ^ (aTail * 0xC2B2AE3D27D4EB4Full) ^ aSize;
  return aHash ^ (aHash >> 29);
}

void P21RM_ParseState::KeywordTable::Grow()
{
  std::vector<Slot, Base_Allocator<Slot>>& mySlots = Slots;
  std::vector<Slot, Base_Allocator<Slot>> aSlots (mySlots.empty() ? 256 : mySlots.size() * 2);
  const std::size_t aMask = aSlots.size() - 1;
  for (const Slot& aSlot : mySlots) {
    if (aSlot.Entry) {
      std::size_t anIndex = static_cast<std::size_t> (aSlot.Hash) & aMask;
      while (aSlots[anIndex].Entry) {
        anIndex = (anIndex + 1) & aMask;
      }
      aSlots[anIndex] = aSlot;
    }
  }
  mySlots.swap (aSlots);
}

P21RM_ParseState::KeywordEntry& P21RM_ParseState::Lookup (boost::string_view theKeyword)
{
  return CurrentLane().Keywords.Lookup (theKeyword, myRegistry);
}

P21RM_ParseState::KeywordEntry& P21RM_ParseState::KeywordTable::Lookup (boost::string_view theKeyword,
                                                                         const P21RM_DriverRegistry* myRegistry)
{
  std::deque<KeywordEntry, Base_Allocator<KeywordEntry>>& myEntries = Entries;
  std::vector<Slot, Base_Allocator<Slot>>& mySlots = Slots;
  // Records of one type often come in runs.
  if (LastEntry && theKeyword == LastKeyword) {
    return *LastEntry;
  }
  if (2 * (myEntries.size() + 1) > mySlots.size()) {
    Grow();
  }
  const std::uint64_t aHash = HashKeyword (theKeyword);
  const std::size_t aMask = mySlots.size() - 1;
  std::size_t anIndex = static_cast<std::size_t> (aHash) & aMask;
  for (;; anIndex = (anIndex + 1) & aMask) {
    Slot& aSlot = mySlots[anIndex];
    if (!aSlot.Entry) {
      Texts.emplace_back (theKeyword.data(), theKeyword.size());
      const Base_String& aKey = Texts.back();
      KeywordEntry anEntry;
      anEntry.Keyword = boost::string_view (aKey.data(), aKey.size());
      if (myRegistry) {
        const auto aDriver = myRegistry->find (aKey);
        if (aDriver != myRegistry->end()) {
          anEntry.Driver = aDriver->second;
        }
      }
      myEntries.push_back (anEntry);
      aSlot.Hash = aHash;
      aSlot.Entry = &myEntries.back();
      break;
    }
    if (aSlot.Hash == aHash && aSlot.Entry->Keyword == theKeyword) {
      break;
    }
  }
  LastEntry = mySlots[anIndex].Entry;
  LastKeyword = LastEntry->Keyword;
  return *LastEntry;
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

namespace {

//! The index of the attribute at thePosition of a record's text [theBegin, theEnd),
//! and the nesting depth there: 0 at an attribute's start, more inside its value, -1
//! behind the record's closing parenthesis.
std::uint32_t AttributeIndex (const char* theBegin, const char* theEnd, const char* thePosition, int& theDepth)
{
  std::uint32_t anIndex = 0;
  int aDepth = 0;
  const char* aPos = theBegin;
  const char* const aStop = thePosition < theEnd ? thePosition : theEnd;
  while (aPos < aStop) {
    const char aChar = *aPos;
    if (aChar == '\'') {
      aPos = P21RM_Lexer::StringEnd (aPos + 1, aStop);
      if (aPos == aStop) {
        break;
      }
    } else if (aChar == '(') {
      ++aDepth;
    } else if (aChar == ')') {
      --aDepth;
    } else if (aChar == ',' && aDepth == 0) {
      ++anIndex;
    }
    ++aPos;
  }
  theDepth = aDepth;
  return anIndex;
}

}

void P21RM_ParseState::NoteLoss (const char* thePosition, LossKind theKind)
{
  Lane& aLane = CurrentLane();
  const P21RM_BaseDriver* const myRecordDriver = aLane.RecordDriver;
  const char* const myRecordBegin = aLane.RecordBegin;
  const char* const myRecordEnd = aLane.RecordEnd;
  const char*& myMissingRecord = aLane.MissingRecord;
  std::uint32_t& myMissingCount = aLane.MissingCount;
  std::vector<Loss, Base_Allocator<Loss>>& myLosses = aLane.Losses;
  if (!myRecordDriver || thePosition < myRecordBegin || thePosition > myRecordEnd) {
    return;
  }
  int aDepth = 0;
  std::uint32_t anIndex = AttributeIndex (myRecordBegin, myRecordEnd, thePosition, aDepth);
  if (aDepth < 0 || (thePosition == myRecordEnd && aDepth == 0)) {
    // The record ended: the values of the record, then the missing ones in turn.
    if (myMissingRecord != myRecordBegin) {
      myMissingRecord = myRecordBegin;
      myMissingCount = 0;
    }
    const bool isEmpty = myRecordBegin < myRecordEnd && *myRecordBegin == ')';
    anIndex = (isEmpty ? 0 : anIndex + 1) + myMissingCount++;
    myLosses.push_back (Loss {myRecordDriver, thePosition, anIndex, LossKind::Missing, false});
    return;
  }
  if (aDepth > 0) {
    theKind = theKind == LossKind::WrongClass ? LossKind::ElementWrongClass : LossKind::ElementUnreadable;
  }
  myLosses.push_back (Loss {myRecordDriver, thePosition, anIndex, theKind, false});
}

void P21RM_ParseState::SetSkippedKeywords (std::vector<std::pair<std::uint64_t, std::string>>&& theSkipped)
{
  mySkippedKeywords.clear();
  mySkippedKeywords.reserve (theSkipped.size());
  for (std::pair<std::uint64_t, std::string>& aSkipped : theSkipped) {
    mySkippedKeywords.emplace (aSkipped.first, std::move (aSkipped.second));
  }
}

const std::string* P21RM_ParseState::SkippedKeyword (std::uint64_t theNumber) const
{
  if (mySkippedKeywords.empty()) {
    return nullptr;
  }
  const auto aFound = mySkippedKeywords.find (theNumber);
  return aFound == mySkippedKeywords.end() ? nullptr : &aFound->second;
}

void P21RM_ParseState::NoteSkippedReference (const char* thePosition, const std::string& theKeyword)
{
  Lane& aLane = CurrentLane();
  if (!aLane.RecordDriver || thePosition < aLane.RecordBegin || thePosition > aLane.RecordEnd) {
    return;
  }
  int aDepth = 0;
  const std::uint32_t anIndex = AttributeIndex (aLane.RecordBegin, aLane.RecordEnd, thePosition, aDepth);
  if (aDepth == 0) {
    aLane.SkippedReferences.push_back (SkippedReference {aLane.RecordNumber, anIndex, &theKeyword});
  }
}

void P21RM_ParseState::NoteLongerRecord (const char* thePosition)
{
  Lane& aLane = CurrentLane();
  const P21RM_BaseDriver* const myRecordDriver = aLane.RecordDriver;
  const char* const myRecordBegin = aLane.RecordBegin;
  const char* const myRecordEnd = aLane.RecordEnd;
  if (!myRecordDriver || thePosition < myRecordBegin || thePosition > myRecordEnd) {
    return;
  }
  int aDepth = 0;
  const std::uint32_t anIndex = AttributeIndex (myRecordBegin, myRecordEnd, thePosition, aDepth);
  aLane.Losses.push_back (Loss {myRecordDriver, thePosition, anIndex, LossKind::Longer, false});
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
    myUndefinedReferences.fetch_add (1, std::memory_order_relaxed);
    return nullptr;
  }
  return aValue == THE_SKIPPED ? nullptr : reinterpret_cast<P21Schema_BaseEntity*> (aValue);
}

}
}
