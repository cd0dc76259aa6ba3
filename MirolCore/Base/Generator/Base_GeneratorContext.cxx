/*
 * Defines the context's virtual destructor out of line, beside its vtable.
 */
#include <Base_GeneratorContext.hxx>

namespace mirol {
namespace internal {

Base_GeneratorContext::~Base_GeneratorContext() {}

}
}
