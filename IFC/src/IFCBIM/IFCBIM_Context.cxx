/*
 * Looks up unit factors by code and precisions by entity address; a missing entry gives a fallback
 * value and is not inserted.
 */
#include <IFCBIM_Context.hxx>

namespace mirol {
namespace internal {

double IFCBIM_Context::UnitCoef (std::uint64_t theCode) const noexcept
{
  const auto anIter = myFactors.find (theCode);
  return anIter == myFactors.end() ? 1.0 : anIter->second;
}

double IFCBIM_Context::Precision (const IFCSchema_BaseEntity& theContext) const noexcept
{
  const double* aPrecision = myPrecisions.Find (&theContext);
  return aPrecision ? *aPrecision : THE_MIN_PRECISION;
}

}
}
