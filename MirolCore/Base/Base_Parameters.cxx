/*
 * Sets the defaults of the reader and writer parameter records and ties the public handles to
 * them. A handle starts with a fresh default record, takes over a raw one or shares an existing
 * one; in each case it holds a non-null record once constructed. Fresh records come from the core
 * allocator through allocate_shared, together with their control block.
 */
#include <Base_Allocator.hxx>
#include <Base_Helper.hxx>
#include <Base_ReaderParameters.hxx>
#include <Base_WriterParameters.hxx>

#include <stdexcept>

namespace mirol {

namespace internal {

Base_ReaderParametersImpl::Base_ReaderParametersImpl()
  : myParallelProcessing (true), myShapeHealing (false), myDelayedConversion (false)
{
}

Base_ReaderParametersImpl::~Base_ReaderParametersImpl() = default;

Base_WriterParametersImpl::Base_WriterParametersImpl()
  : myLengthUnit (Base_LU_Millimeter),
    myAngleCoef (1.0),
    myParallelProcessing (true),
    myWriteBRep (false),
    myBRepSecondaryFlag (true),
    myNoTimestamp (false)
{
}

Base_WriterParametersImpl::~Base_WriterParametersImpl() = default;

// Worked out from the current unit on each call, so it follows a changed myLengthUnit.
double Base_WriterParametersImpl::UnitCoef() const noexcept
{
  return Base_Helper::UnitCoef (myLengthUnit);
}

}

namespace {

//! Shares an owned record; its control block also comes from the core allocator.
template <typename T>
std::shared_ptr<T> TakeOwnership (T* theImpl)
{
  // A raw null is refused with an exception, unlike a null shared_ptr, which the handle
  // constructors replace with a default record.
  if (!theImpl) {
    throw std::invalid_argument ("null parameter record");
  }
  // On a failed control-block allocation the record is deleted and bad_alloc thrown.
  return std::shared_ptr<T> (theImpl, std::default_delete<T>(), internal::Base_Allocator<T>());
}

template <typename T>
std::shared_ptr<T> MakeRecord()
{
  return std::allocate_shared<T> (internal::Base_Allocator<T>());
}

}

Base_ReaderParameters::Base_ReaderParameters()
  : myImpl (MakeRecord<internal::Base_ReaderParametersImpl>())
{
}

Base_ReaderParameters::Base_ReaderParameters (internal::Base_ReaderParametersImpl* theImpl)
  : myImpl (TakeOwnership (theImpl))
{
}

// The condition is evaluated before the move, so theImpl is still intact when it is tested.
Base_ReaderParameters::Base_ReaderParameters (std::shared_ptr<internal::Base_ReaderParametersImpl> theImpl)
  : myImpl (theImpl ? std::move (theImpl) : MakeRecord<internal::Base_ReaderParametersImpl>())
{
}

Base_ReaderParameters::~Base_ReaderParameters() = default;

Base_WriterParameters::Base_WriterParameters()
  : myImpl (MakeRecord<internal::Base_WriterParametersImpl>())
{
}

Base_WriterParameters::Base_WriterParameters (internal::Base_WriterParametersImpl* theImpl)
  : myImpl (TakeOwnership (theImpl))
{
}

Base_WriterParameters::Base_WriterParameters (std::shared_ptr<internal::Base_WriterParametersImpl> theImpl)
  : myImpl (theImpl ? std::move (theImpl) : MakeRecord<internal::Base_WriterParametersImpl>())
{
}

Base_WriterParameters::~Base_WriterParameters() = default;

}
