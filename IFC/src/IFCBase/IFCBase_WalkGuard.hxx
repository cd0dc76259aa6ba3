#ifndef IFCBase_WalkGuard_HeaderFile
#define IFCBase_WalkGuard_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_AddressMap.hxx>
#include <IFCBase_Export.hxx>

#include <cstddef>
#include <cstdint>

namespace mirol {
namespace internal {

class IFCBase_EntityVisitor;
class P21Schema_BaseEntity;

//! Guard for walks over arbitrary file content. A walk through the guard gives the
//! visitor exactly the calls of a plain Accept (every path is still visited), except
//! that a visit of an entity that is already being visited on the current path (a
//! reference cycle) is passed over, and that the walk stops when the entities nest
//! deeper than the depth limit. Not re-entrant: one walk at a time per guard.
//!
//! A guard made to enter each entity once remembers, over all its walks, every entity
//! it has let a visit enter, and passes over every later visit of it (shared entities
//! are then visited once, on the first path that reaches them); it logs only the
//! first walk it cuts at the depth limit.
class MIROLIFC_EXPORT IFCBase_WalkGuard
{
public:
  //! Nesting (entities entered inside each other) that a walk may reach.
  static constexpr std::size_t DefaultDepthLimit = 2000;

  explicit IFCBase_WalkGuard (std::size_t theDepthLimit = DefaultDepthLimit, bool theEnterOnce = false);
  IFCBase_WalkGuard (const IFCBase_WalkGuard&) = delete;
  IFCBase_WalkGuard& operator= (const IFCBase_WalkGuard&) = delete;

  //! Lets theVisitor visit theEntity with supertypes. Answers false (and logs it)
  //! when the depth limit was exceeded: the walk is cut off there, nothing deeper is
  //! visited and the calls already begun are still closed.
  bool Walk (const P21Schema_BaseEntity& theEntity, IFCBase_EntityVisitor& theVisitor);

  //! Number of visits passed over because they closed a cycle, since construction.
  std::size_t CutCycles() const noexcept { return myCutCycles; }

  std::size_t DepthLimit() const noexcept { return myDepthLimit; }

  //! Number of walks cut at the depth limit, since construction.
  std::size_t CutWalks() const noexcept { return myCutWalks; }

  //! Whether a cut at the depth limit is logged (by default); a guard that only finds
  //! out whether a walk would be cut, for a walk that is then made again, logs nothing.
  void SetLogsCuts (bool theValue) noexcept { myLogsCuts = theValue; }

  //! Called by the guarding visitor for every VisitEnter: theClass identifies the
  //! class level being entered, theSupertype its supertype (-1 for none). Answers
  //! whether the level may be entered.
  bool Enter (const P21Schema_BaseEntity& theEntity, int theClass, int theSupertype)
  {
    if (myLastEntered == &theEntity && myLastSupertype == theClass) {
      // The next supertype level of the entity being visited.
      ++myFrames.back().OpenLevels;
      myLastSupertype = theSupertype;
      return true;
    }
    return EnterNew (theEntity, theSupertype);
  }

  //! Called for every VisitLeave; answers whether the matching Enter was let through.
  bool Leave() noexcept
  {
    myLastEntered = nullptr;
    if (myFrames.empty()) {
      return true;
    }
    Frame& aFrame = myFrames.back();
    if (--aFrame.OpenLevels != 0) {
      return !aFrame.Blocked;
    }
    return LeaveVisit();
  }

private:
  struct Frame
  {
    const P21Schema_BaseEntity* Entity;
    std::uint32_t OpenLevels;
    bool Blocked;
  };

  bool OnPath (const P21Schema_BaseEntity& theEntity) const noexcept;
  //! A new visit of theEntity (Accept always enters its own class first).
  bool EnterNew (const P21Schema_BaseEntity& theEntity, int theSupertype);
  //! The last level of the innermost visit is left.
  bool LeaveVisit() noexcept;
  void Clear() noexcept;
  //! Records theEntity as entered; false when it had been entered before.
  bool MarkEntered (const P21Schema_BaseEntity& theEntity);
  void UnmarkEntered (const P21Schema_BaseEntity& theEntity) noexcept;

  Base_Vector<Frame> myFrames;
  IFCBase_AddressMap<std::uint8_t> myOnPath; //!< the entities of the deeper visits of the path
  std::size_t myDepthLimit;
  std::size_t myCutCycles;
  std::size_t myCutWalks;
  Base_Vector<std::uint64_t> myEnteredBits;    //!< entered entities by instance number (enter-once guards)
  IFCBase_AddressMap<std::uint8_t> myEnteredMap; //!< entered entities of large instance numbers
  const P21Schema_BaseEntity* myLastEntered; //!< entity of the last Enter let through, null after a Leave
  int myLastSupertype;                       //!< supertype of the class level last entered
  bool myFailed;
  bool myEnterOnce;
  bool myLogsCuts = true;
};

}
}

#endif
