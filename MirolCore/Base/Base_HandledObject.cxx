/*
 * Destroys released objects iteratively: the outermost Destroy on a thread drains the queue that
 * nested releases fill.
 */
#include <Base_HandledObject.hxx>

#include <vector>

namespace mirol {
namespace internal {

namespace {
thread_local bool theIsDestroying = false;
thread_local std::vector<const Base_HandledObject*> thePending;
}

Base_HandledObject::~Base_HandledObject() = default;

void Base_HandledObject::Delete() const
{
  delete this;
}

void Base_HandledObject::Destroy (const Base_HandledObject* theObject)
{
  if (theIsDestroying) {
    // The object stays allocated, with count zero, until the outer loop reaches it.
    thePending.push_back (theObject);
    return;
  }
  theIsDestroying = true;
  theObject->Delete();
  while (!thePending.empty()) {
    const Base_HandledObject* aNext = thePending.back();
    thePending.pop_back();
    aNext->Delete();
  }
  theIsDestroying = false;
  // Returns the memory of an unusually long queue instead of holding it for the thread's life.
  if (thePending.capacity() > 4096) {
    std::vector<const Base_HandledObject*>().swap (thePending);
  }
}

}
}
