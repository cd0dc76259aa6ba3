// Generators on several threads export the same shared curves and surfaces.

#include "IFCWGGeom_RoundTrip.hxx"

#include <GeomConvert.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Ax3.hxx>

#include <gtest/gtest.h>

#include <thread>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! The text of every object exported by one new generator, in order.
std::string ExportAll (const std::vector<Handle (Standard_Transient)>& theCurves,
                       const std::vector<Handle (Standard_Transient)>& theSurfaces)
{
  // Metres and degrees make the factors differ from 1, so the values written have to be rescaled
  // from sources that the other threads read at the same time.
  IFCWGGeom_Export anExport (Base_LU_Meter, M_PI / 180.0);
  std::string aText;
  // Three rounds through one generator, so the text also covers what it may keep from an earlier
  // export.
  for (int aRound = 0; aRound < 3; ++aRound) {
    for (const Handle (Standard_Transient)& aCurve : theCurves) {
      aText += IFCWGGeom_Text (anExport.Curve (aCurve));
    }
    for (const Handle (Standard_Transient)& aSurface : theSurfaces) {
      aText += IFCWGGeom_Text (anExport.Surface (aSurface, 0.0, 1.5, 0.5, 2.0));
    }
  }
  return aText;
}

}

TEST (IFCWGGeom_Parallel, GeneratorsShareTheirSources)
{
  const Handle (Geom_Circle) aCircle = new Geom_Circle (gp::XOY(), 100.0);
  const Handle (Geom_Curve) aSpline = GeomConvert::CurveToBSplineCurve (new Geom_TrimmedCurve (aCircle, 0.0, 2.0));
  Handle (Geom_BSplineCurve) aPeriodic = GeomConvert::CurveToBSplineCurve (aCircle);
  // SetPeriodic needs a closed curve, which the whole circle gives; the arc in aSpline would be
  // refused.
  aPeriodic->SetPeriodic();
  // The reference count is in the object itself, so a handle made from a raw pointer shares
  // ownership with the handles that already exist.
  const auto H = [] (Standard_Transient* theObject) { return Handle (Standard_Transient) (theObject); };
  const std::vector<Handle (Standard_Transient)> aCurves = {
    H (aCircle.get()), H (aSpline.get()), H (aPeriodic.get()), H (new Geom_TrimmedCurve (aCircle, 0.5, 1.5)),
    H (new Geom_OffsetCurve (aCircle, 5.0, gp::DZ())), H (new Geom_TrimmedCurve (aSpline, 0.2, 1.0)) };
  const Handle (Geom_Surface) aCylinder = new Geom_CylindricalSurface (gp_Ax3 (gp::XOY()), 50.0);
  const std::vector<Handle (Standard_Transient)> aSurfaces = {
    H (aCylinder.get()), H (new Geom_RectangularTrimmedSurface (aCylinder, 0.0, 1.0, 0.0, 10.0)),
    H (new Geom_ConicalSurface (gp_Ax3 (gp::XOY()), 0.4, 20.0)), H (new Geom_SurfaceOfRevolution (aSpline, gp::OZ())),
    H (new Geom_SurfaceOfLinearExtrusion (aSpline, gp::DZ())),
    H (GeomConvert::SurfaceToBSplineSurface (new Geom_RectangularTrimmedSurface (aCylinder, 0.0, 3.0, 0.0, 10.0)).get()) };

  // The serial run comes first: besides giving the reference text, it has the registry getters
  // called before a thread starts.
  const std::string aSerial = ExportAll (aCurves, aSurfaces);
  ASSERT_FALSE (aSerial.empty());
  // Sized up front, so each thread writes its own element and nothing is reallocated under it.
  std::vector<std::string> aTexts (8);
  std::vector<std::thread> aThreads;
  for (std::size_t i = 0; i < aTexts.size(); ++i) {
    // i is captured by value, as the loop changes it while the threads run.
    aThreads.emplace_back ([&, i] { aTexts[i] = ExportAll (aCurves, aSurfaces); });
  }
  for (std::thread& aThread : aThreads) {
    aThread.join();
  }
  for (const std::string& aText : aTexts) {
    EXPECT_EQ (aText, aSerial);
  }
  // A driver that makes a curve non-periodic has to do so on a copy; this catches a change of the
  // shared one.
  EXPECT_TRUE (aPeriodic->IsPeriodic());
}
