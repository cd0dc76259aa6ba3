/*
 * Numbers entities during a visit, using rank 0 as the mark of one not yet numbered. The rank
 * stays 0 through all enter calls of an entity and changes at its first leave.
 */
#include <IFCWG_EntityAppender.hxx>

#include <IFCSchema_Classes.hxx>

namespace mirol {
namespace internal {

void IFCWG_EntityAppender::Append (const P21Schema_BaseEntity& theEntity)
{
  // Later leaves of the same entity, one for each class level, find a rank and do nothing. Ranks
  // start at 1, since the size is read after the append: the fifth entity gets 5.
  if (theEntity.Rank() == 0) {
    myModel->Append (P21Schema_EntityHandle (const_cast<P21Schema_BaseEntity*> (&theEntity)));
    theEntity.SetRank (myModel->Size());
  }
}

#define MIROL_IFCWG_APPEND_DEFINE(N, I, S)                                      \
  bool IFCWG_EntityAppender::VisitEnter (const IFCSchema_##N& theEntity)       \
  {                                                                             \
    return theEntity.Rank() == 0;                                               \
  }                                                                             \
  void IFCWG_EntityAppender::VisitLeave (const IFCSchema_##N& theEntity)       \
  {                                                                             \
    Append (theEntity);                                                         \
  }
MIROL_IFC_ENTITY_CLASSES (MIROL_IFCWG_APPEND_DEFINE)
#undef MIROL_IFCWG_APPEND_DEFINE

}
}
