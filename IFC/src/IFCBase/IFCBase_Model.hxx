#ifndef IFCBase_Model_HeaderFile
#define IFCBase_Model_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_IncAllocator.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <memory>

namespace mirol {
namespace internal {

class IFCBase_EntityVisitor;

//! One entry of the entity model: the key the reader gives it (the instance
//! number) and the handle that keeps the entity alive.
struct IFCBase_ModelEntry
{
  IFCBase_ModelEntry (std::uint64_t theKey, boost::intrusive_ptr<P21Schema_BaseEntity> theEntity) noexcept
  : Key (theKey), Entity (std::move (theEntity)) {}

  std::uint64_t Key;
  boost::intrusive_ptr<P21Schema_BaseEntity> Entity;
};

//! The entity model of one IFC file: owns a handle to every instance read from
//! the file's DATA section. Filled by the core's Part 21 parser, read-only afterwards.
class MIROLIFC_EXPORT IFCBase_Model
{
  struct ConstructionKey {};

public:
  using EntityIndex = boost::multi_index_container<
    IFCBase_ModelEntry,
    boost::multi_index::indexed_by<
      boost::multi_index::hashed_unique<
        boost::multi_index::member<IFCBase_ModelEntry, std::uint64_t, &IFCBase_ModelEntry::Key>>,
      boost::multi_index::ordered_unique<
        boost::multi_index::member<IFCBase_ModelEntry, std::uint64_t, &IFCBase_ModelEntry::Key>>>,
    IFCBase_IncAllocator<IFCBase_ModelEntry>>;

  //! The index the conversions walk: by instance number.
  using OrderedIndex = EntityIndex::nth_index<1>::type;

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

  //! The entries in the order in which the conversions walk them.
  const OrderedIndex& Entities() const noexcept { return myWalkIndex.get<1>(); }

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

  EntityIndex& myIndex;
  EntityIndex myEntities;
  EntityIndex& myWalkIndex;
  EntityIndex& myFillIndex;
};

}
}

#endif
