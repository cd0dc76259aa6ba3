/*
 * Starts a binder as not done, with no waiters or owner.
 */
#include <Base_Binder.hxx>

namespace mirol {
namespace internal {

Base_Binder::Base_Binder() : myDone (false), myWaiters (0), myOwner (nullptr) {}

Base_Binder::~Base_Binder() {}

}
}
