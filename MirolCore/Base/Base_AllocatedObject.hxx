#ifndef Base_AllocatedObject_HeaderFile
#define Base_AllocatedObject_HeaderFile

#include <Base_Memory.hxx>

#include <cstddef>
#include <new>

namespace mirol {
namespace internal {

//! Mixin giving a class operator new/delete over mirol_malloc/mirol_free.
//! A failed allocation throws std::bad_alloc. The placement forms stay available.
class Base_AllocatedObject
{
public:
  static void* operator new (std::size_t size)
  {
    void* p = mirol_malloc (size);
    if (!p) {
      throw std::bad_alloc();
    }
    return p;
  }
  static void* operator new[] (std::size_t size) { return operator new (size); }
  static void operator delete (void* p) noexcept { mirol_free (p); }
  static void operator delete[] (void* p) noexcept { mirol_free (p); }
  static void* operator new (std::size_t, void* where) noexcept { return where; }
  static void operator delete (void*, void*) noexcept {}
};

}
}

#endif
