// Faceted topology end to end: points, poly loops, faces, shells, faceted B-reps, surface models.
#include "IFCGTopo_TestSupport.hxx"

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <tbb/parallel_for.h>

#include <cmath>
#include <vector>

namespace mirol {
namespace internal {
namespace {

const char* const THE_CUBE = R"(
#1=IFCCARTESIANPOINT((0.,0.,0.));
#2=IFCCARTESIANPOINT((1.,0.,0.));
#3=IFCCARTESIANPOINT((1.,1.,0.));
#4=IFCCARTESIANPOINT((0.,1.,0.));
#5=IFCCARTESIANPOINT((0.,0.,1.));
#6=IFCCARTESIANPOINT((1.,0.,1.));
#7=IFCCARTESIANPOINT((1.,1.,1.));
#8=IFCCARTESIANPOINT((0.,1.,1.));
#11=IFCPOLYLOOP((#1,#4,#3,#2));
#12=IFCPOLYLOOP((#5,#6,#7,#8));
#13=IFCPOLYLOOP((#1,#2,#6,#5));
#14=IFCPOLYLOOP((#2,#3,#7,#6));
#15=IFCPOLYLOOP((#3,#4,#8,#7));
#16=IFCPOLYLOOP((#4,#1,#5,#8));
#21=IFCFACEOUTERBOUND(#11,.T.);
#22=IFCFACEOUTERBOUND(#12,.T.);
#23=IFCFACEOUTERBOUND(#13,.T.);
#24=IFCFACEOUTERBOUND(#14,.T.);
#25=IFCFACEOUTERBOUND(#15,.T.);
#26=IFCFACEOUTERBOUND(#16,.T.);
#31=IFCFACE((#21));
#32=IFCFACE((#22));
#33=IFCFACE((#23));
#34=IFCFACE((#24));
#35=IFCFACE((#25));
#36=IFCFACE((#26));
#40=IFCCLOSEDSHELL((#31,#32,#33,#34,#35,#36));
#41=IFCFACETEDBREP(#40);
)";

//! Checks that each edge of theSolid lies on two faces, once forward and once reversed.
void ExpectManifoldEdges (const TopoDS_Shape& theSolid)
{
  int aShared = 0, anOthers = 0;
  TopoTest_ExpectOppositeUses (theSolid, aShared, anOthers);
  EXPECT_EQ (anOthers, 0);
}

//! Checks that every face normal of theSolid points away from theCentre.
void ExpectOutwardNormals (const TopoDS_Shape& theSolid, const gp_Pnt& theCentre)
{
  for (TopExp_Explorer aFaces (theSolid, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
    const TopoDS_Face& aFace = TopoDS::Face (aFaces.Current());
    const gp_Vec aNormal = TopoTest_Normal (aFace);
    GProp_GProps aFaceProps;
    BRepGProp::SurfaceProperties (aFace, aFaceProps);
    EXPECT_GT (aNormal.Dot (gp_Vec (theCentre, aFaceProps.CentreOfMass())), 0.0);
  }
}

TEST (IFCGTopo_Faceted, UnitCubeInMetres)
{
  const TopoTest_Model aModel (THE_CUBE);
  ASSERT_TRUE (aModel.IsRead());
  const auto aGenerator = TopoTest_Generator (1000.0);
  const TopoDS_Shape aSolid = TopoTest_Paste (*aGenerator, aModel[41]);
  ASSERT_TRUE (TopoTest_IsValidShape (aSolid, TopAbs_SOLID));
  EXPECT_NEAR (TopoTest_Volume (aSolid), 1e9, 1e-3);
  EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_VERTEX), 8);
  EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_EDGE), 12);
  EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_FACE), 6);
  ExpectManifoldEdges (aSolid);
  ExpectOutwardNormals (aSolid, gp_Pnt (500, 500, 500));
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "");
}

TEST (IFCGTopo_Faceted, NonPlanarLoopsAreSplitAndDegenerateOnesSkipped)
{
  // The cube in metres with corner #7 raised by 50 mm (the top loop is off its plane by
  // more than the 10 mm tolerance), a seventh face on three collinear points (#9 halfway
  // between #1 and #2) and, in the surface model, a face on a repeated point.
  std::string aData = THE_CUBE;
  aData.replace (aData.find ("#7=IFCCARTESIANPOINT((1.,1.,1.))"), 32, "#7=IFCCARTESIANPOINT((1.,1.,1.05))");
  aData.replace (aData.find ("#40=IFCCLOSEDSHELL((#31,#32,#33,#34,#35,#36))"), 45,
                 "#40=IFCCLOSEDSHELL((#31,#32,#33,#34,#35,#36,#37))");
  aData += "#9=IFCCARTESIANPOINT((0.5,0.,0.));\n"
           "#17=IFCPOLYLOOP((#1,#9,#2));\n#27=IFCFACEOUTERBOUND(#17,.T.);\n#37=IFCFACE((#27));\n"
           "#18=IFCPOLYLOOP((#1,#2,#1));\n#28=IFCFACEOUTERBOUND(#18,.T.);\n#38=IFCFACE((#28));\n"
           "#50=IFCCONNECTEDFACESET((#38));\n#51=IFCFACEBASEDSURFACEMODEL((#50));\n"
           "#52=IFCCONNECTEDFACESET((#32,#38));\n#53=IFCFACEBASEDSURFACEMODEL((#52));\n";
  const TopoTest_Model aModel (aData);
  ASSERT_TRUE (aModel.IsRead());
  struct Case
  {
    std::uint64_t Item;
    const char* Messages;
    int Faces; // 0: no result
  };
  const Case aCases[] = {
    {41, "Connected face set: 1 polygons triangulated, 1 degenerate polygons skipped", 7},
    {51, "Connected face set contains no faces|No face sets translated", 0},
    {53, "Connected face set: 1 polygons triangulated, 1 degenerate polygons skipped", 2},
  };
  for (const Case& aCase : aCases) {
    const auto aGenerator = TopoTest_Generator (1000.0);
    const TopoDS_Shape aShape =
      TopoTest_PasteCase (*aGenerator, aModel[aCase.Item], aCase.Item, aCase.Messages, aCase.Faces != 0);
    if (aShape.IsNull()) {
      continue;
    }
    EXPECT_EQ (TopoTest_Count (aShape, TopAbs_FACE), aCase.Faces) << aCase.Item;
    EXPECT_TRUE (TopoTest_IsValid (aShape)) << aCase.Item;
  }
  // The solid: the top is cut along #8-#6, so only the triangle (#6, #7, #8) rises, by a
  // cone of 1/2 m2 x 50 mm / 3. Written the other way round with a reversed bound, the walk
  // starts at #8 and cuts along #7-#5: both triangles rise.
  std::string aReversed = aData;
  aReversed.replace (aReversed.find ("#12=IFCPOLYLOOP((#5,#6,#7,#8))"), 30, "#12=IFCPOLYLOOP((#8,#7,#6,#5))");
  aReversed.replace (aReversed.find ("#22=IFCFACEOUTERBOUND(#12,.T.)"), 30, "#22=IFCFACEOUTERBOUND(#12,.F.)");
  const TopoTest_Model aReversedModel (aReversed);
  ASSERT_TRUE (aReversedModel.IsRead());
  for (const auto& aVariant : {std::make_pair (&aModel, 1e9 + 0.5e6 * 50.0 / 3.0),
                               std::make_pair (&aReversedModel, 1e9 + 1e6 * 50.0 / 3.0)}) {
    const auto aGenerator = TopoTest_Generator (1000.0);
    const TopoDS_Shape aSolid = TopoTest_Paste (*aGenerator, (*aVariant.first)[41]);
    ASSERT_FALSE (aSolid.IsNull());
    EXPECT_TRUE (TopoTest_IsValid (aSolid));
    EXPECT_NEAR (TopoTest_Volume (aSolid), aVariant.second, 1e-6 * aVariant.second);
    ExpectManifoldEdges (aSolid);
    ExpectOutwardNormals (aSolid, gp_Pnt (500, 500, 500));
  }
}

//! The cube converted as the B-rep provider converts a manifold solid: poly loops pasted on
//! one thread, then the faces in parallel, then the B-rep itself.
TopoTest_Figures ConvertInStages (const TopoTest_Model& theModel, bool theIsParallel)
{
  const auto aGenerator = TopoTest_Generator (1000.0);
  for (std::uint64_t aLoop = 11; aLoop <= 16; ++aLoop) {
    TopoTest_Paste (*aGenerator, theModel[aLoop]);
  }
  const std::vector<std::uint64_t> aFaces {31, 32, 33, 34, 35, 36};
  if (theIsParallel) {
    IFCG_ParallelFor (0, aFaces.size(), [&] (std::size_t i) { TopoTest_Paste (*aGenerator, theModel[aFaces[i]]); });
  } else {
    for (std::uint64_t aFace : aFaces) {
      TopoTest_Paste (*aGenerator, theModel[aFace]);
    }
  }
  const TopoDS_Shape aSolid = TopoTest_Paste (*aGenerator, theModel[41]);
  EXPECT_TRUE (TopoTest_IsValid (aSolid));
  return TopoTest_Figures (aSolid);
}

TEST (IFCGTopo_FacetedParallel, FacesPastedInParallelGiveTheSerialResult)
{
  const TopoTest_Model aModel (THE_CUBE);
  const TopoTest_Figures aSerial = ConvertInStages (aModel, false);
  EXPECT_EQ (aSerial.Vertices, 8);
  EXPECT_EQ (aSerial.Edges, 12);
  for (int aRun = 0; aRun < 50; ++aRun) {
    EXPECT_TRUE (ConvertInStages (aModel, true) == aSerial) << "run " << aRun;
  }
}

// A 3 x 3 x 1 block with a 1 x 1 square hole through it. The bottom face's hole is listed
// the wrong way round and turned by its bound's orientation.
const char* const THE_BLOCK_WITH_HOLE = R"(
#1=IFCCARTESIANPOINT((0.,0.,0.));
#2=IFCCARTESIANPOINT((3.,0.,0.));
#3=IFCCARTESIANPOINT((3.,3.,0.));
#4=IFCCARTESIANPOINT((0.,3.,0.));
#5=IFCCARTESIANPOINT((0.,0.,1.));
#6=IFCCARTESIANPOINT((3.,0.,1.));
#7=IFCCARTESIANPOINT((3.,3.,1.));
#8=IFCCARTESIANPOINT((0.,3.,1.));
#101=IFCCARTESIANPOINT((1.,1.,0.));
#102=IFCCARTESIANPOINT((2.,1.,0.));
#103=IFCCARTESIANPOINT((2.,2.,0.));
#104=IFCCARTESIANPOINT((1.,2.,0.));
#105=IFCCARTESIANPOINT((1.,1.,1.));
#106=IFCCARTESIANPOINT((2.,1.,1.));
#107=IFCCARTESIANPOINT((2.,2.,1.));
#108=IFCCARTESIANPOINT((1.,2.,1.));
#11=IFCPOLYLOOP((#1,#4,#3,#2));
#12=IFCPOLYLOOP((#101,#104,#103,#102));
#13=IFCPOLYLOOP((#5,#6,#7,#8));
#14=IFCPOLYLOOP((#105,#108,#107,#106));
#15=IFCPOLYLOOP((#1,#2,#6,#5));
#16=IFCPOLYLOOP((#2,#3,#7,#6));
#17=IFCPOLYLOOP((#3,#4,#8,#7));
#18=IFCPOLYLOOP((#4,#1,#5,#8));
#19=IFCPOLYLOOP((#102,#101,#105,#106));
#20=IFCPOLYLOOP((#103,#102,#106,#107));
#21=IFCPOLYLOOP((#104,#103,#107,#108));
#22=IFCPOLYLOOP((#101,#104,#108,#105));
#31=IFCFACEOUTERBOUND(#11,.T.);
#32=IFCFACEBOUND(#12,.F.);
#33=IFCFACEOUTERBOUND(#13,.T.);
#34=IFCFACEBOUND(#14,.T.);
#35=IFCFACEOUTERBOUND(#15,.T.);
#36=IFCFACEOUTERBOUND(#16,.T.);
#37=IFCFACEOUTERBOUND(#17,.T.);
#38=IFCFACEOUTERBOUND(#18,.T.);
#39=IFCFACEOUTERBOUND(#19,.T.);
#40=IFCFACEOUTERBOUND(#20,.T.);
#41=IFCFACEOUTERBOUND(#21,.T.);
#42=IFCFACEOUTERBOUND(#22,.T.);
#51=IFCFACE((#31,#32));
#52=IFCFACE((#34,#33));
#53=IFCFACE((#35));
#54=IFCFACE((#36));
#55=IFCFACE((#37));
#56=IFCFACE((#38));
#57=IFCFACE((#39));
#58=IFCFACE((#40));
#59=IFCFACE((#41));
#60=IFCFACE((#42));
#70=IFCCLOSEDSHELL((#51,#52,#53,#54,#55,#56,#57,#58,#59,#60));
#71=IFCFACETEDBREP(#70);
#72=IFCCONNECTEDFACESET((#51,#52,#53,#54,#55,#56,#57,#58,#59,#60));
#73=IFCFACEBASEDSURFACEMODEL((#72));
)";

TEST (IFCGTopo_Faceted, BlockWithSquareHole)
{
  const TopoTest_Model aModel (THE_BLOCK_WITH_HOLE);
  ASSERT_TRUE (aModel.IsRead());
  const auto aGenerator = TopoTest_Generator (10.0);
  const TopoDS_Shape aSolid = TopoTest_Paste (*aGenerator, aModel[71]);
  ASSERT_FALSE (aSolid.IsNull());
  EXPECT_TRUE (TopoTest_IsValid (aSolid));
  EXPECT_NEAR (TopoTest_Volume (aSolid), (9.0 - 1.0) * 1000.0, 1e-6);
  EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_EDGE), 24);
  ExpectManifoldEdges (aSolid);

  // The same faces as a face-based surface model: one sewn closed shell of the same area.
  const TopoDS_Shape aModelShape = TopoTest_Paste (*aGenerator, aModel[73]);
  ASSERT_FALSE (aModelShape.IsNull());
  EXPECT_EQ (aModelShape.ShapeType(), TopAbs_COMPOUND);
  EXPECT_EQ (TopoTest_Count (aModelShape, TopAbs_SHELL), 1);
  EXPECT_EQ (TopoTest_Count (aModelShape, TopAbs_FACE), 10);
  EXPECT_NEAR (TopoTest_Area (aModelShape), 2 * 8.0 * 100 + 12.0 * 100 + 4.0 * 100, 1e-6);
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "");
}

TEST (IFCGTopo_Faceted, NonPlanarLoopWithHoleIsSplitRoundTheHole)
{
  // The block with corner #7 raised by 0.05 (0.5 mm, the tolerance is 0.1 mm at 10 mm a
  // unit): the top face and its hole are cut into triangles in the plane of the top, the
  // hole stays open and the solid closed.
  std::string aData = THE_BLOCK_WITH_HOLE;
  aData.replace (aData.find ("#7=IFCCARTESIANPOINT((3.,3.,1.))"), 32, "#7=IFCCARTESIANPOINT((3.,3.,1.05))");
  const TopoTest_Model aModel (aData);
  ASSERT_TRUE (aModel.IsRead());
  const auto aGenerator = TopoTest_Generator (10.0);
  const TopoDS_Shape aSolid = TopoTest_Paste (*aGenerator, aModel[71]);
  ASSERT_FALSE (aSolid.IsNull());
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "Connected face set: 1 polygons triangulated, 0 degenerate polygons skipped");
  EXPECT_TRUE (TopoTest_IsValid (aSolid));
  ExpectManifoldEdges (aSolid);
  // Eight corners and two bridge ends: 4 + 4 + 2 - 2 triangles, with the nine other faces.
  EXPECT_EQ (TopoTest_Count (aSolid, TopAbs_FACE), 9 + 8);
  const double aRise = TopoTest_RaisedCornerVolume (aSolid, gp_Pnt (30.0, 30.0, 10.5), 0.5);
  EXPECT_GT (aRise, 0.0);
  EXPECT_NEAR (TopoTest_Volume (aSolid), 8000.0 + aRise, 1e-6);
}

}
}
}
