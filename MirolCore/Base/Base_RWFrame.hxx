#ifndef Base_RWFrame_HeaderFile
#define Base_RWFrame_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>

#include <stdexcept>
#include <string>

namespace mirol {
namespace internal {

//! What a reader and a writer share: they own the format's private implementation
//! (PrivateType, derived from Base_RWPrivateFields) and answer its progress status and
//! errors. Not copyable.
template <class PrivateType>
class Base_RWFrame : public Base_AllocatedObject
{
public:
  virtual ~Base_RWFrame() { delete myPrivate; }
  Base_RWFrame (const Base_RWFrame&) = delete;
  Base_RWFrame& operator= (const Base_RWFrame&) = delete;

  //! The progress status; assign a status to it to follow or cancel the operation.
  Base_ProgressStatus& ProgressStatus() noexcept { return myPrivate->ProgressStatus(); }
  //! The errors reported so far.
  const Base_RWInfo::ImportErrorList& ImportErrors() const noexcept { return myPrivate->RWInfo()->ImportErrors(); }

protected:
  //! Takes ownership of thePrivate (allocated from the core allocator); a null one throws
  //! std::invalid_argument naming theOwner.
  Base_RWFrame (PrivateType* thePrivate, const char* theOwner) : myPrivate (thePrivate)
  {
    if (!myPrivate) {
      throw std::invalid_argument (std::string (theOwner) + ": null implementation");
    }
  }

  PrivateType* Private() const noexcept { return myPrivate; }

private:
  PrivateType* myPrivate;
};

}
}

#endif
