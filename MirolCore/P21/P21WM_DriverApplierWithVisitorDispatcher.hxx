#ifndef P21WM_DriverApplierWithVisitorDispatcher_HeaderFile
#define P21WM_DriverApplierWithVisitorDispatcher_HeaderFile

#include <P21Base_EntityVisitor.hxx>
#include <P21Schema_BaseEntity.hxx>
#include <P21WM_DriverApplier.hxx>

namespace mirol {
namespace internal {

//! An applier that writes each instance with a writer visitor D, built on the stack
//! from (output, context, complete). D derives from P21Base_EntityVisitor and
//! (non-publicly) from P21WM_DriverDispatcher.
template <class D>
class P21WM_DriverApplierWithVisitorDispatcher : public P21WM_DriverApplier
{
public:
  void Apply (const P21Schema_BaseEntity& theEntity,
              Base_String* theOutput,
              const P21WM_FormatterContext* theContext,
              bool theComplete) const override
  {
    D aDispatcher (theOutput, theContext, theComplete);
    theEntity.Accept (static_cast<P21Base_EntityVisitor&> (aDispatcher), true);
  }
};

}
}

#endif
