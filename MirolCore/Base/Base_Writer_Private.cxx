/*
 * Defines the constructor and destructor shared by the format implementations.
 */
#include <Base_Writer_Private.hxx>

namespace mirol {
namespace internal {

Base_Writer_Private::Base_Writer_Private() = default;

Base_Writer_Private::~Base_Writer_Private() = default;

}
}
