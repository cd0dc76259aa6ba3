#ifndef Base_SharedRecord_HeaderFile
#define Base_SharedRecord_HeaderFile

#include <Base_Allocator.hxx>

#include <memory>
#include <stdexcept>

namespace mirol {
namespace internal {

//! Shares a record allocated from the core allocator; the control block comes from it too.
//! On a failed control-block allocation the record is deleted and std::bad_alloc thrown.
template <typename T>
std::shared_ptr<T> Base_TakeShared (T* theRecord)
{
  if (!theRecord) {
    throw std::invalid_argument ("null record");
  }
  return std::shared_ptr<T> (theRecord, std::default_delete<T>(), Base_Allocator<T>());
}

//! A new default record and its control block in one core allocation.
template <typename T, typename... Args>
std::shared_ptr<T> Base_MakeShared (Args&&... theArgs)
{
  return std::allocate_shared<T> (Base_Allocator<T>(), std::forward<Args> (theArgs)...);
}

}
}

#endif
