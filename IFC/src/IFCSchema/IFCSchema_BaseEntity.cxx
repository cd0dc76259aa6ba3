/*
 * Routes the core Accept to the IFC overload by an unchecked downcast, so both entry points run
 * the same traversal.
 */
#include <IFCSchema_EntityVisitor.hxx>
#include <IFCSchema_BaseEntity.hxx>

namespace mirol {
namespace internal {

IFCSchema_BaseEntity::~IFCSchema_BaseEntity() = default;

void IFCSchema_BaseEntity::Accept (P21Base_EntityVisitor& theVisitor, bool theWithSupertypes) const
{
  Accept (static_cast<IFCBase_EntityVisitor&> (theVisitor), theWithSupertypes);
}

}
}
