#ifndef IFCBase_ForwardingVisitor_HeaderFile
#define IFCBase_ForwardingVisitor_HeaderFile

#include <IFCBase_EntityVisitor.hxx>

namespace mirol {
namespace internal {

//! A group of classes in the list of an IFCBase_ForwardingVisitor whose visits go to
//! Derived::Enter (theEntity, Tag()), Tag made anew at each visit: an empty class that
//! tells the group's handling apart, a std::integral_constant that carries a value to it,
//! or the class of the object that the group's visits make.
template <typename Tag, typename... Classes>
struct IFCBase_ForwardAs
{
};

//! An entity visitor whose VisitEnter of each class of Classes hands the entity, as that
//! class, to Derived::Enter and answers what Enter answers. Base is the visitor it derives
//! from (IFCBase_EntityVisitor, IFCBase_VoidEntityVisitor<N>), which answers for the other
//! classes. Derived declares Enter for a common supertype of the classes, and overloads
//! where a class is handled apart (overload resolution picks the closest supertype). The
//! classes of an IFCBase_ForwardAs group go to Enter (theEntity, Tag()) instead. Each class
//! is visited as before: the walk still calls VisitEnter from the most derived class up,
//! and the climb goes on while the answers are true.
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

template <typename Derived, typename Base, typename Tag, typename Class, typename... Group, typename... Classes>
class IFCBase_ForwardingVisitor<Derived, Base, IFCBase_ForwardAs<Tag, Class, Group...>, Classes...>
  : public IFCBase_ForwardingVisitor<Derived, Base, IFCBase_ForwardAs<Tag, Group...>, Classes...>
{
public:
  using IFCBase_ForwardingVisitor<Derived, Base, IFCBase_ForwardAs<Tag, Group...>, Classes...>::VisitEnter;

  bool VisitEnter (const Class& theEntity) override { return static_cast<Derived&> (*this).Enter (theEntity, Tag()); }
};

template <typename Derived, typename Base, typename Tag, typename... Classes>
class IFCBase_ForwardingVisitor<Derived, Base, IFCBase_ForwardAs<Tag>, Classes...>
  : public IFCBase_ForwardingVisitor<Derived, Base, Classes...>
{
public:
  using IFCBase_ForwardingVisitor<Derived, Base, Classes...>::VisitEnter;
};

}
}

#endif
