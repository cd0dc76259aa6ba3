#ifndef Base_PublicObject_HeaderFile
#define Base_PublicObject_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>

#include <memory>

namespace mirol {

namespace internal {

//! Root of the implementations behind public handles.
class MIROLCORE_EXPORT Base_PublicObjectImpl : public Base_AllocatedObject
{
public:
  Base_PublicObjectImpl() = default;
  Base_PublicObjectImpl (const Base_PublicObjectImpl&) = delete;
  Base_PublicObjectImpl& operator= (const Base_PublicObjectImpl&) = delete;
  virtual ~Base_PublicObjectImpl();

  //! True while the object counts as null although it exists (see ModelData_BaseObject).
  virtual bool IsEmptyObject() const noexcept { return false; }
};

}

//! Base of the public handle classes: copies share one implementation, and
//! == compares the identity of the implementation.
class MIROLCORE_EXPORT Base_PublicObject
{
public:
  //! True when the handle holds no implementation, or one that has received nothing yet
  //! (the model objects: see ModelData_BaseObject).
  bool IsNull() const noexcept { return !myImpl || myImpl->IsEmptyObject(); }

  //! The implementation as I, or null when it is none.
  template <class I>
  I* Impl() const noexcept
  {
    return dynamic_cast<I*> (myImpl.get());
  }

  const std::shared_ptr<internal::Base_PublicObjectImpl>& SharedImpl() const noexcept { return myImpl; }

  bool operator== (const Base_PublicObject& theOther) const noexcept { return myImpl == theOther.myImpl; }
  bool operator!= (const Base_PublicObject& theOther) const noexcept { return myImpl != theOther.myImpl; }

protected:
  Base_PublicObject() = default;
  explicit Base_PublicObject (std::shared_ptr<internal::Base_PublicObjectImpl> theImpl) noexcept
    : myImpl (std::move (theImpl))
  {
  }
  Base_PublicObject (const Base_PublicObject&) = default;
  Base_PublicObject& operator= (const Base_PublicObject&) = default;
  ~Base_PublicObject() = default;

  void SetImpl (std::shared_ptr<internal::Base_PublicObjectImpl> theImpl) noexcept { myImpl = std::move (theImpl); }
  void SwapImpl (Base_PublicObject& theOther) noexcept { myImpl.swap (theOther.myImpl); }

private:
  std::shared_ptr<internal::Base_PublicObjectImpl> myImpl;
};

}

#endif
