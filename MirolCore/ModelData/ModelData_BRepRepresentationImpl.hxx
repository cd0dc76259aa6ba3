#ifndef ModelData_BRepRepresentationImpl_HeaderFile
#define ModelData_BRepRepresentationImpl_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <Base_HandledObject.hxx>
#include <ModelData_BRepRepresentation.hxx>

#include <TopTools_ShapeMapHasher.hxx>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace mirol {
namespace internal {

//! Marks the calling thread as the one running the providers of a content (B-rep
//! representation, property table) for the lifetime of the mark, so that a provider
//! reading its own content on that thread is not fed again.
struct ModelData_FeedingMark
{
  std::atomic<std::thread::id>& Thread;
  explicit ModelData_FeedingMark (std::atomic<std::thread::id>& theThread) : Thread (theThread)
  {
    Thread.store (std::this_thread::get_id(), std::memory_order_relaxed);
  }
  ~ModelData_FeedingMark() { Thread.store (std::thread::id(), std::memory_order_relaxed); }
  ModelData_FeedingMark (const ModelData_FeedingMark&) = delete;
  ModelData_FeedingMark& operator= (const ModelData_FeedingMark&) = delete;
};

//! The content of a B-rep representation: bodies, appearances and pending providers.
//!
//! Feeding: the pending providers run once, under one lock, whatever thread asks first
//! (Get or FeedProviders); the others wait for the lock and then find nothing pending.
//! Providers run inside tbb::this_task_arena::isolate, so that a thread waiting in a
//! parallel loop of a provider only takes tasks of that loop, never an outer task that
//! asks for the same representation. A provider that asks its own representation for
//! its bodies on the feeding thread gets the bodies added so far.
class MIROLCORE_EXPORT ModelData_BRepRepresentationImpl : public ModelData_BaseObjectImpl
{
public:
  //! A provider that is fed with a progress status.
  class MIROLCORE_EXPORT Provider : public ModelData_BRepRepresentation::Provider
  {
  public:
    ~Provider() override;
    //! Calls Feed (theRepresentation, status) with a fresh status.
    void Feed (ModelData_BRepRepresentation& theRepresentation) const override;
    virtual void Feed (ModelData_BRepRepresentation& theRepresentation, Base_ProgressStatus& theStatus) const = 0;
  };

  ModelData_BRepRepresentationImpl();
  ~ModelData_BRepRepresentationImpl() override;

  ModelData_TypeId TypeId() const noexcept override { return ModelData_BRepRepresentation::GetTypeId(); }

  //! Runs the pending providers now with theStatus (providers of the base kind are fed
  //! without it). With a status already cancelled nothing runs and the providers stay
  //! pending for a later Get. A feed that has started counts as done, also when the
  //! status is cancelled on the way.
  void FeedProviders (Base_ProgressStatus& theStatus);

  //! True while providers wait to be run.
  bool HasPendingProviders() const noexcept { return myHasPending.load (std::memory_order_acquire); }

  //! A copy of the providers still waiting to be run (empty once they ran).
  std::vector<std::shared_ptr<ModelData_BRepRepresentation::Provider>> PendingProviders() const
  {
    std::lock_guard<std::mutex> aLock (myDataMutex);
    return myProviders;
  }

private:
  friend class mirol::ModelData_BRepRepresentation;

  struct ShapeHash
  {
    std::size_t operator() (const TopoDS_Shape& theShape) const noexcept
    {
      return static_cast<std::size_t> (TopTools_ShapeMapHasher::HashCode (theShape, 0x7fffffff));
    }
  };
  struct ShapeEqual
  {
    bool operator() (const TopoDS_Shape& a, const TopoDS_Shape& b) const noexcept { return a.IsSame (b); }
  };

  //! Runs the pending providers unless they ran; theStatus null: each with a fresh one.
  void Feed (Base_ProgressStatus* theStatus);

  std::weak_ptr<Base_PublicObjectImpl> mySelf; //!< set by the handle that made the content
  std::mutex myFeedMutex;                      //!< held while providers run
  std::atomic<bool> myHasPending;
  std::atomic<std::thread::id> myFeedingThread;

  mutable std::mutex myDataMutex; //!< guards the members below
  std::vector<std::shared_ptr<ModelData_BRepRepresentation::Provider>> myProviders;
  std::vector<ModelData_Body> myBodies;
  std::unordered_map<TopoDS_Shape, ModelData_Appearance, ShapeHash, ShapeEqual> myAppearances;
  std::unordered_map<TopoDS_Shape, boost::intrusive_ptr<Base_HandledObject>, ShapeHash, ShapeEqual> mySources;
  std::unordered_map<TopoDS_Shape, std::vector<ModelData_Layer>, ShapeHash, ShapeEqual> myLayers;
};

}
}

#endif
