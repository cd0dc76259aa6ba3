#ifndef P21Base_EntityVisitor_HeaderFile
#define P21Base_EntityVisitor_HeaderFile

#include <Base_AllocatedObject.hxx>
#include <Base_Export.hxx>

namespace mirol {
namespace internal {

class P21Schema_BaseEntity;

//! Root of all entity visitors. Schema-specific visitors add one
//! VisitEnter / VisitLeave pair per class.
class MIROLCORE_EXPORT P21Base_EntityVisitor : public Base_AllocatedObject
{
public:
  virtual ~P21Base_EntityVisitor();

  virtual bool VisitEnterValue (const P21Schema_BaseEntity&) { return true; }
  virtual bool VisitEnterSelect (const P21Schema_BaseEntity&) { return true; }
  virtual void VisitLeaveValue (const P21Schema_BaseEntity&) {}
  virtual void VisitLeaveSelect (const P21Schema_BaseEntity&) {}
};

}
}

#endif
