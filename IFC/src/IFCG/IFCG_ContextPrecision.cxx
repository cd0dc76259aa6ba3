/*
 * Picks the fuzzy value for a representation context: its own precision first, then, for a
 * sub-context without one, that of its direct parent. A null context fails the cast and gets the
 * minimum.
 */
#include <IFCG_ContextPrecision.hxx>

#include <IFCSchema_IfcGeometricRepresentationContext.hxx>
#include <IFCSchema_IfcGeometricRepresentationSubContext.hxx>

namespace mirol {
namespace internal {

double IFCG_ContextPrecision (const IFCSchema_IfcRepresentationContext* theContext) noexcept
{
  double aPrecision = IFCG_MIN_PRECISION;
  if (const auto* aGeometric = dynamic_cast<const IFCSchema_IfcGeometricRepresentationContext*> (theContext)) {
    if (aGeometric->Precision) {
      aPrecision = *aGeometric->Precision;
    } else if (const auto* aSub = dynamic_cast<const IFCSchema_IfcGeometricRepresentationSubContext*> (aGeometric)) {
      if (aSub->ParentContext && aSub->ParentContext->Precision) {
        aPrecision = *aSub->ParentContext->Precision;
      }
    }
  }
  // Written as greater-than so that NaN, zero and negative values also give the minimum: 1e-9
  // becomes 1e-7, while 1e-5 stays.
  return aPrecision > IFCG_MIN_PRECISION ? aPrecision : IFCG_MIN_PRECISION;
}

}
}
