#ifndef IFCSchema_MakeEntity_HeaderFile
#define IFCSchema_MakeEntity_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstring>

namespace mirol {
namespace internal {

//! Makes an instance of the schema class T with every attribute at its default
//! (strings and lists empty, optionals absent, handles null, numbers and enumerations 0),
//! rank 0, and returns the only handle to it. Throws std::bad_alloc when the memory
//! cannot be had. Some classes have it as an exported function of its own (declared
//! with the class).
template <typename T>
MIROLIFC_EXPORT boost::intrusive_ptr<T> MakeEntity()
{
  void* aMemory = T::operator new (sizeof (T));
  std::memset (aMemory, 0, sizeof (T));
  T* anEntity;
  try {
    anEntity = new (aMemory) T();
  } catch (...) {
    T::operator delete (aMemory);
    throw;
  }
  return boost::intrusive_ptr<T> (anEntity);
}

//! Makes an optional string attribute present and empty.
inline void AssignEmptyOptionalString (boost::optional<Base_String>& theAttribute)
{
  if (theAttribute) {
    theAttribute->clear();
  } else {
    theAttribute.emplace();
  }
}

}
}

#endif
