// The six shape drivers: vertices, edges, wires, faces, shells and solids, in their faceted
// and advanced forms, with the entity texts they write and the messages of their failures.

#include "IFCWGTopo_BodyRun.hxx"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepClass3d.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <gp.hxx>
#include <gp_Pln.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! A 10 mm box with a 2 mm cavity in its middle.
TopoDS_Shape BoxWithCavity()
{
  const TopoDS_Shape anOuter = BRepPrimAPI_MakeBox (10, 10, 10).Shape();
  const TopoDS_Shape anInner = BRepPrimAPI_MakeBox (gp_Pnt (4, 4, 4), 2, 2, 2).Shape();
  // The cut wraps its result in a compound, so the solid is taken out of it. The inner box spans 4
  // to 6 on each axis and touches no outer face, which leaves one solid with two shells.
  return IFCWGTopo_Children (BRepAlgoAPI_Cut (anOuter, anInner).Shape(), TopAbs_SOLID).front();
}

//! theText's references of every oriented edge: edge curve -> the Orientation values.
std::map<std::string, std::multiset<std::string>> OrientedEdges (const std::string& theText)
{
  std::map<std::string, std::multiset<std::string>> anEdges;
  // The two asterisks stand in the text for the start and end, which an oriented edge derives from
  // its edge. The first group is the reference to the edge curve, the second the Orientation flag.
  const std::regex anOriented ("IFCORIENTEDEDGE\\(\\*,\\*,(#\\d+),\\.(T|F)\\.\\)");
  for (std::sregex_iterator anIter (theText.begin(), theText.end(), anOriented), anEnd; anIter != anEnd; ++anIter) {
    // A multiset keeps equal flags apart: an edge used twice in the same direction shows as two T,
    // where a set would show one.
    anEdges[(*anIter)[1]].insert ((*anIter)[2]);
  }
  return anEdges;
}

//! theText has as many entities of each keyword as given.
void ExpectCounts (const std::string& theText, const std::vector<std::pair<const char*, int>>& theCounts)
{
  // The expectations rely on whole keywords being counted: the cube below has 6 IFCFACE beside 6
  // IFCFACEOUTERBOUND. A wrong count does not end the loop, so one run reports every keyword that
  // is off.
  for (const auto& aCount : theCounts) {
    EXPECT_EQ (IFCWGTopo_Count (theText, aCount.first), aCount.second) << aCount.first;
  }
}

}

TEST (IFCWGTopo_Shapes, UnitCubeFacetedAndAdvanced)
{
  const TopoDS_Shape aCube = IFCWGTopo_Children (BRepPrimAPI_MakeBox (1, 1, 1).Shape(), TopAbs_SOLID).front();
  {
    IFCWGTopo_DriverRun aRun (aCube, true);
    const auto aBrep = aRun.Paste<IFCSchema_IfcFacetedBrep> (aCube);
    ASSERT_TRUE (aBrep);
    const std::string aText = IFCWGGeom_Text (aBrep);
    // The loops share the corners: eight points.
    ExpectCounts (aText, { { "IFCFACETEDBREP", 1 }, { "IFCCLOSEDSHELL", 1 }, { "IFCFACE", 6 }, { "IFCFACEOUTERBOUND", 6 },
                           { "IFCCARTESIANPOINT", 8 }, { "IFCEDGECURVE", 0 } });
    // Four references in each loop: the first corner is not repeated at the end to close it.
    const std::regex aLoop ("IFCPOLYLOOP\\(\\(#\\d+,#\\d+,#\\d+,#\\d+\\)\\)");
    EXPECT_EQ (std::distance (std::sregex_iterator (aText.begin(), aText.end(), aLoop), std::sregex_iterator()), 6);
    EXPECT_TRUE (aRun.Messages().empty());
  }
  {
    IFCWGTopo_DriverRun aRun (aCube, false);
    const auto aBrep = aRun.Paste<IFCSchema_IfcAdvancedBrep> (aCube);
    ASSERT_TRUE (aBrep);
    const std::string aText = IFCWGGeom_Text (aBrep);
    // Six faces of four edges make 24 uses of 12 edges, so an edge shared by two faces must be
    // written once and referred to twice. The 8 vertex points are shared in the same way.
    ExpectCounts (aText, { { "IFCADVANCEDBREP", 1 }, { "IFCADVANCEDFACE", 6 }, { "IFCPLANE", 6 }, { "IFCEDGELOOP", 6 },
                           { "IFCVERTEXPOINT", 8 }, { "IFCEDGECURVE", 12 }, { "IFCORIENTEDEDGE", 24 } });
    const auto anEdges = OrientedEdges (aText);
    EXPECT_EQ (anEdges.size(), 12u);
    for (const auto& anEdge : anEdges) {
      // In a closed shell with consistently oriented faces, the two faces at an edge run along it
      // in opposite directions, hence one T and one F for each edge.
      EXPECT_EQ (anEdge.second, (std::multiset<std::string> { "F", "T" })) << anEdge.first;
    }
    EXPECT_TRUE (aRun.Messages().empty());
  }
}

TEST (IFCWGTopo_Shapes, CavityWhereverItIsListed)
{
  const TopoDS_Shape aSolid = BoxWithCavity();
  std::vector<TopoDS_Shape> aShells;
  for (TopoDS_Iterator anIter (aSolid); anIter.More(); anIter.Next()) {
    aShells.push_back (anIter.Value());
  }
  ASSERT_EQ (aShells.size(), 2u);
  // The same two shells in the other order. Whichever way the cut lists them, one of the two
  // solids has the void first, so the outer shell cannot be told by its place in the list.
  const TopoDS_Shape aVoidFirst = IFCWGTopo_Solid ({ aShells[1], aShells[0] });

  std::string aTexts[2];
  for (int k = 0; k < 2; ++k) {
    IFCWGTopo_BodyRun aRun (k == 0 ? aSolid : aVoidFirst);
    const auto anItem = boost::dynamic_pointer_cast<IFCSchema_IfcFacetedBrepWithVoids> (aRun.Convert());
    ASSERT_TRUE (anItem) << k;
    EXPECT_EQ (anItem->Voids.size(), 1u);
    aTexts[k] = aRun.Text();
    const IFCWGTopo_Measure aBack (aRun.ReadBack());
    EXPECT_TRUE (aBack.Valid) << k;
    // The volume is 10^3 - 2^3 = 992. A void read back as a body of its own, or lost, would change
    // it.
    EXPECT_NEAR (aBack.Volume, 1000.0 - 8.0, 1e-6) << k;
  }
  // The text must not depend on the order in which the solid lists its shells.
  EXPECT_EQ (aTexts[0], aTexts[1]);
}

TEST (IFCWGTopo_Shapes, OpenShellsOfSolids)
{
  const TopoDS_Shape aCavity = BoxWithCavity();
  std::vector<TopoDS_Shape> aShells;
  for (TopoDS_Iterator anIter (aCavity); anIter.More(); anIter.Next()) {
    aShells.push_back (anIter.Value());
  }
  // IsSame leaves the orientation out of the comparison, so the shell found by the classifier is
  // recognised even if the two are oriented differently.
  const TopoDS_Shape anOuter = aShells[0].IsSame (BRepClass3d::OuterShell (TopoDS::Solid (aCavity))) ? aShells[0] : aShells[1];
  const TopoDS_Shape aVoid = anOuter.IsSame (aShells[0]) ? aShells[1] : aShells[0];
  // Drops the last face, so the edges around the gap are left with one face each and the shell is
  // open. The new shell takes the orientation of the one it replaces, to keep its role as outer
  // shell or void in the solid.
  auto anOpened = [] (const TopoDS_Shape& theShell) {
    std::vector<TopoDS_Shape> aFaces = IFCWGTopo_Children (theShell, TopAbs_FACE);
    aFaces.pop_back();
    return TopoDS_Shape (IFCWGTopo_Shell (aFaces).Oriented (theShell.Orientation()));
  };
  {
    // An open outer shell: no solid.
    IFCWGTopo_BodyRun aRun (IFCWGTopo_Solid ({ anOpened (anOuter) }));
    EXPECT_FALSE (aRun.Convert());
    // The messages come from the inside out: the shell gives the reason, then the solid and the
    // body each report that they failed. The texts are compared word for word and in order.
    EXPECT_EQ (aRun.Messages(), (std::vector<std::string> { "Outer shell id not closed - cannot create solid",
                                                            "Failed to convert solid body",
                                                            "Failed to convert body contents" }));
  }
  {
    // An open void: left out, with a warning.
    IFCWGTopo_BodyRun aRun (IFCWGTopo_Solid ({ anOuter, anOpened (aVoid) }));
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcFacetedBrep> (aRun.Convert()));
    // In the schema the brep with voids is a subtype of the plain one, so the cast above would not
    // tell them apart; this one shows that no void was kept.
    EXPECT_FALSE (boost::dynamic_pointer_cast<IFCSchema_IfcFacetedBrepWithVoids> (aRun.Converter->Item()));
    EXPECT_EQ (aRun.Messages(), (std::vector<std::string> { "Void shell not closed - left out" }));
    // Leaving out the void counts as one warning, and the solid is still delivered.
    EXPECT_EQ (aRun.Converter->Generator()->WarningCount(), 1u);
  }
}

TEST (IFCWGTopo_Shapes, ShellWithAFailingFace)
{
  std::vector<TopoDS_Shape> aFaces = IFCWGTopo_Children (BRepPrimAPI_MakeBox (1, 1, 1).Shape(), TopAbs_FACE);
  // Index 2 is the third face; the message below counts from one and names it face 3.
  aFaces[2] = IFCWGTopo_SurfacelessFace (aFaces[2]);
  const TopoDS_Shell aShell = IFCWGTopo_Shell (aFaces);
  IFCWGTopo_DriverRun aRun (aShell, true);
  const auto aResult = aRun.Paste<IFCSchema_IfcConnectedFaceSet> (aShell);
  // The result is asked for as the common base of open and closed shells, so that this cast can
  // tell which was made. With 5 of the 6 faces left, the shell may not be called closed.
  ASSERT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcOpenShell> (aResult));
  EXPECT_EQ (aResult->CfsFaces.size(), 5u);
  EXPECT_EQ (aRun.Messages(), (std::vector<std::string> { "Face does not have surface", "Failed to convert face 3",
                                                          "Not all faces converted" }));
}

TEST (IFCWGTopo_Shapes, DegenerateFacesAreNotWritten)
{
  // A box's faces and a face of no area (its loop runs from (0, 0, 0) to (2, 0, 0) and back
  // through (1, 0, 0)): the shell holds the six faces, in both forms.
  const std::vector<TopoDS_Shape> aBox = IFCWGTopo_Children (BRepPrimAPI_MakeBox (1, 1, 1).Shape(), TopAbs_FACE);
  const TopoDS_Wire aSliver = BRepBuilderAPI_MakePolygon (gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), gp_Pnt (2, 0, 0), Standard_True).Wire();
  // The plane is given because the three points lie on one line and fix none.
  const TopoDS_Face aDegenerate = BRepBuilderAPI_MakeFace (gp_Pln (gp::Origin(), gp::DZ()), aSliver, Standard_True).Face();
  std::vector<TopoDS_Shape> aFaces = aBox;
  // Placed among the faces of the box and not at the end, so the faces after it show that skipping
  // one does not stop the others.
  aFaces.insert (aFaces.begin() + 2, aDegenerate);
  const TopoDS_Shell aShell = IFCWGTopo_Shell (aFaces);
  for (const bool isFaceted : { true, false }) {
    IFCWGTopo_DriverRun aRun (aShell, isFaceted);
    const auto aResult = aRun.Paste<IFCSchema_IfcConnectedFaceSet> (aShell);
    ASSERT_TRUE (aResult) << isFaceted;
    EXPECT_EQ (aResult->CfsFaces.size(), 6u) << isFaceted;
    // Skipping gives this one message only: unlike the face without a surface in the test before,
    // it does not lead to the report that not all faces were converted.
    EXPECT_EQ (aRun.Messages(), (std::vector<std::string> { "Degenerate face skipped" })) << isFaceted;
  }
  // The box alone loses no face.
  const TopoDS_Shell aClosed = IFCWGTopo_Shell (aBox);
  IFCWGTopo_DriverRun aRun (aClosed, false);
  const auto aResult = aRun.Paste<IFCSchema_IfcConnectedFaceSet> (aClosed);
  // With nothing skipped, the six faces alone must give a closed shell.
  ASSERT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcClosedShell> (aResult));
  EXPECT_EQ (aResult->CfsFaces.size(), 6u);
}

TEST (IFCWGTopo_Shapes, FaceWithAHole)
{
  const TopoDS_Shape aPlate = BRepAlgoAPI_Cut (BRepPrimAPI_MakeBox (10, 10, 1).Shape(),
                                              BRepPrimAPI_MakeBox (gp_Pnt (4, 4, -1), 2, 2, 3).Shape())
                                .Shape();
  TopoDS_Shape aHoled;
  for (const TopoDS_Shape& aFace : IFCWGTopo_Children (aPlate, TopAbs_FACE)) {
    // The hole goes through the plate, so its top and its bottom each have two wires and the other
    // eight faces one. The loop keeps the last match; either of the two serves.
    if (IFCWGTopo_Children (aFace, TopAbs_WIRE).size() == 2) {
      aHoled = aFace;
    }
  }
  ASSERT_FALSE (aHoled.IsNull());
  for (const bool isFaceted : { true, false }) {
    IFCWGTopo_DriverRun aRun (aPlate, isFaceted);
    const auto aFace = aRun.Paste<IFCSchema_IfcFace> (aHoled);
    ASSERT_TRUE (aFace);
    const std::string aText = IFCWGGeom_Text (aFace);
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCFACEOUTERBOUND"), 1) << aText;
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCFACEBOUND"), 1) << aText;
    // The pattern starts in the middle of the keyword, so it matches the outer bound as well as
    // the inner one. Two matches mean that both loops are written with Orientation true, and so
    // already run in the right direction.
    const std::regex aBound ("BOUND\\(#\\d+,\\.T\\.\\)");
    EXPECT_EQ (std::distance (std::sregex_iterator (aText.begin(), aText.end(), aBound), std::sregex_iterator()), 2)
      << aText;
    EXPECT_EQ (IFCWGTopo_Count (aText, isFaceted ? "IFCPOLYLOOP" : "IFCEDGELOOP"), 2);
  }
}

TEST (IFCWGTopo_Shapes, FacetedWires)
{
  const gp_Pnt aPoints[] = { gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), gp_Pnt (1, 1, 0), gp_Pnt (0, 1, 0) };
  BRepBuilderAPI_MakePolygon aClosed (aPoints[0], aPoints[1], aPoints[2], aPoints[3], Standard_True);
  BRepBuilderAPI_MakePolygon anOpen (aPoints[0], aPoints[1], aPoints[2], aPoints[3], Standard_False);
  // A closed wire of 4 edges gives 4 points, since the polygon closes by itself. The open one has
  // only 3 edges but also 4 points: the end of its last edge must be added or a corner is lost.
  struct Case
  {
    TopoDS_Wire Wire;
    std::size_t Edges;
    std::size_t Points;
  };
  for (const Case& aCase : { Case { aClosed.Wire(), 4, 4 }, Case { anOpen.Wire(), 3, 4 },
                             Case { TopoDS::Wire (aClosed.Wire().Reversed()), 4, 4 } }) {
    // Checks the case itself first, so that a wrong number of points below cannot come from a wire
    // built otherwise than meant.
    ASSERT_EQ (IFCWGTopo_Children (aCase.Wire, TopAbs_EDGE).size(), aCase.Edges);
    IFCWGTopo_DriverRun aRun (aCase.Wire, true);
    const auto aLoop = aRun.Paste<IFCSchema_IfcPolyLoop> (aCase.Wire);
    ASSERT_TRUE (aLoop);
    EXPECT_EQ (aLoop->Polygon.size(), aCase.Points);
    // The points follow the wire, whose vertices are all different.
    std::set<const void*> aDistinct;
    // The points are told apart by the address of their entities, so a vertex written twice
    // through a shared point lowers the count.
    for (const auto& aPoint : aLoop->Polygon) {
      aDistinct.insert (aPoint.get());
    }
    EXPECT_EQ (aDistinct.size(), aCase.Points);
  }
}

// The polygon of a wire runs along the wire from its first listed edge, whichever way its
// edges are listed and used: listed head to tail, out of order, reversed, or through one
// vertex twice.
TEST (IFCWGTopo_Shapes, FacetedWirePointOrder)
{
  // Corners 0-3 of a square, 4-5 of a second triangle at corner 0.
  const gp_Pnt aPoints[] = { gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), gp_Pnt (1, 1, 0),
                             gp_Pnt (0, 1, 0), gp_Pnt (-1, 0, 0), gp_Pnt (-1, -1, 0) };
  // Each corner is one vertex, shared by all edges that meet there. The edges are thus joined by
  // the vertex itself, not merely by equal coordinates.
  std::vector<TopoDS_Vertex> aVertices;
  for (const gp_Pnt& aPoint : aPoints) {
    aVertices.push_back (BRepBuilderAPI_MakeVertex (aPoint).Vertex());
  }
  // An edge from corner a to corner b, made the other way round and used reversed when asked.
  const auto anEdge = [&aVertices] (int a, int b, bool theReversed = false) {
    // An edge made from b to a and then reversed runs from a to b again. The path along the wire
    // is the same; only the underlying direction and the orientation differ.
    if (theReversed) {
      return TopoDS::Edge (BRepBuilderAPI_MakeEdge (aVertices[b], aVertices[a]).Edge().Reversed());
    }
    return BRepBuilderAPI_MakeEdge (aVertices[a], aVertices[b]).Edge();
  };
  struct Case
  {
    const char* Name;
    std::vector<TopoDS_Edge> Edges;
    std::vector<int> Corners;
  };
  // In the case out of order the list goes 0-1, 2-3, 1-2, 3-0, so after corner 1 the walk must
  // pass over the second edge and find the third. In the last case the wire is back at corner 0
  // after three edges; stopping there would give 0, 1, 2 and lose the second triangle, so corner 0
  // is expected twice.
  const Case aCases[] = {
    { "head to tail", { anEdge (0, 1), anEdge (1, 2), anEdge (2, 3), anEdge (3, 0) }, { 0, 1, 2, 3 } },
    { "head to tail from corner 2", { anEdge (2, 3), anEdge (3, 0), anEdge (0, 1), anEdge (1, 2) }, { 2, 3, 0, 1 } },
    { "used reversed", { anEdge (0, 1), anEdge (1, 2, true), anEdge (2, 3), anEdge (3, 0, true) }, { 0, 1, 2, 3 } },
    { "out of order", { anEdge (0, 1), anEdge (2, 3), anEdge (1, 2), anEdge (3, 0) }, { 0, 1, 2, 3 } },
    { "through corner 0 twice",
      { anEdge (0, 1), anEdge (1, 2), anEdge (2, 0), anEdge (0, 4), anEdge (4, 5), anEdge (5, 0) },
      { 0, 1, 2, 0, 4, 5 } },
  };
  for (const Case& aCase : aCases) {
    // The plain builder adds the edges as they are listed. BRepBuilderAPI_MakeWire checks how each
    // edge connects to the wire, so it could refuse the lists that are out of order.
    BRep_Builder aBuilder;
    TopoDS_Wire aWire;
    aBuilder.MakeWire (aWire);
    for (const TopoDS_Edge& anEdgeOfWire : aCase.Edges) {
      aBuilder.Add (aWire, anEdgeOfWire);
    }
    IFCWGTopo_DriverRun aRun (aWire, true);
    const auto aLoop = aRun.Paste<IFCSchema_IfcPolyLoop> (aWire);
    ASSERT_TRUE (aLoop) << aCase.Name;
    std::vector<int> aCorners;
    for (const auto& aPoint : aLoop->Polygon) {
      const gp_Pnt aWritten (aPoint->Coordinates[0], aPoint->Coordinates[1], aPoint->Coordinates[2]);
      // Stays -1 for a point that is none of the corners, which makes the comparison below fail.
      // The corners are at least 1 apart, so no more than one lies within 1e-9.
      int aCorner = -1;
      for (int i = 0; i < 6; ++i) {
        if (aWritten.Distance (aPoints[i]) < 1e-9) {
          aCorner = i;
        }
      }
      aCorners.push_back (aCorner);
    }
    EXPECT_EQ (aCorners, aCase.Corners) << aCase.Name;
  }
}

TEST (IFCWGTopo_Shapes, Edges)
{
  const Handle (Geom_Circle) aCircle = new Geom_Circle (gp_Ax2 (gp_Pnt (0, 0, 0), gp_Dir (0, 0, 1)), 5.0);
  // A quarter of the circle, from (5, 0, 0) to (0, 5, 0).
  const TopoDS_Edge anArc = BRepBuilderAPI_MakeEdge (aCircle, 0.0, M_PI / 2).Edge();
  {
    // The edge carries the whole circle, bounded by its vertices.
    IFCWGTopo_DriverRun aRun (anArc, false);
    const auto anEdge = aRun.Paste<IFCSchema_IfcEdgeCurve> (anArc);
    ASSERT_TRUE (anEdge);
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcCircle> (anEdge->EdgeGeometry));
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcVertexPoint> (anEdge->EdgeStart));
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcVertexPoint> (anEdge->EdgeEnd));
    EXPECT_TRUE (anEdge->SameSense);
    EXPECT_TRUE (aRun.Messages().empty());
    const std::string aText = IFCWGGeom_Text (anEdge);
    // The start of the arc is expected as a point of its own, since it is the vertices, not a
    // trimmed curve, that bound the circle.
    EXPECT_NE (aText.find ("IFCCARTESIANPOINT((5.,0.,0.))"), std::string::npos) << aText;
    EXPECT_EQ (IFCWGTopo_Count (aText, "IFCTRIMMEDCURVE"), 0) << aText;
  }
  {
    // Reversed: still along the circle, from the arc's start (SameSense true); the
    // oriented edge of a loop gives the direction.
    IFCWGTopo_DriverRun aRun (anArc, false);
    const auto anEdge = aRun.Paste<IFCSchema_IfcEdgeCurve> (anArc.Reversed());
    ASSERT_TRUE (anEdge);
    EXPECT_TRUE (anEdge->SameSense);
    const auto aStart = boost::dynamic_pointer_cast<IFCSchema_IfcVertexPoint> (anEdge->EdgeStart);
    ASSERT_TRUE (aStart);
    const auto aPoint = boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (aStart->VertexGeometry);
    ASSERT_TRUE (aPoint);
    // Tells the two ends apart: the arc starts at x = 5 and ends at x = 0, so exchanged vertices
    // would show here.
    EXPECT_NEAR (aPoint->Coordinates[0], 5.0, 1e-12);
  }
  {
    // A degenerated edge gives nothing, with information.
    const TopoDS_Shape aSphere = BRepPrimAPI_MakeSphere (1.0).Shape();
    TopoDS_Shape aDegenerated;
    for (const TopoDS_Shape& anEdge : IFCWGTopo_Children (aSphere, TopAbs_EDGE)) {
      // The sphere has degenerated edges at its poles, where a whole side of the surface shrinks
      // to a point. The last one found is used.
      if (BRep_Tool::Degenerated (TopoDS::Edge (anEdge))) {
        aDegenerated = anEdge;
      }
    }
    ASSERT_FALSE (aDegenerated.IsNull());
    IFCWGTopo_DriverRun aRun (aSphere, false);
    EXPECT_FALSE (aRun.Paste<IFCSchema_IfcEdgeCurve> (aDegenerated));
    EXPECT_EQ (aRun.Messages(), (std::vector<std::string> { "Degenerated edge skipped" }));
    // The edge yields nothing, yet this must not count as a failure: a sphere is a sound shape and
    // has such edges by nature.
    EXPECT_EQ (aRun.Generator->FailureCount(), 0u);
  }
  {
    // Faceted: no edge entity and no message.
    IFCWGTopo_DriverRun aRun (anArc, true);
    // The shape is pasted without naming an entity type, so the check covers an item of any kind.
    EXPECT_FALSE (PasteShape (*aRun.Generator, anArc));
    EXPECT_TRUE (aRun.Messages().empty());
  }
  {
    // An edge without 3D curve.
    BRep_Builder aBuilder;
    TopoDS_Edge anEdge;
    // An edge made this way is topology only. The two vertices of the arc are added next, so that
    // the curve is the one thing it lacks and the message can have no other cause.
    aBuilder.MakeEdge (anEdge);
    TopoDS_Vertex aFirst, aLast;
    TopExp::Vertices (anArc, aFirst, aLast);
    aBuilder.Add (anEdge, aFirst);
    aBuilder.Add (anEdge, aLast.Reversed());
    IFCWGTopo_DriverRun aRun (anEdge, false);
    EXPECT_FALSE (PasteShape (*aRun.Generator, anEdge));
    EXPECT_EQ (aRun.Messages(), (std::vector<std::string> { "Edge does not have 3D curve" }));
  }
}

TEST (IFCWGTopo_Shapes, MirroredCylinderFace)
{
  gp_Trsf aMirror;
  // The mirror is the plane through the origin normal to X, so the cylinder about x = 3 ends up
  // about x = -3.
  aMirror.SetMirror (gp_Ax2 (gp_Pnt (0, 0, 0), gp_Dir (1, 0, 0)));
  // With the copy asked for, the mirrored geometry is written into the surface, whose axes become
  // left-handed. An IFC placement is always right-handed and cannot hold such axes.
  const TopoDS_Shape aCylinder =
    BRepBuilderAPI_Transform (BRepPrimAPI_MakeCylinder (gp_Ax2 (gp_Pnt (3, 0, 0), gp_Dir (0, 0, 1)), 1.0, 2.0).Shape(),
                              aMirror, Standard_True)
      .Shape();
  TopoDS_Shape aLateral;
  for (const TopoDS_Shape& aFace : IFCWGTopo_Children (aCylinder, TopAbs_FACE)) {
    if (BRep_Tool::Surface (TopoDS::Face (aFace))->IsKind (STANDARD_TYPE (Geom_CylindricalSurface))) {
      aLateral = aFace;
    }
  }
  ASSERT_FALSE (aLateral.IsNull());
  IFCWGTopo_DriverRun aRun (aCylinder, false);
  const auto aFace = aRun.Paste<IFCSchema_IfcAdvancedFace> (aLateral);
  ASSERT_TRUE (aFace);
  // The flag belongs to the surface as written, with right-handed axes. Its normal points away
  // from the axis, as does the outer side of this face of a solid cylinder, hence true.
  EXPECT_TRUE (aFace->SameSense);
  const std::vector<std::string> aMessages = aRun.Messages();
  // The message is looked for among the others, whose number and order do not matter here.
  EXPECT_NE (std::find (aMessages.begin(), aMessages.end(), "Surface has been preprocessed"), aMessages.end());
}

TEST (IFCWGTopo_Shapes, LoopOfAWholeCylinderStartsOffTheSeam)
{
  // The lateral face of a whole cylinder (the face of a hole too): its loop holds the seam
  // twice and starts at a circle.
  const TopoDS_Shape aTube =
    BRepAlgoAPI_Cut (BRepPrimAPI_MakeCylinder (100.0, 1000.0).Shape(), BRepPrimAPI_MakeCylinder (80.0, 1000.0).Shape())
      .Shape();
  // Counts the faces that were really examined: the outer one of radius 100 and the wall of the
  // hole of radius 80. Without the count at the end, a tube with no such face would pass.
  int aLaterals = 0;
  for (const TopoDS_Shape& aFace : IFCWGTopo_Children (aTube, TopAbs_FACE)) {
    if (!BRep_Tool::Surface (TopoDS::Face (aFace))->IsKind (STANDARD_TYPE (Geom_CylindricalSurface))) {
      continue;
    }
    ++aLaterals;
    IFCWGTopo_DriverRun aRun (aTube, false);
    const auto anAdvanced = aRun.Paste<IFCSchema_IfcAdvancedFace> (aFace);
    ASSERT_TRUE (anAdvanced);
    ASSERT_EQ (anAdvanced->Bounds.size(), 1u);
    const auto aLoop = boost::dynamic_pointer_cast<IFCSchema_IfcEdgeLoop> (anAdvanced->Bounds[0]->Bound);
    ASSERT_TRUE (aLoop);
    // The circle at each end and the seam, which is passed once up and once down, make four.
    ASSERT_EQ (aLoop->EdgeList.size(), 4u);
    // Both passes of the seam refer to the same edge entity, so comparing addresses finds it. A
    // first edge used only once is therefore not the seam, and the geometry checked below confirms
    // that it is a circle.
    const auto* aFirst = aLoop->EdgeList[0]->EdgeElement.get();
    int aUses = 0;
    for (const auto& anEdge : aLoop->EdgeList) {
      aUses += anEdge->EdgeElement.get() == aFirst ? 1 : 0;
    }
    EXPECT_EQ (aUses, 1);
    const auto aCurve = boost::dynamic_pointer_cast<IFCSchema_IfcEdgeCurve> (aLoop->EdgeList[0]->EdgeElement);
    ASSERT_TRUE (aCurve);
    EXPECT_TRUE (boost::dynamic_pointer_cast<IFCSchema_IfcCircle> (aCurve->EdgeGeometry));
  }
  EXPECT_EQ (aLaterals, 2);
}
