#ifndef IFCBIM_EntityMap_HeaderFile
#define IFCBIM_EntityMap_HeaderFile

#include <Base_Allocator.hxx>
#include <Base_String.hxx>
#include <IFCBase_AddressMap.hxx>
#include <IFCSchema_BaseEntity.hxx>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace mirol {
namespace internal {

//! A counted handle of an entity, the key of the conversion's maps.
using IFCBIM_EntityHandle = boost::intrusive_ptr<const IFCSchema_BaseEntity>;

//! A map from entities to values that keeps the first value stored under a key, is
//! looked up by the entity's address (a flat hash index) and iterates in the order of
//! insertion (so two conversions of one file give the same order).
template <typename V>
class IFCBIM_EntityMap
{
public:
  using Entry = std::pair<IFCBIM_EntityHandle, V>;
  using Entries = Base_Vector<Entry>;

  //! Stores theValue under theEntity unless the key is present; answers the value held
  //! and whether it was stored.
  std::pair<V*, bool> Insert (const IFCSchema_BaseEntity& theEntity, V theValue)
  {
    const auto aResult = myIndex.Insert (&theEntity, myEntries.size());
    if (!aResult.second) {
      return {&myEntries[*aResult.first].second, false};
    }
    myEntries.emplace_back (IFCBIM_EntityHandle (&theEntity), std::move (theValue));
    return {&myEntries.back().second, true};
  }

  //! The value held under theEntity, null when none (or theEntity is null).
  V* Find (const IFCSchema_BaseEntity* theEntity) noexcept
  {
    const std::size_t* anIndex = theEntity ? myIndex.Find (theEntity) : nullptr;
    return anIndex ? &myEntries[*anIndex].second : nullptr;
  }
  const V* Find (const IFCSchema_BaseEntity* theEntity) const noexcept
  {
    const std::size_t* anIndex = theEntity ? myIndex.Find (theEntity) : nullptr;
    return anIndex ? &myEntries[*anIndex].second : nullptr;
  }

  //! The value under theEntity, made by default first when none is held.
  V& operator[] (const IFCSchema_BaseEntity& theEntity) { return *Insert (theEntity, V()).first; }

  const Entries& Items() const noexcept { return myEntries; }
  Entries& Items() noexcept { return myEntries; }
  std::size_t Size() const noexcept { return myEntries.size(); }
  bool Empty() const noexcept { return myEntries.empty(); }

private:
  Entries myEntries;
  IFCBase_AddressMap<std::size_t> myIndex;
};

}
}

#endif
