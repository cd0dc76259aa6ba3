// Tessellated face sets, and closed face sets as boolean operands.
#include "IFCGTopo_TestSupport.hxx"

#include <IFCGTopo_FaceSets.hxx>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace mirol {
namespace internal {
namespace {

//! The corners of a cube of theSize at theCorner, CoordList order.
std::string CubePoints (double theCorner, double theSize)
{
  std::ostringstream aList;
  for (int i = 0; i < 8; ++i) {
    const double aX = (i % 4 == 1 || i % 4 == 2) ? theCorner + theSize : theCorner;
    const double aY = (i % 4 >= 2) ? theCorner + theSize : theCorner;
    const double aZ = i >= 4 ? theCorner + theSize : theCorner;
    aList << (i ? "," : "") << "(" << aX << "," << aY << "," << aZ << ")";
  }
  return aList.str();
}

//! An IfcTriangulatedFaceSet #theId (points #theId + 1) of a cube: the first theTriangles
//! of its 12 triangles, wound outwards, or inwards when theIsInward.
std::string CubeFaceSet (int theId, double theCorner, double theSize, int theTriangles = 12, bool theIsInward = false)
{
  static const int THE_QUADS[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
  std::ostringstream aData;
  aData << "#" << theId << "=IFCTRIANGULATEDFACESET(#" << theId + 1 << ",$,.T.,(";
  for (int t = 0; t < theTriangles; ++t) {
    const int* aQuad = THE_QUADS[t / 2];
    int aCorners[3] = {aQuad[0], aQuad[1 + t % 2], aQuad[2 + t % 2]};
    if (theIsInward) {
      std::swap (aCorners[1], aCorners[2]);
    }
    aData << (t ? "," : "") << "(" << aCorners[0] << "," << aCorners[1] << "," << aCorners[2] << ")";
  }
  aData << "),$);\n#" << theId + 1 << "=IFCCARTESIANPOINTLIST3D((" << CubePoints (theCorner, theSize) << "),$);\n";
  return aData.str();
}

gp_Pnt PointOf (const TopoDS_Shape& theVertex)
{
  return BRep_Tool::Pnt (TopoDS::Vertex (theVertex));
}

TEST (IFCGTopo_FaceSets, TrianglesShareEdgesInOppositeOrientations)
{
  const TopoTest_Model aModel (
    "#1=IFCTRIANGULATEDFACESET(#2,$,$,((1,2,3),(3,2,4)),$);\n"
    "#2=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(10.,0.,0.),(0.,10.,0.),(10.,10.,0.)),$);\n");
  ASSERT_TRUE (aModel.IsRead());
  const auto aGenerator = TopoTest_Generator();
  const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[1]);
  ASSERT_TRUE (TopoTest_IsValidShape (aShell, TopAbs_SHELL));
  EXPECT_EQ (TopoTest_Count (aShell, TopAbs_FACE), 2);
  EXPECT_EQ (TopoTest_Count (aShell, TopAbs_EDGE), 5);
  EXPECT_EQ (TopoTest_Count (aShell, TopAbs_VERTEX), 4);
  EXPECT_NEAR (TopoTest_Area (aShell), 100.0, 1e-9);

  // The diagonal (points 2 and 3) is one edge TShape, met once forward and once reversed.
  int aShared = 0, aBorder = 0;
  TopoTest_ExpectOppositeUses (aShell, aShared, aBorder);
  EXPECT_EQ (aShared, 1);
  // Both faces face +Z, as the triangles wind.
  for (TopExp_Explorer aFace (aShell, TopAbs_FACE); aFace.More(); aFace.Next()) {
    EXPECT_EQ (aFace.Current().Orientation(), TopAbs_FORWARD);
  }
}

TEST (IFCGTopo_FaceSets, PointIndexListSelectsThePoints)
{
  std::ostringstream aPoints;
  for (int i = 1; i <= 30; ++i) {
    aPoints << (i > 1 ? "," : "") << "(" << i << ".," << (i % 10 == 0 ? i * i : 0) << ".," << (i == 20 ? 7 : 0) << ".)";
  }
  const TopoTest_Model aModel ("#1=IFCTRIANGULATEDFACESET(#2,$,$,((1,2,3)),(10,20,30));\n"
                               "#2=IFCCARTESIANPOINTLIST3D((" + aPoints.str() + "),$);\n"
                               "#3=IFCPOLYGONALFACESET(#2,$,(#4),(10,20,30));\n"
                               "#4=IFCINDEXEDPOLYGONALFACE((1,2,3));\n");
  ASSERT_TRUE (aModel.IsRead());
  for (const std::uint64_t aSet : {1u, 3u}) {
    const auto aGenerator = TopoTest_Generator();
    const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[aSet]);
    ASSERT_FALSE (aShell.IsNull()) << TopoTest_Messages (*aGenerator);
    TopTools_IndexedMapOfShape aVertices;
    TopExp::MapShapes (aShell, TopAbs_VERTEX, aVertices);
    ASSERT_EQ (aVertices.Extent(), 3);
    std::vector<double> aXs;
    for (int i = 1; i <= 3; ++i) {
      const gp_Pnt aPoint = PointOf (aVertices (i));
      aXs.push_back (aPoint.X());
      EXPECT_NEAR (aPoint.Y(), aPoint.X() * aPoint.X(), 1e-9);
      EXPECT_NEAR (aPoint.Z(), aPoint.X() == 20.0 ? 7.0 : 0.0, 1e-9);
    }
    std::sort (aXs.begin(), aXs.end());
    EXPECT_EQ (aXs, (std::vector<double> {10.0, 20.0, 30.0}));
  }
}

TEST (IFCGTopo_FaceSets, PolygonsWithVoids)
{
  const std::string aPoints =
    "#2=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(10.,0.,0.),(10.,10.,0.),(0.,10.,0.),"
    "(3.,3.,0.),(3.,7.,0.),(7.,7.,0.),(7.,3.,0.),(5.,5.,5.)),$);\n";
  const TopoTest_Model aModel (aPoints +
                               // A square with a square hole, and a triangle beside it.
                               "#1=IFCPOLYGONALFACESET(#2,$,(#3,#4),$);\n"
                               "#3=IFCINDEXEDPOLYGONALFACEWITHVOIDS((1,2,3,4),((5,6,7,8)));\n"
                               "#4=IFCINDEXEDPOLYGONALFACE((2,1,9));\n"
                               // The hole's loop runs through a point that is not there.
                               "#10=IFCPOLYGONALFACESET(#2,$,(#4,#11),$);\n"
                               "#11=IFCINDEXEDPOLYGONALFACEWITHVOIDS((1,2,3,4),((5,6,7,10)));\n"
                               // An empty inner list: an empty wire in the face.
                               "#20=IFCPOLYGONALFACESET(#2,$,(#21),$);\n"
                               "#21=IFCINDEXEDPOLYGONALFACEWITHVOIDS((1,2,3,4),(()));\n"
                               // The hole leaves the face's plane: added unchecked.
                               "#30=IFCPOLYGONALFACESET(#2,$,(#31),$);\n"
                               "#31=IFCINDEXEDPOLYGONALFACEWITHVOIDS((1,2,3,4),((5,6,9)));\n");
  ASSERT_TRUE (aModel.IsRead());

  {
    const auto aGenerator = TopoTest_Generator();
    const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[1]);
    ASSERT_FALSE (aShell.IsNull()) << TopoTest_Messages (*aGenerator);
    EXPECT_TRUE (TopoTest_IsValid (aShell));
    EXPECT_EQ (TopoTest_Count (aShell, TopAbs_FACE), 2);
    EXPECT_EQ (TopoTest_Count (aShell, TopAbs_WIRE), 3);
    // 100 - 16 for the holed square, 0.5 * 10 * sqrt(50) for the triangle.
    EXPECT_NEAR (TopoTest_Area (aShell), 84.0 + 5.0 * std::sqrt (50.0), 1e-9);
  }
  {
    const auto aGenerator = TopoTest_Generator();
    EXPECT_TRUE (TopoTest_Paste (*aGenerator, aModel[10]).IsNull());
    EXPECT_EQ (TopoTest_Messages (*aGenerator), "Polygonal face set fail: Failed to convert a vertex in face set");
  }
  {
    const auto aGenerator = TopoTest_Generator();
    const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[20]);
    ASSERT_FALSE (aShell.IsNull()) << TopoTest_Messages (*aGenerator);
    EXPECT_EQ (TopoTest_Count (aShell, TopAbs_WIRE), 2);
    EXPECT_NEAR (TopoTest_Area (aShell), 100.0, 1e-9);
  }
  {
    const auto aGenerator = TopoTest_Generator();
    const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[30]);
    ASSERT_FALSE (aShell.IsNull()) << TopoTest_Messages (*aGenerator);
    EXPECT_EQ (TopoTest_Count (aShell, TopAbs_WIRE), 2);
  }
}

TEST (IFCGTopo_FaceSets, ClosedSetsAreShellsOfSharedEdges)
{
  const TopoTest_Model aModel (CubeFaceSet (1, 0.0, 10.0));
  ASSERT_TRUE (aModel.IsRead());
  const auto aGenerator = TopoTest_Generator();
  const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[1]);
  ASSERT_FALSE (aShell.IsNull()) << TopoTest_Messages (*aGenerator);
  // Closed .T. is not read: a shell, not a solid.
  EXPECT_EQ (aShell.ShapeType(), TopAbs_SHELL);
  EXPECT_EQ (TopoTest_Count (aShell, TopAbs_SOLID), 0);
  EXPECT_EQ (TopoTest_Count (aShell, TopAbs_VERTEX), 8);
  EXPECT_EQ (TopoTest_Count (aShell, TopAbs_EDGE), 18);
  EXPECT_EQ (TopoTest_Count (aShell, TopAbs_FACE), 12);
  EXPECT_TRUE (TopoTest_IsValid (aShell));
  EXPECT_NEAR (TopoTest_Area (aShell), 600.0, 1e-9);
}

TEST (IFCGTopo_FaceSets, FailuresAndPlanarityTolerance)
{
  // Points 1-4: a unit square in z = 0; 5: off its plane by 0.005; 6: by 0.02; 7: on the
  // line of 1 and 2. The planarity tolerance is 0.01 file units (10 mm in a file in metres).
  const std::string aPoints =
    "#2=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(1.,1.,0.),(0.,1.,0.),(0.,1.,0.005),(0.,1.,0.02),(2.,0.,0.)),$);\n";
  const TopoTest_Model aModel (aPoints +
                               "#1=IFCTRIANGULATEDFACESET(#2,$,$,((1,2,3),(1,2,7)),$);\n"
                               "#3=IFCTRIANGULATEDFACESET(#2,$,$,((1,2,3),(1,1,2)),$);\n"
                               "#4=IFCPOLYGONALFACESET(#2,$,(#10),$);\n"
                               "#5=IFCPOLYGONALFACESET(#2,$,(#11),$);\n"
                               "#6=IFCTRIANGULATEDFACESET(#2,$,$,(),$);\n"
                               "#7=IFCPOLYGONALFACESET(#2,$,(),$);\n"
                               "#8=IFCTRIANGULATEDFACESET(#9,$,$,((1,2,3)),$);\n"
                               "#9=IFCCARTESIANPOINTLIST3D((),$);\n"
                               "#10=IFCINDEXEDPOLYGONALFACE((1,2,3,5));\n"
                               "#11=IFCINDEXEDPOLYGONALFACE((1,2,3,6));\n"
                               "#12=IFCPOLYGONALFACESET(#9,$,(#10),$);\n"
                               "#13=IFCPOLYGONALFACESET(#2,$,(#12),$);\n"
                               "#14=IFCPOLYGONALFACESET(#2,$,(#15),$);\n"
                               "#15=IFCINDEXEDPOLYGONALFACE(());\n");
  ASSERT_TRUE (aModel.IsRead());
  struct Case
  {
    std::uint64_t Set;
    double UnitCoef;
    const char* Messages;
    int Faces; // 0: no shell
  };
  const Case aCases[] = {
    // A triangle of collinear points, or with a repeated index, is left out; the rest stays.
    {1, 1.0, "Triangulated face set: 0 polygons triangulated, 1 degenerate polygons skipped", 1},
    {3, 1.0, "Triangulated face set: 0 polygons triangulated, 1 degenerate polygons skipped", 1},
    {4, 1.0, "", 1},
    {4, 1000.0, "", 1},
    // 20 mm off its plane: split into two planar triangles.
    {5, 1000.0, "Polygonal face set: 1 polygons triangulated, 0 degenerate polygons skipped", 2},
    {6, 1.0, "Triangulated face set has no faces", 0},
    {7, 1.0, "Polygonal face set has no faces", 0},
    {8, 1.0, "Triangulated face set has no coordinates", 0},
    {12, 1.0, "Polygonal face set has no coordinates", 0},
    // A face set among the faces is a reference of the wrong class, read as null.
    {13, 1.0, "Polygonal face set fail: Failed to convert a vertex in face set", 0},
    // No face at all: the set fails.
    {14, 1.0, "Polygonal face set fail: Failed to make planar face", 0},
  };
  for (const Case& aCase : aCases) {
    const auto aGenerator = TopoTest_Generator (aCase.UnitCoef);
    const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[aCase.Set]);
    EXPECT_EQ (TopoTest_Messages (*aGenerator), aCase.Messages) << aCase.Set << " " << aCase.UnitCoef;
    EXPECT_EQ (aShell.IsNull(), aCase.Faces == 0) << aCase.Set << " " << aCase.UnitCoef;
    if (!aShell.IsNull()) {
      EXPECT_EQ (TopoTest_Count (aShell, TopAbs_FACE), aCase.Faces) << aCase.Set;
      // Vertices in millimetres.
      Bnd_Box aBox;
      BRepBndLib::Add (aShell, aBox);
      EXPECT_NEAR (aBox.CornerMax().X(), aCase.UnitCoef, 1e-2 * aCase.UnitCoef);
      EXPECT_TRUE (TopoTest_IsValid (aShell));
    }
  }
}

//! A box of 1 x 1 x 1 file units whose corner (1, 1, 1) is raised by theRaise: the top quad
//! (points 5 to 8) is then not planar, the sides through the corner stay planar.
std::string RaisedBoxPoints (int theId, double theRaise)
{
  std::ostringstream aList;
  aList << "#" << theId << "=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(1.,1.,0.),(0.,1.,0.),"
        << "(0.,0.,1.),(1.,0.,1.),(1.,1.," << 1.0 + theRaise << "),(0.,1.,1.),(0.5,0.,0.),(0.,0.,0.)),$);\n";
  return aList.str();
}

TEST (IFCGTopo_FaceSets, NonPlanarPolygonsAreSplitAndDegenerateOnesSkipped)
{
  // #1: the facade-like case, a closed polygonal box in metres whose top is 50 mm off its
  // plane (the tolerance is 10 mm). #3: a slab-like triangulated cube with three
  // degenerate triangles: a repeated index, three collinear points (9 lies on the edge 1-2)
  // and a point (10) that pools with point 1. #5: nothing but degenerate triangles.
  const TopoTest_Model aModel (RaisedBoxPoints (2, 0.05) +
                               "#1=IFCPOLYGONALFACESET(#2,.T.,(#11,#12,#13,#14,#15,#16),$);\n"
                               "#11=IFCINDEXEDPOLYGONALFACE((1,4,3,2));\n"
                               "#12=IFCINDEXEDPOLYGONALFACE((5,6,7,8));\n"
                               "#13=IFCINDEXEDPOLYGONALFACE((1,2,6,5));\n"
                               "#14=IFCINDEXEDPOLYGONALFACE((2,3,7,6));\n"
                               "#15=IFCINDEXEDPOLYGONALFACE((3,4,8,7));\n"
                               "#16=IFCINDEXEDPOLYGONALFACE((4,1,5,8));\n"
                               "#3=IFCTRIANGULATEDFACESET(#4,.T.,$,((1,4,3),(1,3,2),(5,6,7),(5,7,8),(1,2,6),(1,6,5),"
                               "(2,3,7),(2,7,6),(1,1,2),(3,4,8),(3,8,7),(4,1,5),(1,9,2),(4,5,8),(1,10,3)),$);\n"
                             + RaisedBoxPoints (4, 0.0) +
                               "#5=IFCTRIANGULATEDFACESET(#4,$,$,((1,1,2),(1,9,2)),$);\n");
  ASSERT_TRUE (aModel.IsRead());
  struct Case
  {
    std::uint64_t Set;
    double UnitCoef;
    const char* Messages;
    int Faces;     // 0: the set fails
    double Volume; // of the closed shell's solid, mm3
  };
  // The top quad (5, 6, 7, 8) is cut along 8-6: only the triangle (6, 7, 8) rises, by a
  // cone of volume 1/2 x 50 mm / 3 over half a square metre.
  const double aRaisedVolume = 1e9 + 0.5 * 1e6 * 50.0 / 3.0;
  const Case aCases[] = {
    {1, 1000.0, "Polygonal face set: 1 polygons triangulated, 0 degenerate polygons skipped", 7, aRaisedVolume},
    {3, 1.0, "Triangulated face set: 0 polygons triangulated, 3 degenerate polygons skipped", 12, 1.0},
    {5, 1.0, "Triangulated face set fail: Failed to make planar face", 0, 0.0},
  };
  for (const Case& aCase : aCases) {
    const auto aGenerator = TopoTest_Generator (aCase.UnitCoef);
    const TopoDS_Shape aShell =
      TopoTest_PasteCase (*aGenerator, aModel[aCase.Set], aCase.Set, aCase.Messages, aCase.Faces != 0);
    if (aShell.IsNull()) {
      continue;
    }
    EXPECT_EQ (TopoTest_Count (aShell, TopAbs_FACE), aCase.Faces) << aCase.Set;
    EXPECT_TRUE (TopoTest_IsValid (aShell)) << aCase.Set;
    // Closed: every edge on two faces, so the shell makes a solid of the closed form.
    const TopoDS_Shape aSolid = IFCGTopo_SolidOfClosedShell (aShell);
    ASSERT_EQ (aSolid.ShapeType(), TopAbs_SOLID) << aCase.Set;
    EXPECT_TRUE (TopoTest_IsValid (aSolid)) << aCase.Set;
    EXPECT_NEAR (TopoTest_Volume (aSolid), aCase.Volume, 1e-6 * aCase.Volume) << aCase.Set;
  }
}

TEST (IFCGTopo_FaceSets, NonPlanarPolygonsWithHolesAreSplitRoundTheirHoles)
{
  // A closed frame in metres: a unit box with a 0.5 x 0.5 square hole through it, corner 7
  // raised by 50 mm. The top polygon with its hole is cut into triangles in its own plane
  // (its hole listed the same way round as the outer loop), the bottom stays one holed face.
  const TopoTest_Model aModel (
    "#2=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(1.,1.,0.),(0.,1.,0.),(0.,0.,1.),(1.,0.,1.),(1.,1.,1.05),"
    "(0.,1.,1.),(.25,.25,0.),(.75,.25,0.),(.75,.75,0.),(.25,.75,0.),(.25,.25,1.),(.75,.25,1.),(.75,.75,1.),"
    "(.25,.75,1.)),$);\n"
    "#1=IFCPOLYGONALFACESET(#2,.T.,(#11,#12,#13,#14,#15,#16,#17,#18,#19,#20),$);\n"
    "#11=IFCINDEXEDPOLYGONALFACEWITHVOIDS((1,4,3,2),((9,10,11,12)));\n"
    "#12=IFCINDEXEDPOLYGONALFACEWITHVOIDS((5,6,7,8),((13,14,15,16)));\n"
    "#13=IFCINDEXEDPOLYGONALFACE((1,2,6,5));\n#14=IFCINDEXEDPOLYGONALFACE((2,3,7,6));\n"
    "#15=IFCINDEXEDPOLYGONALFACE((3,4,8,7));\n#16=IFCINDEXEDPOLYGONALFACE((4,1,5,8));\n"
    "#17=IFCINDEXEDPOLYGONALFACE((9,13,14,10));\n#18=IFCINDEXEDPOLYGONALFACE((10,14,15,11));\n"
    "#19=IFCINDEXEDPOLYGONALFACE((11,15,16,12));\n#20=IFCINDEXEDPOLYGONALFACE((12,16,13,9));\n");
  ASSERT_TRUE (aModel.IsRead());
  const auto aGenerator = TopoTest_Generator (1000.0);
  const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[1]);
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "Polygonal face set: 1 polygons triangulated, 0 degenerate polygons skipped");
  ASSERT_FALSE (aShell.IsNull());
  // Eight corners and two bridge ends: 4 + 4 + 2 - 2 triangles, with the nine other faces.
  EXPECT_EQ (TopoTest_Count (aShell, TopAbs_FACE), 9 + 8);
  EXPECT_TRUE (TopoTest_IsValid (aShell));
  const TopoDS_Shape aSolid = IFCGTopo_SolidOfClosedShell (aShell);
  ASSERT_EQ (aSolid.ShapeType(), TopAbs_SOLID);
  EXPECT_TRUE (TopoTest_IsValid (aSolid));
  const double aRise = TopoTest_RaisedCornerVolume (aSolid, gp_Pnt (1000.0, 1000.0, 1050.0), 50.0);
  EXPECT_GT (aRise, 0.0);
  EXPECT_NEAR (TopoTest_Volume (aSolid), 0.75e9 + aRise, 1e-6 * 0.75e9);
}

TEST (IFCGTopo_FaceSets, IndicesOutsideTheirListsFailTheSet)
{
  // Three points; the triangulated sets #1.. and the polygonal sets #21.. index them.
  const std::string aPoints = "#100=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(0.,1.,0.)),$);\n"
                              "#101=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.),(0.,1.,0.)),$);\n"
                              "#102=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(0.,1.,0.),(0.,1.,1.E15)),$);\n";
  struct Case
  {
    const char* Indices;
    const char* PnIndex;
    int Points;
  };
  const Case aCases[] = {
    {"(0,1,2)", "$", 100},       // index 0
    {"(1,-2,3)", "$", 100},      // negative
    {"(1,2,4)", "$", 100},       // one past CoordList
    {"(1,2,2147483647)", "$", 100},
    {"(1,2,3)", "(1,2)", 100},   // one past PnIndex
    {"(1,2,3)", "(1,2,4)", 100}, // a PnIndex entry past CoordList
    {"(1,2,3)", "(1,0,3)", 100}, // a PnIndex entry 0
    {"(1,2,3)", "(1,-1,3)", 100},
    {"(1,2,3)", "$", 101},       // a point with two values
    {"(1,2,3)", "$", 102},       // a point the pool refuses
  };
  std::ostringstream aData;
  aData << aPoints;
  int anId = 1;
  for (const Case& aCase : aCases) {
    aData << "#" << anId << "=IFCTRIANGULATEDFACESET(#" << aCase.Points << ",$,$,(" << aCase.Indices << ")," << aCase.PnIndex
          << ");\n";
    aData << "#" << anId + 20 << "=IFCPOLYGONALFACESET(#" << aCase.Points << ",$,(#" << anId + 40 << ")," << aCase.PnIndex
          << ");\n#" << anId + 40 << "=IFCINDEXEDPOLYGONALFACEWITHVOIDS((1,2,3),(" << aCase.Indices << "));\n";
    ++anId;
  }
  const TopoTest_Model aModel (aData.str());
  ASSERT_TRUE (aModel.IsRead());
  for (int i = 0; i < anId - 1; ++i) {
    {
      const auto aGenerator = TopoTest_Generator();
      EXPECT_TRUE (TopoTest_Paste (*aGenerator, aModel[i + 1]).IsNull()) << aCases[i].Indices;
      EXPECT_EQ (TopoTest_Messages (*aGenerator), "Triangulated face set fail: Failed to convert a vertex in face set")
        << aCases[i].Indices << " " << aCases[i].PnIndex;
    }
    {
      const auto aGenerator = TopoTest_Generator();
      EXPECT_TRUE (TopoTest_Paste (*aGenerator, aModel[i + 21]).IsNull()) << aCases[i].Indices;
      EXPECT_EQ (TopoTest_Messages (*aGenerator), "Polygonal face set fail: Failed to convert a vertex in face set")
        << aCases[i].Indices << " " << aCases[i].PnIndex;
    }
  }
}

TEST (IFCGTopo_FaceSets, FaceSetsShareEdgesWithPolyLoops)
{
  const TopoTest_Model aModel ("#1=IFCTRIANGULATEDFACESET(#2,$,$,((1,2,3)),$);\n"
                               "#2=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(0.,1.,0.)),$);\n"
                               "#3=IFCPOLYLOOP((#4,#6,#5));\n"
                               "#4=IFCCARTESIANPOINT((0.,0.,0.));#5=IFCCARTESIANPOINT((1.,0.,0.));"
                               "#6=IFCCARTESIANPOINT((0.,1.,0.));\n");
  ASSERT_TRUE (aModel.IsRead());
  const auto aGenerator = TopoTest_Generator();
  const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[1]);
  const TopoDS_Shape aLoop = TopoTest_Paste (*aGenerator, aModel[3]);
  ASSERT_FALSE (aShell.IsNull());
  ASSERT_FALSE (aLoop.IsNull());
  TopTools_IndexedMapOfShape anEdges;
  TopExp::MapShapes (aShell, TopAbs_EDGE, anEdges);
  TopExp::MapShapes (aLoop, TopAbs_EDGE, anEdges);
  EXPECT_EQ (anEdges.Extent(), 3);
}

TEST (IFCGTopo_FaceSets, ClosedShellOperandsBecomeSolids)
{
  const TopoTest_Model aModel (CubeFaceSet (1, 0.0, 10.0) + CubeFaceSet (10, 0.0, 10.0, 11)
                               + CubeFaceSet (20, 0.0, 10.0, 12, true)
                               + "#30=IFCTRIANGULATEDFACESET(#2,$,$,((1,2,3)),$);\n");
  ASSERT_TRUE (aModel.IsRead());
  struct Case
  {
    std::uint64_t Set;
    bool IsSolid;
  };
  for (const Case& aCase : {Case {1, true}, Case {10, false}, Case {20, true}, Case {30, false}}) {
    const auto aGenerator = TopoTest_Generator();
    const TopoDS_Shape aShell = TopoTest_Paste (*aGenerator, aModel[aCase.Set]);
    ASSERT_FALSE (aShell.IsNull());
    const TopoDS_Shape anOperand = IFCGTopo_SolidOfClosedShell (aShell);
    EXPECT_EQ (anOperand.ShapeType(), aCase.IsSolid ? TopAbs_SOLID : TopAbs_SHELL) << aCase.Set;
    if (aCase.IsSolid) {
      EXPECT_TRUE (TopoTest_IsValid (anOperand));
      EXPECT_NEAR (TopoTest_Volume (anOperand), 1000.0, 1e-6) << aCase.Set;
    } else {
      EXPECT_TRUE (anOperand.IsSame (aShell));
    }
    // The face set's own result is untouched.
    EXPECT_EQ (aShell.ShapeType(), TopAbs_SHELL);
  }
  EXPECT_TRUE (IFCGTopo_SolidOfClosedShell (TopoDS_Shape()).IsNull());
}

TEST (IFCGTopo_FaceSets, BooleanOperands)
{
  // A block 0..10 cut by or intersected with the cube face set 5..15.
  const std::string aData = CubeFaceSet (100, 5.0, 10.0) + CubeFaceSet (120, 5.0, 10.0, 11)
                            + CubeFaceSet (140, 5.0, 10.0, 12, true)
                            + "#1=IFCBLOCK(#2,10.,10.,10.);#2=IFCAXIS2PLACEMENT3D(#3,$,$);#3=IFCCARTESIANPOINT((0.,0.,0.));\n"
                              "#10=IFCBOOLEANRESULT(.INTERSECTION.,#1,#100);\n"
                              "#11=IFCBOOLEANRESULT(.DIFFERENCE.,#1,#100);\n"
                              "#12=IFCBOOLEANRESULT(.UNION.,#1,#140);\n"
                              "#13=IFCBOOLEANRESULT(.INTERSECTION.,#100,#1);\n"
                              "#14=IFCBOOLEANRESULT(.INTERSECTION.,#1,#120);\n";
  const TopoTest_Model aModel (aData);
  ASSERT_TRUE (aModel.IsRead());
  struct Case
  {
    std::uint64_t Boolean;
    double Volume; // negative: no solid in the result
  };
  const Case aCases[] = {{10, 125.0}, {11, 875.0}, {12, 1875.0}, {13, 125.0}, {14, -1.0}};
  for (const Case& aCase : aCases) {
    const auto aGenerator = TopoTest_Generator();
    const TopoDS_Shape aResult = TopoTest_Paste (*aGenerator, aModel[aCase.Boolean]);
    if (aCase.Volume < 0.0) {
      // An open face set stays a sheet: the common part is a piece of surface.
      EXPECT_EQ (TopoTest_Count (aResult, TopAbs_SOLID), 0) << aCase.Boolean;
      continue;
    }
    ASSERT_FALSE (aResult.IsNull()) << aCase.Boolean << " " << TopoTest_Messages (*aGenerator);
    EXPECT_EQ (TopoTest_Messages (*aGenerator), "") << aCase.Boolean;
    EXPECT_EQ (TopoTest_Count (aResult, TopAbs_SOLID), 1) << aCase.Boolean;
    EXPECT_TRUE (TopoTest_IsValid (aResult)) << aCase.Boolean;
    EXPECT_NEAR (TopoTest_Volume (aResult), aCase.Volume, 1e-6) << aCase.Boolean;
  }
}

}
}
}
