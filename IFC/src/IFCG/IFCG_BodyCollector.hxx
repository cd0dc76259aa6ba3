#ifndef IFCG_BodyCollector_HeaderFile
#define IFCG_BodyCollector_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_ForwardingVisitor.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcCsgPrimitive3D.hxx>
#include <IFCSchema_IfcFaceBasedSurfaceModel.hxx>
#include <IFCSchema_IfcGeometricSet.hxx>
#include <IFCSchema_IfcManifoldSolidBrep.hxx>
#include <IFCSchema_IfcMappedItem.hxx>
#include <IFCSchema_IfcShellBasedSurfaceModel.hxx>
#include <IFCSchema_IfcSweptAreaSolid.hxx>
#include <IFCSchema_IfcSweptDiskSolid.hxx>
#include <IFCSchema_IfcTessellatedFaceSet.hxx>
#include <IFCSchema_IfcTopologicalRepresentationItem.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class IFCSchema_IfcRepresentation;

using IFCModelG_BodyItems = Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>>;

//! Collects the body items that a walk reaches: each topological item, tessellated face
//! set, swept disk or swept area solid, shell or face based surface model, mapped item,
//! manifold solid B-rep, geometric set, CSG primitive or boolean result (subclasses
//! included, taken at the first of these levels its class chain meets) is appended to
//! the list and not descended into. Every other entity is walked through. An item
//! reached twice is appended twice. Run it through IFCBase_WalkGuard.
class MIROLIFC_EXPORT BodyCollector
  : public IFCBase_ForwardingVisitor<BodyCollector, IFCBase_VoidEntityVisitor<1>,
                                     IFCSchema_IfcTopologicalRepresentationItem,
                                     IFCSchema_IfcTessellatedFaceSet,
                                     IFCSchema_IfcSweptDiskSolid,
                                     IFCSchema_IfcSweptAreaSolid,
                                     IFCSchema_IfcShellBasedSurfaceModel,
                                     IFCSchema_IfcMappedItem,
                                     IFCSchema_IfcManifoldSolidBrep,
                                     IFCSchema_IfcGeometricSet,
                                     IFCSchema_IfcFaceBasedSurfaceModel,
                                     IFCSchema_IfcCsgPrimitive3D,
                                     IFCSchema_IfcBooleanResult>
{
public:
  explicit BodyCollector (IFCModelG_BodyItems& theItems) : myItems (&theItems) {}
  ~BodyCollector() override;

  //! The visit of a body item: appends it and does not go into it.
  bool Enter (const IFCSchema_IfcRepresentationItem& theItem);

  //! The body items of theRepresentation, in the order of its Items (the representation
  //! walked with supertypes through a walk guard).
  static IFCModelG_BodyItems Collect (const IFCSchema_IfcRepresentation& theRepresentation);

private:
  IFCModelG_BodyItems* myItems;
};

}
}

#endif
