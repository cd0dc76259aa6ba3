/*
 * Holds the bodies of a boundary representation and the appearances, sources and layers attached
 * to their shapes, and fills the bodies on demand. AddProvider queues a provider; Get or
 * FeedProviders then runs the queue through Feed, and providers deliver by calling Add on the
 * representation. Two mutexes share the work: myFeedMutex lets one thread feed at a time, and
 * myDataMutex guards the containers for short accesses. When both are needed, myFeedMutex is taken
 * first.
 */
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>

#include <Base_SharedRecord.hxx>

#include <TopExp_Explorer.hxx>

#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <stdexcept>

namespace mirol {

ModelData_Body::ModelData_Body (const TopoDS_Shape& theShape)
  : myShape (theShape),
    myType (TypeOf (theShape))
{
}

// Tests from the highest dimension down, because a solid also contains faces, edges and vertices
// and would match any later test. A box gives Solid; a compound of a face and a loose edge gives
// Sheet; an empty compound matches nothing and gives Undefined.
ModelData_Body::BodyTypeEnum ModelData_Body::TypeOf (const TopoDS_Shape& theShape)
{
  if (theShape.IsNull()) {
    return Undefined;
  }
  const auto Has = [&theShape] (TopAbs_ShapeEnum theType) { return TopExp_Explorer (theShape, theType).More(); };
  if (Has (TopAbs_SOLID) || Has (TopAbs_COMPSOLID)) {
    return Solid;
  }
  if (Has (TopAbs_FACE) || Has (TopAbs_SHELL)) {
    return Sheet;
  }
  if (Has (TopAbs_EDGE) || Has (TopAbs_WIRE)) {
    return Wireframe;
  }
  if (Has (TopAbs_VERTEX)) {
    return Acorn;
  }
  return Undefined;
}

namespace internal {

ModelData_BRepRepresentationImpl::Provider::~Provider() = default;

// Serves callers that have no status: the provider gets a fresh one that lives for this call only.
void ModelData_BRepRepresentationImpl::Provider::Feed (ModelData_BRepRepresentation& theRepresentation) const
{
  Base_ProgressStatus aStatus;
  Feed (theRepresentation, aStatus);
}

ModelData_BRepRepresentationImpl::ModelData_BRepRepresentationImpl()
  : myHasPending (false),
    myFeedingThread (std::thread::id())
{
}

ModelData_BRepRepresentationImpl::~ModelData_BRepRepresentationImpl() = default;

void ModelData_BRepRepresentationImpl::FeedProviders (Base_ProgressStatus& theStatus)
{
  Feed (&theStatus);
}

void ModelData_BRepRepresentationImpl::Feed (Base_ProgressStatus* theStatus)
{
  // The usual case, nothing pending, takes no lock. The second test lets a provider call Get on
  // the representation it is filling: locking myFeedMutex again on the same thread would deadlock,
  // so it sees the bodies added so far. Relaxed order is enough, as a thread only has to recognise
  // its own id.
  if (!myHasPending.load (std::memory_order_acquire)
      || myFeedingThread.load (std::memory_order_relaxed) == std::this_thread::get_id()) {
    return;
  }
  std::lock_guard<std::mutex> aFeedLock (myFeedMutex);
  // Asked again under the lock, since another thread may have fed while this one waited. A cancel
  // seen here leaves the providers queued for a later call.
  if (!myHasPending.load (std::memory_order_acquire) || (theStatus && theStatus->WasCanceled())) {
    return;
  }
  const std::shared_ptr<Base_PublicObjectImpl> aSelf = mySelf.lock();
  if (!aSelf) {
    return;
  }
  std::vector<std::shared_ptr<ModelData_BRepRepresentation::Provider>> aProviders;
  {
    std::lock_guard<std::mutex> aDataLock (myDataMutex);
    // The queue is taken in one step and the lock released before any provider runs, because Add
    // takes the same mutex. A provider queued during the feed lands in the emptied list and waits
    // for the next one.
    aProviders.swap (myProviders);
  }
  // Held through a handle of its own, so that the content outlives the feed.
  ModelData_BRepRepresentation aRepresentation (aSelf);
  const ModelData_FeedingMark aMark (myFeedingThread);
  // Waiting threads are let through only once the bodies are all there; taken providers
  // count as run even when one of them throws.
  struct PendingUpdate
  {
    ModelData_BRepRepresentationImpl& Impl;
    ~PendingUpdate()
    {
      // The lock keeps the emptiness test and the store together. Otherwise AddProvider could
      // queue a provider in between, and its true would be overwritten with false, leaving that
      // provider unnoticed.
      std::lock_guard<std::mutex> aDataLock (Impl.myDataMutex);
      Impl.myHasPending.store (!Impl.myProviders.empty(), std::memory_order_release);
    }
  } anUpdate {*this};
  const auto aRun = [&] {
    for (const std::shared_ptr<ModelData_BRepRepresentation::Provider>& aProvider : aProviders) {
      // Providers that know nothing of a status, and feeds started without one as from Get, take
      // the plain Feed.
      const auto* aStatusProvider = dynamic_cast<const Provider*> (aProvider.get());
      if (aStatusProvider && theStatus) {
        aStatusProvider->Feed (aRepresentation, *theStatus);
      } else {
        aProvider->Feed (aRepresentation);
      }
    }
  };
#if defined(__SANITIZE_THREAD__)
  // Under the thread sanitizer the module's loops run on std::threads, not oneTBB tasks,
  // and the uninstrumented oneTBB arena would read as races on memory it reuses.
  aRun();
#else
  // While waiting in a nested parallel loop, a oneTBB thread may pick up unrelated outer tasks.
  // Isolation prevents that here, where such a task could wait for another feed while this thread
  // holds myFeedMutex, or read this representation half filled.
  oneapi::tbb::this_task_arena::isolate (aRun);
#endif
}

}

MODELDATA_OBJECT_DEFINITION (ModelData_BRepRepresentation, internal::ModelData_BRepRepresentationImpl)

ModelData_BRepRepresentation::ModelData_BRepRepresentation()
  : ModelData_BaseObject (internal::Base_MakeShared<internal::ModelData_BRepRepresentationImpl>())
{
  // Set after construction, because the implementation cannot know its shared pointer while it is
  // being made. Feed needs it to build the handle given to the providers.
  Content().mySelf = SharedImpl();
}

// Throws on a handle without object. Readers test SharedImpl first and answer empty instead, so it
// is the modifying methods that can throw.
internal::ModelData_BRepRepresentationImpl& ModelData_BRepRepresentation::Content() const
{
  auto* anImpl = static_cast<internal::ModelData_BRepRepresentationImpl*> (SharedImpl().get());
  if (!anImpl) {
    throw std::logic_error ("ModelData_BRepRepresentation: no representation");
  }
  return *anImpl;
}

void ModelData_BRepRepresentation::AddProvider (const std::shared_ptr<Provider>& theProvider)
{
  if (!theProvider) {
    return;
  }
  internal::ModelData_BRepRepresentationImpl& aContent = Content();
  std::lock_guard<std::mutex> aLock (aContent.myDataMutex);
  aContent.myProviders.push_back (theProvider);
  aContent.myHasPending.store (true, std::memory_order_release);
  aContent.MarkFilled();
}

ModelData_BodyList ModelData_BRepRepresentation::Get() const
{
  if (!SharedImpl()) {
    return ModelData_BodyList();
  }
  internal::ModelData_BRepRepresentationImpl& aContent = Content();
  // Must come before the lock below: feeding takes myDataMutex itself. The null status means this
  // feed cannot be cancelled by the caller.
  aContent.Feed (nullptr);
  std::lock_guard<std::mutex> aLock (aContent.myDataMutex);
  return ModelData_BodyList (aContent.myBodies);
}

// Does not run queued providers, so a shape added directly comes before theirs: after AddProvider
// and then Add, Get lists the added shape first.
ModelData_Shape ModelData_BRepRepresentation::Add (const TopoDS_Shape& theShape)
{
  if (theShape.IsNull()) {
    return ModelData_Shape();
  }
  internal::ModelData_BRepRepresentationImpl& aContent = Content();
  // Built before locking, so that the search through the shape's topology does not hold up other
  // threads.
  const ModelData_Body aBody (theShape);
  std::lock_guard<std::mutex> aLock (aContent.myDataMutex);
  aContent.myBodies.push_back (aBody);
  aContent.MarkFilled();
  return aBody.Shape();
}

void ModelData_BRepRepresentation::SetAppearance (const ModelData_Shape& theShape,
                                                  const ModelData_Appearance& theAppearance)
{
  SetAppearance (theShape.ToOCC(), theAppearance);
}

void ModelData_BRepRepresentation::SetAppearance (const TopoDS_Shape& theShape,
                                                  const ModelData_Appearance& theAppearance)
{
  if (theShape.IsNull()) {
    return;
  }
  internal::ModelData_BRepRepresentationImpl& aContent = Content();
  std::lock_guard<std::mutex> aLock (aContent.myDataMutex);
  // A null appearance removes the entry rather than being stored.
  if (theAppearance.IsNull()) {
    aContent.myAppearances.erase (theShape);
  } else {
    aContent.myAppearances[theShape] = theAppearance;
  }
}

// Looks up what is there without feeding, so an appearance that a queued provider would set is not
// found until Get or FeedProviders has run.
ModelData_Appearance ModelData_BRepRepresentation::Appearance (const TopoDS_Shape& theShape) const
{
  if (!SharedImpl() || theShape.IsNull()) {
    return ModelData_Appearance();
  }
  internal::ModelData_BRepRepresentationImpl& aContent = Content();
  std::lock_guard<std::mutex> aLock (aContent.myDataMutex);
  const auto anIter = aContent.myAppearances.find (theShape);
  return anIter == aContent.myAppearances.end() ? ModelData_Appearance() : anIter->second;
}

void ModelData_BRepRepresentation::SetSource (const TopoDS_Shape& theShape,
                                              const boost::intrusive_ptr<internal::Base_HandledObject>& theSource)
{
  if (theShape.IsNull()) {
    return;
  }
  internal::ModelData_BRepRepresentationImpl& aContent = Content();
  std::lock_guard<std::mutex> aLock (aContent.myDataMutex);
  if (theSource) {
    aContent.mySources[theShape] = theSource;
  } else {
    // An empty source clears the entry; for a shape without one this does nothing.
    aContent.mySources.erase (theShape);
  }
}

boost::intrusive_ptr<internal::Base_HandledObject> ModelData_BRepRepresentation::Source (const TopoDS_Shape& theShape) const
{
  if (!SharedImpl() || theShape.IsNull()) {
    return boost::intrusive_ptr<internal::Base_HandledObject>();
  }
  internal::ModelData_BRepRepresentationImpl& aContent = Content();
  std::lock_guard<std::mutex> aLock (aContent.myDataMutex);
  const auto anIter = aContent.mySources.find (theShape);
  return anIter == aContent.mySources.end() ? boost::intrusive_ptr<internal::Base_HandledObject>() : anIter->second;
}

void ModelData_BRepRepresentation::AddToLayer (const TopoDS_Shape& theShape, const ModelData_Layer& theLayer)
{
  if (theShape.IsNull() || !theLayer.SharedImpl()) {
    return;
  }
  internal::ModelData_BRepRepresentationImpl& aContent = Content();
  std::lock_guard<std::mutex> aLock (aContent.myDataMutex);
  // Creates the shape's list at its first layer.
  std::vector<ModelData_Layer>& aLayers = aContent.myLayers[theShape];
  // Adding the same layer twice keeps one entry, at its first position.
  if (std::find (aLayers.begin(), aLayers.end(), theLayer) == aLayers.end()) {
    aLayers.push_back (theLayer);
  }
}

std::vector<ModelData_Layer> ModelData_BRepRepresentation::Layers (const TopoDS_Shape& theShape) const
{
  if (!SharedImpl() || theShape.IsNull()) {
    return std::vector<ModelData_Layer>();
  }
  internal::ModelData_BRepRepresentationImpl& aContent = Content();
  std::lock_guard<std::mutex> aLock (aContent.myDataMutex);
  const auto anIter = aContent.myLayers.find (theShape);
  // The list is copied while the lock is held, so the caller can walk it while others add layers.
  return anIter == aContent.myLayers.end() ? std::vector<ModelData_Layer>() : anIter->second;
}

}
