/*
 * Walks the entity behind a select with the finder itself as the visitor.
 */
#include <IFCG_MaterialFinder.hxx>

#include <P21Schema_BaseSelect.hxx>

namespace mirol {
namespace internal {

MaterialFinder::~MaterialFinder() = default;

bool MaterialFinder::VisitEnter (const IFCSchema_IfcMaterial& theMaterial)
{
  // Later materials, including those from further Apply calls, leave the first in place.
  if (!myFound) {
    myMaterial.reset (&theMaterial);
    myFound = true;
  }
  return false;
}

void MaterialFinder::Apply (const P21Schema_BaseSelect& theSelect)
{
  if (const P21Schema_EntityHandle& anEntity = theSelect.Entity()) {
    myGuard.Walk (*anEntity, *this);
  }
}

}
}
