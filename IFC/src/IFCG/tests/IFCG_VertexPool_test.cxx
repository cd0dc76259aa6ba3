/*
 * Checks how a generator context lets nearby points share one vertex, along with the integer grid
 * keys and the edge keys. FindOrMakeVertex looks among the vertices pooled by earlier calls, so
 * the order of the points decides the result. The edge key test takes its vertices from the same
 * pool, because edges are looked up by the identity of their end vertices. Each test case makes
 * its own context and so starts with an empty pool.
 */
#include <IFCG_GeneratorContext.hxx>

#include <IFC_ReaderParametersImpl.hxx>

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace mirol {
namespace {

using internal::IFCG_GeneratorContext;
using internal::IFCG_GridKey;
using internal::MakeGridKey;

TEST (IFCG_VertexPool, PointsShareVerticesByProximity)
{
  const double aNaN = std::numeric_limits<double>::quiet_NaN();
  const double anInf = std::numeric_limits<double>::infinity();
  // Two points share a vertex when they are less than 0.0001 apart, which is also the size of a
  // grid cell; exactly 0.0001 is too far. Points in neighbouring cells have to be found too: -2e-5
  // lies in cell -1 and 3e-5 in cell 0, only 5e-5 apart.
  struct Case
  {
    const char* Name;
    std::vector<gp_Pnt> Points;
    std::vector<int> Vertices; //!< which of the vertices made so far each point gets; -1 none
  };
  // The nearest vertex does not always win. In the search order case the last point is 9e-5 from
  // the first vertex and 2e-5 from the second, and still gets the first. In the chain case 6e-5
  // joins the vertex at 0 and is not pooled itself, so 1.2e-4 is compared with 0 alone and gets a
  // new vertex. Of the huge coordinates 1e14 is refused and 9.9e13 accepted.
  const Case aCases[] = {
    { "either side of a cell boundary", { gp_Pnt (-2e-5, 0, 0), gp_Pnt (3e-5, 0, 0) }, { 0, 0 } },
    { "exactly the threshold apart", { gp_Pnt (0, 0, 0), gp_Pnt (0.0001, 0, 0) }, { 0, 1 } },
    { "negative coordinates", { gp_Pnt (-5e-5, -5e-5, -5e-5), gp_Pnt (-1.4e-4, -5e-5, -5e-5) }, { 0, 0 } },
    { "first cell in search order wins", { gp_Pnt (-4e-5, 0, 0), gp_Pnt (7e-5, 0, 0), gp_Pnt (5e-5, 0, 0) }, { 0, 1, 0 } },
    { "same cell, first pooled wins",
      { gp_Pnt (1 + 1e-6, 1 + 1e-6, 1), gp_Pnt (1 + 9.9e-5, 1 + 9.9e-5, 1), gp_Pnt (1 + 5.5e-5, 1 + 5.5e-5, 1) },
      { 0, 1, 0 } },
    { "compared with pooled points only", { gp_Pnt (0, 0, 0), gp_Pnt (6e-5, 0, 0), gp_Pnt (1.2e-4, 0, 0) }, { 0, 0, 1 } },
    { "non-finite coordinates", { gp_Pnt (aNaN, 0, 0), gp_Pnt (0, anInf, 0), gp_Pnt (0, 0, -anInf), gp_Pnt (1, 2, 3) },
      { -1, -1, -1, 0 } },
    { "huge coordinates", { gp_Pnt (1e15, 0, 0), gp_Pnt (0, 0, -1e15), gp_Pnt (1e14, 0, 0), gp_Pnt (9.9e13, 0, 0) },
      { -1, -1, -1, 0 } },
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    IFCG_GeneratorContext aContext (std::make_shared<internal::IFC_ReaderParametersImpl>(), 1e-7);
    std::vector<TopoDS_Shape> aMade;
    std::vector<Handle (TopoDS_HShape)> aHandles;
    for (std::size_t i = 0; i < aCase.Points.size(); ++i) {
      // Starts as a real handle, so the null check below proves that a refused point clears it.
      Handle (TopoDS_HShape) anOut = new TopoDS_HShape();
      Handle (TopoDS_HShape)& aReturned = aContext.FindOrMakeVertex (anOut, aCase.Points[i]);
      EXPECT_EQ (&aReturned, &anOut);
      const int anExpected = aCase.Vertices[i];
      if (anExpected < 0) {
        EXPECT_TRUE (anOut.IsNull()) << i;
        continue;
      }
      ASSERT_FALSE (anOut.IsNull()) << i;
      for (const Handle (TopoDS_HShape)& anEarlier : aHandles) {
        EXPECT_NE (anEarlier, anOut); // a new wrapper for every call
      }
      aHandles.push_back (anOut);
      const TopoDS_Shape& aVertex = anOut->Shape();
      ASSERT_EQ (aVertex.ShapeType(), TopAbs_VERTEX);
      // An expected number equal to the count made so far stands for a new vertex, which must lie
      // exactly on its point. A smaller one must be the same shape as that earlier vertex.
      if (anExpected == static_cast<int> (aMade.size())) {
        aMade.push_back (aVertex);
        EXPECT_TRUE (BRep_Tool::Pnt (TopoDS::Vertex (aVertex)).IsEqual (aCase.Points[i], 0.0));
      } else {
        ASSERT_LT (anExpected, static_cast<int> (aMade.size()));
        EXPECT_TRUE (aVertex.IsSame (aMade[anExpected])) << i;
      }
    }
    // Neither shared nor refused points may add to the pool.
    EXPECT_EQ (aContext.PoolEntries().size(), aMade.size());
  }
}

TEST (IFCG_VertexPool, GridKeys)
{
  struct Case
  {
    gp_Pnt Point;
    IFCG_GridKey Key;
  };
  const double aNaN = std::numeric_limits<double>::quiet_NaN();
  // Each coordinate is divided by the cell size and rounded down, not towards zero: -5e-5 / 0.0001
  // = -0.5 gives -1, and 2.5 gives 2. Values beyond the 64-bit range stop at its ends, and NaN
  // gives 0.
  const Case aCases[] = {
    { gp_Pnt (0, 0, 0), { 0, 0, 0 } },
    { gp_Pnt (-5e-5, 5e-5, 1.5e-4), { -1, 0, 1 } },
    { gp_Pnt (1.0, -1.0, 0.00025), { 10000, -10000, 2 } },
    { gp_Pnt (9.9e13, -9.9e13, 0), { 990000000000000000, -990000000000000000, 0 } },
    { gp_Pnt (1e300, -1e300, aNaN), { std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(), 0 } },
  };
  for (const Case& aCase : aCases) {
    const IFCG_GridKey aKey = MakeGridKey (aCase.Point, gp_Pnt (0, 0, 0), 0.0001);
    EXPECT_EQ (aKey.X, aCase.Key.X);
    EXPECT_EQ (aKey.Y, aCase.Key.Y);
    EXPECT_EQ (aKey.Z, aCase.Key.Z);
  }
  // The origin is subtracted before the division: (1 - 0) / 0.5 = 2 and (1 - 2) / 0.5 = -2.
  const IFCG_GridKey aShifted = MakeGridKey (gp_Pnt (1, 1, 1), gp_Pnt (1, 0, 2), 0.5);
  EXPECT_EQ (aShifted.X, 0);
  EXPECT_EQ (aShifted.Y, 2);
  EXPECT_EQ (aShifted.Z, -2);
}

TEST (IFCG_VertexPool, EdgeMapKeysAreUnorderedPairs)
{
  IFCG_GeneratorContext aContext (std::make_shared<internal::IFC_ReaderParametersImpl>(), 1e-7);
  Handle (TopoDS_HShape) a, b, c;
  aContext.FindOrMakeVertex (a, gp_Pnt (0, 0, 0));
  aContext.FindOrMakeVertex (b, gp_Pnt (1, 0, 0));
  aContext.FindOrMakeVertex (c, gp_Pnt (0, 1, 0));
  const TopoDS_Vertex va = TopoDS::Vertex (a->Shape()), vb = TopoDS::Vertex (b->Shape()), vc = TopoDS::Vertex (c->Shape());
  internal::IFCG_EdgeMap& aMap = aContext.EdgeMap();
  // The edge is left null, as only the key matters here.
  aMap.emplace (internal::IFCG_EdgeKey (va, vb), TopoDS_Edge());
  EXPECT_EQ (aMap.count (internal::IFCG_EdgeKey (vb, va)), 1u);
  // Reversing a vertex changes its orientation but not the shape it refers to, so the key must
  // stay equal.
  EXPECT_EQ (aMap.count (internal::IFCG_EdgeKey (TopoDS::Vertex (va.Reversed()), vb)), 1u);
  EXPECT_EQ (aMap.count (internal::IFCG_EdgeKey (va, vc)), 0u);
  const internal::IFCG_EdgeKeyHash aHash;
  // A hashed map needs equal keys to have equal hashes; a hash that depended on the order of the
  // ends would miss edges stored the other way round.
  EXPECT_EQ (aHash (internal::IFCG_EdgeKey (va, vb)), aHash (internal::IFCG_EdgeKey (vb, va)));
}

}
}
