// The lazy B-rep provider over block fixtures (tests/fixtures): bodies, openings, cuts,
// failures of single units, cancellation, shape healing and the parallel loops. Suites
// whose name ends in "Parallel" run threads (label "parallel", thread sanitizer).

#include "IFCBIM_TestFiles.hxx"

#include <Base_GeneratorV2.hxx>
#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBIM_BRepRepresentationProvider.hxx>
#include <IFCG_ItemConversion.hxx>
#include <IFCBase_Model.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCG_GeneratorBuilder.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TCollection_AsciiString.hxx>

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

using Provider = IFCBIM_BRepRepresentationProvider;
using ItemHandle = boost::intrusive_ptr<IFCSchema_IfcRepresentationItem>;

std::shared_ptr<IFCBase_Model> ReadFixture (const std::string& theName)
{
  InitDrivers();
  IFCRM_Parser aParser;
  const std::string aPath = std::string (MIROL_SOURCE_DIR) + "/IFC/src/IFCBIM/tests/fixtures/" + theName;
  EXPECT_TRUE (aParser.Parse (Base_UTF16String (aPath.c_str()))) << aPath;
  return aParser.Model();
}

ItemHandle Item (const std::shared_ptr<IFCBase_Model>& theModel, std::uint64_t theRank)
{
  const auto anEntry = theModel->Entities().find (theRank);
  EXPECT_NE (anEntry, theModel->Entities().end()) << "#" << theRank;
  return anEntry == theModel->Entities().end()
           ? ItemHandle()
           : ItemHandle (dynamic_cast<IFCSchema_IfcRepresentationItem*> (anEntry->Entity.get()));
}

std::uint64_t RankOf (const boost::intrusive_ptr<Base_HandledObject>& theEntity)
{
  const auto* anEntity = dynamic_cast<const P21Schema_BaseEntity*> (theEntity.get());
  return anEntity ? anEntity->Rank() : 0;
}

double Volume (const TopoDS_Shape& theShape)
{
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theShape, aProps);
  return aProps.Mass();
}

//! A provider over a builder with its own parameters and read information, observed.
struct Fixture
{
  std::shared_ptr<IFC_ReaderParametersImpl> Parameters = std::make_shared<IFC_ReaderParametersImpl>();
  std::shared_ptr<Base_RWInfo> Info = std::make_shared<Base_RWInfo>();
  std::shared_ptr<Provider> TheProvider;

  std::mutex Mutex;
  std::vector<Provider::Unit> Units;
  std::vector<std::string> Messages; //!< "#rank gravity text", sorted at the end of Run

  explicit Fixture (double theUnitCoef = 1.0, bool theParallel = false)
  {
    Parameters->ParallelProcessing() = theParallel;
    TheProvider = std::make_shared<Provider> (
      std::make_shared<IFCG_GeneratorBuilder> (Base_UTF16String ("Wall A"), Parameters, Info, theUnitCoef, 1.0));
    TheProvider->SetObserverForTest ([this] (const Provider::Unit& theUnit) {
      std::lock_guard<std::mutex> aLock (Mutex);
      Units.push_back (theUnit);
      if (theUnit.Generator) {
        for (const Base_GeneratorV2::Message& aMessage : theUnit.Generator->Messages()) {
          Messages.push_back ("#" + std::to_string (RankOf (aMessage.Source)) + " " +
                              std::to_string (static_cast<int> (aMessage.Gravity)) + " " +
                              TCollection_AsciiString (aMessage.Text).ToCString());
        }
      }
    });
  }

  void Set (const std::shared_ptr<IFCBase_Model>& theModel, const std::vector<std::uint64_t>& theBodies,
            const std::vector<std::uint64_t>& theOpenings, double thePrecision = 1e-7,
            const gp_Trsf& theTrsf = gp_Trsf())
  {
    std::vector<Provider::BodyItem> aBodies;
    for (std::uint64_t aRank : theBodies) {
      aBodies.push_back ({Item (theModel, aRank), ModelData_Appearance(), thePrecision});
    }
    std::vector<Provider::OpeningItem> anOpenings;
    for (std::uint64_t aRank : theOpenings) {
      anOpenings.push_back ({Item (theModel, aRank), theTrsf, thePrecision});
    }
    TheProvider->SetBodies (aBodies);
    TheProvider->SetOpenings (anOpenings);
  }

  //! A new representation fed through the provider with theStatus.
  ModelData_BodyList Run (Base_ProgressStatus theStatus = Base_ProgressStatus())
  {
    ModelData_BRepRepresentation aRep;
    EXPECT_NO_THROW (TheProvider->Feed (aRep, theStatus));
    std::sort (Messages.begin(), Messages.end());
    return aRep.Get();
  }

  std::vector<std::string> ImportErrors() const
  {
    std::vector<std::string> aTexts;
    for (const Base_ImportError& anError : Info->ImportErrors()) {
      aTexts.push_back (TCollection_AsciiString (anError.Text (0).ToExtendedString()).ToCString() + std::string (" | ") +
                        TCollection_AsciiString (anError.Text (1).ToExtendedString()).ToCString());
    }
    std::sort (aTexts.begin(), aTexts.end());
    return aTexts;
  }
};

gp_Trsf Translation (double x, double y, double z)
{
  gp_Trsf aTrsf;
  aTrsf.SetTranslation (gp_Vec (x, y, z));
  return aTrsf;
}

}

// A block with a smaller block cut through it, the opening given in place or moved by its
// transformation, in a millimetre and a metre file: one valid solid of the difference.
TEST (IFCBIM_BRepRepresentationProvider, BlockWithOpeningInMillimetresAndMetres)
{
  struct Case
  {
    const char* File;
    double UnitCoef;
    std::uint64_t Opening;
    gp_Trsf Trsf;
    double Precision;
  };
  const Case aCases[] = {
    {"brep_blocks_mm.ifc", 1.0, 2, gp_Trsf(), 1e-5},
    {"brep_blocks_mm.ifc", 1.0, 3, Translation (40, 40, -50), 1e-5},
    {"brep_blocks_m.ifc", 1000.0, 2, gp_Trsf(), 1e-5},
    {"brep_blocks_m.ifc", 1000.0, 3, Translation (400, 400, -500), 1e-5},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (std::string (aCase.File) + " #" + std::to_string (aCase.Opening));
    Fixture aFixture (aCase.UnitCoef);
    const std::shared_ptr<IFCBase_Model> aModel = ReadFixture (aCase.File);
    aFixture.Set (aModel, {1}, {aCase.Opening}, aCase.Precision, aCase.Trsf);
    const ModelData_BodyList aBodies = aFixture.Run();
    ASSERT_EQ (aBodies.Size(), 1u);
    EXPECT_EQ (aBodies.Element (0).BodyType(), ModelData_Body::Solid);
    const TopoDS_Shape& aShape = aBodies.Element (0).Shape();
    EXPECT_TRUE (BRepCheck_Analyzer (aShape).IsValid());
    const double aSide = aCase.UnitCoef == 1.0 ? 100.0 : 1000.0; // 100 mm or 1 m
    const double anExpected = 0.96 * aSide * aSide * aSide;     // less a fifth of the side squared, through
    EXPECT_NEAR (Volume (aShape), anExpected, 1e-6 * anExpected);
    EXPECT_TRUE (aFixture.Messages.empty());
    EXPECT_TRUE (aFixture.ImportErrors().empty());
  }
}

// Failures of single units: a body item without handler, a body whose placement throws,
// an opening whose placement throws. Each is reported once about its item (also as an
// import error with the builder's name), the other units go on.
TEST (IFCBIM_BRepRepresentationProvider, FailedUnitsAreReportedAndSkipped)
{
  Fixture aFixture;
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  // Bodies: #4 no handler, #1 the block, #5 parallel axes, #8 a second block.
  // Openings: #5 parallel axes, #2 through #1.
  aFixture.Set (aModel, {4, 1, 5, 8}, {5, 2});
  const ModelData_BodyList aBodies = aFixture.Run();
  ASSERT_EQ (aBodies.Size(), 2u);
  EXPECT_NEAR (Volume (aBodies.Element (0).Shape()), 1e6 - 40000.0, 1e-3);
  EXPECT_NEAR (Volume (aBodies.Element (1).Shape()), 125000.0, 1e-3);
  const std::vector<std::string> anExpected = {
    "#4 4 Failed to convert representation item",
    "#5 4 Failed to convert representation item",
    "#5 4 Failed to convert representation item",
    "#5 4 The Axis and RefDir vectors are parallel",
    "#5 4 The Axis and RefDir vectors are parallel",
  };
  EXPECT_EQ (aFixture.Messages, anExpected);
  const std::vector<std::string> anErrors = aFixture.ImportErrors();
  ASSERT_EQ (anErrors.size(), 5u);
  EXPECT_EQ (anErrors[0], "Failed to convert representation item | Wall A");
  // The same through the lazy road: nothing leaves Get either.
  ModelData_BRepRepresentation aRep;
  aRep.AddProvider (aFixture.TheProvider);
  ModelData_BodyList aLazyBodies;
  EXPECT_NO_THROW (aLazyBodies = aRep.Get());
  EXPECT_EQ (aLazyBodies.Size(), 2u);
}

// B-reps whose every face fails (an advanced B-rep whose one face is bounded by a circle edge
// off its vertex, a faceted B-rep whose face has no bound) are failed items with their
// messages: no body, never an empty one.
TEST (IFCBIM_BRepRepresentationProvider, BodiesWhoseFacesAllFailAreFailedItems)
{
  Fixture aFixture;
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_faces_failed.ifc");
  aFixture.Set (aModel, {1, 10}, {});
  EXPECT_EQ (aFixture.Run().Size(), 0u);
  for (const std::uint64_t aRank : {1u, 10u}) {
    const std::string aFailed = "#" + std::to_string (aRank) + " 4 Failed to convert representation item";
    EXPECT_NE (std::find (aFixture.Messages.begin(), aFixture.Messages.end(), aFailed), aFixture.Messages.end()) << aRank;
  }
  for (const std::uint64_t aRank : {2u, 11u}) {
    const std::string aNoFaces = "#" + std::to_string (aRank) + " 4 No faces translated for connected face set";
    EXPECT_NE (std::find (aFixture.Messages.begin(), aFixture.Messages.end(), aNoFaces), aFixture.Messages.end()) << aRank;
  }
  for (const std::string& aMessage : aFixture.Messages) {
    EXPECT_EQ (aMessage.find ("The source shape is empty"), std::string::npos) << aMessage;
  }
  const std::vector<std::string> anErrors = aFixture.ImportErrors();
  EXPECT_EQ (std::count (anErrors.begin(), anErrors.end(), "Failed to convert representation item | Wall A"), 2);
}

// A cut that fails (an opening that swallows the body: the empty result is refused)
// leaves the body as it was before that opening; the later openings are still cut. The
// failure is reported about the opening's item, once per body it failed on.
TEST (IFCBIM_BRepRepresentationProvider, FailedCutKeepsBodyBeforeThatOpening)
{
  Fixture aFixture;
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  aFixture.Set (aModel, {1, 6}, {2, 7, 9});
  const ModelData_BodyList aBodies = aFixture.Run();
  ASSERT_EQ (aBodies.Size(), 2u);
  EXPECT_TRUE (BRepCheck_Analyzer (aBodies.Element (0).Shape()).IsValid());
  EXPECT_NEAR (Volume (aBodies.Element (0).Shape()), 1e6 - 40000.0 - 10000.0, 1e-3);
  EXPECT_NEAR (Volume (aBodies.Element (1).Shape()), 1000.0, 1e-6);
  EXPECT_EQ (aFixture.Messages, (std::vector<std::string> {"#7 4 Failed to cut an opening in body",
                                                           "#7 4 Failed to cut an opening in body"}));
}

// A provider without bodies adds nothing and reports nothing; a status cancelled before
// Feed adds nothing either.
TEST (IFCBIM_BRepRepresentationProvider, NoBodiesAndCancelledStatusAddNothing)
{
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  {
    Fixture aFixture;
    aFixture.Set (aModel, {}, {2, 3});
    EXPECT_EQ (aFixture.Run().Size(), 0u);
    EXPECT_TRUE (aFixture.Messages.empty());
  }
  {
    Fixture aFixture;
    aFixture.Set (aModel, {1, 8}, {2});
    Base_ProgressStatus aStatus;
    aStatus.Cancel();
    EXPECT_EQ (aFixture.Run (aStatus).Size(), 0u);
    EXPECT_TRUE (aFixture.Units.empty());
  }
}

// With shape healing on, a valid block keeps its volume and adds no import error.
TEST (IFCBIM_BRepRepresentationProvider, ShapeHealingKeepsValidBlocks)
{
  Fixture aFixture;
  aFixture.Parameters->ShapeHealing() = true;
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  aFixture.Set (aModel, {1, 8}, {2}, 1e-5);
  const ModelData_BodyList aBodies = aFixture.Run();
  ASSERT_EQ (aBodies.Size(), 2u);
  EXPECT_NEAR (Volume (aBodies.Element (0).Shape()), 1e6 - 40000.0, 1e-3);
  EXPECT_NEAR (Volume (aBodies.Element (1).Shape()), 125000.0, 1e-3);
  EXPECT_TRUE (aFixture.ImportErrors().empty());
}

// The provider holds its entities: dropping the entity model after the provider was made
// does not keep Get from building the bodies.
TEST (IFCBIM_BRepRepresentationProvider, EntityModelDroppedBeforeGet)
{
  Fixture aFixture;
  ModelData_BRepRepresentation aRep;
  {
    std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
    aFixture.Set (aModel, {1}, {3}, 1e-7, Translation (40, 40, -50));
    aRep.AddProvider (aFixture.TheProvider);
  }
  const ModelData_BodyList aBodies = aRep.Get();
  ASSERT_EQ (aBodies.Size(), 1u);
  EXPECT_NEAR (Volume (aBodies.Element (0).Shape()), 1e6 - 40000.0, 1e-3);
}

// The appearance of a body item is set on its body.
TEST (IFCBIM_BRepRepresentationProvider, AppearanceOfBodyItem)
{
  Fixture aFixture;
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  const ModelData_Appearance aRed (ModelData_Color (1.f, 0.f, 0.f, 1.f));
  aFixture.TheProvider->SetBodies ({{Item (aModel, 1), aRed, 1e-7}, {Item (aModel, 8), ModelData_Appearance(), 1e-7}});
  ModelData_BRepRepresentation aRep;
  aRep.AddProvider (aFixture.TheProvider);
  const ModelData_BodyList aBodies = aRep.Get();
  ASSERT_EQ (aBodies.Size(), 2u);
  EXPECT_EQ (aRep.Appearance (aBodies.Element (0).Shape()), aRed);
  EXPECT_TRUE (aRep.Appearance (aBodies.Element (1).Shape()).IsNull());
}

// The lists of the B-rep sorter over a faceted B-rep whose faces share points and loops:
// each vertex point, poly loop and face once, in the order first met.
TEST (IFCBIM_BRepRepresentationProvider, ShapeSorterLists)
{
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_faceted_shared.ifc");
  ShapeSorter aSorter;
  IFCBase_WalkGuard aGuard;
  ASSERT_TRUE (aGuard.Walk (*Item (aModel, 1), aSorter));
  const auto Ranks = [] (const IFCBIM_ItemList& theList) {
    std::vector<std::uint64_t> aRanks;
    for (const auto& anEntity : theList) {
      aRanks.push_back (RankOf (anEntity));
    }
    return aRanks;
  };
  EXPECT_EQ (Ranks (aSorter.VertexPoints()), (std::vector<std::uint64_t> {40, 41, 42}));
  EXPECT_EQ (Ranks (aSorter.PolyLoops()), (std::vector<std::uint64_t> {20, 21, 22}));
  EXPECT_EQ (Ranks (aSorter.Faces()), (std::vector<std::uint64_t> {30, 31, 32, 33, 34}));
}

namespace {

//! "type volume" of every body.
std::vector<std::string> Summary (const ModelData_BodyList& theBodies)
{
  std::vector<std::string> aSummary;
  for (const ModelData_Body& aBody : theBodies) {
    aSummary.push_back (std::to_string (aBody.BodyType()) + " " + std::to_string (std::lround (Volume (aBody.Shape()))));
  }
  return aSummary;
}

}

// The same provider fed with the parallel flag off and on: the same bodies and messages.
TEST (IFCBIM_BRepRepresentationProviderParallel, SameResultsWithAndWithoutParallelWork)
{
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  std::vector<std::string> aSummaries[2];
  std::vector<std::string> aMessages[2];
  for (int aParallel = 0; aParallel < 2; ++aParallel) {
    Fixture aFixture (1.0, aParallel == 1);
    // Bodies #1 and #8 are each cut by two openings; #4 and #5 fail, opening #5 fails.
    aFixture.Set (aModel, {1, 4, 8, 5}, {2, 5, 9, 24});
    aSummaries[aParallel] = Summary (aFixture.Run());
    aMessages[aParallel] = aFixture.Messages;
    for (const Provider::Unit& aUnit : aFixture.Units) {
      EXPECT_EQ (aUnit.InParallelLoop, aParallel == 1 && aUnit.UnitStage != Provider::Stage::Add);
    }
  }
  EXPECT_EQ (aSummaries[0], (std::vector<std::string> {"4 950000", "4 120000"}));
  EXPECT_EQ (aSummaries[1], aSummaries[0]);
  EXPECT_EQ (aMessages[1], aMessages[0]);
  EXPECT_EQ (aMessages[0].size(), 5u);
}

// One body and three openings with parallel work on: the body and cut loops run on the
// calling thread, the opening loop in parallel; the bodies are added on the calling thread.
TEST (IFCBIM_BRepRepresentationProviderParallel, LoopsOfFewerThanTwoRunOnCallingThread)
{
  Fixture aFixture (1.0, true);
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  aFixture.Set (aModel, {1}, {2, 9, 24});
  const ModelData_BodyList aBodies = aFixture.Run();
  ASSERT_EQ (aBodies.Size(), 1u);
  EXPECT_NEAR (Volume (aBodies.Element (0).Shape()), 1e6 - 40000.0 - 10000.0, 1e-3);
  std::map<Provider::Stage, int> aCounts;
  for (const Provider::Unit& aUnit : aFixture.Units) {
    ++aCounts[aUnit.UnitStage];
    const bool isOpening = aUnit.UnitStage == Provider::Stage::Opening;
    EXPECT_EQ (aUnit.InParallelLoop, isOpening);
    if (!isOpening) {
      EXPECT_EQ (aUnit.Thread, std::this_thread::get_id());
    }
  }
  EXPECT_EQ (aCounts[Provider::Stage::Body], 1);
  EXPECT_EQ (aCounts[Provider::Stage::Opening], 3);
  EXPECT_EQ (aCounts[Provider::Stage::Cut], 1);
  EXPECT_EQ (aCounts[Provider::Stage::Add], 1);
}

// Representations sharing one provider kind, fed at once from several threads through
// FeedProviders and Get: every body built once per representation.
TEST (IFCBIM_BRepRepresentationProviderParallel, RepresentationsFedConcurrently)
{
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  Fixture aFixture (1.0, true);
  aFixture.Set (aModel, {1, 8}, {2, 9, 24});
  std::vector<ModelData_BRepRepresentation> aReps (4);
  for (ModelData_BRepRepresentation& aRep : aReps) {
    aRep.AddProvider (aFixture.TheProvider);
  }
  std::vector<std::thread> aThreads;
  for (int t = 0; t < 8; ++t) {
    aThreads.emplace_back ([&aReps, t] {
      ModelData_BRepRepresentation& aRep = aReps[t % aReps.size()];
      if (t % 2 == 0) {
        Base_ProgressStatus aStatus;
        aRep.Impl<ModelData_BRepRepresentationImpl>()->FeedProviders (aStatus);
      }
      aRep.Get();
    });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  for (const ModelData_BRepRepresentation& aRep : aReps) {
    EXPECT_EQ (Summary (aRep.Get()), (std::vector<std::string> {"4 950000", "4 120000"}));
  }
}

// The item groups pasted ahead of time, concurrently and not: every item's result is then
// bound in the generator; a cancelled status pastes nothing.
TEST (IFCBIM_BRepRepresentationProviderParallel, ConvertItemGroupsFillsTheCache)
{
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  const IFCBIM_ItemList aGroup1 = {Item (aModel, 1), Item (aModel, 8), Item (aModel, 9)};
  const IFCBIM_ItemList aGroup2 = {Item (aModel, 6)};
  for (int aMode = 0; aMode < 3; ++aMode) {
    SCOPED_TRACE (aMode);
    const IFCG_GeneratorBuilder aBuilder (Base_UTF16String(), std::make_shared<IFC_ReaderParametersImpl>(), nullptr,
                                          1.0, 1.0);
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = aBuilder.Build (1e-7);
    if (aMode == 2) {
      aGenerator->ProgressStatus().Cancel();
    }
    ConvertItemGroups (*aGenerator, {aGroup1, {}, aGroup2}, aMode == 1);
    for (const IFCBIM_ItemList* aGroup : {&aGroup1, &aGroup2}) {
      for (const auto& anItem : *aGroup) {
        EXPECT_EQ (aGenerator->Find (anItem).IsNull(), aMode == 2) << "#" << RankOf (anItem);
      }
    }
    if (aMode != 2) {
      EXPECT_EQ (aGenerator->ProgressStatus().Value(), 100.f);
    }
  }
}

// A faceted B-rep with parallel work on goes through the pre-conversion of its vertex
// points, poly loops and faces; its failure (no handler of its faces yet, or a failed
// conversion) is one unit's failure, reported about the B-rep.
TEST (IFCBIM_BRepRepresentationProviderParallel, FacetedBRepPreConversion)
{
  const std::shared_ptr<IFCBase_Model> aBlocks = ReadFixture ("brep_blocks_mm.ifc");
  const std::shared_ptr<IFCBase_Model> aFaceted = ReadFixture ("brep_faceted_shared.ifc");
  Fixture aFixture (1.0, true);
  aFixture.TheProvider->SetBodies ({{Item (aFaceted, 1), ModelData_Appearance(), 1e-7},
                                    {Item (aBlocks, 1), ModelData_Appearance(), 1e-7}});
  const ModelData_BodyList aBodies = aFixture.Run();
  ASSERT_GE (aBodies.Size(), 1u);
  EXPECT_NEAR (Volume (aBodies.Element (aBodies.Size() - 1).Shape()), 1e6, 1e-3);
  if (aBodies.Size() == 1) {
    EXPECT_EQ (aFixture.Messages.back(), "#1 4 Failed to convert representation item");
  }
}

// An opening of no volume (extruded from a rectangle of width 0) is skipped with a warning
// about its item: the wall is not left as a sliver, and the other opening is still cut.
TEST (IFCBIM_BRepRepresentationProvider, DegenerateOpeningIsSkipped)
{
  Fixture aFixture;
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("degenerate_opening.ifc");
  for (const std::vector<std::uint64_t>& anOpenings : {std::vector<std::uint64_t> {2}, {2, 3}}) {
    SCOPED_TRACE (anOpenings.size());
    aFixture.Messages.clear();
    aFixture.Set (aModel, {1}, anOpenings);
    const ModelData_BodyList aBodies = aFixture.Run();
    ASSERT_EQ (aBodies.Size(), 1u);
    const TopoDS_Shape aWall = aBodies.Element (0).Shape();
    EXPECT_TRUE (BRepCheck_Analyzer (aWall).IsValid());
    EXPECT_NEAR (Volume (aWall), anOpenings.size() == 1 ? 6e8 : 6e8 - 3e7, 1.0);
    EXPECT_EQ (aFixture.Messages, std::vector<std::string> {"#2 2 The opening encloses no volume: it is not cut"});
  }
}

// Bodies cut by several openings, all in one operation and one at a time: the same solids
// and the same messages, also when one of the openings fails (the one-at-a-time cut then
// reports it).
TEST (IFCBIM_BRepRepresentationProvider, OpeningsCutAtOnceAsOneAtATime)
{
  const std::shared_ptr<IFCBase_Model> aModel = ReadFixture ("brep_blocks_mm.ifc");
  for (const std::vector<std::uint64_t>& anOpenings :
       {std::vector<std::uint64_t> {2, 9, 24}, {2, 7, 9}, {3, 9}, {24, 2, 8}}) {
    SCOPED_TRACE (anOpenings.size() * 100 + anOpenings.front());
    ModelData_BodyList aBodies[2];
    std::vector<std::string> aMessages[2];
    for (int aCutAll = 0; aCutAll < 2; ++aCutAll) {
      Fixture aFixture;
      aFixture.Set (aModel, {1, 6, 8}, anOpenings);
      aFixture.TheProvider->SetCutAllForTest (aCutAll == 1);
      aBodies[aCutAll] = aFixture.Run();
      aMessages[aCutAll] = aFixture.Messages;
    }
    ifcbimtest::ExpectSameBodies (aBodies[0], aBodies[1]);
    EXPECT_EQ (aMessages[1], aMessages[0]);
  }
}
