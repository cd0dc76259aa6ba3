#include <IFCG_DriverApplier.hxx>

#include <IFCG_DriverDispatcher.hxx>
#include <IFCSchema_BaseEntity.hxx>

namespace mirol {
namespace internal {

IFCG_DriverApplier::~IFCG_DriverApplier() {}

void IFCG_DriverApplier::Apply (const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                Handle (Standard_Transient)& theResult, Base_GDriverContext& theContext)
{
  const boost::intrusive_ptr<Base_HandledObject> anEntity (theEntity);
  Handle (Standard_Transient) aResult;
  if (const IFCSchema_BaseEntity* anIfcEntity = dynamic_cast<const IFCSchema_BaseEntity*> (anEntity.get())) {
    IFCG_DriverDispatcher aDispatcher (anEntity, aResult, theContext);
    anIfcEntity->Accept (aDispatcher, true);
  }
  theResult = aResult;
}

}
}
