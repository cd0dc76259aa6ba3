#ifndef ModelData_ObjectContent_HeaderFile
#define ModelData_ObjectContent_HeaderFile

#include <Base_PublicObject.hxx>

#include <stdexcept>
#include <string>

namespace mirol {
namespace internal {

//! The content of theObject as I, the implementation of the object's class; null for a
//! handle without object.
template <class I>
I* ModelData_ContentOf (const Base_PublicObject& theObject) noexcept
{
  return static_cast<I*> (theObject.SharedImpl().get());
}

//! The same where a handle without object is an error: std::logic_error "theClass: no object".
template <class I>
I& ModelData_Content (const Base_PublicObject& theObject, const char* theClass)
{
  I* anImpl = ModelData_ContentOf<I> (theObject);
  if (!anImpl) {
    throw std::logic_error (std::string (theClass) + ": no object");
  }
  return *anImpl;
}

}
}

#endif
