// Faces and face bounds.
#include "IFCGTopo_TestSupport.hxx"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

namespace mirol {
namespace internal {
namespace {

//! The normal of a planar face (orientation applied).
gp_Dir NormalOf (const TopoDS_Shape& theFace)
{
  return gp_Dir (TopoTest_Normal (TopoDS::Face (theFace)));
}

// Counts the direct children of the face without descending further. For a face these are its
// wires, so a face with one hole gives 2: the outer wire and the hole.
int WireCount (const TopoDS_Shape& theFace)
{
  int aCount = 0;
  for (TopoDS_Iterator anIt (theFace); anIt.More(); anIt.Next()) {
    ++aCount;
  }
  return aCount;
}

// Points 1 to 4 are a 4 x 4 square and 5 to 8 a 1 x 1 square inside it. Loop #20 runs
// counterclockwise seen from +Z, #21 and #23 clockwise. Point #9 has no coordinates, so loop #22,
// and with it bound #33, is the failing input. The surfaces #60 and #61 carry no placement; SetUp
// supplies their geometry.
const char* const THE_FACES = R"(
#1=IFCCARTESIANPOINT((0.,0.,0.));
#2=IFCCARTESIANPOINT((4.,0.,0.));
#3=IFCCARTESIANPOINT((4.,4.,0.));
#4=IFCCARTESIANPOINT((0.,4.,0.));
#5=IFCCARTESIANPOINT((1.,1.,0.));
#6=IFCCARTESIANPOINT((2.,1.,0.));
#7=IFCCARTESIANPOINT((2.,2.,0.));
#8=IFCCARTESIANPOINT((1.,2.,0.));
#9=IFCCARTESIANPOINT(());
#20=IFCPOLYLOOP((#1,#2,#3,#4));
#21=IFCPOLYLOOP((#5,#8,#7,#6));
#22=IFCPOLYLOOP((#1,#9,#3));
#23=IFCPOLYLOOP((#1,#4,#3,#2));
#24=IFCPOLYLOOP(());
#30=IFCFACEBOUND(#20,.T.);
#31=IFCFACEBOUND(#21,.T.);
#32=IFCFACEOUTERBOUND(#20,.T.);
#33=IFCFACEBOUND(#22,.T.);
#34=IFCFACEBOUND(#20,.F.);
#35=IFCFACEOUTERBOUND(#23,.T.);
#36=IFCFACEBOUND(#24,.T.);
#37=IFCFACEBOUND(#24,.F.);
#40=IFCFACE((#30));
#41=IFCFACE((#31,#30));
#42=IFCFACE((#33));
#43=IFCFACE((#34));
#44=IFCFACE((#31,#32));
#50=IFCFACESURFACE((#35),#60,.F.);
#51=IFCADVANCEDFACE((#35),#60,.F.);
#52=IFCFACESURFACE((#32,#33),#60,.T.);
#53=IFCADVANCEDFACE((),#61,.T.);
#54=IFCADVANCEDFACE((),#60,.T.);
#55=IFCADVANCEDFACE((#30),#60,.T.);
#56=IFCADVANCEDFACE((#32,#33),#60,.T.);
#60=IFCPLANE($);
#61=IFCSPHERICALSURFACE($,2.);
)";

// GoogleTest builds a new fixture for each test, so a result prepared in one test body does not
// reach another test.
class IFCGTopo_Faces : public testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE (myModel.IsRead());
    // The faces under test get ready-made surfaces, a plane with normal +Z and a sphere of radius
    // 2, which the expected normals and areas below rely on.
    myApplier->Prepare (myModel[60], Handle (Geom_Surface) (new Geom_Plane (gp::XOY())));
    myApplier->Prepare (myModel[61], Handle (Geom_Surface) (new Geom_SphericalSurface (gp_Ax3 (gp::XOY()), 2.0)));
  }

  // Each call gives a new generator, so the messages of one case do not mix with those of another.
  // The applier is shared by them all, and so is what has been prepared on it.
  boost::shared_ptr<Base_GeneratorV2> Generator() const
  {
    const auto aGenerator = TopoTest_Generator();
    TopoTest_Register (*aGenerator, myApplier);
    return aGenerator;
  }

  //! TopoTest_PasteCase of instance theRank, through a generator of its own.
  TopoDS_Shape PasteCase (std::uint64_t theRank, const char* theMessages, bool theHasShape) const
  {
    return TopoTest_PasteCase (*Generator(), myModel[theRank], theRank, theMessages, theHasShape);
  }

  const TopoTest_Model myModel {THE_FACES};
  const boost::shared_ptr<TopoTest_PreparedApplier> myApplier = boost::make_shared<TopoTest_PreparedApplier>();
};

TEST_F (IFCGTopo_Faces, PlanarFacesFromTheirBounds)
{
  struct Case
  {
    std::uint64_t Face;
    // Zero also makes PasteCase expect a null shape, and the checks on the face are then skipped.
    double Area;     // 0: no face
    double NormalZ;
    int Wires;
    const char* Messages;
  };
  // The outer square has area 4 x 4 = 16 and the hole 1 x 1 = 1, hence 15 for the faces with a
  // hole. Faces #41 and #44 have the same loops; they differ in the class of the bound on #20,
  // which decides whether the warning appears. Messages are compared as one string joined by "|",
  // in the order they are raised, from the loop up to the face.
  const Case aCases[] = {
    // One IfcFaceBound is the outer wire, without a message.
    {40, 16.0, 1.0, 1, ""},
    // Two and no outer bound: the last is outer, the first a hole, with the warning.
    {41, 15.0, 1.0, 2,
     "The face has an ambiguous outer wire. It contains several IFCBOUND entities and does not contain an IFCOUTERBOUND entity"},
    // The only bound fails.
    {42, 0.0, 0.0, 0, "Failed to convert a vertex in polyloop|Failed to convert face bound|Failed to convert face bound|The face doesn't have any wire"},
    // A bound with Orientation false turns the face.
    {43, 16.0, -1.0, 1, ""},
    // The outer bound listed after the hole.
    {44, 15.0, 1.0, 2, ""},
  };
  for (const Case& aCase : aCases) {
    const TopoDS_Shape aFace = PasteCase (aCase.Face, aCase.Messages, aCase.Area != 0.0);
    if (aFace.IsNull()) {
      continue;
    }
    EXPECT_EQ (aFace.ShapeType(), TopAbs_FACE);
    EXPECT_TRUE (TopoTest_IsValid (aFace)) << aCase.Face;
    EXPECT_NEAR (TopoTest_Area (aFace), aCase.Area, 1e-9) << aCase.Face;
    // The normal has unit length, so a Z of 1 or -1 also means that X and Y vanish.
    EXPECT_NEAR (NormalOf (aFace).Z(), aCase.NormalZ, 1e-12) << aCase.Face;
    EXPECT_EQ (WireCount (aFace), aCase.Wires) << aCase.Face;
  }
}

TEST_F (IFCGTopo_Faces, FaceBoundSetsTheOrientation)
{
  // One generator serves all three pastes, because the test compares the bounds' wires with the
  // loop's own wire.
  const auto aGenerator = Generator();
  const TopoDS_Shape aLoop = TopoTest_Paste (*aGenerator, myModel[20]);
  const TopoDS_Shape aForward = TopoTest_Paste (*aGenerator, myModel[30]);
  const TopoDS_Shape aReversed = TopoTest_Paste (*aGenerator, myModel[34]);
  ASSERT_FALSE (aLoop.IsNull());
  // IsSame compares the underlying shape and location but ignores orientation, so a bound that
  // rebuilt its wire would fail here, while a reversed one passes.
  EXPECT_TRUE (aForward.IsSame (aLoop));
  EXPECT_TRUE (aReversed.IsSame (aLoop));
  EXPECT_EQ (aForward.Orientation(), TopAbs_FORWARD);
  EXPECT_EQ (aReversed.Orientation(), TopAbs_REVERSED);

  // The orientation is set, whatever the loop's own result holds.
  const TopoDS_Wire aReversedLoop =
    TopoDS::Wire (BRepBuilderAPI_MakePolygon (gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), gp_Pnt (1, 1, 0), true).Wire().Reversed());
  // Loop #24 is empty in the data and gets a wire that is already reversed. If a bound combined
  // its flag with that orientation, #36 (.T.) would come out reversed and #37 (.F.) forward, the
  // opposite of what is expected below.
  myApplier->Prepare (myModel[24], Handle (Standard_Transient) (new TopoDS_HShape (aReversedLoop)));
  const auto aPreparedGenerator = Generator();
  EXPECT_EQ (TopoTest_Paste (*aPreparedGenerator, myModel[36]).Orientation(), TopAbs_FORWARD);
  EXPECT_EQ (TopoTest_Paste (*aPreparedGenerator, myModel[37]).Orientation(), TopAbs_REVERSED);
}

TEST_F (IFCGTopo_Faces, FacesOnSurfaces)
{
  // SameSense false: IfcFaceSurface and IfcAdvancedFace give the same valid face, facing -z.
  for (const std::uint64_t aFaceEntity : {50u, 51u}) {
    const auto aGenerator = Generator();
    const TopoDS_Shape aFace = TopoTest_Paste (*aGenerator, myModel[aFaceEntity]);
    ASSERT_FALSE (aFace.IsNull()) << aFaceEntity;
    EXPECT_EQ (aFace.Orientation(), TopAbs_REVERSED);
    EXPECT_TRUE (TopoTest_IsValid (aFace)) << aFaceEntity;
    EXPECT_NEAR (TopoTest_Area (aFace), 16.0, 1e-9) << aFaceEntity;
    EXPECT_NEAR (NormalOf (aFace).Z(), -1.0, 1e-12) << aFaceEntity;
    EXPECT_EQ (TopoTest_Messages (*aGenerator), "");
  }

  struct Case
  {
    std::uint64_t Face;
    double Area; // 0: no face
    const char* Messages;
  };
  // #52 and #56 have the same bounds, one good and one failing, and show how the two classes
  // differ: no face against the full 16. The sphere of radius 2 has area 4 x pi x 2 x 2 = 16 pi,
  // whereas the plane of #54 is unbounded and yields no face without bounds. #55 uses the same
  // loop as #32, but through a plain face bound.
  const Case aCases[] = {
    // A failing second bound drops the face on a surface.
    {52, 0.0, "Failed to convert a vertex in polyloop|Failed to convert face bound|Failed to convert the bound for a face"},
    // A sphere without bounds: the whole sphere.
    {53, 16.0 * M_PI, "Create naturally bounded face for advanced face"},
    {54, 0.0, "The face doesn't have any bounds for advanced face"},
    {55, 0.0, "The face doesn't have an outer bound for advanced face, but has other bounds"},
    // An advanced face leaves a failing bound out.
    {56, 16.0, "Failed to convert a vertex in polyloop|Failed to convert face bound|Failed to convert face bound for advanced face"},
  };
  for (const Case& aCase : aCases) {
    const TopoDS_Shape aFace = PasteCase (aCase.Face, aCase.Messages, aCase.Area != 0.0);
    if (aFace.IsNull()) {
      continue;
    }
    EXPECT_TRUE (TopoTest_IsValid (aFace)) << aCase.Face;
    EXPECT_NEAR (TopoTest_Area (aFace), aCase.Area, 1e-6) << aCase.Face;
  }
  // The information message has gravity 1.
  const auto aGenerator = Generator();
  // Pasted directly, not through PasteCase, because the message object is needed afterwards and
  // PasteCase does not hand out its generator.
  TopoTest_Paste (*aGenerator, myModel[53]);
  // This has to be an ASSERT: calling front() on an empty list would be undefined.
  ASSERT_EQ (aGenerator->Messages().size(), 1u);
  EXPECT_EQ (aGenerator->Messages().front().Gravity, Message_Info);
}

}
}
}
