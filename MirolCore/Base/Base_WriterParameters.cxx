/*
 * Builds the handle either from a raw record or from a record that already has a shared owner.
 */
#include <Base_WriterParameters.hxx>

namespace mirol {

Base_WriterParameters::Base_WriterParameters() = default;

Base_WriterParameters::Base_WriterParameters (internal::Base_WriterParametersImpl* theImpl)
  : Base_ParametersHandle (theImpl)
{
}

// Moving theImpl avoids another reference count change.
Base_WriterParameters::Base_WriterParameters (std::shared_ptr<internal::Base_WriterParametersImpl> theImpl)
  : Base_ParametersHandle (std::move (theImpl))
{
}

Base_WriterParameters::~Base_WriterParameters() = default;

}
