/*
 * Converts sources to Open CASCADE results, once per source, even when several threads paste the
 * same one. For entities, Paste looks in the cache; the thread that inserts the entry becomes its
 * owner and runs Convert, while the others wait on the entry's binder. A per-thread state records
 * the running conversions and the binder being waited for, which is how cycles and excessive
 * nesting are found. Transients and shapes go to their own mappers instead. Failures end up as
 * messages, which are counted and kept under a spin lock.
 */
#include <Base_GeneratorImplV2.hxx>

#include <Base_GDriverContext.hxx>
#include <Base_GMapper.hxx>

#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>

#include <boost/core/demangle.hpp>

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <typeinfo>
#include <utility>

namespace mirol {
namespace internal {

namespace {

const char* const THE_CYCLE_TEXT = "Cyclic reference in geometry";
const char* const THE_DEPTH_TEXT = "Geometry nested too deeply";

//! What the generator knows of the thread that runs a paste.
struct ThreadState
{
  //! The sources whose conversion runs on this thread, outermost first (all generators).
  std::vector<std::pair<const Base_GeneratorImplV2*, const Base_HandledObject*>> Chain;
  //! The binder this thread waits for (guarded by the wait mutex).
  const Base_Binder* WaitingFor = nullptr;
  //! Lowest usable stack address plus the safety margin; 0 when unknown.
  std::uintptr_t StackLimit = 0;
  // Set on the first query even if that fails, so the pthread calls run once per thread; after a
  // failure StackLimit stays 0 and only DepthLimit bounds the nesting.
  bool StackKnown = false;
};

ThreadState& CurrentThread()
{
  // The address of this object also identifies the thread: Paste stores it in a binder's myOwner
  // and compares it when looking for cycles.
  static thread_local ThreadState aState;
  return aState;
}

//! Waits between threads and the ends of conversions that they wait for. One mutex for
//! all generators: a cycle of waits may pass through several of them.
std::mutex& WaitMutex()
{
  static std::mutex aMutex;
  return aMutex;
}

std::condition_variable& WaitCondition()
{
  // All waiters share this condition, so a wake-up may concern another binder and each waiter has
  // to check its own again.
  static std::condition_variable aCondition;
  return aCondition;
}

//! True when the stack of this thread is too close to its end for another nested paste.
bool StackIsLow (ThreadState& theState)
{
  if (!theState.StackKnown) {
    theState.StackKnown = true;
    pthread_attr_t anAttr;
    if (pthread_getattr_np (pthread_self(), &anAttr) == 0) {
      void* aLow = nullptr;
      std::size_t aSize = 0;
      if (pthread_attr_getstack (&anAttr, &aLow, &aSize) == 0 && aLow != nullptr) {
        // Keep a quarter of the stack, at least 256 KiB, for the work of the innermost
        // conversion (Open CASCADE algorithms can use much of it).
        std::size_t aMargin = aSize / 4;
        // An 8 MiB stack keeps 2 MiB free; a 512 KiB stack would keep only 128 KiB, so its margin
        // is raised to 256 KiB.
        if (aMargin < (std::size_t (256) << 10)) {
          aMargin = std::size_t (256) << 10;
        }
        theState.StackLimit = reinterpret_cast<std::uintptr_t> (aLow) + aMargin;
      }
      pthread_attr_destroy (&anAttr);
    }
  }
  // The stack grows towards lower addresses, so a frame below the limit has already entered the
  // margin.
  const std::uintptr_t aHere = reinterpret_cast<std::uintptr_t> (__builtin_frame_address (0));
  return theState.StackLimit != 0 && aHere < theState.StackLimit;
}

//! Pushes a source onto the chain of this thread while it is converted.
class ChainEntry
{
public:
  ChainEntry (ThreadState& theState, const Base_GeneratorImplV2* theImpl, const Base_HandledObject* theSource)
  : myState (theState)
  {
    myState.Chain.emplace_back (theImpl, theSource);
  }
  // Removes the last entry, which is the right one because entries live in nested scopes. It also
  // runs when an exception passes, so a failed conversion leaves no stale entry.
  ~ChainEntry() { myState.Chain.pop_back(); }
  ChainEntry (const ChainEntry&) = delete;
  ChainEntry& operator= (const ChainEntry&) = delete;

private:
  ThreadState& myState;
};

bool OnChain (const ThreadState& theState, const Base_GeneratorImplV2* theImpl, const Base_HandledObject* theSource)
{
  for (const auto& anEntry : theState.Chain) {
    // Both parts must match: the same source under conversion in another generator is not a cycle
    // here.
    if (anEntry.first == theImpl && anEntry.second == theSource) {
      return true;
    }
  }
  return false;
}

TCollection_ExtendedString ExceptionText (const char* theMessage, const char* theClassName)
{
  if (theMessage != nullptr && *theMessage != '\0') {
    // Standard_True makes the constructor read the bytes as UTF-8 instead of widening them one by
    // one.
    return TCollection_ExtendedString (theMessage, Standard_True);
  }
  return TCollection_ExtendedString (theClassName, Standard_True);
}

}

Base_GeneratorImplV2::Base_GeneratorImplV2 (Base_GeneratorV2& theGenerator)
: myGenerator (theGenerator), myFailures (0), myWarnings (0)
{
}

Base_GeneratorImplV2::~Base_GeneratorImplV2() {}

std::size_t Base_GeneratorImplV2::KeyCompare::hash (const Base_HandledObject* theKey) noexcept
{
  // Objects are at least 16-byte aligned: drop the low bits, then mix.
  std::uint64_t aValue = reinterpret_cast<std::uintptr_t> (theKey) >> 4;
  // Folding the high bits down before and after the multiplication lets the whole address
  // influence the low bits of the hash.
  aValue ^= aValue >> 33;
  aValue *= 0xff51afd7ed558ccdULL;
  aValue ^= aValue >> 33;
  return static_cast<std::size_t> (aValue);
}

void Base_GeneratorImplV2::AddHandledObjectMapper (const boost::shared_ptr<HandledObjectApplier>& theApplier,
                                                   const boost::shared_ptr<HandledObjectContextProvider>& theProvider,
                                                   const boost::shared_ptr<Base_ErrorSaver>& theSaver)
{
  // These fields are written here and read by Paste and AddMessage without a lock, which is why
  // registration has to come before any concurrent use.
  myApplier = theApplier;
  myProvider = theProvider;
  mySaver = theSaver;
}

void Base_GeneratorImplV2::AddHandledObjectMapper (const boost::shared_ptr<HandledObjectApplier>& theApplier,
                                                   const boost::shared_ptr<HandledObjectContextProvider>& theProvider)
{
  AddHandledObjectMapper (theApplier, theProvider, boost::shared_ptr<Base_ErrorSaver>());
}

void Base_GeneratorImplV2::Convert (const HandledObject& theSource, Handle (Standard_Transient)& theResult,
                                    Base_GDriverContext& theContext)
{
  ThreadState& aThread = CurrentThread();
  // Checked before the source is pushed: with 2000 conversions already on the chain, the next one
  // is refused. The chain is shared by all generators on this thread, so nesting across them
  // counts too.
  if (aThread.Chain.size() >= DepthLimit || StackIsLow (aThread)) {
    AddMessage (theSource, Message_Fail, TCollection_ExtendedString (THE_DEPTH_TEXT));
    return;
  }
  const ChainEntry anEntry (aThread, this, theSource.get());
  // The applier writes to a local handle, so a conversion that throws after setting a result
  // leaves theResult untouched.
  Handle (Standard_Transient) aResult;
  try {
    myApplier->Apply (theSource, aResult, theContext);
  } catch (const std::bad_alloc&) {
    // The two out-of-memory handlers must stand before the general ones, which would otherwise
    // catch these types as their base classes and bind a lasting failure.
    throw;
  } catch (const Standard_OutOfMemory&) {
    throw;
  } catch (const Standard_Failure& theFailure) {
    AddMessage (theSource, Message_Fail,
                ExceptionText (theFailure.GetMessageString(), theFailure.DynamicType()->Name()));
    return;
  } catch (const std::exception& theException) {
    // typeid gives a mangled name; the readable one is used only when what() is empty.
    const std::string aName = boost::core::demangle (typeid (theException).name());
    AddMessage (theSource, Message_Fail, ExceptionText (theException.what(), aName.c_str()));
    return;
  }
  theResult = std::move (aResult);
}

bool Base_GeneratorImplV2::Paste (const HandledObject& theSource, Handle (Standard_Transient)& theResult,
                                  boost::intrusive_ptr<Base_Binder>& theBinder, Base_GDriverContext& theContext,
                                  bool /*theFlag*/)
{
  if (!theSource || !myApplier) {
    return false;
  }
  ThreadState& aThread = CurrentThread();

  if (theContext.ShapesResult()) {
    // The result depends on the context: convert anew, keep nothing.
    if (OnChain (aThread, this, theSource.get())) {
      AddMessage (theSource, Message_Fail, TCollection_ExtendedString (THE_CYCLE_TEXT));
      return false;
    }
    boost::intrusive_ptr<Base_Binder> aBinder (new Base_Binder());
    Handle (Standard_Transient) aResult;
    Convert (theSource, aResult, theContext);
    aBinder->myResult = aResult;
    // The binder is complete although it never enters the cache; the caller gets it even when the
    // result is empty.
    aBinder->myDone.store (true);
    theBinder = aBinder;
    if (aResult.IsNull()) {
      return false;
    }
    theResult = std::move (aResult);
    return true;
  }

  boost::intrusive_ptr<Base_Binder> aBinder;
  bool isOwner = false;
  {
    // A read lock is enough for the common case of a known source. The inner scope releases it
    // before the insertion below, which needs a write lock on the same entry.
    Cache::const_accessor aFound;
    if (myCache.find (aFound, theSource.get())) {
      aBinder = aFound->second.Binder;
    }
  }
  if (!aBinder) {
    Cache::accessor anAdded;
    // Only one thread gets true. A thread that loses the race blocks on the entry until the
    // winner's accessor is released, so it finds Binder already set. The accessor ends with this
    // block, before the conversion, since holding it would block nested and concurrent pastes of
    // the source.
    if (myCache.insert (anAdded, theSource.get())) {
      anAdded->second.Source = theSource;
      anAdded->second.Binder = new Base_Binder();
      anAdded->second.Binder->myOwner = &aThread;
      isOwner = true;
    }
    aBinder = anAdded->second.Binder;
  }
  theBinder = aBinder;

  if (!isOwner) {
    if (!aBinder->IsDone()) {
      std::unique_lock<std::mutex> aLock (WaitMutex());
      // Checked again under the mutex, because the owner may have finished since the first check;
      // waiting is pointless then.
      if (!aBinder->myDone.load()) {
        // Would this wait close a cycle? Follow the owners and what they wait for.
        const Base_Binder* aNext = aBinder.get();
        // Suppose thread 1 converts A and pastes B while thread 2 converts B and waits for A.
        // Thread 1 starts at B, finds thread 2 as its owner, moves to A and finds itself: a cycle.
        // A source that pastes itself is found at step 0.
        for (std::size_t aStep = 0; aNext != nullptr && !aNext->myDone.load(); ++aStep) {
          const ThreadState* anOwner = static_cast<const ThreadState*> (aNext->myOwner);
          if (anOwner == &aThread || aStep > 1000000) {
            // Released first because AddMessage calls the context provider and the error saver,
            // which should not run under a mutex shared by all generators.
            aLock.unlock();
            AddMessage (theSource, Message_Fail, TCollection_ExtendedString (THE_CYCLE_TEXT));
            return false;
          }
          // An owner that waits for nothing is still working and ends the walk: waiting for it
          // closes no cycle.
          aNext = anOwner != nullptr ? anOwner->WaitingFor : nullptr;
        }
        // Published under the same mutex as the walk above, so of two threads about to wait for
        // each other, the second one sees the first. The wait itself releases the mutex.
        aThread.WaitingFor = aBinder.get();
        aBinder->myWaiters.fetch_add (1);
        WaitCondition().wait (aLock, [&aBinder] { return aBinder->myDone.load(); });
        aBinder->myWaiters.fetch_sub (1);
        aThread.WaitingFor = nullptr;
      }
    }
    // An empty result means the conversion failed; this paste reports that without adding another
    // message.
    if (aBinder->myResult.IsNull()) {
      return false;
    }
    theResult = aBinder->myResult;
    return true;
  }

  // This thread converts the source. However the conversion ends, the binder ends
  // with it and the threads that wait for it wake up.
  struct Completion
  {
    Base_GeneratorImplV2& Impl;
    const HandledObject& Source;
    Base_Binder& Binder;
    bool Done = false;
    // Runs on return and on exception alike. The entry is erased before the binder is marked done,
    // so a later paste can start over, while threads already waiting wake up to an empty result
    // and return false. The caller's intrusive pointer keeps the binder alive after the erasure.
    ~Completion()
    {
      if (!Done) {
        // An exception leaves the conversion: the source is not bound.
        Impl.myCache.erase (Source.get());
      }
      const std::lock_guard<std::mutex> aLock (WaitMutex());
      // Cleared under the mutex, so no walk can follow a pointer to the state of a thread that has
      // since ended.
      Binder.myOwner = nullptr;
      Binder.myDone.store (true);
      // Waiters raise this count while holding the mutex, so zero here means that nobody needs
      // waking.
      if (Binder.myWaiters.load() > 0) {
        WaitCondition().notify_all();
      }
    }
  } aCompletion { *this, theSource, *aBinder };

  Handle (Standard_Transient) aResult;
  Convert (theSource, aResult, theContext);
  // Stored before the destructor sets myDone, since other threads read the result without a lock
  // once they see that flag.
  aBinder->myResult = aResult;
  // Set for an empty result too: a reported failure stays bound, and only an exception leaving
  // Convert removes the entry.
  aCompletion.Done = true;
  if (aResult.IsNull()) {
    return false;
  }
  theResult = std::move (aResult);
  return true;
}

void Base_GeneratorImplV2::AddMessage (const HandledObject& theSource, Message_Gravity theGravity,
                                       const TCollection_ExtendedString& theText)
{
  Base_GeneratorV2::Message aMessage;
  aMessage.Source = theSource;
  aMessage.Gravity = theGravity;
  aMessage.Text = theText;
  // Provider and saver run outside the message lock, so they may add messages themselves, but
  // several threads can call them at the same time.
  if (myProvider) {
    aMessage.Context = myProvider->ContextText (theSource);
  }
  if (theGravity == Message_Fail) {
    myFailures.fetch_add (1);
  } else if (theGravity == Message_Warning) {
    myWarnings.fetch_add (1);
  }
  if (mySaver) {
    mySaver->SaveImportError (theSource, theText, aMessage.Context, theText);
  }
  const oneapi::tbb::spin_mutex::scoped_lock aLock (myMessageMutex);
  myMessages.push_back (std::move (aMessage));
}

Handle (Standard_Transient) Base_GeneratorImplV2::Find (const HandledObject& theSource) const
{
  if (!theSource) {
    return Handle (Standard_Transient)();
  }
  Cache::const_accessor aFound;
  // Does not wait: a source still being converted gives null, just like an unknown or failed one.
  if (!myCache.find (aFound, theSource.get()) || !aFound->second.Binder->IsDone()) {
    return Handle (Standard_Transient)();
  }
  return aFound->second.Binder->myResult;
}

std::vector<Base_GeneratorV2::Message> Base_GeneratorImplV2::Messages() const
{
  // The copy is made under the lock, so the caller can go through it while other threads add
  // messages.
  const oneapi::tbb::spin_mutex::scoped_lock aLock (myMessageMutex);
  return myMessages;
}

void Base_GeneratorImplV2::SetTransientMapper (const boost::shared_ptr<TransientMapper>& theMapper)
{
  myTransientMapper = theMapper;
}

void Base_GeneratorImplV2::SetShapeMapper (const boost::shared_ptr<ShapeMapper>& theMapper)
{
  myShapeMapper = theMapper;
}

bool Base_GeneratorImplV2::Paste (const Handle (Standard_Transient)& theSource, Handle (Standard_Transient)& theResult,
                                  boost::intrusive_ptr<Base_Binder>& theBinder, Base_GDriverContext& theContext,
                                  bool /*theFlag*/)
{
  // The mapper gets the public generator, not this object, and does its own caching; myCache holds
  // entities only.
  return myTransientMapper && myTransientMapper->Paste (myGenerator, theSource, theResult, theBinder, theContext);
}

bool Base_GeneratorImplV2::Paste (const TopoDS_Shape& theSource, Handle (Standard_Transient)& theResult,
                                  boost::intrusive_ptr<Base_Binder>& theBinder, Base_GDriverContext& theContext,
                                  bool /*theFlag*/)
{
  return myShapeMapper && myShapeMapper->Paste (myGenerator, theSource, theResult, theBinder, theContext);
}

void Base_GeneratorImplV2::Append (Base_GeneratorV2::Message&& theMessage)
{
  // Counted before the message is stored, so a concurrent reader may briefly see a count ahead of
  // the list. Other gravities are kept but not counted.
  if (theMessage.Gravity == Message_Fail) {
    myFailures.fetch_add (1);
  } else if (theMessage.Gravity == Message_Warning) {
    myWarnings.fetch_add (1);
  }
  const oneapi::tbb::spin_mutex::scoped_lock aLock (myMessageMutex);
  myMessages.push_back (std::move (theMessage));
}

namespace {

//! The message of theText about theSource (a transient or a shape) with the context that
//! theMapper's context provider gives it; theMapper's error saver, when it has one, saves
//! it as an import error of theSource.
template <typename Source, typename Mapper>
Base_GeneratorV2::Message MessageOf (const Source& theSource, const boost::shared_ptr<Mapper>& theMapper,
                                     Message_Gravity theGravity, const TCollection_ExtendedString& theText)
{
  Base_GeneratorV2::Message aMessage;
  aMessage.Gravity = theGravity;
  aMessage.Text = theText;
  // Without a mapper or a provider the context stays empty, and the message is still returned for
  // Append.
  if (theMapper && theMapper->ContextProvider()) {
    aMessage.Context = theMapper->ContextProvider()->ContextText (theSource);
  }
  if (theMapper && theMapper->ErrorSaver()) {
    theMapper->ErrorSaver()->SaveImportError (theSource, theText, aMessage.Context, theText);
  }
  return aMessage;
}

}

void Base_GeneratorImplV2::AddMessage (const Handle (Standard_Transient)& theSource, Message_Gravity theGravity,
                                       const TCollection_ExtendedString& theText)
{
  Base_GeneratorV2::Message aMessage = MessageOf (theSource, myTransientMapper, theGravity, theText);
  // MessageOf leaves the source fields empty; the handle set here also keeps the transient alive
  // as long as the message.
  aMessage.Object = theSource;
  Append (std::move (aMessage));
}

void Base_GeneratorImplV2::AddMessage (const TopoDS_Shape& theSource, Message_Gravity theGravity,
                                       const TCollection_ExtendedString& theText)
{
  Base_GeneratorV2::Message aMessage = MessageOf (theSource, myShapeMapper, theGravity, theText);
  aMessage.Shape = theSource;
  Append (std::move (aMessage));
}

}
}
