/*
 * Turns the IFC products recorded in the structure into BRep parts and sets them, with their
 * placements, on the BIM elements. Hosts and composite elements first get proxy children that
 * carry their bodies; then placements, body items and appearances are looked up ahead; then each
 * element becomes a model of parts whose geometry is still pending in providers; at last
 * FlushParts feeds those providers. The order matters: a proxy inserted later would miss the
 * conversion, and worker threads accept only answers found ahead. Workers write to a plan per
 * element, which the calling thread files in element order into the shared part lists.
 */
#include <IFCBIM_GeometryConverter.hxx>

#include <IFCBIM_Context.hxx>
#include <IFCBIM_Structure.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCG_GeneratorBuilder.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCGGeom_Helper.hxx>
#include <IFCGGeom_MappedItem.hxx>
#include <IFCG_Helper.hxx>
#include <IFCG_BodyCollector.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <P21RM_ParallelFor.hxx>

#include <IFCSchema_IfcAxis2Placement.hxx>
#include <IFCSchema_IfcAxis2Placement2D.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcBuildingElementProxy.hxx>
#include <IFCSchema_IfcLocalPlacement.hxx>
#include <IFCSchema_IfcMappedItem.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProductRepresentation.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationContext.hxx>
#include <IFCSchema_IfcRepresentationMap.hxx>
#include <IFCSchema_IfcSpace.hxx>

#include <Base_Allocator.hxx>
#include <Base_ProgressScope.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMGeometryElement.hxx>
#include <ModelData_BIMHost.hxx>
#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Transformation.hxx>

#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>
#include <TCollection_ExtendedString.hxx>
#include <gp.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Ax3.hxx>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <vector>
#include <string>

namespace mirol {
namespace internal {

namespace {

// Serves both as the representation identifier looked for in the file and as the name of the
// assemblies and instances made for mapped bodies.
const char THE_BODY[] = "Body";
const char THE_MAPPED[] = "MappedRepresentation";
const char THE_CYCLIC_PLACEMENT[] = "The object placement chain is cyclic";
//! The text the generators give a cycle of their pastes, so that both roads report it alike.
const char THE_CYCLIC_MAP[] = "Cyclic reference in geometry";
//! Depth limit of the walks made ahead on all cores, within the stacks of the worker threads:
//! a walk cut there is made again when asked, with the default limit (and its log line).
constexpr std::size_t THE_AHEAD_DEPTH_LIMIT = 512;

// An absent optional has nothing to compare, so the caller decides what it counts as: a missing
// identifier passes as "Body", while a missing type does not pass as mapped.
bool Equals (const boost::optional<Base_String>& theText, const char* theValue, bool theAbsentMatches)
{
  return theText ? *theText == theValue : theAbsentMatches;
}

//! The transformation from the coordinates of thePlacement to those it stands in: an
//! empty select is the standard axes; a 2D placement stands at (x, y, 0) with Z up.
gp_Trsf TrsfOf (const IFCSchema_IfcAxis2Placement& thePlacement, double theCoef)
{
  gp_Ax3 anAxes;
  if (const auto a3D = thePlacement.IfcAxis2Placement3D()) {
    anAxes = gp_Ax3 (IFCGGeom_Helper::Convert3DPlacement (*a3D, theCoef));
  } else if (const auto a2D = thePlacement.IfcAxis2Placement2D()) {
    const gp_Ax22d aPlane = IFCGGeom_Helper::Convert2DPlacement (*a2D, theCoef);
    // The X direction of the plane is lifted to Z = 0, and Y follows from Z and X. With a
    // coefficient of 1, a location (3, 4) with X along (0, 1) gives axes at (3, 4, 0) with X = (0,
    // 1, 0) and Y = (-1, 0, 0).
    const gp_Dir2d anX = aPlane.XDirection();
    anAxes = gp_Ax3 (gp_Pnt (aPlane.Location().X(), aPlane.Location().Y(), 0.), gp::DZ(),
                     gp_Dir (anX.X(), anX.Y(), 0.));
  } else {
    return gp_Trsf();
  }
  gp_Trsf aTrsf;
  // SetTransformation maps coordinates given in its first system to coordinates in its second, so
  // this order leads from the placement outwards and the swapped one would give the inverse.
  // Unrotated axes at (10, 0, 0) take the local origin to (10, 0, 0).
  aTrsf.SetTransformation (anAxes, gp::XOY());
  return aTrsf;
}

// The link can be missing as an empty optional or as a null pointer inside it, or it can be
// another kind of placement. Each case gives null, which ComputePlacement takes as the end of the
// chain.
const IFCSchema_IfcLocalPlacement* LocalPlacementOf (const boost::optional<boost::intrusive_ptr<IFCSchema_IfcObjectPlacement>>& thePlacement)
{
  return thePlacement && *thePlacement ? dynamic_cast<const IFCSchema_IfcLocalPlacement*> (thePlacement->get()) : nullptr;
}

const IFCSchema_IfcProductRepresentation* RepresentationOf (const IFCSchema_IfcProduct& theProduct)
{
  return theProduct.Representation ? theProduct.Representation->get() : nullptr;
}

Base_UTF16String NameOf (const IFCSchema_IfcProduct& theProduct)
{
  return theProduct.Name ? Base_UTF16String (*theProduct.Name) : Base_UTF16String();
}

// Looks at the identifiers only: a body representation without usable items still counts here, and
// is sorted out later by DirectBodyRepresentations.
bool HasBodyRepresentation (const IFCSchema_IfcProduct& theProduct)
{
  const IFCSchema_IfcProductRepresentation* aShape = RepresentationOf (theProduct);
  if (aShape) {
    for (const auto& aRep : aShape->Representations) {
      if (aRep && IFCBIM_GeometryConverter::IsBodyRepresentation (*aRep)) {
        return true;
      }
    }
  }
  return false;
}

std::string TextOf (const Standard_Failure& theFailure)
{
  const char* aText = theFailure.GetMessageString();
  // Falls back to the name of the exception class, so that a failure raised without a message
  // still gives a readable report.
  return aText && *aText ? std::string (aText) : std::string (theFailure.DynamicType()->Name());
}

//! Elements per task of the conversion on all cores.
constexpr std::size_t THE_ELEMENTS_PER_TASK = 16;

//! The entries of the elements map for which theIsPicked answers true, in the map's order;
//! picked on all cores with theParallel.
template <class Predicate>
std::vector<std::size_t> PickEntries (const IFCBIM_Structure& theStructure, const Predicate& theIsPicked, bool theParallel)
{
  const auto& anEntries = theStructure.Elements.Items();
  const auto isPicked = [&] (std::size_t i) { return theIsPicked (anEntries[i]); };
  std::vector<std::size_t> aPicked;
  const std::size_t aCount = anEntries.size();
  const std::size_t aPerTask = 512;
  // Rounded up so that the last, shorter run gets a task of its own: 1300 entries give (1300 +
  // 511) / 512 = 3 tasks, the third covering 1024 to 1299.
  const std::size_t aTasks = (aCount + aPerTask - 1) / aPerTask;
  if (!theParallel || aTasks < 2) {
    for (std::size_t i = 0; i < aCount; ++i) {
      if (isPicked (i)) {
        aPicked.push_back (i);
      }
    }
    return aPicked;
  }
  // One char per entry rather than std::vector<bool>, whose packed bits would make neighbouring
  // tasks write to the same byte.
  std::vector<char> isEntryPicked (aCount, 0);
  P21RM_ParallelFor (0, aTasks, [&] (std::size_t theTask) {
    const std::size_t anEnd = std::min (aCount, (theTask + 1) * aPerTask);
    for (std::size_t i = theTask * aPerTask; i < anEnd; ++i) {
      isEntryPicked[i] = isPicked (i) ? 1 : 0;
    }
  });
  // The indices are collected on one thread after the marks are complete, which keeps the map's
  // order however the tasks were scheduled.
  for (std::size_t i = 0; i < aCount; ++i) {
    if (isEntryPicked[i]) {
      aPicked.push_back (i);
    }
  }
  return aPicked;
}

//! The entries whose object is a geometry element of a product with a representation (with a
//! "Body" one when theBody).
std::vector<std::size_t> GeometryEntries (const IFCBIM_Structure& theStructure, bool theBody, bool theParallel)
{
  // The callers rely on this test: they static_cast the key to a product and dereference its
  // representation without checking again.
  return PickEntries (
    theStructure,
    [theBody] (const auto& theEntry) {
      const auto* aProduct = dynamic_cast<const IFCSchema_IfcProduct*> (theEntry.first.get());
      return aProduct && RepresentationOf (*aProduct) && ModelData_BIMGeometryElement::CompareType (theEntry.second.Object)
             && (!theBody || HasBodyRepresentation (*aProduct));
    },
    theParallel);
}

//! Thrown while elements are converted on all cores when one needs an answer that was not
//! found ahead (finding it may log or keep what it learnt): the whole stage is then made
//! on one thread.
struct NotFoundAhead
{
};

//! What converting one element on all cores gives, filed afterwards in the elements'
//! order: the reports made and the parts made, each new or meant to be shared by its
//! representation, in the order made. When a part to be shared was made before by an
//! element filed earlier, the element is converted again (Replaying) with the parts as
//! filed (Parts, given in the same order), so that its model holds the shared ones.
struct ElementPlan
{
  // The text is owned because the caller's string is usually a temporary, while the entity is only
  // borrowed and must outlive the plan.
  struct Report
  {
    const IFCSchema_BaseEntity* Entity;
    std::string Text;
  };
  struct Request
  {
    ModelData_Part Part;
    const IFCSchema_IfcRepresentation* Shared; //!< null for a part of one use
  };
  std::vector<Report> Reports;
  std::vector<Request> Requests;
  std::vector<ModelData_Part> Parts;
  // The index of the next part to hand out while replaying. It is right only because a replay asks
  // for parts in the same order as the first conversion did.
  std::size_t NextPart = 0;
  bool Replaying = false;
  // Stays false when the element failed. Its reports and parts are filed all the same, as they
  // would be on one thread, but it gets no geometry and is not replayed.
  bool Converted = false;
  bool MustReplay = false;
  gp_Trsf Placement;
  ModelData_Model Model;
};

//! The plan of the element this thread converts on all cores; none on the caller's thread.
thread_local ElementPlan* theCurrentPlan = nullptr;

//! Sets the plan of this thread for a scope.
class PlanScope
{
public:
  // Remembers the plan that was set before, so that scopes can nest on one thread and a pooled
  // thread is not left pointing at a plan that no longer exists, even when the conversion throws.
  explicit PlanScope (ElementPlan* thePlan) noexcept : myOuter (theCurrentPlan) { theCurrentPlan = thePlan; }
  ~PlanScope() { theCurrentPlan = myOuter; }
  PlanScope (const PlanScope&) = delete;
  PlanScope& operator= (const PlanScope&) = delete;

private:
  ElementPlan* myOuter;
};

}

IFCBIM_GeometryConverter::IFCBIM_GeometryConverter (IFCBIM_Structure& theStructure, const IFCBIM_Context& theContext,
                                                    const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                                                    const std::shared_ptr<Base_RWInfo>& theInfo,
                                                    const Base_ProgressStatus& theStatus)
  : myStatus (theStatus),
    myStructure (theStructure),
    myContext (theContext),
    myParameters (theParameters),
    myInfo (theInfo),
    myErrorSaver (boost::allocate_shared<IFCBase_ImportErrorSaver> (Base_Allocator<IFCBase_ImportErrorSaver>(), theInfo))
{
}

IFCBIM_GeometryConverter::~IFCBIM_GeometryConverter() = default;

bool IFCBIM_GeometryConverter::IsBodyRepresentation (const IFCSchema_IfcRepresentation& theRepresentation)
{
  return Equals (theRepresentation.RepresentationIdentifier, THE_BODY, true);
}

// Together with IsMappedBodyRepresentation this splits the body representations in two: each is
// exactly one of direct or mapped, and one without a type is direct.
bool IFCBIM_GeometryConverter::IsDirectBodyRepresentation (const IFCSchema_IfcRepresentation& theRepresentation)
{
  return IsBodyRepresentation (theRepresentation) && !Equals (theRepresentation.RepresentationType, THE_MAPPED, false);
}

bool IFCBIM_GeometryConverter::IsMappedBodyRepresentation (const IFCSchema_IfcRepresentation& theRepresentation)
{
  return IsBodyRepresentation (theRepresentation) && Equals (theRepresentation.RepresentationType, THE_MAPPED, false);
}

void IFCBIM_GeometryConverter::Report (const IFCSchema_BaseEntity& theEntity, const char* theText)
{
  // On a thread with a plan the report is only noted, since the shared set and the error saver are
  // used at filing time. A replay notes nothing, because the first conversion already noted the
  // same reports.
  if (ElementPlan* aPlan = theCurrentPlan) {
    if (!aPlan->Replaying) {
      aPlan->Reports.push_back (ElementPlan::Report {&theEntity, theText});
    }
    return;
  }
  // One report per entity: after the first text, later ones for the same entity are dropped.
  // Filing in element order therefore decides which text survives.
  if (!myReported.insert (&theEntity).second) {
    return;
  }
  const TCollection_ExtendedString aText (theText, true);
  myErrorSaver->SaveImportError (
    boost::intrusive_ptr<Base_HandledObject> (const_cast<IFCSchema_BaseEntity*> (&theEntity)), aText,
    TCollection_ExtendedString(), aText);
}

template <class Step>
bool IFCBIM_GeometryConverter::Attempt (const IFCSchema_BaseEntity& theEntity, const Step& theStep)
{
  // Only a Standard_Failure becomes a report. Running out of memory is derived from it, so it must
  // be caught first to be passed on. NotFoundAhead is unrelated to both and passes through, which
  // lets a worker abandon its task.
  try {
    theStep();
  } catch (const Standard_OutOfMemory&) {
    throw;
  } catch (const Standard_Failure& aFailure) {
    Report (theEntity, TextOf (aFailure).c_str());
    return false;
  }
  return true;
}

// Gives each host or composite element with a body a custom geometry child, and pairs that child
// with a new proxy entity holding the same name, placement and representation. The pair goes into
// the elements map like a product read from the file, so the stages that walk the map can treat it
// as one.
void IFCBIM_GeometryConverter::InsertHostGeometryPart()
{
  struct Proxy
  {
    boost::intrusive_ptr<IFCSchema_IfcBuildingElementProxy> Entity;
    ModelData_BIMCustomGeometryElement Element;
  };
  // The proxies are recorded once the walk over the structure is over.
  Base_Vector<Proxy> aProxies;
  // The hosts and composite elements (not spaces) with a body.
  const std::vector<std::size_t> aPicked = PickEntries (
    myStructure,
    [] (const auto& theEntry) {
      const auto* aProduct = dynamic_cast<const IFCSchema_IfcProduct*> (theEntry.first.get());
      return aProduct && !dynamic_cast<const IFCSchema_IfcSpace*> (aProduct)
             && (ModelData_BIMHost::CompareType (theEntry.second.Object)
                 || ModelData_BIMCompositeElement::CompareType (theEntry.second.Object))
             && HasBodyRepresentation (*aProduct);
    },
    myParameters && myParameters->ParallelProcessing());
  // Works on indices picked beforehand. The references taken from the map below stay valid only
  // while nothing is inserted, hence the separate list of proxies.
  for (const std::size_t anIndex : aPicked) {
    const auto& anEntry = myStructure.Elements.Items()[anIndex];
    const auto* aProduct = static_cast<const IFCSchema_IfcProduct*> (anEntry.first.get());
    const ModelData_BIMBaseObject& anObject = anEntry.second.Object;
    const bool isHost = ModelData_BIMHost::CompareType (anObject);
    ModelData_BIMCustomGeometryElement aChild;
    aChild.SetName (anObject.Name());
    if (isHost) {
      anObject.Impl<ModelData_BIMHostImpl>()->Add (aChild);
    } else {
      ModelData_BIMCompositeElement (anObject).Add (aChild);
    }
    auto aProxy = MakeEntity<IFCSchema_IfcBuildingElementProxy>();
    aProxy->Name = aProduct->Name;
    aProxy->ObjectPlacement = aProduct->ObjectPlacement;
    aProxy->Representation = aProduct->Representation;
    aProxies.push_back ({aProxy, aChild});
  }
  // The map takes a counted handle of each proxy, which keeps the entity alive once the local list
  // is gone.
  for (const Proxy& aProxy : aProxies) {
    myStructure.Elements.Insert (*aProxy.Entity, IFCBIM_ElementRecord {aProxy.Element, true});
  }
}

void IFCBIM_GeometryConverter::PrepareAppearances()
{
  // The items of the body representations of the geometry elements, and through their
  // mapped items those of the mapped representations: a superset of what the conversion
  // asks for (what it asks beyond them is found when asked). With the placements of the
  // elements and of their openings, and the body items of those representations and of the
  // openings' ones. Gathered in runs of elements on all cores, each run once per entity:
  // what two runs share is found twice, to the same answer (the first one is kept).
  struct Gathered
  {
    std::vector<const IFCSchema_BaseEntity*> Items;
    std::vector<const IFCSchema_IfcProduct*> Products;
    std::vector<const IFCSchema_IfcRepresentation*> Representations;
  };
  const bool isParallel = myParameters && myParameters->ParallelProcessing();
  const std::vector<std::size_t> anEntries = GeometryEntries (myStructure, false, isParallel);
  // On one thread everything is a single run, with at least 1 to avoid dividing by zero when there
  // are no entries. In parallel, 600 entries give (600 + 255) / 256 = 3 runs.
  const std::size_t aPerRun = isParallel ? 256 : std::max<std::size_t> (1, anEntries.size());
  const std::size_t aRuns = (anEntries.size() + aPerRun - 1) / aPerRun;
  std::vector<Gathered> aGathered (aRuns);
  const auto aGather = [&] (std::size_t theRun) {
    Gathered& aRun = aGathered[theRun];
    // These sets belong to one run, so the runs need no locking. The price is that an entity
    // reached from two runs appears twice in the joined lists, which PrepareLookUps tolerates.
    IFCBase_AddressMap<char> aMet;
    IFCBase_AddressMap<char> aMetProducts;
    IFCBase_AddressMap<char> aMetOpeningRepresentations;
    std::vector<const IFCSchema_IfcRepresentation*> aPending;
    const std::size_t anEnd = std::min (anEntries.size(), (theRun + 1) * aPerRun);
    for (std::size_t e = theRun * aPerRun; e < anEnd; ++e) {
      const auto* aProduct = static_cast<const IFCSchema_IfcProduct*> (myStructure.Elements.Items()[anEntries[e]].first.get());
      if (aMetProducts.Insert (aProduct, 1).second) {
        aRun.Products.push_back (aProduct);
      }
      if (const IFCBIM_Structure::OpeningList* anOpenings = myStructure.OpeningsMap.Find (aProduct)) {
        for (const auto& anOpening : *anOpenings) {
          // An opening shared by several elements of the run, or already met as a product, is
          // gathered once.
          if (!anOpening || !aMetProducts.Insert (anOpening.get(), 1).second) {
            continue;
          }
          aRun.Products.push_back (anOpening.get());
          if (const IFCSchema_IfcProductRepresentation* aShape = RepresentationOf (*anOpening)) {
            for (const auto& aRep : aShape->Representations) {
              if (aRep && IsBodyRepresentation (*aRep) && aMetOpeningRepresentations.Insert (aRep.get(), 1).second) {
                aRun.Representations.push_back (aRep.get());
              }
            }
          }
        }
      }
      for (const auto& aRep : RepresentationOf (*aProduct)->Representations) {
        if (aRep && IsBodyRepresentation (*aRep)) {
          aPending.push_back (aRep.get());
        }
      }
      // Follows mapped items from representation to representation with an explicit stack instead
      // of recursion. A representation already met is skipped, which ends the walk on a cycle of
      // maps and avoids repeating shared ones.
      while (!aPending.empty()) {
        const IFCSchema_IfcRepresentation* aRep = aPending.back();
        aPending.pop_back();
        if (!aMet.Insert (aRep, 1).second) {
          continue;
        }
        aRun.Representations.push_back (aRep);
        for (const auto& anItem : aRep->Items) {
          if (!anItem) {
            continue;
          }
          aRun.Items.push_back (anItem.get());
          const auto* aMapped = dynamic_cast<const IFCSchema_IfcMappedItem*> (anItem.get());
          if (aMapped && aMapped->MappingSource && aMapped->MappingSource->MappedRepresentation) {
            aPending.push_back (aMapped->MappingSource->MappedRepresentation.get());
          }
        }
      }
    }
  };
  if (isParallel && aRuns > 1) {
    P21RM_ParallelFor (0, aRuns, aGather);
  } else {
    for (std::size_t i = 0; i < aRuns; ++i) {
      aGather (i);
    }
  }
  std::vector<const IFCSchema_BaseEntity*> anItems;
  std::vector<const IFCSchema_IfcProduct*> aProducts;
  std::vector<const IFCSchema_IfcRepresentation*> aRepresentations;
  // A single run hands its lists over by move; several runs are joined in run order, so the result
  // does not depend on which run finished first.
  if (aRuns == 1) {
    anItems = std::move (aGathered.front().Items);
    aProducts = std::move (aGathered.front().Products);
    aRepresentations = std::move (aGathered.front().Representations);
  }
  for (std::size_t i = 0; aRuns > 1 && i < aRuns; ++i) {
    anItems.insert (anItems.end(), aGathered[i].Items.begin(), aGathered[i].Items.end());
    aProducts.insert (aProducts.end(), aGathered[i].Products.begin(), aGathered[i].Products.end());
    aRepresentations.insert (aRepresentations.end(), aGathered[i].Representations.begin(), aGathered[i].Representations.end());
  }
  PrepareLookUps (aProducts, aRepresentations, isParallel);
  if (!myStructure.Appearances.Empty()) {
    myStructure.PrepareShapeAppearances (anItems, isParallel);
  }
}

// Computes placements and body items ahead and stores them under the addresses of their entities.
// The work is numbered as one range, products first and representations after them: with 100
// products, index 130 means representation 30. Results go to slots by index, and only the calling
// thread fills the shared maps.
void IFCBIM_GeometryConverter::PrepareLookUps (const std::vector<const IFCSchema_IfcProduct*>& theProducts,
                                               const std::vector<const IFCSchema_IfcRepresentation*>& theRepresentations,
                                               bool theParallel)
{
  const std::size_t aProductCount = theProducts.size();
  const std::size_t aCount = aProductCount + theRepresentations.size();
  std::vector<PlacementAnswer> aPlacements (aProductCount);
  std::vector<IFCModelG_BodyItems> anItems (theRepresentations.size());
  // Only what is found the same way again is kept: a failure other than a Standard_Failure,
  // or a walk cut at the depth limit (which logs), is left to be met when asked.
  std::vector<char> isFound (aCount, 0);
  const auto aFind = [&] (std::size_t i) {
    if (i < aProductCount) {
      const IFCSchema_IfcProduct& aProduct = *theProducts[i];
      PlacementAnswer& anAnswer = aPlacements[i];
      try {
        if (myEntityModel) {
          anAnswer.UnreadKeyword = IFCG_Helper::UnreadPlacementKeyword (*myEntityModel, aProduct);
        }
        // A failed placement is an answer too: its text is kept so that Placement can throw it
        // again for each element that asks. Running out of memory depends on the moment, so it
        // leaves the slot as not found.
        try {
          anAnswer.Trsf = ComputePlacement (aProduct, myContext.LengthCoef());
        } catch (const Standard_OutOfMemory&) {
          return;
        } catch (const Standard_Failure& aFailure) {
          anAnswer.Failed = true;
          anAnswer.Failure = TextOf (aFailure);
        }
        isFound[i] = 1;
      } catch (...) {
      }
      return;
    }
    const std::size_t aRep = i - aProductCount;
    try {
      BodyCollector aCollector (anItems[aRep]);
      // The walk answers false when it was cut at the depth limit. Its partial list is then not
      // kept, and the cut is not logged here because the later walk will do so.
      IFCBase_WalkGuard aGuard (THE_AHEAD_DEPTH_LIMIT);
      aGuard.SetLogsCuts (false);
      isFound[i] = aGuard.Walk (*theRepresentations[aRep], aCollector) ? 1 : 0;
    } catch (...) {
    }
  };
  const std::size_t aPerTask = 64;
  const std::size_t aTasks = (aCount + aPerTask - 1) / aPerTask;
  const auto aTask = [&] (std::size_t theTask) {
    const std::size_t anEnd = std::min (aCount, (theTask + 1) * aPerTask);
    for (std::size_t i = theTask * aPerTask; i < anEnd; ++i) {
      aFind (i);
    }
  };
  if (theParallel && aTasks > 1) {
    P21RM_ParallelFor (0, aTasks, aTask);
  } else {
    for (std::size_t i = 0; i < aTasks; ++i) {
      aTask (i);
    }
  }
  myPlacements.Reserve (myPlacements.Size() + aProductCount);
  for (std::size_t i = 0; i < aProductCount; ++i) {
    // The position stored in the index is that of the answer about to be appended, so the
    // insertion and the push_back must stay paired. A duplicate is refused by Insert and appends
    // nothing, which keeps the first answer.
    if (isFound[i] && myPlacements.Insert (theProducts[i], myPlacementAnswers.size()).second) {
      myPlacementAnswers.push_back (std::move (aPlacements[i]));
    }
  }
  myBodyItems.Reserve (myBodyItems.Size() + theRepresentations.size());
  for (std::size_t i = 0; i < theRepresentations.size(); ++i) {
    if (isFound[aProductCount + i] && myBodyItems.Insert (theRepresentations[i], myBodyItemLists.size()).second) {
      myBodyItemLists.push_back (std::move (anItems[i]));
    }
  }
}

// Gives the placement found ahead, or computes it when there is none and no plan is active. On a
// worker a missing answer abandons the parallel stage. Throws a Standard_Failure for a placement
// that cannot be computed, so callers that must go on wrap it in Attempt.
gp_Trsf IFCBIM_GeometryConverter::Placement (const IFCSchema_IfcProduct& theProduct) const
{
  const std::size_t* anIndex = myPlacements.Find (&theProduct);
  if (!anIndex) {
    if (theCurrentPlan) {
      throw NotFoundAhead();
    }
    return ComputePlacement (theProduct, myContext.LengthCoef());
  }
  const PlacementAnswer& anAnswer = myPlacementAnswers[*anIndex];
  if (anAnswer.Failed) {
    // The kept text is thrown as a plain Standard_Failure. The original class is lost, but the
    // report reads the same, since TextOf had already put the class name where a message was
    // missing.
    throw Standard_Failure (anAnswer.Failure.c_str());
  }
  return anAnswer.Trsf;
}

// Needs myEntityModel to be set when the answer was not found ahead; ConvertOne checks it before
// calling.
std::string IFCBIM_GeometryConverter::UnreadPlacementKeyword (const IFCSchema_IfcProduct& theProduct) const
{
  const std::size_t* anIndex = myPlacements.Find (&theProduct);
  if (!anIndex) {
    if (theCurrentPlan) {
      throw NotFoundAhead();
    }
    return IFCG_Helper::UnreadPlacementKeyword (*myEntityModel, theProduct);
  }
  return myPlacementAnswers[*anIndex].UnreadKeyword;
}

// Returns a copy, so a caller may remove items from its list, as ConvertElement does with the
// mapped ones, without changing the list kept for others.
IFCModelG_BodyItems IFCBIM_GeometryConverter::BodyItems (const IFCSchema_IfcRepresentation& theRepresentation) const
{
  if (const std::size_t* anIndex = myBodyItems.Find (&theRepresentation)) {
    return myBodyItemLists[*anIndex];
  }
  if (theCurrentPlan) {
    throw NotFoundAhead();
  }
  return BodyCollector::Collect (theRepresentation);
}

// Without a plan the structure may search for the appearance; with one, only what is already known
// is read, so that worker threads do not start a search in the shared structure.
ModelData_Appearance IFCBIM_GeometryConverter::ShapeAppearance (const IFCSchema_BaseEntity& theItem) const
{
  if (!theCurrentPlan) {
    return myStructure.ShapeAppearance (theItem);
  }
  ModelData_Appearance anAppearance;
  if (!myStructure.FindKnownShapeAppearance (theItem, anAppearance)) {
    throw NotFoundAhead();
  }
  return anAppearance;
}

// The unit of work shared by the serial stage, the parallel stage and the replay. Answers false
// when the element failed with a reported Standard_Failure, and the caller then leaves its
// geometry unset.
bool IFCBIM_GeometryConverter::ConvertOne (const IFCSchema_IfcProduct& theProduct, ModelData_Model& theModel,
                                           gp_Trsf& thePlacement)
{
  if (myEntityModel) {
    // A placement the reader did not read: the element stays at its own origin.
    const std::string aKeyword = UnreadPlacementKeyword (theProduct);
    if (!aKeyword.empty()) {
      Report (theProduct, IFCG_Helper::UnreadPlacementText (aKeyword).c_str());
    }
  }
  return Attempt (theProduct, [&] {
    thePlacement = Placement (theProduct);
    theModel = ConvertElement (theProduct, thePlacement);
  });
}

void IFCBIM_GeometryConverter::ConvertElements()
{
  // The geometry elements with a body, in the order of the elements map.
  const bool isParallel = myParameters && myParameters->ParallelProcessing();
  const std::vector<std::size_t> anElements = GeometryEntries (myStructure, true, isParallel);
  // With 16 elements or fewer there would be a single task, so the parallel road is not tried.
  // When it answers false, nothing has been filed yet and the loop below starts from the first
  // element.
  if (isParallel && anElements.size() > THE_ELEMENTS_PER_TASK && ConvertInParallel (anElements)) {
    return;
  }
  for (const std::size_t i : anElements) {
    const auto& anEntry = myStructure.Elements.Items()[i];
    gp_Trsf aPlacement;
    ModelData_Model aModel;
    if (ConvertOne (static_cast<const IFCSchema_IfcProduct&> (*anEntry.first), aModel, aPlacement)) {
      ModelData_BIMGeometryElement anElement (anEntry.second.Object);
      anElement.SetGeometry (aModel);
      anElement.SetTransformation (ModelData_Transformation (aPlacement));
    }
  }
}

// Works in four steps: convert each element into its own plan, file the plans in order, replay the
// elements that must share an earlier part, and set the results. Filing in element order gives the
// same reports and shared parts as the serial loop, whatever the timing of the threads.
bool IFCBIM_GeometryConverter::ConvertInParallel (const std::vector<std::size_t>& theElements)
{
  const auto& anEntries = myStructure.Elements.Items();
  const auto aProductOf = [&] (std::size_t i) -> const IFCSchema_IfcProduct& {
    return static_cast<const IFCSchema_IfcProduct&> (*anEntries[theElements[i]].first);
  };
  const std::size_t aCount = theElements.size();
  const std::size_t aTasks = (aCount + THE_ELEMENTS_PER_TASK - 1) / THE_ELEMENTS_PER_TASK;
  std::vector<ElementPlan> aPlans (aCount);
  // Each element converted on its own: the reports and parts it makes are noted.
  std::vector<char> isLeft (aTasks, 0);
  // The tasks touch separate plans and one flag each, so no lock is needed. A task that meets an
  // exception gives up its remaining elements, because the whole stage will be repeated anyway.
  P21RM_ParallelFor (0, aTasks, [&] (std::size_t theTask) {
    const std::size_t anEnd = std::min (aCount, (theTask + 1) * THE_ELEMENTS_PER_TASK);
    for (std::size_t i = theTask * THE_ELEMENTS_PER_TASK; i < anEnd; ++i) {
      ElementPlan& aPlan = aPlans[i];
      const PlanScope aScope (&aPlan);
      try {
        aPlan.Converted = ConvertOne (aProductOf (i), aPlan.Model, aPlan.Placement);
      } catch (...) {
        // Not found ahead, or a failure that the stage on one thread is to meet.
        isLeft[theTask] = 1;
        return;
      }
    }
  });
  // Must stay ahead of the filing: up to here only the local plans were written, so answering
  // false leaves no reports or parts behind for the serial stage to repeat.
  if (std::find (isLeft.begin(), isLeft.end(), 1) != isLeft.end()) {
    return false;
  }
  // Filed in order: the reports, the parts made (in the order of the stage on one thread)
  // and those shared, the first made for a representation kept.
  for (ElementPlan& aPlan : aPlans) {
    for (const ElementPlan::Report& aReport : aPlan.Reports) {
      Report (*aReport.Entity, aReport.Text.c_str());
    }
    aPlan.Parts.reserve (aPlan.Requests.size());
    for (const ElementPlan::Request& aRequest : aPlan.Requests) {
      if (aRequest.Shared) {
        // Suppose elements A and B both use representation R and made parts P1 and P2 for it. A
        // files P1; B then finds it, takes P1 into its list and is marked for replay, while P2 is
        // never filed. The same happens within one element that maps R twice.
        if (const ModelData_Part* aMade = myParts.Find (aRequest.Shared)) {
          aPlan.Parts.push_back (*aMade);
          aPlan.MustReplay = true;
          continue;
        }
        myParts.Insert (*aRequest.Shared, aRequest.Part);
      }
      myAllParts.push_back (aRequest.Part);
      aPlan.Parts.push_back (aRequest.Part);
    }
    aPlan.Requests.clear();
  }
  // The elements that share a part made for an element before them, converted again with
  // the parts as filed.
  P21RM_ParallelFor (0, aTasks, [&] (std::size_t theTask) {
    const std::size_t anEnd = std::min (aCount, (theTask + 1) * THE_ELEMENTS_PER_TASK);
    for (std::size_t i = theTask * THE_ELEMENTS_PER_TASK; i < anEnd; ++i) {
      ElementPlan& aPlan = aPlans[i];
      // An element that failed has no model whose parts could be exchanged, so only converted ones
      // are replayed.
      if (aPlan.MustReplay && aPlan.Converted) {
        aPlan.Replaying = true;
        const PlanScope aScope (&aPlan);
        // The first model refers to the part that was not kept, so it is dropped and built anew
        // from the filed parts.
        aPlan.Model = ModelData_Model();
        ConvertOne (aProductOf (i), aPlan.Model, aPlan.Placement);
      }
    }
  });
  // The elements are changed last and on the calling thread, once no conversion can fail or be
  // repeated.
  for (std::size_t i = 0; i < aCount; ++i) {
    const ElementPlan& aPlan = aPlans[i];
    if (aPlan.Converted) {
      ModelData_BIMGeometryElement anElement (anEntries[theElements[i]].second.Object);
      anElement.SetGeometry (aPlan.Model);
      anElement.SetTransformation (ModelData_Transformation (aPlan.Placement));
    }
  }
  return true;
}

ModelData_Model IFCBIM_GeometryConverter::ConvertElement (const IFCSchema_IfcProduct& theProduct)
{
  return ConvertElement (theProduct, Placement (theProduct));
}

// Builds the model from the first direct body representation if there is one, otherwise from the
// first mapped one as an assembly of instances. The product must have a representation. With
// neither kind the model has no root, though it still gets the product's name.
ModelData_Model IFCBIM_GeometryConverter::ConvertElement (const IFCSchema_IfcProduct& theProduct, const gp_Trsf& thePlacement)
{
  ModelData_Model aModel;
  const OpeningItems aWorldOpenings = MakeOpeningItems (myStructure.Openings (theProduct));
  const bool isPlaced = !ModelData_Transformation (thePlacement).IsIdentity();

  // The openings in the element's own frame: T^-1 applied after the world placement.
  const auto InElementFrame = [&]() {
    // Works on a copy because each use needs its own frame. An opening at (12, 0, 0) in the world,
    // for an element placed at (10, 0, 0), comes out at (2, 0, 0).
    OpeningItems anOpenings = aWorldOpenings;
    if (isPlaced) {
      const gp_Trsf anInverse = thePlacement.Inverted();
      for (auto& anItem : anOpenings) {
        anItem.Transformation = anInverse.Multiplied (anItem.Transformation);
      }
    }
    return anOpenings;
  };

  const auto aDirect = DirectBodyRepresentations (theProduct);
  if (!aDirect.empty()) {
    aModel.AddRoot (GetOrCreatePart (*aDirect.front(), InElementFrame(), NameOf (theProduct)));
  } else {
    const IFCSchema_IfcRepresentation* aMapped = nullptr;
    for (const auto& aRep : RepresentationOf (theProduct)->Representations) {
      if (aRep && IsMappedBodyRepresentation (*aRep)) {
        aMapped = aRep.get();
        break;
      }
    }
    if (aMapped) {
      ModelData_Assembly anAssembly {Base_UTF16String (THE_BODY)};
      for (const auto& anItem : aMapped->Items) {
        const auto* aMappedItem = dynamic_cast<const IFCSchema_IfcMappedItem*> (anItem.get());
        if (!aMappedItem) {
          continue;
        }
        MappedResult aResolved;
        // A mapped item that fails is reported under its own entity and left out, while the
        // remaining items still get their instances.
        if (!Attempt (*aMappedItem, [&] { aResolved = ResolveMappedItem (*aMappedItem); })) {
          continue;
        }
        if (!aResolved.Representation) {
          continue;
        }
        // The openings in the frame of this instance: (T M)^-1 applied after the world placement.
        OpeningItems anOpenings = aWorldOpenings;
        // Continuing the example of an opening at (12, 0, 0) and an element at (10, 0, 0): a
        // mapping by (1, 0, 0) puts the instance at (11, 0, 0), so the opening stands at (1, 0, 0)
        // in its frame. For a deformed mapping the transformation is the identity, and the
        // openings stay in the element's frame.
        if (isPlaced || !ModelData_Transformation (aResolved.Transformation).IsIdentity()) {
          const gp_Trsf anInverse = thePlacement.Multiplied (aResolved.Transformation).Inverted();
          for (auto& anOpening : anOpenings) {
            anOpening.Transformation = anInverse.Multiplied (anOpening.Transformation);
          }
        }
        // Parts are shared by representation alone, so a deformed one must not be looked up or
        // stored there: other uses of the representation would receive the deformed shape.
        const ModelData_Part aPart =
          aResolved.Deformation
            ? CreatePart (*aResolved.Representation, anOpenings, Base_UTF16String(), aResolved.Deformation.get_ptr())
            : GetOrCreatePart (*aResolved.Representation, anOpenings, Base_UTF16String());
        ModelData_Instance anInstance =
          anAssembly.AddInstance (aPart, ModelData_Transformation (aResolved.Transformation), Base_UTF16String (THE_BODY));
        // An appearance found on the mapping is set on this instance and not on the part, because
        // the part may be shared by instances with other appearances.
        if (!aResolved.Appearance.IsNull()) {
          anInstance.SetAppearance (aResolved.Appearance);
        }
      }
      // Body items that the mapped representation holds besides its mapped items (the
      // generator's road converts them too): one part of their own, in the element's frame.
      IFCModelG_BodyItems aLoose = BodyItems (*aMapped);
      // The mapped items already have their instances above; leaving them in this list would make
      // their geometry twice.
      aLoose.erase (std::remove_if (aLoose.begin(), aLoose.end(),
                                    [] (const boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>& theItem) {
                                      return dynamic_cast<const IFCSchema_IfcMappedItem*> (theItem.get()) != nullptr;
                                    }),
                    aLoose.end());
      if (!aLoose.empty()) {
        anAssembly.AddInstance (CreatePart (*aMapped, aLoose, InElementFrame(), Base_UTF16String()),
                                ModelData_Transformation(), Base_UTF16String (THE_BODY));
      }
      aModel.AddRoot (anAssembly);
    }
  }
  if (theProduct.Name) {
    aModel.SetName (Base_UTF16String (*theProduct.Name));
  }
  return aModel;
}

// Representations whose body items come out empty are left out, so an element with an empty direct
// body can still fall back to its mapped one.
Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentation>>
IFCBIM_GeometryConverter::DirectBodyRepresentations (const IFCSchema_IfcProduct& theProduct) const
{
  Base_Vector<boost::intrusive_ptr<IFCSchema_IfcRepresentation>> aResult;
  if (const IFCSchema_IfcProductRepresentation* aShape = RepresentationOf (theProduct)) {
    for (const auto& aRep : aShape->Representations) {
      if (aRep && IsDirectBodyRepresentation (*aRep) && !BodyItems (*aRep).empty()) {
        aResult.push_back (aRep);
      }
    }
  }
  return aResult;
}

double IFCBIM_GeometryConverter::PrecisionOf (const IFCSchema_IfcRepresentation& theRepresentation) const
{
  return theRepresentation.ContextOfItems ? myContext.Precision (static_cast<const IFCSchema_BaseEntity&> (*theRepresentation.ContextOfItems)) : 1e-7;
}

// Lists the body items of the openings with their world placements; ConvertElement moves them into
// the frame it needs. Null openings and those without a usable body are passed over in silence.
IFCBIM_GeometryConverter::OpeningItems
IFCBIM_GeometryConverter::MakeOpeningItems (const IFCBIM_Structure::OpeningList& theOpenings)
{
  OpeningItems aResult;
  for (const auto& anOpening : theOpenings) {
    if (!anOpening) {
      continue;
    }
    const IFCSchema_IfcProductRepresentation* aShape = RepresentationOf (*anOpening);
    if (!aShape) {
      continue;
    }
    const IFCSchema_IfcRepresentation* aBody = nullptr;
    IFCModelG_BodyItems anItems;
    // Takes the first body representation that yields items. One opening is thus cut from a single
    // representation even when it offers several.
    for (const auto& aRep : aShape->Representations) {
      if (aRep && IsBodyRepresentation (*aRep)) {
        anItems = BodyItems (*aRep);
        if (!anItems.empty()) {
          aBody = aRep.get();
          break;
        }
      }
    }
    if (!aBody) {
      continue;
    }
    const double aPrecision = PrecisionOf (*aBody);
    gp_Trsf aPlacement;
    // An opening whose placement fails is reported and skipped, so the element is still converted
    // with its other openings.
    if (!Attempt (*anOpening, [&] { aPlacement = Placement (*anOpening); })) {
      continue;
    }
    // Each body item is a cutting item of its own, all with the opening's placement and precision:
    // an opening with three solids adds three entries.
    for (const auto& anItem : anItems) {
      IFCBIM_BRepRepresentationProvider::OpeningItem anOpeningItem;
      anOpeningItem.Item = anItem;
      anOpeningItem.Transformation = aPlacement;
      anOpeningItem.Precision = aPrecision;
      aResult.push_back (anOpeningItem);
    }
  }
  return aResult;
}

// Follows a chain of mapped items down to the representation that holds direct geometry,
// collecting the operator and scales of each step. The result has no representation when the chain
// ends in one that is no body or has no mapped item to follow, and the caller then makes no
// instance.
IFCBIM_GeometryConverter::MappedResult IFCBIM_GeometryConverter::ResolveMappedItem (const IFCSchema_IfcMappedItem& theItem) const
{
  MappedResult aResult;
  Base_Vector<gp_Trsf> anOperators;
  Base_Vector<gp_XYZ> aScales;
  bool isDeformed = false;
  // Starts with the given item, so a chain that leads straight back to it is also caught. Without
  // this set a cycle would keep the loop running for ever.
  std::unordered_set<const void*> aMet {&theItem};
  const IFCSchema_IfcMappedItem* aCurrent = &theItem;
  while (aCurrent) {
    anOperators.push_back (ConvertTransformationOperator (*aCurrent, myContext.LengthCoef()));
    aScales.push_back (ConvertNonUniformScales (*aCurrent));
    isDeformed = isDeformed || !IsUniform (aScales.back());
    // The walk goes from the outside in, so the appearance nearest to the element wins and deeper
    // ones are not asked for once it is found.
    if (aResult.Appearance.IsNull()) {
      aResult.Appearance = ShapeAppearance (*aCurrent);
    }
    const IFCSchema_IfcRepresentation* aRep =
      aCurrent->MappingSource ? aCurrent->MappingSource->MappedRepresentation.get() : nullptr;
    aCurrent = nullptr;
    if (!aRep) {
      break;
    }
    if (IsMappedBodyRepresentation (*aRep)) {
      const IFCSchema_IfcMappedItem* aNext = nullptr;
      // Only one mapped item can be followed; when the representation holds several, the last in
      // its list is taken.
      for (const auto& anItem : aRep->Items) {
        if (const auto* aMapped = dynamic_cast<const IFCSchema_IfcMappedItem*> (anItem.get())) {
          aNext = aMapped;
        }
      }
      // A chain that maps back to an item already met is a cycle: the item fails.
      if (aNext && !aMet.insert (aNext).second) {
        throw Standard_Failure (THE_CYCLIC_MAP);
      }
      aCurrent = aNext;
    } else if (IsDirectBodyRepresentation (*aRep)) {
      aResult.Representation = const_cast<IFCSchema_IfcRepresentation*> (aRep);
    }
  }
  if (aResult.Representation && isDeformed) {
    // A non-uniform scale is no placement: the geometry takes the whole mapping.
    gp_GTrsf aGTrsf;
    // Multiply appends on the right, so the operators A (outer) and B (inner) give A B, and a
    // point goes through B first. The transformation of the result stays the identity, since the
    // mapping must not be applied a second time by the instance.
    for (std::size_t i = 0; i < anOperators.size(); ++i) {
      aGTrsf.Multiply (MakeMappingGTrsf (anOperators[i], aScales[i]));
    }
    aResult.Deformation = aGTrsf;
  } else if (aResult.Representation) {
    // The innermost mapping applies first, the outermost last.
    ModelData_Transformation aTrsf;
    for (std::size_t i = anOperators.size(); i-- > 0;) {
      aTrsf.Multiply (ModelData_Transformation (anOperators[i]));
    }
    aResult.Transformation = aTrsf.Trsf();
  }
  return aResult;
}

// Gives one part per representation for uses without openings. The shared part keeps the name
// passed by the first caller. With a plan active the sharing is not settled here but when the
// plans are filed.
ModelData_Part IFCBIM_GeometryConverter::GetOrCreatePart (const IFCSchema_IfcRepresentation& theRepresentation,
                                                          const OpeningItems& theOpenings, const Base_UTF16String& theName)
{
  // A part with openings is cut in the frame of one use only: it is never shared.
  if (!theOpenings.empty()) {
    return CreatePart (theRepresentation, theOpenings, theName);
  }
  if (ElementPlan* aPlan = theCurrentPlan) {
    // Replaying consumes the filed parts by position. This branch and the one in CreatePart must
    // take exactly one part wherever the first conversion noted one request, or all later parts of
    // the element would be mixed up.
    if (aPlan->Replaying) {
      return aPlan->Parts[aPlan->NextPart++];
    }
    // Made in case no element before this one made it; the filing decides.
    const ModelData_Part aPart = MakePart (theRepresentation, BodyItems (theRepresentation), theOpenings, theName, nullptr);
    // Naming the representation marks the request as one to be shared; this is what the filing
    // compares with the parts already made.
    aPlan->Requests.push_back (ElementPlan::Request {aPart, &theRepresentation});
    return aPart;
  }
  if (const ModelData_Part* aPart = myParts.Find (&theRepresentation)) {
    return *aPart;
  }
  const ModelData_Part aPart = CreatePart (theRepresentation, theOpenings, theName);
  // CreatePart has already put the part on the list to flush, so only the sharing map is filled
  // here.
  myParts.Insert (theRepresentation, aPart);
  return aPart;
}

ModelData_Part IFCBIM_GeometryConverter::CreatePart (const IFCSchema_IfcRepresentation& theRepresentation,
                                                     const OpeningItems& theOpenings, const Base_UTF16String& theName,
                                                     const gp_GTrsf* theDeformation)
{
  return CreatePart (theRepresentation, BodyItems (theRepresentation), theOpenings, theName,
                     theDeformation);
}

// Makes a part of one use and registers it: in the plan on a worker, in the list for FlushParts
// otherwise. A part made without being registered would never have its providers fed there.
ModelData_Part IFCBIM_GeometryConverter::CreatePart (const IFCSchema_IfcRepresentation& theRepresentation,
                                                     const IFCModelG_BodyItems& anItems,
                                                     const OpeningItems& theOpenings, const Base_UTF16String& theName,
                                                     const gp_GTrsf* theDeformation)
{
  ElementPlan* aPlan = theCurrentPlan;
  if (aPlan && aPlan->Replaying) {
    return aPlan->Parts[aPlan->NextPart++];
  }
  const ModelData_Part aPart = MakePart (theRepresentation, anItems, theOpenings, theName, theDeformation);
  if (aPlan) {
    aPlan->Requests.push_back (ElementPlan::Request {aPart, nullptr});
  } else {
    myAllParts.push_back (aPart);
  }
  return aPart;
}

// Only assembles the part and attaches a provider with the bodies, openings and deformation; the
// geometry is pending until the provider is fed. It registers nothing, which lets worker threads
// call it and leaves filing to GetOrCreatePart and CreatePart.
ModelData_Part IFCBIM_GeometryConverter::MakePart (const IFCSchema_IfcRepresentation& theRepresentation,
                                                   const IFCModelG_BodyItems& anItems,
                                                   const OpeningItems& theOpenings, const Base_UTF16String& theName,
                                                   const gp_GTrsf* theDeformation) const
{
  const double aPrecision = PrecisionOf (theRepresentation);
  std::vector<IFCBIM_BRepRepresentationProvider::BodyItem> aBodies;
  aBodies.reserve (anItems.size());
  for (const auto& anItem : anItems) {
    IFCBIM_BRepRepresentationProvider::BodyItem aBody;
    aBody.Item = anItem;
    aBody.Appearance = ShapeAppearance (*anItem);
    aBody.Precision = aPrecision;
    aBodies.push_back (aBody);
  }
  // Each part gets a builder and a provider of its own, so parts can be fed on different threads
  // later.
  auto aBuilder = std::make_shared<IFCG_GeneratorBuilder> (theName, myParameters, myInfo, myContext.LengthCoef(),
                                                           myContext.AngleCoef());
  auto aProvider = std::make_shared<IFCBIM_BRepRepresentationProvider> (aBuilder);
  aProvider->SetBodies (aBodies);
  if (!theOpenings.empty()) {
    aProvider->SetOpenings (theOpenings);
  }
  if (theDeformation) {
    aProvider->SetDeformation (*theDeformation);
  }
  ModelData_BRepRepresentation aRepresentation;
  aRepresentation.AddProvider (aProvider);
  ModelData_Part aPart (theName);
  aPart.AddRepresentation (aRepresentation);
  return aPart;
}

// Multiplies the local placements from the product up to the outermost one. A wall at (2, 0, 0) in
// a storey at (0, 0, 3) in a building at (10, 0, 0), all unrotated, comes to (12, 0, 3). A product
// without a local placement gets the identity.
gp_Trsf IFCBIM_GeometryConverter::ComputePlacement (const IFCSchema_IfcProduct& theProduct, double theLengthCoef)
{
  const IFCSchema_IfcLocalPlacement* aLocal = LocalPlacementOf (theProduct.ObjectPlacement);
  if (!aLocal) {
    return gp_Trsf();
  }
  gp_Trsf aResult = TrsfOf (aLocal->RelativePlacement, theLengthCoef);
  // Holds the first placement from the start, so one that is relative to itself is found at the
  // first step of the loop.
  std::unordered_set<const void*> aMet {aLocal};
  // Each parent's placement applies after its child's; a link that is not a local
  // placement ends the chain (what lies above counts as the world).
  for (const IFCSchema_IfcLocalPlacement* aParent = LocalPlacementOf (aLocal->PlacementRelTo); aParent;
       aParent = LocalPlacementOf (aParent->PlacementRelTo)) {
    if (!aMet.insert (aParent).second) {
      throw Standard_Failure (THE_CYCLIC_PLACEMENT);
    }
    // The parent goes on the left, so that it acts on the coordinates the child has already
    // placed. On the other side, a rotated parent would turn about the wrong origin.
    aResult.PreMultiply (TrsfOf (aParent->RelativePlacement, theLengthCoef));
  }
  return aResult;
}

namespace {

//! What feeding thePart costs, about: every cut goes over the whole body, so a part costs
//! about its bodies times its openings (0 for a part with nothing pending).
std::size_t PartWeight (const ModelData_Part& thePart)
{
  if (thePart.IsNull()) {
    return 0;
  }
  const ModelData_BRepRepresentation aRepresentation = thePart.BRepRepresentation();
  if (aRepresentation.IsNull()) {
    return 0;
  }
  std::size_t aWeight = 0;
  for (const auto& aProvider : aRepresentation.Impl<ModelData_BRepRepresentationImpl>()->PendingProviders()) {
    if (const auto* aBody = dynamic_cast<const IFCBIM_BRepRepresentationProvider*> (aProvider.get())) {
      // Three bodies with two openings weigh 3 * (1 + 2) = 9, five bodies without openings weigh
      // 5. The added 1 keeps a part without openings from weighing nothing.
      aWeight += aBody->Bodies().size() * (1 + aBody->Openings().size());
    }
  }
  return aWeight;
}

} // namespace

// Feeds the pending providers of every part registered during the conversion. It must come after
// the filing, since only then does the list hold the parts that the models use.
void IFCBIM_GeometryConverter::FlushParts()
{
  const std::size_t aCount = myAllParts.size();
  Base_ProgressScope aScope (myStatus, -1.f);
  // One unit of progress per part, whatever its weight; each call of the feeding step opens a
  // scope for its own unit.
  aScope.SetRange (0.f, static_cast<float> (aCount));
  auto aFeed = [this, &aScope] (std::size_t i) {
    Base_ProgressScope aPartScope (aScope, 1.f);
    // Checked once per part: a cancellation leaves the remaining parts with their providers unfed,
    // while a part already being fed is not interrupted from here.
    if (myStatus.WasCanceled()) {
      return;
    }
    const ModelData_Part& aPart = myAllParts[i];
    if (aPart.IsNull()) {
      return;
    }
    const ModelData_BRepRepresentation aRepresentation = aPart.BRepRepresentation();
    if (!aRepresentation.IsNull()) {
      Base_ProgressStatus aStatus = myStatus;
      aRepresentation.Impl<ModelData_BRepRepresentationImpl>()->FeedProviders (aStatus);
    }
  };
  if (myParameters && myParameters->ParallelProcessing() && aCount >= 2) {
    // The heaviest parts first, each taken by the next free thread: a long part started
    // last would keep one core busy after the others ran out of work.
    std::vector<std::size_t> aWeights (aCount, 0);
    IFCG_ParallelFor (0, aCount, [&] (std::size_t i) { aWeights[i] = PartWeight (myAllParts[i]); });
    std::vector<std::size_t> anOrder (aCount);
    std::iota (anOrder.begin(), anOrder.end(), std::size_t (0));
    // Stable, so parts of equal weight keep the order in which they were registered: weights 5, 9,
    // 5 give the order 1, 0, 2.
    std::stable_sort (anOrder.begin(), anOrder.end(),
                      [&aWeights] (std::size_t a, std::size_t b) { return aWeights[a] > aWeights[b]; });
    std::atomic<std::size_t> aNext {0};
    // No more workers than parts, and at least one.
    const std::size_t aWorkers =
      std::min (aCount, static_cast<std::size_t> (std::max (1, oneapi::tbb::this_task_arena::max_concurrency())));
    IFCG_ParallelFor (
      0, aWorkers,
      [&] (std::size_t) {
        // Each fetch from the counter gives a position to exactly one worker. A worker busy with a
        // heavy part takes fewer of them, and the loop ends when the counter has passed the last
        // part.
        for (std::size_t k = aNext++; k < aCount; k = aNext++) {
          aFeed (anOrder[k]);
        }
      },
      tbb::simple_partitioner());
  } else {
    for (std::size_t i = 0; i < aCount && !myStatus.WasCanceled(); ++i) {
      aFeed (i);
    }
  }
}

}
}
