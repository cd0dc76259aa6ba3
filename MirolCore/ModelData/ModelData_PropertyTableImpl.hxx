#ifndef ModelData_PropertyTableImpl_HeaderFile
#define ModelData_PropertyTableImpl_HeaderFile

#include <Base_String.hxx>
#include <ModelData_PropertyTable.hxx>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

namespace mirol {
namespace internal {

//! The values of a property table and its pending providers.
//!
//! The pending providers run under one lock, on the thread that first reads the values
//! (Entries); other readers wait for the lock and then find nothing pending. A provider
//! added while the providers run is run in the same feed. Add itself takes no lock: the
//! values may be added by one thread at a time, and not while other threads read.
class MIROLCORE_EXPORT ModelData_PropertyTableImpl : public ModelData_BaseObjectImpl
{
public:
  using Value = std::variant<ModelData_Box, ModelData_Point, Base_UTF16String, ModelData_PropertyTable::TimeType,
                             double, float, long long, int>;
  struct Entry
  {
    Base_UTF16String Name;
    Value Data;
  };

  ModelData_PropertyTableImpl();
  ~ModelData_PropertyTableImpl() override;

  ModelData_TypeId TypeId() const noexcept override { return ModelData_PropertyTable::GetTypeId(); }

  void Add (const Base_UTF16String& theName, Value theValue)
  {
    myEntries.push_back (Entry {theName, std::move (theValue)});
    MarkFilled();
  }
  void Add (Base_UTF16String&& theName, Value theValue)
  {
    myEntries.push_back (Entry {std::move (theName), std::move (theValue)});
    MarkFilled();
  }

  //! Registers theProvider (not null) and marks the table filled.
  void AddProvider (const std::shared_ptr<ModelData_PropertyTable::Provider>& theProvider);

  //! True while providers wait to be run.
  bool HasPendingProviders() const noexcept { return myHasPending.load (std::memory_order_acquire); }

  //! The values, after running the pending providers.
  const Base_Vector<Entry>& Entries() const
  {
    if (HasPendingProviders()) {
      Feed();
    }
    return myEntries;
  }

private:
  friend class mirol::ModelData_PropertyTable;

  void Feed() const;

  Base_Vector<Entry> myEntries;
  std::weak_ptr<Base_PublicObjectImpl> mySelf; //!< set by the handle that made the table
  mutable std::mutex myFeedMutex;              //!< held while the providers run
  mutable std::mutex myDataMutex;              //!< guards myProviders
  mutable std::atomic<bool> myHasPending;
  mutable std::atomic<std::thread::id> myFeedingThread;
  Base_Vector<std::shared_ptr<ModelData_PropertyTable::Provider>> myProviders;
};

}
}

#endif
