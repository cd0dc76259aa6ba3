#ifndef P21RM_Parser_HeaderFile
#define P21RM_Parser_HeaderFile

#include <P21RM_BaseParser.hxx>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace mirol {
namespace internal {

//! The parser of the schema whose entity model is M.
//!
//! M provides the insertion hook
//!   void InsertParsedEntity (std::uint64_t theRank, const P21Schema_EntityHandle& theEntity);
//! which Parse calls once for every instance that it created, in file order, with
//! the instance's number as rank (ranks are distinct: of duplicate numbers the
//! first instance wins). Its attributes are read when the hook is called. The
//! handle is passed as an rvalue: a model with an overload taking
//!   P21Schema_EntityHandle&&
//! takes it over without touching the instance's count.
//! A model may also provide
//!   void ReserveParsedEntities (std::uint64_t theLargestRank, std::size_t theCount);
//! which Parse calls once before the first insertion, and, for the parallel read,
//!   bool BeginParsedEntities (std::uint64_t theLargestRank, std::size_t theCount);
//!   bool InsertParsedEntityConcurrently (std::uint64_t theRank, P21Schema_EntityHandle&& theEntity);
//!   void EndParsedEntities (std::size_t theCount);
//! When BeginParsedEntities (called instead of ReserveParsedEntities) answers true, the
//! instances are entered through InsertParsedEntityConcurrently from the reading threads,
//! in no particular order, as soon as their attributes are read (distinct ranks up to
//! theLargestRank; true when entered, the handle then taken over); EndParsedEntities
//! follows with the number entered, also when the parse ends early, before the rest is
//! entered through InsertParsedEntity.
//!
//! and, to learn what the references to skipped records (no driver) named,
//!   void NoteSkippedReference (std::uint64_t theRank, std::uint32_t theIndex, const std::string& theKeyword);
//! which Parse calls after the instances are entered, once per attribute (not list
//! element) of instance theRank that named a skipped record of theKeyword.
//!
//! The schema module defines the three static operations as explicit
//! specialisations for its M and declares them before any use.
template <typename M>
class P21RM_Parser : public P21RM_BaseParser
{
public:
  P21RM_Parser (std::shared_ptr<M> theModel, std::shared_ptr<Base_ReaderParametersImpl> theParameters)
    : P21RM_BaseParser (Bind(), std::move (theModel), std::move (theParameters), &Insert)
  {
    SetReserver (ReserverOf<M> (0));
    SetSkippedReferenceNoter (SkippedReferenceNoterOf<M> (0));
    SetConcurrentInserter (ConcurrentInserterOf<M> (0));
  }

  //! The model that the parse fills.
  std::shared_ptr<M> Model() const noexcept { return std::static_pointer_cast<M> (UntypedModel()); }
  M* ModelPointer() const noexcept { return static_cast<M*> (UntypedModel().get()); }

private:
  static const P21RM_DriverRegistry& GetDrivers();
  static const Base_String& GetFormatName();
  static const std::vector<Base_String, Base_Allocator<Base_String>>& GetCombinedBases();

  static Bindings Bind()
  {
    Bindings aBindings;
    aBindings.FormatName = &GetFormatName();
    aBindings.Registry = &GetDrivers();
    aBindings.CombinedBases = &GetCombinedBases();
    return aBindings;
  }

  template <typename T>
  static auto ReserverOf (int) -> decltype (std::declval<T&>().ReserveParsedEntities (std::uint64_t(), std::size_t()),
                                            Reserver())
  {
    return [] (void* theModel, std::uint64_t theLargestRank, std::size_t theCount) {
      static_cast<T*> (theModel)->ReserveParsedEntities (theLargestRank, theCount);
    };
  }
  template <typename T>
  static Reserver ReserverOf (long)
  {
    return nullptr;
  }

  template <typename T>
  static auto SkippedReferenceNoterOf (int)
    -> decltype (std::declval<T&>().NoteSkippedReference (std::uint64_t(), std::uint32_t(), std::string()),
                 SkippedReferenceNoter())
  {
    return [] (void* theModel, std::uint64_t theRank, std::uint32_t theIndex, const std::string& theKeyword) {
      static_cast<T*> (theModel)->NoteSkippedReference (theRank, theIndex, theKeyword);
    };
  }
  template <typename T>
  static SkippedReferenceNoter SkippedReferenceNoterOf (long)
  {
    return nullptr;
  }

  template <typename T>
  static auto ConcurrentInserterOf (int)
    -> decltype (std::declval<T&>().BeginParsedEntities (std::uint64_t(), std::size_t()),
                 std::declval<T&>().InsertParsedEntityConcurrently (std::uint64_t(), P21Schema_EntityHandle()),
                 std::declval<T&>().EndParsedEntities (std::size_t()), ConcurrentInserter())
  {
    ConcurrentInserter anInserter;
    anInserter.Begin = [] (void* theModel, std::uint64_t theLargestRank, std::size_t theCount) -> bool {
      return static_cast<T*> (theModel)->BeginParsedEntities (theLargestRank, theCount);
    };
    anInserter.Insert = [] (void* theModel, std::uint64_t theRank, P21Schema_EntityHandle& theEntity) -> bool {
      return static_cast<T*> (theModel)->InsertParsedEntityConcurrently (theRank, std::move (theEntity));
    };
    anInserter.End = [] (void* theModel, std::size_t theCount) {
      static_cast<T*> (theModel)->EndParsedEntities (theCount);
    };
    return anInserter;
  }
  template <typename T>
  static ConcurrentInserter ConcurrentInserterOf (long)
  {
    return ConcurrentInserter();
  }

  static void Insert (void* theModel, std::uint64_t theRank, P21Schema_EntityHandle& theEntity)
  {
    static_cast<M*> (theModel)->InsertParsedEntity (theRank, std::move (theEntity));
  }
};

}
}

#endif
