// Vertices, edges and loops.
#include "IFCGTopo_TestSupport.hxx"

#include <BRep_Tool.hxx>
#include <GC_MakeSegment.hxx>
#include <Geom_Line.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TopoDS.hxx>

#include <vector>

namespace mirol {
namespace internal {
namespace {

const char* const THE_POINTS_AND_LOOPS = R"(
#1=IFCCARTESIANPOINT((0.,0.,0.));
#2=IFCCARTESIANPOINT((1.,0.,0.));
#3=IFCCARTESIANPOINT((1.,1.,0.));
#4=IFCCARTESIANPOINT((0.,1.,0.));
#5=IFCCARTESIANPOINT((1.,0.,0.));
#6=IFCCARTESIANPOINT((2.,3.));
#7=IFCCARTESIANPOINT(());
#8=IFCCARTESIANPOINT((0.,0.,0.));
#9=IFCCARTESIANPOINT((1.E14,0.,0.));
#10=IFCVERTEXPOINT(#2);
#11=IFCPOLYLOOP((#1,#2,#3));
#12=IFCPOLYLOOP((#1,#3,#4,#5));
#13=IFCPOLYLOOP((#1,#2,#3,#8));
#14=IFCPOLYLOOP((#1,#7,#3));
#15=IFCPOLYLOOP((#1));
)";

TEST (IFCGTopo_Edges, PointsAndVertices)
{
  const TopoTest_Model aModel (THE_POINTS_AND_LOOPS);
  ASSERT_TRUE (aModel.IsRead());
  const auto aGenerator = TopoTest_Generator (10.0);
  Handle(Standard_Transient) aPoint2, aPoint5, aVertex;
  ASSERT_TRUE (PasteEntity (*aGenerator, aModel[2], aPoint2));
  ASSERT_TRUE (PasteEntity (*aGenerator, aModel[5], aPoint5));
  ASSERT_TRUE (PasteEntity (*aGenerator, aModel[10], aVertex));
  // Two points at one place: two result objects holding one pooled vertex.
  EXPECT_NE (aPoint2, aPoint5);
  const TopoDS_Shape aShape2 = Handle(TopoDS_HShape)::DownCast (aPoint2)->Shape();
  EXPECT_TRUE (aShape2.IsSame (Handle(TopoDS_HShape)::DownCast (aPoint5)->Shape()));
  EXPECT_TRUE (BRep_Tool::Pnt (TopoDS::Vertex (aShape2)).IsEqual (gp_Pnt (10, 0, 0), 1e-12));
  // A vertex point: the very result object of its point.
  EXPECT_EQ (aVertex, aPoint2);
  // A 2D point lies in z = 0; an empty coordinate list gives nothing, without a message.
  const TopoDS_Shape aPoint6 = TopoTest_Paste (*aGenerator, aModel[6]);
  ASSERT_FALSE (aPoint6.IsNull());
  EXPECT_TRUE (BRep_Tool::Pnt (TopoDS::Vertex (aPoint6)).IsEqual (gp_Pnt (20, 30, 0), 1e-12));
  EXPECT_TRUE (TopoTest_Paste (*aGenerator, aModel[7]).IsNull());
  // So does a point the pool refuses (1e15 mm).
  EXPECT_TRUE (TopoTest_Paste (*aGenerator, aModel[9]).IsNull());
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "");
}

TEST (IFCGTopo_Edges, PolyLoops)
{
  const TopoTest_Model aModel (THE_POINTS_AND_LOOPS);
  const auto aGenerator = TopoTest_Generator();
  const TopoDS_Shape aTriangle = TopoTest_Paste (*aGenerator, aModel[11]);
  const TopoDS_Shape aQuad = TopoTest_Paste (*aGenerator, aModel[12]);
  ASSERT_FALSE (aTriangle.IsNull());
  ASSERT_FALSE (aQuad.IsNull());
  EXPECT_EQ (aTriangle.ShapeType(), TopAbs_WIRE);
  const std::vector<TopoDS_Edge> aTriangleEdges = TopoTest_EdgesOf (aTriangle);
  const std::vector<TopoDS_Edge> aQuadEdges = TopoTest_EdgesOf (aQuad);
  ASSERT_EQ (aTriangleEdges.size(), 3u);
  // #12 runs 1-3-4-5 and 5 merges with 2: its closing edge 2-1 and its first edge 1-3 are
  // the triangle's edges 1-2 and 3-1, used the other way round.
  ASSERT_EQ (aQuadEdges.size(), 4u);
  EXPECT_TRUE (aQuadEdges[0].IsSame (aTriangleEdges[2]));
  EXPECT_NE (aQuadEdges[0].Orientation(), aTriangleEdges[2].Orientation());
  EXPECT_TRUE (aQuadEdges[3].IsSame (aTriangleEdges[0]));
  EXPECT_NE (aQuadEdges[3].Orientation(), aTriangleEdges[0].Orientation());
  EXPECT_TRUE (BRep_Tool::IsClosed (aQuad));

  // A polygon whose last point repeats its first gets no zero-length closing edge.
  const TopoDS_Shape aRepeated = TopoTest_Paste (*aGenerator, aModel[13]);
  EXPECT_EQ (TopoTest_EdgesOf (aRepeated).size(), 3u);
  // One point: an empty wire.
  const TopoDS_Shape aSingle = TopoTest_Paste (*aGenerator, aModel[15]);
  ASSERT_FALSE (aSingle.IsNull());
  EXPECT_EQ (TopoTest_EdgesOf (aSingle).size(), 0u);
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "");
  // A point without coordinates makes the loop fail.
  EXPECT_TRUE (TopoTest_Paste (*aGenerator, aModel[14]).IsNull());
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "Failed to convert a vertex in polyloop");
}

// Edges on curves; the curves are prepared results.
const char* const THE_EDGES = R"(
#1=IFCCARTESIANPOINT((0.,0.,0.));
#2=IFCCARTESIANPOINT((10.,0.,0.));
#3=IFCVERTEXPOINT(#1);
#4=IFCVERTEXPOINT(#2);
#5=IFCVERTEX();
#6=IFCVERTEXPOINT(#7);
#7=IFCCARTESIANPOINT(());
#8=IFCVERTEXPOINT(#9);
#9=IFCCARTESIANPOINT((5.,5.,0.));
#10=IFCLINE($,$);
#11=IFCCOMPOSITECURVE((),.F.);
#12=IFCLINE($,$);
#13=IFCLINE($,$);
#20=IFCEDGECURVE(#3,#4,#10,.T.);
#21=IFCEDGECURVE(#5,#4,#10,.T.);
#22=IFCEDGECURVE(#3,#4,#11,.T.);
#23=IFCEDGECURVE(#3,#4,#13,.F.);
#24=IFCEDGECURVE(#3,#4,#12,.T.);
#25=IFCEDGECURVE(#3,#4,$,.T.);
#26=IFCEDGECURVE(#6,#4,#10,.T.);
#27=IFCEDGECURVE(#3,#8,#10,.T.);
#30=IFCORIENTEDEDGE(*,*,#20,.F.);
#31=IFCORIENTEDEDGE(*,*,#30,.F.);
#32=IFCORIENTEDEDGE(*,*,#23,.F.);
#33=IFCORIENTEDEDGE(*,*,#24,.T.);
#40=IFCEDGELOOP((#30,#33,#32));
#41=IFCEDGELOOP((#30,#32));
#42=IFCEDGELOOP(());
)";

TEST (IFCGTopo_Edges, EdgesOnCurvesAndEdgeLoops)
{
  const TopoTest_Model aModel (THE_EDGES);
  ASSERT_TRUE (aModel.IsRead());
  const auto aGenerator = TopoTest_Generator();
  const auto anApplier = boost::make_shared<TopoTest_PreparedApplier>();
  anApplier->Prepare (aModel[10], Handle(Geom_Curve) (new Geom_Line (gp_Pnt (0, 0, 0), gp::DX())));
  Handle(TColGeom_HArray1OfCurve) aChain = new TColGeom_HArray1OfCurve (1, 2);
  aChain->SetValue (1, GC_MakeSegment (gp_Pnt (0, 0, 0), gp_Pnt (10, 0, 0)).Value());
  aChain->SetValue (2, GC_MakeSegment (gp_Pnt (10, 0, 0), gp_Pnt (10, 10, 0)).Value());
  anApplier->Prepare (aModel[11], Handle(Standard_Transient) (aChain));
  anApplier->Prepare (aModel[12], Handle(Standard_Transient) (new TColGeom_HArray1OfCurve()));
  anApplier->Prepare (aModel[13], Handle(Geom_Curve) (new Geom_Line (gp_Pnt (10, 0, 0), -gp::DX())));
  TopoTest_Register (*aGenerator, anApplier);

  const TopoDS_Shape anEdge = TopoTest_Paste (*aGenerator, aModel[20]);
  ASSERT_FALSE (anEdge.IsNull());
  EXPECT_EQ (anEdge.Orientation(), TopAbs_FORWARD);
  TopoDS_Vertex aFirst, aLast;
  TopExp::Vertices (TopoDS::Edge (anEdge), aFirst, aLast, true);
  EXPECT_TRUE (aFirst.IsSame (TopoTest_Paste (*aGenerator, aModel[1])));
  EXPECT_TRUE (aLast.IsSame (TopoTest_Paste (*aGenerator, aModel[2])));
  EXPECT_NEAR (TopoTest_Length (anEdge), 10.0, 1e-9);

  // SameSense false, on a line running from EdgeEnd to EdgeStart: the edge still runs
  // from EdgeStart to EdgeEnd.
  const TopoDS_Shape aReversed = TopoTest_Paste (*aGenerator, aModel[23]);
  ASSERT_FALSE (aReversed.IsNull());
  TopExp::Vertices (TopoDS::Edge (aReversed), aFirst, aLast, true);
  EXPECT_TRUE (aFirst.IsSame (TopoTest_Paste (*aGenerator, aModel[1])));
  EXPECT_NEAR (TopoTest_Length (aReversed), 10.0, 1e-9);

  // On an array of curves: the first curve only.
  const TopoDS_Shape anArrayEdge = TopoTest_Paste (*aGenerator, aModel[22]);
  ASSERT_FALSE (anArrayEdge.IsNull());
  EXPECT_NEAR (TopoTest_Length (anArrayEdge), 10.0, 1e-9);

  // Composed orientation: reversed twice is forward.
  const TopoDS_Shape aOnce = TopoTest_Paste (*aGenerator, aModel[30]);
  const TopoDS_Shape aTwice = TopoTest_Paste (*aGenerator, aModel[31]);
  EXPECT_EQ (aOnce.Orientation(), TopAbs_REVERSED);
  EXPECT_EQ (aTwice.Orientation(), TopAbs_FORWARD);
  EXPECT_TRUE (aTwice.IsSame (anEdge));

  const TopoDS_Shape aLoop = TopoTest_Paste (*aGenerator, aModel[41]);
  ASSERT_FALSE (aLoop.IsNull());
  EXPECT_EQ (TopoTest_EdgesOf (aLoop).size(), 2u);
  const TopoDS_Shape anEmptyLoop = TopoTest_Paste (*aGenerator, aModel[42]);
  ASSERT_FALSE (anEmptyLoop.IsNull());
  EXPECT_EQ (TopoTest_EdgesOf (anEmptyLoop).size(), 0u);
  EXPECT_EQ (TopoTest_Messages (*aGenerator), "");

  struct Case
  {
    std::uint64_t Entity;
    const char* Messages;
  };
  const Case aCases[] = {
    {21, "The edge is missing a vertex"},
    {24, "Failed to create 3d curve for IfcEdgeCurve"},
    {25, "Failed to convert the edge curve"},
    {26, "Failed to convert the point of a vertex|Failed to convert the edge vertices"},
    {27, "Failed to project vertices on curve for IfcEdgeCurve"},
    // The whole loop is dropped for its one failing edge; the others converted.
    {40, "Failed to create 3d curve for IfcEdgeCurve|Failed to convert oriented edge|Failed to convert an edge of a loop"},
  };
  for (const Case& aCase : aCases) {
    const auto aCaseGenerator = TopoTest_Generator();
    TopoTest_Register (*aCaseGenerator, anApplier);
    EXPECT_TRUE (TopoTest_Paste (*aCaseGenerator, aModel[aCase.Entity]).IsNull()) << aCase.Entity;
    EXPECT_EQ (TopoTest_Messages (*aCaseGenerator), aCase.Messages) << aCase.Entity;
  }
}

}
}
}
