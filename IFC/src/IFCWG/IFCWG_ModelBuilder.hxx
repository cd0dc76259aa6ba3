#ifndef IFCWG_ModelBuilder_HeaderFile
#define IFCWG_ModelBuilder_HeaderFile

#include <Base_String.hxx>
#include <Base_UTF16String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_ExportModel.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <tbb/concurrent_vector.h>

#include <memory>

namespace mirol {
namespace internal {

//! Collects the root entities of an export (those nothing else refers to) and builds
//! from them the numbered export model of a file.
class MIROLIFC_EXPORT IFCWG_ModelBuilder
{
public:
  using RootList = tbb::concurrent_vector<P21Schema_EntityHandle>;

  explicit IFCWG_ModelBuilder (const Base_UTF16String& theName = Base_UTF16String()) : myName (theName) {}

  //! Appends a root; may run on several threads at once.
  void AddEntity (P21Schema_EntityHandle theEntity) { myRoots.push_back (std::move (theEntity)); }

  RootList& Roots() noexcept { return myRoots; }
  const RootList& Roots() const noexcept { return myRoots; }

  const Base_UTF16String& Name() const noexcept { return myName; }
  void SetName (const Base_UTF16String& theName) { myName = theName; }

  //! Numbers every entity reachable from the roots 1..N (root by root, each entity at the
  //! leave of its topmost class level, so its owner history and what that refers to come
  //! first; typed values stay inline and unnumbered) and gives every IfcRoot a fresh
  //! GlobalId, unless the core setting 5060 (keep GlobalIds) is true. Not thread-safe
  //! against appends or another Build over shared entities. With theParallel, many roots
  //! are numbered on all cores, to the same numbers with the same log lines.
  std::shared_ptr<IFCBase_ExportModel> Build (bool theParallel = true) const;

  //! A new IFC GlobalId: the 22-character IFC base-64 text of a random (version 4) UUID.
  static Base_String GenerateGlobalId();

private:
  Base_UTF16String myName;
  RootList myRoots;
};

}
}

#endif
