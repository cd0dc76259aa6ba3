#ifndef IFCBase_ForwardingVisitor_HeaderFile
#define IFCBase_ForwardingVisitor_HeaderFile

#include <IFCBase_EntityVisitor.hxx>

namespace mirol {
namespace internal {

//! An entity visitor whose VisitEnter of each class of Classes hands the entity, as that
//! class, to Derived::Enter and answers what Enter answers. Base is the visitor it derives
//! from (IFCBase_EntityVisitor, IFCBase_VoidEntityVisitor<N>), which answers for the other
//! classes. Derived declares Enter for a common supertype of the classes, and overloads
//! where a class is handled apart (overload resolution picks the closest supertype).
template <typename Derived, typename Base, typename... Classes>
class IFCBase_ForwardingVisitor : public Base
{
};

template <typename Derived, typename Base, typename Class, typename... Classes>
class IFCBase_ForwardingVisitor<Derived, Base, Class, Classes...>
  : public IFCBase_ForwardingVisitor<Derived, Base, Classes...>
{
public:
  using IFCBase_ForwardingVisitor<Derived, Base, Classes...>::VisitEnter;

  bool VisitEnter (const Class& theEntity) override { return static_cast<Derived&> (*this).Enter (theEntity); }
};

}
}

#endif
