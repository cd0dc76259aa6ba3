// ifcbench geomexport FILE --geometry [--out OUT.ifc] [--unit-coef K] [--angle-coef A] [--items]
// (without --geometry: the B-rep round trip of ifcbench_geomexport_body.cxx)
//
// The curve-and-surface round trip of the geometry export. The body items of FILE (those of
// "ifcbench geom", read with its settings) are converted; of every converted item:
// - every distinct edge with a 3D curve: its curve after preprocessing, exported whole and
//   as a trimmed curve over the edge's range;
// - every distinct face: its surface after preprocessing, exported with the face's range.
// The entities are written as IFC4 to OUT (default: a temporary file), per item one
// IfcBuildingElementProxy named "#n" (n the item's instance) with an IfcGeometricSet of
// them in order. OUT is read back and every entity pasted with the read side; the deviation
// is the largest distance of source points (17 over an edge's range, the two ends of the
// trimmed form, a 5 x 5 grid of a face's UV box) to the re-read curve or surface.
// K and A, the export's factors (millimetres and radians per file unit), default to the
// units of FILE's project; the read-back uses the same factors. K must be the factor of
// one of the length units the writer knows (mm, cm, m, in, ft, ...).
//
// Summary line: {"curves":{CLASS:{"exported":e,"failed":f,"reread":r,"max_dev_mm":d},..},
//   "trimmed":{..},"surfaces":{..},"preprocessed":p,"messages":{TEXT:n,..},
//   "max_rel_dev":x,"seconds_export":s}
// (CLASS: the Open CASCADE class before preprocessing; max_rel_dev: the largest item
// deviation divided by the item's box diagonal). With --items one line per item follows:
//   {"item":n,"type":CLASS,"failures":f,"max_dev_mm":d}

#include "ifcbench_Common.hxx"
#include "ifcbench_GeomExport.hxx"
#include "ifcbench_Json.hxx"
#include "ifcbench_Precision.hxx"

#include <Algo_Curve.hxx>
#include <Algo_Surface.hxx>
#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_Surface.hxx>
#include <Base_GeneratorV2.hxx>
#include <Base_Helper.hxx>
#include <Base_UTF16String.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_Helper.hxx>
#include <IFCG_Paste.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWGGeom_SurfaceDriverContext.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_HShape.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

const char* IfcbenchClassName (const IFCSchema_BaseEntity& theEntity); // generated ifcbench_ClassNames.cxx

namespace {

enum Kind
{
  KindCurve = 0,
  KindTrimmed = 1,
  KindSurface = 2
};

//! One exported entity and the source points it must pass through.
struct Exported
{
  Kind Type;
  std::string Class;
  std::vector<gp_Pnt> Points;
};

using Item = IfcbenchBodyItem;

struct Tally
{
  int Exported = 0;
  int Failed = 0;
  int Reread = 0;
  double MaxDev = 0.0;
};

//! The length (mm per unit) and plane-angle (radians per unit) factors of the project.
void FileUnits (const IFCBase_Model& theModel, double& theUnitCoef, double& theAngleCoef)
{
  for (const IFCBase_ModelEntry& anEntry : theModel.Entities()) {
    const auto* aProject = dynamic_cast<const IFCSchema_IfcProject*> (anEntry.Entity.get());
    if (aProject == nullptr || !aProject->UnitsInContext || !*aProject->UnitsInContext) {
      continue;
    }
    for (const IFCSchema_IfcUnit& aUnit : (*aProject->UnitsInContext)->Units) {
      const auto aCode = IFCG_Helper::ExtractUnitAndUnitCoef (aUnit);
      if (aCode.first.Value == 271 && aCode.second > 0.0) {
        theUnitCoef = aCode.second;
      } else if (aCode.first.Value == 277 && aCode.second > 0.0) {
        theAngleCoef = aCode.second;
      }
    }
    return;
  }
}

std::string TallyText (const std::map<std::string, Tally>& theTallies)
{
  return IfcbenchJsonObject (theTallies, [] (const Tally& theTally) {
    char aBuffer[200];
    std::snprintf (aBuffer, sizeof (aBuffer), "{\"exported\":%d,\"failed\":%d,\"reread\":%d,\"max_dev_mm\":%.3g}",
                   theTally.Exported, theTally.Failed, theTally.Reread, theTally.MaxDev);
    return std::string (aBuffer);
  });
}

//! The distance to the nearest projection theProjector found; 1e300 when it found none.
template <class Projector>
double NearestProjection (const Projector& theProjector)
{
  return theProjector.NbPoints() > 0 ? theProjector.LowerDistance() : 1e300;
}

double CurveDistance (const gp_Pnt& thePoint, const Handle (Geom_Curve)& theCurve)
{
  double aDistance = 1e300;
  try {
    aDistance = NearestProjection (GeomAPI_ProjectPointOnCurve (thePoint, theCurve));
    if (!Precision::IsInfinite (theCurve->FirstParameter())) {
      aDistance = std::min (aDistance, thePoint.Distance (theCurve->Value (theCurve->FirstParameter())));
    }
    if (!Precision::IsInfinite (theCurve->LastParameter())) {
      aDistance = std::min (aDistance, thePoint.Distance (theCurve->Value (theCurve->LastParameter())));
    }
  } catch (const Standard_Failure&) {
  }
  return aDistance;
}

double SurfaceDistance (const gp_Pnt& thePoint, const Handle (Geom_Surface)& theSurface)
{
  double aDistance = 1e300;
  try {
    aDistance = NearestProjection (GeomAPI_ProjectPointOnSurf (thePoint, theSurface));
    if (aDistance > 1e-6) {
      ShapeAnalysis_Surface anAnalysis (theSurface);
      const gp_Pnt2d aUV = anAnalysis.ValueOfUV (thePoint, 1e-9);
      aDistance = std::min (aDistance, thePoint.Distance (theSurface->Value (aUV.X(), aUV.Y())));
    }
  } catch (const Standard_Failure&) {
  }
  return aDistance;
}

}

int IfcbenchGeomExportBodies (const std::string& theFile, const std::string& theOut, bool theItems, double theUnitCoef,
                              double theAngleCoef, int theThreads, int theRepeat); // ifcbench_geomexport_body.cxx

namespace {

//! The command line.
struct Arguments
{
  std::string File;
  std::string Out;
  double UnitCoef = 0.0;
  double AngleCoef = 0.0;
  int Threads = 1;
  int Repeat = 1;
  bool Items = false;
  bool Geometry = false;
};

//! False (with the usage on stderr) when the command line is not valid.
bool ParseArguments (int theArgc, char** theArgv, Arguments& theArguments)
{
  bool isValid = true;
  for (int i = 2; i < theArgc && isValid; ++i) {
    const std::string anArg = theArgv[i];
    const bool hasValue = i + 1 < theArgc;
    if (anArg == "--geometry") {
      theArguments.Geometry = true;
    } else if (anArg == "--out" && hasValue) {
      theArguments.Out = theArgv[++i];
    } else if (anArg == "--unit-coef" && hasValue) {
      theArguments.UnitCoef = std::atof (theArgv[++i]);
      isValid = theArguments.UnitCoef > 0.0 && std::isfinite (theArguments.UnitCoef);
    } else if (anArg == "--angle-coef" && hasValue) {
      theArguments.AngleCoef = std::atof (theArgv[++i]);
      isValid = theArguments.AngleCoef > 0.0 && std::isfinite (theArguments.AngleCoef);
    } else if (anArg == "--items") {
      theArguments.Items = true;
    } else if (anArg == "--threads" && hasValue) {
      theArguments.Threads = std::atoi (theArgv[++i]);
      isValid = theArguments.Threads >= 1;
    } else if (anArg == "--repeat" && hasValue) {
      theArguments.Repeat = std::atoi (theArgv[++i]);
      isValid = theArguments.Repeat >= 1;
    } else if (theArguments.File.empty() && anArg.compare (0, 2, "--") != 0) {
      theArguments.File = anArg;
    } else {
      isValid = false;
    }
  }
  if (!isValid || theArguments.File.empty()) {
    std::fprintf (stderr, "usage: ifcbench geomexport FILE [--geometry] [--out OUT.ifc] [--unit-coef K] [--angle-coef A] "
                          "[--items] [--threads N] [--repeat N]\n");
    return false;
  }
  return true;
}

//! One converted item: what was exported of it, its failures, box diagonal and deviation.
struct Done
{
  const Item* Source;
  std::vector<Exported> Entries;
  int Failures = 0;
  double Diagonal = 0.0;
  double MaxDev = 0.0;
};

//! The round trip of all items: the tallies by kind and class, the writer's messages, the
//! converted items with their proxies, and the export's count and time.
struct RoundTrip
{
  std::map<std::string, Tally> Tallies[3];
  std::map<std::string, int> Messages;
  int Preprocessed = 0;
  double SecondsExport = 0.0;
  std::vector<Done> Items;
  std::vector<IFCSchema_IfcBuildingElementProxyHandle> Proxies;
};

//! The exported entity of one source curve or surface, or its failure.
void Add (RoundTrip& theTrip, Done& theDone, IFCSchema_IfcGeometricSet& theSet, Kind theKind,
          const std::string& theClass, std::vector<gp_Pnt>&& thePoints,
          const boost::intrusive_ptr<IFCSchema_BaseEntity>& theEntity)
{
  Tally& aTally = theTrip.Tallies[theKind][theClass];
  if (!theEntity) {
    ++aTally.Failed;
    ++theDone.Failures;
    return;
  }
  ++aTally.Exported;
  theSet.Elements.emplace_back (theEntity);
  theDone.Entries.push_back (Exported { theKind, theClass, std::move (thePoints) });
}

//! Every distinct edge of theShape with a 3D curve: the curve whole and trimmed to the edge.
void ExportEdges (const TopoDS_Shape& theShape, Base_GeneratorV2& theWriter, RoundTrip& theTrip, Done& theDone,
                  IFCSchema_IfcGeometricSet& theSet)
{
  TopTools_IndexedMapOfShape anEdges;
  TopExp::MapShapes (theShape, TopAbs_EDGE, anEdges);
  for (int i = 1; i <= anEdges.Extent(); ++i) {
    double aFirst = 0.0, aLast = 0.0;
    const Handle (Geom_Curve) aSource = BRep_Tool::Curve (TopoDS::Edge (anEdges (i)), aFirst, aLast);
    if (aSource.IsNull()) {
      continue;
    }
    const std::string aClass = aSource->DynamicType()->Name();
    std::vector<gp_Pnt> aPoints, anEnds;
    for (int k = 0; k <= 16; ++k) {
      aPoints.push_back (aSource->Value (aFirst + (aLast - aFirst) * k / 16.0));
    }
    anEnds.push_back (aPoints.front());
    anEnds.push_back (aPoints.back());
    const auto aStart = std::chrono::steady_clock::now();
    Handle (Geom_Curve) aCurve = aSource;
    double aT1 = aFirst, aT2 = aLast;
    theTrip.Preprocessed += Algo_Curve::PreprocessCurve (aCurve, aT1, aT2) ? 1 : 0;
    IFCSchema_IfcCurveHandle aWhole, aTrimmed;
    if (!PasteCurve (theWriter, aCurve, aWhole)) {
      aWhole.reset();
    }
    Handle (Geom_TrimmedCurve) aTrim;
    try {
      aTrim = new Geom_TrimmedCurve (aCurve, aT1, aT2);
    } catch (const Standard_Failure&) {
    }
    if (aTrim.IsNull() || !PasteCurve (theWriter, aTrim, aTrimmed)) {
      aTrimmed.reset();
    }
    theTrip.SecondsExport += std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
    Add (theTrip, theDone, theSet, KindCurve, aClass, std::move (aPoints), aWhole);
    Add (theTrip, theDone, theSet, KindTrimmed, aClass, std::move (anEnds), aTrimmed);
  }
}

//! Every distinct face of theShape: its surface with the face's range.
void ExportFaces (const TopoDS_Shape& theShape, Base_GeneratorV2& theWriter, RoundTrip& theTrip, Done& theDone,
                  IFCSchema_IfcGeometricSet& theSet)
{
  TopTools_IndexedMapOfShape aFaces;
  TopExp::MapShapes (theShape, TopAbs_FACE, aFaces);
  for (int i = 1; i <= aFaces.Extent(); ++i) {
    const TopoDS_Face& aFace = TopoDS::Face (aFaces (i));
    const Handle (Geom_Surface) aSource = BRep_Tool::Surface (aFace);
    if (aSource.IsNull()) {
      continue;
    }
    const std::string aClass = aSource->DynamicType()->Name();
    double aU1 = 0.0, aU2 = 0.0, aV1 = 0.0, aV2 = 0.0;
    BRepTools::UVBounds (aFace, aU1, aU2, aV1, aV2);
    std::vector<gp_Pnt> aPoints;
    for (int a = 0; a <= 4; ++a) {
      for (int b = 0; b <= 4; ++b) {
        aPoints.push_back (aSource->Value (aU1 + (aU2 - aU1) * a / 4.0, aV1 + (aV2 - aV1) * b / 4.0));
      }
    }
    const auto aStart = std::chrono::steady_clock::now();
    Handle (Geom_Surface) aSurface = aSource;
    bool isReversed = false;
    gp_Trsf2d aUVTrsf;
    theTrip.Preprocessed += Algo_Surface::PreprocessSurface (aSurface, aFace, isReversed, aUVTrsf, false) ? 1 : 0;
    gp_Pnt2d aLow (aU1, aV1), aHigh (aU2, aV2);
    aLow.Transform (aUVTrsf);
    aHigh.Transform (aUVTrsf);
    IFCWGGeom_SurfaceDriverContext aSurfaceContext (theWriter, std::min (aLow.X(), aHigh.X()),
                                                    std::max (aLow.X(), aHigh.X()), std::min (aLow.Y(), aHigh.Y()),
                                                    std::max (aLow.Y(), aHigh.Y()));
    IFCSchema_IfcSurfaceHandle anEntity;
    if (!PasteSurface (theWriter, aSurface, anEntity, aSurfaceContext)) {
      anEntity.reset();
    }
    theTrip.SecondsExport += std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count();
    Add (theTrip, theDone, theSet, KindSurface, aClass, std::move (aPoints), anEntity);
  }
}

//! Converts theItem with the read side and exports its curves and surfaces: one proxy
//! named "#n" with a geometric set of them; nothing when the item does not convert.
void ExportItem (const Item& theItem, const std::shared_ptr<IFC_ReaderParametersImpl>& theReadParameters,
                 const IFC_WriterParametersImpl& theExportParameters,
                 const IFCSchema_IfcGeometricRepresentationContextHandle& theContext, RoundTrip& theTrip)
{
  const boost::shared_ptr<Base_GeneratorV2> aReader =
    IFCG_GeneratorHelper::Create (theItem.ProductName, theReadParameters, nullptr, theItem.Fuzzy, 1.0, 1.0);
  Handle (Standard_Transient) aResult;
  if (!PasteEntity (*aReader, theItem.Entity, aResult)) {
    return;
  }
  const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (aResult);
  if (aShape.IsNull() || aShape->Shape().IsNull()) {
    return;
  }
  Done anItemDone;
  anItemDone.Source = &theItem;
  Bnd_Box aBox;
  BRepBndLib::Add (aShape->Shape(), aBox);
  anItemDone.Diagonal = aBox.IsVoid() ? 0.0 : std::sqrt (aBox.SquareExtent());

  const boost::shared_ptr<Base_GeneratorV2> aWriter = IFCWGTopo_GeneratorHelper::CreateGenerator (
    theExportParameters, std::shared_ptr<Base_RWInfo>(), std::shared_ptr<IFCWGTopo_GeneratorContext>(),
    theItem.ProductName);
  IFCSchema_IfcGeometricSetHandle aSet = MakeEntity<IFCSchema_IfcGeometricSet>();
  ExportEdges (aShape->Shape(), *aWriter, theTrip, anItemDone, *aSet);
  ExportFaces (aShape->Shape(), *aWriter, theTrip, anItemDone, *aSet);
  for (const Base_GeneratorV2::Message& aMessage : aWriter->Messages()) {
    ++theTrip.Messages[Base_UTF16String (aMessage.Text).ToStdString()];
  }

  IFCSchema_IfcBuildingElementProxyHandle aProxy = MakeEntity<IFCSchema_IfcBuildingElementProxy>();
  aProxy->GlobalId = IFCWG_ModelBuilder::GenerateGlobalId();
  aProxy->Name = Base_String ("#" + std::to_string (theItem.Entity->Rank()));
  const IFCSchema_IfcShapeRepresentationHandle aRepresentation =
    CreateShapeRepresentation (theContext, Base_String ("Reference"), Base_String ("GeometricSet"),
                               Base_Vector<IFCSchema_IfcRepresentationItemHandle> { aSet });
  aProxy->Representation = IFCSchema_IfcProductRepresentationHandle (
    CreateProductDefinitionShape (Base_Vector<IFCSchema_IfcRepresentationHandle> { aRepresentation }));
  theTrip.Proxies.push_back (aProxy);
  theTrip.Items.push_back (std::move (anItemDone));
}

//! Writes the project (context, units) and the proxies as IFC4 to theOut.
bool WriteProxies (const RoundTrip& theTrip, const IFCSchema_IfcGeometricRepresentationContextHandle& theContext,
                   Base_LengthUnit theLengthUnit, const std::string& theOut)
{
  IFCWG_ModelBuilder aBuilder;
  IFCSchema_IfcUnitAssignmentHandle aUnits = MakeEntity<IFCSchema_IfcUnitAssignment>();
  aUnits->Units.emplace_back (CreateLengthUnit (theLengthUnit));
  IFCSchema_IfcSIUnitHandle anAngle = MakeEntity<IFCSchema_IfcSIUnit>();
  anAngle->UnitType = IFCSchema_IfcUnitEnum::PLANEANGLEUNIT;
  anAngle->Name = IFCSchema_IfcSIUnitName::RADIAN;
  aUnits->Units.emplace_back (anAngle);
  IFCSchema_IfcProjectHandle aProject = CreateProject (
    Base_Vector<IFCSchema_IfcRepresentationContextHandle> { theContext }, aUnits, IFCSchema_IfcOwnerHistoryHandle());
  aBuilder.AddEntity (aProject);
  for (const auto& aProxy : theTrip.Proxies) {
    aBuilder.AddEntity (aProxy);
  }
  return IfcbenchWriteIfc4 (aBuilder, theOut);
}

//! The geometric set of each proxy of theModel, by the proxy's name.
std::map<std::string, const IFCSchema_IfcGeometricSet*> GeometricSets (const IFCBase_Model& theModel)
{
  std::map<std::string, const IFCSchema_IfcGeometricSet*> aSets;
  IfcbenchForEachProxy (theModel, [&aSets] (const std::string& theName, const auto& theRepresentations) {
    for (const auto& aRepresentation : theRepresentations) {
      for (const auto& anItem : aRepresentation ? aRepresentation->Items : Base_Vector<IFCSchema_IfcRepresentationItemHandle>()) {
        if (const auto* aSet = dynamic_cast<const IFCSchema_IfcGeometricSet*> (anItem.get())) {
          aSets[theName] = aSet;
        }
      }
    }
  });
  return aSets;
}

//! The largest distance of theEntry's source points to theBack, the re-read entity; false
//! when theBack is not a curve (a surface) with a geometry.
bool Deviation (const Exported& theEntry, const Handle (Standard_Transient)& theBack, double& theDeviation)
{
  theDeviation = 0.0;
  // The largest distance of the entry's points to theGeometry; false when it is null.
  const auto aMaxDistance = [&] (const auto& theGeometry, auto theDistance) {
    if (theGeometry.IsNull()) {
      return false;
    }
    for (const gp_Pnt& aPoint : theEntry.Points) {
      theDeviation = std::max (theDeviation, theDistance (aPoint, theGeometry));
    }
    return true;
  };
  if (theEntry.Type != KindSurface) {
    const Handle (BaseGGeom_Curve) aCurve = Handle (BaseGGeom_Curve)::DownCast (theBack);
    return !aCurve.IsNull() && aMaxDistance (aCurve->Curve(), &CurveDistance);
  }
  const Handle (BaseGGeom_Surface) aSurface = Handle (BaseGGeom_Surface)::DownCast (theBack);
  return !aSurface.IsNull() && aMaxDistance (aSurface->Surface(), &SurfaceDistance);
}

//! Pastes every exported entity of theTrip again from theSets; the tallies and items get
//! their re-read counts and deviations. The largest item deviation over its box diagonal.
double CompareReadBack (RoundTrip& theTrip, const std::map<std::string, const IFCSchema_IfcGeometricSet*>& theSets,
                        const std::shared_ptr<IFC_ReaderParametersImpl>& theReadParameters, double theUnitCoef,
                        double theAngleCoef)
{
  double aMaxRel = 0.0;
  for (Done& anItemDone : theTrip.Items) {
    const auto aFound = theSets.find ("#" + std::to_string (anItemDone.Source->Entity->Rank()));
    const boost::shared_ptr<Base_GeneratorV2> aReader =
      IFCG_GeneratorHelper::Create (Base_UTF16String(), theReadParameters, nullptr, 1e-7, theUnitCoef, theAngleCoef);
    for (std::size_t k = 0; k < anItemDone.Entries.size(); ++k) {
      const Exported& anEntry = anItemDone.Entries[k];
      Tally& aTally = theTrip.Tallies[anEntry.Type][anEntry.Class];
      if (aFound == theSets.end() || k >= aFound->second->Elements.size()) {
        continue;
      }
      Handle (Standard_Transient) aBack;
      if (!PasteEntity (*aReader, aFound->second->Elements[k].Entity(), aBack)) {
        continue;
      }
      double aDev = 0.0;
      if (!Deviation (anEntry, aBack, aDev)) {
        continue;
      }
      ++aTally.Reread;
      aTally.MaxDev = std::max (aTally.MaxDev, aDev);
      anItemDone.MaxDev = std::max (anItemDone.MaxDev, aDev);
    }
    if (anItemDone.Diagonal > 0.0) {
      aMaxRel = std::max (aMaxRel, anItemDone.MaxDev / anItemDone.Diagonal);
    }
  }
  return aMaxRel;
}

//! The summary line, then with theItems one line per item.
void PrintSummary (const RoundTrip& theTrip, double theMaxRel, bool theItems)
{
  std::printf ("{\"curves\":%s,\"trimmed\":%s,\"surfaces\":%s,\"preprocessed\":%d,\"messages\":%s,\"max_rel_dev\":%.3g,"
               "\"seconds_export\":%.6f}\n",
               TallyText (theTrip.Tallies[0]).c_str(), TallyText (theTrip.Tallies[1]).c_str(),
               TallyText (theTrip.Tallies[2]).c_str(), theTrip.Preprocessed, IfcbenchJsonCounts (theTrip.Messages).c_str(), theMaxRel,
               theTrip.SecondsExport);
  if (theItems) {
    for (const Done& anItemDone : theTrip.Items) {
      std::printf ("{\"item\":%llu,\"type\":%s,\"failures\":%d,\"max_dev_mm\":%.3g}\n",
                   static_cast<unsigned long long> (anItemDone.Source->Entity->Rank()),
                   IfcbenchJson (IfcbenchClassName (*anItemDone.Source->Entity)).c_str(), anItemDone.Failures, anItemDone.MaxDev);
    }
  }
}

}

int IfcbenchGeomExport (int theArgc, char** theArgv)
{
  Arguments anArguments;
  if (!ParseArguments (theArgc, theArgv, anArguments)) {
    return 2;
  }
  if (!anArguments.Geometry) {
    return IfcbenchGeomExportBodies (anArguments.File, anArguments.Out, anArguments.Items, anArguments.UnitCoef,
                                     anArguments.AngleCoef, anArguments.Threads, anArguments.Repeat);
  }

  IFCRM_Parser aParser;
  if (!IfcbenchParse (aParser, anArguments.File)) {
    return 1;
  }
  const std::shared_ptr<IFCBase_Model> aModel = aParser.Model();
  double aFileUnit = 1.0, aFileAngle = 1.0;
  FileUnits (*aModel, aFileUnit, aFileAngle);
  const double aUnitCoef = anArguments.UnitCoef > 0.0 ? anArguments.UnitCoef : aFileUnit;
  const double anAngleCoef = anArguments.AngleCoef > 0.0 ? anArguments.AngleCoef : aFileAngle;
  Base_LengthUnit aLengthUnit = Base_LU_Millimeter;
  if (!IfcbenchLengthUnitOf (aUnitCoef, aLengthUnit)) {
    std::fprintf (stderr, "ifcbench: no length unit of %g mm\n", aUnitCoef);
    return 2;
  }
  IFC_WriterParametersImpl anExportParameters;
  anExportParameters.SetLengthUnit (aLengthUnit);
  anExportParameters.SetAngleCoef (anAngleCoef);

  const std::vector<Item> anItems = IfcbenchCollectBodyItems (*aModel);
  const auto aReadParameters = std::make_shared<IFC_ReaderParametersImpl>();
  const IFCSchema_IfcGeometricRepresentationContextHandle aContext = CreateModelContext();
  RoundTrip aTrip;
  for (const Item& anItem : anItems) {
    ExportItem (anItem, aReadParameters, anExportParameters, aContext, aTrip);
  }

  bool isTemporary = false;
  const std::string anOut = IfcbenchExportPath (anArguments.Out, isTemporary);
  if (!WriteProxies (aTrip, aContext, aLengthUnit, anOut)) {
    return 1;
  }

  // Read back and compare.
  IFCRM_Parser aBackParser;
  if (!IfcbenchReadBack (aBackParser, anOut, isTemporary)) {
    return 1;
  }
  const double aMaxRel =
    CompareReadBack (aTrip, GeometricSets (*aBackParser.Model()), aReadParameters, aUnitCoef, anAngleCoef);
  PrintSummary (aTrip, aMaxRel, anArguments.Items);
  return 0;
}
