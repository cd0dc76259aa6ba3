#ifndef IFCG_DriverApplier_HeaderFile
#define IFCG_DriverApplier_HeaderFile

#include <Base_GDriverApplier.hxx>
#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

//! The driver a generator of this module calls for every IFC entity pasted through it:
//! lets the entity accept an IFCG_DriverDispatcher, which runs the handler of its class.
//! The result of a solid item (IFCG_IsSolidItem) is then checked (IFCG_CheckSolids) unless
//! the context pastes a tool: a degenerate or inside-out result fails on the item.
class MIROLIFC_EXPORT IFCG_DriverApplier : public Base_GDriverApplier<boost::intrusive_ptr<Base_HandledObject>>
{
public:
  //! theResult is overwritten: it ends empty when the entity's class has no handler
  //! (or is no IFC entity), when the handler failed and when the solid check failed.
  void Apply (const boost::intrusive_ptr<Base_HandledObject>& theEntity, Handle (Standard_Transient)& theResult,
              Base_GDriverContext& theContext) override;
  ~IFCG_DriverApplier() override;
};

}
}

#endif
