#ifndef P21RM_ParseState_HeaderFile
#define P21RM_ParseState_HeaderFile

#include <Base_Allocator.hxx>
#include <Base_String.hxx>
#include <P21RM_DriverRegistry.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <boost/utility/string_view.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mirol {
namespace internal {

//! The state of one running parse that the attribute readers reach through the
//! context: the instance table (instance number to entity) and the keyword cache.
class P21RM_ParseState
{
public:
  //! What a keyword of the file resolves to, with the counts of what was dropped.
  struct KeywordEntry
  {
    boost::string_view Keyword;
    const P21RM_BaseDriver* Driver = nullptr;
    std::uint64_t SkippedRecords = 0;     //!< records without a driver
    std::uint64_t SkippedValues = 0;      //!< typed values without a driver inside selects
  };

  explicit P21RM_ParseState (const P21RM_DriverRegistry* theRegistry);
  ~P21RM_ParseState();

  P21RM_ParseState (const P21RM_ParseState&) = delete;
  P21RM_ParseState& operator= (const P21RM_ParseState&) = delete;

  //! The entry of theKeyword. theKeyword must stay valid for the whole parse
  //! (it points into the file's buffer); strings are built only on first sight.
  //! Inside a lane (LaneScope) the lane's own table answers.
  KeywordEntry& Lookup (boost::string_view theKeyword);

  //! Sizes the instance table for numbers up to theMaxNumber and about theCount
  //! instances: a vector indexed by number when dense enough, a hash map otherwise.
  void PrepareTable (std::uint64_t theMaxNumber, std::size_t theCount);

  //! Enters instance theNumber (a null entity marks an instance that is skipped).
  //! False when the number is already taken; the table is then unchanged.
  bool Define (std::uint64_t theNumber, P21Schema_BaseEntity* theEntity);

  //! Whether the instance table is the vector indexed by number (PrepareTable decides).
  bool IsDense() const noexcept { return myIsDense; }

  //! The concurrent form of Define for a dense table, in three steps with a barrier
  //! between them: every record claims its number with its place in the file
  //! (Claim, on any thread), the first place wins (IsClaimedBy), and each winner
  //! enters its entity (Settle, on any thread). theNumber must be at most the
  //! largest number given to PrepareTable.
  void Claim (std::uint64_t theNumber, std::uint64_t theOrdinal) noexcept;
  bool IsClaimedBy (std::uint64_t theNumber, std::uint64_t theOrdinal) const noexcept
  {
    return myDense[static_cast<std::size_t> (theNumber)] == theOrdinal + THE_FIRST_ORDINAL;
  }
  void Settle (std::uint64_t theNumber, P21Schema_BaseEntity* theEntity) noexcept
  {
    myDense[static_cast<std::size_t> (theNumber)] =
      theEntity ? reinterpret_cast<std::uintptr_t> (theEntity) : THE_SKIPPED;
  }

  //! The entity of instance theNumber; null when it is skipped or not defined
  //! (the latter is counted).
  P21Schema_BaseEntity* Resolve (std::uint64_t theNumber);

  std::uint64_t UndefinedReferences() const noexcept { return myUndefinedReferences.load (std::memory_order_relaxed); }

  //! What became of a value that a reader could not take.
  enum class LossKind : std::uint8_t
  {
    Unreadable,        //!< a value of the attribute that does not read
    WrongClass,        //!< a reference to an instance of another class
    ElementUnreadable, //!< an element inside the attribute's value that does not read
    ElementWrongClass, //!< an element referring to an instance of another class
    Missing,           //!< the record ends before the attribute
    Longer             //!< the record holds values beyond its attribute list
  };

  //! One loss: the driver of the record, the attribute's index in the record, the kind.
  struct Loss
  {
    const P21RM_BaseDriver* Driver;
    const char* Position;
    std::uint32_t Index;
    LossKind Kind;
    bool IsOptional; //!< an optional member, left absent
  };

  //! The record whose attributes are being read (its text from behind '(' to behind ')'),
  //! and its instance number.
  void BeginRecord (const P21RM_BaseDriver* theDriver, const char* theBegin, const char* theEnd,
                    std::uint64_t theNumber = 0) noexcept
  {
    Lane& aLane = CurrentLane();
    aLane.RecordDriver = theDriver;
    aLane.RecordBegin = theBegin;
    aLane.RecordEnd = theEnd;
    aLane.RecordNumber = theNumber;
  }

  //! The keywords of the records that the parse skips (no driver), by instance number;
  //! set once, before attributes are read.
  void SetSkippedKeywords (std::vector<std::pair<std::uint64_t, std::string>>&& theSkipped);

  //! The keyword of skipped record theNumber; null for any other number.
  const std::string* SkippedKeyword (std::uint64_t theNumber) const;

  //! A reference of an attribute that names a skipped record (and so reads as null).
  struct SkippedReference
  {
    std::uint64_t Number;       //!< the referring record
    std::uint32_t Index;        //!< the attribute's index in it
    const std::string* Keyword; //!< of the record referred to
  };

  //! Notes that the reference at thePosition of the current record names a skipped record
  //! of theKeyword; only references that are whole attributes (not list elements) are kept.
  void NoteSkippedReference (const char* thePosition, const std::string& theKeyword);

  //! Every skipped reference noted, in file order.
  template <typename Function>
  void ForEachSkippedReference (Function theFunction) const
  {
    ForEachNoted (&Lane::SkippedReferences, theFunction);
  }

  //! Notes that the value at thePosition of the current record was not taken
  //! (Unreadable or WrongClass; the index and whether the value is an element, or
  //! missing because the record ended, follow from the position).
  void NoteLoss (const char* thePosition, LossKind theKind);

  //! Notes that the current record holds more values than were read, from thePosition on.
  void NoteLongerRecord (const char* thePosition);

  //! Marks the last loss as one of an optional member (left absent) when it was noted
  //! at or behind thePosition, where the member's value starts.
  void MarkLastLossOptional (const char* thePosition) noexcept
  {
    Lane& aLane = CurrentLane();
    if (!aLane.Losses.empty() && aLane.Losses.back().Position >= thePosition) {
      aLane.Losses.back().IsOptional = true;
    }
  }

  std::size_t LossCount() noexcept { return CurrentLane().Losses.size(); }
  //! Takes back the losses noted since LossCount() answered theCount.
  void DropLossesSince (std::size_t theCount) { CurrentLane().Losses.resize (theCount); }

  //! Every loss, in file order: those of the parse itself, then those of the lanes in turn.
  template <typename Function>
  void ForEachLoss (Function theFunction) const
  {
    ForEachNoted (&Lane::Losses, theFunction);
  }
  bool HasLosses() const noexcept;

  //! Adds theCount lanes to the parse and answers the index of the first: the
  //! per-thread state (current record, losses, keyword counts) of the parallel scan
  //! and of the parallel reading of the attributes. Lane first + i takes chunk i, so
  //! that the chunks' losses in turn are in file order.
  std::size_t AddLanes (std::size_t theCount);

  //! Forgets what lane theIndex met (the chunk of a scan that was not taken).
  void ClearLane (std::size_t theIndex);

  //! Binds lane theIndex to the calling thread while it lives.
  class LaneScope
  {
  public:
    LaneScope (P21RM_ParseState& theState, std::size_t theIndex) noexcept;
    ~LaneScope();
    LaneScope (const LaneScope&) = delete;
    LaneScope& operator= (const LaneScope&) = delete;

  private:
    const P21RM_ParseState* myOwner;
    void* myLane;
  };

  //! The text of the file; keywords inside it may be cached by Lookup.
  void SetText (const char* theBegin, const char* theEnd) noexcept
  {
    myTextBegin = theBegin;
    myTextEnd = theEnd;
  }
  bool HoldsText (boost::string_view theText) const noexcept
  {
    return theText.data() >= myTextBegin && theText.data() + theText.size() <= myTextEnd;
  }

  //! Every keyword met so far, in no particular order; a keyword that lanes met too
  //! comes once per lane (the counts of one keyword add up).
  template <typename Function>
  void ForEachKeyword (Function theFunction) const
  {
    for (const KeywordEntry& anEntry : myMain.Keywords.Entries) {
      theFunction (anEntry.Keyword, anEntry);
    }
    for (const std::unique_ptr<Lane>& aLane : myLanes) {
      for (const KeywordEntry& anEntry : aLane->Keywords.Entries) {
        theFunction (anEntry.Keyword, anEntry);
      }
    }
  }

private:
  //! A slot of the keyword table (open addressing, linear probing).
  struct Slot
  {
    std::uint64_t Hash = 0;
    KeywordEntry* Entry = nullptr;
  };

  //! A keyword table (open addressing, linear probing) with its entries. The
  //! keywords are copied on first sight, so that the table outlives the text.
  struct KeywordTable
  {
    std::deque<KeywordEntry, Base_Allocator<KeywordEntry>> Entries;
    std::deque<Base_String, Base_Allocator<Base_String>> Texts;
    std::vector<Slot, Base_Allocator<Slot>> Slots;
    boost::string_view LastKeyword;
    KeywordEntry* LastEntry = nullptr;

    KeywordEntry& Lookup (boost::string_view theKeyword, const P21RM_DriverRegistry* theRegistry);
    void Grow();
  };

  //! What one thread changes while it reads attributes.
  struct Lane
  {
    KeywordTable Keywords;
    const P21RM_BaseDriver* RecordDriver = nullptr;
    const char* RecordBegin = nullptr;
    const char* RecordEnd = nullptr;
    const char* MissingRecord = nullptr; //!< the record of the last missing value
    std::uint32_t MissingCount = 0;      //!< missing values noted for it
    std::vector<Loss, Base_Allocator<Loss>> Losses;
    std::uint64_t RecordNumber = 0;
    std::vector<SkippedReference, Base_Allocator<SkippedReference>> SkippedReferences;
  };

  //! The lane bound to the calling thread for this parse, the parse's own otherwise.
  Lane& CurrentLane() noexcept;

  //! Calls theFunction for every element of theList of the parse's own lane, then of the
  //! other lanes in turn.
  template <typename List, typename Function>
  void ForEachNoted (List Lane::*theList, Function& theFunction) const
  {
    for (const auto& anElement : myMain.*theList) {
      theFunction (anElement);
    }
    for (const std::unique_ptr<Lane>& aLane : myLanes) {
      for (const auto& anElement : (*aLane).*theList) {
        theFunction (anElement);
      }
    }
  }

  static std::uint64_t HashKeyword (boost::string_view theText) noexcept;

  //! Table slots: 0 undefined, 1 skipped, otherwise the entity's address.
  static constexpr std::uintptr_t THE_UNDEFINED = 0;
  static constexpr std::uintptr_t THE_SKIPPED = 1;
  //! Claimed slots hold the claiming record's place plus this while the table is settled.
  static constexpr std::uintptr_t THE_FIRST_ORDINAL = 2;

  const P21RM_DriverRegistry* myRegistry;
  const char* myTextBegin = nullptr;
  const char* myTextEnd = nullptr;
  Lane myMain;
  std::vector<std::unique_ptr<Lane>> myLanes;

  bool myIsDense = true;
  std::vector<std::uintptr_t, Base_Allocator<std::uintptr_t>> myDense;
  std::unordered_map<std::uint64_t, std::uintptr_t, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                     Base_Allocator<std::pair<const std::uint64_t, std::uintptr_t>>>
    mySparse;
  std::atomic<std::uint64_t> myUndefinedReferences {0};
  std::unordered_map<std::uint64_t, std::string> mySkippedKeywords;
};

}
}

#endif
