/*
 * Gives a new record its starting values, which a derived format record inherits unless it assigns
 * others.
 */
#include <Base_ReaderParametersImpl.hxx>

namespace mirol {
namespace internal {

Base_ReaderParametersImpl::Base_ReaderParametersImpl()
  : myParallelProcessing (true), myShapeHealing (false), myDelayedConversion (false)
{
}

Base_ReaderParametersImpl::~Base_ReaderParametersImpl() = default;

}
}
