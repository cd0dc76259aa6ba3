/*
 * Sets up an empty set of visited addresses whose storage comes from an incremental allocator of
 * its own.
 */
#include <IFCBase_UniqueEntityVisitor.hxx>

namespace mirol {
namespace internal {

IFCBase_UniqueEntityVisitor::IFCBase_UniqueEntityVisitor()
: myVisited (8, VisitedSet::hasher(), VisitedSet::key_equal(),
             VisitedSet::allocator_type (new NCollection_IncAllocator (IFCBase_IncAllocatorBlockSize)))
{
  myVisited.max_load_factor (1.0f);
}

}
}
