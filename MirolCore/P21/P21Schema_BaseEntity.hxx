#ifndef P21Schema_BaseEntity_HeaderFile
#define P21Schema_BaseEntity_HeaderFile

#include <Base_HandledObject.hxx>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace mirol {
namespace internal {

class P21Base_EntityVisitor;

//! An instance of a Part 21 schema: a handled object with a rank
//! (its instance number in a file, 0 while it has none).
class MIROLCORE_EXPORT P21Schema_BaseEntity : public Base_HandledObject
{
public:
  P21Schema_BaseEntity() noexcept : myRank (0) {}
  ~P21Schema_BaseEntity() override;

  virtual void Accept (P21Base_EntityVisitor& theVisitor, bool theWithSupertypes) const = 0;

  std::uint64_t Rank() const noexcept { return myRank; }
  void SetRank (std::uint64_t theRank) const noexcept { myRank = theRank; }

  //! The rank read, and the rank replaced by theRank (answering the one it held), each as
  //! one atomic step: for walks that mark the entities they meet on several threads at once.
  std::uint64_t AtomicRank() const noexcept { return __atomic_load_n (&myRank, __ATOMIC_RELAXED); }
  std::uint64_t ExchangeRank (std::uint64_t theRank) const noexcept
  {
    return __atomic_exchange_n (&myRank, theRank, __ATOMIC_RELAXED);
  }

private:
  mutable std::uint64_t myRank;
};

using P21Schema_EntityHandle = boost::intrusive_ptr<P21Schema_BaseEntity>;

}
}

#endif
