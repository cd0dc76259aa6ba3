/*
 * Gives the implementation root its virtual destructor, defined out of line.
 */
#include <Base_PublicObject.hxx>

namespace mirol {
namespace internal {

Base_PublicObjectImpl::~Base_PublicObjectImpl() = default;

}
}
