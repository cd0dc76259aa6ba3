#include <Base_SharedRecord.hxx>
#include <Base_WriterParameters.hxx>

namespace mirol {

Base_WriterParameters::Base_WriterParameters()
  : myImpl (internal::Base_MakeShared<internal::Base_WriterParametersImpl>())
{
}

Base_WriterParameters::Base_WriterParameters (internal::Base_WriterParametersImpl* theImpl)
  : myImpl (internal::Base_TakeShared (theImpl))
{
}

Base_WriterParameters::Base_WriterParameters (std::shared_ptr<internal::Base_WriterParametersImpl> theImpl)
  : myImpl (theImpl ? std::move (theImpl) : internal::Base_MakeShared<internal::Base_WriterParametersImpl>())
{
}

Base_WriterParameters::~Base_WriterParameters() = default;

}
