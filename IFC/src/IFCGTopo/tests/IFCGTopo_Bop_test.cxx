/*
 * Runs RunBOP and RunCutAll on solids built in the tests and judges the results by volume,
 * validity, sub-shape counts and tolerances. The first tests take single operations: known
 * volumes, the effect of the fuzzy value, and what a failure logs and leaves in the result. The
 * parallel tests take a serial run as reference, condense each result into a Measure with
 * MeasureOf and compare the two with ExpectSame. CheckParallelCuts does this with many threads
 * sharing one tool, while the last test switches on the parallel loops inside a single operation.
 * Cuts by tools that miss are held against BareCut, which drives BRepAlgoAPI_Cut directly.
 */
#include <IFCGTopo_Bop.hxx>

#include "IFCGTopo_TestShapes.hxx"

#include <Algo_Shape.hxx>
#include <Base_Logger.hxx>
#include <Base_LoggerCapture.hxx>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <IFCGTopo_Helper.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

using namespace mirol;
using namespace mirol::internal;
using namespace mirol::internal::testshapes;

TEST (IFCGTopo_Bop, OperationsOnPrimitives)
{
  const TopoDS_Shape aBlock = Box (0, 0, 0, 10, 10, 10);
  // The cylinder runs from z = -1 to z = 11, past both ends of the block, so no cap coincides with
  // a block face. Inside the block it removes pi * 2^2 * 10 = 40 pi.
  const TopoDS_Shape aCylinder =
    BRepPrimAPI_MakeCylinder (gp_Ax2 (gp_Pnt (5, 5, -1), gp_Dir (0, 0, 1)), 2.0, 12.0).Shape();
  const TopoDS_Shape anOther = Box (5, 5, 5, 15, 15, 15);

  TopoDS_Shape aResult;
  ASSERT_TRUE (RunBOP<BRepAlgoAPI_Cut> (aBlock, aCylinder, aResult, 1e-7));
  EXPECT_TRUE (TopoTest_IsValid (aResult));
  EXPECT_NEAR (TopoTest_Volume (aResult), 1000.0 - 40.0 * M_PI, 1e-6 * (1000.0 - 40.0 * M_PI));

  // The boxes overlap from 5 to 10 on each axis, hence 5^3 = 125. The fuse below counts that
  // overlap once: 1000 + 1000 - 125 = 1875.
  ASSERT_TRUE (RunBOP<BRepAlgoAPI_Common> (aBlock, anOther, aResult, 1e-7));
  EXPECT_TRUE (TopoTest_IsValid (aResult));
  EXPECT_NEAR (TopoTest_Volume (aResult), 125.0, 1e-6);

  ASSERT_TRUE (RunBOP<BRepAlgoAPI_Fuse> (aBlock, anOther, aResult, 1e-7));
  EXPECT_TRUE (TopoTest_IsValid (aResult));
  EXPECT_NEAR (TopoTest_Volume (aResult), 2000.0 - 125.0, 1e-6);

  // operands are left as they were
  EXPECT_NEAR (TopoTest_Volume (aBlock), 1000.0, 1e-9);
  // Together with the volume, the face count shows that no operation has split or replaced the
  // faces of its argument.
  EXPECT_EQ (TopoTest_Count (aBlock, TopAbs_FACE), 6);
}

TEST (IFCGTopo_Bop, FuzzyValueSwallowsSliver)
{
  // The tool's top face lies 5e-5 below the block's top face.
  const TopoDS_Shape aBlock = Box (0, 0, 0, 10, 10, 10);
  const TopoDS_Shape anExactTool = Box (2, 2, 5, 8, 8, 10);
  // Cutting with this tool leaves a skin 5e-5 thick over the pocket. A fuzzy value of 1e-4 spans
  // that gap, so the two top faces merge and the pocket opens as with the exact tool; 1e-7 does
  // not, so the skin stays.
  const TopoDS_Shape aNearTool = Box (2, 2, 5, 8, 8, 10 - 5e-5);

  TopoDS_Shape anExact, aFuzzy, aSharp;
  ASSERT_TRUE (RunBOP<BRepAlgoAPI_Cut> (aBlock, anExactTool, anExact, 1e-7));
  ASSERT_TRUE (RunBOP<BRepAlgoAPI_Cut> (aBlock, aNearTool, aFuzzy, 1e-4));
  ASSERT_TRUE (RunBOP<BRepAlgoAPI_Cut> (aBlock, aNearTool, aSharp, 1e-7));
  EXPECT_EQ (TopoTest_Count (aFuzzy, TopAbs_FACE), TopoTest_Count (anExact, TopAbs_FACE));
  // The exact cut has 11 faces: six outer ones, four pocket sides and the pocket floor. With the
  // skin kept, the pocket is a closed cavity with a ceiling of its own, which makes 12.
  EXPECT_GT (TopoTest_Count (aSharp, TopAbs_FACE), TopoTest_Count (anExact, TopAbs_FACE));
  EXPECT_TRUE (TopoTest_IsValid (aFuzzy));
}

TEST (IFCGTopo_Bop, FailureLogsOneLevel4LineWhenAccepted)
{
  const TopoDS_Shape aBlock = Box (0, 0, 0, 10, 10, 10);
  const TopoDS_Shape aKept = Box (0, 0, 0, 1, 1, 1);
  {
    Base_LoggerLevelGuard aLevel (Base_Logger::Failure);
    Base_LoggerCapture aCapture;
    // The result starts as a known shape so that the check below can tell an untouched output from
    // one that was reset or overwritten by the failing call.
    TopoDS_Shape aResult = aKept;
    EXPECT_FALSE (RunBOP<BRepAlgoAPI_Fuse> (aBlock, TopoDS_Shape(), aResult, 1e-7));
    EXPECT_TRUE (aResult.IsSame (aKept));
    const std::vector<Base_LoggerCapture::Line> aLines = aCapture.Lines();
    // An assertion that ends the test, since the checks below index the first line.
    ASSERT_EQ (aLines.size(), 1u);
    EXPECT_EQ (aLines[0].Level, 4);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The size check after it demands that some reason follows the prefix.
    EXPECT_EQ (aLines[0].Text.rfind ("IFC: BOP failed: ", 0), 0u) << aLines[0].Text;
    EXPECT_GT (aLines[0].Text.size(), std::string ("IFC: BOP failed: ").size());
    EXPECT_NE (aLines[0].Function.find ("RunBOP"), std::string::npos) << aLines[0].Function;
    // The logged function name has to carry the template argument, because that is what tells a
    // reader of the log which operation failed.
    EXPECT_NE (aLines[0].Function.find ("BRepAlgoAPI_Fuse"), std::string::npos) << aLines[0].Function;
    EXPECT_NE (aLines[0].File.find ("IFCGTopo"), std::string::npos);
  }
  {
    // With the threshold raised to Fatal the same kind of failure must stay silent, yet still
    // return false. Here the argument is null rather than the tool, and the result starts null and
    // stays so.
    Base_LoggerLevelGuard aLevel (Base_Logger::Fatal);
    Base_LoggerCapture aCapture;
    TopoDS_Shape aResult;
    EXPECT_FALSE (RunBOP<BRepAlgoAPI_Cut> (TopoDS_Shape(), aBlock, aResult, 1e-7));
    EXPECT_TRUE (aResult.IsNull());
    EXPECT_TRUE (aCapture.Lines().empty());
  }
}

namespace {

// The figures by which two results are taken as equal. Sub-shape identity is left out, since
// separate runs build separate shapes.
struct Measure
{
  double Volume = 0.0;
  int Solids = 0, Faces = 0, Edges = 0, Vertices = 0;
  std::vector<double> Tolerances;
};

Measure MeasureOf (const TopoDS_Shape& theShape)
{
  Measure aMeasure;
  aMeasure.Volume = TopoTest_Volume (theShape);
  aMeasure.Solids = TopoTest_Count (theShape, TopAbs_SOLID);
  aMeasure.Faces = TopoTest_Count (theShape, TopAbs_FACE);
  aMeasure.Edges = TopoTest_Count (theShape, TopAbs_EDGE);
  aMeasure.Vertices = TopoTest_Count (theShape, TopAbs_VERTEX);
  aMeasure.Tolerances = Tolerances (theShape);
  return aMeasure;
}

// Volumes may differ by a few units in the last place. Tolerances must match exactly, element by
// element, so a change in their number or order fails as well.
void ExpectSame (const Measure& theSerial, const Measure& theParallel)
{
  EXPECT_DOUBLE_EQ (theParallel.Volume, theSerial.Volume);
  EXPECT_EQ (theParallel.Solids, theSerial.Solids);
  EXPECT_EQ (theParallel.Faces, theSerial.Faces);
  EXPECT_EQ (theParallel.Edges, theSerial.Edges);
  EXPECT_EQ (theParallel.Vertices, theSerial.Vertices);
  EXPECT_EQ (theParallel.Tolerances, theSerial.Tolerances);
}

//! Faces of the tool that carry a tolerance above that of their edges, as tools read from
//! files often do: harmonising the tolerances of a result that shares them has work to do.
void LoosenFaces (const TopoDS_Shape& theTool, double theTolerance)
{
  BRep_Builder aBuilder;
  for (TopExp_Explorer anExp (theTool, TopAbs_FACE); anExp.More(); anExp.Next()) {
    // The builder writes into face data that theTool shares with its copies, so the caller's shape
    // changes despite the const reference. Call this before tolerances are recorded and before
    // threads use the shape.
    aBuilder.UpdateFace (TopoDS::Face (anExp.Current()), theTolerance);
  }
}

// Cuts 16 bodies with one shared tool, first serially for reference, then 50 times each from eight
// threads, and expects equal results and unchanged operands. theUnsplitToolFaces is the number of
// tool faces that must reappear whole in the first body's cut; 0 skips that check.
void CheckParallelCuts (const TopoDS_Shape& theTool, int theUnsplitToolFaces)
{
  constexpr int THE_BODIES = 16;
  std::vector<TopoDS_Shape> aBodies;
  for (int i = 0; i < THE_BODIES; ++i) {
    // The last wall spans z = 1.5 to 11.5, so a tool between z = 3 and z = 7 stays clear of the
    // top and bottom of all 16.
    aBodies.push_back (Box (0, 0, 0.1 * i, 10, 1, 10 + 0.1 * i)); // a wall, shifted up a little each time
  }
  // Recorded before the first cut, so the comparison at the end covers the serial runs as well as
  // the threaded ones.
  const std::vector<double> aToolTolerances = Tolerances (theTool);
  std::vector<std::vector<double>> aBodyTolerances;
  std::vector<Measure> aSerial;
  for (const TopoDS_Shape& aBody : aBodies) {
    aBodyTolerances.push_back (Tolerances (aBody));
    TopoDS_Shape aResult;
    ASSERT_TRUE (RunBOP<BRepAlgoAPI_Cut> (aBody, theTool, aResult, 1e-7));
    ASSERT_TRUE (TopoTest_IsValid (aResult));
    aSerial.push_back (MeasureOf (aResult));
  }
  // the recess keeps faces of the tool whole: same surface, same area
  if (theUnsplitToolFaces > 0) {
    TopoDS_Shape aResult;
    ASSERT_TRUE (RunBOP<BRepAlgoAPI_Cut> (aBodies[0], theTool, aResult, 1e-7));
    int aWhole = 0;
    for (TopExp_Explorer aTool (theTool, TopAbs_FACE); aTool.More(); aTool.Next()) {
      const TopoDS_Face& aToolFace = TopoDS::Face (aTool.Current());
      for (TopExp_Explorer anExp (aResult, TopAbs_FACE); anExp.More(); anExp.Next()) {
        const TopoDS_Face& aFace = TopoDS::Face (anExp.Current());
        // Comparing handles asks for the very same surface object, not merely an equal plane. The
        // area then rules out a trimmed piece of the tool face, which would lie on that same
        // surface.
        aWhole += BRep_Tool::Surface (aFace) == BRep_Tool::Surface (aToolFace)
                      && std::abs (TopoTest_Area (aFace) - TopoTest_Area (aToolFace)) < 1e-9 ? 1 : 0;
      }
    }
    EXPECT_EQ (aWhole, theUnsplitToolFaces);
  }

  constexpr int THE_ROUNDS = 50;
  std::vector<Measure> aParallel (THE_BODIES * THE_ROUNDS);
  // One char per run rather than vector<bool>, whose packed bits would make threads writing
  // neighbouring entries touch the same memory.
  std::vector<char> anOk (THE_BODIES * THE_ROUNDS, 0);
  // plain threads, so that the thread sanitizer follows every access
  std::atomic<int> aNext (0);
  std::vector<std::thread> aThreads;
  for (int t = 0; t < 8; ++t) {
    aThreads.emplace_back ([&] {
      // Each fetch hands out an index once, so no two threads write the same slot and the vectors
      // need no lock. Runs 0 and 16 use the same body, so bodies are shared between threads as
      // well as the tool.
      for (int i = aNext++; i < THE_BODIES * THE_ROUNDS; i = aNext++) {
        TopoDS_Shape aResult;
        anOk[i] = RunBOP<BRepAlgoAPI_Cut> (aBodies[i % THE_BODIES], theTool, aResult, 1e-7);
        if (anOk[i]) {
          aParallel[i] = MeasureOf (aResult);
        }
      }
    });
  }
  // All threads must have finished before their slots are read, and before the locals they
  // captured by reference go away.
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  for (int i = 0; i < THE_BODIES * THE_ROUNDS; ++i) {
    SCOPED_TRACE (i);
    ASSERT_TRUE (anOk[i]);
    ExpectSame (aSerial[i % THE_BODIES], aParallel[i]);
  }
  EXPECT_EQ (Tolerances (theTool), aToolTolerances);
  for (int i = 0; i < THE_BODIES; ++i) {
    EXPECT_EQ (Tolerances (aBodies[i]), aBodyTolerances[i]);
  }
}

}

TEST (IFCGTopo_BopParallel, CutsOfOneThroughOpening)
{
  // The tool spans y = -1 to 2 and passes right through walls that span 0 to 1, so its side faces
  // are trimmed and none is expected whole.
  const TopoDS_Shape aTool = Box (3, -1, 3, 6, 2, 7);
  LoosenFaces (aTool, 1e-5);
  CheckParallelCuts (aTool, 0);
}

TEST (IFCGTopo_BopParallel, CutsOfOneBlindRecess)
{
  // The tool's back face at y = 0.5 lies inside every wall and bounds the recess unsplit.
  const TopoDS_Shape aTool = Box (3, 0.5, 3, 6, 2, 7);
  LoosenFaces (aTool, 1e-5);
  // Only the back face, 3 by 4, survives whole; the four sides are trimmed at y = 1 and the face
  // at y = 2 lies outside the wall.
  CheckParallelCuts (aTool, 1);
}

namespace {

//! The bare non-destructive cut, for comparison.
TopoDS_Shape BareCut (const TopoDS_Shape& theArgument, const TopTools_ListOfShape& theTools, double theFuzzyValue)
{
  BRepAlgoAPI_Cut aCut;
  TopTools_ListOfShape anArguments;
  anArguments.Append (theArgument);
  aCut.SetArguments (anArguments);
  aCut.SetTools (theTools);
  aCut.SetFuzzyValue (theFuzzyValue);
  // Has to be set before Build, so that the operation works on copies where it would otherwise
  // alter its operands.
  aCut.SetNonDestructive (Standard_True);
  aCut.Build();
  return aCut.IsDone() ? aCut.Shape() : TopoDS_Shape();
}

//! The largest tolerance of theShape's sub-shapes once harmonised as the runner does it.
double MaxTolerance (const TopoDS_Shape& theShape)
{
  BRepTools_ReShape aReShape;
  // The changes are recorded in aReShape and take effect only in the shape that Apply returns. The
  // shape needs at least one tolerance, as the maximum is dereferenced.
  BRepLib::UpdateTolerances (theShape, aReShape, Standard_False);
  const std::vector<double> aTolerances = Tolerances (aReShape.Apply (theShape));
  return *std::max_element (aTolerances.begin(), aTolerances.end());
}

//! True when theResult holds theArgument's solids themselves (one at least), in their order.
bool HoldsSolidsOf (const TopoDS_Shape& theResult, const TopoDS_Shape& theArgument)
{
  TopExp_Explorer aResult (theResult, TopAbs_SOLID), anArgument (theArgument, TopAbs_SOLID);
  if (!anArgument.More()) {
    return false;
  }
  for (; aResult.More() && anArgument.More(); aResult.Next(), anArgument.Next()) {
    // IsEqual also compares location and orientation, so a solid that was moved or reversed does
    // not count as kept.
    if (!aResult.Current().IsEqual (anArgument.Current())) {
      return false;
    }
  }
  // Both explorers must run out together; a solid too many or too few on either side fails.
  return !aResult.More() && !anArgument.More();
}

}

// Tools whose boxes lie apart from the argument leave it as the operation would: its solids
// where the operation keeps them (a cut that is then not run), the operation's own answer
// otherwise.
TEST (IFCGTopo_Bop, CutOfToolsThatMissTheArgument)
{
  const TopoDS_Shape aWall = Box (0, 0, 0, 1000, 200, 3000);
  const TopoDS_Shape aFar = Box (2000, 0, 0, 2500, 200, 2000);
  // The gap of 1e-3 lies between the two fuzzy values used with this tool: at 1e-7 it is a miss,
  // at 1e-2 the boxes count as touching.
  const TopoDS_Shape aNear = Box (1000.001, 0, 0, 1500, 200, 2000); // 1e-3 away
  const TopoDS_Shape aThrough = Box (100, -10, 500, 400, 210, 2500);
  gp_Trsf aShift;
  aShift.SetTranslation (gp_Vec (10, 20, 30));
  TopoDS_Shape anInverted;
  {
    BRep_Builder aBuilder;
    TopoDS_Solid aSolid;
    aBuilder.MakeSolid (aSolid);
    // Reversing the shell turns its faces towards the material, so the solid describes the space
    // outside the wall.
    aBuilder.Add (aSolid, TopExp_Explorer (aWall, TopAbs_SHELL).Current().Reversed());
    anInverted = aSolid;
  }
  // One face far above the wall, the material below it.
  const TopoDS_Shape aHalfSpace =
    BRepPrimAPI_MakeHalfSpace (
      BRepBuilderAPI_MakeFace (gp_Pln (gp_Pnt (0, 0, 5000), gp::DZ()), -100, 1100, -100, 300).Face(), gp_Pnt (0, 0, 0))
      .Solid();
  // The half-space case guards against judging by faces alone: its one face is 2000 above the
  // wall's top, yet its material contains the wall.
  const struct
  {
    const char* Name;
    TopoDS_Shape Argument;
    std::vector<TopoDS_Shape> Tools;
    double Fuzzy;
    bool KeepsArgument; //!< the result's solids are the argument's
  } aCases[] = {
    {"far tool", aWall, {aFar}, 1e-7, true},
    {"far tool, moved argument", aWall.Moved (TopLoc_Location (aShift)), {aFar}, 1e-7, true},
    {"two far tools", aWall, {aFar, Box (-900, 0, 0, -100, 200, 100)}, 1e-7, true},
    {"near tool, small fuzzy value", aWall, {aNear}, 1e-7, true},
    {"near tool within the fuzzy value", aWall, {aNear}, 1e-2, false},
    {"far and through tools", aWall, {aFar, aThrough}, 1e-7, false},
    {"reversed argument", aWall.Reversed(), {aFar}, 1e-7, false},
    {"inside-out argument", anInverted, {aFar}, 1e-7, false},
    {"shell argument", TopExp_Explorer (aWall, TopAbs_SHELL).Current(), {aFar}, 1e-7, false},
    {"half-space above the argument that holds it", aWall, {aHalfSpace}, 1e-7, false},
    {"compounds of solids, moved",
     Algo_Shape::MakeCompound ({Algo_Shape::MakeCompound ({aWall, aThrough}), aWall.Moved (TopLoc_Location (aShift))}),
     {aFar},
     1e-7,
     true},
    {"compound of a solid and a face",
     Algo_Shape::MakeCompound ({aWall, TopExp_Explorer (aThrough, TopAbs_FACE).Current()}),
     {aFar},
     1e-7,
     true},
    {"reversed compound", Algo_Shape::MakeCompound ({aWall}).Reversed(), {aFar}, 1e-7, false},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    TopTools_ListOfShape aTools;
    for (const TopoDS_Shape& aTool : aCase.Tools) {
      aTools.Append (aTool);
    }
    const TopoDS_Shape aBare = BareCut (aCase.Argument, aTools, aCase.Fuzzy);
    TopoDS_Shape aResult;
    const bool isCut = RunBOP<BRepAlgoAPI_Cut> (aCase.Argument, aTools, aResult, aCase.Fuzzy);
    // The check gets its own shape variable, so aBare stays what BareCut returned for the
    // comparisons below.
    TopoDS_Shape aBareChecked = aBare;
    const bool isBareValid = !aBare.IsNull() && IFCGTopo_Helper::IsBOPResultValid (aBareChecked);
    // The runner must succeed exactly when the bare cut gives a valid result. Where both fail
    // there is nothing left to compare.
    ASSERT_EQ (isCut, isBareValid);
    if (!isCut) {
      continue;
    }
    EXPECT_EQ (aResult.ShapeType(), aBare.ShapeType());
    EXPECT_EQ (TopoTest_Count (aResult, TopAbs_SOLID), TopoTest_Count (aBare, TopAbs_SOLID));
    EXPECT_EQ (TopoTest_Count (aResult, TopAbs_FACE), TopoTest_Count (aBare, TopAbs_FACE));
    EXPECT_NEAR (TopoTest_Volume (aResult), TopoTest_Volume (aBare), 1e-9 * std::abs (TopoTest_Volume (aBare)));
    // Tests the bare cut, not the runner: it confirms the table's claim about what the operation
    // itself keeps.
    EXPECT_EQ (HoldsSolidsOf (aBare, aCase.Argument), aCase.KeepsArgument);
    const std::vector<double> aTolerances = Tolerances (aResult);
    EXPECT_EQ (*std::max_element (aTolerances.begin(), aTolerances.end()), MaxTolerance (aBare));
  }
  // A null tool fails as the operation does.
  TopoDS_Shape aResult;
  EXPECT_FALSE (RunBOP<BRepAlgoAPI_Cut> (aWall, TopoDS_Shape(), aResult, 1e-7));
}

// The operation and its check with their inner loops on all cores give what they give on one
// thread: a wall cut by all its openings at once, by one, and by one that misses it.
TEST (IFCGTopo_BopParallel, InnerLoopsOnAllCoresGiveTheSerialResult)
{
  const TopoDS_Shape aWall = Box (0, 0, 0, 6000, 200, 3000);
  std::vector<TopoDS_Shape> anOpenings;
  for (int i = 0; i < 5; ++i) {
    // The openings are 800 wide with 300 of wall between them; the last ends at x = 5500 and z =
    // 2600, inside the wall.
    anOpenings.push_back (Box (300 + 1100 * i, -10, 800 + 100 * i, 1100 + 1100 * i, 210, 2200 + 100 * i));
  }
  anOpenings.push_back (Box (5800, 100, -10, 6100, 300, 400)); // a corner notch, overlapping the wall's edge
  // Sized after the notch is added, so that each of the six openings has its fuzzy value.
  const std::vector<double> aFuzzyValues (anOpenings.size(), 1e-5);
  for (int aRound = 0; aRound < 3; ++aRound) {
    SCOPED_TRACE (aRound);
    TopoDS_Shape aSerial, aParallel;
    ASSERT_TRUE (RunCutAll (aWall, anOpenings, aFuzzyValues, aSerial, false));
    ASSERT_TRUE (RunCutAll (aWall, anOpenings, aFuzzyValues, aParallel, true));
    ExpectSame (MeasureOf (aSerial), MeasureOf (aParallel));
    EXPECT_TRUE (TopoTest_IsValid (aParallel));
    // The notch changes the wall; the second box starts at x = 7000, 1000 beyond the wall's end,
    // and so takes the path of a tool that misses.
    for (const TopoDS_Shape& aTool : {anOpenings.back(), Box (7000, 0, 0, 7100, 200, 100)}) {
      ASSERT_TRUE (RunBOP<BRepAlgoAPI_Cut> (aWall, aTool, aSerial, 1e-5, false));
      ASSERT_TRUE (RunBOP<BRepAlgoAPI_Cut> (aWall, aTool, aParallel, 1e-5, true));
      ExpectSame (MeasureOf (aSerial), MeasureOf (aParallel));
    }
  }
}
