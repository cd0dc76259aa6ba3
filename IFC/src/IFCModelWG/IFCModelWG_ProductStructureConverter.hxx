#ifndef IFCModelWG_ProductStructureConverter_HeaderFile
#define IFCModelWG_ProductStructureConverter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <IFCBIMW_ConverterContext.hxx>
#include <IFCBase_Export.hxx>
#include <IFCModelWG_Contexts.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCWG_Helper.hxx>

#include <ModelData_Part.hxx>

#include <TCollection_ExtendedString.hxx>

#include <oneapi/tbb/concurrent_unordered_map.h>
#include <oneapi/tbb/spin_mutex.h>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace mirol {

class Base_ProgressScope;
class ModelData_Assembly;
class ModelData_Instance;
class ModelData_SceneGraphElement;

namespace internal {

class Base_RWInfo;
class IFCWG_ModelBuilder;
class IFC_WriterParametersImpl;

//! Turns the pieces of a product-structure model into IFC entities below one project and
//! one building: a part occurrence becomes a placed IfcBuildingElementProxy mapping the
//! part's representations (converted once, by MapParts), an assembly an IfcElementAssembly,
//! an instance the IfcRelAggregates that holds what it places. The caller walks the
//! product structure: MapParts over all parts first, then the Map operations in walk
//! order, keeping the container, relation and placement stacks in step with the walk
//! through the Push and Pop operations, and handing its relations to the builder.
//! The stacks start as [building], [containment], [default placement]; their bottom
//! entries are never popped.
class MIROLIFC_EXPORT IFCModelWG_ProductStructureConverter
{
public:
  using PartList = std::vector<std::pair<ModelData_Part, TCollection_ExtendedString>>;
  using RepresentationList = std::vector<IFCSchema_IfcRepresentationHandle>;
  using PartTable =
    oneapi::tbb::concurrent_unordered_map<ModelData_Part, RepresentationList, IFCBIMW_ObjectHash, IFCBIMW_ObjectEqual>;

  explicit IFCModelWG_ProductStructureConverter (const std::shared_ptr<IFC_WriterParametersImpl>& theParameters);
  ~IFCModelWG_ProductStructureConverter();

  IFCModelWG_ProductStructureConverter (const IFCModelWG_ProductStructureConverter&) = delete;
  IFCModelWG_ProductStructureConverter& operator= (const IFCModelWG_ProductStructureConverter&) = delete;

  //! Converts every part of theParts once (in parallel when the parameters allow it and
  //! there are two or more), keeps its representations in the part table and hands the
  //! styled items to the builder in list order. A part listed again is converted only at
  //! its first place. A part whose conversion throws gets an empty entry and an import
  //! error in theInfo. True when every pair gave an entry of its own: false after a
  //! cancellation, for a part listed twice, or when the table held entries before.
  bool MapParts (PartList& theParts, const std::shared_ptr<Base_RWInfo>& theInfo);

  //! The IfcElementAssembly of theAssembly, placed by the top placement relative to the
  //! top container and added to the top relation: the containment at the top level (the
  //! container stack holds the building alone), else an instance's aggregation, whose
  //! non-empty name it takes. Throws std::invalid_argument, before anything is made, when
  //! the top relation is not of that kind. Not pushed onto any stack.
  IFCSchema_IfcElementAssemblyHandle Map (const ModelData_Assembly& theAssembly);
  //! Pushes the placement of theInstance (the shared default axes without transformation)
  //! and answers a new aggregation, named after the instance, of the top container; the
  //! aggregation relates nothing yet and is not handed to the builder.
  IFCSchema_IfcRelAggregatesHandle Map (const ModelData_Instance& theInstance);
  //! A proxy named after thePart, placed by the top placement relative to the top
  //! container, whose shape maps each representation of the part once (no shape when the
  //! part has none). Added to no relation. Throws std::out_of_range for a part that
  //! MapParts did not convert.
  IFCSchema_IfcBuildingElementProxyHandle Map (const ModelData_Part& thePart);

  //! The property table of theElement as one property set of theEntity, its relation
  //! handed to the builder; nothing for a null table.
  static void ConvertElementProperties (IFCModelWG_ProductStructureConverter& theConverter,
                                        const ModelData_SceneGraphElement& theElement,
                                        const IFCSchema_IfcObjectDefinitionHandle& theEntity);

  //! The stacks kept in step with the caller's walk. Null handles are refused
  //! (std::invalid_argument); a pop that would take the bottom entry changes nothing and
  //! answers false.
  void PushContainer (const IFCSchema_IfcProductHandle& theContainer);
  bool PopContainer();
  void PushRelation (const IFCSchema_IfcRelationshipHandle& theRelation);
  bool PopRelation();
  bool PopPlacement();
  //! Hands theEntity to the model builder as a root.
  void AddRoot (const P21Schema_EntityHandle& theEntity);

  Base_ProgressStatus myProgress;
  std::shared_ptr<IFCWG_ModelBuilder> myBuilder;
  std::shared_ptr<IFCWG_Helper::UnitsPack> myUnits;
  oneapi::tbb::spin_mutex myUnitsLock;
  PartTable myPartTable;
  IFCModelWG_Contexts myContexts;
  std::deque<IFCSchema_IfcProductHandle> myContainers;
  std::deque<IFCSchema_IfcRelationshipHandle> myRelations;
  std::deque<IFCSchema_IfcAxis2Placement3DHandle> myPlacements;
  IFCSchema_IfcOwnerHistoryHandle myOwnerHistory;
  std::shared_ptr<IFC_WriterParametersImpl> myParameters;

private:
  //! The unit of work of MapParts for pair theIndex.
  void ConvertPartEntry (PartList& theParts, std::size_t theIndex, const std::vector<bool>& theRepeated,
                         std::vector<std::vector<IFCSchema_IfcStyledItemHandle>>& theSlots,
                         const std::shared_ptr<Base_RWInfo>& theInfo, Base_ProgressScope& theScope);
  //! An empty entry for thePart and one import error ("Failed to convert part", its
  //! name, theText).
  void ReportFailedPart (const ModelData_Part& thePart, const Base_UTF16String& theName, const char* theText,
                         const std::shared_ptr<Base_RWInfo>& theInfo);
  //! A local placement at the top placement, relative to the top container's placement.
  IFCSchema_IfcLocalPlacementHandle PlaceInTopContainer() const;
};

}
}

#endif
