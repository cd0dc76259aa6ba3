#ifndef ModelData_ContentIterator_HeaderFile
#define ModelData_ContentIterator_HeaderFile

#include <Base_PublicObject.hxx>

#include <cstddef>
#include <memory>
#include <utility>

namespace mirol {
namespace internal {

//! What an iterator over a list of an object's content keeps: the content, shared with the
//! object (of class Impl, the object's implementation), and the index of the next item. The
//! iterators of the model classes (HasNext / Next) derive from it.
template <typename Impl>
class ModelData_ContentIterator
{
protected:
  explicit ModelData_ContentIterator (std::shared_ptr<Base_PublicObjectImpl> theContent)
    : myContent (std::move (theContent)), myIndex (0)
  {
  }

  //! The content as the object's implementation; null for an object without content.
  const Impl* Content() const noexcept { return static_cast<const Impl*> (myContent.get()); }

  std::shared_ptr<Base_PublicObjectImpl> myContent;
  std::size_t myIndex;
};

}
}

#endif
