#ifndef Base_GMapper_HeaderFile
#define Base_GMapper_HeaderFile

#include <Base_Binder.hxx>
#include <Base_ErrorSaver.hxx>
#include <Base_GDriverContext.hxx>
#include <Base_GMapperTypeTraits.hxx>
#include <Base_GeneratorImplV2.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObjectTransientWrapper.hxx>
#include <Base_MessageContextProviderV2.hxx>

#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>

#include <boost/core/demangle.hpp>
#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <oneapi/tbb/concurrent_hash_map.h>
#include <oneapi/tbb/tbb_allocator.h>

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

namespace mirol {
namespace internal {

//! The export side's mapper of one source kind (T = Handle(Standard_Transient) or
//! TopoDS_Shape) inside a generator: finds the driver registered for a source, runs it
//! and keeps the result.
//! - a null source, or no driver for it: false, nothing called, nothing kept;
//! - the first paste of a source runs its driver once; the result, or the failure, is
//!   kept, and later pastes answer it without running the driver again (a failure
//!   answers false without a second message);
//! - concurrent pastes of one source wait for the first;
//! - a driver that leaves the entity of its result wrapper empty has failed;
//! - a Standard_Failure or std::exception leaving a driver becomes a failure message
//!   of the source with the exception's text and a kept failure; std::bad_alloc and
//!   Standard_OutOfMemory propagate and the source stays unconverted.
//! A driver must not paste its own source again (directly or through its children):
//! that paste would wait for itself.
template <class T>
class Base_GMapper
{
public:
  using Traits = Base_GMapperTypeTraits<T>;
  using DriverMap = typename Traits::DriverMap;
  using BinderFactoryMap = typename Traits::BinderFactoryMap;
  using Provider = Base_MessageContextProviderV2<T>;

  Base_GMapper (const boost::shared_ptr<DriverMap>& theDrivers, const boost::shared_ptr<BinderFactoryMap>& theFactories,
                const boost::shared_ptr<Provider>& theProvider, const boost::shared_ptr<Base_ErrorSaver>& theSaver)
  : myDrivers (theDrivers), myFactories (theFactories), myProvider (theProvider), mySaver (theSaver)
  {
  }
  Base_GMapper (const Base_GMapper&) = delete;
  Base_GMapper& operator= (const Base_GMapper&) = delete;

  const boost::shared_ptr<Provider>& ContextProvider() const noexcept { return myProvider; }
  const boost::shared_ptr<Base_ErrorSaver>& ErrorSaver() const noexcept { return mySaver; }

  bool Paste (Base_GeneratorV2& theGenerator, const T& theSource, Handle (Standard_Transient)& theResult,
              boost::intrusive_ptr<Base_Binder>& theBinder, Base_GDriverContext& theContext)
  {
    if (Traits::IsNull (theSource) || !myDrivers) {
      return false;
    }
    const boost::shared_ptr<typename Traits::Driver> aDriver = Traits::Lookup (*myDrivers, theSource);
    if (!aDriver) {
      return false;
    }
    const typename Traits::CacheKey aKey = Traits::CacheKeyOf (theSource);
    {
      typename Cache::const_accessor aFound;
      if (myCache.find (aFound, aKey)) {
        return Answer (aFound->second.Binder, theResult, theBinder);
      }
    }
    typename Cache::accessor anAdded;
    if (!myCache.insert (anAdded, aKey)) {
      // Another thread converted the source while this one waited for the entry.
      return Answer (anAdded->second.Binder, theResult, theBinder);
    }
    // This thread converts the source and holds the entry until it is done.
    try {
      anAdded->second.Source = theSource;
      anAdded->second.Binder = MakeBinder (theSource);
      if (theContext.Generator() == nullptr) {
        theContext.SetGenerator (&theGenerator);
      }
      Handle (Standard_Transient) aResult;
      Convert (theGenerator, *aDriver, theSource, aResult, theContext);
      const Handle (Base_HandledObjectTransientWrapper) aWrapper =
        Handle (Base_HandledObjectTransientWrapper)::DownCast (aResult);
      if (!aWrapper.IsNull() && !aWrapper->Object()) {
        aResult.Nullify();
      }
      Base_Binder& aBinder = *anAdded->second.Binder;
      aBinder.myResult = aResult;
      aBinder.myDone.store (true, std::memory_order_release);
    } catch (...) {
      myCache.erase (anAdded);
      throw;
    }
    return Answer (anAdded->second.Binder, theResult, theBinder);
  }

private:
  struct Entry
  {
    T Source; //!< keeps the key's object alive
    boost::intrusive_ptr<Base_Binder> Binder;
  };
#if defined(__SANITIZE_THREAD__)
  // As the generator's cache: oneTBB's allocator hands a node freed on one thread to
  // another in a way the thread sanitizer cannot follow.
  using CacheAllocator = std::allocator<std::pair<const typename Traits::CacheKey, Entry>>;
#else
  using CacheAllocator = oneapi::tbb::tbb_allocator<std::pair<const typename Traits::CacheKey, Entry>>;
#endif
  using Cache = oneapi::tbb::concurrent_hash_map<typename Traits::CacheKey, Entry, typename Traits::CacheHashCompare,
                                                 CacheAllocator>;

  static bool Answer (const boost::intrusive_ptr<Base_Binder>& theBound, Handle (Standard_Transient)& theResult,
                      boost::intrusive_ptr<Base_Binder>& theBinder)
  {
    theBinder = theBound;
    if (!theBound || theBound->Result().IsNull()) {
      return false;
    }
    theResult = theBound->Result();
    return true;
  }

  boost::intrusive_ptr<Base_Binder> MakeBinder (const T& theSource) const
  {
    if (myFactories) {
      const boost::shared_ptr<Base_AbstractBinderFactory> aFactory = Traits::Lookup (*myFactories, theSource);
      if (aFactory) {
        boost::intrusive_ptr<Base_Binder> aBinder = aFactory->CreateBinder();
        if (aBinder) {
          return aBinder;
        }
      }
    }
    return boost::intrusive_ptr<Base_Binder> (new Base_Binder());
  }

  static void Convert (Base_GeneratorV2& theGenerator, typename Traits::Driver& theDriver, const T& theSource,
                       Handle (Standard_Transient)& theResult, Base_GDriverContext& theContext)
  {
    try {
      theDriver.Convert (theSource, theResult, theContext);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const Standard_OutOfMemory&) {
      throw;
    } catch (const Standard_Failure& theFailure) {
      theResult.Nullify();
      const char* aText = theFailure.GetMessageString();
      theGenerator.Impl().AddMessage (
        theSource, Message_Fail,
        TCollection_ExtendedString (aText != nullptr && *aText != '\0' ? aText : theFailure.DynamicType()->Name(),
                                    Standard_True));
    } catch (const std::exception& theException) {
      theResult.Nullify();
      const std::string aName = boost::core::demangle (typeid (theException).name());
      const char* aText = theException.what();
      theGenerator.Impl().AddMessage (
        theSource, Message_Fail,
        TCollection_ExtendedString (aText != nullptr && *aText != '\0' ? aText : aName.c_str(), Standard_True));
    }
  }

  boost::shared_ptr<DriverMap> myDrivers;
  boost::shared_ptr<BinderFactoryMap> myFactories;
  boost::shared_ptr<Provider> myProvider;
  boost::shared_ptr<Base_ErrorSaver> mySaver;
  Cache myCache;
};

}
}

#endif
