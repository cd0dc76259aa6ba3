/*
 * Lets standard containers draw their memory from mirol_malloc and return it to mirol_free. The
 * allocator has no state, so any instance can free what another one allocated, and containers may
 * take over each other's buffers.
 */
#ifndef Base_Allocator_HeaderFile
#define Base_Allocator_HeaderFile

#include <Base_Memory.hxx>

#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>

namespace mirol {
namespace internal {

//! Standard allocator over mirol_malloc / mirol_free.
template <typename T>
class Base_Allocator
{
public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using propagate_on_container_move_assignment = std::true_type;
  using is_always_equal = std::true_type;

  template <typename U> struct rebind { using other = Base_Allocator<U>; };

  Base_Allocator() noexcept = default;
  // Containers need this to turn the allocator into one for their internal node type.
  template <typename U> Base_Allocator (const Base_Allocator<U>&) noexcept {}

  T* allocate (std::size_t n)
  {
    // Tested before multiplying: with 8-byte elements and a 64-bit size, n = 2^61 would wrap to 0
    // bytes.
    if (n > std::numeric_limits<std::size_t>::max() / sizeof (T)) {
      throw std::bad_alloc();
    }
    void* p = mirol_malloc (n * sizeof (T));
    if (!p) {
      throw std::bad_alloc();
    }
    return static_cast<T*> (p);
  }

  void deallocate (T* p, std::size_t) noexcept { mirol_free (p); }

  template <typename U> bool operator== (const Base_Allocator<U>&) const noexcept { return true; }
  template <typename U> bool operator!= (const Base_Allocator<U>&) const noexcept { return false; }
};

}
}

#endif
