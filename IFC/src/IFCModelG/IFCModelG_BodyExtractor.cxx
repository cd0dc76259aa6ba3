/*
 * Runs a guarded walk over one representation and lets a collector fill the member list, which is
 * emptied first so that repeated extractions do not pile up.
 */
#include <IFCModelG_BodyExtractor.hxx>

#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>

namespace mirol {
namespace internal {

IFCModelG_BodyExtractor::IFCModelG_BodyExtractor() = default;
IFCModelG_BodyExtractor::~IFCModelG_BodyExtractor() = default;

void IFCModelG_BodyExtractor::Extract (const IFCSchema_IfcRepresentation& theRepresentation)
{
  myItems.clear();
  BodyCollector aCollector (myItems);
  IFCBase_WalkGuard aGuard;
  aGuard.Walk (theRepresentation, aCollector);
}

}
}
