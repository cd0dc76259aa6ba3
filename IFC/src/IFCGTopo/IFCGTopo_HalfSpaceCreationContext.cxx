/*
 * Defines the context's destructor out of line, away from the header.
 */
#include <IFCGTopo_HalfSpaceCreationContext.hxx>

namespace mirol {
namespace internal {

IFCGTopo_HalfSpaceCreationContext::~IFCGTopo_HalfSpaceCreationContext() = default;

}
}
