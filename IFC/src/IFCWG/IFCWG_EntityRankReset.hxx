#ifndef IFCWG_EntityRankReset_HeaderFile
#define IFCWG_EntityRankReset_HeaderFile

#include <IFCBase_EntityVisitor.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>
#include <IFCWM_EntityClasses.hxx>

#include <Base_String.hxx>

#include <cstddef>

namespace mirol {
namespace internal {

class P21Schema_BaseEntity;

//! Sets the rank of every entity reachable from the visited roots back to 0. Each
//! entity is entered once, however many paths lead to it (and reference cycles end).
class MIROLIFC_EXPORT IFCWG_EntityRankReset : public IFCBase_EntityVisitor
{
public:
  IFCWG_EntityRankReset();

  MIROL_IFC_ENTITY_CLASSES (MIROL_IFC_DECLARE_ENTER_LEAVE)

private:
  //! Entering class level theClass (supertype theSupertype) of theEntity.
  bool Enter (const P21Schema_BaseEntity& theEntity, int theClass, int theSupertype);
  static void Leave (const P21Schema_BaseEntity& theEntity) noexcept;
  //! Adds theEntity to the visited set; false when it was there.
  bool Insert (const P21Schema_BaseEntity* theEntity);
  void Grow();

  Base_Vector<const P21Schema_BaseEntity*> mySlots; //!< open-addressing set of the visited entities
  std::size_t myCount;
  const P21Schema_BaseEntity* myLastEntered; //!< entity whose next supertype level may follow
  int myNextLevel;                           //!< the class id of that level
};

}
}

#endif
