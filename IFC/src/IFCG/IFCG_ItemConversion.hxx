#ifndef IFCG_ItemConversion_HeaderFile
#define IFCG_ItemConversion_HeaderFile

// Pastes of representation items ahead of time, shared by the B-rep providers: the
// items are pasted for the generator's cache only, their results dropped. Also the guard
// the providers run each body's work through, and the unit of their loops.

#include <Base_HandledObject.hxx>
#include <Base_ProgressScope.hxx>
#include <Base_ProgressStatus.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_UniqueEntityVisitor.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <exception>
#include <new>
#include <vector>

namespace mirol {

class Base_ProgressScope;
class Base_ProgressStatus;

namespace internal {

class Base_GeneratorV2;
class IFCSchema_IfcRepresentationItem;

using IFCBIM_ItemList = std::vector<boost::intrusive_ptr<Base_HandledObject>>;

//! The texts that the B-rep providers of both read roads report: an item that does not
//! convert, an opening that does not cut its body, an opening that encloses no volume.
struct IFCG_ProviderTexts
{
  static constexpr const char* ConvertFailed = "Failed to convert representation item";
  static constexpr const char* CutFailed = "Failed to cut an opening in body";
  static constexpr const char* DegenerateOpening = "The opening encloses no volume: it is not cut";
};

//! Runs theWork; a Standard_Failure or another std::exception (not an out-of-memory one)
//! is caught and answered false.
template <class Work>
bool RunGuarded (const Work& theWork)
{
  try {
    theWork();
    return true;
  } catch (const Standard_OutOfMemory&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const Standard_Failure&) {
  } catch (const std::exception&) {
  }
  return false;
}

//! One unit of a B-rep provider's loop over its items: nothing when theStatus is cancelled;
//! else, in a child scope of weight 1 of theScope, theWork (unit scope) through RunGuarded,
//! theOnFailure () when it throws, then theAfter ().
template <class Work, class Failure, class After>
void IFCG_ProviderUnit (mirol::Base_ProgressStatus& theStatus, mirol::Base_ProgressScope& theScope,
                        const Work& theWork, const Failure& theOnFailure, const After& theAfter)
{
  if (theStatus.WasCanceled()) {
    return;
  }
  mirol::Base_ProgressScope aUnitScope (theScope, 1.f);
  if (!RunGuarded ([&] { theWork (aUnitScope); })) {
    theOnFailure();
  }
  theAfter();
}

//! Collects, in the order first met, the vertex points, poly loops and faces (also face
//! surfaces and advanced faces) that a walk over a B-rep reaches. Each is kept once; the
//! points of vertex points are not visited. Run it through IFCBase_WalkGuard.
class MIROLIFC_EXPORT ShapeSorter : public IFCBase_VoidEntityVisitor<1>, private IFCBase_UniqueEntityVisitor
{
public:
  ShapeSorter();
  ~ShapeSorter() override;

  using IFCBase_VoidEntityVisitor<1>::VisitEnter;
  bool VisitEnter (const IFCSchema_IfcVertexPoint& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcPolyLoop& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcFace& theEntity) override;

  const IFCBIM_ItemList& VertexPoints() const noexcept { return myVertexPoints; }
  const IFCBIM_ItemList& PolyLoops() const noexcept { return myPolyLoops; }
  const IFCBIM_ItemList& Faces() const noexcept { return myFaces; }

private:
  IFCBIM_ItemList myVertexPoints;
  IFCBIM_ItemList myPolyLoops;
  IFCBIM_ItemList myFaces;
};

//! The body of the parallel loop over the items of one group: for item i, a child scope
//! of weight 1 of Scope and, unless Status is cancelled, a paste of the item through
//! Generator with a fresh driver context; the result is dropped (the generator keeps it
//! bound to the item). Reports nothing.
struct MIROLIFC_EXPORT ConvertItemConcurrently
{
  mirol::Base_ProgressScope& Scope;
  mirol::Base_ProgressStatus& Status;
  const IFCBIM_ItemList& Items;
  Base_GeneratorV2& Generator;

  void operator() (std::size_t theIndex) const;
};

//! Pastes the items of theGroups, group after group, for the cache of theGenerator
//! (progress and cancellation through its progress status). With theConcurrent, a group
//! of at least two items is pasted in parallel (simple partitioner).
MIROLIFC_EXPORT void ConvertItemGroups (Base_GeneratorV2& theGenerator, const std::vector<IFCBIM_ItemList>& theGroups,
                                        bool theConcurrent);

//! When theItem is a manifold solid B-rep: pastes, for the cache of theGenerator, the vertex
//! points (until theStatus is cancelled) and poly loops that its faces share on this thread,
//! then its faces in parallel. Other items are left alone.
MIROLIFC_EXPORT void ConvertBRepFacesAhead (Base_GeneratorV2& theGenerator,
                                            const IFCSchema_IfcRepresentationItem& theItem,
                                            mirol::Base_ProgressStatus& theStatus);

}
}

#endif
