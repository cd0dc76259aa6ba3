/*
 * Constructors and destructor of the reader-parameter handle; the forms that take a record pass it
 * straight to the base handle.
 */
#include <Base_ReaderParameters.hxx>

namespace mirol {

Base_ReaderParameters::Base_ReaderParameters() = default;

Base_ReaderParameters::Base_ReaderParameters (internal::Base_ReaderParametersImpl* theImpl)
  : Base_ParametersHandle (theImpl)
{
}

Base_ReaderParameters::Base_ReaderParameters (std::shared_ptr<internal::Base_ReaderParametersImpl> theImpl)
  : Base_ParametersHandle (std::move (theImpl))
{
}

Base_ReaderParameters::~Base_ReaderParameters() = default;

}
