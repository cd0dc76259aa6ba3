/*
 * Creates the information record during construction, with its control block in the same core
 * allocation.
 */
#include <Base_RWPrivateFields.hxx>
#include <Base_SharedRecord.hxx>

namespace mirol {
namespace internal {

Base_RWPrivateFields::Base_RWPrivateFields() : myRWInfo (Base_MakeShared<Base_RWInfo>()) {}

Base_RWPrivateFields::~Base_RWPrivateFields() = default;

}
}
