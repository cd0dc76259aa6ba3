// An advanced B-rep cube whose twelve edges lie on composite curves running against their
// polylines, each edge shared by two faces; the faces pasted on eight threads, fifty
// times (label "parallel": also run under the thread sanitizer).
#include "../../IFCGTopo/tests/IFCGTopo_TestSupport.hxx"

#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <gp_Pln.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <oneapi/tbb/task_arena.h>

#include <array>
#include <string>
#include <vector>

namespace mirol {
namespace {

using namespace internal;

//! Corner i of the cube of side 2 at (x, y, z) = (i & 1, i & 2, i & 4) scaled.
gp_Pnt Corner (int theIndex)
{
  // Each of the three low bits selects 0 or 2 on one axis, so index 5 (1 + 4) is the corner (2, 0,
  // 2). Corners whose indices differ in one bit are therefore joined by an edge.
  return gp_Pnt (theIndex & 1 ? 2.0 : 0.0, theIndex & 2 ? 2.0 : 0.0, theIndex & 4 ? 2.0 : 0.0);
}

// The STEP text of the solid together with the ranks needed to paste it piece by piece. Faces,
// Planes and PlaneGeometry run in parallel: entry i of each belongs to the same face.
struct Cube
{
  std::string Data;
  std::vector<std::uint64_t> Faces;
  std::vector<std::uint64_t> Planes;
  std::vector<gp_Pln> PlaneGeometry;
  // Must agree with the rank that MakeCube writes for the IFCADVANCEDBREP record.
  std::uint64_t Brep = 2201;
};

// Writes the records in blocks of ranks, one block per kind, with an edge or face number added to
// the block's base. The blocks must not overlap: the oriented edges, for instance, use four ranks
// per face from 1800 and end at 1823, below the loops at 1900.
Cube MakeCube()
{
  Cube aCube;
  std::string& aData = aCube.Data;
  for (int i = 0; i < 8; ++i) {
    const gp_Pnt aP = Corner (i);
    aData += "#" + std::to_string (1000 + i) + "=IFCCARTESIANPOINT((" + std::to_string (aP.X()) + "," +
             std::to_string (aP.Y()) + "," + std::to_string (aP.Z()) + "));";
    aData += "#" + std::to_string (1100 + i) + "=IFCVERTEXPOINT(#" + std::to_string (1000 + i) + ");";
  }
  // Edges between corners that differ in one bit, from the lower to the higher corner; the
  // polyline runs the other way and its composite segment turns it round.
  std::map<std::pair<int, int>, int> anEdges;
  int anEdge = 0;
  for (int i = 0; i < 8; ++i) {
    for (int aBit : {1, 2, 4}) {
      const int j = i | aBit;
      // The bit is already set, so this edge is met from its lower corner instead. Of the 24 pairs
      // of corner and bit, 12 remain.
      if (j == i) {
        continue;
      }
      const std::string e = std::to_string (anEdge);
      aData += "#" + std::to_string (1200 + anEdge) + "=IFCEDGECURVE(#" + std::to_string (1100 + i) + ",#" +
               std::to_string (1100 + j) + ",#" + std::to_string (1300 + anEdge) + ",.T.);";
      aData += "#" + std::to_string (1300 + anEdge) + "=IFCCOMPOSITECURVE((#" + std::to_string (1400 + anEdge) +
               "),.F.);";
      aData += "#" + std::to_string (1400 + anEdge) + "=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.F.,#" +
               std::to_string (1500 + anEdge) + ");";
      aData += "#" + std::to_string (1500 + anEdge) + "=IFCPOLYLINE((#" + std::to_string (1000 + j) + ",#" +
               std::to_string (1000 + i) + "));";
      // The key is (lower, higher), which the face loops rely on when they look the edge up. The
      // number moves on only after the four records above have used it.
      anEdges[{i, j}] = anEdge++;
    }
  }
  // Faces: normal along +-axis a; corners (0,0) (1,0) (1,1) (0,1) in the axes u, v after a
  // give the outward normal +a, the reverse order -a.
  std::string aShell;
  for (int a = 0; a < 3; ++a) {
    // Taking the axes cyclically keeps (u, v, a) right-handed: a = 1 gives u = 2 and v = 0.
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    for (int aSide = 0; aSide < 2; ++aSide) {
      const int f = 2 * a + aSide;
      std::array<int, 4> aCorners;
      const int aUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k) {
        // For a = 0 and aSide = 1 this gives corners 1, 3, 7, 5, which run counter-clockwise seen
        // from +X.
        aCorners[k] = (aSide << a) | (aUV[k][0] << u) | (aUV[k][1] << v);
      }
      if (aSide == 0) {
        // Exchanging the second and fourth corner reverses the loop but keeps its start: 0, 2, 6,
        // 4 becomes 0, 4, 6, 2.
        std::swap (aCorners[1], aCorners[3]);
      }
      std::string aLoop;
      for (int k = 0; k < 4; ++k) {
        const int aFrom = aCorners[k], aTo = aCorners[(k + 1) % 4];
        // Edges are stored from the lower to the higher corner. In the loop 1, 3, 7, 5 the steps
        // 1-3 and 3-7 follow that direction, while 7-5 and 5-1 need orientation .F.
        const bool isForward = aFrom < aTo;
        // Two neighbouring faces find the same edge here, which is what makes them share it. A
        // pair that is no cube edge would throw.
        const int anIndex = anEdges.at ({std::min (aFrom, aTo), std::max (aFrom, aTo)});
        const std::string aRank = std::to_string (1800 + 4 * f + k);
        aData += "#" + aRank + "=IFCORIENTEDEDGE(*,*,#" + std::to_string (1200 + anIndex) + "," +
                 (isForward ? ".T." : ".F.") + ");";
        aLoop += (k ? ",#" : "#") + aRank;
      }
      const std::string F = std::to_string (f);
      aData += "#" + std::to_string (1900 + f) + "=IFCEDGELOOP((" + aLoop + "));";
      aData += "#" + std::to_string (2000 + f) + "=IFCFACEOUTERBOUND(#" + std::to_string (1900 + f) + ",.T.);";
      // The record has no position; the geometry of the plane comes from the matching entry of
      // PlaneGeometry, which the test hands to the prepared applier.
      aData += "#" + std::to_string (1600 + f) + "=IFCPLANE($);";
      aData += "#" + std::to_string (2100 + f) + "=IFCADVANCEDFACE((#" + std::to_string (2000 + f) + "),#" +
               std::to_string (1600 + f) + ",.T.);";
      aShell += (aShell.empty() ? "#" : ",#") + std::to_string (2100 + f);
      aCube.Faces.push_back (2100 + f);
      aCube.Planes.push_back (1600 + f);
      gp_Dir aNormal (a == 0 ? 1 : 0, a == 1 ? 1 : 0, a == 2 ? 1 : 0);
      gp_Pnt anOrigin (0, 0, 0);
      if (aSide == 0) {
        aNormal.Reverse();
      } else {
        // gp_Pnt counts coordinates from 1, hence a + 1; the far plane goes through 2 on its own
        // axis.
        anOrigin.SetCoord (a + 1, 2.0);
      }
      aCube.PlaneGeometry.push_back (gp_Pln (anOrigin, aNormal));
    }
  }
  aData += "#2200=IFCCLOSEDSHELL((" + aShell + "));#2201=IFCADVANCEDBREP(#2200);";
  return aCube;
}

//! What must not differ between runs.
struct Outcome
{
  bool IsValid;
  double Volume;
  int Faces, Edges, Vertices;
  double MaxTolerance;
  std::string Messages;

  // Doubles are compared exactly, so even a difference in the last bit of volume or tolerance
  // between two runs counts as a failure.
  bool operator== (const Outcome& theOther) const
  {
    return IsValid == theOther.IsValid && Volume == theOther.Volume && Faces == theOther.Faces &&
           Edges == theOther.Edges && Vertices == theOther.Vertices && MaxTolerance == theOther.MaxTolerance &&
           Messages == theOther.Messages;
  }
};

// Lets the test framework print both outcomes in readable form when a comparison fails.
std::ostream& operator<< (std::ostream& theStream, const Outcome& theOutcome)
{
  return theStream << "valid " << theOutcome.IsValid << " volume " << theOutcome.Volume << " faces "
                   << theOutcome.Faces << " edges " << theOutcome.Edges << " vertices " << theOutcome.Vertices
                   << " tolerance " << theOutcome.MaxTolerance << " messages '" << theOutcome.Messages << "'";
}

// Without an arena the solid is pasted directly, which gives the serial reference. With one, the
// vertices and then the faces are pasted beforehand into the same generator, and the solid is
// built on what they left there. The figures of the solid are then gathered into an Outcome.
Outcome Convert (const TopoTest_Model& theModel, const Cube& theCube,
                 const boost::shared_ptr<TopoTest_PreparedApplier>& theApplier, tbb::task_arena* theArena)
{
  const auto aGenerator = TopoTest_Generator();
  TopoTest_Register (*aGenerator, theApplier);
  if (theArena != nullptr) {
    // As the B-rep provider does: what fills the unlocked vertex pool first, on this thread;
    // then the faces, with their edges and composite curves, in parallel.
    for (int i = 0; i < 8; ++i) {
      TopoTest_Paste (*aGenerator, theModel[1100 + i]);
    }
    theArena->execute ([&] {
      IFCG_ParallelFor (0, theCube.Faces.size(),
                        [&] (std::size_t i) { TopoTest_Paste (*aGenerator, theModel[theCube.Faces[i]]); });
    });
  }
  // execute has returned by now, so the parallel pastes are finished before the solid is
  // requested.
  const TopoDS_Shape aSolid = TopoTest_Paste (*aGenerator, theModel[theCube.Brep]);
  Outcome anOutcome { TopoTest_IsValid (aSolid),
                      aSolid.IsNull() ? 0.0 : TopoTest_Volume (aSolid),
                      TopoTest_Count (aSolid, TopAbs_FACE),
                      TopoTest_Count (aSolid, TopAbs_EDGE),
                      TopoTest_Count (aSolid, TopAbs_VERTEX),
                      0.0,
                      TopoTest_Messages (*aGenerator) };
  // An edge shared by two faces is visited more than once, which does not matter for a maximum.
  for (TopExp_Explorer anExp (aSolid, TopAbs_EDGE); anExp.More(); anExp.Next()) {
    anOutcome.MaxTolerance = std::max (anOutcome.MaxTolerance, BRep_Tool::Tolerance (TopoDS::Edge (anExp.Current())));
  }
  for (TopExp_Explorer anExp (aSolid, TopAbs_VERTEX); anExp.More(); anExp.Next()) {
    anOutcome.MaxTolerance =
        std::max (anOutcome.MaxTolerance, BRep_Tool::Tolerance (TopoDS::Vertex (anExp.Current())));
  }
  return anOutcome;
}

// The serial outcome is first checked against the known cube: volume 2 x 2 x 2 = 8, with 6 faces,
// 12 edges and 8 vertices, so sharing has worked. The parallel runs are then compared with that
// outcome alone.
TEST (IFCGGeom_CurvesBrepParallel, ReversedCompositeEdgesOfFacesPastedInParallel)
{
  const Cube aCube = MakeCube();
  const TopoTest_Model aModel (aCube.Data);
  ASSERT_TRUE (aModel.IsRead());
  const auto anApplier = boost::make_shared<TopoTest_PreparedApplier>();
  for (std::size_t i = 0; i < aCube.Planes.size(); ++i) {
    // The planes must be prepared before the first conversion, as the records themselves hold no
    // geometry. The same applier then serves the serial and the parallel runs.
    anApplier->Prepare (aModel[aCube.Planes[i]], Handle (Geom_Surface) (new Geom_Plane (aCube.PlaneGeometry[i])));
  }

  const Outcome aSerial = Convert (aModel, aCube, anApplier, nullptr);
  EXPECT_TRUE (aSerial.IsValid);
  EXPECT_NEAR (aSerial.Volume, 8.0, 1e-9);
  EXPECT_EQ (aSerial.Faces, 6);
  EXPECT_EQ (aSerial.Edges, 12);
  EXPECT_EQ (aSerial.Vertices, 8);
  EXPECT_EQ (aSerial.Messages, "");

  tbb::task_arena anArena (8);
  for (int aRun = 0; aRun < 50; ++aRun) {
    EXPECT_EQ (Convert (aModel, aCube, anApplier, &anArena), aSerial) << "run " << aRun;
  }
}

}
}
