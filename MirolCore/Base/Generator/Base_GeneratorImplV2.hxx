#ifndef Base_GeneratorImplV2_HeaderFile
#define Base_GeneratorImplV2_HeaderFile

#include <Base_Binder.hxx>
#include <Base_ErrorSaver.hxx>
#include <Base_Export.hxx>
#include <Base_GDriverApplier.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_MessageContextProviderV2.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <oneapi/tbb/concurrent_hash_map.h>
#include <oneapi/tbb/tbb_allocator.h>

#include <memory>
#include <utility>
#include <oneapi/tbb/spin_mutex.h>

#include <atomic>
#include <cstddef>
#include <vector>

namespace mirol {
namespace internal {

class Base_GDriverContext;
template <class T>
class Base_GMapper;

//! The working part of a generator: the registered mapper, the result cache and the
//! messages.
//!
//! Pastes of entities (Paste with a Base_HandledObject):
//! - a null source, or no registered applier: false, nothing called;
//! - the first paste of a source runs the applier once; the result (or the failure, an
//!   empty result) is bound to the source, and every later paste answers it without
//!   running the applier again, whatever driver context it passes;
//! - a paste whose driver context ShapesResult() neither answers nor binds a cached
//!   result: it runs the applier every time;
//! - concurrent pastes of one source wait for the first; a paste that would close a
//!   cycle (the source is being converted on the same chain, or its converting thread
//!   waits, directly or through other threads, for a source this thread converts)
//!   fails with "Cyclic reference in geometry" on the source, without binding;
//! - conversions nested deeper than DepthLimit, or closer to the end of the thread's
//!   stack than a safety margin, fail with "Geometry nested too deeply";
//! - a Standard_Failure or std::exception thrown by the applier becomes a failure
//!   message of the source (the exception's text, or its class name when it has none)
//!   and a bound failure; std::bad_alloc and Standard_OutOfMemory propagate, and the
//!   source is left unbound.
class MIROLCORE_EXPORT Base_GeneratorImplV2
{
public:
  using HandledObject = boost::intrusive_ptr<Base_HandledObject>;
  using HandledObjectApplier = Base_GDriverApplier<HandledObject>;
  using HandledObjectContextProvider = Base_MessageContextProviderV2<HandledObject>;

  //! Conversions that may be nested inside each other on one thread.
  static constexpr std::size_t DepthLimit = 2000;

  explicit Base_GeneratorImplV2 (Base_GeneratorV2& theGenerator);
  ~Base_GeneratorImplV2();
  Base_GeneratorImplV2 (const Base_GeneratorImplV2&) = delete;
  Base_GeneratorImplV2& operator= (const Base_GeneratorImplV2&) = delete;

  //! Registers the applier for every Base_HandledObject pasted through the generator,
  //! with the provider of the messages' context text and the sink of their import
  //! errors. Call before the first paste; a second call replaces the first.
  void AddHandledObjectMapper (const boost::shared_ptr<HandledObjectApplier>& theApplier,
                               const boost::shared_ptr<HandledObjectContextProvider>& theProvider,
                               const boost::shared_ptr<Base_ErrorSaver>& theSaver);
  void AddHandledObjectMapper (const boost::shared_ptr<HandledObjectApplier>& theApplier,
                               const boost::shared_ptr<HandledObjectContextProvider>& theProvider);

  //! Converts theSource (see the class comment). True: theResult holds the result
  //! (never null). False: theResult is unchanged. theBinder receives the source's
  //! binder whenever one exists. theFlag is not used.
  bool Paste (const HandledObject& theSource, Handle (Standard_Transient)& theResult,
              boost::intrusive_ptr<Base_Binder>& theBinder, Base_GDriverContext& theContext, bool theFlag);

  //! Attaches a message to theSource: kept in the message list, counted, and handed to
  //! the error saver, when there is one, as (text, context text, text).
  void AddMessage (const HandledObject& theSource, Message_Gravity theGravity,
                   const TCollection_ExtendedString& theText);

  Handle (Standard_Transient) Find (const HandledObject& theSource) const;

  //! The export side: the mappers of Open CASCADE transients and of shapes. Install
  //! them before the first paste; a second call replaces the first.
  using TransientMapper = Base_GMapper<Handle (Standard_Transient)>;
  using ShapeMapper = Base_GMapper<TopoDS_Shape>;
  void SetTransientMapper (const boost::shared_ptr<TransientMapper>& theMapper);
  void SetShapeMapper (const boost::shared_ptr<ShapeMapper>& theMapper);

  //! Converts an Open CASCADE transient or a shape through its mapper (see
  //! Base_GMapper): false without a mapper, for a null source or a source without a
  //! driver, and for a failed conversion; true with the (cached) result otherwise.
  //! theFlag is not used.
  bool Paste (const Handle (Standard_Transient)& theSource, Handle (Standard_Transient)& theResult,
              boost::intrusive_ptr<Base_Binder>& theBinder, Base_GDriverContext& theContext, bool theFlag);
  bool Paste (const TopoDS_Shape& theSource, Handle (Standard_Transient)& theResult,
              boost::intrusive_ptr<Base_Binder>& theBinder, Base_GDriverContext& theContext, bool theFlag);

  //! Attaches a message to a transient or a shape: kept, counted, and handed to the
  //! error saver of that kind's mapper as (text, context text, text).
  void AddMessage (const Handle (Standard_Transient)& theSource, Message_Gravity theGravity,
                   const TCollection_ExtendedString& theText);
  void AddMessage (const TopoDS_Shape& theSource, Message_Gravity theGravity, const TCollection_ExtendedString& theText);

  std::vector<Base_GeneratorV2::Message> Messages() const;
  std::size_t FailureCount() const noexcept { return myFailures.load(); }
  std::size_t WarningCount() const noexcept { return myWarnings.load(); }

private:
  struct Entry
  {
    HandledObject Source; //!< keeps the key's address from being reused
    boost::intrusive_ptr<Base_Binder> Binder;
  };
  struct KeyCompare
  {
    static std::size_t hash (const Base_HandledObject* theKey) noexcept;
    static bool equal (const Base_HandledObject* a, const Base_HandledObject* b) noexcept { return a == b; }
  };
#if defined(__SANITIZE_THREAD__)
  // oneTBB's own allocator hands nodes freed by one generator to another on another thread
  // in a way the thread sanitizer cannot follow (Debian's oneTBB is not instrumented).
  using CacheAllocator = std::allocator<std::pair<const Base_HandledObject* const, Entry>>;
#else
  using CacheAllocator = oneapi::tbb::tbb_allocator<std::pair<const Base_HandledObject* const, Entry>>;
#endif
  using Cache = oneapi::tbb::concurrent_hash_map<const Base_HandledObject*, Entry, KeyCompare, CacheAllocator>;

  //! Runs the applier under the depth guard and the exception rules; the result is
  //! empty on failure.
  void Convert (const HandledObject& theSource, Handle (Standard_Transient)& theResult,
                Base_GDriverContext& theContext);

  void Append (Base_GeneratorV2::Message&& theMessage);

  Base_GeneratorV2& myGenerator;
  boost::shared_ptr<TransientMapper> myTransientMapper;
  boost::shared_ptr<ShapeMapper> myShapeMapper;
  boost::shared_ptr<HandledObjectApplier> myApplier;
  boost::shared_ptr<HandledObjectContextProvider> myProvider;
  boost::shared_ptr<Base_ErrorSaver> mySaver;
  Cache myCache;
  mutable oneapi::tbb::spin_mutex myMessageMutex;
  std::vector<Base_GeneratorV2::Message> myMessages;
  std::atomic<std::size_t> myFailures;
  std::atomic<std::size_t> myWarnings;
};

}
}

#endif
