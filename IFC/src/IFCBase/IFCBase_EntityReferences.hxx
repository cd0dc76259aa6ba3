#ifndef IFCBase_EntityReferences_HeaderFile
#define IFCBase_EntityReferences_HeaderFile

#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

class P21Schema_BaseEntity;

//! The entity-valued attributes of a schema instance, whatever its class: the
//! references, selects and lists of them of every class level.
class MIROLIFC_EXPORT IFCBase_EntityReferences
{
public:
  using Callback = void (*) (void* theContext, const P21Schema_BaseEntity& theTarget);
  using LevelEnd = void (*) (void* theContext);

  //! Calls theCallback for every non-null entity handle that the attributes of theEntity
  //! hold (once per handle, in record order); the held entities are not entered.
  static void ForEach (const P21Schema_BaseEntity& theEntity, Callback theCallback, void* theContext);

  //! As ForEach, and calls theLevelEnd (theContext) exactly once: after the handles of the
  //! class level that has no supertype (the first attributes of the record) and before those
  //! of the levels below it. That is where a walk of Accept with supertypes leaves the
  //! topmost level of the instance, before it goes into the attributes of the others.
  static void ForEachInWalkOrder (const P21Schema_BaseEntity& theEntity, Callback theCallback, LevelEnd theLevelEnd,
                                  void* theContext);

  //! Releases every entity handle that the attributes of theEntity hold: references
  //! become null, selects empty, lists of them empty, optional ones absent.
  static void Clear (P21Schema_BaseEntity& theEntity);
};

}
}

#endif
