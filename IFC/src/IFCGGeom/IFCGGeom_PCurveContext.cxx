/*
 * Defines the context's virtual destructor out of line, in one translation unit.
 */
#include <IFCGGeom_PCurveContext.hxx>

namespace mirol {
namespace internal {

IFCGGeom_PCurveContext::~IFCGGeom_PCurveContext() = default;

}
}
