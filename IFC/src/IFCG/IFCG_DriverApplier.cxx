/*
 * Converts one pasted entity by double dispatch: the entity accepts a dispatcher made on the
 * stack, the handler of its class fills a local handle, a solid item's result is checked, and the
 * caller's handle is assigned last.
 */
#include <IFCG_DriverApplier.hxx>

#include <IFCG_DriverDispatcher.hxx>
#include <IFCG_Paste.hxx>
#include <IFCG_SolidCheck.hxx>
#include <IFCSchema_BaseEntity.hxx>

#include <TopoDS_HShape.hxx>

namespace mirol {
namespace internal {

IFCG_DriverApplier::~IFCG_DriverApplier() {}

void IFCG_DriverApplier::Apply (const boost::intrusive_ptr<Base_HandledObject>& theEntity,
                                Handle (Standard_Transient)& theResult, Base_GDriverContext& theContext)
{
  // Must outlive aDispatcher, which stores only references to this handle, to aResult and to the
  // context.
  const boost::intrusive_ptr<Base_HandledObject> anEntity (theEntity);
  Handle (Standard_Transient) aResult;
  if (const IFCSchema_BaseEntity* anIfcEntity = dynamic_cast<const IFCSchema_BaseEntity*> (anEntity.get())) {
    IFCG_DriverDispatcher aDispatcher (anEntity, aResult, theContext);
    anIfcEntity->Accept (aDispatcher, true);
    // A solid item must give solids of positive volume; its degenerate or inside-out
    // result fails here, on the item, whichever handler made it.
    if (!aResult.IsNull() && theContext.Generator() && IFCG_IsSolidItem (*anIfcEntity)
        && IFCG_ChecksSolids (theContext)) {
      // A result that is no TopoDS_HShape gives a null handle here and is kept as it is.
      if (const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (aResult)) {
        if (const char* aFailure = IFCG_SolidFailureText (IFCG_CheckSolids (aShape->Shape()))) {
          AddFailMessage (*theContext.Generator(), anEntity, aFailure);
          aResult.Nullify();
        }
      }
    }
  }
  // Reached for a non-IFC entity too, so an old value in theResult is cleared.
  theResult = aResult;
}

}
}
