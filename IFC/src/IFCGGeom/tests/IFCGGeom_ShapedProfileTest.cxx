// Steel sections (I, asymmetric I, L, T, U, C): outlines, defaults, closed-form areas of
// their faces in millimetre and metre files, and the dimensions that give no profile.

#include "IFCGGeom_SectionTestSupport.hxx"

#include <IFCGGeom_ShapedProfiles.hxx>

#include <Bnd_Box.hxx>
#include <BRepBndLib.hxx>

#include <cstdio>
#include <cstring>
#include <limits>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! One attribute of a fixture record: a length (written in the file's unit), a value
//! written as it is (a slope), or "$".
struct Arg
{
  double Value;
  bool IsLength;
  bool IsPresent;
};

Arg Len (double theMillimetres)
{
  return {theMillimetres, true, true};
}

Arg Raw (double theValue)
{
  return {theValue, false, true};
}

const Arg None = {0.0, false, false};

//! "#1=KEYWORD(.AREA.,$,$,...);" with the lengths in metres (theInMetres) or millimetres.
std::string Record (const char* theKeyword, const std::vector<Arg>& theArgs, bool theInMetres)
{
  std::string aText = std::string ("#1=") + theKeyword + "(.AREA.,$,$";
  for (const Arg& anArg : theArgs) {
    aText += ",";
    if (!anArg.IsPresent) {
      aText += "$";
      continue;
    }
    char aNumber[64];
    std::snprintf (aNumber, sizeof (aNumber), "%.17g",
                   anArg.IsLength && theInMetres ? anArg.Value / 1000.0 : anArg.Value);
    aText += aNumber;
    if (!std::strchr (aNumber, '.') && !std::strchr (aNumber, 'e')) {
      aText += ".";
    }
  }
  return aText + ");";
}

//! The section pasted from the record, null when the paste fails.
struct Section
{
  IFCGGeom_SectionRun Run;
  Handle (IFCGGeom_Profile) Profile;

  Section (const char* theKeyword, const std::vector<Arg>& theArgs, bool theInMetres = false, double theAngleCoef = 1.0)
  : Run (Record (theKeyword, theArgs, theInMetres), theInMetres ? 1000.0 : 1.0, theAngleCoef), Profile (Run.Paste())
  {
  }

  const IFCGGeom_Profile::CurveList& Curves() const { return Profile->OuterCurves(); }
};

void ExpectPoint (const gp_Pnt& thePoint, double theX, double theY)
{
  EXPECT_LT (thePoint.Distance (gp_Pnt (theX, theY, 0.0)), 1e-9)
      << "(" << thePoint.X() << ", " << thePoint.Y() << ") instead of (" << theX << ", " << theY << ")";
}

int CountArcs (const IFCGGeom_Profile::CurveList& theCurves)
{
  int aCount = 0;
  for (const Handle (Geom_Curve)& aCurve : theCurves) {
    aCount += IFCGGeom_CircleOf (aCurve).IsNull() ? 0 : 1;
  }
  return aCount;
}

const double THE_QUARTER_LOSS = 1.0 - M_PI / 4.0; // a square corner minus its quarter circle, per r2

}

// The outlines the sections are known by, point by point where it matters.
TEST (IFCGGeom_ShapedProfile, Outlines)
{
  // I 0.2 x 0.4, web 0.01, flanges 0.02 in metres: twelve segments clockwise from the top
  // left corner, the web faces at x = +-5.
  {
    const Section anI ("IFCISHAPEPROFILEDEF", {Len (200), Len (400), Len (10), Len (20), None, None, None}, true);
    ASSERT_FALSE (anI.Profile.IsNull());
    ASSERT_EQ (anI.Curves().size(), 12u);
    EXPECT_EQ (CountArcs (anI.Curves()), 0);
    EXPECT_TRUE (anI.Profile->InnerLoops().empty());
    ExpectPoint (IFCGGeom_StartOf (anI.Curves()[0]), -100, 200);
    ExpectPoint (IFCGGeom_EndOf (anI.Curves()[0]), 100, 200);
    ExpectPoint (IFCGGeom_StartOf (anI.Curves()[3]), 5, 180);
    ExpectPoint (IFCGGeom_EndOf (anI.Curves()[3]), 5, -180);
    ExpectPoint (IFCGGeom_StartOf (anI.Curves()[9]), -5, -180);
    ExpectPoint (IFCGGeom_EndOf (anI.Curves()[9]), -5, 180);
    EXPECT_LT (IFCGGeom_EnclosedArea (anI.Curves()), 0.0); // clockwise
  }
  // The same with FilletRadius 0.01: sixteen curves, the first fillet from (15, 180) to (5, 170).
  {
    const Section anI ("IFCISHAPEPROFILEDEF", {Len (200), Len (400), Len (10), Len (20), Len (10), None, None}, true);
    ASSERT_FALSE (anI.Profile.IsNull());
    ASSERT_EQ (anI.Curves().size(), 16u);
    EXPECT_EQ (CountArcs (anI.Curves()), 4);
    const Handle (Geom_Circle) aFillet = IFCGGeom_CircleOf (anI.Curves()[3]);
    ASSERT_FALSE (aFillet.IsNull());
    EXPECT_NEAR (aFillet->Radius(), 10.0, 1e-12);
    ExpectPoint (IFCGGeom_StartOf (anI.Curves()[3]), 15, 180);
    ExpectPoint (IFCGGeom_EndOf (anI.Curves()[3]), 5, 170);
  }
  // Asymmetric I with only the bottom flange's thickness and fillet: the top flange takes
  // both (20 mm thick, fillets of 10 mm).
  {
    const Section anI ("IFCASYMMETRICISHAPEPROFILEDEF",
                       {Len (300), Len (400), Len (10), Len (20), Len (10), Len (200), None, None, None, None, None, None},
                       true);
    ASSERT_FALSE (anI.Profile.IsNull());
    ASSERT_EQ (anI.Curves().size(), 16u);
    for (const Handle (Geom_Curve)& aCurve : anI.Curves()) {
      if (const Handle (Geom_Circle) anArc = IFCGGeom_CircleOf (aCurve)) {
        EXPECT_NEAR (anArc->Radius(), 10.0, 1e-12);
      }
    }
    ExpectPoint (IFCGGeom_StartOf (anI.Curves()[0]), -100, 200);   // top flange 200 wide
    ExpectPoint (IFCGGeom_EndOf (anI.Curves()[1]), 100, 180);      // 20 thick
    ExpectPoint (IFCGGeom_StartOf (anI.Curves()[6]), 15, -180);    // bottom flange 20 thick
    ExpectPoint (IFCGGeom_EndOf (anI.Curves()[6]), 150, -180);     // and 300 wide
  }
  // The same read from an IFC2X3 file (IfcAsymmetricIShapeProfileDef below IfcIShapeProfileDef,
  // CentreOfGravityInY at the end), with its own top flange thickness.
  {
    const IFCGGeom_SectionRun aRun ("#1=IFCASYMMETRICISHAPEPROFILEDEF(.AREA.,$,$,0.3,0.4,0.01,0.02,$,0.2,0.015,$,0.1);",
                                    1000.0, 1.0, "IFC2X3");
    const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
    ASSERT_FALSE (aProfile.IsNull());
    ASSERT_EQ (aProfile->OuterCurves().size(), 12u);
    ExpectPoint (IFCGGeom_EndOf (aProfile->OuterCurves()[1]), 100, 185);
    ExpectPoint (IFCGGeom_EndOf (aProfile->OuterCurves()[4]), 150, -180);
  }
  // L without Width in metres: both legs 100 mm long.
  {
    const Section anL ("IFCLSHAPEPROFILEDEF", {Len (100), None, Len (10), None, None, None}, true);
    ASSERT_FALSE (anL.Profile.IsNull());
    ASSERT_EQ (anL.Curves().size(), 6u);
    ExpectPoint (IFCGGeom_StartOf (anL.Curves()[0]), 50, -50);
    ExpectPoint (IFCGGeom_EndOf (anL.Curves()[0]), -50, -50);
    ExpectPoint (IFCGGeom_EndOf (anL.Curves()[1]), -50, 50);
  }
  // L with no slope and no radii: six segments, the inner corner at (t - W/2, t - D/2)
  // (a = D - t down the vertical leg, b = W - t along the horizontal one).
  {
    const Section anL ("IFCLSHAPEPROFILEDEF", {Len (100), Len (80), Len (10), None, None, Raw (0.0)});
    ASSERT_FALSE (anL.Profile.IsNull());
    ASSERT_EQ (anL.Curves().size(), 6u);
    ExpectPoint (IFCGGeom_StartOf (anL.Curves()[3]), -30, 50);
    ExpectPoint (IFCGGeom_EndOf (anL.Curves()[3]), -30, -40);
    ExpectPoint (IFCGGeom_StartOf (anL.Curves()[4]), -30, -40);
    ExpectPoint (IFCGGeom_EndOf (anL.Curves()[4]), 40, -40);
  }
  // T with a FilletRadius (not used): still eight segments.
  {
    const Section aT ("IFCTSHAPEPROFILEDEF", {Len (200), Len (150), Len (8), Len (12), Len (10), None, None, None, None});
    ASSERT_FALSE (aT.Profile.IsNull());
    ASSERT_EQ (aT.Curves().size(), 8u);
    EXPECT_EQ (CountArcs (aT.Curves()), 0);
    ExpectPoint (IFCGGeom_EndOf (aT.Curves()[3]), 4, -100);
  }
  // U with FlangeSlope 0 and no edge radius: h = tf, the flange tips run the full thickness.
  {
    const Section anU ("IFCUSHAPEPROFILEDEF", {Len (200), Len (75), Len (8.5), Len (11.5), None, None, Raw (0.0)});
    ASSERT_FALSE (anU.Profile.IsNull());
    ASSERT_EQ (anU.Curves().size(), 8u);
    ExpectPoint (IFCGGeom_StartOf (anU.Curves()[3]), 37.5, 100);
    ExpectPoint (IFCGGeom_EndOf (anU.Curves()[3]), 37.5, 88.5);
    ExpectPoint (IFCGGeom_StartOf (anU.Curves()[7]), 37.5, -88.5);
    ExpectPoint (IFCGGeom_EndOf (anU.Curves()[7]), 37.5, -100);
  }
  // C without InternalFilletRadius: twelve segments from the tip of the lower lip.
  {
    const Section aC ("IFCCSHAPEPROFILEDEF", {Len (200), Len (75), Len (3), Len (25), None});
    ASSERT_FALSE (aC.Profile.IsNull());
    ASSERT_EQ (aC.Curves().size(), 12u);
    ExpectPoint (IFCGGeom_StartOf (aC.Curves()[0]), 37.5, -75);
    ExpectPoint (IFCGGeom_EndOf (aC.Curves()[11]), 37.5, -75);
  }
  // C with a fillet: the one radius on all eight corners, 20 curves.
  {
    const Section aC ("IFCCSHAPEPROFILEDEF", {Len (200), Len (75), Len (3), Len (25), Len (4)});
    ASSERT_FALSE (aC.Profile.IsNull());
    ASSERT_EQ (aC.Curves().size(), 20u);
    EXPECT_EQ (CountArcs (aC.Curves()), 8);
  }
}

// Every section's outline is one closed chain, and its face is valid with the closed-form
// area, in millimetre and in metre files. Sloped sections, which have no simple closed
// form here, are checked against the area the outline encloses.
TEST (IFCGGeom_ShapedProfile, Areas)
{
  struct Case
  {
    const char* Name;
    const char* Keyword;
    std::vector<Arg> Args;
    double Area; // mm2; NaN: the area enclosed by the outline
  };
  const double aNaN = std::numeric_limits<double>::quiet_NaN();
  const double Wb = 300, Wt = 200, D = 400, tw = 10, tfb = 20, tft = 15, rb = 10, rt = 8;
  const Case aCases[] = {
      {"I", "IFCISHAPEPROFILEDEF", {Len (200), Len (400), Len (10), Len (20), Len (10), None, None},
       2 * 200 * 20 + (400 - 2 * 20) * 10 + (4 - M_PI) * 10 * 10},
      {"I without fillet", "IFCISHAPEPROFILEDEF", {Len (200), Len (400), Len (10), Len (20), None, None, None},
       2 * 200 * 20 + (400 - 2 * 20) * 10},
      {"asymmetric I",
       "IFCASYMMETRICISHAPEPROFILEDEF",
       {Len (Wb), Len (D), Len (tw), Len (tfb), Len (rb), Len (Wt), Len (tft), Len (rt), None, None, None, None},
       Wb * tfb + Wt * tft + (D - tfb - tft) * tw + 2 * THE_QUARTER_LOSS * (rb * rb + rt * rt)},
      {"L", "IFCLSHAPEPROFILEDEF", {Len (100), Len (80), Len (10), Len (8), None, None},
       10 * (80 + 100 - 10) + THE_QUARTER_LOSS * 8 * 8},
      {"L without fillet", "IFCLSHAPEPROFILEDEF", {Len (100), Len (80), Len (10), None, None, None},
       10 * (80 + 100 - 10)},
      {"L with edge radii", "IFCLSHAPEPROFILEDEF", {Len (100), Len (80), Len (10), Len (8), Len (5), Raw (0.0)},
       10 * (80 + 100 - 10) + THE_QUARTER_LOSS * (8 * 8 - 2 * 5 * 5)},
      {"sloped L", "IFCLSHAPEPROFILEDEF", {Len (100), Len (80), Len (10), Len (8), Len (5), Raw (0.1)}, aNaN},
      {"L with edge radii as large as the thickness", "IFCLSHAPEPROFILEDEF",
       {Len (100), Len (80), Len (10), Len (8), Len (10), None},
       10 * (80 + 100 - 10) + THE_QUARTER_LOSS * (8 * 8 - 2 * 10 * 10)},
      {"T", "IFCTSHAPEPROFILEDEF", {Len (200), Len (150), Len (8), Len (12), Len (10), None, None, None, None},
       150 * 12 + (200 - 12) * 8},
      {"U", "IFCUSHAPEPROFILEDEF", {Len (200), Len (75), Len (8.5), Len (11.5), None, None, Raw (0.0)},
       75 * 200 - (75 - 8.5) * (200 - 2 * 11.5)},
      {"U with radii", "IFCUSHAPEPROFILEDEF", {Len (200), Len (75), Len (8.5), Len (11.5), Len (12), Len (6), None},
       75 * 200 - (75 - 8.5) * (200 - 2 * 11.5) + 2 * THE_QUARTER_LOSS * (12 * 12 - 6 * 6)},
      {"sloped U", "IFCUSHAPEPROFILEDEF", {Len (200), Len (75), Len (8.5), Len (11.5), Len (12), Len (6), Raw (0.08)},
       aNaN},
      {"sloped U without radii", "IFCUSHAPEPROFILEDEF",
       {Len (200), Len (75), Len (8.5), Len (11.5), None, None, Raw (0.08)}, aNaN},
      {"C", "IFCCSHAPEPROFILEDEF", {Len (200), Len (75), Len (3), Len (25), None},
       3 * (200 + 2 * (75 - 3) + 2 * (25 - 3))},
      // The inner radius rounds the outer corners too: what the outer corners lose, the inner gain.
      {"C with fillet", "IFCCSHAPEPROFILEDEF", {Len (200), Len (75), Len (3), Len (25), Len (4)},
       3 * (200 + 2 * (75 - 3) + 2 * (25 - 3))},
  };
  for (const Case& aCase : aCases) {
    for (const bool inMetres : {false, true}) {
      SCOPED_TRACE (std::string (aCase.Name) + (inMetres ? " in metres" : " in millimetres"));
      const Section aSection (aCase.Keyword, aCase.Args, inMetres);
      ASSERT_FALSE (aSection.Profile.IsNull());
      EXPECT_TRUE (aSection.Run.Messages().empty());
      EXPECT_TRUE (aSection.Profile->InnerLoops().empty());
      IFCGGeom_ExpectChain (aSection.Curves(), true);
      const double anEnclosed = -IFCGGeom_EnclosedArea (aSection.Curves()); // clockwise
      const double anExpected = std::isnan (aCase.Area) ? anEnclosed : aCase.Area;
      EXPECT_NEAR (anEnclosed, anExpected, 1e-9 * anExpected);
      const TopoDS_Face aFace = IFCGGeom_ChainFace (aSection.Curves());
      ASSERT_FALSE (aFace.IsNull());
      EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
      EXPECT_NEAR (TopoTest_Area (aFace), anExpected, 1e-9 * anExpected);
    }
  }
}

// The position moves and turns the outline built around the origin.
TEST (IFCGGeom_ShapedProfile, Position)
{
  const IFCGGeom_SectionRun aRun ("#1=IFCISHAPEPROFILEDEF(.AREA.,$,#2,0.2,0.4,0.01,0.02,0.01,$,$);"
                                  "#2=IFCAXIS2PLACEMENT2D(#3,#4);#3=IFCCARTESIANPOINT((1.,2.));"
                                  "#4=IFCDIRECTION((0.,1.));",
                                  1000.0);
  const Handle (IFCGGeom_Profile) aProfile = aRun.Paste();
  ASSERT_FALSE (aProfile.IsNull());
  // (-100, 200) turned a quarter turn, then moved to (1000, 2000).
  ExpectPoint (IFCGGeom_StartOf (aProfile->OuterCurves()[0]), 800, 1900);
  IFCGGeom_ExpectChain (aProfile->OuterCurves(), true);
  const TopoDS_Face aFace = IFCGGeom_ChainFace (aProfile->OuterCurves());
  ASSERT_FALSE (aFace.IsNull());
  Bnd_Box aBox;
  BRepBndLib::Add (aFace, aBox);
  double x0, y0, z0, x1, y1, z1;
  aBox.Get (x0, y0, z0, x1, y1, z1);
  EXPECT_NEAR (x0, 800, 1e-6);
  EXPECT_NEAR (x1, 1200, 1e-6);
  EXPECT_NEAR (y0, 1900, 1e-6);
  EXPECT_NEAR (y1, 2100, 1e-6);
}

// Dimensions without a profile: an L whose leg slope makes the inner faces parallel stores
// nothing and reports nothing; coinciding outline points fail as the profile's failure.
TEST (IFCGGeom_ShapedProfile, NoProfile)
{
  // A leg slope of 45 degrees, in radians and in a file in degrees.
  for (const auto& aSlope : {std::make_pair (M_PI / 4.0, 1.0), std::make_pair (45.0, M_PI / 180.0),
                             std::make_pair (-M_PI / 4.0, 1.0)}) {
    SCOPED_TRACE (aSlope.first);
    const Section anL ("IFCLSHAPEPROFILEDEF", {Len (100), Len (80), Len (10), Len (8), None, Raw (aSlope.first)}, false,
                       aSlope.second);
    EXPECT_TRUE (anL.Profile.IsNull());
    EXPECT_TRUE (anL.Run.Messages().empty());
  }
  // A slope just beside it still has its corner.
  const Section aSteep ("IFCLSHAPEPROFILEDEF", {Len (100), Len (80), Len (10), None, None, Raw (0.7)});
  ASSERT_FALSE (aSteep.Profile.IsNull());
  IFCGGeom_ExpectChain (aSteep.Curves(), true);

  // Girth = WallThickness + InternalFilletRadius: the lip's inner segment has no length.
  const Section aC ("IFCCSHAPEPROFILEDEF", {Len (200), Len (75), Len (3), Len (7), Len (4)});
  EXPECT_TRUE (aC.Profile.IsNull());
  ASSERT_EQ (aC.Run.Messages().size(), 1u);
  EXPECT_EQ (aC.Run.Generator->FailureCount(), 1u);
}
