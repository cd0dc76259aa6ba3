/*
 * Sets the default values of the common writer settings and derives the length coefficient from
 * the chosen unit.
 */
#include <Base_Helper.hxx>
#include <Base_WriterParametersImpl.hxx>

namespace mirol {
namespace internal {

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

double Base_WriterParametersImpl::UnitCoef() const noexcept
{
  // Computed on each call, so a unit assigned through the LengthUnit() reference counts at once.
  return Base_Helper::UnitCoef (myLengthUnit);
}

}
}
