// Elementary and swept surfaces: placements, radii and parameter scales, generating curves,
// failures, and closed-form areas of faces on the surfaces.

#include "../../IFCGTopo/tests/IFCGTopo_TestSupport.hxx"
#include "IFCGGeom_SurfaceRun.hxx"

#include <IFCGGeom_Profile.hxx>
#include <IFCGGeom_Surfaces.hxx>
#include <IFCSchema_IfcPlane.hxx>
#include <IFCSchema_IfcProfileDef.hxx>
#include <IFCSchema_IfcSurface.hxx>
#include <IFCSchema_IfcSurfaceOfLinearExtrusion.hxx>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopoDS_Face.hxx>
#include <gp.hxx>

#include <Base_SharedTestData.hxx>
#include <gtest/gtest.h>

#include <cmath>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! The distance from thePoint to theCurve.
double Distance (const Handle (Geom_Curve)& theCurve, const gp_Pnt& thePoint)
{
  GeomAPI_ProjectPointOnCurve aProjector (thePoint, theCurve);
  return aProjector.NbPoints() > 0 ? aProjector.LowerDistance() : 1e100;
}

bool Near (const gp_XYZ& theA, const gp_XYZ& theB, double theTol = 1e-9)
{
  return (theA - theB).Modulus() < theTol;
}

const char* const THE_AXES = "#2=IFCCARTESIANPOINT((0.,0.,5.));"
                             "#3=IFCDIRECTION((1.,0.,0.));"
                             "#4=IFCDIRECTION((0.,0.,1.));"
                             "#5=IFCAXIS2PLACEMENT3D(#2,$,$);"
                             "#6=IFCAXIS2PLACEMENT3D(#2,#3,$);";

}

// Placements, radii and scales of the four elementary surfaces.
TEST (IFCGGeom_Surfaces, Elementary)
{
  const double aDegree = M_PI / 180.0;
  // A plane at (0, 0, 5) in metres: through (0, 0, 5000), normal +Z, scales (1000, 1000).
  {
    const IFCGGeom_SurfaceRun aRun (std::string (THE_AXES) + "#1=IFCPLANE(#5);", 1000.0, aDegree);
    Handle (BaseGGeom_Surface) aResult;
    const Handle (Geom_Plane) aPlane = aRun.PasteSurface<Geom_Plane> (1, &aResult);
    ASSERT_FALSE (aPlane.IsNull());
    EXPECT_TRUE (Near (aPlane->Location().XYZ(), gp_XYZ (0, 0, 5000)));
    EXPECT_TRUE (aPlane->Axis().Direction().IsEqual (gp::DZ(), 1e-12));
    EXPECT_EQ (aResult->UScale(), 1000.0);
    EXPECT_EQ (aResult->VScale(), 1000.0);
    EXPECT_TRUE (aPlane->Position().Direct());
  }
  // A cylinder of radius 0.5 in metres with degrees: radius 500, scales (pi/180, 1000).
  // Its Axis runs along X without RefDirection: X becomes (0, 1, 0), no exception.
  {
    const IFCGGeom_SurfaceRun aRun (std::string (THE_AXES) + "#1=IFCCYLINDRICALSURFACE(#6,0.5);", 1000.0, aDegree);
    Handle (BaseGGeom_Surface) aResult;
    const Handle (Geom_CylindricalSurface) aCylinder = aRun.PasteSurface<Geom_CylindricalSurface> (1, &aResult);
    ASSERT_FALSE (aCylinder.IsNull());
    EXPECT_DOUBLE_EQ (aCylinder->Radius(), 500.0);
    EXPECT_TRUE (aCylinder->Axis().Direction().IsEqual (gp::DX(), 1e-12));
    EXPECT_TRUE (aCylinder->Position().XDirection().IsEqual (gp::DY(), 1e-12));
    EXPECT_EQ (aResult->UScale(), aDegree);
    EXPECT_EQ (aResult->VScale(), 1000.0);
    // IFC parameters (90 degrees, 2 m) scaled: a point 500 mm from the axis, 2000 mm along it.
    const gp_Pnt aPoint = aCylinder->Value (90.0 * aResult->UScale(), 2.0 * aResult->VScale());
    EXPECT_TRUE (Near (aPoint.XYZ(), gp_XYZ (2000, 0, 5500)));
  }
  // A sphere of radius 2 in millimetres with degrees.
  {
    const IFCGGeom_SurfaceRun aRun (std::string (THE_AXES) + "#1=IFCSPHERICALSURFACE(#5,2.);", 1.0, aDegree);
    Handle (BaseGGeom_Surface) aResult;
    const Handle (Geom_SphericalSurface) aSphere = aRun.PasteSurface<Geom_SphericalSurface> (1, &aResult);
    ASSERT_FALSE (aSphere.IsNull());
    EXPECT_EQ (aSphere->Radius(), 2.0);
    EXPECT_TRUE (Near (aSphere->Location().XYZ(), gp_XYZ (0, 0, 5)));
    EXPECT_EQ (aResult->UScale(), aDegree);
    EXPECT_EQ (aResult->VScale(), aDegree);
  }
  // A torus with MajorRadius -2 and MinorRadius -0.5: radii 2 and 0.5 (times the unit factor).
  {
    const IFCGGeom_SurfaceRun aRun (std::string (THE_AXES) + "#1=IFCTOROIDALSURFACE(#5,-2.,-0.5);", 10.0);
    Handle (BaseGGeom_Surface) aResult;
    const Handle (Geom_ToroidalSurface) aTorus = aRun.PasteSurface<Geom_ToroidalSurface> (1, &aResult);
    ASSERT_FALSE (aTorus.IsNull());
    EXPECT_DOUBLE_EQ (aTorus->MajorRadius(), 20.0);
    EXPECT_DOUBLE_EQ (aTorus->MinorRadius(), 5.0);
    EXPECT_EQ (aResult->UScale(), 1.0);
    EXPECT_EQ (aResult->VScale(), 1.0);
  }
}

// What fails, with which text; nothing is stored.
TEST (IFCGGeom_Surfaces, ElementaryFailures)
{
  struct Case
  {
    const char* Data;
    const char* Text;
  };
  // #9 is a direction where a placement belongs: the reader keeps a null reference.
  const Case aCases[] = {
      {"#1=IFCPLANE($);", "Invalid Position data for IfcPlane"},
      {"#1=IFCPLANE(#9);", "Invalid Position data for IfcPlane"},
      {"#1=IFCCYLINDRICALSURFACE(#9,1.);", "Invalid Position data for IfcCylindricalSurface"},
      {"#1=IFCSPHERICALSURFACE(#9,1.);", "Invalid Position data for IfcSphericalSurface"},
      {"#1=IFCTOROIDALSURFACE(#9,2.,1.);", "Invalid Position data for IfcToroidalSurface"},
      // The strict placement of the plane throws on parallel axes; the generator reports it.
      {"#2=IFCCARTESIANPOINT((0.,0.,0.));#1=IFCPLANE(#5);#5=IFCAXIS2PLACEMENT3D(#2,#9,#9);",
       "The Axis and RefDir vectors are parallel"},
      // A negative radius: Open CASCADE refuses it (its text is the failure).
      {"#2=IFCCARTESIANPOINT((0.,0.,0.));#5=IFCAXIS2PLACEMENT3D(#2,$,$);#1=IFCCYLINDRICALSURFACE(#5,-1.);", nullptr},
      {"#2=IFCCARTESIANPOINT((0.,0.,0.));#5=IFCAXIS2PLACEMENT3D(#2,$,$);#1=IFCSPHERICALSURFACE(#5,-1.);", nullptr},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Data);
    const IFCGGeom_SurfaceRun aRun (std::string ("#9=IFCDIRECTION((0.,0.,1.));") + aCase.Data);
    EXPECT_TRUE (aRun.Paste<BaseGGeom_Surface>().IsNull());
    EXPECT_EQ (aRun.Generator->FailureCount(), 1u);
    const std::vector<std::string> aMessages = aRun.Messages();
    ASSERT_EQ (aMessages.size(), 1u);
    if (aCase.Text) {
      EXPECT_EQ (aMessages.front(), aCase.Text);
    }
    EXPECT_EQ (aRun.Generator->Messages().front().Source, aRun.Entity (1));
  }
}

// The generating curve from a profile's outer curves.
TEST (IFCGGeom_Surfaces, GeneratingCurve)
{
  const Handle (Geom_Curve) aFirst = MakeProfileSegment (0, 0, 1, 0);
  const Handle (Geom_Curve) aSecond = MakeProfileSegment (1, 0, 1, 1);
  const Handle (Geom_Curve) aFar = MakeProfileSegment (5, 5, 6, 5);
  const Handle (Geom_Curve) aLine = new Geom_Line (gp_Pnt (1, 1, 0), gp::DX());
  const Handle (Geom_Curve) aCircle = new Geom_Circle (gp::XOY(), 2.0);

  // One curve is used itself, bounded or not.
  EXPECT_EQ (MakeGeneratingCurve ({aCircle}), aCircle);
  EXPECT_EQ (MakeGeneratingCurve ({aLine}), aLine);

  // Several: joined, in order, leaving out an unbounded line and a curve that does not
  // connect.
  struct Case
  {
    const char* Name;
    IFCGGeom_Profile::CurveList Curves;
    bool Made;
  };
  const Case aCases[] = {
      {"two segments", {aFirst, aSecond}, true},
      {"an unbounded line among them", {aFirst, aLine, aSecond}, true},
      {"an unbounded line first", {aLine, aFirst, aSecond}, true},
      {"a segment that does not connect", {aFirst, aFar, aSecond}, true},
      {"only unbounded lines", {aLine, aLine}, false},
      {"nothing", {}, false},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Name);
    const Handle (Geom_Curve) aCurve = MakeGeneratingCurve (aCase.Curves);
    if (!aCase.Made) {
      EXPECT_TRUE (aCurve.IsNull());
      continue;
    }
    const Handle (Geom_BSplineCurve) aSpline = Handle (Geom_BSplineCurve)::DownCast (aCurve);
    ASSERT_FALSE (aSpline.IsNull());
    EXPECT_TRUE (Near (aSpline->StartPoint().XYZ(), gp_XYZ (0, 0, 0)));
    EXPECT_TRUE (Near (aSpline->EndPoint().XYZ(), gp_XYZ (1, 1, 0)));
  }
  // The given curves are unchanged.
  EXPECT_TRUE (Near (aFirst->Value (aFirst->LastParameter()).XYZ(), gp_XYZ (1, 0, 0)));
}

// Surfaces of linear extrusion of a 2 x 1 rectangle, Depth 3, in metres: #1 placed at
// (10, 0, 0) with local X along global Y and extruded along local (1, 0, 1); #7 unplaced,
// along +Z.
TEST (IFCGGeom_Surfaces, LinearExtrusion)
{
  const IFCGGeom_SurfaceRun aRun ("#2=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2.,1.);"
                                  "#3=IFCCARTESIANPOINT((10.,0.,0.));"
                                  "#4=IFCDIRECTION((0.,0.,1.));"
                                  "#5=IFCDIRECTION((0.,1.,0.));"
                                  "#6=IFCAXIS2PLACEMENT3D(#3,#4,#5);"
                                  "#8=IFCDIRECTION((1.,0.,1.));"
                                  "#1=IFCSURFACEOFLINEAREXTRUSION(#2,#6,#8,3.);"
                                  "#7=IFCSURFACEOFLINEAREXTRUSION(#2,$,#4,3.);",
                                  1000.0);
  Handle (BaseGGeom_Surface) aResult;
  const Handle (Geom_SurfaceOfLinearExtrusion) aSurface =
    aRun.PasteSurface<Geom_SurfaceOfLinearExtrusion> (1, &aResult);
  ASSERT_FALSE (aSurface.IsNull());
  EXPECT_EQ (aResult->UScale(), 1.0);
  EXPECT_EQ (aResult->VScale(), 3000.0);
  // The direction is turned with the placement: local X is global Y.
  EXPECT_TRUE (aSurface->Direction().IsEqual (gp_Dir (0, 1, 1), 1e-12));
  // One closed B-spline joined from the four sides, through the corners (+-1000, +-500) in
  // local coordinates, which are (10000 -+ 500, +-1000, 0) globally.
  const Handle (Geom_BSplineCurve) aBasis = Handle (Geom_BSplineCurve)::DownCast (aSurface->BasisCurve());
  ASSERT_FALSE (aBasis.IsNull());
  EXPECT_TRUE (aBasis->IsClosed());
  EXPECT_LT (Distance (aBasis, gp_Pnt (9500, -1000, 0)), 1e-6);
  EXPECT_LT (Distance (aBasis, gp_Pnt (9500, 1000, 0)), 1e-6);
  EXPECT_LT (Distance (aBasis, gp_Pnt (10500, 1000, 0)), 1e-6);
  EXPECT_LT (Distance (aBasis, gp_Pnt (10500, -1000, 0)), 1e-6);
  // The profile's own (cached) curves did not move.
  const Handle (IFCGGeom_Profile) aProfile = aRun.Paste<IFCGGeom_Profile> (2);
  ASSERT_FALSE (aProfile.IsNull());
  const Handle (Geom_Curve)& aTop = aProfile->OuterCurves().front();
  EXPECT_TRUE (Near (aTop->Value (aTop->FirstParameter()).XYZ(), gp_XYZ (-1000, 500, 0), 1e-9));

  // Without Position: the outline in global coordinates. The face over the whole outline
  // and IFC parameters v in [0, 1] (the whole depth): perimeter x depth.
  Handle (BaseGGeom_Surface) anUnplaced;
  const Handle (Geom_SurfaceOfLinearExtrusion) aLocal =
    aRun.PasteSurface<Geom_SurfaceOfLinearExtrusion> (7, &anUnplaced);
  ASSERT_FALSE (aLocal.IsNull());
  EXPECT_EQ (anUnplaced->VScale(), 3000.0);
  EXPECT_LT (Distance (aLocal->BasisCurve(), gp_Pnt (-1000, 500, 0)), 1e-6);
  EXPECT_LT (Distance (aLocal->BasisCurve(), gp_Pnt (1000, -500, 0)), 1e-6);
  double u1, u2, v1, v2;
  aLocal->Bounds (u1, u2, v1, v2);
  const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (aLocal, u1, u2, 0.0, 1.0 * anUnplaced->VScale(), 1e-7).Face();
  EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
  EXPECT_NEAR (TopoTest_Area (aFace), 6000.0 * 3000.0, 1e-3);
  EXPECT_EQ (aRun.Generator->FailureCount(), 0u);
}

// A surface of revolution of a circle of radius 0.5 centred at (2, 0) about the Y axis:
// a torus of area 4 pi^2 R r, without and with Position.
TEST (IFCGGeom_Surfaces, Revolution)
{
  const IFCGGeom_SurfaceRun aRun ("#3=IFCCARTESIANPOINT((2.,0.));"
                                  "#4=IFCAXIS2PLACEMENT2D(#3,$);"
                                  "#2=IFCCIRCLEPROFILEDEF(.AREA.,$,#4,0.5);"
                                  "#5=IFCCARTESIANPOINT((0.,0.,0.));"
                                  "#6=IFCDIRECTION((0.,1.,0.));"
                                  "#7=IFCAXIS1PLACEMENT(#5,#6);"
                                  "#1=IFCSURFACEOFREVOLUTION(#2,$,#7);"
                                  "#8=IFCCARTESIANPOINT((0.,0.,10.));"
                                  "#9=IFCAXIS2PLACEMENT3D(#8,$,$);"
                                  "#10=IFCSURFACEOFREVOLUTION(#2,#9,#7);");
  for (const std::uint64_t aRank : {1u, 10u}) {
    SCOPED_TRACE (aRank);
    Handle (BaseGGeom_Surface) aResult;
    const Handle (Geom_SurfaceOfRevolution) aSurface = aRun.PasteSurface<Geom_SurfaceOfRevolution> (aRank, &aResult);
    ASSERT_FALSE (aSurface.IsNull());
    EXPECT_EQ (aResult->UScale(), 1.0);
    EXPECT_EQ (aResult->VScale(), 1.0);
    // The axis is AxisPosition itself, moved by Position when there is one.
    const double aZ = aRank == 1 ? 0.0 : 10.0;
    EXPECT_TRUE (Near (aSurface->Axis().Location().XYZ(), gp_XYZ (0, 0, aZ)));
    EXPECT_TRUE (aSurface->Axis().Direction().IsEqual (gp::DY(), 1e-12));
    // A quarter turn carries the circle's point (2.5, 0) to (0, 0, -2.5) about the axis.
    const Handle (Geom_Curve) aBasis = aSurface->BasisCurve();
    EXPECT_TRUE (Near (aSurface->Value (M_PI / 2.0, aBasis->FirstParameter()).XYZ(), gp_XYZ (0, 0, aZ - 2.5)));
    const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (aSurface, 1e-7).Face();
    EXPECT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
    EXPECT_NEAR (TopoTest_Area (aFace), 4.0 * M_PI * M_PI * 2.0 * 0.5, 1e-6);
  }
  EXPECT_EQ (aRun.Generator->FailureCount(), 0u);
}

// Swept surfaces whose profile or direction is missing.
TEST (IFCGGeom_Surfaces, SweptFailures)
{
  struct Case
  {
    const char* Data;
    const char* Text;
  };
  // #2: a circle profile of radius 0, which gives no profile; #3 a profile that converts.
  const Case aCases[] = {
      {"#1=IFCSURFACEOFLINEAREXTRUSION(#2,$,#4,3.);", "Failed to convert profile for surface of extrusion"},
      {"#1=IFCSURFACEOFLINEAREXTRUSION($,$,#4,3.);", "Failed to convert profile for surface of extrusion"},
      {"#1=IFCSURFACEOFLINEAREXTRUSION(#3,$,$,3.);", "Missing attribute: ExtrudedDirection"},
      {"#1=IFCSURFACEOFREVOLUTION(#2,$,#7);", "Failed to convert profile for surface of revolution"},
      {"#1=IFCSURFACEOFREVOLUTION(#4,$,#7);", "Failed to convert profile for surface of revolution"},
      {"#1=IFCSURFACEOFREVOLUTION(#3,$,$);", "Missing attribute: AxisPosition"},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Data);
    const IFCGGeom_SurfaceRun aRun (std::string ("#2=IFCCIRCLEPROFILEDEF(.AREA.,$,$,0.);"
                                                 "#3=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,2.,1.);"
                                                 "#4=IFCDIRECTION((0.,0.,1.));"
                                                 "#5=IFCCARTESIANPOINT((0.,0.,0.));"
                                                 "#7=IFCAXIS1PLACEMENT(#5,#4);")
                                    + aCase.Data);
    EXPECT_TRUE (aRun.Paste<BaseGGeom_Surface>().IsNull());
    EXPECT_EQ (aRun.Messages(), std::vector<std::string> {aCase.Text});
  }
}

// A naturally bounded sphere face in metres: area 4 pi r^2.
TEST (IFCGGeom_Surfaces, SphereFaceArea)
{
  const IFCGGeom_SurfaceRun aRun ("#2=IFCCARTESIANPOINT((1.,2.,3.));"
                                  "#3=IFCAXIS2PLACEMENT3D(#2,$,$);"
                                  "#1=IFCSPHERICALSURFACE(#3,0.5);",
                                  1000.0, M_PI / 180.0);
  const Handle (BaseGGeom_Surface) aResult = aRun.Paste<BaseGGeom_Surface>();
  ASSERT_FALSE (aResult.IsNull());
  const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (aResult->Surface(), 1e-7).Face();
  ASSERT_TRUE (BRepCheck_Analyzer (aFace).IsValid());
  EXPECT_NEAR (TopoTest_Area (aFace), 4.0 * M_PI * 500.0 * 500.0, 1e-3);
}

// The surfaces of the corpus files: planes (reference surfaces of surface-curve swept solids,
// bases of half-spaces, bounded planes of space boundaries) and surfaces of linear extrusion
// of open profiles (space boundaries). Every plane converts; an extrusion converts unless its
// profile does not, and then it reports the profile failure.
TEST (IFCGGeom_Surfaces, Corpus)
{
  MIROL_REQUIRE_SHARED();
  const char* const aFiles[] = {"composite-profile.ifc", "duplex.ifc",          "example.ifc",
                                "open-house-ifc4.ifc",   "sample-entities.ifc", "surface-curve-swept.ifc"};
  int aPlanes = 0;
  int anExtrusions = 0;
  IFCGGeom_ForEachCorpusModel (aFiles, [&] (IFCBase_Model& theModel) {
    for (const auto& anEntry : theModel.Entities()) {
      const auto* aSurface = dynamic_cast<const IFCSchema_IfcSurface*> (anEntry.Entity.get());
      if (!aSurface) {
        continue;
      }
      const auto aGenerator = IFCG_GeneratorHelper::Create (
          Base_UTF16String(), std::make_shared<IFC_ReaderParametersImpl>(), nullptr, 1e-7, 1000.0, M_PI / 180.0);
      Handle (Standard_Transient) aResult;
      const bool aDone = PasteEntity (*aGenerator, anEntry.Entity, aResult);
      const Handle (BaseGGeom_Surface) aConverted = Handle (BaseGGeom_Surface)::DownCast (aResult);
      if (dynamic_cast<const IFCSchema_IfcPlane*> (aSurface)) {
        ++aPlanes;
        EXPECT_TRUE (aDone && !aConverted.IsNull()) << "#" << anEntry.Key;
        EXPECT_EQ (aGenerator->FailureCount(), 0u) << "#" << anEntry.Key;
        continue;
      }
      const auto* anExtrusion = dynamic_cast<const IFCSchema_IfcSurfaceOfLinearExtrusion*> (aSurface);
      ASSERT_TRUE (anExtrusion) << "#" << anEntry.Key;
      ++anExtrusions;
      Handle (Standard_Transient) aProfile;
      if (PasteEntity (*aGenerator, anExtrusion->SweptCurve, aProfile)) {
        ASSERT_TRUE (aDone && !aConverted.IsNull()) << "#" << anEntry.Key;
        EXPECT_EQ (aConverted->VScale(), anExtrusion->Depth * 1000.0);
        EXPECT_EQ (aGenerator->FailureCount(), 0u) << "#" << anEntry.Key;
      } else {
        EXPECT_FALSE (aDone);
        std::vector<std::string> aTexts;
        for (const Base_GeneratorV2::Message& aMessage : aGenerator->Messages()) {
          if (aMessage.Source == anEntry.Entity) {
            aTexts.push_back (TCollection_AsciiString (aMessage.Text).ToCString());
          }
        }
        EXPECT_EQ (aTexts, std::vector<std::string> {"Failed to convert profile for surface of extrusion"});
      }
    }
  });
  EXPECT_EQ (aPlanes, 150);
  EXPECT_EQ (anExtrusions, 184);
}
