// Meshing B-reps: one closed triangle set per solid (nodes shared along edges, outward
// triangles), open sets for sheets, polylines for wires, points for acorns; the caller's
// shapes stay unmeshed; failures are listed.

#include <ModelAlgo_SceneGraphConverter.hxx>

#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Color.hxx>
#include <ModelData_IndexedTriangleSet.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PolyLineSet.hxx>
#include <ModelData_PolyPointSet.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Pln.hxx>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

using namespace mirol;

namespace {

// The volume tolerance for curved solids below goes with this mesh level; a coarser one could
// exceed it.
const ModelAlgo_BRepMesherParameters THE_MEDIUM (ModelAlgo_BRepMesherParameters::Medium, true);

//! How many triangles use each undirected edge, and each directed edge.
struct EdgeUse
{
  // Keyed by (smaller index, larger index), so both directions of an edge count together.
  std::map<std::pair<int, int>, int> Undirected;
  // Keyed by (start, end) as the triangle runs through its corners.
  std::map<std::pair<int, int>, int> Directed;
};

// Walks the corners 0-1, 1-2, 2-0 of each triangle. Triangle (4, 7, 2) adds the directed edges (4,
// 7), (7, 2), (2, 4) and the undirected edges (4, 7), (2, 7), (2, 4). Edges match by node index,
// not by position, so two coincident but separate nodes show up as a gap.
EdgeUse EdgesOf (const ModelData_IndexedTriangleSet& theSet)
{
  EdgeUse aUse;
  for (std::size_t f = 0; f < theSet.NumberOfFaces(); ++f) {
    for (std::size_t c = 0; c < 3; ++c) {
      const int a = theSet.CoordinateIndex (f, c);
      const int b = theSet.CoordinateIndex (f, (c + 1) % 3);
      ++aUse.Undirected[{std::min (a, b), std::max (a, b)}];
      ++aUse.Directed[{a, b}];
    }
  }
  return aUse;
}

//! A closed, consistently oriented set: each edge used twice, once in each direction.
bool IsClosedAndOriented (const ModelData_IndexedTriangleSet& theSet)
{
  const EdgeUse aUse = EdgesOf (theSet);
  for (const auto& anEdge : aUse.Undirected) {
    // One use is a border or an unmerged node, more than two a place where several sheets meet.
    if (anEdge.second != 2) {
      return false;
    }
  }
  for (const auto& anEdge : aUse.Directed) {
    // Two neighbours that run along their common edge in the same direction have opposite
    // orientations; the undirected count alone would not show it.
    if (anEdge.second != 1) {
      return false;
    }
  }
  // An empty set passes both loops without a check, so it is refused here.
  return !aUse.Undirected.empty();
}

//! The volume enclosed (positive when the triangles face outwards).
double SignedVolume (const ModelData_IndexedTriangleSet& theSet)
{
  double aVolume = 0.;
  for (std::size_t f = 0; f < theSet.NumberOfFaces(); ++f) {
    const gp_XYZ& a = theSet.Coordinate (theSet.CoordinateIndex (f, 0));
    const gp_XYZ& b = theSet.Coordinate (theSet.CoordinateIndex (f, 1));
    const gp_XYZ& c = theSet.Coordinate (theSet.CoordinateIndex (f, 2));
    // Signed volume of the tetrahedron from the origin to the triangle. For the box 10 x 20 x 30
    // with a corner at the origin, the three faces through the origin add 0 and the other three
    // add 2000 each, 6000 in all. For an open set the sum depends on where the origin lies.
    aVolume += a.Dot (b.Crossed (c)) / 6.;
  }
  return aVolume;
}

// The reference value, computed from the B-rep's geometry and not from a mesh. It is negative for
// a reversed solid.
double VolumeOf (const TopoDS_Shape& theShape)
{
  GProp_GProps aProps;
  BRepGProp::VolumeProperties (theShape, aProps);
  return aProps.Mass();
}

// One meshed face is enough for true. The location is an output the call requires; it plays no
// part in the answer.
bool HasTriangulation (const TopoDS_Shape& theShape)
{
  for (TopExp_Explorer anExp (theShape, TopAbs_FACE); anExp.More(); anExp.Next()) {
    TopLoc_Location aLocation;
    if (!BRep_Tool::Triangulation (TopoDS::Face (anExp.Current()), aLocation).IsNull()) {
      return true;
    }
  }
  return false;
}

// Makes theShape the only body, so its set is expected at element 0.
ModelData_BRepRepresentation BRepOf (const TopoDS_Shape& theShape)
{
  ModelData_BRepRepresentation aBRep;
  aBRep.Add (theShape);
  return aBRep;
}

}

TEST (ModelAlgo_SceneGraphConverter, BoxGivesTwelveOutwardTrianglesOnEightNodes)
{
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (10., 20., 30.).Shape();
  const ModelData_BRepRepresentation aBRep = BRepOf (aBox);
  std::vector<std::size_t> aFailed;
  const ModelData_PolyRepresentation aMesh =
    ModelAlgo_SceneGraphConverter::MeshBRep (aBRep, true, THE_MEDIUM, Base_UTF16String(), &aFailed);
  EXPECT_TRUE (aFailed.empty());
  ASSERT_EQ (aMesh.Get().Size(), 1u);
  ASSERT_EQ (aMesh.Get().Element (0).TypeId(), ModelData_IndexedTriangleSet::GetTypeId());
  const ModelData_IndexedTriangleSet aSet (aMesh.Get().Element (0));
  // Six rectangular faces of two triangles each. With four nodes per face there would be 24 nodes;
  // sharing them along the edges leaves the 8 corners.
  EXPECT_EQ (aSet.NumberOfFaces(), 12u);
  EXPECT_EQ (aSet.NumberOfVertices(), 8u);
  EXPECT_TRUE (IsClosedAndOriented (aSet));
  EXPECT_NEAR (SignedVolume (aSet), 6000., 1e-6);
  // The caller's shape is not meshed.
  EXPECT_FALSE (HasTriangulation (aBox));
  // Copies of a shape share their faces' triangulation, so meshing in place would show here as
  // well as in aBox.
  EXPECT_FALSE (HasTriangulation (aBRep.Get().Element (0).Shape()));
}

TEST (ModelAlgo_SceneGraphConverter, CurvedSolidsGiveClosedSetsOfTheirVolume)
{
  // Seams (cylinder, cone, sphere, torus), degenerate edges (cone apex, sphere poles).
  const std::vector<std::pair<const char*, TopoDS_Shape>> aCases {
    {"cylinder", BRepPrimAPI_MakeCylinder (5., 20.).Shape()},
    {"cone", BRepPrimAPI_MakeCone (5., 0., 10.).Shape()},
    {"truncated cone", BRepPrimAPI_MakeCone (5., 2., 10.).Shape()},
    {"sphere", BRepPrimAPI_MakeSphere (7.).Shape()},
    {"torus", BRepPrimAPI_MakeTorus (10., 3.).Shape()},
    {"reversed box", BRepPrimAPI_MakeBox (2., 3., 4.).Shape().Reversed()},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.first);
    std::vector<std::size_t> aFailed;
    const ModelData_PolyRepresentation aMesh =
      ModelAlgo_SceneGraphConverter::MeshBRep (BRepOf (aCase.second), true, THE_MEDIUM, Base_UTF16String(), &aFailed);
    EXPECT_TRUE (aFailed.empty());
    ASSERT_EQ (aMesh.Get().Size(), 1u);
    const ModelData_IndexedTriangleSet aSet (aMesh.Get().Element (0));
    ASSERT_FALSE (aSet.IsNull());
    // This needs the nodes on both sides of a seam to be merged and collapsed triangles to be
    // dropped: a triangle (5, 5, 9) at a pole would use the edge 5-5 once and fail.
    EXPECT_TRUE (IsClosedAndOriented (aSet));
    const double aVolume = VolumeOf (aCase.second);
    // Flat triangles only approximate a curved face, hence 2 percent: about 31 for the cylinder's
    // volume of about 1571. The absolute value keeps the tolerance positive for the reversed box,
    // whose volume is -24.
    EXPECT_NEAR (SignedVolume (aSet), aVolume, std::abs (aVolume) * 0.02);
  }
}

TEST (ModelAlgo_SceneGraphConverter, SheetWireAndAcornBodiesWithAppearances)
{
  ModelData_BRepRepresentation aBRep;
  const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (gp_Pln(), 0., 10., 0., 5.).Face();
  const TopoDS_Edge aLine = BRepBuilderAPI_MakeEdge (gp_Pnt (0., 0., 0.), gp_Pnt (10., 0., 0.)).Edge();
  // A half circle of radius 5 about (15, 0, 0), starting where the line ends.
  const TopoDS_Edge anArc =
    BRepBuilderAPI_MakeEdge (GC_MakeArcOfCircle (gp_Pnt (10., 0., 0.), gp_Pnt (15., 5., 0.), gp_Pnt (20., 0., 0.)).Value())
      .Edge();
  const TopoDS_Wire aWire = BRepBuilderAPI_MakeWire (aLine, anArc).Wire();
  // The order of the Add calls fixes the elements checked below: 0 the sheet, 1 the wire, 2 the
  // acorn. The returned shape is the key for setting the appearance.
  const ModelData_Shape aSheet = aBRep.Add (aFace);
  aBRep.Add (aWire);
  aBRep.Add (BRepBuilderAPI_MakeVertex (gp_Pnt (1., 2., 3.)).Vertex());
  const ModelData_Appearance aRed (ModelData_Color (1.f, 0.f, 0.f, 1.f));
  aBRep.SetAppearance (aSheet, aRed);

  for (const bool aCopyAppearances : {true, false}) {
    std::vector<std::size_t> aFailed;
    const ModelData_PolyRepresentation aMesh =
      ModelAlgo_SceneGraphConverter::MeshBRep (aBRep, aCopyAppearances, THE_MEDIUM, Base_UTF16String ("mesh"), &aFailed);
    EXPECT_TRUE (aFailed.empty());
    EXPECT_EQ (aMesh.Name(), Base_UTF16String ("mesh"));
    const ModelData_PolyShapeList aShapes = aMesh.Get();
    ASSERT_EQ (aShapes.Size(), 3u);

    const ModelData_IndexedTriangleSet aSheetSet (aShapes.Element (0));
    ASSERT_FALSE (aSheetSet.IsNull());
    EXPECT_GE (aSheetSet.NumberOfFaces(), 2u);
    // The rectangle's border edges belong to one triangle each.
    EXPECT_FALSE (IsClosedAndOriented (aSheetSet));
    EXPECT_EQ (aSheetSet.NumberOfVertices(), 4u); // a plane needs no inner node
    EXPECT_EQ (aSheetSet.Appearance() == aRed, aCopyAppearances);

    const ModelData_PolyLineSet aLines (aShapes.Element (1));
    ASSERT_FALSE (aLines.IsNull());
    ASSERT_EQ (aLines.NumberOfPolyLines(), 2u);
    EXPECT_EQ (aLines.NumberOfVertices (0), 2u);
    // The line needs only its two ends, while the arc needs inner points to follow its curve.
    EXPECT_GT (aLines.NumberOfVertices (1), 4u);
    EXPECT_TRUE (aLines.Coordinate (0, 0).IsEqual (gp_XYZ (0., 0., 0.), 1e-9));
    // The last point of the arc's polyline must be the exact end of the edge, not an
    // approximation.
    EXPECT_TRUE (aLines.Coordinate (1, aLines.NumberOfVertices (1) - 1).IsEqual (gp_XYZ (20., 0., 0.), 1e-9));
    // Only the sheet was given an appearance, so the wire has none in either round.
    EXPECT_TRUE (aLines.Appearance().IsNull());

    const ModelData_PolyPointSet aPoints (aShapes.Element (2));
    ASSERT_FALSE (aPoints.IsNull());
    ASSERT_EQ (aPoints.NumberOfVertices(), 1u);
    EXPECT_TRUE (aPoints.Coordinate (0).IsEqual (gp_XYZ (1., 2., 3.), 1e-12));
  }
}

TEST (ModelAlgo_SceneGraphConverter, ClosedShellsOfSheetsAreMeshedOutward)
{
  // Sewing may leave a surface model's closed shell inside out: the mesh of a sheet turns
  // each closed shell outward and keeps open shells as they are.
  const auto ShellOf = [] (const TopoDS_Shape& theSolid) {
    return TopExp_Explorer (theSolid, TopAbs_SHELL).Current();
  };
  const TopoDS_Shape aBox = ShellOf (BRepPrimAPI_MakeBox (10., 20., 30.).Shape());
  const TopoDS_Shape aFar = ShellOf (BRepPrimAPI_MakeBox (gp_Pnt (100., 0., 0.), 10., 10., 10.).Shape());
  BRep_Builder aBuilder;
  TopoDS_Shell anOpen;
  aBuilder.MakeShell (anOpen);
  TopExp_Explorer aFaces (BRepPrimAPI_MakeBox (gp_Pnt (0., 100., 0.), 1., 1., 1.).Shape(), TopAbs_FACE);
  // Two of the box's six faces leave the shell open, so it has no outside to be turned to.
  for (int i = 0; i < 2; ++i, aFaces.Next()) {
    aBuilder.Add (anOpen, aFaces.Current());
  }
  // Puts the shells into one compound, which is added as a single body and so gives a single set.
  const auto Compound = [&aBuilder] (const std::vector<TopoDS_Shape>& theShapes) {
    TopoDS_Compound aCompound;
    aBuilder.MakeCompound (aCompound);
    for (const TopoDS_Shape& aShape : theShapes) {
      aBuilder.Add (aCompound, aShape);
    }
    return aCompound;
  };
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; the size is
  // therefore tested again before element 0 is read.
  const auto MeshVolume = [] (const TopoDS_Shape& theSheet) {
    std::vector<std::size_t> aFailed;
    const ModelData_PolyRepresentation aMesh =
      ModelAlgo_SceneGraphConverter::MeshBRep (BRepOf (theSheet), true, THE_MEDIUM, Base_UTF16String(), &aFailed);
    EXPECT_TRUE (aFailed.empty());
    EXPECT_EQ (aMesh.Get().Size(), 1u);
    return aMesh.Get().Size() == 1u ? SignedVolume (ModelData_IndexedTriangleSet (aMesh.Get().Element (0))) : 0.;
  };
  const double anOpenVolume = MeshVolume (Compound ({ anOpen }));
  // With a volume near 0 the reversed open shell would match its expected value whichever way it
  // faced.
  ASSERT_GT (std::abs (anOpenVolume), 1e-3);
  // The closed boxes enclose 6000 and 1000. In the mixed case a far box left inside out would give
  // 6000 - 1000 = 5000 instead of 7000. The open shell must keep its reversal, so its sign
  // changes. The sum runs triangle by triangle, so the free face adds just what it gives when
  // meshed alone.
  const std::vector<std::pair<const char*, std::pair<TopoDS_Shape, double>>> aCases {
    {"outward", {Compound ({ aBox, aFar }), 7000.}},
    {"both inside out", {Compound ({ aBox.Reversed(), aFar.Reversed() }), 7000.}},
    {"mixed", {Compound ({ aBox, aFar.Reversed() }), 7000.}},
    {"open shell inside out", {Compound ({ anOpen.Reversed() }), -anOpenVolume}},
    {"mixed with a free face", {Compound ({ aBox.Reversed(), TopExp_Explorer (anOpen, TopAbs_FACE).Current() }),
                                6000. + MeshVolume (TopExp_Explorer (anOpen, TopAbs_FACE).Current())}},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.first);
    EXPECT_NEAR (MeshVolume (aCase.second.first), aCase.second.second, 1e-6);
  }
}

TEST (ModelAlgo_SceneGraphConverter, UnboundedFaceIsListedAsFailed)
{
  ModelData_BRepRepresentation aBRep;
  // A body that meshes comes first, so the failure has index 1 and a failed body is seen not to
  // spoil the others.
  aBRep.Add (BRepPrimAPI_MakeBox (1., 1., 1.).Shape());
  aBRep.Add (BRepBuilderAPI_MakeFace (gp_Pln()).Face()); // infinite plane
  std::vector<std::size_t> aFailed;
  const ModelData_PolyRepresentation aMesh =
    ModelAlgo_SceneGraphConverter::MeshBRep (aBRep, true, THE_MEDIUM, Base_UTF16String(), &aFailed);
  // The index counts the bodies of the B-rep, not the sets of the mesh.
  EXPECT_EQ (aFailed, std::vector<std::size_t> {1u});
  // The failed body leaves no empty set behind; only the box's set is there.
  EXPECT_EQ (aMesh.Get().Size(), 1u);
}

TEST (ModelAlgo_SceneGraphConverter, CreatePolyForBRepAddsTheMeshToThePart)
{
  ModelData_Part aPart;
  // The part has no B-rep yet: the answer is null and, as the next check shows, no empty
  // representation is added.
  EXPECT_TRUE (ModelAlgo_SceneGraphConverter::CreatePolyForBRep (aPart, true, THE_MEDIUM, Base_UTF16String()).IsNull());
  EXPECT_TRUE (aPart.PolyRepresentation().IsNull());

  aPart.AddRepresentation (BRepOf (BRepPrimAPI_MakeBox (1., 1., 1.).Shape()));
  const ModelData_PolyRepresentation aMesh =
    ModelAlgo_SceneGraphConverter::CreatePolyForBRep (aPart, true, THE_MEDIUM, Base_UTF16String());
  ASSERT_FALSE (aMesh.IsNull());
  // The part holds the very representation that was answered.
  EXPECT_EQ (aPart.PolyRepresentation(), aMesh);
  // Adding the mesh must not push out the B-rep it was made from.
  EXPECT_FALSE (aPart.BRepRepresentation().IsNull());
}
