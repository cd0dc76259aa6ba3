#ifndef Base_HandledObject_HeaderFile
#define Base_HandledObject_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>

#include <atomic>
#include <cstdint>

namespace mirol {
namespace internal {

class Base_NoCopy
{
protected:
  Base_NoCopy() = default;
  Base_NoCopy (const Base_NoCopy&) = delete;
};

class Base_NoAssignment
{
protected:
  Base_NoAssignment() = default;
  Base_NoAssignment& operator= (const Base_NoAssignment&) = delete;
};

//! Reference-counted object held through boost::intrusive_ptr.
//! The count starts at 0; Delete() is called when the last handle is released.
class MIROLCORE_EXPORT Base_HandledObject : public Base_AllocatedObject,
                                            private Base_NoCopy,
                                            private Base_NoAssignment
{
public:
  Base_HandledObject() noexcept : myRefCount (0) {}
  virtual ~Base_HandledObject();

  //! Destroys the object; called when its count drops to zero.
  virtual void Delete() const;

  std::uint32_t RefCount() const noexcept { return myRefCount.load(); }

  void AddRef() const noexcept { myRefCount.fetch_add (1); }
  void Release() const
  {
    if (myRefCount.fetch_sub (1) == 1) {
      Destroy (this);
    }
  }

  //! Calls Delete() on an object whose count reached zero. Releases that happen
  //! while an object is being destroyed on this thread are queued and run after it,
  //! so destroying a long chain of objects needs no deep recursion.
  static void Destroy (const Base_HandledObject* theObject);

private:
  mutable std::atomic<std::uint32_t> myRefCount;
};

inline void intrusive_ptr_add_ref (const Base_HandledObject* p) noexcept { p->AddRef(); }
inline void intrusive_ptr_release (const Base_HandledObject* p) { p->Release(); }

}
}

#endif
