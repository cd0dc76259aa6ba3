/*
 * Fills a generator's cache with the parts of a B-rep before the solid itself is needed. A walk
 * sorts the parts into vertex points, poly loops and faces, and each list is then pasted in that
 * order, the faces in parallel. The order matters: what faces share is made on one thread first,
 * because the generator context's vertex pool and edge map take no lock.
 */
#include <IFCG_ItemConversion.hxx>

#include <Base_GeneratorV2.hxx>
#include <Base_ProgressScope.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_IfcFace.hxx>
#include <IFCSchema_IfcManifoldSolidBrep.hxx>
#include <IFCSchema_IfcPolyLoop.hxx>
#include <IFCSchema_IfcVertexPoint.hxx>

#include <Standard_Transient.hxx>

namespace mirol {
namespace internal {

namespace {

boost::intrusive_ptr<Base_HandledObject> HandleOf (const IFCSchema_BaseEntity& theEntity)
{
  // The lists hold non-const handles while visitors receive const references, hence the cast. The
  // handle shares ownership, so a listed entity outlives the walk.
  return boost::intrusive_ptr<Base_HandledObject> (const_cast<IFCSchema_BaseEntity*> (&theEntity));
}

}

ShapeSorter::ShapeSorter() = default;
ShapeSorter::~ShapeSorter() = default;

bool ShapeSorter::VisitEnter (const IFCSchema_IfcVertexPoint& theEntity)
{
  if (RecordAsVisited (theEntity)) {
    myVertexPoints.push_back (HandleOf (theEntity));
  }
  return false;
}

bool ShapeSorter::VisitEnter (const IFCSchema_IfcPolyLoop& theEntity)
{
  if (RecordAsVisited (theEntity)) {
    myPolyLoops.push_back (HandleOf (theEntity));
  }
  // The walk goes on below a loop even when it was recorded before; only the listing is limited to
  // once.
  return true;
}

bool ShapeSorter::VisitEnter (const IFCSchema_IfcFace& theEntity)
{
  if (RecordAsVisited (theEntity)) {
    myFaces.push_back (HandleOf (theEntity));
  }
  return true;
}

void ConvertItemConcurrently::operator() (std::size_t theIndex) const
{
  // The scope is opened before the cancellation test, so a skipped item still opens its unit of
  // progress.
  mirol::Base_ProgressScope anItemScope (Scope, 1.f);
  if (Status.WasCanceled()) {
    return;
  }
  Handle (Standard_Transient) aResult;
  // The answer is ignored: an item that fails to paste does not stop the others.
  PasteEntity (Generator, Items[theIndex], aResult);
}

void ConvertItemGroups (Base_GeneratorV2& theGenerator, const std::vector<IFCBIM_ItemList>& theGroups,
                        bool theConcurrent)
{
  std::size_t aCount = 0;
  for (const IFCBIM_ItemList& aGroup : theGroups) {
    aCount += aGroup.size();
  }
  if (aCount == 0) {
    return;
  }
  mirol::Base_ProgressStatus& aStatus = theGenerator.ProgressStatus();
  mirol::Base_ProgressScope aScope (aStatus, -1.f);
  // Groups of 3, 0 and 5 items give a range of 8, and their scopes below weigh 3, 0 and 5, so
  // progress follows the item count.
  aScope.SetRange (0.f, static_cast<float> (aCount));
  for (const IFCBIM_ItemList& aGroup : theGroups) {
    if (aStatus.WasCanceled()) {
      break;
    }
    mirol::Base_ProgressScope aGroupScope (aScope, static_cast<float> (aGroup.size()));
    if (aGroup.empty()) {
      continue;
    }
    mirol::Base_ProgressScope anItemsScope (aStatus, -1.f);
    anItemsScope.SetRange (0.f, static_cast<float> (aGroup.size()));
    const ConvertItemConcurrently aBody {anItemsScope, aStatus, aGroup, theGenerator};
    if (theConcurrent && aGroup.size() >= 2) {
      IFCG_ParallelFor (0, aGroup.size(), aBody, oneapi::tbb::simple_partitioner());
    } else {
      for (std::size_t i = 0; i < aGroup.size(); ++i) {
        aBody (i);
      }
    }
  }
}
void ConvertBRepFacesAhead (Base_GeneratorV2& theGenerator, const IFCSchema_IfcRepresentationItem& theItem,
                            mirol::Base_ProgressStatus& theStatus)
{
  if (!dynamic_cast<const IFCSchema_IfcManifoldSolidBrep*> (&theItem)) {
    return;
  }
  ShapeSorter aSorter;
  IFCBase_WalkGuard aGuard;
  aGuard.Walk (theItem, aSorter);
  for (const boost::intrusive_ptr<Base_HandledObject>& aVertex : aSorter.VertexPoints()) {
    if (theStatus.WasCanceled()) {
      break;
    }
    Handle (Standard_Transient) aResult;
    PasteEntity (theGenerator, aVertex, aResult);
  }
  // This must stay sequential and come before the faces, which would otherwise create shared
  // vertices and edges from several threads.
  ConvertItemGroups (theGenerator, {aSorter.PolyLoops()}, false);
  ConvertItemGroups (theGenerator, {aSorter.Faces()}, true);
}

}
}
