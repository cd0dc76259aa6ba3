#ifndef IFCModelWG_ProductStructureWalker_HeaderFile
#define IFCModelWG_ProductStructureWalker_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>

#include <cstddef>
#include <memory>
#include <vector>

namespace mirol {

class Base_ProgressStatus;

namespace internal {

class Base_RWInfo;
class IFCModelWG_ProductStructureConverter;
class IFCWG_ModelBuilder;
class IFC_WriterParametersImpl;

//! Drives a product-structure converter over a model: a part occurrence gives a proxy in
//! the top relation, an assembly its element assembly (and is the container of what its
//! instances place), an instance its aggregation, handed to the builder when it relates
//! something. The properties of an instance go to the entity made for what it places.
class MIROLIFC_EXPORT IFCModelWG_ProductStructureWalker : public ModelData_Model::ElementVisitor
{
public:
  //! What one conversion made.
  struct Counts
  {
    std::size_t Parts = 0;             //!< the distinct parts given to MapParts
    double PartsSeconds = 0.;          //!< the time of MapParts
    std::size_t Proxies = 0;           //!< one per part occurrence
    std::size_t ElementAssemblies = 0; //!< one per assembly occurrence
    std::size_t InstanceRelations = 0; //!< the instance aggregations handed to the builder
  };

  explicit IFCModelWG_ProductStructureWalker (IFCModelWG_ProductStructureConverter& theConverter);
  ~IFCModelWG_ProductStructureWalker() override;

  void Visit (const ModelData_Part& thePart) override;
  bool VisitEnter (const ModelData_Instance& theInstance) override;
  bool VisitEnter (const ModelData_Assembly& theAssembly) override;
  void VisitLeave (const ModelData_Instance& theInstance) override;
  void VisitLeave (const ModelData_Assembly& theAssembly) override;

  const Counts& Statistics() const noexcept { return myCounts; }

  //! Converts theModel: its distinct parts (first-met order) through MapParts, then the
  //! walk. Answers the converter's model builder, or null when MapParts answers false
  //! (a cancelled status among others). theCounts, when given, receives the counts.
  static std::shared_ptr<IFCWG_ModelBuilder> Convert (const ModelData_Model& theModel,
                                                      const std::shared_ptr<IFC_WriterParametersImpl>& theParameters,
                                                      Base_ProgressStatus& theStatus,
                                                      const std::shared_ptr<Base_RWInfo>& theInfo,
                                                      Counts* theCounts = nullptr);

private:
  //! Puts theEntity into the top relation of the converter.
  void AddToTopRelation (const IFCSchema_IfcProductHandle& theEntity);
  //! The properties of the instance that placed the element just met, onto theEntity.
  void ConvertInstanceProperties (const IFCSchema_IfcObjectDefinitionHandle& theEntity);

  IFCModelWG_ProductStructureConverter& myConverter;
  std::vector<IFCSchema_IfcRelAggregatesHandle> myInstanceRelations;
  ModelData_Instance myPlacingInstance; //!< entered, its element not met yet
  Counts myCounts;
};

}
}

#endif
