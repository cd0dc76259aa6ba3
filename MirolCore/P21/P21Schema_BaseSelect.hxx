/*
 * Wraps one reference-counted entity handle as a select value, where a null handle is the empty
 * state and storing a new handle releases the old one.
 */
#ifndef P21Schema_BaseSelect_HeaderFile
#define P21Schema_BaseSelect_HeaderFile

#include <P21Schema_BaseEntity.hxx>

namespace mirol {
namespace internal {

//! The value of a SELECT attribute: one entity handle, null when empty.
class P21Schema_BaseSelect
{
public:
  P21Schema_BaseSelect() = default;
  explicit P21Schema_BaseSelect (P21Schema_EntityHandle theEntity) : myEntity (std::move (theEntity)) {}

  const P21Schema_EntityHandle& Entity() const noexcept { return myEntity; }
  // Taken by value and moved in; passing null empties the select.
  void SetEntity (P21Schema_EntityHandle theEntity) { myEntity = std::move (theEntity); }
  bool IsEmpty() const noexcept { return !myEntity; }

private:
  P21Schema_EntityHandle myEntity;
};

}
}

#endif
