#ifndef P21Base_VisitorHelper_HeaderFile
#define P21Base_VisitorHelper_HeaderFile

#include <P21Base_EntityVisitor.hxx>
#include <P21Schema_BaseSelect.hxx>

namespace mirol {
namespace internal {

class MIROLCORE_EXPORT P21Base_VisitorHelper
{
public:
  //! Visits the entity a select holds, with its supertypes; an empty select visits nothing.
  static void Apply (P21Base_EntityVisitor& theVisitor, const P21Schema_BaseSelect& theSelect)
  {
    if (const P21Schema_EntityHandle& anEntity = theSelect.Entity()) {
      anEntity->Accept (theVisitor, true);
    }
  }
};

}
}

#endif
