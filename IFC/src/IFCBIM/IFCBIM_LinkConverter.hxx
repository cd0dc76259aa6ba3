#ifndef IFCBIM_LinkConverter_HeaderFile
#define IFCBIM_LinkConverter_HeaderFile

#include <IFCBIM_EntityMap.hxx>
#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

#include <boost/shared_ptr.hpp>

namespace mirol {
namespace internal {

class IFCBIM_Structure;
class IFCBase_ImportErrorSaver;

//! The visitor of the relationship walk: applies aggregation, spatial containment,
//! material association, type definition and voiding to the BIM objects of the
//! structure. The parts that a geometry element aggregates are only recorded (see
//! MergePartGeometry). Relationships naming elements without a geometry element leave
//! lines in the core log. An object goes under its first container or parent only: a
//! further aggregation or containment of it is not followed and leaves an import error
//! (a warning) in the error saver, when there is one. It never climbs nor descends.
class MIROLIFC_EXPORT IFCBIM_LinkConverter : public IFCBase_VoidEntityVisitor<0>
{
public:
  explicit IFCBIM_LinkConverter (IFCBIM_Structure& theStructure) noexcept : myStructure (theStructure) {}
  IFCBIM_LinkConverter (IFCBIM_Structure& theStructure, const boost::shared_ptr<IFCBase_ImportErrorSaver>& theSaver)
    : myStructure (theStructure), mySaver (theSaver)
  {
  }
  ~IFCBIM_LinkConverter() override;

  bool VisitEnter (const IFCSchema_IfcRelVoidsElement& theRelation) override;
  bool VisitEnter (const IFCSchema_IfcRelDefinesByType& theRelation) override;
  bool VisitEnter (const IFCSchema_IfcRelContainedInSpatialStructure& theRelation) override;
  bool VisitEnter (const IFCSchema_IfcRelAssociatesMaterial& theRelation) override;
  bool VisitEnter (const IFCSchema_IfcRelAggregates& theRelation) override;

private:
  IFCBIM_Structure& myStructure;
  boost::shared_ptr<IFCBase_ImportErrorSaver> mySaver;
};

//! Instances the geometry of the parts of theElement that nothing attached into its
//! geometry model: per part one assembly, named after the part, holding an instance of
//! each root of the part's geometry placed relative to theElement; the parts' own parts
//! are merged into them first, and the merged parts are marked attached. A part that is
//! theElement itself, or whose own parts lead back to it (an aggregation cycle), is not
//! merged; neither is anything nested deeper than the walk depth limit: answers false
//! when parts were left out for that.
MIROLIFC_EXPORT bool MergePartGeometry (const IFCBIM_EntityHandle& theElement, IFCBIM_Structure& theStructure);

}
}

#endif
