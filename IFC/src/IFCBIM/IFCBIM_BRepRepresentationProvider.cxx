/*
 * Turns the body and opening items of one part into B-rep shapes, cuts the openings out of the
 * bodies and adds the results to a representation. Feed drives the work: its loops convert bodies,
 * convert and place openings, then cut, and each unit writes only the vector slot of its own
 * index. A null shape in a slot means there is nothing to use, and later steps skip it. Generators
 * are made per unit and not shared between units, while the item lists and the builder are shared
 * by the loops, so the setters must be called before Feed and not during it.
 */
#include <IFCBIM_BRepRepresentationProvider.hxx>

#include <IFCGGeom_MappedItem.hxx>

#include <Algo_FixShape.hxx>
#include <Algo_Shape.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_ImportErrorHelper.hxx>
#include <Base_ProgressScope.hxx>
#include <IFCG_ItemConversion.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCG_GeneratorBuilder.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCG_Paste.hxx>
#include <IFCG_SolidCheck.hxx>
#include <IFCGTopo_Bop.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <TopoDS_HShape.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>

namespace mirol {
namespace internal {

namespace {

const char* const THE_EMPTY_BODY = "Failed to make a BRep body. The source shape is empty";

//! A solid, shell or wire without any sub-shape.
bool IsEmptyBody (const TopoDS_Shape& theShape)
{
  // The shape must not be null, because its type is read at once; Feed skips null results before
  // asking. Other kinds, such as a compound or a face, count as not empty even without sub-shapes.
  const TopAbs_ShapeEnum aType = theShape.ShapeType();
  if (aType != TopAbs_SOLID && aType != TopAbs_SHELL && aType != TopAbs_WIRE) {
    return false;
  }
  return !TopoDS_Iterator (theShape, Standard_True, Standard_True).More();
}

}

IFCBIM_BRepRepresentationProvider::IFCBIM_BRepRepresentationProvider (
  const std::shared_ptr<IFCG_GeneratorBuilder>& theBuilder)
  : myBuilder (theBuilder)
{
}

// Defined here, where the item class is complete: destroying the lists releases intrusive pointers
// to items that the header only forward declares.
IFCBIM_BRepRepresentationProvider::~IFCBIM_BRepRepresentationProvider() = default;

void IFCBIM_BRepRepresentationProvider::SetBodies (const std::vector<BodyItem>& theBodies)
{
  // The member vector has its own allocator, which makes it a different type from the argument, so
  // the elements are copied by range instead of by assignment.
  myBodies.assign (theBodies.begin(), theBodies.end());
}

void IFCBIM_BRepRepresentationProvider::SetOpenings (const std::vector<OpeningItem>& theOpenings)
{
  myOpenings.assign (theOpenings.begin(), theOpenings.end());
}

void IFCBIM_BRepRepresentationProvider::Observe (Stage theStage, std::size_t theIndex, bool theInParallel,
                                                 const Base_GeneratorV2* theGenerator) const
{
  // The thread id is taken here, so this must be called on the thread that did the unit's work.
  if (myObserver) {
    myObserver (Unit {theStage, theIndex, theInParallel, std::this_thread::get_id(), theGenerator});
  }
}

void IFCBIM_BRepRepresentationProvider::Report (boost::shared_ptr<Base_GeneratorV2>& theGenerator,
                                                const boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>& theItem,
                                                const char* theText, bool theIsWarning) const
{
  // A generator made here goes back to the caller through the reference, so a second report of the
  // same unit reuses it and Observe can pass it on. The builder must not be null.
  if (!theGenerator) {
    theGenerator = myBuilder->Build (1e-5);
  }
  if (theIsWarning) {
    AddWarning (*theGenerator, theItem, theText);
  } else {
    AddFailMessage (*theGenerator, theItem, theText);
  }
}

void IFCBIM_BRepRepresentationProvider::Feed (mirol::ModelData_BRepRepresentation& theRepresentation,
                                              mirol::Base_ProgressStatus& theStatus) const
{
  const std::size_t aBodyCount = myBodies.size();
  const std::size_t anOpeningCount = myOpenings.size();
  mirol::Base_ProgressScope aScope (theStatus, -1.f);
  // One step per opening and two per body, for its conversion and its cut: 2 bodies and 3 openings
  // give a range of 7. The final adding takes no step.
  aScope.SetRange (0.f, static_cast<float> (anOpeningCount + 2 * aBodyCount));
  if (!myBuilder) {
    return;
  }
  const bool isParallel = myBuilder->Parameters() && myBuilder->Parameters()->ParallelProcessing();

  // Bodies.
  std::vector<TopoDS_Shape> aBodies (aBodyCount);
  const bool isBodyLoopParallel = isParallel && aBodyCount >= 2;
  IFCG_ParallelForIf (isBodyLoopParallel, aBodyCount, [&] (std::size_t i) {
    const BodyItem& aBody = myBodies[i];
    // Stays null until ConvertBody or Report builds one, so the observer may be given null.
    boost::shared_ptr<Base_GeneratorV2> aGenerator;
    const auto aFail = [&] { Report (aGenerator, aBody.Item, IFCG_ProviderTexts::ConvertFailed, false); };
    IFCG_ProviderUnit (
      theStatus, aScope,
      [&] (mirol::Base_ProgressScope& theUnitScope) {
        aBodies[i] = ConvertBody (aBody.Item, aBody.Precision, theStatus, theUnitScope, aGenerator);
        if (myDeformation && !aBodies[i].IsNull()) {
          // The deformation comes before the cuts and is applied to bodies only. If it yields a
          // null shape, the slot stays null and the body drops out of the later loops.
          aBodies[i] = TransformShape (aBodies[i], *myDeformation);
          if (aBodies[i].IsNull()) {
            aFail();
          }
        }
      },
      [&] {
        // The slot may already hold a converted body when a later step, such as the deformation,
        // fails. Clearing it keeps an undeformed body from being cut and added.
        aBodies[i].Nullify();
        aFail();
      },
      [&] { Observe (Stage::Body, i, isBodyLoopParallel, aGenerator.get()); });
  });

  // Openings, placed in the part's frame.
  std::vector<TopoDS_Shape> anOpenings (anOpeningCount);
  const bool isOpeningLoopParallel = isParallel && anOpeningCount >= 2;
  IFCG_ParallelForIf (isOpeningLoopParallel, anOpeningCount, [&] (std::size_t j) {
    const OpeningItem& anOpening = myOpenings[j];
    boost::shared_ptr<Base_GeneratorV2> aGenerator;
    IFCG_ProviderUnit (
      theStatus, aScope,
      [&] (mirol::Base_ProgressScope& theUnitScope) {
        const TopoDS_Shape aShape =
          ConvertBody (anOpening.Item, anOpening.Precision, theStatus, theUnitScope, aGenerator, true);
        // A degenerate opening would leave a sliver of its element: it is skipped.
        if (!aShape.IsNull() && IFCG_CheckSolids (aShape) > IFCG_SolidState::Valid) {
          // The generator exists here, since ConvertBody returns a non-null shape only after
          // building one.
          AddWarning (*aGenerator, anOpening.Item, IFCG_ProviderTexts::DegenerateOpening);
        } else if (!aShape.IsNull()) {
          // The last argument asks for no copy, so a rigid placement changes only the location and
          // the geometry stays shared with the converted shape.
          anOpenings[j] = BRepBuilderAPI_Transform (aShape, anOpening.Transformation, Standard_False).Shape();
        }
      },
      [&] {
        anOpenings[j].Nullify();
        Report (aGenerator, anOpening.Item, IFCG_ProviderTexts::ConvertFailed, false);
      },
      [&] { Observe (Stage::Opening, j, isOpeningLoopParallel, aGenerator.get()); });
  });

  // Cuts.
  std::vector<TopoDS_Shape> aResults (aBodyCount);
  // Each cut reads the whole of anOpenings, so both conversion loops must have ended before this
  // one starts.
  IFCG_ParallelForIf (isBodyLoopParallel, aBodyCount, [&] (std::size_t i) {
    if (theStatus.WasCanceled()) {
      // The result stays null, so after a cancellation a body that was not cut is left out rather
      // than added with its openings filled.
      return;
    }
    mirol::Base_ProgressScope aUnitScope (aScope, 1.f);
    boost::shared_ptr<Base_GeneratorV2> aGenerator;
    aResults[i] = CutOpenings (i, aBodies, anOpenings, aGenerator);
    Observe (Stage::Cut, i, isBodyLoopParallel, aGenerator.get());
  });

  // Bodies added in order, on this thread.
  for (std::size_t i = 0; i < aBodyCount; ++i) {
    const TopoDS_Shape& aShape = aResults[i];
    if (aShape.IsNull()) {
      // A null result comes from a null item, a failed conversion or a cancellation, so no further
      // message is given here.
      continue;
    }
    boost::shared_ptr<Base_GeneratorV2> aGenerator;
    if (IsEmptyBody (aShape)) {
      Report (aGenerator, myBodies[i].Item, THE_EMPTY_BODY, true);
    } else {
      const mirol::ModelData_Shape anAdded = theRepresentation.Add (aShape);
      if (!myBodies[i].Appearance.IsNull()) {
        // The appearance is set on the shape that Add returned, so the body has to be added first.
        theRepresentation.SetAppearance (anAdded, myBodies[i].Appearance);
      }
    }
    Observe (Stage::Add, i, false, aGenerator.get());
  }
}

TopoDS_Shape IFCBIM_BRepRepresentationProvider::ConvertBody (
  const boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>& theItem, double thePrecision,
  mirol::Base_ProgressStatus& theStatus, mirol::Base_ProgressScope& theScope,
  boost::shared_ptr<Base_GeneratorV2>& theGenerator, bool theIsTool) const
{
  if (!theItem) {
    // No generator is built for a null item, and the caller gets a null shape without a message.
    return TopoDS_Shape();
  }
  theGenerator = myBuilder->Build (thePrecision);
  Base_GeneratorV2& aGenerator = *theGenerator;
  aGenerator.ProgressStatus() = theStatus;
  const std::shared_ptr<IFC_ReaderParametersImpl>& aParameters = myBuilder->Parameters();

  // The faces of a manifold solid B-rep are pasted in parallel on this generator, after
  // its vertex points and poly loops, which they share, were pasted on this thread.
  if (aParameters && aParameters->ParallelProcessing()) {
    ConvertBRepFacesAhead (aGenerator, *theItem, theStatus);
  }

  Handle (Standard_Transient) aResult;
  // A tool is judged as a whole by the caller, not by the solid check of its items.
  IFCG_ToolDriverContext aToolContext (aGenerator);
  Base_GDriverContext aBodyContext (aGenerator);
  Base_GDriverContext& aContext = theIsTool ? aToolContext : aBodyContext;
  const Handle (TopoDS_HShape) aShapeResult = PasteEntity (aGenerator, theItem, aResult, aContext)
                                                ? Handle (TopoDS_HShape)::DownCast (aResult)
                                                : Handle (TopoDS_HShape)();
  if (aShapeResult.IsNull()) {
    // A failed paste, or a result that is no shape (a curve item).
    AddFailMessage (aGenerator, theItem, IFCG_ProviderTexts::ConvertFailed);
    return TopoDS_Shape();
  }
  TopoDS_Shape aShape = aShapeResult->Shape();
  if (aParameters && aParameters->ShapeHealing()) {
    Handle (BRepTools_ReShape) aHistory;
    Handle (ShapeFix_Shape) aFixer;
    // Healing works on the shape as pasted, before Feed deforms or places it. What the fixer did
    // is then saved as import errors about the item.
    aShape = FixShape (aShape, thePrecision, theScope, aHistory, aFixer);
    IFCBase_ImportErrorSaver aSaver (myBuilder->Info());
    Base_ImportErrorHelper::AddErrorsFromFixShape (aFixer, theItem, myBuilder->Name(), aSaver);
  }
  return aShape;
}

TopoDS_Shape IFCBIM_BRepRepresentationProvider::CutOpenings (std::size_t theIndex,
                                                             const std::vector<TopoDS_Shape>& theBodies,
                                                             const std::vector<TopoDS_Shape>& theOpenings,
                                                             boost::shared_ptr<Base_GeneratorV2>& theGenerator) const
{
  TopoDS_Shape aBody = theBodies[theIndex];
  if (aBody.IsNull()) {
    return aBody;
  }
  const double aBodyPrecision = myBodies[theIndex].Precision;
  // The operations run their own inner loops on all cores when parallel work is allowed.
  const bool isParallel = myBuilder->Parameters() && myBuilder->Parameters()->ParallelProcessing();
  std::vector<double> aFuzzyValues (theOpenings.size());
  for (std::size_t j = 0; j < theOpenings.size(); ++j) {
    // The coarser of the two precisions counts, scaled by the unit factor: 1e-7 for the body, 1e-5
    // for the opening and a factor of 1000 give 0.01. Index j must mean the same opening in both
    // lists, which is why failed openings keep a null slot.
    aFuzzyValues[j] = std::max (aBodyPrecision, myOpenings[j].Precision) * myBuilder->UnitCoef();
  }
  TopoDS_Shape aCutAll;
  bool isCutAll = false;
  // RunGuarded tells whether the call got through, isCutAll whether its result was accepted. If
  // either is false, the loop below starts again from the body, as the combined result goes into a
  // shape of its own.
  if (myCutAll && RunGuarded ([&] { isCutAll = RunCutAll (aBody, theOpenings, aFuzzyValues, aCutAll, isParallel); })
      && isCutAll) {
    return Algo_Shape::TrySimplify (aCutAll);
  }
  for (std::size_t j = 0; j < theOpenings.size(); ++j) {
    if (theOpenings[j].IsNull()) {
      continue;
    }
    const double aFuzzy = aFuzzyValues[j];
    TopoDS_Shape aResult;
    bool isCut = false;
    if (!RunGuarded ([&] { isCut = RunBOP<BRepAlgoAPI_Cut> (aBody, theOpenings[j], aResult, aFuzzy, isParallel); })) {
      isCut = false;
    }
    if (isCut) {
      // Each cut continues from the result of the one before. A failed cut leaves aBody as it was,
      // so one bad opening does not undo the others.
      aBody = aResult;
    } else {
      Report (theGenerator, myOpenings[j].Item, IFCG_ProviderTexts::CutFailed, false);
    }
  }
  // Also reached when no opening was cut, so an untouched body is simplified too.
  return Algo_Shape::TrySimplify (aBody);
}

}
}
