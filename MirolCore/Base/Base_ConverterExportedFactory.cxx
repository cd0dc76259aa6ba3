/*
 * Emits the interface's destructor, and with it the vtable, in the core.
 */
#include <Base_ConverterExportedFactory.hxx>

namespace mirol {
namespace internal {

Base_ConverterExportedFactory::~Base_ConverterExportedFactory() = default;

}
}
