#ifndef IFCModelG_BRepRepresentationProvider_HeaderFile
#define IFCModelG_BRepRepresentationProvider_HeaderFile

#include <Base_Allocator.hxx>
#include <IFCBase_Export.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Layer.hxx>
#include <ModelData_Model.hxx>

#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace mirol {

class Base_ProgressScope;

namespace internal {

class IFCG_GeneratorBuilder;
class IFCModelG_StructuredModel;
class IFCSchema_IfcRepresentationItem;
class ModelData_ModelImpl;

//! The lazy B-rep of one part of a product-structure model. Set up with the body items
//! of the part's representations and the opening items to cut from them; when the part's
//! geometry is first needed, Feed converts every body and every opening with a generator
//! of its own, cuts the openings out of every body (in record order), adds the bodies in
//! record order with their layers and sets the sources, layers and colour of their
//! sub-shapes. The three loops (bodies, openings, cuts) run in parallel when the
//! parallel flag of the reader parameters is set and there are at least two bodies.
//! Every failure ends as a message about its item; nothing leaves Feed but
//! std::bad_alloc.
class MIROLIFC_EXPORT IFCModelG_BRepRepresentationProvider : public ModelData_BRepRepresentationImpl::Provider
{
public:
  using ItemList = Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>>;

  struct BodyRecord
  {
    boost::intrusive_ptr<IFCSchema_IfcRepresentationItem> Item;
    double Precision;
    std::vector<ModelData_Layer> Layers;
  };

  struct OpeningRecord
  {
    boost::intrusive_ptr<IFCSchema_IfcRepresentationItem> Item;
    double Precision;
    gp_Trsf Transformation; //!< places the opening in the part's frame
  };

  //! What a test observer learns of each unit of work.
  enum class Stage { Body, Opening, Cut };
  using Observer = std::function<void (Stage theStage, std::size_t theIndex, bool theInParallel)>;

  IFCModelG_BRepRepresentationProvider (std::shared_ptr<const IFCModelG_StructuredModel> theModel,
                                        ModelData_ModelImpl& theModelImpl,
                                        const std::shared_ptr<IFCG_GeneratorBuilder>& theGeneratorBuilder);
  ~IFCModelG_BRepRepresentationProvider() override;

  void AddBodies (const ItemList& theItems, double thePrecision);
  void AddBodies (const ItemList& theItems, double thePrecision, const std::vector<ModelData_Layer>& theLayers);
  void AddOpenings (const ItemList& theItems, double thePrecision, const gp_Trsf& theTransformation);

  //! The general transformation every body takes before openings are cut (a mapping that
  //! scales non-uniformly); a body it fails on is reported and left out.
  void SetDeformation (const gp_GTrsf& theDeformation) { myDeformation = theDeformation; }

  //! Ties the target model to its handle: a part fed after its model was released gets
  //! its bodies without sub-shape attributes instead of reaching a released model.
  void SetTargetModel (const ModelData_Model& theModel) { myTarget = theModel.SharedImpl(); myHasTarget = true; }

  const std::vector<BodyRecord>& Bodies() const noexcept { return myBodies; }
  const std::vector<OpeningRecord>& OpeningItems() const noexcept { return myOpeningItems; }
  const std::shared_ptr<IFCG_GeneratorBuilder>& GeneratorBuilder() const noexcept { return myGeneratorBuilder; }

  using ModelData_BRepRepresentationImpl::Provider::Feed;
  void Feed (mirol::ModelData_BRepRepresentation& theRepresentation, mirol::Base_ProgressStatus& theStatus) const override;

  //! Test hook: called once per unit of work that ran, from the thread that ran it.
  void SetObserverForTest (Observer theObserver) { myObserver = std::move (theObserver); }

  //! Test hook: false cuts the openings one at a time only, never all in one operation.
  void SetCutAllForTest (bool theCutAll) noexcept { myCutAll = theCutAll; }

private:
  struct ItemResult;

  void ConvertItem (const boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>& theItem, double thePrecision,
                    mirol::Base_ProgressStatus& theStatus, mirol::Base_ProgressScope& theScope,
                    ItemResult& theResult, bool theIsTool = false) const;

  std::vector<BodyRecord> myBodies;
  std::vector<OpeningRecord> myOpeningItems;
  std::shared_ptr<IFCG_GeneratorBuilder> myGeneratorBuilder;
  std::shared_ptr<const IFCModelG_StructuredModel> myModel;
  ModelData_ModelImpl* myModelImpl;
  std::weak_ptr<Base_PublicObjectImpl> myTarget;
  bool myHasTarget = false;
  Observer myObserver;
  boost::optional<gp_GTrsf> myDeformation;
  bool myCutAll = true;
};

}
}

#endif
