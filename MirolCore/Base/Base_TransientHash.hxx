#ifndef Base_TransientHash_HeaderFile
#define Base_TransientHash_HeaderFile

#include <Standard_Handle.hxx>

#include <cstddef>
#include <functional>

namespace mirol {
namespace internal {

//! Hashes an Open CASCADE handle (a type descriptor or any transient) by the address it holds.
struct Base_TransientHash
{
  template <class T>
  std::size_t operator() (const opencascade::handle<T>& theHandle) const noexcept
  {
    return std::hash<const void*>() (theHandle.get());
  }
};

//! Equality of Open CASCADE handles by identity.
struct Base_TransientEqual
{
  template <class T>
  bool operator() (const opencascade::handle<T>& theLeft, const opencascade::handle<T>& theRight) const noexcept
  {
    return theLeft.get() == theRight.get();
  }
};

}
}

#endif
