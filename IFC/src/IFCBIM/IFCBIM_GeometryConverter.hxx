#ifndef IFCBIM_GeometryConverter_HeaderFile
#define IFCBIM_GeometryConverter_HeaderFile

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBIM_BRepRepresentationProvider.hxx>
#include <IFCBIM_EntityMap.hxx>
#include <IFCBIM_Structure.hxx>
#include <IFCG_BodyCollector.hxx>
#include <IFCBase_Export.hxx>

#include <ModelData_Appearance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>

#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <boost/optional.hpp>

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mirol {
namespace internal {

class IFCBase_ImportErrorSaver;
class IFCBase_Model;
class IFCBIM_Context;
class IFCBIM_Structure;
class IFC_ReaderParametersImpl;
class IFCSchema_IfcMappedItem;
class IFCSchema_IfcProduct;
class IFCSchema_IfcRepresentation;

//! Gives the geometry elements of a conversion their geometry: for every product whose
//! object is a geometry element and that has a "Body" representation, a model of parts
//! with lazy B-rep representations (IFCBIM_BRepRepresentationProvider) and the product's
//! placement as the element's transformation. Hosts and composite elements get a child
//! element for their own body first (InsertHostGeometryPart).
//!
//! A part is shared by every use of one representation that brings no opening items;
//! a use with opening items gets a part of its own, so each one's openings are cut in its
//! own frame. A placement or mapping operator that cannot be converted (degenerate axes,
//! invalid coordinates or operator, a cyclic placement chain) leaves the product without
//! geometry (or the opening, or the mapped item, out) and is reported once as an import
//! error of the read.
class MIROLIFC_EXPORT IFCBIM_GeometryConverter
{
public:
  using OpeningItems = std::vector<IFCBIM_BRepRepresentationProvider::OpeningItem>;

  IFCBIM_GeometryConverter (IFCBIM_Structure& theStructure, const IFCBIM_Context& theContext,
                            const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                            const std::shared_ptr<Base_RWInfo>& theInfo, const Base_ProgressStatus& theStatus);
  ~IFCBIM_GeometryConverter();

  //! The entity model converted: its skipped references name the placements that were not
  //! read (none set: such placements go unreported).
  void SetEntityModel (const IFCBase_Model* theModel) noexcept { myEntityModel = theModel; }

  //! A child custom geometry element, carrying the body, for every host and composite
  //! element (not a space) with a "Body" representation.
  void InsertHostGeometryPart();
  //! Has what ConvertElements will look up found ahead, on all cores when the reader
  //! parameters ask for parallel work: the appearances of the items, the placements of the
  //! elements and their openings and the body items of the representations (the same
  //! answers, and the same messages, in the same order, when ConvertElements asks).
  void PrepareAppearances();
  //! Geometry and transformation of every geometry element with a "Body" representation.
  void ConvertElements();
  //! Feeds the providers of all parts now (in parallel when the reader parameters ask
  //! for parallel work and there are at least two parts).
  void FlushParts();

  //! Every part made, in the order made.
  const Base_Vector<ModelData_Part>& Parts() const noexcept { return myAllParts; }

  // The steps, exposed for tests.
  static bool IsBodyRepresentation (const IFCSchema_IfcRepresentation& theRepresentation);
  static bool IsDirectBodyRepresentation (const IFCSchema_IfcRepresentation& theRepresentation);
  static bool IsMappedBodyRepresentation (const IFCSchema_IfcRepresentation& theRepresentation);
  //! The placement of theProduct in world coordinates, lengths times theLengthCoef.
  //! Throws Standard_Failure for axes or coordinates that cannot be converted and for a
  //! cyclic PlacementRelTo chain.
  static gp_Trsf ComputePlacement (const IFCSchema_IfcProduct& theProduct, double theLengthCoef);

  struct MappedResult
  {
    ModelData_Appearance Appearance;
    gp_Trsf Transformation;
    boost::intrusive_ptr<IFCSchema_IfcRepresentation> Representation; //!< null when none found
    //! Set when a mapping of the chain scales non-uniformly: the whole mapping, which the
    //! geometry of a part of its own then takes (Transformation is the identity).
    boost::optional<gp_GTrsf> Deformation;
  };
  //! The direct body representation that theItem maps to (through nested mapped items),
  //! the mapping from it to theItem's coordinates (outer after inner) and the appearance
  //! of the outermost mapped item that has one. Throws what the operator conversion throws.
  MappedResult ResolveMappedItem (const IFCSchema_IfcMappedItem& theItem) const;

  Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentation>>
  DirectBodyRepresentations (const IFCSchema_IfcProduct& theProduct) const;
  //! The opening items of theOpenings, each placed in world coordinates.
  OpeningItems MakeOpeningItems (const IFCBIM_Structure::OpeningList& theOpenings);
  ModelData_Part GetOrCreatePart (const IFCSchema_IfcRepresentation& theRepresentation,
                                  const OpeningItems& theOpenings, const Base_UTF16String& theName);
  ModelData_Model ConvertElement (const IFCSchema_IfcProduct& theProduct);

private:
  ModelData_Model ConvertElement (const IFCSchema_IfcProduct& theProduct, const gp_Trsf& thePlacement);
  ModelData_Part CreatePart (const IFCSchema_IfcRepresentation& theRepresentation, const OpeningItems& theOpenings,
                             const Base_UTF16String& theName, const gp_GTrsf* theDeformation = nullptr);
  //! A part of theItems only (items of theRepresentation); not recorded for reuse.
  ModelData_Part CreatePart (const IFCSchema_IfcRepresentation& theRepresentation,
                             const Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>>& theItems,
                             const OpeningItems& theOpenings, const Base_UTF16String& theName,
                             const gp_GTrsf* theDeformation = nullptr);
  double PrecisionOf (const IFCSchema_IfcRepresentation& theRepresentation) const;
  //! Saves (text, "", text) about theEntity once per entity.
  void Report (const IFCSchema_BaseEntity& theEntity, const char* theText);

  //! A placement found ahead: the transformation, or the text of the failure.
  struct PlacementAnswer
  {
    gp_Trsf Trsf;
    std::string Failure;
    bool Failed = false;
    std::string UnreadKeyword; //!< the keyword of a placement the reader did not read
  };
  //! ComputePlacement of theProduct with the context's length unit, found ahead when it was
  //! (a failure found ahead is thrown again as a Standard_Failure of its text).
  gp_Trsf Placement (const IFCSchema_IfcProduct& theProduct) const;
  //! IFCG_Helper::UnreadPlacementKeyword of theProduct, found ahead when it was.
  std::string UnreadPlacementKeyword (const IFCSchema_IfcProduct& theProduct) const;
  //! BodyCollector::Collect of theRepresentation, found ahead when it was.
  IFCModelG_BodyItems BodyItems (const IFCSchema_IfcRepresentation& theRepresentation) const;
  //! Finds placements and body items ahead (on all cores with theParallel).
  void PrepareLookUps (const std::vector<const IFCSchema_IfcProduct*>& theProducts,
                       const std::vector<const IFCSchema_IfcRepresentation*>& theRepresentations, bool theParallel);

  Base_ProgressStatus myStatus;
  IFCBIM_Structure& myStructure;
  const IFCBase_Model* myEntityModel = nullptr;
  const IFCBIM_Context& myContext;
  std::shared_ptr<IFC_ReaderParametersImpl> myParameters;
  std::shared_ptr<Base_RWInfo> myInfo;
  boost::shared_ptr<IFCBase_ImportErrorSaver> myErrorSaver;
  IFCBIM_EntityMap<ModelData_Part> myParts; //!< shared parts, by representation
  Base_Vector<ModelData_Part> myAllParts;
  Base_Vector<std::size_t> myPartWeights; //!< of myAllParts: the order of a parallel flush
  std::unordered_set<const void*> myReported;
  std::unordered_map<const void*, PlacementAnswer> myPlacements;      //!< found ahead, by product
  std::unordered_map<const void*, IFCModelG_BodyItems> myBodyItems;   //!< found ahead, by representation
};

}
}

#endif
