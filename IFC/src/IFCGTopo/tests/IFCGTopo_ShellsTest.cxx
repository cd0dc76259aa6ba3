// Solids, shells, surface models and geometric sets.
#include "IFCGTopo_TestSupport.hxx"

#include <GC_MakeSegment.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TopoDS_Iterator.hxx>

#include <sstream>

namespace mirol {
namespace internal {
namespace {

//! DATA records of an axis-aligned cube of theSize at theCorner: 8 points, 6 poly loops,
//! bounds and faces numbered from theFirst, and the closed shell theFirst + 30. Its faces
//! face outwards, or inwards when theIsInward.
std::string CubeData (int theFirst, double theCorner, double theSize, bool theIsInward)
{
  // Each row is one face as four 1-based corner numbers; corner n is the record theFirst + n.
  // Corners 1 to 4 go round the bottom counterclockwise seen from above, and 5 to 8 lie over them.
  // The order within a row sets the normal: {1, 4, 3, 2} runs clockwise seen from above, so the
  // bottom faces down, while {5, 6, 7, 8} makes the top face up.
  static const int THE_LOOPS[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
  std::ostringstream aData;
  for (int i = 0; i < 8; ++i) {
    // i % 4 walks round the square as (low, low), (high, low), (high, high), (low, high), and i >=
    // 4 lifts it to the top. For i = 6 the remainder is 2, so corner 7 is high in X, Y and Z.
    // THE_LOOPS relies on this order.
    const double aX = (i % 4 == 1 || i % 4 == 2) ? theCorner + theSize : theCorner;
    const double aY = (i % 4 >= 2) ? theCorner + theSize : theCorner;
    const double aZ = i >= 4 ? theCorner + theSize : theCorner;
    aData << "#" << theFirst + 1 + i << "=IFCCARTESIANPOINT((" << aX << "," << aY << "," << aZ << "));\n";
  }
  std::string aFaces;
  for (int f = 0; f < 6; ++f) {
    aData << "#" << theFirst + 10 + f << "=IFCPOLYLOOP((";
    for (int k = 0; k < 4; ++k) {
      // Reading a row backwards reverses the loop and so turns the face's normal: {1, 4, 3, 2}
      // becomes {2, 3, 4, 1}. The bounds stay .T. in both cases, so the direction lies in the
      // loops alone.
      const int aCorner = theIsInward ? THE_LOOPS[f][3 - k] : THE_LOOPS[f][k];
      aData << (k ? "," : "") << "#" << theFirst + aCorner;
    }
    // The numbers must not overlap within a cube: points take +1 to +8, loops +10 to +15, bounds
    // +16 to +21, faces +22 to +27 and the shell +30. With theFirst = 100 the faces are #122 to
    // #127 and the shell is #130, which the tests refer to by number.
    aData << "));\n#" << theFirst + 16 + f << "=IFCFACEOUTERBOUND(#" << theFirst + 10 + f << ",.T.);\n";
    aData << "#" << theFirst + 22 + f << "=IFCFACE((#" << theFirst + 16 + f << "));\n";
    aFaces += (f ? ",#" : "#") + std::to_string (theFirst + 22 + f);
  }
  aData << "#" << theFirst + 30 << "=IFCCLOSEDSHELL((" << aFaces << "));\n";
  return aData.str();
}

TEST (IFCGTopo_Shells, SolidsWithVoids)
{
  // A 10-cube with a 2-cube void, the void written outwards (#200) or inwards (#300).
  const std::string aData = CubeData (100, 0.0, 10.0, false) + CubeData (200, 2.0, 2.0, false) + CubeData (300, 5.0, 2.0, true)
                            + "#1=IFCADVANCEDBREPWITHVOIDS(#130,(#230));\n"
                              "#2=IFCADVANCEDBREPWITHVOIDS(#130,(#330));\n"
                              "#3=IFCADVANCEDBREPWITHVOIDS(#130,(#230,#8,#330));\n"
                              "#6=IFCFACETEDBREP($);\n"
                              "#7=IFCFACETEDBREPWITHVOIDS(#130,(#230));\n"
                              "#8=IFCCLOSEDSHELL(());\n"
                              "#9=IFCFACETEDBREP(#8);\n"
                              "#10=IFCFACETEDBREPWITHVOIDS(#130,(#8,#330));\n";
  // The voids span 2 to 4 and 5 to 7 on each axis, so they lie apart from each other and inside
  // the 0 to 10 cube. Each one therefore takes exactly 8 off the volume of 1000.
  const TopoTest_Model aModel (aData);
  ASSERT_TRUE (aModel.IsRead());
  struct Case
  {
    std::uint64_t Brep;
    double Volume; // 0: no solid
    // The outer shell plus one for each void that was kept. #3 names three voids, but #8 is empty,
    // so 1 + 2 shells remain and the volume is 1000 - 8 - 8 = 984.
    int Shells;
    const char* Messages;
  };
  const Case aCases[] = {
    {1, 992.0, 2, ""},
    {2, 992.0, 2, ""},
    // A failing void is left out; the other voids stay.
    {3, 984.0, 3, "Connected face set contains no faces|Failed to convert inner shell for advanced brep"},
    {6, 0.0, 0, "Solid doesn't have outer shell"},
    // The faceted form alike.
    {7, 992.0, 2, ""},
    {10, 992.0, 2, "Connected face set contains no faces|Failed to convert inner shell for faceted brep"},
    {9, 0.0, 0, "Connected face set contains no faces|Failed to convert solid: couldn't convert outer shell"},
  };
  for (const Case& aCase : aCases) {
    // Each case gets its own generator, so the expected messages are those of this B-rep alone,
    // even though several cases use the same shells.
    const auto aGenerator = TopoTest_Generator();
    const TopoDS_Shape aSolid =
      TopoTest_PasteCase (*aGenerator, aModel[aCase.Brep], aCase.Brep, aCase.Messages, aCase.Volume != 0.0);
    // The rows without a solid (#6 and #9) have nothing to measure.
    if (aSolid.IsNull()) {
      continue;
    }
    EXPECT_TRUE (TopoTest_IsValid (aSolid)) << aCase.Brep;
    // #1 and #2 expect the same 992, so the direction in which a void is written must not change
    // the result: it is taken out of the cube either way.
    EXPECT_NEAR (TopoTest_Volume (aSolid), aCase.Volume, 1e-6) << aCase.Brep;
    EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_SHELL), aCase.Shells) << aCase.Brep;
  }
}

TEST (IFCGTopo_Shells, ShellsFaceSetsAndSurfaceModels)
{
  // Two faces of a cube that share an edge.
  const std::string aData = CubeData (100, 0.0, 1.0, false)
                            + "#1=IFCOPENSHELL((#122,#124));\n"
                              "#2=IFCCONNECTEDFACESET((#122,#124));\n"
                              "#3=IFCCLOSEDSHELL((#5));\n"
                              "#5=IFCFACE(());\n"
                              "#6=IFCSHELLBASEDSURFACEMODEL((#7,#12));\n"
                              "#7=IFCOPENSHELL(());\n"
                              "#8=IFCSHELLBASEDSURFACEMODEL((#130,#1));\n"
                              "#9=IFCFACEBASEDSURFACEMODEL((#2,#10));\n"
                              "#10=IFCCONNECTEDFACESET((#5));\n"
                              "#11=IFCFACEBASEDSURFACEMODEL((#13));\n"
                              "#12=IFCCLOSEDSHELL(());\n"
                              "#13=IFCCONNECTEDFACESET(());\n";
  const TopoTest_Model aModel (aData);
  ASSERT_TRUE (aModel.IsRead());
  // Both pastes below go through this one generator, so the single check for no messages after
  // them covers the open shell and the face set together.
  const auto aGenerator = TopoTest_Generator();

  // Shells are neither sewn nor checked; a plain face set is sewn into one shell.
  const TopoDS_Shape anOpen = TopoTest_Paste (*aGenerator, aModel[1]);
  ASSERT_FALSE (anOpen.IsNull());
  EXPECT_EQ (anOpen.ShapeType(), TopAbs_SHELL);
  EXPECT_EQ (TopoTest_Count (anOpen, TopAbs_FACE), 2);
  const TopoDS_Shape aSewn = TopoTest_Paste (*aGenerator, aModel[2]);
  ASSERT_FALSE (aSewn.IsNull());
  EXPECT_EQ (aSewn.ShapeType(), TopAbs_SHELL);
  EXPECT_EQ (TopoTest_Count (aSewn, TopAbs_FACE), 2);
  // Faces #122 (bottom) and #124 (corners 1, 2, 6, 5) have four edges each and meet along the edge
  // from corner 1 to corner 2. Sewing makes that edge common, which gives 4 + 4 - 1 = 7.
  EXPECT_EQ (TopoTest_Count (aSewn, TopAbs_EDGE), 7);
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "");

  // A closed shell whose faces all fail: no result, never an empty shell.
  {
    // A generator of its own keeps the messages of this failure apart from those of the pastes
    // above. The only face of #3 is #5, which has no bounds.
    const auto anEmptyGenerator = TopoTest_Generator();
    EXPECT_TRUE (TopoTest_Paste (*anEmptyGenerator, aModel[3]).IsNull());
    EXPECT_EQ (TopoTest_Messages (*anEmptyGenerator), "The face doesn't have any wire|Failed to convert face for connected "
                                                      "face set|No faces translated for connected face set");
  }

  struct Case
  {
    std::uint64_t Model;
    int Faces; // -1: no result
    const char* Messages;
  };
  // The messages are compared as one string, so their order and repetition count. In #6 both the
  // open shell #7 and the closed shell #12 are empty, hence the same text twice before the model's
  // own message.
  const Case aCases[] = {
    // Every shell fails or is empty: each reports its own message, the model one.
    {6, -1, "Connected face set contains no faces|Connected face set contains no faces|No shells translated"},
    // The open shell's faces are faces of the closed shell.
    {8, 6, ""},
    {9, 2, "The face doesn't have any wire|Failed to convert face for connected face set|No faces translated for "
           "connected face set"},
    {11, -1, "Connected face set contains no faces|No face sets translated"},
  };
  for (const Case& aCase : aCases) {
    const auto aCaseGenerator = TopoTest_Generator();
    const TopoDS_Shape aShape = TopoTest_Paste (*aCaseGenerator, aModel[aCase.Model]);
    if (aCase.Faces < 0) {
      EXPECT_TRUE (aShape.IsNull()) << aCase.Model;
    } else {
      ASSERT_FALSE (aShape.IsNull()) << aCase.Model;
      // The result stays a compound even when a single member is left: in #9 the set #10 fails and
      // only the shell of #2 remains. A geometric set behaves otherwise, see the plane in the next
      // test.
      EXPECT_EQ (aShape.ShapeType(), TopAbs_COMPOUND);
      // Shared faces count once: #8 holds the six faces of #130 and the two of #1, which are #122
      // and #124 again, so the total is 6 and not 8.
      EXPECT_EQ (TopoTest_Count (aShape, TopAbs_FACE), aCase.Faces) << aCase.Model;
    }
    EXPECT_EQ (TopoTest_Messages (*aCaseGenerator), aCase.Messages) << aCase.Model;
  }
}

TEST (IFCGTopo_Shells, GeometricSets)
{
  const TopoTest_Model aModel (R"(
#1=IFCCARTESIANPOINT((1.,2.,3.));
#2=IFCPOLYLINE((#1,#1));
#3=IFCLINE($,$);
#4=IFCCOMPOSITECURVE((),.F.);
#5=IFCPLANE($);
#10=IFCGEOMETRICSET((#1,#2));
#11=IFCGEOMETRICCURVESET((#3,#1,#4));
#12=IFCGEOMETRICSET((#4));
#13=IFCGEOMETRICSET((#5));
)");
  ASSERT_TRUE (aModel.IsRead());
  // The curves and surfaces come from results prepared here, which is why their records can leave
  // their arguments as $ or, like #2, repeat one point.
  const auto anApplier = boost::make_shared<TopoTest_PreparedApplier>();
  Handle (TColGeom_HArray1OfCurve) aPolyline = new TColGeom_HArray1OfCurve (1, 2);
  aPolyline->SetValue (1, GC_MakeSegment (gp_Pnt (0, 0, 0), gp_Pnt (10, 0, 0)).Value());
  aPolyline->SetValue (2, GC_MakeSegment (gp_Pnt (10, 0, 0), gp_Pnt (10, 10, 5)).Value());
  // A chain of curves is prepared as a Standard_Transient handle to an array, whereas a single
  // curve or surface is prepared under its own Geom handle type.
  anApplier->Prepare (aModel[2], Handle (Standard_Transient) (aPolyline));
  anApplier->Prepare (aModel[3], Handle (Geom_Curve) (GC_MakeSegment (gp_Pnt (0, 0, 0), gp_Pnt (0, 0, 7)).Value()));
  // The array has room for two curves but only the first is set; the second stays a null handle,
  // and this is what keeps the chain from giving a wire.
  Handle (TColGeom_HArray1OfCurve) aBroken = new TColGeom_HArray1OfCurve (1, 2);
  aBroken->SetValue (1, GC_MakeSegment (gp_Pnt (0, 0, 0), gp_Pnt (10, 0, 0)).Value());
  anApplier->Prepare (aModel[4], Handle (Standard_Transient) (aBroken));
  anApplier->Prepare (aModel[5], Handle (Geom_Surface) (new Geom_Plane (gp::XOY())));

  struct Case
  {
    std::uint64_t Set;
    TopAbs_ShapeEnum Type; // TopAbs_SHAPE: no result
    int Vertices;
    int Edges;
    const char* Messages;
  };
  const Case aCases[] = {
    // A point and a polyline: a vertex and a wire of two edges.
    {10, TopAbs_COMPOUND, 4, 2, ""},
    // A chain that gives no wire is left out; the others stay.
    {11, TopAbs_COMPOUND, 3, 1, "Failed to convert 3D curve collection in geometric set"},
    {12, TopAbs_SHAPE, 0, 0, "Failed to convert 3D curve collection in geometric set|No elements translated"},
    // One element: the compound is simplified to it.
    {13, TopAbs_FACE, 0, 0, ""},
  };
  for (const Case& aCase : aCases) {
    const auto aGenerator = TopoTest_Generator();
    // The applier has to be registered before the paste for its results to be used. One applier
    // serves the generators of all cases.
    TopoTest_Register (*aGenerator, anApplier);
    const TopoDS_Shape aShape =
      TopoTest_PasteCase (*aGenerator, aModel[aCase.Set], aCase.Set, aCase.Messages, aCase.Type != TopAbs_SHAPE);
    if (aShape.IsNull()) {
      continue;
    }
    EXPECT_EQ (aShape.ShapeType(), aCase.Type) << aCase.Set;
    // The plane of #13 becomes a face without bounds, so it has neither vertices nor edges.
    EXPECT_EQ (TopoTest_Count (aShape, TopAbs_VERTEX), aCase.Vertices) << aCase.Set;
    EXPECT_EQ (TopoTest_Count (aShape, TopAbs_EDGE), aCase.Edges) << aCase.Set;
  }
  const auto aGenerator = TopoTest_Generator();
  TopoTest_Register (*aGenerator, anApplier);
  const TopoDS_Shape aSet = TopoTest_Paste (*aGenerator, aModel[10]);
  std::vector<TopAbs_ShapeEnum> aChildren;
  // The iterator visits direct children only, so the polyline shows up as one wire and not as its
  // edges. The expected order is that of the elements in #10: the point, then the polyline.
  for (TopoDS_Iterator anIt (aSet); anIt.More(); anIt.Next()) {
    aChildren.push_back (anIt.Value().ShapeType());
  }
  EXPECT_EQ (aChildren, (std::vector<TopAbs_ShapeEnum> {TopAbs_VERTEX, TopAbs_WIRE}));
}

// A cylinder of radius 1 and height 2 between two planes; the curves and surfaces are
// prepared results. #52 is the cylinder face: on #50 (SameSense true) or on #51 (the
// cylinder with its normals turned inwards, SameSense false).
const char* const THE_CYLINDER = R"(
#1=IFCCARTESIANPOINT((1.,0.,0.));
#2=IFCCARTESIANPOINT((1.,0.,2.));
#3=IFCVERTEXPOINT(#1);
#4=IFCVERTEXPOINT(#2);
#10=IFCCIRCLE($,1.);
#11=IFCCIRCLE($,1.);
#12=IFCLINE($,$);
#20=IFCEDGECURVE(#3,#3,#10,.T.);
#21=IFCEDGECURVE(#4,#4,#11,.T.);
#22=IFCEDGECURVE(#3,#4,#12,.T.);
#30=IFCORIENTEDEDGE(*,*,#20,.T.);
#31=IFCORIENTEDEDGE(*,*,#22,.T.);
#32=IFCORIENTEDEDGE(*,*,#21,.F.);
#33=IFCORIENTEDEDGE(*,*,#22,.F.);
#34=IFCORIENTEDEDGE(*,*,#20,.F.);
#35=IFCORIENTEDEDGE(*,*,#21,.T.);
#40=IFCEDGELOOP((#30,#31,#32,#33));
#41=IFCEDGELOOP((#34));
#42=IFCEDGELOOP((#35));
#43=IFCFACEOUTERBOUND(#40,.T.);
#44=IFCFACEOUTERBOUND(#41,.T.);
#45=IFCFACEOUTERBOUND(#42,.T.);
#50=IFCCYLINDRICALSURFACE($,1.);
#51=IFCCYLINDRICALSURFACE($,1.);
#53=IFCPLANE($);
#54=IFCPLANE($);
#60=IFCADVANCEDFACE((#43),#50,.T.);
#61=IFCADVANCEDFACE((#43),#51,.F.);
#62=IFCADVANCEDFACE((#44),#53,.F.);
#63=IFCADVANCEDFACE((#45),#54,.T.);
#64=IFCFACESURFACE((#43),#51,.F.);
#70=IFCCLOSEDSHELL((#60,#62,#63));
#71=IFCCLOSEDSHELL((#61,#62,#63));
#72=IFCCLOSEDSHELL((#64,#62,#63));
#80=IFCADVANCEDBREP(#70);
#81=IFCADVANCEDBREP(#71);
#82=IFCADVANCEDBREP(#72);
#90=IFCSPHERICALSURFACE($,3.);
#91=IFCADVANCEDFACE((),#90,.T.);
#92=IFCCLOSEDSHELL((#91));
#93=IFCADVANCEDBREP(#92);
)";

// Prepares the geometry that THE_CYLINDER leaves open, keyed by the entities of aModel, so the
// applier belongs with that model. The pieces must fit the vertex points #1 and #2 at (1, 0, 0)
// and (1, 0, 2), since the edges start and end there.
boost::shared_ptr<TopoTest_PreparedApplier> CylinderApplier (const TopoTest_Model& aModel)
{
  const auto anApplier = boost::make_shared<TopoTest_PreparedApplier>();
  // The X direction puts the start of the circle at (1, 0, 0), the vertex at which the closed edge
  // #20 begins and ends. The upper circle does the same at (1, 0, 2).
  anApplier->Prepare (aModel[10], Handle (Geom_Curve) (new Geom_Circle (gp_Ax2 (gp_Pnt (0, 0, 0), gp::DZ(), gp::DX()), 1.0)));
  anApplier->Prepare (aModel[11], Handle (Geom_Curve) (new Geom_Circle (gp_Ax2 (gp_Pnt (0, 0, 2), gp::DZ(), gp::DX()), 1.0)));
  // The line has no ends of its own; the vertices of #22 bound it at parameters 0 and 2. That edge
  // is the seam, which loop #40 runs once up and once down.
  anApplier->Prepare (aModel[12], Handle (Geom_Curve) (new Geom_Line (gp_Pnt (1, 0, 0), gp::DZ())));
  const Handle (Geom_CylindricalSurface) aCylinder = new Geom_CylindricalSurface (gp_Ax3 (gp::XOY()), 1.0);
  anApplier->Prepare (aModel[50], Handle (Geom_Surface) (aCylinder));
  // UReversed returns a new surface with U running the other way, which turns the normals inwards;
  // aCylinder itself, already prepared for #50, is unchanged.
  anApplier->Prepare (aModel[51], Handle (Geom_Surface)::DownCast (aCylinder->UReversed()));
  anApplier->Prepare (aModel[53], Handle (Geom_Surface) (new Geom_Plane (gp::XOY())));
  // Both planes have the normal +Z. That is outwards for the top face #63, with SameSense true,
  // while the bottom face #62 needs SameSense false to point down.
  anApplier->Prepare (aModel[54], Handle (Geom_Surface) (new Geom_Plane (gp_Pnt (0, 0, 2), gp::DZ())));
  anApplier->Prepare (aModel[90], Handle (Geom_Surface) (new Geom_SphericalSurface (gp_Ax3 (gp::XOY()), 3.0)));
  return anApplier;
}

TEST (IFCGTopo_Shells, AdvancedBrepsOnPreparedCurvesAndSurfaces)
{
  const TopoTest_Model aModel (THE_CYLINDER);
  ASSERT_TRUE (aModel.IsRead());
  const auto anApplier = CylinderApplier (aModel);

  // The three B-reps differ only in the side face: #60, #61, or #64, which repeats #61 as a plain
  // face surface. All must give the same solid.
  for (const std::uint64_t aBrep : {80u, 81u, 82u}) {
    const auto aGenerator = TopoTest_Generator();
    TopoTest_Register (*aGenerator, anApplier);
    const TopoDS_Shape aSolid = TopoTest_Paste (*aGenerator, aModel[aBrep]);
    ASSERT_FALSE (aSolid.IsNull()) << aBrep;
    EXPECT_TRUE (TopoTest_IsValid (aSolid)) << aBrep;
    EXPECT_NEAR (TopoTest_Volume (aSolid), 2.0 * M_PI, 1e-6) << aBrep;
    // Two circles and the seam. Each circle is shared by the side and a plane, and the seam is
    // used twice by the side, yet each counts once.
    EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_EDGE), 3) << aBrep;
    EXPECT_EQ (TopoTest_Messages (*aGenerator), "") << aBrep;
  }
  const auto aGenerator = TopoTest_Generator();
  TopoTest_Register (*aGenerator, anApplier);
  const TopoDS_Shape aBall = TopoTest_Paste (*aGenerator, aModel[93]);
  ASSERT_FALSE (aBall.IsNull());
  EXPECT_TRUE (TopoTest_IsValid (aBall));
  EXPECT_NEAR (TopoTest_Volume (aBall), 4.0 / 3.0 * M_PI * 27.0, 1e-6);
  // The sphere's face has no bounds and takes the natural limits of its surface. The solid is
  // complete, with volume 36 pi for radius 3, but the message is still recorded.
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "Create naturally bounded face for advanced face");
}

// The faces of the cylinder pasted in parallel, as the B-rep provider pastes them (the vertex
// points first, on one thread): they share their edge curves and vertices, and each face on
// the cylinder adds curves on its surface to shared edges.
TEST (IFCGTopo_AdvancedParallel, FacesPastedInParallel)
{
  const TopoTest_Model aModel (THE_CYLINDER);
  ASSERT_TRUE (aModel.IsRead());
  const auto anApplier = CylinderApplier (aModel);
  // #60 and #61 use the same bound #43 on different surfaces, so both work on the same three edges
  // at once, and the planes share the circles with them.
  const std::vector<std::uint64_t> aFaces {60, 62, 63, 61};
  // Thread timing differs from run to run, so the paste is repeated. A new generator each time
  // means that no run starts from the shapes of an earlier one.
  for (int aRun = 0; aRun < 50; ++aRun) {
    const auto aGenerator = TopoTest_Generator();
    TopoTest_Register (*aGenerator, anApplier);
    // #3 and #4 are the vertices of all three edges, so they are in place before any thread needs
    // them.
    TopoTest_Paste (*aGenerator, aModel[3]);
    TopoTest_Paste (*aGenerator, aModel[4]);
    IFCG_ParallelFor (0, aFaces.size(), [&] (std::size_t i) { TopoTest_Paste (*aGenerator, aModel[aFaces[i]]); });
    // The solids are pasted only after the loop, from shells whose faces were all among those
    // pasted in parallel. A fault in a shared edge would show here as an invalid solid or a wrong
    // volume.
    for (const std::uint64_t aBrep : {80u, 81u}) {
      const TopoDS_Shape aSolid = TopoTest_Paste (*aGenerator, aModel[aBrep]);
      ASSERT_FALSE (aSolid.IsNull());
      EXPECT_TRUE (TopoTest_IsValid (aSolid)) << aRun;
      EXPECT_NEAR (TopoTest_Volume (aSolid), 2.0 * M_PI, 1e-6) << aRun;
    }
  }
}

}
}
}
