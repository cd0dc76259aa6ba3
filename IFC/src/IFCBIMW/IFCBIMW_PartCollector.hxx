#ifndef IFCBIMW_PartCollector_HeaderFile
#define IFCBIMW_PartCollector_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCWG_PartCollector.hxx>

#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_PropertyTable.hxx>

#include <vector>

namespace mirol {

class ModelData_BIMGeometryElement;
class ModelData_BIMModel;

namespace internal {

//! Collects the distinct parts of the geometry models of all elements of a BIM model.
class MIROLIFC_EXPORT BimPartCollector : public ModelData_BIMElementVisitor<BimPartCollector>
{
public:
  BimPartCollector();
  ~BimPartCollector() override;

  //! Collects the parts of theElement's geometry model.
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char* theKind);

  PartCollector& Collector() noexcept { return myCollector; }

private:
  PartCollector myCollector;
};

//! The distinct parts of theModel's elements, in the order of the BIM visit.
MIROLIFC_EXPORT std::vector<ModelData_Part> CollectParts (const ModelData_BIMModel& theModel);

//! The property tables of theModel's containers, elements and the elements' prototypes, in
//! the order of the BIM visit (a shared table as often as it is met).
MIROLIFC_EXPORT std::vector<ModelData_PropertyTable> CollectPropertyTables (const ModelData_BIMModel& theModel);

}
}

#endif
