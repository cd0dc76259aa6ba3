// sweptbench: the cost of the extruded-solid handler against the bare Open CASCADE steps it
// runs, for a rectangle profile; one JSON line.
//
//   sweptbench [--repeat N]
//   sweptbench --file FILE [--unit-coef K] [--repeat N]
//
// handler: a paste of an IfcExtrudedAreaSolid (IfcRectangleProfileDef 300 x 200, Position, depth
// 3000) through a new generator, profile conversion included; occt: a closed polygon of the
// rectangle, the face on z = 0, BRepCheck_Analyzer, the prism and the placement. Each figure
// is the median over 21 batches of N runs (default 2000), in milliseconds per run.
//
// --file: every IfcExtrudedAreaSolid item of the "Body" (or unnamed) representations of FILE's
// products, each pasted through a generator of its own (lengths times K, default 1), the
// pastes alone timed; prints {"items":n,"converted":c,"seconds":s}, s the median of N runs
// (default 5) of all pastes.

#include "ifcbench_Common.hxx"

#include <IFCG_GeneratorHelper.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFCG_Paste.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <Base_GeneratorV2.hxx>
#include <Base_UTF16String.hxx>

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
#include <memory>
#include <string>
#include <unordered_set>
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
  auto aProfile = MakeEntity<IFCSchema_IfcRectangleProfileDef>();
  aProfile->XDim = 300.0;
  aProfile->YDim = 200.0;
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

//! Times the pastes of the direct extrusion body items of theFile.
int RunFile (const char* theFile, double theUnitCoef, int theRuns)
{
  IFCRM_Parser aParser;
  if (!IfcbenchParse (aParser, theFile, "sweptbench")) {
    return 1;
  }
  std::vector<boost::intrusive_ptr<Base_HandledObject>> anItems;
  std::unordered_set<const void*> aSeen;
  IfcbenchForEachBodyRepresentation (
    *aParser.Model(), [&] (const IFCSchema_IfcProduct&, const IFCSchema_IfcRepresentation& theRepresentation) {
      for (const auto& anItem : theRepresentation.Items) {
        if (dynamic_cast<const IFCSchema_IfcExtrudedAreaSolid*> (anItem.get()) && aSeen.insert (anItem.get()).second) {
          anItems.push_back (anItem);
        }
      }
    });
  const auto aParameters = std::make_shared<IFC_ReaderParametersImpl>();
  aParameters->ParallelProcessing() = false;
  std::vector<double> aSeconds;
  int aConverted = 0;
  for (int r = 0; r < theRuns; ++r) {
    aConverted = 0;
    const auto aStart = std::chrono::steady_clock::now();
    for (const auto& anItem : anItems) {
      const boost::shared_ptr<Base_GeneratorV2> aGenerator =
          IFCG_GeneratorHelper::Create (Base_UTF16String(), aParameters, nullptr, 1e-7, theUnitCoef, 1.0);
      Handle (Standard_Transient) aResult;
      aConverted += PasteEntity (*aGenerator, anItem, aResult) ? 1 : 0;
    }
    aSeconds.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count());
  }
  std::sort (aSeconds.begin(), aSeconds.end());
  std::printf ("{\"items\":%zu,\"converted\":%d,\"seconds\":%.6f}\n", anItems.size(), aConverted,
               aSeconds[aSeconds.size() / 2]);
  return 0;
}

}

int main (int theArgc, char** theArgv)
{
  int aRuns = 0;
  const char* aFile = nullptr;
  double aUnitCoef = 1.0;
  for (int i = 1; i < theArgc; ++i) {
    if (std::strcmp (theArgv[i], "--repeat") == 0 && i + 1 < theArgc) {
      aRuns = std::max (1, std::atoi (theArgv[++i]));
    } else if (std::strcmp (theArgv[i], "--file") == 0 && i + 1 < theArgc) {
      aFile = theArgv[++i];
    } else if (std::strcmp (theArgv[i], "--unit-coef") == 0 && i + 1 < theArgc) {
      aUnitCoef = std::atof (theArgv[++i]);
    } else {
      std::fprintf (stderr, "usage: sweptbench [--repeat N] | --file FILE [--unit-coef K] [--repeat N]\n");
      return 2;
    }
  }
  if (aFile) {
    return RunFile (aFile, aUnitCoef, aRuns > 0 ? aRuns : 5);
  }
  aRuns = aRuns > 0 ? aRuns : 2000;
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
