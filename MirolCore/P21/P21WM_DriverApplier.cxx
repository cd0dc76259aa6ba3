/*
 * Defines the applier's virtual destructor out of line; Apply stays pure virtual.
 */
#include <P21WM_DriverApplier.hxx>

namespace mirol {
namespace internal {

P21WM_DriverApplier::~P21WM_DriverApplier() = default;

}
}
