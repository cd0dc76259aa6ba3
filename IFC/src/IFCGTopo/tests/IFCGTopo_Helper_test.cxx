/*
 * Runs IsBOPResultValid and CopyWithoutSubShape on small hand-built shapes, some of which the OCCT
 * checker reports as invalid. The helper functions assemble shells, faces and edges with
 * BRep_Builder, which adds children without checking the geometry, so such states can be produced
 * directly. The first test sends a table of shapes through IsBOPResultValid, which takes its
 * argument by reference and may replace it, so input and output are compared. The other two pin
 * down when CopyWithoutSubShape returns the same shape, a reduced copy or a null shape.
 */
#include <IFCGTopo_Helper.hxx>

#include "IFCGTopo_TestShapes.hxx"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pln.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

using namespace mirol::internal;
using namespace mirol::internal::testshapes;

namespace {

//! A solid of one shell, marked closed, that holds the faces of theShapes in explorer order,
//! then theExtraFace when there is one.
TopoDS_Shape SolidOfOneShell (std::initializer_list<TopoDS_Shape> theShapes, const TopoDS_Shape& theExtraFace = TopoDS_Shape())
{
  BRep_Builder aBuilder;
  TopoDS_Shell aShell;
  aBuilder.MakeShell (aShell);
  for (const TopoDS_Shape& aShape : theShapes) {
    // The explorer yields each face with the orientation it has inside its parent, and Add keeps
    // it because the new shell is FORWARD, so the faces keep the material side they had.
    for (TopExp_Explorer anExp (aShape, TopAbs_FACE); anExp.More(); anExp.Next()) {
      aBuilder.Add (aShell, anExp.Current());
    }
  }
  if (!theExtraFace.IsNull()) {
    aBuilder.Add (aShell, theExtraFace);
  }
  // Closed is a stored flag that the builder does not derive from the faces, so it has to be set
  // by hand.
  aShell.Closed (Standard_True);
  TopoDS_Solid aSolid;
  aBuilder.MakeSolid (aSolid);
  aBuilder.Add (aSolid, aShell);
  return aSolid;
}

//! A closed box solid whose shell also holds a square face oriented INTERNAL at z = 5.
TopoDS_Shape BoxWithInternalFace()
{
  // The 6 x 6 square spans 2 to 8 in x and y, so at z = 5 it lies strictly inside the 10 x 10 x 10
  // box and shares no edge with the box faces.
  const TopoDS_Shape anInner = BRepBuilderAPI_MakeFace (gp_Pln (gp_Pnt (0, 0, 5), gp_Dir (0, 0, 1)), 2, 8, 2, 8).Shape();
  return SolidOfOneShell ({Box (0, 0, 0, 10, 10, 10)}, anInner.Oriented (TopAbs_INTERNAL));
}

//! One shell holding the faces of two disjoint closed boxes, inside a solid.
TopoDS_Shape SolidWithNotConnectedShell()
{
  // The boxes are 4 apart (x = 1 to x = 5), so no edge links the two groups of faces in the shell.
  return SolidOfOneShell ({Box (0, 0, 0, 1, 1, 1), Box (5, 0, 0, 6, 1, 1)});
}

//! A planar face whose hole crosses its outer boundary, inside a compound with a vertex.
TopoDS_Shape FaceWithIntersectingWires()
{
  const TopoDS_Wire anOuter = BRepBuilderAPI_MakePolygon (gp_Pnt (0, 0, 0), gp_Pnt (10, 0, 0), gp_Pnt (10, 10, 0),
                                                          gp_Pnt (0, 10, 0), Standard_True).Wire();
  // The rectangle runs clockwise, against the outer square, as a hole does. It spans x = 5 to 15,
  // so it crosses the outer side x = 10 at y = 2 and y = 8.
  const TopoDS_Wire anInner = BRepBuilderAPI_MakePolygon (gp_Pnt (5, 2, 0), gp_Pnt (5, 8, 0), gp_Pnt (15, 8, 0),
                                                          gp_Pnt (15, 2, 0), Standard_True).Wire();
  BRepBuilderAPI_MakeFace aMaker (gp_Pln (gp_Pnt (0, 0, 0), gp_Dir (0, 0, 1)), anOuter);
  aMaker.Add (anInner);
  BRep_Builder aBuilder;
  TopoDS_Compound aCompound;
  aBuilder.MakeCompound (aCompound);
  // The face is the compound's single child, so the verdict on the compound depends on this face
  // alone.
  aBuilder.Add (aCompound, aMaker.Face());
  return aCompound;
}

// Tells whether a sub-shape of type theType carries theStatus. The analyzer is initialised again
// on each sub-shape, so its result is looked up with that sub-shape as the root; the first match
// ends the search.
bool FaceStatusesHold (const TopoDS_Shape& theShape, BRepCheck_Status theStatus, TopAbs_ShapeEnum theType)
{
  BRepCheck_Analyzer anAnalyzer (theShape, Standard_True);
  for (TopExp_Explorer anExp (theShape, theType); anExp.More(); anExp.Next()) {
    anAnalyzer.Init (anExp.Current(), Standard_True);
    const Handle (BRepCheck_Result)& aResult = anAnalyzer.Result (anExp.Current());
    for (BRepCheck_ListOfStatus::Iterator anIt (aResult->Status()); anIt.More(); anIt.Next()) {
      if (anIt.Value() == theStatus) {
        return true;
      }
    }
  }
  return false;
}

//! An edge from (0,0,0) to (10,0,0) whose end vertex is oriented INTERNAL instead of REVERSED.
TopoDS_Edge EdgeWithInternalEndVertex (bool theWithThirdVertex)
{
  const TopoDS_Edge anEdge = BRepBuilderAPI_MakeEdge (gp_Pnt (0, 0, 0), gp_Pnt (10, 0, 0)).Edge();
  // EmptyCopied keeps the curve, range and tolerance but drops the vertices, so they can be added
  // back with other orientations without touching anEdge.
  TopoDS_Shape aCopy = anEdge.EmptyCopied();
  BRep_Builder aBuilder;
  for (TopoDS_Iterator anIter (anEdge); anIter.More(); anIter.Next()) {
    const TopoDS_Shape& aVertex = anIter.Value();
    // With false the children become FORWARD and INTERNAL, two in all. With true both ends keep
    // their orientation and the INTERNAL vertex added below makes three.
    if (aVertex.Orientation() == TopAbs_REVERSED && !theWithThirdVertex) {
      aBuilder.Add (aCopy, aVertex.Oriented (TopAbs_INTERNAL));
    } else {
      aBuilder.Add (aCopy, aVertex);
    }
  }
  if (theWithThirdVertex) {
    TopoDS_Vertex aMiddle;
    aBuilder.MakeVertex (aMiddle, gp_Pnt (5, 0, 0), 1e-7);
    aBuilder.Add (aCopy, aMiddle.Oriented (TopAbs_INTERNAL));
  }
  return TopoDS::Edge (aCopy);
}

// Counts direct children by use, without descending: a vertex added twice under different
// orientations counts as two.
int DirectSubShapes (const TopoDS_Shape& theShape)
{
  int aCount = 0;
  for (TopoDS_Iterator anIter (theShape); anIter.More(); anIter.Next()) {
    ++aCount;
  }
  return aCount;
}

}

TEST (IFCGTopo_Helper, IsBOPResultValidCases)
{
  BRep_Builder aBuilder;
  TopoDS_Compound anEmpty, aOneVertex;
  aBuilder.MakeCompound (anEmpty);
  aBuilder.MakeCompound (aOneVertex);
  TopoDS_Vertex aVertex;
  aBuilder.MakeVertex (aVertex, gp_Pnt (1, 2, 3), 1e-7);
  aBuilder.Add (aOneVertex, aVertex);

  const TopoDS_Shape aBox = Box (0, 0, 0, 10, 10, 10);
  // The cutter reaches z = 12, above the box top at 10, so it leaves an open pocket of 6 x 6 x 8 =
  // 288 and a volume of 712.
  const TopoDS_Shape aCut = BRepAlgoAPI_Cut (aBox, Box (2, 2, 2, 8, 8, 12)).Shape();

  struct Case
  {
    std::string Name;
    TopoDS_Shape Shape;
    bool Valid;
    std::function<void (const TopoDS_Shape& theIn, const TopoDS_Shape& theOut)> Check;
  };
  const Case aCases[] = {
    {"null shape", TopoDS_Shape(), false, nullptr},
    {"empty compound", anEmpty, false, nullptr},
    {"compound of one vertex", aOneVertex, false, nullptr},
    {"valid box", aBox, true,
     [] (const TopoDS_Shape& theIn, const TopoDS_Shape& theOut) { EXPECT_TRUE (theOut.IsEqual (theIn)); }},
    {"box minus box", aCut, true,
     [] (const TopoDS_Shape&, const TopoDS_Shape& theOut) {
       EXPECT_NEAR (TopoTest_Volume (theOut), 1000.0 - 6 * 6 * 8, 1e-6);
     }},
    {"solid with an internal face", BoxWithInternalFace(), true,
     [] (const TopoDS_Shape& theIn, const TopoDS_Shape& theOut) {
       // The input still has 6 + 1 faces after the call, so dropping the INTERNAL one must not
       // alter the shape data it shares with the output.
       EXPECT_EQ (TopoTest_Count (theIn, TopAbs_FACE), 7);
       EXPECT_EQ (TopoTest_Count (theOut, TopAbs_FACE), 6);
       EXPECT_EQ (theOut.ShapeType(), TopAbs_SOLID);
       EXPECT_TRUE (TopoTest_IsValid (theOut));
       EXPECT_NEAR (TopoTest_Volume (theOut), 1000.0, 1e-6);
     }},
    {"not connected shell", SolidWithNotConnectedShell(), true,
     [] (const TopoDS_Shape& theIn, const TopoDS_Shape&) {
       // The checker rejects this input, yet the case expects true: a shell that is not connected
       // is tolerated, unlike the crossing wires in the next case.
       EXPECT_FALSE (TopoTest_IsValid (theIn));
       EXPECT_TRUE (FaceStatusesHold (theIn, BRepCheck_NotConnected, TopAbs_SHELL));
     }},
    {"intersecting wires", FaceWithIntersectingWires(), false,
     [] (const TopoDS_Shape& theIn, const TopoDS_Shape&) {
       EXPECT_TRUE (FaceStatusesHold (theIn, BRepCheck_IntersectingWires, TopAbs_FACE));
     }},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    // IsBOPResultValid gets its own handle, so a replaced shape does not overwrite aCase.Shape,
    // which the check receives as input.
    TopoDS_Shape aShape = aCase.Shape;
    EXPECT_EQ (IFCGTopo_Helper::IsBOPResultValid (aShape), aCase.Valid);
    if (aCase.Check) {
      aCase.Check (aCase.Shape, aShape);
    }
  }
}

TEST (IFCGTopo_Helper, EdgeKeepsItsTwoVertices)
{
  // Removing the INTERNAL end vertex would leave one: the edge stays as it is.
  const TopoDS_Edge anEdge = EdgeWithInternalEndVertex (false);
  TopoDS_Vertex anInternal;
  for (TopoDS_Iterator anIter (anEdge); anIter.More(); anIter.Next()) {
    if (anIter.Value().Orientation() == TopAbs_INTERNAL) {
      anInternal = TopoDS::Vertex (anIter.Value());
    }
  }
  ASSERT_FALSE (anInternal.IsNull());
  const TopoDS_Shape aSame = CopyWithoutSubShape (anEdge, anInternal);
  EXPECT_TRUE (aSame.IsEqual (anEdge));
  EXPECT_EQ (DirectSubShapes (aSame), 2);

  BRep_Builder aBuilder;
  TopoDS_Compound aCompound;
  aBuilder.MakeCompound (aCompound);
  aBuilder.Add (aCompound, anEdge);
  TopoDS_Shape aShape = aCompound;
  // The verdict is ignored; what matters is that the clean-up inside the call also leaves the edge
  // its two vertices.
  IFCGTopo_Helper::IsBOPResultValid (aShape);
  TopExp_Explorer anExp (aShape, TopAbs_EDGE);
  ASSERT_TRUE (anExp.More());
  EXPECT_EQ (DirectSubShapes (anExp.Current()), 2);

  // With a third, INTERNAL vertex in the middle, only that one goes.
  const TopoDS_Edge aThree = EdgeWithInternalEndVertex (true);
  ASSERT_EQ (DirectSubShapes (aThree), 3);
  TopoDS_Shape aMiddle;
  for (TopoDS_Iterator anIter (aThree); anIter.More(); anIter.Next()) {
    if (anIter.Value().Orientation() == TopAbs_INTERNAL) {
      aMiddle = anIter.Value();
    }
  }
  const TopoDS_Shape aTwo = CopyWithoutSubShape (aThree, aMiddle);
  EXPECT_EQ (DirectSubShapes (aTwo), 2);
  // A different underlying shape shows that the vertex was removed from a copy and not from aThree
  // itself.
  EXPECT_FALSE (aTwo.IsSame (aThree));
  EXPECT_TRUE (TopoTest_IsValid (aTwo));
}

TEST (IFCGTopo_Helper, CopyWithoutSubShapeDropsOnlyInternalAndExternalUses)
{
  BRep_Builder aBuilder;
  TopoDS_Vertex aVertex;
  aBuilder.MakeVertex (aVertex, gp_Pnt (0, 0, 0), 1e-7);
  // Oriented returns another handle on the same vertex, so both uses are IsSame and differ in
  // orientation alone. Matching by identity only would also remove the FORWARD one.
  const TopoDS_Shape anExternal = aVertex.Oriented (TopAbs_EXTERNAL);

  TopoDS_Compound aLonely;
  aBuilder.MakeCompound (aLonely);
  aBuilder.Add (aLonely, anExternal);
  // Removing the sole child gives a null shape and not an empty compound, so callers have to test
  // for null.
  EXPECT_TRUE (CopyWithoutSubShape (aLonely, anExternal).IsNull());

  TopoDS_Compound aMixed;
  aBuilder.MakeCompound (aMixed);
  aBuilder.Add (aMixed, aVertex);
  aBuilder.Add (aMixed, anExternal);
  const TopoDS_Shape aCopy = CopyWithoutSubShape (aMixed, anExternal);
  // Must be an ASSERT, since the next line reads the iterator's first value without calling More.
  ASSERT_EQ (DirectSubShapes (aCopy), 1);
  EXPECT_EQ (TopoDS_Iterator (aCopy).Value().Orientation(), TopAbs_FORWARD);
  // the parent itself is left as it was
  EXPECT_EQ (DirectSubShapes (aMixed), 2);
}
