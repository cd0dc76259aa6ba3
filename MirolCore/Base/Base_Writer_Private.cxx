#include <Base_SharedRecord.hxx>
#include <Base_Writer_Private.hxx>

namespace mirol {
namespace internal {

Base_Writer_Private::Base_Writer_Private() : myRWInfo (Base_MakeShared<Base_RWInfo>()) {}

Base_Writer_Private::~Base_Writer_Private() = default;

}
}
