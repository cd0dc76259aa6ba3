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

  //! Calls theCallback for every non-null entity handle that the attributes of theEntity
  //! hold (once per handle, in record order); the held entities are not entered.
  static void ForEach (const P21Schema_BaseEntity& theEntity, Callback theCallback, void* theContext);

  //! Releases every entity handle that the attributes of theEntity hold: references
  //! become null, selects empty, lists of them empty, optional ones absent.
  static void Clear (P21Schema_BaseEntity& theEntity);
};

}
}

#endif
