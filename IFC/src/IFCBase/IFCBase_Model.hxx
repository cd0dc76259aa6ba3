#ifndef IFCBase_Model_HeaderFile
#define IFCBase_Model_HeaderFile

#include <Base_Allocator.hxx>
#include <IFCBase_Export.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mirol {
namespace internal {

class IFCBase_EntityVisitor;

//! One entry of the entity model: the key the reader gives it (the instance
//! number) and the handle that keeps the entity alive.
struct IFCBase_ModelEntry
{
  IFCBase_ModelEntry() noexcept : Key (0) {}
  IFCBase_ModelEntry (std::uint64_t theKey, boost::intrusive_ptr<P21Schema_BaseEntity> theEntity) noexcept
  : Key (theKey), Entity (std::move (theEntity)) {}

  std::uint64_t Key;
  boost::intrusive_ptr<P21Schema_BaseEntity> Entity;
};

//! The entries of a model by key, walked in key order. Dense keys (the instance
//! numbers of a file: the largest at most twice the count plus 1024) sit in a vector
//! indexed by key, one slot of two words per number; sparse keys in an ordered map.
//! The form follows the keys as they come: dense to sparse when a key would leave
//! too many slots empty, back when the map has become dense again.
class MIROLIFC_EXPORT IFCBase_ModelIndex
{
  using SparseMap = std::map<std::uint64_t, IFCBase_ModelEntry, std::less<std::uint64_t>,
                             Base_Allocator<std::pair<const std::uint64_t, IFCBase_ModelEntry>>>;

public:
  using value_type = IFCBase_ModelEntry;
  using size_type = std::size_t;
  using key_type = std::uint64_t;

  //! A bidirectional iterator over the entries in key order.
  class const_iterator
  {
  public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = IFCBase_ModelEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = const IFCBase_ModelEntry*;
    using reference = const IFCBase_ModelEntry&;

    const_iterator() noexcept = default;

    reference operator*() const noexcept { return myIndex->myIsDense ? *myDense : mySparse->second; }
    pointer operator->() const noexcept { return &**this; }

    const_iterator& operator++() noexcept
    {
      if (myIndex->myIsDense) {
        const IFCBase_ModelEntry* const anEnd = myIndex->myDense.data() + myIndex->myDense.size();
        do {
          ++myDense;
        } while (myDense != anEnd && !myDense->Entity);
      } else {
        ++mySparse;
      }
      return *this;
    }
    const_iterator operator++ (int) noexcept
    {
      const_iterator aCopy = *this;
      ++*this;
      return aCopy;
    }
    const_iterator& operator--() noexcept
    {
      if (myIndex->myIsDense) {
        do {
          --myDense;
        } while (!myDense->Entity);
      } else {
        --mySparse;
      }
      return *this;
    }
    const_iterator operator-- (int) noexcept
    {
      const_iterator aCopy = *this;
      --*this;
      return aCopy;
    }

    bool operator== (const const_iterator& theOther) const noexcept
    {
      return myIndex->myIsDense ? myDense == theOther.myDense : mySparse == theOther.mySparse;
    }
    bool operator!= (const const_iterator& theOther) const noexcept { return !(*this == theOther); }

  private:
    friend class IFCBase_ModelIndex;
    const IFCBase_ModelIndex* myIndex = nullptr;
    const IFCBase_ModelEntry* myDense = nullptr;
    SparseMap::const_iterator mySparse;
  };
  using iterator = const_iterator;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;
  using reverse_iterator = const_reverse_iterator;

  IFCBase_ModelIndex() = default;
  IFCBase_ModelIndex (const IFCBase_ModelIndex&) = delete;
  IFCBase_ModelIndex& operator= (const IFCBase_ModelIndex&) = delete;

  size_type size() const noexcept { return myCount; }
  bool empty() const noexcept { return myCount == 0; }

  const_iterator begin() const noexcept;
  const_iterator end() const noexcept;
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator (end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator (begin()); }

  //! The entry of theKey, end() when there is none.
  const_iterator find (key_type theKey) const noexcept;
  size_type count (key_type theKey) const noexcept { return find (theKey) == end() ? 0 : 1; }

  //! Enters theEntity under theKey; false (index unchanged) when theKey is taken.
  bool Insert (key_type theKey, const boost::intrusive_ptr<P21Schema_BaseEntity>& theEntity)
  {
    boost::intrusive_ptr<P21Schema_BaseEntity> aCopy (theEntity);
    return Insert (theKey, std::move (aCopy));
  }
  //! The same, taking the handle over (theEntity is left empty unless the key is taken).
  bool Insert (key_type theKey, boost::intrusive_ptr<P21Schema_BaseEntity>&& theEntity);

  //! Makes room for theCount entries with keys up to theLargestKey (a hint).
  void Reserve (key_type theLargestKey, size_type theCount);

  //! Concurrent entering: when BeginConcurrent answers true (the keys are dense enough
  //! for the vector), InsertConcurrent may be called from several threads at once for
  //! distinct keys up to theLargestKey, and nothing else until EndConcurrent gives the
  //! number of entries that InsertConcurrent entered.
  bool BeginConcurrent (key_type theLargestKey, size_type theCount);
  //! False (theEntity kept) when theKey is taken or beyond the keys begun with.
  bool InsertConcurrent (key_type theKey, boost::intrusive_ptr<P21Schema_BaseEntity>&& theEntity) noexcept
  {
    if (theKey >= myDense.size()) {
      return false;
    }
    IFCBase_ModelEntry& aSlot = myDense[static_cast<std::size_t> (theKey)];
    if (aSlot.Entity) {
      return false;
    }
    aSlot.Key = theKey;
    aSlot.Entity = std::move (theEntity);
    return true;
  }
  void EndConcurrent (size_type theCount) noexcept { myCount += theCount; }

  //! Whether the keys sit in the vector indexed by key.
  bool IsDense() const noexcept { return myIsDense; }

  //! Releases every entry, in key order.
  void Clear() noexcept;

private:
  const_iterator MakeDense (const IFCBase_ModelEntry* thePosition) const noexcept
  {
    const_iterator anIt;
    anIt.myIndex = this;
    anIt.myDense = thePosition;
    return anIt;
  }
  const_iterator MakeSparse (SparseMap::const_iterator thePosition) const noexcept
  {
    const_iterator anIt;
    anIt.myIndex = this;
    anIt.mySparse = thePosition;
    return anIt;
  }
  static bool IsDenseFor (key_type theLargest, size_type theCount) noexcept
  {
    return theLargest <= 2 * static_cast<key_type> (theCount) + 1024;
  }
  void ToSparse();
  void ToDense();

  std::vector<IFCBase_ModelEntry, Base_Allocator<IFCBase_ModelEntry>> myDense; //!< slot = key
  SparseMap mySparse;
  size_type myCount = 0;
  size_type myNextDenseCheck = 1024; //!< the map size at which the dense form is tried again
  bool myIsDense = true;
};

//! The entity model of one IFC file: owns a handle to every instance read from
//! the file's DATA section. Filled by the core's Part 21 parser, read-only afterwards.
class MIROLIFC_EXPORT IFCBase_Model
{
  struct ConstructionKey {};

public:
  using EntityIndex = IFCBase_ModelIndex;

  //! The index the conversions walk: by instance number.
  using OrderedIndex = IFCBase_ModelIndex;

  //! A new, empty model.
  static std::shared_ptr<IFCBase_Model> MakeModel();

  explicit IFCBase_Model (ConstructionKey);
  IFCBase_Model (const IFCBase_Model&) = delete;
  IFCBase_Model& operator= (const IFCBase_Model&) = delete;

  //! Frees every instance that nothing outside the model still holds, reference
  //! cycles included; instances still reachable from outside keep their references.
  ~IFCBase_Model();

  //! Entering point of the core Part 21 parser (P21RM_Parser): enters theEntity under theRank.
  //! Answers false (and leaves the model unchanged) when theRank is taken or theEntity is null.
  bool InsertParsedEntity (std::uint64_t theRank, const boost::intrusive_ptr<P21Schema_BaseEntity>& theEntity);
  //! The same, taking the handle over (theEntity is left empty unless the model declines it).
  bool InsertParsedEntity (std::uint64_t theRank, boost::intrusive_ptr<P21Schema_BaseEntity>&& theEntity);

  //! Called by the parser before the first insertion: room for theCount entries up to theLargestRank.
  void ReserveParsedEntities (std::uint64_t theLargestRank, std::size_t theCount)
  {
    myEntities.Reserve (theLargestRank, theCount);
  }

  //! The parallel read's entering (P21RM_Parser): when BeginParsedEntities answers true
  //! (dense ranks), the reading threads enter distinct ranks up to theLargestRank at once
  //! through InsertParsedEntityConcurrently (false, model unchanged, for a taken rank or a
  //! null handle), and EndParsedEntities gives the number entered.
  bool BeginParsedEntities (std::uint64_t theLargestRank, std::size_t theCount)
  {
    return myEntities.BeginConcurrent (theLargestRank, theCount);
  }
  bool InsertParsedEntityConcurrently (std::uint64_t theRank, boost::intrusive_ptr<P21Schema_BaseEntity>&& theEntity) noexcept
  {
    return theEntity && myEntities.InsertConcurrent (theRank, std::move (theEntity));
  }
  void EndParsedEntities (std::size_t theCount) noexcept { myEntities.EndConcurrent (theCount); }

  //! Called by the parser after the entering: attribute theIndex (from 0) of instance
  //! theRank named a record of theKeyword that the parse skipped (no driver for it), so
  //! that the attribute reads as null.
  void NoteSkippedReference (std::uint64_t theRank, std::uint32_t theIndex, const std::string& theKeyword)
  {
    mySkippedReferences.emplace (std::make_pair (theRank, theIndex), theKeyword);
  }

  //! The keyword of the skipped record that attribute theIndex of instance theRank named;
  //! null when the attribute named no skipped record.
  const std::string* SkippedReference (std::uint64_t theRank, std::uint32_t theIndex) const
  {
    const auto aFound = mySkippedReferences.find (std::make_pair (theRank, theIndex));
    return aFound == mySkippedReferences.end() ? nullptr : &aFound->second;
  }

  //! The entries in the order in which the conversions walk them.
  const OrderedIndex& Entities() const noexcept { return myEntities; }

  //! Lets theVisitor visit every entity, with supertypes, in the order of Entities().
  //! Reference cycles are cut where they close; answers false (with a log line) when
  //! the nesting of the graph exceeds the walk depth limit (the walk stops there).
  bool Walk (IFCBase_EntityVisitor& theVisitor) const;

private:
  friend class IFCBase_ModelTestAccess;

  //! True for an IfcConnectedFaceSet or one of its subclasses.
  bool IsRoot (const P21Schema_BaseEntity& theEntity) const;

  //! Clears the references of the instances that would otherwise keep each other alive.
  void ReleaseUnheldCycles() noexcept;

  EntityIndex myEntities;
  std::map<std::pair<std::uint64_t, std::uint32_t>, std::string> mySkippedReferences;
};

}
}

#endif
