#include <IFCModelG_BRepRepresentationProvider.hxx>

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
#include <IFCModelG_StructuredModel.hxx>
#include <IFCModelG_SubshapeAttributeConverter.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <ModelData_ModelImpl.hxx>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools_ReShape.hxx>
#include <Message_MsgFile.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopoDS_HShape.hxx>

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <mutex>

namespace mirol {
namespace internal {

namespace {


//! Builds Open CASCADE's message table once, before healing runs on several threads: its
//! first use makes the table's lock, which parallel fixers would otherwise race to make.
void PrepareHealingMessages()
{
  static std::once_flag aFlag;
  std::call_once (aFlag, [] { Message_MsgFile::Msg (TCollection_AsciiString ("ShapeFix.FixShape")); });
}

}

//! The outcome of one body or opening.
struct IFCModelG_BRepRepresentationProvider::ItemResult
{
  boost::shared_ptr<Base_GeneratorV2> Generator;
  Handle (BRepTools_ReShape) History;
  TopoDS_Shape Converted; //!< the generator's shape
  TopoDS_Shape Shape;     //!< healed, placed or cut
  double Precision = 1e-7;
};

IFCModelG_BRepRepresentationProvider::IFCModelG_BRepRepresentationProvider (
  std::shared_ptr<const IFCModelG_StructuredModel> theModel, ModelData_ModelImpl& theModelImpl,
  const std::shared_ptr<IFCG_GeneratorBuilder>& theGeneratorBuilder)
  : myGeneratorBuilder (theGeneratorBuilder),
    myModel (std::move (theModel)),
    myModelImpl (&theModelImpl)
{
}

IFCModelG_BRepRepresentationProvider::~IFCModelG_BRepRepresentationProvider() = default;

void IFCModelG_BRepRepresentationProvider::AddBodies (const ItemList& theItems, double thePrecision)
{
  AddBodies (theItems, thePrecision, std::vector<ModelData_Layer>());
}

void IFCModelG_BRepRepresentationProvider::AddBodies (const ItemList& theItems, double thePrecision,
                                                      const std::vector<ModelData_Layer>& theLayers)
{
  for (const auto& anItem : theItems) {
    myBodies.push_back (BodyRecord {anItem, thePrecision, theLayers});
  }
}

void IFCModelG_BRepRepresentationProvider::AddOpenings (const ItemList& theItems, double thePrecision,
                                                        const gp_Trsf& theTransformation)
{
  for (const auto& anItem : theItems) {
    myOpeningItems.push_back (OpeningRecord {anItem, thePrecision, theTransformation});
  }
}

void IFCModelG_BRepRepresentationProvider::ConvertItem (
  const boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>& theItem, double thePrecision,
  mirol::Base_ProgressStatus& theStatus, mirol::Base_ProgressScope& theScope, ItemResult& theResult,
  bool theIsTool) const
{
  theResult.Precision = thePrecision;
  if (!theItem) {
    return;
  }
  theResult.Generator = myGeneratorBuilder->Build (thePrecision);
  Base_GeneratorV2& aGenerator = *theResult.Generator;
  aGenerator.ProgressStatus() = theStatus;
  const std::shared_ptr<IFC_ReaderParametersImpl>& aParameters = myGeneratorBuilder->Parameters();
  const bool isParallel = aParameters && aParameters->ParallelProcessing();

  // The faces of a manifold solid B-rep in parallel on this generator, once the vertex
  // points and poly loops they share were pasted on this thread.
  if (isParallel) {
    ConvertBRepFacesAhead (aGenerator, *theItem, theStatus);
  }

  Handle (Standard_Transient) aResult;
  // A tool (an opening) is judged as a whole by the caller, not by the solid check of its items.
  IFCG_ToolDriverContext aToolContext (aGenerator);
  Base_GDriverContext aBodyContext (aGenerator);
  const Handle (TopoDS_HShape) aShape = PasteEntity (aGenerator, theItem, aResult, theIsTool ? aToolContext : aBodyContext)
                                          ? Handle (TopoDS_HShape)::DownCast (aResult)
                                          : Handle (TopoDS_HShape)();
  if (aShape.IsNull() || aShape->Shape().IsNull()) {
    // A failed paste, or a result that is no shape (a curve taken for a body).
    AddFailMessage (aGenerator, theItem, IFCG_ProviderTexts::ConvertFailed);
    return;
  }
  theResult.Converted = aShape->Shape();
  theResult.Shape = theResult.Converted;
  if (aParameters && aParameters->ShapeHealing()) {
    Handle (ShapeFix_Shape) aFixer;
    theResult.Shape = FixShape (theResult.Shape, thePrecision, theScope, theResult.History, aFixer);
    IFCBase_ImportErrorSaver aSaver (myGeneratorBuilder->Info());
    Base_ImportErrorHelper::AddErrorsFromFixShape (aFixer, theItem, myGeneratorBuilder->Name(), aSaver);
  }
}

void IFCModelG_BRepRepresentationProvider::Feed (mirol::ModelData_BRepRepresentation& theRepresentation,
                                                 mirol::Base_ProgressStatus& theStatus) const
{
  const std::size_t aBodyCount = myBodies.size();
  const std::size_t anOpeningCount = myOpeningItems.size();
  std::vector<ItemResult> aBodies (aBodyCount);
  std::vector<ItemResult> anOpenings (anOpeningCount);
  // One unit per body and per opening; the cuts take none.
  mirol::Base_ProgressScope aScope (theStatus, -1.f);
  aScope.SetRange (0.f, static_cast<float> (aBodyCount + anOpeningCount));
  if (!myGeneratorBuilder) {
    return;
  }
  const std::shared_ptr<IFC_ReaderParametersImpl>& aParameters = myGeneratorBuilder->Parameters();
  const bool isParallel = aParameters && aParameters->ParallelProcessing() && aBodyCount >= 2;
  // A cut runs its own inner loops on all cores when parallel work is allowed, also for a
  // part of one body.
  const bool isCutParallel = aParameters && aParameters->ParallelProcessing();
  if (aParameters && aParameters->ShapeHealing()) {
    PrepareHealingMessages();
  }
  const auto Observe = [this, isParallel] (Stage theStage, std::size_t theIndex) {
    if (myObserver) {
      myObserver (theStage, theIndex, isParallel);
    }
  };
  const auto Report = [this] (ItemResult& theResult, const boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>& theItem,
                              const char* theText) {
    if (!theResult.Generator) {
      theResult.Generator = myGeneratorBuilder->Build (std::max (theResult.Precision, 1e-7));
    }
    AddFailMessage (*theResult.Generator, theItem, theText);
  };

  // Converts every record into its result, one progress unit each; theFinish adjusts a
  // converted item. A failure of the unit leaves no shape and reports the item.
  const auto ConvertAll = [&] (const auto& theRecords, std::vector<ItemResult>& theResults, Stage theStage,
                               bool theIsTool, const auto& theFinish) {
    IFCG_ParallelForIf (isParallel, theRecords.size(), [&] (std::size_t i) {
      const auto& aRecord = theRecords[i];
      ItemResult& aResult = theResults[i];
      IFCG_ProviderUnit (
        theStatus, aScope,
        [&] (mirol::Base_ProgressScope& theUnitScope) {
          ConvertItem (aRecord.Item, aRecord.Precision, theStatus, theUnitScope, aResult, theIsTool);
          theFinish (aRecord, aResult);
        },
        [&] {
          aResult.Shape.Nullify();
          Report (aResult, aRecord.Item, IFCG_ProviderTexts::ConvertFailed);
        },
        [&] { Observe (theStage, i); });
    });
  };

  ConvertAll (myBodies, aBodies, Stage::Body, false, [&] (const BodyRecord& theRecord, ItemResult& theResult) {
    if (myDeformation && !theResult.Shape.IsNull()) {
      theResult.Shape = TransformShape (theResult.Shape, *myDeformation);
      if (theResult.Shape.IsNull()) {
        Report (theResult, theRecord.Item, IFCG_ProviderTexts::ConvertFailed);
      }
    }
  });

  ConvertAll (myOpeningItems, anOpenings, Stage::Opening, true,
              [&] (const OpeningRecord& theRecord, ItemResult& theResult) {
                // A degenerate opening would leave a sliver of its element: it is skipped.
                if (!theResult.Shape.IsNull() && IFCG_CheckSolids (theResult.Shape) > IFCG_SolidState::Valid) {
                  AddWarning (*theResult.Generator, theRecord.Item, IFCG_ProviderTexts::DegenerateOpening);
                  theResult.Shape.Nullify();
                } else if (!theResult.Shape.IsNull()) {
                  theResult.Shape =
                    BRepBuilderAPI_Transform (theResult.Shape, theRecord.Transformation, Standard_False).Shape();
                }
              });

  std::vector<TopoDS_Shape> aTools (anOpeningCount);
  for (std::size_t j = 0; j < anOpeningCount; ++j) {
    aTools[j] = anOpenings[j].Shape;
  }
  IFCG_ParallelForIf (isParallel, aBodyCount, [&] (std::size_t i) {
    ItemResult& aBody = aBodies[i];
    if (aBody.Shape.IsNull()) {
      return;
    }
    std::vector<double> aFuzzyValues (anOpeningCount);
    for (std::size_t j = 0; j < anOpeningCount; ++j) {
      aFuzzyValues[j] = std::max (aBody.Precision, anOpenings[j].Precision) * myGeneratorBuilder->UnitCoef();
    }
    // All the openings in one operation when they share one fuzzy value; one at a time,
    // each failure reported, when that fails or its result is refused.
    TopoDS_Shape aShape;
    bool isCutAll = false;
    if (myCutAll
        && RunGuarded ([&] { isCutAll = RunCutAll (aBody.Shape, aTools, aFuzzyValues, aShape, isCutParallel); })
        && isCutAll) {
      aBody.Shape = Algo_Shape::TrySimplify (aShape);
      Observe (Stage::Cut, i);
      return;
    }
    aShape = aBody.Shape;
    for (std::size_t j = 0; j < anOpeningCount; ++j) {
      ItemResult& anOpening = anOpenings[j];
      if (anOpening.Shape.IsNull()) {
        continue;
      }
      const double aFuzzy = aFuzzyValues[j];
      TopoDS_Shape aCut;
      bool isCut = false;
      if (!RunGuarded (
            [&] { isCut = RunBOP<BRepAlgoAPI_Cut> (aShape, anOpening.Shape, aCut, aFuzzy, isCutParallel); })) {
        isCut = false;
      }
      if (isCut) {
        aShape = aCut;
      } else {
        // Reports of parallel cuts about one opening go through its one generator,
        // which takes messages from any thread.
        AddFailMessage (*anOpening.Generator, myOpeningItems[j].Item, IFCG_ProviderTexts::CutFailed);
      }
    }
    aBody.Shape = Algo_Shape::TrySimplify (aShape);
    Observe (Stage::Cut, i);
  });

  ModelData_BRepRepresentation aRepresentation = theRepresentation;
  // Held while the attributes are written; a released target model gets none.
  const std::shared_ptr<Base_PublicObjectImpl> aTarget = myTarget.lock();
  const bool hasTarget = myModelImpl && (!myHasTarget || aTarget);
  for (std::size_t i = 0; i < aBodyCount; ++i) {
    ItemResult& aBody = aBodies[i];
    if (aBody.Shape.IsNull()) {
      continue;
    }
    const TopoDS_Shape anAdded = aRepresentation.Add (aBody.Shape);
    for (const ModelData_Layer& aLayer : myBodies[i].Layers) {
      aRepresentation.AddToLayer (anAdded, aLayer);
    }
    // The sub-shape attributes find the body as added through the history: the whole
    // shape as converted stands for the shape added.
    if (!aBody.Converted.IsSame (aBody.Shape)) {
      if (aBody.History.IsNull()) {
        aBody.History = new BRepTools_ReShape();
      }
      aBody.History->Replace (aBody.Converted, aBody.Shape);
    }
    if (myModel && hasTarget) {
      RunGuarded ([&] {
        IFCModelG_SubshapeAttributeConverter aConverter (aRepresentation, aBody.Generator, aBody.History, *myModel,
                                                          *myModelImpl);
        aConverter.Convert (*myBodies[i].Item);
      });
    }
  }
}

}
}
