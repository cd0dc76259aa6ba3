#include <IFCWG_EntityRankReset.hxx>

#include <IFCSchema_Classes.hxx>

namespace mirol {
namespace internal {

IFCWG_EntityRankReset::IFCWG_EntityRankReset()
: myLastEntered (nullptr),
  myNextLevel (-1)
{
}

bool IFCWG_EntityRankReset::Enter (const P21Schema_BaseEntity& theEntity, int theClass, int theSupertype)
{
  if (&theEntity == myLastEntered && theClass == myNextLevel) {
    // A supertype level of the entity being entered.
    myNextLevel = theSupertype;
    return true;
  }
  if (!myVisited.insert (&theEntity).second) {
    myLastEntered = nullptr;
    return false;
  }
  myLastEntered = &theEntity;
  myNextLevel = theSupertype;
  return true;
}

void IFCWG_EntityRankReset::Leave (const P21Schema_BaseEntity& theEntity) noexcept
{
  theEntity.SetRank (0);
}

#define MIROL_IFCWG_RESET_DEFINE(N, I, S)                                        \
  bool IFCWG_EntityRankReset::VisitEnter (const IFCSchema_##N& theEntity)       \
  {                                                                              \
    return Enter (theEntity, I, S);                                              \
  }                                                                              \
  void IFCWG_EntityRankReset::VisitLeave (const IFCSchema_##N& theEntity)       \
  {                                                                              \
    myLastEntered = nullptr;                                                     \
    Leave (theEntity);                                                           \
  }
MIROL_IFC_ENTITY_CLASSES (MIROL_IFCWG_RESET_DEFINE)
#undef MIROL_IFCWG_RESET_DEFINE

}
}
