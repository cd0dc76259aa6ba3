/*
 * Implements a table of named values that can be completed lazily by providers. Add calls go
 * straight to the shared content, while AddProvider only queues a provider and raises a pending
 * flag. Feed later takes the queued providers and lets them add entries through an ordinary table
 * handle. One mutex lets a single thread feed at a time, and a second one guards the provider list
 * for short moments only.
 */
#include <ModelData_PropertyTable.hxx>
#include <ModelData_PropertyTableImpl.hxx>

#include <Base_SharedRecord.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>

namespace mirol {

namespace internal {

// A default thread id equals that of no running thread, so no reader is mistaken for the feeding
// one at the start.
ModelData_PropertyTableImpl::ModelData_PropertyTableImpl()
  : myHasPending (false),
    myFeedingThread (std::thread::id())
{
}

ModelData_PropertyTableImpl::~ModelData_PropertyTableImpl() = default;

void ModelData_PropertyTableImpl::AddProvider (const std::shared_ptr<ModelData_PropertyTable::Provider>& theProvider)
{
  {
    std::lock_guard<std::mutex> aLock (myDataMutex);
    myProviders.push_back (theProvider);
    // Set under the same lock as the list, so that Feed, which clears the flag under that lock,
    // cannot overwrite the flag of a provider just queued.
    myHasPending.store (true, std::memory_order_release);
  }
  MarkFilled();
}

// Runs queued providers until none is left. A thread that waited for another's feeding finds the
// list empty and returns.
void ModelData_PropertyTableImpl::Feed() const
{
  // Must come before the lock: a provider reading its table would otherwise lock myFeedMutex twice
  // on one thread. Relaxed order is enough, because a thread always sees its own earlier store.
  if (myFeedingThread.load (std::memory_order_relaxed) == std::this_thread::get_id()) {
    return; // a provider reading its own table: the entries so far
  }
  std::lock_guard<std::mutex> aFeedLock (myFeedMutex);
  // Gives the providers a real handle and keeps the content alive while they run; with no owner
  // left, nothing is fed.
  const std::shared_ptr<Base_PublicObjectImpl> aSelf = mySelf.lock();
  if (!aSelf) {
    return;
  }
  ModelData_PropertyTable aTable (aSelf);
  const ModelData_FeedingMark aMark (myFeedingThread);
  auto& aThis = const_cast<ModelData_PropertyTableImpl&> (*this);
  // Loops because a provider may register further ones while it runs; they are taken in the next
  // round.
  for (;;) {
    Base_Vector<std::shared_ptr<ModelData_PropertyTable::Provider>> aProviders;
    {
      // Held for the swap only, not while providers run, since a provider that calls AddProvider
      // needs this mutex itself.
      std::lock_guard<std::mutex> aDataLock (myDataMutex);
      aProviders.swap (aThis.myProviders);
      if (aProviders.empty()) {
        myHasPending.store (false, std::memory_order_release);
        return;
      }
    }
    // Taken providers count as run, also when one of them throws.
    for (const std::shared_ptr<ModelData_PropertyTable::Provider>& aProvider : aProviders) {
      aProvider->Feed (aTable);
    }
  }
}

}

MODELDATA_OBJECT_DEFINITION (ModelData_PropertyTable, internal::ModelData_PropertyTableImpl)

ModelData_PropertyTable::Visitor::~Visitor() = default;

ModelData_PropertyTable::ModelData_PropertyTable()
  : ModelData_BaseObject (internal::Base_MakeShared<internal::ModelData_PropertyTableImpl>())
{
  // Feed builds its table handle from this reference and would return without running any provider
  // if it were not set. It can be set only here, once the shared object exists.
  Content().mySelf = SharedImpl();
}

void ModelData_PropertyTable::AddProvider (const std::shared_ptr<Provider>& theProvider)
{
  if (theProvider) {
    Content().AddProvider (theProvider);
  }
}

// Gives modifiable content even from a const handle, as constness covers the handle and not the
// shared table; a handle without table throws std::logic_error.
internal::ModelData_PropertyTableImpl& ModelData_PropertyTable::Content() const
{
  auto* anImpl = static_cast<internal::ModelData_PropertyTableImpl*> (SharedImpl().get());
  if (!anImpl) {
    throw std::logic_error ("ModelData_PropertyTable: no table");
  }
  return *anImpl;
}

void ModelData_PropertyTable::Add (const Base_UTF16String& theName, int theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, long long theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, double theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, float theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, const Base_UTF16String& theValue)
{
  Content().Add (theName, theValue);
}
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, TimeType theValue) { Content().Add (theName, theValue); }
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, const ModelData_Point& theValue)
{
  Content().Add (theName, theValue);
}
void ModelData_PropertyTable::Add (const Base_UTF16String& theName, const ModelData_Box& theValue)
{
  Content().Add (theName, theValue);
}

// Returns 0 for a handle without table, where Add would throw.
std::size_t ModelData_PropertyTable::Size() const
{
  const auto* anImpl = static_cast<const internal::ModelData_PropertyTableImpl*> (SharedImpl().get());
  return anImpl ? anImpl->Entries().size() : 0;
}

void ModelData_PropertyTable::Accept (Visitor& theVisitor) const
{
  const auto* anImpl = static_cast<const internal::ModelData_PropertyTableImpl*> (SharedImpl().get());
  if (!anImpl) {
    return;
  }
  for (const internal::ModelData_PropertyTableImpl::Entry& anEntry : anImpl->Entries()) {
    // The generic lambda receives the stored value with its exact type, so overload resolution
    // picks the matching visitor call: an int entry reaches the int overload, not the double one.
    std::visit ([&] (const auto& theValue) { theVisitor (anEntry.Name, theValue); }, anEntry.Data);
  }
}

namespace {

//! The names under which the computed properties are stored.
enum class ComputedProperty
{
  Volume,
  SurfaceArea,
  Centroid,
  BoundingBox
};

// Uses the enumerator as array index, so THE_NAMES must keep the order of ComputedProperty:
// Centroid is 2 and gives "centroid". The array is static, which keeps the returned references
// valid after the call.
const Base_UTF16String& ComputedPropertyName (ComputedProperty theProperty)
{
  static const Base_UTF16String THE_NAMES[] = {Base_UTF16String ("volume"), Base_UTF16String ("surface area"),
                                               Base_UTF16String ("centroid"), Base_UTF16String ("bounding box")};
  return THE_NAMES[static_cast<int> (theProperty)];
}

}

const Base_UTF16String& ModelData_PropertyTable::VolumePropertyName()
{
  return ComputedPropertyName (ComputedProperty::Volume);
}

const Base_UTF16String& ModelData_PropertyTable::SurfaceAreaPropertyName()
{
  return ComputedPropertyName (ComputedProperty::SurfaceArea);
}

const Base_UTF16String& ModelData_PropertyTable::CentroidPropertyName()
{
  return ComputedPropertyName (ComputedProperty::Centroid);
}

const Base_UTF16String& ModelData_PropertyTable::BoundingBoxPropertyName()
{
  return ComputedPropertyName (ComputedProperty::BoundingBox);
}

}
