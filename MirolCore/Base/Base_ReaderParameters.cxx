#include <Base_SharedRecord.hxx>
#include <Base_ReaderParameters.hxx>

namespace mirol {

Base_ReaderParameters::Base_ReaderParameters()
  : myImpl (internal::Base_MakeShared<internal::Base_ReaderParametersImpl>())
{
}

Base_ReaderParameters::Base_ReaderParameters (internal::Base_ReaderParametersImpl* theImpl)
  : myImpl (internal::Base_TakeShared (theImpl))
{
}

Base_ReaderParameters::Base_ReaderParameters (std::shared_ptr<internal::Base_ReaderParametersImpl> theImpl)
  : myImpl (theImpl ? std::move (theImpl) : internal::Base_MakeShared<internal::Base_ReaderParametersImpl>())
{
}

Base_ReaderParameters::~Base_ReaderParameters() = default;

}
