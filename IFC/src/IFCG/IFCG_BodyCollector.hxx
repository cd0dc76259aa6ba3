#ifndef IFCG_BodyCollector_HeaderFile
#define IFCG_BodyCollector_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class IFCSchema_IfcRepresentation;
class IFCSchema_IfcRepresentationItem;

using IFCModelG_BodyItems = Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>>;

//! Collects the body items that a walk reaches: each topological item, tessellated face
//! set, swept disk or swept area solid, shell or face based surface model, mapped item,
//! manifold solid B-rep, geometric set, CSG primitive or boolean result (subclasses
//! included, taken at the first of these levels its class chain meets) is appended to
//! the list and not descended into. Every other entity is walked through. An item
//! reached twice is appended twice. Run it through IFCBase_WalkGuard.
class MIROLIFC_EXPORT BodyCollector : public IFCBase_VoidEntityVisitor<1>
{
public:
  explicit BodyCollector (IFCModelG_BodyItems& theItems) : myItems (&theItems) {}
  ~BodyCollector() override;

  using IFCBase_VoidEntityVisitor<1>::VisitEnter;
  bool VisitEnter (const IFCSchema_IfcTopologicalRepresentationItem& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcTessellatedFaceSet& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSweptDiskSolid& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcSweptAreaSolid& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcShellBasedSurfaceModel& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcMappedItem& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcManifoldSolidBrep& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcGeometricSet& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcFaceBasedSurfaceModel& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcCsgPrimitive3D& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBooleanResult& theEntity) override;

  //! The body items of theRepresentation, in the order of its Items (the representation
  //! walked with supertypes through a walk guard).
  static IFCModelG_BodyItems Collect (const IFCSchema_IfcRepresentation& theRepresentation);

private:
  bool Append (const IFCSchema_IfcRepresentationItem& theItem);

  IFCModelG_BodyItems* myItems;
};

}
}

#endif
