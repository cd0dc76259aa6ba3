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
class MIROLIFC_EXPORT IFCG_DriverApplier : public Base_GDriverApplier<boost::intrusive_ptr<Base_HandledObject>>
{
public:
  //! theResult is overwritten: it ends empty when the entity's class has no handler
  //! (or is no IFC entity) and when the handler failed.
  void Apply (const boost::intrusive_ptr<Base_HandledObject>& theEntity, Handle (Standard_Transient)& theResult,
              Base_GDriverContext& theContext) override;
  ~IFCG_DriverApplier() override;
};

}
}

#endif
