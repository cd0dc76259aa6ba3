// Lines, conics, indexed poly curves, trimmed and composite curves, checked through the
// end points and lengths of edges made on the curves.
#include "IFCGGeom_SweptTestSupport.hxx"

#include <IFCGGeom_CurveVisitors.hxx>
#include <IFCGGeom_Curves.hxx>

#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <GeomAPI.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <TColGeom2d_HArray1OfCurve.hxx>
#include <TColGeom_HArray1OfCurve.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pln.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace mirol {
namespace {

using namespace internal;

// Pastes IFC curves of several kinds from STEP text and compares what comes out with points and
// lengths worked out by hand. A SweptFixture holds the model and generator for one piece of text;
// ReadResult turns the untyped result into a Read, whose pieces CheckPieces compares with the
// expected ones. RunCases applies this path to a table and also compares the messages, while the
// remaining tests look at curve objects, index handling, shared parents, cycles and the visitors
// directly. Results in 3D are expected in millimetres and results in 2D in file units, so many
// rows use a length coefficient of 1000 to tell them apart.
constexpr double THE_PI = 3.14159265358979323846;
// Passed as the angle coefficient of files in degrees: a trim parameter of 90 becomes half of pi.
constexpr double THE_DEGREE = THE_PI / 180.0;

//! What a curve result is, read back independently: its kind, and per curve (one for a
//! single curve, one per element for a chain) the end points and the length of an edge
//! made on it (2D curves are put on the XY plane first).
struct Read
{
  // None doubles as the answer for a null result and for a result of a class that ReadResult does
  // not recognise.
  enum Sort { None, Curve, PCurve, Chain, Chain2d };
  Sort Kind = None;
  struct Piece
  {
    gp_Pnt Start, End;
    // Stays at -1 when the curve is unbounded and has no length to measure.
    double Length;
  };
  std::vector<Piece> Pieces;
  // Filled for a single curve but left null for a chain, so a test that wants the class of the
  // curve must check the handle after its DownCast.
  Handle (Geom_Curve) First3d;     //!< the curve of a 3D single result
  Handle (Geom2d_Curve) First2d;   //!< the curve of a 2D single result
};

// Evaluates the curve at both ends of its range and measures an edge built on that same range. The
// length thus comes from integrating along the edge, not from the difference of parameters, which
// would be an angle on a circle.
Read::Piece PieceOf (const Handle (Geom_Curve)& theCurve)
{
  Read::Piece aPiece;
  aPiece.Start = theCurve->Value (theCurve->FirstParameter());
  aPiece.End = theCurve->Value (theCurve->LastParameter());
  aPiece.Length = -1.0;
  if (!Precision::IsInfinite (theCurve->FirstParameter()) && !Precision::IsInfinite (theCurve->LastParameter())) {
    const TopoDS_Edge anEdge = BRepBuilderAPI_MakeEdge (theCurve, theCurve->FirstParameter(), theCurve->LastParameter());
    GProp_GProps aProps;
    BRepGProp::LinearProperties (anEdge, aProps);
    // For linear properties of unit density the mass is the length.
    aPiece.Length = aProps.Mass();
  }
  return aPiece;
}

Read::Piece PieceOf (const Handle (Geom2d_Curve)& theCurve)
{
  // An unbounded line is answered here, before the conversion to 3D: its start is the point at
  // parameter 0, its end is left at the origin and carries no meaning, and the length is -1.
  if (Precision::IsInfinite (theCurve->FirstParameter()) || Precision::IsInfinite (theCurve->LastParameter())) {
    const gp_Pnt2d aStart = theCurve->Value (0.0);
    return Read::Piece { gp_Pnt (aStart.X(), aStart.Y(), 0.0), gp_Pnt(), -1.0 };
  }
  // The XY plane maps (x, y) to (x, y, 0), so expected 2D points can be written as gp_Pnt with z =
  // 0 and checked by the same code as 3D ones.
  return PieceOf (GeomAPI::To3d (theCurve, gp_Pln (gp::XOY())));
}

// Tries the four result classes in turn; a DownCast to the wrong class gives a null handle and
// leads to the next branch. A single curve becomes one piece, and a chain becomes one piece per
// element in the order of the chain. An empty chain therefore keeps its Kind but has no pieces,
// which tells it apart from no result.
Read ReadResult (const Handle (Standard_Transient)& theResult)
{
  Read aRead;
  if (const Handle (BaseGGeom_Curve) aCurve = Handle (BaseGGeom_Curve)::DownCast (theResult)) {
    aRead.Kind = Read::Curve;
    aRead.First3d = aCurve->Curve();
    aRead.Pieces.push_back (PieceOf (aCurve->Curve()));
  } else if (const Handle (BaseGGeom_PCurve) aPCurve = Handle (BaseGGeom_PCurve)::DownCast (theResult)) {
    aRead.Kind = Read::PCurve;
    aRead.First2d = aPCurve->Curve();
    aRead.Pieces.push_back (PieceOf (aPCurve->Curve()));
  } else if (const Handle (TColGeom_HArray1OfCurve) aChain = Handle (TColGeom_HArray1OfCurve)::DownCast (theResult)) {
    aRead.Kind = Read::Chain;
    // Chains are expected to count from 1. The loop still uses the real bounds, so a wrong lower
    // bound is reported without spoiling the remaining checks.
    EXPECT_EQ (aChain->Lower(), 1);
    for (int i = aChain->Lower(); i <= aChain->Upper(); ++i) {
      aRead.Pieces.push_back (PieceOf (aChain->Value (i)));
    }
  } else if (const Handle (TColGeom2d_HArray1OfCurve) aChain2d =
                 Handle (TColGeom2d_HArray1OfCurve)::DownCast (theResult)) {
    aRead.Kind = Read::Chain2d;
    EXPECT_EQ (aChain2d->Lower(), 1);
    for (int i = aChain2d->Lower(); i <= aChain2d->Upper(); ++i) {
      aRead.Pieces.push_back (PieceOf (aChain2d->Value (i)));
    }
  }
  return aRead;
}

//! One expected piece: start, end and length (length < 0: not checked).
struct Expected
{
  gp_Pnt Start, End;
  double Length;
};

// The tolerance is absolute and applies to points and lengths alike, in the units of the result.
// Pieces are compared by position, so their order and direction count: a piece running backwards
// fails on both end points.
void CheckPieces (const Read& theRead, const std::vector<Expected>& theExpected, double theTolerance = 1e-9)
{
  // Must come first, since the loop indexes both lists with the same i. It leaves only this
  // function; the calling test goes on.
  ASSERT_EQ (theRead.Pieces.size(), theExpected.size());
  for (std::size_t i = 0; i < theExpected.size(); ++i) {
    SCOPED_TRACE ("piece " + std::to_string (i + 1));
    const Read::Piece& aPiece = theRead.Pieces[i];
    EXPECT_LT (aPiece.Start.Distance (theExpected[i].Start), theTolerance)
        << aPiece.Start.X() << " " << aPiece.Start.Y() << " " << aPiece.Start.Z();
    EXPECT_LT (aPiece.End.Distance (theExpected[i].End), theTolerance)
        << aPiece.End.X() << " " << aPiece.End.Y() << " " << aPiece.End.Z();
    if (theExpected[i].Length >= 0.0) {
      EXPECT_NEAR (aPiece.Length, theExpected[i].Length, theTolerance);
    }
  }
}

//! A 3D and a 2D standard placement, for the conics of the fixtures.
const std::string THE_PLACEMENTS = "#90=IFCCARTESIANPOINT((0.,0.,0.));#91=IFCAXIS2PLACEMENT3D(#90,$,$);"
                                   "#92=IFCCARTESIANPOINT((0.,0.));#93=IFCAXIS2PLACEMENT2D(#92,$);";

// One row of a table for RunCases. Its text must leave the ranks 90 to 93 free, because they
// belong to the placements that are appended to it.
struct CurveCase
{
  const char* Name;
  std::string Data; //!< records; #1 is pasted; THE_PLACEMENTS are added
  double UnitCoef;
  double AngleCoef;
  Read::Sort Kind;                 //!< None: no result
  std::vector<Expected> Pieces;    //!< checked when there is a result
  std::vector<std::string> Messages; //!< all messages of the generator, "#rank: text"
  // Rows that leave it out are read as IFC4; the rows with IFC2DCOMPOSITECURVE and IFCCURVESEGMENT
  // name the schema that has these entities.
  const char* Schema = "IFC4";
};

// Builds a separate fixture for every row, so that messages and results of one row cannot leak
// into the next. Kind and messages are checked even when no result is expected, which covers rows
// that must fail silently.
void RunCases (const std::vector<CurveCase>& theCases)
{
  for (const CurveCase& aCase : theCases) {
    SCOPED_TRACE (aCase.Name);
    const SweptFixture aFixture (aCase.Data + THE_PLACEMENTS, aCase.UnitCoef, aCase.AngleCoef, aCase.Schema);
    ASSERT_TRUE (aFixture.Model);
    const Handle (Standard_Transient) aResult = aFixture.Paste (1);
    const Read aRead = ReadResult (aResult);
    EXPECT_EQ (aRead.Kind, aCase.Kind);
    // The lists must agree in text, number and order. A row that expects the failure of a basis
    // curve names that message before the one of the curve built on it.
    EXPECT_EQ (IFCGGeom_Messages (*aFixture.Generator), aCase.Messages);
    if (aCase.Kind != Read::None) {
      CheckPieces (aRead, aCase.Pieces);
    }
  }
}

// Reads several curves from one fixture with a length coefficient of 1000. Points and radii in 3D
// must come out multiplied by it, those in 2D untouched; the same radius 2 gives 2000 for the 3D
// circle and 2 for the 2D one.
TEST (IFCGGeom_Curves, LinesAndConics)
{
  const SweptFixture aFixture (
      "#1=IFCLINE(#2,#3);#2=IFCCARTESIANPOINT((1.,2.,3.));#3=IFCVECTOR(#4,2.);#4=IFCDIRECTION((0.,0.,2.));"
      "#5=IFCLINE(#6,#7);#6=IFCCARTESIANPOINT((1.,2.));#7=IFCVECTOR(#8,5.);#8=IFCDIRECTION((3.,4.));"
      "#10=IFCCIRCLE(#93,2.);#11=IFCCIRCLE(#91,2.);"
      "#12=IFCELLIPSE(#91,1.,3.);#13=IFCELLIPSE(#91,3.,1.);#14=IFCELLIPSE(#93,1.,3.);#15=IFCELLIPSE(#91,2.,2.);"
          + THE_PLACEMENTS,
      1000.0);
  // A 3D line in millimetres; its parameter is arc length.
  const Handle (Geom_Line) aLine =
      Handle (Geom_Line)::DownCast (ReadResult (aFixture.Paste (1)).First3d);
  ASSERT_FALSE (aLine.IsNull());
  EXPECT_TRUE (aLine->Position().Location().IsEqual (gp_Pnt (1000, 2000, 3000), 1e-9));
  EXPECT_TRUE (aLine->Position().Direction().IsEqual (gp_Dir (0, 0, 1), 1e-12));
  // Neither the vector's magnitude nor the length of its direction, both 2, enters the parameter:
  // 10 moves the point by 10 mm to z = 3010.
  EXPECT_TRUE (aLine->Value (10.0).IsEqual (gp_Pnt (1000, 2000, 3010), 1e-9));

  // A 2D line stays in file units.
  const Handle (Geom2d_Line) aLine2d = Handle (Geom2d_Line)::DownCast (ReadResult (aFixture.Paste (5)).First2d);
  ASSERT_FALSE (aLine2d.IsNull());
  EXPECT_TRUE (aLine2d->Location().IsEqual (gp_Pnt2d (1, 2), 1e-12));
  // The direction (3, 4) has length 5 and is normalised to (0.6, 0.8).
  EXPECT_NEAR (aLine2d->Direction().X(), 0.6, 1e-12);
  EXPECT_NEAR (aLine2d->Direction().Y(), 0.8, 1e-12);

  const Handle (Geom2d_Circle) aCircle2d = Handle (Geom2d_Circle)::DownCast (ReadResult (aFixture.Paste (10)).First2d);
  ASSERT_FALSE (aCircle2d.IsNull());
  EXPECT_DOUBLE_EQ (aCircle2d->Radius(), 2.0);
  const Handle (Geom_Circle) aCircle = Handle (Geom_Circle)::DownCast (ReadResult (aFixture.Paste (11)).First3d);
  ASSERT_FALSE (aCircle.IsNull());
  EXPECT_DOUBLE_EQ (aCircle->Radius(), 2000.0);

  // SemiAxis2 > SemiAxis1: axes exchanged, the placement turned a quarter turn clockwise.
  const Handle (Geom_Ellipse) anEllipse13 = Handle (Geom_Ellipse)::DownCast (ReadResult (aFixture.Paste (12)).First3d);
  // Open CASCADE requires the major radius to be no smaller than the minor one, so semi-axes 1 and
  // 3 cannot be passed on as they stand. The turned frame keeps the shape: the long axis lies
  // along Y, and (0, -1, 0) cross (1, 0, 0) still gives the normal +Z.
  ASSERT_FALSE (anEllipse13.IsNull());
  EXPECT_DOUBLE_EQ (anEllipse13->MajorRadius(), 3000.0);
  EXPECT_DOUBLE_EQ (anEllipse13->MinorRadius(), 1000.0);
  EXPECT_TRUE (anEllipse13->Position().XDirection().IsEqual (gp_Dir (0, -1, 0), 1e-12));
  EXPECT_TRUE (anEllipse13->Position().YDirection().IsEqual (gp_Dir (1, 0, 0), 1e-12));
  EXPECT_TRUE (anEllipse13->Position().Direction().IsEqual (gp_Dir (0, 0, 1), 1e-12));
  const Handle (Geom_Ellipse) anEllipse31 = Handle (Geom_Ellipse)::DownCast (ReadResult (aFixture.Paste (13)).First3d);
  ASSERT_FALSE (anEllipse31.IsNull());
  EXPECT_DOUBLE_EQ (anEllipse31->MajorRadius(), 3000.0);
  EXPECT_TRUE (anEllipse31->Position().XDirection().IsEqual (gp_Dir (1, 0, 0), 1e-12));
  const Handle (Geom2d_Ellipse) anEllipse2d =
      Handle (Geom2d_Ellipse)::DownCast (ReadResult (aFixture.Paste (14)).First2d);
  ASSERT_FALSE (anEllipse2d.IsNull());
  EXPECT_DOUBLE_EQ (anEllipse2d->MajorRadius(), 3.0);
  EXPECT_TRUE (anEllipse2d->XAxis().Direction().IsEqual (gp_Dir2d (0, -1), 1e-12));
  EXPECT_TRUE (anEllipse2d->YAxis().Direction().IsEqual (gp_Dir2d (1, 0), 1e-12));
  const Handle (Geom_Ellipse) anEllipse22 = Handle (Geom_Ellipse)::DownCast (ReadResult (aFixture.Paste (15)).First3d);
  ASSERT_FALSE (anEllipse22.IsNull());
  // Equal semi-axes are not exchanged, so the X direction stays where the placement put it.
  EXPECT_TRUE (anEllipse22->Position().XDirection().IsEqual (gp_Dir (1, 0, 0), 1e-12));
  EXPECT_TRUE (IFCGGeom_Messages (*aFixture.Generator).empty());
}

// Covers curves that yield no result. A line with an absent or unusable part reports a message of
// its own, whereas a circle or an ellipse without placement is expected to give up without any
// message.
TEST (IFCGGeom_Curves, LineAndConicFailures)
{
  RunCases ({
      {"line without vector", "#1=IFCLINE(#2,$);#2=IFCCARTESIANPOINT((1.,2.,3.));", 1.0, 1.0, Read::None, {},
       {"#1: Invalid line"}},
      {"vector without orientation", "#1=IFCLINE(#2,#3);#2=IFCCARTESIANPOINT((1.,2.,3.));#3=IFCVECTOR($,1.);", 1.0,
       1.0, Read::None, {}, {"#1: Invalid line"}},
      {"2D orientation of zero length",
       "#1=IFCLINE(#2,#3);#2=IFCCARTESIANPOINT((1.,2.));#3=IFCVECTOR(#4,1.);#4=IFCDIRECTION((0.,0.));", 1.0, 1.0,
       Read::None, {}, {"#1: Invalid line"}},
      {"point of one coordinate",
       "#1=IFCLINE(#2,#3);#2=IFCCARTESIANPOINT((1.));#3=IFCVECTOR(#4,1.);#4=IFCDIRECTION((1.,0.));", 1.0, 1.0,
       Read::None, {}, {"#1: Failed to convert line: invalid dimension"}},
      {"circle without placement", "#1=IFCCIRCLE($,1.);", 1.0, 1.0, Read::None, {}, {}},
      {"ellipse without placement", "#1=IFCELLIPSE($,1.,2.);", 1.0, 1.0, Read::None, {}, {}},
  });
  // Negative radii make Open CASCADE refuse the curve: a failure of the curve, no crash.
  for (const char* aData : {"#1=IFCCIRCLE(#91,-1.);", "#1=IFCELLIPSE(#91,2.,-1.);", "#1=IFCCIRCLE(#93,-1.);"}) {
    SCOPED_TRACE (aData);
    const SweptFixture aFixture (aData + THE_PLACEMENTS);
    EXPECT_TRUE (aFixture.Paste (1).IsNull());
    // Exactly one failure is expected for the curve, so the refusal must be neither lost nor
    // reported twice.
    EXPECT_EQ (aFixture.Failures (1).size(), 1u);
  }
}

// The table covers explicit segments, segments implied by the point list, arcs that cannot be
// built and short or absent lists.
TEST (IFCGGeom_Curves, IndexedPolyCurves)
{
  const std::string aPoints3d = "#2=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(2.,1.,0.),(1.,2.,0.)));";
  const std::string aPoints2d = "#2=IFCCARTESIANPOINTLIST2D(((0.,0.),(1.,0.),(2.,1.),(1.,2.)));";
  const double aQuarter = THE_PI / 2.0; // the arc (1,0)-(2,1)-(1,2) is half a circle of radius 1 about (1,1)
  // The half circle has length pi, or 1000 pi in the metre row. In the nearly straight arc the
  // middle point is 0.001 above a chord of 2, which still defines a circle of radius about 500;
  // the arc is longer than its chord by about 8 x 0.001 x 0.001 / (3 x 2) = 1.33e-6. A list with
  // one point gives an empty chain without a message, while an absent or empty list is a failure.
  RunCases ({
      {"line then arc, metres", "#1=IFCINDEXEDPOLYCURVE(#2,(IFCLINEINDEX((1,2)),IFCARCINDEX((2,3,4))),$);" + aPoints3d,
       1000.0, 1.0, Read::Chain,
       {{gp_Pnt (0, 0, 0), gp_Pnt (1000, 0, 0), 1000.0}, {gp_Pnt (1000, 0, 0), gp_Pnt (1000, 2000, 0), 2000.0 * aQuarter}},
       {}},
      {"2D: file units", "#1=IFCINDEXEDPOLYCURVE(#2,(IFCLINEINDEX((1,2)),IFCARCINDEX((2,3,4))),$);" + aPoints2d,
       1000.0, 1.0, Read::Chain2d,
       {{gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), 1.0}, {gp_Pnt (1, 0, 0), gp_Pnt (1, 2, 0), 2.0 * aQuarter}}, {}},
      {"without segments: lines through the points", "#1=IFCINDEXEDPOLYCURVE(#2,$,$);" + aPoints3d, 1.0, 1.0,
       Read::Chain,
       {{gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), 1.0},
        {gp_Pnt (1, 0, 0), gp_Pnt (2, 1, 0), std::sqrt (2.0)},
        {gp_Pnt (2, 1, 0), gp_Pnt (1, 2, 0), std::sqrt (2.0)}},
       {}},
      {"a line index of three points gives two segments", "#1=IFCINDEXEDPOLYCURVE(#2,(IFCLINEINDEX((1,2,3))),$);" + aPoints3d,
       1.0, 1.0, Read::Chain,
       {{gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), 1.0}, {gp_Pnt (1, 0, 0), gp_Pnt (2, 1, 0), std::sqrt (2.0)}}, {}},
      // Degenerate arcs are refused before they are built: the whole curve fails.
      {"3D arc through collinear points",
       "#1=IFCINDEXEDPOLYCURVE(#2,(IFCARCINDEX((1,2,3)),IFCLINEINDEX((3,4))),$);"
       "#2=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(2.,0.,0.),(2.,1.,0.)));",
       1.0, 1.0, Read::None, {}, {"#1: Degenerate arc in indexed poly curve: its points coincide or lie on a line"}},
      {"2D arc back to its start (1,2,1)", "#1=IFCINDEXEDPOLYCURVE(#2,(IFCARCINDEX((1,2,1))),$);" + aPoints2d, 1.0, 1.0,
       Read::None, {}, {"#1: Degenerate arc in indexed poly curve: its points coincide or lie on a line"}},
      {"2D arc with a repeated point (1,1,2)", "#1=IFCINDEXEDPOLYCURVE(#2,(IFCARCINDEX((1,1,2))),$);" + aPoints2d, 1.0,
       1.0, Read::None, {}, {"#1: Degenerate arc in indexed poly curve: its points coincide or lie on a line"}},
      {"2D arc through collinear points after a line",
       "#1=IFCINDEXEDPOLYCURVE(#2,(IFCLINEINDEX((4,1)),IFCARCINDEX((1,2,3))),$);"
       "#2=IFCCARTESIANPOINTLIST2D(((0.,0.),(1.,1.),(2.,2.),(0.,2.)));",
       1.0, 1.0, Read::None, {}, {"#1: Degenerate arc in indexed poly curve: its points coincide or lie on a line"}},
      {"2D arc that is nearly straight but makes a circle",
       "#1=IFCINDEXEDPOLYCURVE(#2,(IFCARCINDEX((1,2,3))),$);#2=IFCCARTESIANPOINTLIST2D(((0.,0.),(1.,0.001),(2.,0.)));",
       1.0, 1.0, Read::Chain2d, {{gp_Pnt (0, 0, 0), gp_Pnt (2, 0, 0), 2.0000013333330666}}, {}},
      {"repeated point: no segment", "#1=IFCINDEXEDPOLYCURVE(#2,(IFCLINEINDEX((1,1,2))),$);" + aPoints2d, 1.0, 1.0,
       Read::Chain2d, {{gp_Pnt (0, 0, 0), gp_Pnt (1, 0, 0), 1.0}}, {}},
      {"short points read 0", "#1=IFCINDEXEDPOLYCURVE(#2,$,$);#2=IFCCARTESIANPOINTLIST3D(((1.),(1.,2.)));", 1.0, 1.0,
       Read::Chain, {{gp_Pnt (1, 0, 0), gp_Pnt (1, 2, 0), 2.0}}, {}},
      {"one point: an empty chain", "#1=IFCINDEXEDPOLYCURVE(#2,$,$);#2=IFCCARTESIANPOINTLIST2D(((1.,2.)));", 1.0, 1.0,
       Read::Chain2d, {}, {}},
      {"no point list", "#1=IFCINDEXEDPOLYCURVE($,$,$);", 1.0, 1.0, Read::None, {},
       {"#1: Less than 2 points in polyline"}},
      {"empty point list", "#1=IFCINDEXEDPOLYCURVE(#2,$,$);#2=IFCCARTESIANPOINTLIST3D(());", 1.0, 1.0, Read::None, {},
       {"#1: Less than 2 points in polyline"}},
      {"points of another class", "#1=IFCINDEXEDPOLYCURVE(#2,$,$);#2=IFCCARTESIANPOINT((0.,0.));", 1.0, 1.0,
       Read::None, {}, {"#1: Less than 2 points in polyline"}},
  });
}

// Differs from the degenerate arcs above: a bad index drops the segment it belongs to and leaves
// the rest of the curve, whereas an arc with valid indices but unusable points fails the whole
// curve.
TEST (IFCGGeom_Curves, IndexedPolyCurveBadIndices)
{
  // Indices outside the list or too few of them make no segment; nothing is read outside
  // the lists (the sanitizer build checks).
  const std::string aPoints = "#2=IFCCARTESIANPOINTLIST2D(((0.,0.),(1.,0.),(1.,1.)));";
  // Indices count from 1 and the list has three points, so 0, -1 and 4 lie outside. In (1,2,4,3)
  // the pair 1-2 makes a segment and the pairs 2-4 and 4-3 are dropped, which leaves one. An arc
  // takes the first three indices, so the 9 in (1,2,3,9) does no harm. 2147483647 is the largest
  // 32-bit signed integer, where adding one would overflow.
  const struct
  {
    const char* Segments;
    std::size_t Count;
  } aCases[] = {
      {"IFCLINEINDEX((0,1))", 0},
      {"IFCLINEINDEX((1,4))", 0},
      {"IFCLINEINDEX((-1,2))", 0},
      {"IFCLINEINDEX((2147483647,1))", 0},
      {"IFCLINEINDEX((1,2,4,3))", 1},
      {"IFCLINEINDEX((1))", 0},
      {"IFCLINEINDEX(())", 0},
      {"IFCARCINDEX((1,2))", 0},
      {"IFCARCINDEX((1,2,4))", 0},
      {"IFCARCINDEX((0,2,3))", 0},
      {"IFCARCINDEX((1,2,3,9))", 1},
      {"IFCLINEINDEX((1,2)),IFCARCINDEX((3)),IFCLINEINDEX((2,3))", 2},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Segments);
    const SweptFixture aFixture ("#1=IFCINDEXEDPOLYCURVE(#2,(" + std::string (aCase.Segments) + "),$);" + aPoints);
    const Read aRead = ReadResult (aFixture.Paste (1));
    // Even with no usable segment the result is a 2D chain, though an empty one, and no message is
    // given.
    EXPECT_EQ (aRead.Kind, Read::Chain2d);
    EXPECT_EQ (aRead.Pieces.size(), aCase.Count);
    EXPECT_TRUE (IFCGGeom_Messages (*aFixture.Generator).empty());
  }
}

// Calls the segment helper directly, without a model. Here the indices count from 0, unlike those
// in the IFC records, and the second member of the collector is the factor applied to the points.
TEST (IFCGGeom_Curves, MakeIndexedLineSegment)
{
  // The second point has no z and reads it as 0. The third differs from it by z alone, so the two
  // are distinct in 3D but coincide in 2D.
  const Base_Vector<Base_Vector<double>> aPoints = {{0.0, 0.0, 0.0}, {3.0, 4.0}, {3.0, 4.0, 5e-8}};
  IFCGGeom_IndexedSegments aCollector { aPoints, 2.0, {} };
  MakeIndexedLineSegment (aCollector, 0, 1); // (0,0,0) to (6,8,0)
  MakeIndexedLineSegment (aCollector, 1, 2); // 1e-7 apart after scaling: nothing
  MakeIndexedLineSegment (aCollector, 0, 3); // outside the list: nothing
  ASSERT_EQ (aCollector.Segments.size(), 1u);
  const Handle (Geom_Curve)& aSegment = aCollector.Segments.front();
  EXPECT_DOUBLE_EQ (aSegment->FirstParameter(), 0.0);
  // The parameter is the scaled length: (3, 4) doubled is (6, 8), at distance 10 from the origin.
  EXPECT_DOUBLE_EQ (aSegment->LastParameter(), 10.0);
  EXPECT_TRUE (aSegment->Value (10.0).IsEqual (gp_Pnt (6, 8, 0), 1e-12));

  IFCGGeom_IndexedSegments2d aCollector2d { aPoints, 1.0, {} };
  // Runs from (3, 4) back to the origin, so the far end at parameter 5 must be (0, 0). This shows
  // that the order of the two indices sets the direction.
  MakeIndexedLineSegment (aCollector2d, 1, 0);
  MakeIndexedLineSegment (aCollector2d, 1, 2); // the same 2D point
  MakeIndexedLineSegment (aCollector2d, 5, 0);
  ASSERT_EQ (aCollector2d.Segments.size(), 1u);
  EXPECT_DOUBLE_EQ (aCollector2d.Segments.front()->LastParameter(), 5.0);
  EXPECT_TRUE (aCollector2d.Segments.front()->Value (5.0).IsEqual (gp_Pnt2d (0, 0), 1e-12));
}

// Trimmed curves. The circle #10 (3D, radius 1) and #11 (2D, radius 1), the ellipse #12
// (semi-axes 1 and 3), the lines #13 (3D, Magnitude 2), #14 (2D, Magnitude 2), #15 (3D,
// Magnitude 1) and the polyline #16.
const std::string THE_BASES =
    "#10=IFCCIRCLE(#91,1.);#11=IFCCIRCLE(#93,1.);#12=IFCELLIPSE(#91,1.,3.);"
    "#13=IFCLINE(#90,#20);#20=IFCVECTOR(#21,2.);#21=IFCDIRECTION((1.,0.,0.));"
    "#14=IFCLINE(#92,#22);#22=IFCVECTOR(#23,2.);#23=IFCDIRECTION((1.,0.));"
    "#15=IFCLINE(#90,#24);#24=IFCVECTOR(#21,1.);"
    "#16=IFCPOLYLINE((#90,#25));#25=IFCCARTESIANPOINT((1.,0.,0.));";

// Writes the trimmed curve as #1 and appends the shared basis curves. Each trim is the inside of a
// list, so it may hold a parameter, a point reference, both separated by a comma, or nothing. The
// bases refer to placements that the caller still has to add; RunCases does so.
std::string Trimmed (const std::string& theBasis, const std::string& theTrim1, const std::string& theTrim2,
                     bool theSense = true, const char* thePreference = "PARAMETER")
{
  return "#1=IFCTRIMMEDCURVE(" + theBasis + ",(" + theTrim1 + "),(" + theTrim2 + ")," + (theSense ? ".T." : ".F.") +
         ",." + thePreference + ".);" + THE_BASES;
}

// Covers how a trim is chosen, scaled and turned into a range on the basis curve. A parameter is
// an angle on a conic and a multiple of the vector's magnitude on a line, while a cartesian point
// is projected onto the curve.
TEST (IFCGGeom_Curves, TrimmedCurves)
{
  const std::string P0 = "IFCPARAMETERVALUE(0.)";
  const std::string P1 = "IFCPARAMETERVALUE(1.)";
  // Meant for rows with THE_DEGREE as angle coefficient; with a coefficient of 1 it would be 90
  // radians.
  const std::string P90 = "IFCPARAMETERVALUE(90.)";
  const double aHalfPi = THE_PI / 2.0;
  // On the line of magnitude 2, parameter 1 lies at 1 x 2 x 1000 = 2000 mm in 3D and at 2 in 2D.
  // On the ellipse with exchanged axes the curve's own zero is at (0, -3), so the file's range 0
  // to pi/2 must become pi/2 to pi, from (1, 0) to (0, 3). A point off the curve still trims at
  // its foot; the warning depends on the distance, and 1e-8 already exceeds the 2D limit while
  // 5e-8 passes in 3D. The centre of a circle has no single nearest point, so the trim fails.
  RunCases ({
      {"quarter of a 3D circle in degrees", Trimmed ("#10", P0, P90), 1.0, THE_DEGREE, Read::Curve,
       {{gp_Pnt (1, 0, 0), gp_Pnt (0, 1, 0), aHalfPi}}, {}},
      {"without sense agreement: the clockwise three quarters", Trimmed ("#10", P0, P90, false), 1.0, THE_DEGREE,
       Read::Curve, {{gp_Pnt (1, 0, 0), gp_Pnt (0, 1, 0), 3.0 * aHalfPi}}, {}},
      {"2D circle, metres: file units", Trimmed ("#11", P0, P90), 1000.0, THE_DEGREE, Read::PCurve,
       {{gp_Pnt (1, 0, 0), gp_Pnt (0, 1, 0), aHalfPi}}, {}},
      {"no preference given: the parameters",
       Trimmed ("#10", "#30," + P0, "#31," + P90, true, "UNSPECIFIED") +
           "#30=IFCCARTESIANPOINT((-1.,0.,0.));#31=IFCCARTESIANPOINT((0.,-1.,0.));",
       1.0, THE_DEGREE, Read::Curve, {{gp_Pnt (1, 0, 0), gp_Pnt (0, 1, 0), aHalfPi}}, {}},
      {"cartesian preference: the points",
       Trimmed ("#10", P0 + ",#30", P90 + ",#31", true, "CARTESIAN") +
           "#30=IFCCARTESIANPOINT((-1.,0.,0.));#31=IFCCARTESIANPOINT((0.,-1.,0.));",
       1.0, THE_DEGREE, Read::Curve, {{gp_Pnt (-1, 0, 0), gp_Pnt (0, -1, 0), aHalfPi}}, {}},
      {"parameter preference, points only: the first entries",
       Trimmed ("#10", "#30", "#31") + "#30=IFCCARTESIANPOINT((-1.,0.,0.));#31=IFCCARTESIANPOINT((0.,-1.,0.));", 1.0,
       THE_DEGREE, Read::Curve, {{gp_Pnt (-1, 0, 0), gp_Pnt (0, -1, 0), aHalfPi}}, {}},
      {"2D point trims", Trimmed ("#11", "#30", "#31", true, "CARTESIAN") +
                             "#30=IFCCARTESIANPOINT((0.,1.));#31=IFCCARTESIANPOINT((-1.,0.));",
       1000.0, THE_DEGREE, Read::PCurve, {{gp_Pnt (0, 1, 0), gp_Pnt (-1, 0, 0), aHalfPi}}, {}},
      {"3D line of Magnitude 2 in metres", Trimmed ("#13", P0, P1), 1000.0, THE_DEGREE, Read::Curve,
       {{gp_Pnt (0, 0, 0), gp_Pnt (2000, 0, 0), 2000.0}}, {}},
      {"2D line of Magnitude 2 in metres: file units", Trimmed ("#14", P0, P1), 1000.0, THE_DEGREE, Read::PCurve,
       {{gp_Pnt (0, 0, 0), gp_Pnt (2, 0, 0), 2.0}}, {}},
      {"line without sense agreement, trims reversed", Trimmed ("#13", P1, P0, false), 1.0, 1.0, Read::Curve,
       {{gp_Pnt (2, 0, 0), gp_Pnt (0, 0, 0), 2.0}}, {}},
      {"line without sense agreement, trims in order: from Trim2 to Trim1", Trimmed ("#13", P0, P1, false), 1.0, 1.0,
       Read::Curve, {{gp_Pnt (2, 0, 0), gp_Pnt (0, 0, 0), 2.0}}, {}},
      {"2D line without sense agreement, trims in order", Trimmed ("#14", P0, P1, false), 1000.0, 1.0, Read::PCurve,
       {{gp_Pnt (2, 0, 0), gp_Pnt (0, 0, 0), 2.0}}, {}},
      {"ellipse with exchanged axes: offset by a quarter turn",
       Trimmed ("#12", P0, "IFCPARAMETERVALUE(1.5707963267948966)"), 1.0, 1.0, Read::Curve,
       {{gp_Pnt (1, 0, 0), gp_Pnt (0, 3, 0), -1.0}}, {}},
      {"point 1 mm off a line: its foot, with a warning",
       Trimmed ("#15", "#30", P1, true, "CARTESIAN") + "#30=IFCCARTESIANPOINT((0.5,1.,0.));", 1.0, 1.0,
       Read::Curve, {{gp_Pnt (0.5, 0, 0), gp_Pnt (1, 0, 0), 0.5}},
       {"#1: The cartesian point trim is projected outside the parametric domain of the curve"}},
      {"point 5e-8 mm off a line: no warning",
       Trimmed ("#15", "#30", P1, true, "CARTESIAN") + "#30=IFCCARTESIANPOINT((0.5,5.E-8,0.));", 1.0, 1.0,
       Read::Curve, {{gp_Pnt (0.5, 0, 0), gp_Pnt (1, 0, 0), 0.5}}, {}},
      {"point 1e-8 off a 2D line: beyond the 2D threshold",
       Trimmed ("#14", "#30", P1, true, "CARTESIAN") + "#30=IFCCARTESIANPOINT((0.5,1.E-8));", 1000.0, 1.0,
       Read::PCurve, {{gp_Pnt (0.5, 0, 0), gp_Pnt (2, 0, 0), 1.5}},
       {"#1: The cartesian point trim is projected outside the parametric domain of the curve"}},
      {"2D circle without sense agreement", Trimmed ("#11", P0, P90, false), 1.0, THE_DEGREE, Read::PCurve,
       {{gp_Pnt (1, 0, 0), gp_Pnt (0, 1, 0), 3.0 * aHalfPi}}, {}},
      {"parameters 1e-10 apart", Trimmed ("#15", P1, "IFCPARAMETERVALUE(1.0000000001)"), 1.0, 1.0, Read::None, {},
       {"#1: Trim parameters are same"}},
      {"basis polyline: no result, no message", Trimmed ("#16", P0, P1), 1.0, 1.0, Read::None, {}, {}},
      {"basis that fails", Trimmed ("#17", P0, P1) + "#17=IFCLINE(#90,$);", 1.0, 1.0, Read::None, {},
       {"#17: Invalid line", "#1: Failed to convert the basis curve"}},
      {"no basis", Trimmed ("$", P0, P1), 1.0, 1.0, Read::None, {}, {"#1: Failed to convert the basis curve"}},
      {"empty Trim2", Trimmed ("#10", P0, ""), 1.0, THE_DEGREE, Read::None, {},
       {"#1: Failed to find the trim parameter"}},
      {"empty select (a reference to no record)", Trimmed ("#10", P0, "#99"), 1.0, THE_DEGREE, Read::None, {},
       {"#1: Failed to find the trim parameter"}},
      {"projection that finds nothing: the circle's centre",
       Trimmed ("#10", "#90", P90, true, "CARTESIAN"), 1.0, THE_DEGREE, Read::None, {},
       {"#1: Failed to find the trim parameter"}},
  });
}

// Composite curves. #40: 2D polyline (0,0) (1,0) (1,1); #41: 2D circle of radius 1 about
// (2,1) trimmed from 180 to 270 degrees, (1,1) to (2,0); #42: 3D polyline; #43: a line that
// fails.
const std::string THE_PARENTS =
    "#40=IFCPOLYLINE((#50,#51,#52));#50=IFCCARTESIANPOINT((0.,0.));#51=IFCCARTESIANPOINT((1.,0.));"
    "#52=IFCCARTESIANPOINT((1.,1.));"
    "#41=IFCTRIMMEDCURVE(#53,(IFCPARAMETERVALUE(180.)),(IFCPARAMETERVALUE(270.)),.T.,.PARAMETER.);"
    "#53=IFCCIRCLE(#54,1.);#54=IFCAXIS2PLACEMENT2D(#55,$);#55=IFCCARTESIANPOINT((2.,1.));"
    "#42=IFCPOLYLINE((#90,#56));#56=IFCCARTESIANPOINT((0.,0.,1.));"
    "#43=IFCLINE(#90,$);";

// Writes one segment record. The parent is passed with its number sign, and a false sense makes
// the composite run through that parent backwards.
std::string Segment (int theRank, const char* theParent, bool theSameSense)
{
  return "#" + std::to_string (theRank) + "=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.," + (theSameSense ? ".T.," : ".F.,") +
         theParent + ");";
}

// Checks which segments enter the chain, in which order and direction, and which of the others
// leave a message.
TEST (IFCGGeom_Curves, CompositeCurves)
{
  const double aQuarter = THE_PI / 2.0;
  const gp_Pnt P00 (0, 0, 0), P10 (1, 0, 0), P11 (1, 1, 0), P20 (2, 0, 0);
  // Reversing a parent turns round both its pieces and their order: (0,0)-(1,0)-(1,1) becomes
  // (1,1)-(1,0), then (1,0)-(0,0). The pieces need not join, as the first row shows: the polyline
  // ends at (1,1) and the reversed arc starts at (2,0). The first parent sets the dimension of the
  // chain, so a 3D polyline after a 2D one adds nothing, and an empty polyline in first place
  // leaves no result even though the next parent is usable.
  RunCases ({
      {"polyline and reversed arc", "#1=IFCCOMPOSITECURVE((#2,#3),.F.);" + Segment (2, "#40", true) +
                                        Segment (3, "#41", false) + THE_PARENTS,
       1.0, THE_DEGREE, Read::Chain2d, {{P00, P10, 1.0}, {P10, P11, 1.0}, {P20, P11, aQuarter}}, {}},
      {"reversed polyline: last segment first", "#1=IFCCOMPOSITECURVE((#2),.F.);" + Segment (2, "#40", false) + THE_PARENTS,
       1.0, THE_DEGREE, Read::Chain2d, {{P11, P10, 1.0}, {P10, P00, 1.0}}, {}},
      {"a failing segment is reported and skipped",
       "#1=IFCCOMPOSITECURVE((#2,#3,#4),.F.);" + Segment (2, "#42", true) + Segment (3, "#43", true) +
           Segment (4, "#42", false) + THE_PARENTS,
       1.0, 1.0, Read::Chain, {{P00, gp_Pnt (0, 0, 1), 1.0}, {gp_Pnt (0, 0, 1), P00, 1.0}},
       {"#43: Invalid line", "#1: Failed to translate composite curve segment"}},
      {"segments of the other dimension contribute nothing",
       "#1=IFCCOMPOSITECURVE((#2,#3),.F.);" + Segment (2, "#40", true) + Segment (3, "#42", true) + THE_PARENTS, 1.0,
       1.0, Read::Chain2d, {{P00, P10, 1.0}, {P10, P11, 1.0}}, {}},
      {"an unread segment is reported", "#1=IFCCOMPOSITECURVE((#2,#98),.F.);" + Segment (2, "#40", true) + THE_PARENTS,
       1.0, 1.0, Read::Chain2d, {{P00, P10, 1.0}, {P10, P11, 1.0}}, {"#1: Failed to translate composite curve segment"}},
      {"first parent an indexed poly curve",
       "#1=IFCCOMPOSITECURVE((#2,#3),.F.);" + Segment (2, "#60", true) + Segment (3, "#40", true) +
           "#60=IFCINDEXEDPOLYCURVE(#61,$,$);#61=IFCCARTESIANPOINTLIST2D(((-1.,0.),(0.,0.)));" + THE_PARENTS,
       1.0, 1.0, Read::Chain2d, {{gp_Pnt (-1, 0, 0), P00, 1.0}, {P00, P10, 1.0}, {P10, P11, 1.0}}, {}},
      {"first parent of no dimension: no result, no message",
       "#1=IFCCOMPOSITECURVE((#2,#3),.F.);" + Segment (2, "#62", true) + Segment (3, "#40", true) +
           "#62=IFCPOLYLINE(());" + THE_PARENTS,
       1.0, 1.0, Read::None, {}, {}},
      {"no segments", "#1=IFCCOMPOSITECURVE((),.F.);", 1.0, 1.0, Read::None, {}, {}},
      {"a composite of composites", "#1=IFCCOMPOSITECURVE((#2),.F.);" + Segment (2, "#63", false) +
                                        "#63=IFCCOMPOSITECURVE((#3),.F.);" + Segment (3, "#40", true) + THE_PARENTS,
       1.0, 1.0, Read::Chain2d, {{P11, P10, 1.0}, {P10, P00, 1.0}}, {}},
      {"the 2D composite of IFC2X3", "#1=IFC2DCOMPOSITECURVE((#2,#3),.F.);" + Segment (2, "#40", true) +
                                          Segment (3, "#41", true) + THE_PARENTS,
       1.0, THE_DEGREE, Read::Chain2d, {{P00, P10, 1.0}, {P10, P11, 1.0}, {P11, P20, aQuarter}}, {}, "IFC2X3"},
      {"IFC4X3 curve segments are skipped",
       "#1=IFCCOMPOSITECURVE((#2,#3),.F.);#2=IFCCURVESEGMENT(.CONTINUOUS.,#91,IFCLENGTHMEASURE(0.),"
       "IFCLENGTHMEASURE(1.),#42);#3=IFCCURVESEGMENT(.CONTINUOUS.,#91,IFCLENGTHMEASURE(0.),IFCLENGTHMEASURE(1.),#42);" +
           THE_PARENTS,
       1.0, 1.0, Read::Chain, {}, {}, "IFC4X3"},
  });
}

// Guards against reversing a parent in place: the generator hands out one result per entity, so
// such a change would show in the other composite too.
TEST (IFCGGeom_Curves, SharedParentKeepsItsResult)
{
  // One polyline in two composites of opposite sense: each chain runs its own way, and the
  // polyline's own result is the object it was, unchanged.
  const SweptFixture aFixture ("#1=IFCCOMPOSITECURVE((#3),.F.);#2=IFCCOMPOSITECURVE((#4),.F.);" +
                               Segment (3, "#40", true) + Segment (4, "#40", false) + THE_PARENTS + THE_PLACEMENTS);
  // Pasted before both composites, to hold the very object they will draw on.
  const Handle (Standard_Transient) aPolyline = aFixture.Paste (40);
  const gp_Pnt P00 (0, 0, 0), P10 (1, 0, 0), P11 (1, 1, 0);
  // The reversed composite comes first, so damage to the polyline would show in the forward one.
  // The second pass repeats both after the parent has been used in either sense.
  for (int aPass = 0; aPass < 2; ++aPass) {
    SCOPED_TRACE (aPass);
    CheckPieces (ReadResult (aFixture.Paste (2)), {{P11, P10, 1.0}, {P10, P00, 1.0}});
    CheckPieces (ReadResult (aFixture.Paste (1)), {{P00, P10, 1.0}, {P10, P11, 1.0}});
  }
  // Compares handles, that is object identity; the check after it looks at the contents, since the
  // same object could still have been altered.
  EXPECT_EQ (aFixture.Paste (40), aPolyline);
  CheckPieces (ReadResult (aPolyline), {{P00, P10, 1.0}, {P10, P11, 1.0}});
}

TEST (IFCGGeom_Curves, Cycles)
{
  // A trimmed curve that is its own basis, a ring of two, and composites over them: a
  // failure or no result, never a crash.
  const std::string aData =
      "#1=IFCTRIMMEDCURVE(#1,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.)),.T.,.PARAMETER.);"
      "#2=IFCTRIMMEDCURVE(#3,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.)),.T.,.PARAMETER.);"
      "#3=IFCTRIMMEDCURVE(#2,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.)),.T.,.PARAMETER.);"
      "#4=IFCCOMPOSITECURVE((#6,#7),.F.);#5=IFCCOMPOSITECURVE((#8),.F.);"
      "#6=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#1);#7=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#40);"
      "#8=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.F.,#5);" + THE_PARENTS + THE_PLACEMENTS;
  // All ranks are pasted through this one fixture, so the messages read at the end cover every
  // paste of the test.
  const SweptFixture aFixture (aData);
  for (std::uint64_t aRank : {1, 2, 3, 5}) {
    SCOPED_TRACE (aRank);
    const boost::intrusive_ptr<Base_HandledObject> anEntity = aFixture.Entity (aRank);
    ASSERT_TRUE (anEntity);
    // The walks cut the cycle and find no answer.
    const auto& aCurve = dynamic_cast<const P21Schema_BaseEntity&> (*anEntity);
    // 0 stands for a dimension that could not be determined.
    EXPECT_EQ (CurveDimensionGetter().Walk (aCurve), 0);
    EXPECT_FALSE (CurveScaleGetter (1.0, 1.0).Walk (aCurve));
  }
  // #4 has a usable second segment over #40, but its first parent is the cyclic #1, which gives no
  // dimension, so the composite ends without a result.
  for (std::uint64_t aRank : {1, 2, 4, 5}) {
    SCOPED_TRACE (aRank);
    EXPECT_TRUE (aFixture.Paste (aRank).IsNull());
  }
  const std::vector<std::string> aMessages = IFCGGeom_Messages (*aFixture.Generator);
  EXPECT_NE (std::find (aMessages.begin(), aMessages.end(), "#1: Cyclic reference in geometry"), aMessages.end());
  EXPECT_NE (std::find (aMessages.begin(), aMessages.end(), "#1: Failed to convert the basis curve"), aMessages.end());
  EXPECT_NE (std::find (aMessages.begin(), aMessages.end(), "#2: Failed to convert the basis curve"), aMessages.end());
  for (const std::string& aMessage : aMessages) {
    // rfind from position 0 finds the prefix only at the very start, so this tests that the
    // message does not begin with the composite's rank.
    EXPECT_NE (aMessage.rfind ("#4", 0), 0u) << aMessage; // the composite stops silently
    EXPECT_NE (aMessage.rfind ("#5", 0), 0u) << aMessage;
  }
}

// Runs the two walks on the records themselves, without pasting the curves. CurveDimensionGetter
// returns the dimension; CurveScaleGetter reports whether a factor for trim parameters exists and
// keeps the factor for reading afterwards.
TEST (IFCGGeom_Curves, Visitors)
{
  const SweptFixture aFixture (
      "#1=IFCTRIMMEDCURVE(#2,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.)),.T.,.PARAMETER.);"
      "#2=IFCTRIMMEDCURVE(#13,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.)),.T.,.PARAMETER.);"
      "#3=IFCBSPLINECURVEWITHKNOTS(2,(#92,#92,#92),.UNSPECIFIED.,.F.,.F.,(3,3),(0.,1.),.UNSPECIFIED.);"
      "#4=IFCINDEXEDPOLYCURVE(#5,$,$);#5=IFCCARTESIANPOINTLIST3D(((0.,0.,0.)));" +
          THE_BASES + THE_PLACEMENTS,
      1000.0, THE_DEGREE);
  // With coefficients of 1000 and one degree, the 3D line of magnitude 2 gives 2 x 1000 = 2000,
  // the 2D line gives 2 because it stays in file units, and the conics give the degree. Rank 1
  // reaches its line through #2 and #13, and the factor is applied once, not once per level.
  // B-spline parameters pass unchanged, and polylines have no factor.
  const struct
  {
    std::uint64_t Rank;
    int Dimension;
    bool HasFactor;
    double Factor;
  } aCases[] = {
      {1, 3, true, 2000.0},  // a trimmed curve of a trimmed 3D line: through both bases
      {3, 2, true, 1.0},     // B-spline curve (through its supertype)
      {4, 3, false, 0.0},    // indexed poly curve: the dimension of its list
      {10, 3, true, THE_DEGREE}, {11, 2, true, THE_DEGREE}, {12, 3, true, THE_DEGREE},
      {13, 3, true, 2000.0}, {14, 2, true, 2.0}, {16, 3, false, 0.0},
  };
  for (const auto& aCase : aCases) {
    SCOPED_TRACE (aCase.Rank);
    const auto& aCurve = dynamic_cast<const P21Schema_BaseEntity&> (*aFixture.Entity (aCase.Rank));
    EXPECT_EQ (CurveDimensionGetter().Walk (aCurve), aCase.Dimension);
    CurveScaleGetter aScale (1000.0, THE_DEGREE);
    EXPECT_EQ (aScale.Walk (aCurve), aCase.HasFactor);
    // Factor is read only after a walk that succeeded; for the other rows the expected 0 is a
    // filler and is not compared.
    if (aCase.HasFactor) {
      EXPECT_DOUBLE_EQ (aScale.Factor(), aCase.Factor);
    }
  }
}

}
}
