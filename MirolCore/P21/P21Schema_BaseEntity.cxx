/*
 * Defines the virtual destructors of the entity and visitor bases out of line.
 */
#include <P21Base_EntityVisitor.hxx>
#include <P21Schema_BaseEntity.hxx>

namespace mirol {
namespace internal {

P21Schema_BaseEntity::~P21Schema_BaseEntity() = default;
P21Base_EntityVisitor::~P21Base_EntityVisitor() = default;

}
}
