/*
 * Feeds bodies from a small IFC text through the B-rep representation provider and checks volumes,
 * messages, stages, cancelling, healing, colours, sources and layers. Fixture writes and reads the
 * text, builds the index and holds the target model. A test takes a provider from it, adds items
 * by instance number and feeds a representation, which it then queries by shape. The numbers in
 * the tests are those of THE_ITEMS, so changing an entity there can change the volumes and colours
 * expected here.
 */
#include "IFCModelG_ConversionFixtures.hxx"

#include <Base_GeneratorV2.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCG_GeneratorBuilder.hxx>
#include <IFCModelG_BRepRepresentationProvider.hxx>
#include <IFCModelG_StructuredModel.hxx>
#include <IFCModelG_StructuredModelBuilder.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_ModelImpl.hxx>

#include <BRepCheck_Analyzer.hxx>
#include <TopExp_Explorer.hxx>

#include <mutex>
#include <set>

namespace ifcmodelgconv {
namespace {

using namespace mirol;
using namespace mirol::internal;

// Extrusions in millimetres: a 100 mm cube (#1), a second cube beside it (#6), two
// openings through the first (#2, #3), an item without handler (#4), an opening that
// swallows both cubes (#5); styled and layered items for the sub-shape attributes below.
const char* const THE_ITEMS = R"(
#10=IFCCARTESIANPOINT((0.,0.,0.));
#11=IFCAXIS2PLACEMENT3D(#10,$,$);
#12=IFCDIRECTION((0.,0.,1.));
#13=IFCCARTESIANPOINT((0.,0.,20.));
#14=IFCAXIS2PLACEMENT3D(#13,$,$);
#15=IFCCARTESIANPOINT((0.,0.,-500.));
#16=IFCAXIS2PLACEMENT3D(#15,$,$);
#17=IFCCARTESIANPOINT((200.,0.,0.));
#18=IFCAXIS2PLACEMENT3D(#17,$,$);
#20=IFCRECTANGLEPROFILEDEF(.AREA.,$,#21,100.,100.);
#21=IFCAXIS2PLACEMENT2D(#22,$);
#22=IFCCARTESIANPOINT((50.,50.));
#23=IFCRECTANGLEPROFILEDEF(.AREA.,$,#24,20.,120.);
#24=IFCAXIS2PLACEMENT2D(#25,$);
#25=IFCCARTESIANPOINT((30.,50.));
#26=IFCRECTANGLEPROFILEDEF(.AREA.,$,#27,20.,120.);
#27=IFCAXIS2PLACEMENT2D(#28,$);
#28=IFCCARTESIANPOINT((70.,50.));
#29=IFCRECTANGLEPROFILEDEF(.AREA.,$,#30,1000.,1000.);
#30=IFCAXIS2PLACEMENT2D(#10,$);
#1=IFCEXTRUDEDAREASOLID(#20,#11,#12,100.);
#2=IFCEXTRUDEDAREASOLID(#23,#14,#12,20.);
#3=IFCEXTRUDEDAREASOLID(#26,#14,#12,20.);
#4=IFCBOUNDINGBOX(#10,1.,1.,1.);
#5=IFCEXTRUDEDAREASOLID(#29,#16,#12,1000.);
#6=IFCEXTRUDEDAREASOLID(#20,#18,#12,100.);
#7=IFCEXTRUDEDAREASOLID(#31,#14,#12,20.);
#31=IFCRECTANGLEPROFILEDEF(.AREA.,$,#24,0.,120.);
#40=IFCSTYLEDITEM(#1,(#41),$);
#41=IFCSURFACESTYLE('red',.BOTH.,(#42));
#42=IFCSURFACESTYLESHADING(#43,$);
#43=IFCCOLOURRGB($,1.,0.,0.);
#44=IFCSURFACESTYLE('blue',.BOTH.,(#45));
#45=IFCSURFACESTYLESHADING(#46,$);
#46=IFCCOLOURRGB($,0.,0.,1.);
#47=IFCSURFACESTYLE('green',.BOTH.,(#48));
#48=IFCSURFACESTYLESHADING(#49,$);
#49=IFCCOLOURRGB($,0.,1.,0.);
#50=IFCPOLYLINE((#10,#17));
#51=IFCSTYLEDITEM(#50,(#44),$);
#60=IFCCARTESIANPOINT((0.,0.,0.));
#61=IFCCARTESIANPOINT((10.,0.,0.));
#62=IFCCARTESIANPOINT((10.,10.,0.));
#63=IFCCARTESIANPOINT((0.,10.,0.));
#64=IFCCARTESIANPOINT((0.,0.,10.));
#65=IFCCARTESIANPOINT((10.,0.,10.));
#66=IFCCARTESIANPOINT((10.,10.,10.));
#67=IFCCARTESIANPOINT((0.,10.,10.));
#70=IFCPOLYLOOP((#60,#63,#62,#61));
#71=IFCPOLYLOOP((#64,#65,#66,#67));
#72=IFCPOLYLOOP((#60,#61,#65,#64));
#73=IFCPOLYLOOP((#61,#62,#66,#65));
#74=IFCPOLYLOOP((#62,#63,#67,#66));
#75=IFCPOLYLOOP((#63,#60,#64,#67));
#80=IFCFACEOUTERBOUND(#70,.T.);
#81=IFCFACEOUTERBOUND(#71,.T.);
#82=IFCFACEOUTERBOUND(#72,.T.);
#83=IFCFACEOUTERBOUND(#73,.T.);
#84=IFCFACEOUTERBOUND(#74,.T.);
#85=IFCFACEOUTERBOUND(#75,.T.);
#90=IFCFACE((#80));
#91=IFCFACE((#81));
#92=IFCFACE((#82));
#93=IFCFACE((#83));
#94=IFCFACE((#84));
#95=IFCFACE((#85));
#96=IFCCLOSEDSHELL((#90,#91,#92,#93,#94,#95));
#97=IFCFACETEDBREP(#96);
#98=IFCSTYLEDITEM(#90,(#44),$);
#99=IFCSTYLEDITEM(#91,(#47),$);
#100=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(10.,0.,0.),(0.,10.,0.),(0.,0.,10.)),$);
#101=IFCCOLOURRGBLIST(((1.,0.,0.),(0.,0.,1.)));
#110=IFCTRIANGULATEDFACESET(#100,$,.T.,((1,3,2),(1,2,4),(2,3,4),(3,1,4)),$);
#111=IFCINDEXEDCOLOURMAP(#110,0.5,#101,(2,2,2,2));
#112=IFCTRIANGULATEDFACESET(#100,$,.T.,((1,3,2),(1,2,4),(2,3,4),(3,1,4)),$);
#113=IFCINDEXEDCOLOURMAP(#112,$,#101,(1,2,1,2));
#114=IFCTRIANGULATEDFACESET(#100,$,.T.,((1,3,2),(1,2,4),(2,3,4),(3,1,4)),$);
#115=IFCINDEXEDCOLOURMAP(#114,$,#101,(0,0,0,0));
#116=IFCTRIANGULATEDFACESET(#100,$,.T.,((1,3,2),(1,2,4),(2,3,4),(3,1,4)),$);
#117=IFCINDEXEDCOLOURMAP(#116,$,#101,(3,3,3,3));
#118=IFCSTYLEDITEM(#112,(#47),$);
#119=IFCSTYLEDITEM(#114,(#47),$);
#120=IFCSTYLEDITEM(#116,(#47),$);
#121=IFCSTYLEDITEM(#110,(#47),$);
#130=IFCPRESENTATIONLAYERASSIGNMENT('Outer',$,(#96),$);
#131=IFCPRESENTATIONLAYERASSIGNMENT('Faces',$,(#90,#91),$);
#132=IFCPRESENTATIONLAYERASSIGNMENT('Missing',$,(#92),$);
)";

//! A read fixture with its index and a target model holding the layers "Outer" and "Faces".
struct Fixture
{
  // Members are destroyed in reverse order, so the index is released before the reader whose
  // entity model it was built from.
  std::unique_ptr<IFC_Reader> Reader;
  std::shared_ptr<IFCModelG_StructuredModel> Index;
  // Shared by the index builder and the generator builder, so Errors shows the messages of both.
  std::shared_ptr<Base_RWInfo> Info = std::make_shared<Base_RWInfo>();
  ModelData_Model Target;

  explicit Fixture (bool theParallel = true, bool theHealing = false)
  {
    Reader.reset (new IFC_Reader());
    Reader->Parameters().ParallelProcessing() = theParallel;
    Reader->Parameters().ShapeHealing() = theHealing;
    // EXPECT rather than ASSERT, whose return statement does not compile in a constructor; a
    // failed read is reported and the constructor goes on.
    EXPECT_TRUE (Reader->ReadFile (Base_UTF16String (WriteIFC ("provider_items.ifc", THE_ITEMS))));
    Index = IFCModelG_StructuredModelBuilder::Build (*Reader->EntityModel(), std::make_shared<IFCBase_ImportErrorSaver> (Info));
    // The layer 'Missing' is left out on purpose: #132 assigns #92 to it, and the last test
    // expects that face to end up without a layer.
    Target.Impl().AddLayer (ModelData_Layer (Base_UTF16String ("Outer")));
    Target.Impl().AddLayer (ModelData_Layer (Base_UTF16String ("Faces")));
  }

  // theRank must be an instance number of THE_ITEMS, since the iterator is used without a test for
  // the end. An entity that is no representation item gives a null pointer.
  boost::intrusive_ptr<IFCSchema_IfcRepresentationItem> Item (std::uint64_t theRank) const
  {
    const auto& anIndex = Reader->EntityModel()->Entities();
    const auto anIter = anIndex.find (theRank);
    return boost::intrusive_ptr<IFCSchema_IfcRepresentationItem> (
      dynamic_cast<IFCSchema_IfcRepresentationItem*> (anIter->Entity.get()));
  }

  IFCModelG_BRepRepresentationProvider::ItemList Items (std::initializer_list<std::uint64_t> theRanks) const
  {
    IFCModelG_BRepRepresentationProvider::ItemList aList;
    for (std::uint64_t aRank : theRanks) {
      aList.push_back (Item (aRank));
    }
    return aList;
  }

  // Every call makes a new provider and generator builder, but the index, the target and the
  // message store stay those of the fixture.
  std::shared_ptr<IFCModelG_BRepRepresentationProvider> Provider() const
  {
    const auto aBuilder = std::make_shared<IFCG_GeneratorBuilder> (Base_UTF16String ("Part"), RecordOf (*Reader), Info, 1., 1.);
    return std::make_shared<IFCModelG_BRepRepresentationProvider> (Index, Target.Impl(), aBuilder);
  }

  std::vector<std::string> Errors() const
  {
    std::vector<std::string> aList;
    for (const auto& anError : Info->ImportErrors()) {
      aList.push_back (Utf8 (anError.Text (0)));
    }
    return aList;
  }
};

// Runs the provider with a fresh, uncancelled status. The caller keeps theRep, because colours,
// sources and layers are asked of it with the shapes returned here.
ModelData_BodyList Feed (const IFCModelG_BRepRepresentationProvider& theProvider, ModelData_BRepRepresentation& theRep)
{
  Base_ProgressStatus aStatus;
  theProvider.Feed (theRep, aStatus);
  return theRep.Get();
}

// The volumes in body order, rounded to whole units so that they compare exactly despite the
// rounding errors of the cuts. An invalid shape fails the test but still adds its volume.
std::vector<double> Volumes (const ModelData_BodyList& theBodies)
{
  std::vector<double> aList;
  for (std::size_t i = 0; i < theBodies.Size(); ++i) {
    EXPECT_TRUE (BRepCheck_Analyzer (theBodies.Element (i).Shape()).IsValid());
    aList.push_back (std::round (Volume (theBodies.Element (i).Shape())));
  }
  return aList;
}

// Runs nine cases in two cutting modes, and both modes must give the same volumes, messages and
// stages.
TEST (IFCModelG_BRepRepresentationProviderParallel, LoopsAndCuts)
{
  struct Case
  {
    const char* Name;
    bool Parallel;
    // The arrays behind these lists live as long as aCases, because the cases are
    // brace-initialised in place. Copying a Case would not copy them.
    std::initializer_list<std::uint64_t> Bodies;
    std::initializer_list<std::uint64_t> Openings;
    // Expected of every stage observed. In the table it is true where the flag is on and two or
    // more bodies are given, even if one of them fails to convert; several openings in a single
    // body do not make it true.
    bool ExpectParallel;
    std::vector<double> Volumes;
    std::vector<std::string> Errors;
  };
  const double aCube = 1e6;
  // What #2 removes from the cube #1: its profile is 20 by 120 around (30, 50), so y runs from -10
  // to 110 and just 100 of it lies in the cube; z runs from 20 to 40. That makes 40000, and 960000
  // is left.
  const double aSlot = 20. * 100. * 20.;
  // #3 takes x from 60 to 80 and #2 from 20 to 40, so the slots do not overlap and two of them
  // leave 920000. The cube #6 starts at x = 200, out of reach of both, and keeps its 1000000. #5
  // spans -500 to 500 in all three directions and would leave nothing of a body: the cut is
  // reported, the body stays, and #3 after it is still cut. The profile of #7 has zero width.
  const Case aCases[] = {
    {"one body stays sequential", true, {1}, {2}, false, {aCube - aSlot}, {}},
    {"two bodies go parallel, one opening", true, {1, 6}, {2}, true, {aCube - aSlot, aCube}, {}},
    {"two openings in order", true, {1}, {2, 3}, false, {aCube - 2 * aSlot}, {}},
    {"two openings, parallel", true, {1, 6}, {2, 3}, true, {aCube - 2 * aSlot, aCube}, {}},
    {"two openings, flag off", false, {1, 6}, {2, 3}, false, {aCube - 2 * aSlot, aCube}, {}},
    {"a failing opening", true, {1, 6}, {4, 2}, true, {aCube - aSlot, aCube},
     {"Failed to convert representation item"}},
    {"a failing body", true, {4, 1}, {}, true, {aCube}, {"Failed to convert representation item"}},
    {"a failing cut", true, {1}, {2, 5, 3}, false, {aCube - 2 * aSlot}, {"Failed to cut an opening in body"}},
    {"a degenerate opening is skipped", true, {1, 6}, {7, 2}, true, {aCube - aSlot, aCube},
     {"The opening encloses no volume: it is not cut"}},
  };
  // Each case with the openings cut all at once (one at a time when that fails) and one at a time only.
  for (const Case& aCase : aCases) {
    for (const bool isCutAll : {true, false}) {
      SCOPED_TRACE (std::string (aCase.Name) + (isCutAll ? ", cut all at once" : ", one at a time"));
      // A new fixture for every run, because the message store of an earlier one would still hold
      // its errors.
      Fixture aFixture (aCase.Parallel);
      const auto aProvider = aFixture.Provider();
      aProvider->AddBodies (aFixture.Items (aCase.Bodies), 1e-7);
      // The default gp_Trsf is the identity, so the openings stay where the file puts them.
      aProvider->AddOpenings (aFixture.Items (aCase.Openings), 1e-7, gp_Trsf());
      aProvider->SetCutAllForTest (isCutAll);
      // The observer may be called from several threads at once in the parallel cases, hence the
      // lock around the set.
      std::mutex aMutex;
      // Repeated calls for one stage in one mode fall together into a single pair, so the size
      // does not depend on the number of bodies or openings.
      std::set<std::pair<int, bool>> aStages;
      aProvider->SetObserverForTest (
        [&] (IFCModelG_BRepRepresentationProvider::Stage theStage, std::size_t, bool theParallel) {
          std::lock_guard<std::mutex> aLock (aMutex);
          aStages.insert ({static_cast<int> (theStage), theParallel});
        });
      ModelData_BRepRepresentation aRep;
      EXPECT_EQ (Volumes (Feed (*aProvider, aRep)), aCase.Volumes);
      EXPECT_EQ (aFixture.Errors(), aCase.Errors);
      for (const auto& aStage : aStages) {
        EXPECT_EQ (aStage.second, aCase.ExpectParallel) << "stage " << aStage.first;
      }
      // Two stages without openings, as in "a failing body", and three with them. A stage that ran
      // in both modes would leave two pairs and break this count too.
      EXPECT_EQ (aStages.size(), aCase.Openings.size() == 0 ? 2u : 3u);
    }
  }
}

TEST (IFCModelG_BRepRepresentationProviderParallel, CancelledAndHealed)
{
  {
    Fixture aFixture;
    const auto aProvider = aFixture.Provider();
    aProvider->AddBodies (aFixture.Items ({1, 6}), 1e-7);
    aProvider->AddOpenings (aFixture.Items ({2}), 1e-7, gp_Trsf());
    ModelData_BRepRepresentation aRep;
    Base_ProgressStatus aStatus;
    // Cancelled before Feed starts, so not even the first body may arrive. The provider is called
    // directly here because the helper Feed makes its own status.
    aStatus.Cancel();
    aProvider->Feed (aRep, aStatus);
    EXPECT_EQ (aRep.Get().Size(), 0u);
  }
  {
    // Healing a valid body changes nothing and reports nothing; it keeps its colour.
    Fixture aFixture (true, true);
    const auto aProvider = aFixture.Provider();
    aProvider->AddBodies (aFixture.Items ({1, 6}), 1e-7);
    aProvider->AddOpenings (aFixture.Items ({2}), 1e-7, gp_Trsf());
    ModelData_BRepRepresentation aRep;
    const ModelData_BodyList aBodies = Feed (*aProvider, aRep);
    EXPECT_EQ (Volumes (aBodies), std::vector<double> ({1e6 - 40000., 1e6}));
    EXPECT_TRUE (aFixture.Errors().empty());
    // #40 styles #1 red. The lookup uses the shape that came out of cutting and healing, so this
    // fails if the colour stays behind on the shape before them.
    EXPECT_FALSE (aRep.Appearance (aBodies.Element (0).Shape()).IsNull());
  }
}

//! The colour of theShape in theRep as "r g b a", or "none".
std::string ColourOf (const ModelData_BRepRepresentation& theRep, const TopoDS_Shape& theShape)
{
  // The %g format drops trailing zeros, giving "1" and "0.5", so the expected texts can be
  // compared as they are. With six significant digits a value fits the 16 characters.
  ModelData_Color aColor;
  if (!theRep.Appearance (theShape).ToColor (aColor)) {
    return "none";
  }
  std::string aText;
  for (int i = 0; i < 4; ++i) {
    char aBuffer[16];
    std::snprintf (aBuffer, sizeof aBuffer, "%g", aColor.Value (i));
    aText += (i ? " " : "") + std::string (aBuffer);
  }
  return aText;
}

TEST (IFCModelG_SubshapeAttributeConverter, ColoursSourcesAndLayers)
{
  struct Case
  {
    const char* Name;
    std::uint64_t Item;
    const char* Colour;
  };
  // In the face set cases the map competes with a green styled item. #111 gives index 2 four
  // times, which picks the second colour of #101, blue, with opacity 0.5. #113 mixes 1 and 2, #115
  // uses 0 although indices count from 1, and #117 asks for the third of two colours: these three
  // fall back to green. In the B-rep #97 the blue face #90 comes before the green #91.
  const Case aCases[] = {
    {"a red extrusion", 1, "1 0 0 1"},
    {"a B-rep takes its first styled face", 97, "0 0 1 1"},
    {"a colour map of one index, with opacity", 110, "0 0 1 0.5"},
    {"mixed indices: the styled item", 112, "0 1 0 1"},
    {"index 0: the styled item", 114, "0 1 0 1"},
    {"one past the end: the styled item", 116, "0 1 0 1"},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    Fixture aFixture;
    const auto aProvider = aFixture.Provider();
    aProvider->AddBodies (aFixture.Items ({aCase.Item}), 1e-7);
    ModelData_BRepRepresentation aRep;
    const ModelData_BodyList aBodies = Feed (*aProvider, aRep);
    ASSERT_EQ (aBodies.Size(), 1u);
    const TopoDS_Shape aBody = aBodies.Element (0).Shape();
    EXPECT_EQ (ColourOf (aRep, aBody), aCase.Colour);
    // Compares addresses: the source must be the very entity of the model that was added, not an
    // equal one.
    EXPECT_EQ (aRep.Source (aBody).get(), aFixture.Item (aCase.Item).get());
  }

  // The faces of the coloured B-rep get no colour of their own, but their sources and
  // layers; the shell its layer; a layer the target lacks is passed over.
  Fixture aFixture;
  const auto aProvider = aFixture.Provider();
  aProvider->AddBodies (aFixture.Items ({97}), 1e-7);
  ModelData_BRepRepresentation aRep;
  const ModelData_BodyList aBodies = Feed (*aProvider, aRep);
  ASSERT_EQ (aBodies.Size(), 1u);
  std::size_t aFaces = 0, aLayered = 0, aSourced = 0;
  for (TopExp_Explorer anExp (aBodies.Element (0).Shape(), TopAbs_FACE); anExp.More(); anExp.Next(), ++aFaces) {
    // The blue of #90 was set on the body, and asking for a face does not fall back to the body's
    // colour.
    EXPECT_EQ (ColourOf (aRep, anExp.Current()), "none");
    // #131 puts #90 and #91 on "Faces", one layer for each of the two, which makes the sum of 2
    // below.
    aLayered += aRep.Layers (anExp.Current()).size();
    aSourced += aRep.Source (anExp.Current()) ? 1 : 0;
  }
  EXPECT_EQ (aFaces, 6u);
  EXPECT_EQ (aLayered, 2u);
  EXPECT_EQ (aSourced, 6u);
  TopExp_Explorer aShell (aBodies.Element (0).Shape(), TopAbs_SHELL);
  // ASSERT here and on the next line, because Current and the index [0] need a shell and a layer
  // to be there.
  ASSERT_TRUE (aShell.More());
  ASSERT_EQ (aRep.Layers (aShell.Current()).size(), 1u);
  EXPECT_EQ (Utf8 (aRep.Layers (aShell.Current())[0].Name()), "Outer");
  // The polyline's style never reaches a body; nothing is reported.
  EXPECT_TRUE (aFixture.Errors().empty());
}

}
}
