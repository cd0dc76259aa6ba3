#ifndef IFCWG_ModelBuilderNumbering_HeaderFile
#define IFCWG_ModelBuilderNumbering_HeaderFile

#include <IFCBase_EntityReferences.hxx>
#include <IFCBase_ExportModel.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <tbb/concurrent_vector.h>

#include <array>
#include <cstddef>
#include <typeinfo>
#include <utility>

namespace mirol {
namespace internal {

//! Whether an entity is a typed value (which never carries a number of the file), told by
//! the class's type_info through a small cache (a cross cast for each entity is slow).
class IFCWG_TypedValueTest
{
public:
  bool operator() (const P21Schema_BaseEntity& theEntity);

  //! Whether theTypedValue holds an entity, itself or in a typed value it holds (no schema
  //! type does, but a walk over the values would meet one).
  bool HoldsEntity (const P21Schema_BaseEntity& theTypedValue);

private:
  std::array<std::pair<const std::type_info*, bool>, 1024> myKinds {};
};

//! Meets theRoot and then, depth first, the references of every entity that theWalk.Meet
//! pushes on theWalk.Stack (a vector of entity pointers): the walk of the rank resets.
template <class Walk>
void IFCWG_MeetReachable (const P21Schema_BaseEntity& theRoot, Walk& theWalk)
{
  theWalk.Meet (theRoot);
  while (!theWalk.Stack.empty()) {
    const P21Schema_BaseEntity* anEntity = theWalk.Stack.back();
    theWalk.Stack.pop_back();
    IFCBase_EntityReferences::ForEach (
      *anEntity,
      [] (void* theContext, const P21Schema_BaseEntity& theTarget) { static_cast<Walk*> (theContext)->Meet (theTarget); },
      &theWalk);
  }
}

//! The numbering of IFCWG_ModelBuilder::Build on all cores.
//!
//! The serial numbering walks the roots in order; an entity is numbered when the walk
//! leaves the topmost class level of its first visit (after what that level refers to,
//! before the references of the levels below), numbered entities are not entered again
//! and a visit of an entity on the current path is cut. Here the roots are cut into runs
//! that are walked the same way on all cores, each as if no run came before it (but for
//! skipping what an earlier run is seen to number). Once the runs before a run are done,
//! everything they reached is numbered, so the walk of the run in the serial numbering is
//! its own walk without the entities those runs numbered: a serial pass over the runs in
//! order numbers each entity where the first run that reaches it numbers it, and counts the
//! cycles cut outside what earlier runs numbered.
class IFCWG_ModelBuilderNumbering
{
public:
  using RootList = tbb::concurrent_vector<P21Schema_EntityHandle>;

  //! Whether theRoots are many enough to be numbered on all cores.
  static bool IsWorthIt (const RootList& theRoots) noexcept;

  //! Resets the ranks of everything reachable from theRoots and numbers it into theModel
  //! (empty) exactly as the serial numbering does, adding the reference cycles cut to
  //! theCutCycles. Answers false, having appended nothing, when the entities nest too deeply
  //! for the runs to stand for the serial walk: the serial numbering must run then (the ranks
  //! of the reachable entities are left as it can reset them); so too when a typed value
  //! holds an entity, or an entity held the reset's mark as rank before it.
  static bool Number (const RootList& theRoots, IFCBase_ExportModel& theModel, std::size_t& theCutCycles);
};

}
}

#endif
