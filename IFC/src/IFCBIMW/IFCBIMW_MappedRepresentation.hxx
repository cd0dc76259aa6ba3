#ifndef IFCBIMW_MappedRepresentation_HeaderFile
#define IFCBIMW_MappedRepresentation_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_Transformation.hxx>

#include <deque>
#include <vector>

namespace mirol {
namespace internal {

class IFCBIMW_ConverterContext;

//! One occurrence of a part in a geometry model: the part and its placement, the
//! product of the transformations of the instances above it.
struct PartItem
{
  ModelData_Part Part;
  ModelData_Transformation Transformation;
};

//! Walks a geometry model for every occurrence of its parts (nothing is skipped: a part
//! placed twice gives two items).
class MIROLIFC_EXPORT PartItemCollector : public ModelData_Model::ElementVisitor
{
public:
  PartItemCollector();
  ~PartItemCollector() override;

  //! Appends thePart placed by the open instances, outermost applied last: a point p
  //! of the part goes to I1 (I2 (... Ik (p))).
  void Visit (const ModelData_Part& thePart) override;
  bool VisitEnter (const ModelData_Instance& theInstance) override;
  bool VisitEnter (const ModelData_Assembly& theAssembly) override;
  void VisitLeave (const ModelData_Instance& theInstance) override;
  void VisitLeave (const ModelData_Assembly& theAssembly) override;

  const std::vector<PartItem>& Items() const noexcept { return myItems; }

private:
  std::vector<PartItem> myItems;
  std::deque<ModelData_Transformation> myInstances;
};

//! The part occurrences of theModel in the order of its depth-first walk.
MIROLIFC_EXPORT std::vector<PartItem> CollectPartItems (const ModelData_Model& theModel);

//! The shape of an element: one "Body" "MappedRepresentation" of one mapped item per
//! part occurrence and representation of the part. Null when theModel has no part
//! occurrence or none of its parts has a representation.
MIROLIFC_EXPORT IFCSchema_IfcProductDefinitionShapeHandle CreateMappedShape (const IFCBIMW_ConverterContext& theContext,
                                                                             const ModelData_Model& theModel);

//! The representation maps of a type object: one per part occurrence and representation
//! of the part, all with the shared default origin.
MIROLIFC_EXPORT Base_Vector<IFCSchema_IfcRepresentationMapHandle>
CreateRepresentationMaps (const IFCBIMW_ConverterContext& theContext, const ModelData_Model& theModel);

}
}

#endif
