/*
 * Checks the unwrapping of nested compounds, the test for closed shells and the building of edges
 * from a curve and two vertices. Small helpers make the input shapes, and tables of named cases
 * hold the expected answers. Results are judged by independent means, such as the length or volume
 * that the global properties give, and by whether the given shapes are still shared and unchanged.
 */
#include <Algo_Edge.hxx>
#include <Algo_Shape.hxx>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <TopExp_Explorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace mirol {
namespace {

using internal::Algo_Edge;
using internal::Algo_Shape;

TopLoc_Location Translation (double x, double y, double z)
{
  gp_Trsf aTrsf;
  aTrsf.SetTranslation (gp_Vec (x, y, z));
  return TopLoc_Location (aTrsf);
}

TEST (Algo_Shape, TrySimplify)
{
  // A null shape goes in and comes out as null, without an exception.
  EXPECT_TRUE (Algo_Shape::TrySimplify (TopoDS_Shape()).IsNull());

  BRep_Builder aBuilder;
  TopoDS_Compound anEmpty;
  aBuilder.MakeCompound (anEmpty);
  const TopoDS_Shape aSimpleEmpty = Algo_Shape::TrySimplify (anEmpty);
  // With nothing inside to unwrap to, the compound itself is the answer.
  EXPECT_TRUE (aSimpleEmpty.IsEqual (anEmpty));

  // A solid in a compound in a compound, each with a location; the outer one reversed.
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (1.0, 2.0, 3.0).Shape().Moved (Translation (0, 0, 100));
  TopoDS_Compound anInner, anOuter;
  aBuilder.MakeCompound (anInner);
  aBuilder.Add (anInner, aBox);
  aBuilder.MakeCompound (anOuter);
  aBuilder.Add (anOuter, anInner.Moved (Translation (0, 10, 0)));
  const TopoDS_Shape aNested = anOuter.Moved (Translation (1000, 0, 0)).Reversed();
  const TopoDS_Shape aSolid = Algo_Shape::TrySimplify (aNested);
  ASSERT_EQ (aSolid.ShapeType(), TopAbs_SOLID);
  // IsPartner compares the underlying shape only, so it shows that the solid was reused; location
  // and orientation are checked apart.
  EXPECT_TRUE (aSolid.IsPartner (aBox));
  EXPECT_EQ (aSolid.Orientation(), TopAbs_REVERSED);
  // The three locations must be composed, not dropped with their compounds: 1000 from the outer,
  // 10 from the inner and 100 from the box give (1000, 10, 100).
  const gp_XYZ aMoved = aSolid.Location().Transformation().TranslationPart();
  EXPECT_TRUE (aMoved.IsEqual (gp_XYZ (1000, 10, 100), 1e-12));
  GProp_GProps aProps;
  // The solid came out reversed and would give -6, so it is measured as forward. Its centre is the
  // box's own (0.5, 1, 1.5) plus the translation.
  BRepGProp::VolumeProperties (aSolid.Oriented (TopAbs_FORWARD), aProps);
  EXPECT_NEAR (aProps.Mass(), 6.0, 1e-9);
  EXPECT_TRUE (aProps.CentreOfMass().IsEqual (gp_Pnt (1000.5, 11, 101.5), 1e-9));

  TopoDS_Compound aPair;
  aBuilder.MakeCompound (aPair);
  aBuilder.Add (aPair, aBox);
  aBuilder.Add (aPair, BRepPrimAPI_MakeBox (1.0, 1.0, 1.0).Shape());
  // Two children cannot be reduced to one, so the pair is returned as given, as is a shape that is
  // no compound.
  EXPECT_TRUE (Algo_Shape::TrySimplify (aPair).IsEqual (aPair));
  EXPECT_TRUE (Algo_Shape::TrySimplify (aBox).IsEqual (aBox));
}

TopoDS_Vertex Vertex (double x, double y, double z)
{
  return BRepBuilderAPI_MakeVertex (gp_Pnt (x, y, z));
}

//! The first shell of theShape, without the faces that theSkip selects (by position).
TopoDS_Shell ShellOf (const TopoDS_Shape& theShape, int theSkip = 0)
{
  // The faces go into a new shell that nothing here marks as closed, so the answer has to come
  // from the faces and their edges.
  BRep_Builder aBuilder;
  TopoDS_Shell aShell;
  aBuilder.MakeShell (aShell);
  int anIndex = 0;
  for (TopExp_Explorer aFaces (theShape, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
    // Positions count from 1, so the default of 0 skips nothing.
    if (++anIndex != theSkip) {
      aBuilder.Add (aShell, aFaces.Current());
    }
  }
  return aShell;
}

TEST (Algo_Shape, IsClosed)
{
  const TopoDS_Shape aBox = BRepPrimAPI_MakeBox (1, 2, 3).Shape();
  const TopoDS_Shape aCylinder = BRepPrimAPI_MakeCylinder (1, 2).Shape(); // lateral face with a seam first
  const TopoDS_Shape aSphere = BRepPrimAPI_MakeSphere (1).Shape();        // seam and two degenerated edges
  struct Case
  {
    const char* Name;
    TopoDS_Shell Shell;
    bool Closed;
  };
  // The lateral face alone comes from skipping position 2 twice: first the top goes, then the
  // bottom, which has moved up to its place. Its seam is used twice by the one face, but each
  // circle only once, so it is open. The empty shell is not null; it merely has no faces, since a
  // vertex holds none.
  const Case aCases[] = {
    { "box", ShellOf (aBox), true },
    { "box without a face", ShellOf (aBox, 3), false },
    { "cylinder", ShellOf (aCylinder), true },
    { "cylinder without its top", ShellOf (aCylinder, 2), false },
    { "cylinder lateral face only", ShellOf (ShellOf (aCylinder, 2), 2), false },
    { "sphere", ShellOf (aSphere), true },
    { "empty", ShellOf (BRepBuilderAPI_MakeVertex (gp_Pnt (0, 0, 0)).Shape()), false },
  };
  for (const Case& aCase : aCases) {
    EXPECT_EQ (Algo_Shape::IsClosed (aCase.Shell), aCase.Closed) << aCase.Name;
  }
  // Located and reversed shells are judged alike.
  EXPECT_TRUE (Algo_Shape::IsClosed (TopoDS::Shell (ShellOf (aBox).Moved (Translation (5, 0, 0)).Reversed())));
  EXPECT_FALSE (Algo_Shape::IsClosed (TopoDS_Shell()));
}

double Length (const TopoDS_Edge& theEdge)
{
  GProp_GProps aProps;
  BRepGProp::LinearProperties (theEdge, aProps);
  return aProps.Mass();
}

TEST (Algo_Edge, MakeEdge)
{
  const Handle (Geom_Curve) aLine = new Geom_Line (gp_Pnt (0, 0, 0), gp_Dir (1, 0, 0));
  const Handle (Geom_Curve) aCircle = new Geom_Circle (gp_Ax2 (gp_Pnt (0, 0, 0), gp_Dir (0, 0, 1)), 10.0);
  // The widest possible range stands for "no parameters given": the ends must then be found from
  // the vertices.
  const std::pair<double, double> aProject (-DBL_MAX, DBL_MAX);
  // One vertex used for both ends asks for the whole circle, 2 * pi * 10 in length.
  const TopoDS_Vertex aClosed = Vertex (10, 0, 0);
  struct Case
  {
    const char* Name;
    Handle (Geom_Curve) Curve;
    TopoDS_Vertex V1, V2;
    std::pair<double, double> Params;
    bool Reversed;
    double Length; //!< 0: no edge
  };
  // A new vertex has a tolerance of 1e-7, so 1e-8 off the curve is accepted and 1 off is not. An
  // end before the start is refused on a line, but a circle goes on by a period: from pi/2 to 2 *
  // pi is 3/2 pi, times 10 gives 15 pi. With the reversed flag the curve is followed from V2 to
  // V1, here from 0 to pi/2, which gives 5 pi.
  const Case aCases[] = {
    { "line, vertices on", aLine, Vertex (0, 0, 0), Vertex (5, 0, 0), aProject, false, 5.0 },
    { "line, vertex 1e-8 off", aLine, Vertex (0, 0, 0), Vertex (5, 1e-8, 0), aProject, false, 5.0 },
    { "line, vertex far off", aLine, Vertex (0, 0, 0), Vertex (5, 1, 0), aProject, false, 0.0 },
    { "line, reversed", aLine, Vertex (5, 0, 0), Vertex (0, 0, 0), aProject, true, 5.0 },
    { "line, end before start", aLine, Vertex (5, 0, 0), Vertex (0, 0, 0), aProject, false, 0.0 },
    { "line, given parameters", aLine, Vertex (1, 0, 0), Vertex (4, 0, 0), { 1.0, 4.0 }, false, 3.0 },
    { "circle, vertices on", aCircle, Vertex (10, 0, 0), Vertex (0, 10, 0), aProject, false, 5.0 * M_PI },
    { "circle, end above start by a period", aCircle, Vertex (0, 10, 0), Vertex (10, 0, 0), aProject, false, 15.0 * M_PI },
    { "circle, reversed", aCircle, Vertex (0, 10, 0), Vertex (10, 0, 0), aProject, true, 5.0 * M_PI },
    { "circle, one vertex", aCircle, aClosed, aClosed, aProject, false, 20.0 * M_PI },
    { "circle, vertex 1e-8 off", aCircle, Vertex (10 + 1e-8, 0, 0), Vertex (0, 10, 0), aProject, false, 5.0 * M_PI },
    { "circle, vertex far off", aCircle, Vertex (11, 0, 0), Vertex (0, 10, 0), aProject, false, 0.0 },
    { "null curve", Handle (Geom_Curve)(), Vertex (0, 0, 0), Vertex (5, 0, 0), aProject, false, 0.0 },
    { "null vertex", aLine, TopoDS_Vertex(), Vertex (5, 0, 0), aProject, false, 0.0 },
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    // Read before the call, to be compared after it. Only V1 is null in one of the rows, and
    // Tolerance throws on a null vertex.
    const double aTolerances[2] = { aCase.V1.IsNull() ? 0.0 : BRep_Tool::Tolerance (aCase.V1),
                                    BRep_Tool::Tolerance (aCase.V2) };
    const TopoDS_Edge anEdge = Algo_Edge::MakeEdge (aCase.Curve, { aCase.V1, aCase.V2 }, aCase.Params, aCase.Reversed);
    if (aCase.Length == 0.0) {
      EXPECT_TRUE (anEdge.IsNull());
      continue;
    }
    ASSERT_FALSE (anEdge.IsNull());
    EXPECT_TRUE (Algo_Edge::HasCurve (anEdge));
    EXPECT_TRUE (BRepCheck_Analyzer (anEdge).IsValid());
    EXPECT_NEAR (Length (anEdge), aCase.Length, 1e-7);
    EXPECT_EQ (anEdge.Orientation(), aCase.Reversed ? TopAbs_REVERSED : TopAbs_FORWARD);
    // The edge runs from the first vertex to the second.
    TopoDS_Vertex aFirst, aLast;
    // The last argument takes the edge's orientation into account; without it a reversed edge
    // would give its vertices in the order of the curve.
    TopExp::Vertices (anEdge, aFirst, aLast, Standard_True);
    EXPECT_TRUE (aFirst.IsSame (aCase.V1));
    EXPECT_TRUE (aLast.IsSame (aCase.V2));
    // The vertices given are left as they were: no new point representation, same tolerance.
    for (int i = 0; i < 2; ++i) {
      const TopoDS_Vertex& aVertex = i == 0 ? aCase.V1 : aCase.V2;
      EXPECT_EQ (BRep_Tool::Tolerance (aVertex), aTolerances[i]);
      // Copies of a vertex share one TShape, so anything MakeEdge added to it would be visible
      // through the case's own vertices.
      EXPECT_TRUE (Handle (BRep_TVertex)::DownCast (aVertex.TShape())->Points().IsEmpty());
    }
  }
  // Parameters and direction are left to their defaults.
  EXPECT_FALSE (Algo_Edge::MakeEdge (aLine, Vertex (0, 0, 0), Vertex (2, 0, 0)).IsNull());
}

TEST (Algo_Edge, HasCurve)
{
  EXPECT_FALSE (Algo_Edge::HasCurve (TopoDS_Edge()));
  TopoDS_Edge aBare;
  // An edge that is not null but has no geometry, unlike the one before.
  BRep_Builder().MakeEdge (aBare);
  EXPECT_FALSE (Algo_Edge::HasCurve (aBare));
  const Handle (Geom_Curve) aLine = new Geom_Line (gp_Pnt (0, 0, 0), gp_Dir (0, 1, 0));
  EXPECT_TRUE (Algo_Edge::HasCurve (Algo_Edge::MakeEdge (aLine, Vertex (0, 0, 0), Vertex (0, 1, 0))));
}

}
}
