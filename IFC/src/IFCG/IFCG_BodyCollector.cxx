/*
 * Gathers a representation's body items by walking it with a new guard and stopping the descent at
 * each item found.
 */
#include <IFCG_BodyCollector.hxx>

#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_IfcRepresentation.hxx>

namespace mirol {
namespace internal {

BodyCollector::~BodyCollector() = default;

bool BodyCollector::Enter (const IFCSchema_IfcRepresentationItem& theItem)
{
  // The list holds non-const counted handles, while the visit passes a const reference.
  myItems->emplace_back (const_cast<IFCSchema_IfcRepresentationItem*> (&theItem));
  return false;
}

IFCModelG_BodyItems BodyCollector::Collect (const IFCSchema_IfcRepresentation& theRepresentation)
{
  IFCModelG_BodyItems anItems;
  BodyCollector aCollector (anItems);
  IFCBase_WalkGuard aGuard;
  aGuard.Walk (theRepresentation, aCollector);
  return anItems;
}

}
}
