#ifndef IFCBase_IncAllocator_HeaderFile
#define IFCBase_IncAllocator_HeaderFile

#include <NCollection_IncAllocator.hxx>
#include <Standard_Failure.hxx>

#include <cstddef>
#include <limits>
#include <new>

namespace mirol {
namespace internal {

//! Standard allocator over a shared Open CASCADE incremental allocator.
//! Every copy and rebound copy holds the same allocator by handle; storage is
//! only given back when the last handle goes (individual frees do nothing).
//! A failed allocation raises std::bad_alloc.
template <typename T>
class IFCBase_IncAllocator
{
public:
  using value_type = T;
  using pointer = T*;
  using const_pointer = const T*;
  using reference = T&;
  using const_reference = const T&;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using propagate_on_container_copy_assignment = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  template <typename U> struct rebind { using other = IFCBase_IncAllocator<U>; };

  explicit IFCBase_IncAllocator (const Handle(NCollection_IncAllocator)& theAllocator) noexcept
  : myAllocator (theAllocator) {}

  template <typename U>
  IFCBase_IncAllocator (const IFCBase_IncAllocator<U>& theOther) noexcept
  : myAllocator (theOther.Allocator()) {}

  T* allocate (std::size_t theCount)
  {
    if (theCount > std::numeric_limits<std::size_t>::max() / sizeof (T)) {
      throw std::bad_alloc();
    }
    void* aPtr = nullptr;
    try {
      aPtr = myAllocator->Allocate (theCount * sizeof (T));
    } catch (const Standard_Failure&) {
      throw std::bad_alloc();
    }
    if (!aPtr) {
      throw std::bad_alloc();
    }
    return static_cast<T*> (aPtr);
  }

  void deallocate (T* thePtr, std::size_t) noexcept { myAllocator->Free (thePtr); }

  size_type max_size() const noexcept { return std::numeric_limits<std::size_t>::max() / sizeof (T); }

  const Handle(NCollection_IncAllocator)& Allocator() const noexcept { return myAllocator; }

  template <typename U>
  bool operator== (const IFCBase_IncAllocator<U>& theOther) const noexcept
  {
    return myAllocator == theOther.Allocator();
  }
  template <typename U>
  bool operator!= (const IFCBase_IncAllocator<U>& theOther) const noexcept
  {
    return !(*this == theOther);
  }

private:
  Handle(NCollection_IncAllocator) myAllocator;
};

//! Block size of the incremental allocators of the entity model and of the visitors.
constexpr std::size_t IFCBase_IncAllocatorBlockSize = 24600;

}
}

#endif
