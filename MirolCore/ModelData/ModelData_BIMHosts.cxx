// The hosts of a BIM model: site, building and storey.

#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BIMVisitor.hxx>

#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>

#include <Base_SharedRecord.hxx>

#include <stdexcept>

namespace mirol {

namespace internal {

ModelData_BIMHostImpl::ModelData_BIMHostImpl() = default;
ModelData_BIMHostImpl::~ModelData_BIMHostImpl()
{
  // Children are released through a flat list and not by the vector's own destruction, which would
  // run one destructor inside the other and use stack for each nesting level. The TakeChildren
  // called here is this class's own, since the derived part is already gone.
  if (!myObjects.empty()) {
    std::vector<ModelData_BIMBaseObject> aPending;
    TakeChildren (aPending);
    ReleaseNested (aPending);
  }
}

void ModelData_BIMHostImpl::TakeChildren (std::vector<ModelData_BIMBaseObject>& theTarget)
{
  // The handles are copied and then cleared, so that this host no longer counts as an owner when
  // ReleaseNested tests use_count. The set goes too: with it left, AddSafe would refuse objects
  // that are no longer held.
  theTarget.insert (theTarget.end(), myObjects.begin(), myObjects.end());
  myObjects.clear();
  myHeld.reset();
}

void ModelData_BIMHostImpl::Add (const ModelData_BIMBaseObject& theObject)
{
  myObjects.push_back (theObject);
  // No test for null or duplicates is made here. Once AddSafe has made the set, it must follow
  // each Add, or a later AddSafe would append the same object again.
  if (myHeld) {
    myHeld->insert (theObject.SharedImpl().get());
  }
  MarkFilled();
}

bool ModelData_BIMHostImpl::AddSafe (const ModelData_BIMBaseObject& theObject)
{
  // Identity is that of the shared content, so two handles on one object count as the same object.
  const void* anObject = theObject.SharedImpl().get();
  if (theObject.IsNull() || anObject == this) {
    return false;
  }
  if (!myHeld) {
    myHeld.reset (new std::unordered_set<const void*>());
    // The set starts with what Add has appended so far. Example: after Add (a), Add (a) the first
    // AddSafe (a) builds the set {a}, answers false and leaves two entries; AddSafe (b) then makes
    // three.
    for (const ModelData_BIMBaseObject& aHeld : myObjects) {
      myHeld->insert (aHeld.SharedImpl().get());
    }
  }
  // One insert both tests and records the object; second is false when it was already there.
  if (!myHeld->insert (anObject).second) {
    return false;
  }
  myObjects.push_back (theObject);
  MarkFilled();
  return true;
}

//! The content of the host class T: visited as a T, with an elevation.
template <class T>
class ModelData_BIMTypedHostImpl : public ModelData_BIMHostImpl
{
public:
  ModelData_TypeId TypeId() const noexcept override { return T::GetTypeId(); }

  double Elevation = 0.;

  // The conversion to T selects the visitor's overload for the concrete host class. The answer
  // decides whether the walk goes on to the children; Leave follows in both cases.
  bool Enter (ModelData_BIMVisitor& theVisitor, const ModelData_BIMBaseObject& theSelf) const override
  {
    return theVisitor.VisitEnter (T (theSelf));
  }
  void Leave (ModelData_BIMVisitor& theVisitor, const ModelData_BIMBaseObject& theSelf) const override
  {
    theVisitor.VisitLeave (T (theSelf));
  }
};

template class ModelData_BIMTypedHostImpl<ModelData_BIMSite>;
template class ModelData_BIMTypedHostImpl<ModelData_BIMBuilding>;
template class ModelData_BIMTypedHostImpl<ModelData_BIMStorey>;

using ModelData_BIMSiteImpl = ModelData_BIMTypedHostImpl<ModelData_BIMSite>;
using ModelData_BIMBuildingImpl = ModelData_BIMTypedHostImpl<ModelData_BIMBuilding>;
using ModelData_BIMStoreyImpl = ModelData_BIMTypedHostImpl<ModelData_BIMStorey>;

}

namespace {

template <class I>
I& HostContent (const Base_PublicObject& theObject)
{
  auto* anImpl = static_cast<I*> (theObject.SharedImpl().get());
  if (!anImpl) {
    throw std::logic_error ("ModelData_BIMHost: no host");
  }
  return *anImpl;
}

//! The elevation of a site or storey (I its implementation); 0 without content.
template <class I>
double ElevationOf (const Base_PublicObject& theHost) noexcept
{
  const auto* anImpl = static_cast<const I*> (theHost.SharedImpl().get());
  return anImpl ? anImpl->Elevation : 0.;
}

// Unlike ElevationOf, which answers 0, this throws std::logic_error for a handle without object.
// Marking the host as filled makes one that has only an elevation count as not null, even when the
// value set is 0.
template <class I>
void SetElevationOf (const Base_PublicObject& theHost, double theElevation)
{
  auto& anImpl = HostContent<I> (theHost);
  anImpl.Elevation = theElevation;
  anImpl.MarkFilled();
}

}

MODELDATA_OBJECT_DEFINITION (ModelData_BIMHost, internal::ModelData_BIMHostImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_BIMSite, internal::ModelData_BIMSiteImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_BIMBuilding, internal::ModelData_BIMBuildingImpl)
MODELDATA_OBJECT_DEFINITION (ModelData_BIMStorey, internal::ModelData_BIMStoreyImpl)

ModelData_BIMHost::ObjectIterator::ObjectIterator (const ModelData_BIMHost& theHost) : ModelData_ContentIterator (theHost.SharedImpl()) {}

bool ModelData_BIMHost::ObjectIterator::HasNext() const noexcept
{
  const auto* anImpl = Content();
  // The size is read anew on each call and not kept from the start of the iteration.
  return anImpl && myIndex < anImpl->Objects().size();
}

ModelData_BIMBaseObject ModelData_BIMHost::ObjectIterator::Next()
{
  const auto* anImpl = Content();
  if (!anImpl) {
    throw std::out_of_range ("ModelData_BIMHost::ObjectIterator: at the end");
  }
  // The index moves on with each call, so ask HasNext before Next.
  return anImpl->Objects().at (myIndex++);
}

ModelData_BIMSite::ModelData_BIMSite() : ModelData_BIMHost (internal::Base_MakeShared<internal::ModelData_BIMSiteImpl>()) {}

double ModelData_BIMSite::Elevation() const noexcept
{
  return ElevationOf<internal::ModelData_BIMSiteImpl> (*this);
}

void ModelData_BIMSite::SetElevation (double theElevation)
{
  SetElevationOf<internal::ModelData_BIMSiteImpl> (*this, theElevation);
}

void ModelData_BIMSite::Add (const ModelData_BIMBaseObject& theObject)
{
  // The common host implementation is enough here because Add belongs to it. This is the unchecked
  // Add, not AddSafe, so the same object can be held twice.
  HostContent<internal::ModelData_BIMHostImpl> (*this).Add (theObject);
}

ModelData_BIMBuilding::ModelData_BIMBuilding()
  : ModelData_BIMHost (internal::Base_MakeShared<internal::ModelData_BIMBuildingImpl>())
{
}

void ModelData_BIMBuilding::Add (const ModelData_BIMStorey& theStorey)
{
  HostContent<internal::ModelData_BIMHostImpl> (*this).Add (theStorey);
}

ModelData_BIMStorey::ModelData_BIMStorey() : ModelData_BIMHost (internal::Base_MakeShared<internal::ModelData_BIMStoreyImpl>()) {}

double ModelData_BIMStorey::Elevation() const noexcept
{
  return ElevationOf<internal::ModelData_BIMStoreyImpl> (*this);
}

void ModelData_BIMStorey::SetElevation (double theElevation)
{
  SetElevationOf<internal::ModelData_BIMStoreyImpl> (*this, theElevation);
}

}
