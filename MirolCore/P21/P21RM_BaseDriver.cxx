/*
 * Holds the out-of-line destructor of the abstract read driver.
 */
#include <P21RM_BaseDriver.hxx>

namespace mirol {
namespace internal {

// First non-pure virtual, so the vtable is emitted with it.
P21RM_BaseDriver::~P21RM_BaseDriver() = default;

}
}
