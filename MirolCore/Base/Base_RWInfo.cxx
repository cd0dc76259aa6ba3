/*
 * Defines the defaulted constructor and destructor of the import-error record.
 */
#include <Base_RWInfo.hxx>

namespace mirol {
namespace internal {

Base_RWInfo::Base_RWInfo() = default;
Base_RWInfo::~Base_RWInfo() = default;

}
}
