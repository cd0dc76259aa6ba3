#ifndef ModelData_BaseObject_HeaderFile
#define ModelData_BaseObject_HeaderFile

#include <Base_Export.hxx>
#include <Base_PublicObject.hxx>
#include <Base_UTF16String.hxx>

#include <cstdint>
#include <memory>

namespace mirol {

//! Identifies the class of a model object; compare TypeId() with a class's GetTypeId().
using ModelData_TypeId = std::uintptr_t;

namespace internal {

//! The content of every named model object. An object exists from its construction on,
//! but counts as null until a setter or adder has run on it.
class MIROLCORE_EXPORT ModelData_BaseObjectImpl : public Base_PublicObjectImpl
{
public:
  ModelData_BaseObjectImpl();
  ~ModelData_BaseObjectImpl() override;

  bool IsEmptyObject() const noexcept override { return !myIsFilled; }
  virtual ModelData_TypeId TypeId() const noexcept = 0;

  const Base_UTF16String& Name() const noexcept { return myName; }
  void SetName (const Base_UTF16String& theName)
  {
    myName = theName;
    MarkFilled();
  }

  //! Called by every setter and adder: the object is no longer null.
  void MarkFilled() noexcept { myIsFilled = true; }

private:
  Base_UTF16String myName;
  bool myIsFilled;
};

}

//! Base of the named model objects (BIM objects, materials, property tables). Copies share
//! one object; == compares identity. A handle of a concrete class made by its default
//! constructor holds a new object that is null (IsNull) until something is set or added;
//! a handle of an abstract class made by default, a failed downcast or a failed look-up
//! holds no object and is null too.
class MIROLCORE_EXPORT ModelData_BaseObject : public Base_PublicObject
{
public:
  //! A handle without object.
  ModelData_BaseObject() = default;

  //! The object's name; empty for a handle without object.
  const Base_UTF16String& Name() const noexcept;
  //! Sets the name (also the empty text): the object is no longer null.
  void SetName (const Base_UTF16String& theName);

  //! The class of the object; 0 for a handle without object.
  ModelData_TypeId TypeId() const noexcept;
  static ModelData_TypeId GetTypeId() noexcept;

protected:
  explicit ModelData_BaseObject (std::shared_ptr<internal::Base_PublicObjectImpl> theImpl) noexcept
    : Base_PublicObject (std::move (theImpl))
  {
  }

  //! theObject's implementation when it is an I, else none.
  template <class I>
  static std::shared_ptr<internal::Base_PublicObjectImpl> CastImpl (const Base_PublicObject& theObject) noexcept
  {
    const std::shared_ptr<internal::Base_PublicObjectImpl>& anImpl = theObject.SharedImpl();
    return dynamic_cast<I*> (anImpl.get()) ? anImpl : std::shared_ptr<internal::Base_PublicObjectImpl>();
  }

  internal::ModelData_BaseObjectImpl* BaseImpl() const noexcept
  {
    return static_cast<internal::ModelData_BaseObjectImpl*> (SharedImpl().get());
  }
};

}

//! Declarations that every model object class has: the downcast constructor (a handle
//! without object when theObject is of another class), CompareType and GetTypeId.
#define MODELDATA_OBJECT_CLASS(Class, Base)                                                 \
public:                                                                                     \
  explicit Class (const Base_PublicObject& theObject) noexcept;                             \
  static bool CompareType (const Base_PublicObject& theObject) noexcept;                    \
  static ModelData_TypeId GetTypeId() noexcept;                                             \
                                                                                            \
protected:                                                                                  \
  explicit Class (std::shared_ptr<internal::Base_PublicObjectImpl> theImpl) noexcept        \
    : Base (std::move (theImpl))                                                            \
  {                                                                                         \
  }                                                                                         \
                                                                                            \
public:

//! Definitions matching MODELDATA_OBJECT_CLASS, Impl being the class's implementation.
#define MODELDATA_OBJECT_DEFINITION(Class, Impl)                                            \
  Class::Class (const Base_PublicObject& theObject) noexcept                                \
    : Class (CastImpl<Impl> (theObject))                                                    \
  {                                                                                         \
  }                                                                                         \
  bool Class::CompareType (const Base_PublicObject& theObject) noexcept                     \
  {                                                                                         \
    return dynamic_cast<const Impl*> (theObject.SharedImpl().get()) != nullptr;             \
  }                                                                                         \
  ModelData_TypeId Class::GetTypeId() noexcept                                              \
  {                                                                                         \
    static const char THE_ID = 0;                                                           \
    return reinterpret_cast<ModelData_TypeId> (&THE_ID);                                    \
  }

#endif
