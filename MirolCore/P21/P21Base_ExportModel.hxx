#ifndef P21Base_ExportModel_HeaderFile
#define P21Base_ExportModel_HeaderFile

#include <Base_String.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <cstddef>
#include <utility>

namespace mirol {
namespace internal {

//! The numbered instances of one file to write: an append-only list in which
//! entry i (counting from 1) is the entity whose rank is i.
//! Holds a handle to every entry, so the entities live as long as the model.
class P21Base_ExportModel
{
public:
  using Container = Base_Vector<P21Schema_EntityHandle>;
  using const_iterator = Container::const_iterator;

  //! Appends an entity at the end; its position is Size() afterwards.
  void Append (P21Schema_EntityHandle theEntity) { myEntities.push_back (std::move (theEntity)); }

  //! Replaces every entry by those of theEntities, in order (for a list filled on several
  //! threads at once).
  void Assign (Container theEntities) noexcept { myEntities = std::move (theEntities); }

  //! Gives the entries away, leaving the model empty (for releasing them on several threads).
  Container TakeEntries() noexcept { return std::move (myEntities); }

  std::size_t Size() const noexcept { return myEntities.size(); }

  //! The entry at position theIndex, counting from 1.
  const P21Schema_EntityHandle& Entity (std::size_t theIndex) const { return myEntities[theIndex - 1]; }

  const_iterator begin() const noexcept { return myEntities.begin(); }
  const_iterator end() const noexcept { return myEntities.end(); }

private:
  Container myEntities;
};

}
}

#endif
