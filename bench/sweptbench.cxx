// sweptbench: the cost of the extruded-solid handler against the bare Open CASCADE steps it
// runs, for a rectangle profile; one JSON line.
//
//   sweptbench [--repeat N]
//
// handler: a paste of an IfcExtrudedAreaSolid (rectangle profile 300 x 200, Position, depth
// 3000) through a new generator, profile conversion included; occt: a closed polygon of the
// rectangle, the face on z = 0, BRepCheck_Analyzer, the prism and the placement. Each figure
// is the median over 21 batches of N runs (default 2000), in milliseconds per run.

#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <Base_GeneratorV2.hxx>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS_HShape.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

boost::intrusive_ptr<IFCSchema_IfcCartesianPoint> Point (std::initializer_list<double> theCoordinates)
{
  auto aPoint = MakeEntity<IFCSchema_IfcCartesianPoint>();
  aPoint->Coordinates.assign (theCoordinates);
  return aPoint;
}

boost::intrusive_ptr<IFCSchema_IfcDirection> Direction (std::initializer_list<double> theRatios)
{
  auto aDirection = MakeEntity<IFCSchema_IfcDirection>();
  aDirection->DirectionRatios.assign (theRatios);
  return aDirection;
}

//! The extrusion of a 300 x 200 rectangle by 3000 along +Z, placed at (1000, 2000, 0).
boost::intrusive_ptr<IFCSchema_IfcExtrudedAreaSolid> MakeExtrusion()
{
  auto aPolyline = MakeEntity<IFCSchema_IfcPolyline>();
  const auto aFirst = Point ({-150.0, -100.0});
  aPolyline->Points = {aFirst, Point ({150.0, -100.0}), Point ({150.0, 100.0}), Point ({-150.0, 100.0}), aFirst};
  auto aProfile = MakeEntity<IFCSchema_IfcArbitraryClosedProfileDef>();
  aProfile->OuterCurve = aPolyline;
  auto aPlacement = MakeEntity<IFCSchema_IfcAxis2Placement3D>();
  aPlacement->Location = Point ({1000.0, 2000.0, 0.0});
  auto aSolid = MakeEntity<IFCSchema_IfcExtrudedAreaSolid>();
  aSolid->SweptArea = aProfile;
  aSolid->Position = aPlacement;
  aSolid->ExtrudedDirection = Direction ({0.0, 0.0, 1.0});
  aSolid->Depth = 3000.0;
  return aSolid;
}

TopoDS_Shape BareSteps()
{
  BRepBuilderAPI_MakePolygon aPolygon (gp_Pnt (-150, -100, 0), gp_Pnt (150, -100, 0), gp_Pnt (150, 100, 0),
                                       gp_Pnt (-150, 100, 0), true);
  const gp_Pln aPlane (gp_Ax3 (gp::Origin(), gp::DZ(), gp::DX()));
  const TopoDS_Face aFace = BRepBuilderAPI_MakeFace (aPlane, aPolygon.Wire(), true);
  if (!BRepCheck_Analyzer (aFace, true).IsValid()) {
    return TopoDS_Shape();
  }
  const TopoDS_Shape aPrism = BRepPrimAPI_MakePrism (aFace, gp_Vec (0, 0, 3000), false, true).Shape();
  gp_Trsf aTrsf;
  aTrsf.SetTransformation (gp_Ax3 (gp_Pnt (1000, 2000, 0), gp::DZ(), gp::DX()), gp_Ax3 (gp::XOY()));
  return BRepBuilderAPI_Transform (aPrism, aTrsf, false).Shape();
}

//! Median milliseconds per run over 21 batches of theRuns.
double Median (int theRuns, const std::function<bool()>& theRun)
{
  std::vector<double> aTimes;
  for (int aBatch = 0; aBatch < 21; ++aBatch) {
    const auto aStart = std::chrono::steady_clock::now();
    for (int i = 0; i < theRuns; ++i) {
      if (!theRun()) {
        std::fprintf (stderr, "sweptbench: a run failed\n");
        std::exit (1);
      }
    }
    aTimes.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - aStart).count()
                      / theRuns);
  }
  std::nth_element (aTimes.begin(), aTimes.begin() + 10, aTimes.end());
  return aTimes[10];
}

}

int main (int theArgc, char** theArgv)
{
  int aRuns = 2000;
  for (int i = 1; i < theArgc; ++i) {
    if (std::strcmp (theArgv[i], "--repeat") == 0 && i + 1 < theArgc) {
      aRuns = std::max (1, std::atoi (theArgv[++i]));
    } else {
      std::fprintf (stderr, "usage: sweptbench [--repeat N]\n");
      return 2;
    }
  }
  const auto aSolid = MakeExtrusion();
  const boost::intrusive_ptr<Base_HandledObject> anEntity = aSolid;
  const double aHandler = Median (aRuns, [&] {
    const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create();
    Handle (Standard_Transient) aResult;
    return PasteEntity (*aGenerator, anEntity, aResult);
  });
  const double aBare = Median (aRuns, [] { return !BareSteps().IsNull(); });
  std::printf ("{\"handler_ms\":%.4f,\"occt_ms\":%.4f,\"ratio\":%.3f,\"runs\":%d}\n", aHandler, aBare,
               aHandler / aBare, aRuns);
  return 0;
}
