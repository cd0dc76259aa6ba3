#ifndef IFCG_DriverDispatcher_HeaderFile
#define IFCG_DriverDispatcher_HeaderFile

#include <Base_GDriverContext.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class IFCG_GeneratorContext;

//! The geometry handlers: one VisitEnter per IFC class that converts, bound to the exact
//! class (Accept calls the VisitEnter of the entity's own class only; every handler and
//! every class without one answers false, so supertype levels and attributes are never
//! visited). One dispatcher lives on the stack for each conversion (IFCG_DriverApplier).
//!
//! A handler's frame (see docs/geometry-framework.md):
//! - Entity(): the handle of the entity being converted (Hold (theEntity) gives it as a
//!   handle of the handler's own class, to keep the entity alive while it works);
//! - Generator(): the generator that runs the conversion (unit and angle coefficients,
//!   tr, pastes and messages);
//! - GeneratorContext(): the IFCG_GeneratorContext of the generator (vertex pool, edge
//!   map, fuzzy value, reader parameters), null for a generator made with another context;
//! - DriverContext(): the driver context the entity was pasted with (a derived context
//!   passed down by the parent's handler, read back with dynamic_cast);
//! - Result(): the result handle; a handler stores one new result object in it on
//!   success and leaves it empty on failure (after AddFailMessage about Entity()).
//! Children are pasted with PasteEntity / PasteEntityWithBinder (IFCG_Paste.hxx), never
//! visited directly. Every handler answers false.
//!
//! The handlers are listed in the handler table IFCGTopo/IFCG_DriverDispatcher_Handlers.txt,
//! which gives their declarations (generated) and, for those that only call a converter, their
//! definitions (generated too); the others live in one source per family, which the table names.
class MIROLIFC_EXPORT IFCG_DriverDispatcher : public IFCBase_VoidEntityVisitor<0>
{
public:
  IFCG_DriverDispatcher (const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                         Handle (Standard_Transient)& theResult, Base_GDriverContext& theContext)
  : myEntity (theEntity), myResult (theResult), myContext (theContext)
  {
  }
  ~IFCG_DriverDispatcher() override;

  const boost::intrusive_ptr<Base_HandledObject>& Entity() const noexcept { return myEntity; }
  Handle (Standard_Transient)& Result() noexcept { return myResult; }
  Base_GDriverContext& DriverContext() noexcept { return myContext; }
  //! The generator of the driver context (set by every paste).
  Base_GeneratorV2& Generator() const noexcept { return *myContext.Generator(); }
  //! The generator's context as IFCG_GeneratorContext, or null.
  IFCG_GeneratorContext* GeneratorContext() const;

  //! theEntity (the entity a handler was called with) as a handle of its own class.
  template <class T>
  static boost::intrusive_ptr<T> Hold (const T& theEntity)
  {
    return boost::intrusive_ptr<T> (const_cast<T*> (&theEntity));
  }

  using IFCBase_VoidEntityVisitor<0>::VisitEnter;

  // The handlers, one a class of the handler table IFCGTopo/IFCG_DriverDispatcher_Handlers.txt
  // (by family), declared by the file generated from it.
#include <IFCG_DriverDispatcher_Handlers.hxx>

private:
  const boost::intrusive_ptr<Base_HandledObject>& myEntity;
  Handle (Standard_Transient)& myResult;
  Base_GDriverContext& myContext;
};

}
}

#endif
