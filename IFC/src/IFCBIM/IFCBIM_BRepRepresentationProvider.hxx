#ifndef IFCBIM_BRepRepresentationProvider_HeaderFile
#define IFCBIM_BRepRepresentationProvider_HeaderFile

#include <Base_Allocator.hxx>
#include <IFCBase_Export.hxx>
#include <ModelData_Appearance.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>

#include <TopoDS_Shape.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <boost/optional.hpp>

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace mirol {

class Base_ProgressScope;

namespace internal {

class Base_GeneratorV2;
class IFCG_GeneratorBuilder;
class IFCSchema_IfcRepresentationItem;

//! Fills the B-rep representation of one part when it is first needed: converts each
//! body item and each opening (placed in the part's frame) with a generator of its own,
//! cuts the openings out of every body and adds the bodies with their appearances. The
//! conversions, the placements and the cuts run in three loops, in parallel when the
//! reader parameters allow it; the bodies are added on the calling thread, in order.
//! Every failure ends as a message about its item; nothing is thrown out of Feed except
//! std::bad_alloc.
class MIROLIFC_EXPORT IFCBIM_BRepRepresentationProvider : public ModelData_BRepRepresentationImpl::Provider
{
public:
  //! The item of one body, its appearance (may be null) and the precision of its context.
  struct BodyItem
  {
    boost::intrusive_ptr<IFCSchema_IfcRepresentationItem> Item;
    mirol::ModelData_Appearance Appearance;
    double Precision = 1e-7;
  };

  //! One item of an opening's body, the opening's placement in the part's frame and the
  //! precision of its context.
  struct OpeningItem
  {
    boost::intrusive_ptr<IFCSchema_IfcRepresentationItem> Item;
    gp_Trsf Transformation;
    double Precision = 1e-7;
  };

  using BodyItems = std::vector<BodyItem, Base_Allocator<BodyItem>>;
  using OpeningItems = std::vector<OpeningItem, Base_Allocator<OpeningItem>>;

  //! What a test observer learns of each unit of work (see SetObserverForTest).
  enum class Stage { Body, Opening, Cut, Add };
  struct Unit
  {
    Stage UnitStage;
    std::size_t Index;
    bool InParallelLoop;           //!< the unit's loop runs in parallel
    std::thread::id Thread;        //!< the thread that did the work
    const Base_GeneratorV2* Generator; //!< the generator that reported for the unit, or null
  };
  using Observer = std::function<void (const Unit&)>;

  explicit IFCBIM_BRepRepresentationProvider (const std::shared_ptr<IFCG_GeneratorBuilder>& theBuilder);
  ~IFCBIM_BRepRepresentationProvider() override;

  void SetBodies (const std::vector<BodyItem>& theBodies);
  void SetOpenings (const std::vector<OpeningItem>& theOpenings);
  //! The general transformation every body takes before openings are cut (a mapping that
  //! scales non-uniformly or mirrors); a body it fails on is reported and left out.
  void SetDeformation (const gp_GTrsf& theDeformation) { myDeformation = theDeformation; }

  const BodyItems& Bodies() const noexcept { return myBodies; }
  const OpeningItems& Openings() const noexcept { return myOpenings; }
  const std::shared_ptr<IFCG_GeneratorBuilder>& Builder() const noexcept { return myBuilder; }

  using ModelData_BRepRepresentationImpl::Provider::Feed;
  void Feed (mirol::ModelData_BRepRepresentation& theRepresentation, mirol::Base_ProgressStatus& theStatus) const override;

  //! Test hook: theObserver is called once per unit of work that ran (from the thread
  //! that ran it, so it must be thread-safe), before the unit's generator is released.
  void SetObserverForTest (Observer theObserver) { myObserver = std::move (theObserver); }

  //! Test hook: false cuts the openings one at a time only, never all in one operation.
  void SetCutAllForTest (bool theCutAll) noexcept { myCutAll = theCutAll; }

private:
  //! Converts theItem with a new generator of fuzzy value thePrecision (null for a null
  //! item or a failure, which is reported). theGenerator receives the generator. A tool
  //! (an opening) is pasted with the tool context: its solid items are not checked.
  TopoDS_Shape ConvertBody (const boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>& theItem, double thePrecision,
                            mirol::Base_ProgressStatus& theStatus, mirol::Base_ProgressScope& theScope,
                            boost::shared_ptr<Base_GeneratorV2>& theGenerator, bool theIsTool = false) const;

  //! Body theIndex with every placed opening cut out of it, simplified. All the openings are
  //! cut in one operation when they share one fuzzy value; when that fails or its result is
  //! refused, they are cut one at a time, each failure reported about its opening.
  TopoDS_Shape CutOpenings (std::size_t theIndex, const std::vector<TopoDS_Shape>& theBodies,
                            const std::vector<TopoDS_Shape>& theOpenings,
                            boost::shared_ptr<Base_GeneratorV2>& theGenerator) const;

  //! Reports theText about theItem through a new generator of fuzzy value 1e-5, or
  //! through theGenerator when it is there.
  void Report (boost::shared_ptr<Base_GeneratorV2>& theGenerator,
               const boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>& theItem, const char* theText,
               bool theIsWarning) const;

  void Observe (Stage theStage, std::size_t theIndex, bool theInParallel, const Base_GeneratorV2* theGenerator) const;

  BodyItems myBodies;
  OpeningItems myOpenings;
  boost::optional<gp_GTrsf> myDeformation;
  std::shared_ptr<IFCG_GeneratorBuilder> myBuilder;
  Observer myObserver;
  bool myCutAll = true;
};

}
}

#endif
