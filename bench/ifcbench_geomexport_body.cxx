// ifcbench geomexport FILE [--out OUT.ifc] [--items] [--unit-coef K] [--angle-coef A] [--threads N] [--repeat N]
//
// The B-rep round trip of the geometry export. Every body item of FILE (those of
// "ifcbench geom", read with its settings in the project's units) whose conversion gives
// a shape becomes the one body of a B-rep representation of a part of its own (IFC4, the
// export's factors K and A, defaulting to the project's units), which the body converter
// turns into items; the items run in the framework's parallel loop on N threads, --repeat
// times (seconds_export: the median). OUT (IFC4; default: a temporary file) gets per item
// an IfcBuildingElementProxy named "#n" (n its instance) at the identity placement, with
// one "Body" shape representation per kind of item ("AdvancedBrep", "Brep", "SurfaceModel",
// "GeometricSet", "PointCloud") and the styled items. OUT is read back and each proxy's
// Body items converted again by the read side (with K and A; seconds_reread).
//
// Measures of a shape: valid (BRepCheck_Analyzer), volume_mm3 (of its solids), area_mm2
// (of its faces), length_mm (of its edges), bbox (BRepBndLib::AddOptimal without
// tolerances). dev compares the item before and after by its body type: the relative
// difference of volume (solid), of area (sheet), of length (wireframe); for an acorn the
// point's distance / (1 mm + the point's distance from the origin).
//
// Summary line:
//   {"items":{CLASS:{"converted":c,"exported":e,"failed":f,"reread":r},..},"written":{IFC:n,..},
//    "messages":{TEXT:n,..},"max_volume_dev":x,"max_area_dev":x,"max_bbox_dev_mm":x,
//    "invalid_after":n,"faces":n,"seconds_export":s,"seconds_reread":s,"threads":N}
// (failed: converted but no item made; reread: every written item read back to a shape;
// invalid_after: items valid before and not after; faces: the faces of the exported bodies.)
// With --items one line per body item follows:
//   {"item":n,"type":CLASS,"body_type":T,"converted":b,"exported":b,"written":[IFC,..],
//    "failures":[TEXT,..],"reread":b,"valid_before":b,"valid_after":b,"volume_mm3_before":v,..,
//    "area_mm2_before":a,..,"bbox_before":[..],"bbox_after":[..],"dev":d}

#include "ifcbench_Common.hxx"
#include "ifcbench_Json.hxx"
#include "ifcbench_Precision.hxx"

#include <Base_GeneratorV2.hxx>
#include <Base_Helper.hxx>
#include <Base_UTF16String.hxx>
#include <IFCBIM_Context.hxx>
#include <IFCBIM_ContextConverter.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCG_Paste.hxx>
#include <IFCModelWG_PartConverterContext.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCSchema_Classes.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <IFCWGGeom_Helper.hxx>
#include <IFCWGTopo_BodyConverter.hxx>
#include <IFCWGTopo_GeneratorHelper.hxx>
#include <IFCWG_Helper.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWG_StyledItemsCreator.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFC_WriterParameters.hxx>
#include <IFC_WriterParametersImpl.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Body.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_HShape.hxx>

#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <unistd.h>

using namespace mirol;
using namespace mirol::internal;

const char* IfcbenchClassName (const IFCSchema_BaseEntity& theEntity); // generated ifcbench_ClassNames.cxx

namespace {

using Item = IfcbenchBodyItem;

//! A shape as a user measures it.
struct Measure
{
  bool Known = false;
  bool Valid = false;
  double Volume = 0.0;
  double Area = 0.0;
  double Length = 0.0;
  gp_Pnt Point;
  Bnd_Box Box;

  explicit Measure (const TopoDS_Shape& theShape = TopoDS_Shape())
  {
    if (theShape.IsNull()) {
      return;
    }
    Known = true;
    try {
      Valid = BRepCheck_Analyzer (theShape).IsValid();
      for (TopExp_Explorer anExp (theShape, TopAbs_SOLID); anExp.More(); anExp.Next()) {
        GProp_GProps aProps;
        BRepGProp::VolumeProperties (anExp.Current(), aProps);
        Volume += aProps.Mass();
      }
      GProp_GProps anArea, aLength;
      BRepGProp::SurfaceProperties (theShape, anArea);
      BRepGProp::LinearProperties (theShape, aLength);
      Area = anArea.Mass();
      Length = aLength.Mass();
      TopExp_Explorer aVertex (theShape, TopAbs_VERTEX);
      if (aVertex.More()) {
        Point = BRep_Tool::Pnt (TopoDS::Vertex (aVertex.Current()));
      }
      BRepBndLib::AddOptimal (theShape, Box, Standard_False, Standard_False);
    } catch (const Standard_Failure&) {
      Valid = false;
    }
  }
};

struct Outcome
{
  TopoDS_Shape Shape; // the read side's shape of the source item
  ModelData_Body::BodyTypeEnum BodyType = ModelData_Body::Undefined;
  std::vector<IFCSchema_IfcRepresentationItemHandle> Items;
  std::vector<IFCSchema_IfcStyledItemHandle> Styled;
  std::vector<std::string> Messages;
  std::vector<std::string> Failures;
  int Faces = 0;
  std::vector<TopoDS_Shape> Back; // the re-read items
  bool Reread = false;
  Measure Before, After;
  double Dev = 0.0;
};

TopoDS_Shape ReadShape (const boost::intrusive_ptr<Base_HandledObject>& theEntity, const Base_UTF16String& theName,
                        const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters, double theFuzzy,
                        double theUnitCoef, double theAngleCoef)
{
  const boost::shared_ptr<Base_GeneratorV2> aGenerator =
    IFCG_GeneratorHelper::Create (theName, theParameters, nullptr, theFuzzy, theUnitCoef, theAngleCoef);
  Handle (Standard_Transient) aResult;
  if (!PasteEntity (*aGenerator, theEntity, aResult)) {
    return TopoDS_Shape();
  }
  const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (aResult);
  return aShape.IsNull() ? TopoDS_Shape() : aShape->Shape();
}

//! The RepresentationType of an item's kind (the order of the kinds: the table's).
int KindOf (const IFCSchema_IfcRepresentationItemHandle& theItem)
{
  if (boost::dynamic_pointer_cast<IFCSchema_IfcAdvancedBrep> (theItem)) {
    return 0;
  }
  if (boost::dynamic_pointer_cast<IFCSchema_IfcFacetedBrep> (theItem)) {
    return 1;
  }
  if (boost::dynamic_pointer_cast<IFCSchema_IfcShellBasedSurfaceModel> (theItem)) {
    return 2;
  }
  if (boost::dynamic_pointer_cast<IFCSchema_IfcGeometricSet> (theItem)) {
    return 3;
  }
  if (boost::dynamic_pointer_cast<IFCSchema_IfcCartesianPoint> (theItem)) {
    return 4;
  }
  return -1;
}
const char* const THE_KINDS[] = { "AdvancedBrep", "Brep", "SurfaceModel", "GeometricSet", "PointCloud" };
const char* const THE_BODY_TYPES[] = { "undefined", "acorn", "wireframe", "sheet", "solid" };

std::string BoxText (const Bnd_Box& theBox)
{
  if (theBox.IsVoid()) {
    return "[]";
  }
  double aMin[3], aMax[3];
  theBox.Get (aMin[0], aMin[1], aMin[2], aMax[0], aMax[1], aMax[2]);
  char aBuffer[200];
  std::snprintf (aBuffer, sizeof (aBuffer), "[%.9g,%.9g,%.9g,%.9g,%.9g,%.9g]", aMin[0], aMin[1], aMin[2], aMax[0],
                 aMax[1], aMax[2]);
  return aBuffer;
}

double BoxDeviation (const Bnd_Box& a, const Bnd_Box& b)
{
  if (a.IsVoid() || b.IsVoid()) {
    return a.IsVoid() == b.IsVoid() ? 0.0 : 1e300;
  }
  double p[6], q[6];
  a.Get (p[0], p[1], p[2], p[3], p[4], p[5]);
  b.Get (q[0], q[1], q[2], q[3], q[4], q[5]);
  double aDev = 0.0;
  for (int i = 0; i < 6; ++i) {
    aDev = std::max (aDev, std::abs (p[i] - q[i]));
  }
  return aDev;
}

double Relative (double theBefore, double theAfter)
{
  const double aScale = std::abs (theBefore);
  return aScale > 0.0 ? std::abs (theAfter - theBefore) / aScale : std::abs (theAfter);
}

template <class Map>
std::string CountText (const Map& theCounts)
{
  std::string aText = "{";
  for (const auto& aCount : theCounts) {
    aText += (aText.size() > 1 ? "," : "") + IfcbenchJson (aCount.first) + ":" + std::to_string (aCount.second);
  }
  return aText + "}";
}

template <class Body>
void RunLoop (oneapi::tbb::task_arena& theArena, int theThreads, std::size_t theCount, const Body& theBody)
{
  if (theThreads > 1 && theCount > 1) {
    theArena.execute ([&] { IFCG_ParallelFor (0, theCount, theBody); });
  } else {
    for (std::size_t i = 0; i < theCount; ++i) {
      theBody (i);
    }
  }
}

}

int IfcbenchGeomExportBodies (const std::string& theFile, std::string theOut, bool theItems, double theUnitCoef,
                              double theAngleCoef, int theThreads, int theRepeat)
{
  InitDrivers();
  IFCRM_Parser aParser;
  if (!aParser.Parse (Base_UTF16String (theFile.c_str()))) {
    std::fprintf (stderr, "ifcbench: reading %s failed\n", theFile.c_str());
    return 1;
  }
  const std::shared_ptr<IFCBase_Model> aModel = aParser.Model();
  // The project's units, as "ifcbench geom" takes them.
  IFCBIM_Context aUnits;
  {
    IFCBIM_ContextConverter aConverter (aUnits);
    for (const IFCBase_ModelEntry& anEntry : aModel->Entities()) {
      anEntry.Entity->Accept (aConverter, true);
    }
  }
  const double aReadUnit = aUnits.LengthCoef();
  const double aReadAngle = aUnits.AngleCoef();
  const double aUnitCoef = theUnitCoef > 0.0 ? theUnitCoef : aReadUnit;
  const double anAngleCoef = theAngleCoef > 0.0 ? theAngleCoef : aReadAngle;
  Base_LengthUnit aLengthUnit = Base_LU_Millimeter;
  if (!IfcbenchLengthUnitOf (aUnitCoef, aLengthUnit)) {
    std::fprintf (stderr, "ifcbench: no length unit of %g mm\n", aUnitCoef);
    return 2;
  }
  const auto aWriterParameters = std::make_shared<IFC_WriterParametersImpl>();
  aWriterParameters->Version() = IFC_WriterParameters::IFC4;
  aWriterParameters->SetLengthUnit (aLengthUnit);
  aWriterParameters->SetAngleCoef (anAngleCoef);
  aWriterParameters->SetParallelProcessing (theThreads > 1);
  IFCWGTopo_GeneratorHelper::GetTransientDrivers();
  IFCWGTopo_GeneratorHelper::GetTransientBinderFactories();
  IFCWGTopo_GeneratorHelper::GetShapeDrivers();
  IFCWGTopo_GeneratorHelper::GetShapeBinderFactories();

  const std::vector<Item> anItems = IfcbenchCollectBodyItems (*aModel);
  const auto aReadParameters = std::make_shared<IFC_ReaderParametersImpl>();
  aReadParameters->ParallelProcessing() = theThreads > 1;
  oneapi::tbb::task_arena anArena (theThreads);

  // The read side's shapes.
  std::vector<Outcome> anOutcomes (anItems.size());
  RunLoop (anArena, theThreads, anItems.size(), [&] (std::size_t i) {
    anOutcomes[i].Shape = ReadShape (anItems[i].Entity, anItems[i].ProductName, aReadParameters, anItems[i].Fuzzy,
                                     aReadUnit, aReadAngle);
  });
  std::vector<std::size_t> aConverted;
  std::vector<ModelData_BRepRepresentation> aRepresentations (anItems.size());
  for (std::size_t i = 0; i < anItems.size(); ++i) {
    if (!anOutcomes[i].Shape.IsNull()) {
      aConverted.push_back (i);
      aRepresentations[i].Add (anOutcomes[i].Shape);
    }
  }

  // The export, timed.
  const IFCSchema_IfcGeometricRepresentationContextHandle aContext = CreateModelContext();
  std::vector<double> aSeconds;
  for (int r = 0; r < theRepeat; ++r) {
    std::vector<Outcome> aRun (anItems.size());
    const auto aStart = std::chrono::steady_clock::now();
    RunLoop (anArena, theThreads, aConverted.size(), [&] (std::size_t k) {
      const std::size_t i = aConverted[k];
      const auto aPart = std::make_shared<IFCModelWG_PartConverterContext> (aContext, anItems[i].ProductName,
                                                                            aWriterParameters, nullptr);
      const ModelData_BodyList aBodies = aRepresentations[i].Get();
      IFCWGTopo_BodyConverter aConverter (Base_ProgressStatus(), aBodies.Element (0), aRepresentations[i], aPart);
      aConverter.Convert();
      Outcome& anOutcome = aRun[i];
      anOutcome.Items = aConverter.Items();
      anOutcome.BodyType = aBodies.Element (0).BodyType();
      for (const auto& aGenerator : aConverter.Generators()) {
        for (const Base_GeneratorV2::Message& aMessage : aGenerator->Messages()) {
          anOutcome.Messages.push_back (Base_UTF16String (aMessage.Text).ToStdString());
          if (aMessage.Gravity == Message_Fail) {
            anOutcome.Failures.push_back (anOutcome.Messages.back());
          }
        }
      }
      IFCWG_StyledItemsCreator aCreator (aPart->myItemStyles);
      for (const auto& anItem : anOutcome.Items) {
        anItem->Accept (aCreator, true);
      }
      anOutcome.Styled = aCreator.StyledItems();
    });
    aSeconds.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count());
    for (std::size_t i = 0; i < anItems.size(); ++i) {
      aRun[i].Shape = anOutcomes[i].Shape;
    }
    anOutcomes = std::move (aRun);
  }

  // The file.
  IFCWG_ModelBuilder aBuilder;
  IFCSchema_IfcUnitAssignmentHandle aUnitAssignment = MakeEntity<IFCSchema_IfcUnitAssignment>();
  aUnitAssignment->Units.emplace_back (CreateLengthUnit (aLengthUnit));
  IFCSchema_IfcSIUnitHandle anAngle = MakeEntity<IFCSchema_IfcSIUnit>();
  anAngle->UnitType = IFCSchema_IfcUnitEnum::PLANEANGLEUNIT;
  anAngle->Name = IFCSchema_IfcSIUnitName::RADIAN;
  if (std::abs (anAngleCoef - 1.0) > 1e-12) {
    // Angles in the export's angle unit: a conversion-based unit of anAngleCoef radians.
    IFCSchema_IfcConversionBasedUnitHandle aDegree = MakeEntity<IFCSchema_IfcConversionBasedUnit>();
    aDegree->UnitType = IFCSchema_IfcUnitEnum::PLANEANGLEUNIT;
    aDegree->Name = Base_String (std::abs (anAngleCoef - M_PI / 180.0) < 1e-12 ? "DEGREE" : "ANGLE");
    IFCSchema_IfcDimensionalExponentsHandle aDimensions = MakeEntity<IFCSchema_IfcDimensionalExponents>();
    aDegree->Dimensions = aDimensions;
    IFCSchema_IfcMeasureWithUnitHandle aFactor = MakeEntity<IFCSchema_IfcMeasureWithUnit>();
    IFCSchema_IfcPlaneAngleMeasureEntityHandle aValue = MakeEntity<IFCSchema_IfcPlaneAngleMeasureEntity>();
    aValue->Value() = anAngleCoef;
    aFactor->ValueComponent.SetEntity (aValue);
    aFactor->UnitComponent.SetEntity (anAngle);
    aDegree->ConversionFactor = aFactor;
    aUnitAssignment->Units.emplace_back();
    aUnitAssignment->Units.back().SetEntity (aDegree);
  } else {
    aUnitAssignment->Units.emplace_back();
    aUnitAssignment->Units.back().SetEntity (anAngle);
  }
  aBuilder.AddEntity (CreateProject (Base_Vector<IFCSchema_IfcRepresentationContextHandle> { aContext }, aUnitAssignment,
                                     IFCSchema_IfcOwnerHistoryHandle()));
  std::map<std::string, int> aWritten;
  for (const std::size_t i : aConverted) {
    Outcome& anOutcome = anOutcomes[i];
    if (anOutcome.Items.empty()) {
      continue;
    }
    Base_Vector<IFCSchema_IfcRepresentationItemHandle> aGroups[5];
    for (const auto& anItem : anOutcome.Items) {
      const int aKind = KindOf (anItem);
      if (aKind >= 0) {
        aGroups[aKind].push_back (anItem);
        ++aWritten[IfcbenchClassName (*anItem)];
      }
    }
    Base_Vector<IFCSchema_IfcRepresentationHandle> aShapes;
    for (int k = 0; k < 5; ++k) {
      if (!aGroups[k].empty()) {
        aShapes.push_back (CreateShapeRepresentation (aContext, Base_String ("Body"), Base_String (THE_KINDS[k]), aGroups[k]));
      }
    }
    IFCSchema_IfcLocalPlacementHandle aPlacement = MakeEntity<IFCSchema_IfcLocalPlacement>();
    aPlacement->RelativePlacement.SetEntity (DefaultAxis2Placement3D());
    IFCSchema_IfcBuildingElementProxyHandle aProxy = MakeEntity<IFCSchema_IfcBuildingElementProxy>();
    aProxy->GlobalId = IFCWG_ModelBuilder::GenerateGlobalId();
    aProxy->Name = Base_String ("#" + std::to_string (anItems[i].Entity->Rank()));
    aProxy->ObjectPlacement = IFCSchema_IfcObjectPlacementHandle (aPlacement);
    aProxy->Representation = IFCSchema_IfcProductRepresentationHandle (CreateProductDefinitionShape (aShapes));
    aBuilder.AddEntity (aProxy);
    for (const auto& aStyled : anOutcome.Styled) {
      aBuilder.AddEntity (aStyled);
    }
    for (TopExp_Explorer aFaces (anOutcome.Shape, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
      ++anOutcome.Faces;
    }
  }
  const bool isTemporary = theOut.empty();
  if (isTemporary) {
    theOut = (std::filesystem::temp_directory_path() / ("ifcbench-geomexport-" + std::to_string (::getpid()) + ".ifc")).string();
  }
  IFC_WriterParameters aFileParameters;
  aFileParameters.Version() = IFC_WriterParameters::IFC4;
  aFileParameters.SetNoTimestamp (true);
  if (!IFCWM_FileWriter::Write (aBuilder, aFileParameters, Base_UTF16String (theOut.c_str()))) {
    std::fprintf (stderr, "ifcbench: writing %s failed\n", theOut.c_str());
    return 1;
  }

  // Read back.
  IFCRM_Parser aBackParser;
  const bool isRead = aBackParser.Parse (Base_UTF16String (theOut.c_str()));
  if (isTemporary) {
    std::error_code anError;
    std::filesystem::remove (theOut, anError);
  }
  if (!isRead) {
    std::fprintf (stderr, "ifcbench: reading back %s failed\n", theOut.c_str());
    return 1;
  }
  std::map<std::string, std::vector<boost::intrusive_ptr<Base_HandledObject>>> aBackItems;
  for (const IFCBase_ModelEntry& anEntry : aBackParser.Model()->Entities()) {
    const auto* aProxy = dynamic_cast<const IFCSchema_IfcBuildingElementProxy*> (anEntry.Entity.get());
    if (aProxy == nullptr || !aProxy->Name || !aProxy->Representation || !*aProxy->Representation) {
      continue;
    }
    auto& aList = aBackItems[std::string (*aProxy->Name)];
    for (const auto& aRepresentation : (*aProxy->Representation)->Representations) {
      if (aRepresentation && aRepresentation->RepresentationIdentifier && *aRepresentation->RepresentationIdentifier == "Body") {
        for (const auto& anItem : aRepresentation->Items) {
          aList.emplace_back (anItem);
        }
      }
    }
  }
  const auto aBackStart = std::chrono::steady_clock::now();
  RunLoop (anArena, theThreads, aConverted.size(), [&] (std::size_t k) {
    Outcome& anOutcome = anOutcomes[aConverted[k]];
    const auto aFound = aBackItems.find ("#" + std::to_string (anItems[aConverted[k]].Entity->Rank()));
    if (anOutcome.Items.empty() || aFound == aBackItems.end()) {
      return;
    }
    anOutcome.Reread = aFound->second.size() == anOutcome.Items.size();
    for (const auto& anEntity : aFound->second) {
      const TopoDS_Shape aShape = ReadShape (anEntity, Base_UTF16String(), aReadParameters, 1e-7, aUnitCoef, anAngleCoef);
      anOutcome.Reread = anOutcome.Reread && !aShape.IsNull();
      if (!aShape.IsNull()) {
        anOutcome.Back.push_back (aShape);
      }
    }
  });
  const double aSecondsReread = std::chrono::duration<double> (std::chrono::steady_clock::now() - aBackStart).count();

  // Measures.
  RunLoop (anArena, theThreads, aConverted.size(), [&] (std::size_t k) {
    Outcome& anOutcome = anOutcomes[aConverted[k]];
    anOutcome.Before = Measure (anOutcome.Shape);
    if (anOutcome.Back.empty()) {
      return;
    }
    TopoDS_Shape aBack = anOutcome.Back.front();
    if (anOutcome.Back.size() > 1) {
      BRep_Builder aBuilder;
      TopoDS_Compound aCompound;
      aBuilder.MakeCompound (aCompound);
      for (const TopoDS_Shape& aShape : anOutcome.Back) {
        aBuilder.Add (aCompound, aShape);
      }
      aBack = aCompound;
    }
    anOutcome.After = Measure (aBack);
    switch (anOutcome.BodyType) {
      case ModelData_Body::Solid:
        anOutcome.Dev = Relative (anOutcome.Before.Volume, anOutcome.After.Volume);
        break;
      case ModelData_Body::Sheet:
        anOutcome.Dev = Relative (anOutcome.Before.Area, anOutcome.After.Area);
        break;
      case ModelData_Body::Wireframe:
        anOutcome.Dev = Relative (anOutcome.Before.Length, anOutcome.After.Length);
        break;
      case ModelData_Body::Acorn:
        anOutcome.Dev = anOutcome.Before.Point.Distance (anOutcome.After.Point)
                        / (1.0 + anOutcome.Before.Point.Distance (gp_Pnt (0, 0, 0)));
        break;
      default:
        break;
    }
  });

  // Summary.
  struct Tally
  {
    int Converted = 0, Exported = 0, Failed = 0, Reread = 0;
  };
  std::map<std::string, Tally> aTallies;
  std::map<std::string, int> aMessages;
  double aMaxVolume = 0.0, aMaxArea = 0.0, aMaxBox = 0.0;
  int anInvalidAfter = 0, aFaces = 0;
  for (const std::size_t i : aConverted) {
    const Outcome& anOutcome = anOutcomes[i];
    Tally& aTally = aTallies[IfcbenchClassName (*anItems[i].Entity)];
    ++aTally.Converted;
    (anOutcome.Items.empty() ? aTally.Failed : aTally.Exported) += 1;
    aTally.Reread += anOutcome.Reread ? 1 : 0;
    for (const std::string& aText : anOutcome.Messages) {
      ++aMessages[aText];
    }
    aFaces += anOutcome.Faces;
    if (!anOutcome.After.Known) {
      continue;
    }
    if (anOutcome.BodyType == ModelData_Body::Solid) {
      aMaxVolume = std::max (aMaxVolume, anOutcome.Dev);
    } else if (anOutcome.BodyType == ModelData_Body::Sheet) {
      aMaxArea = std::max (aMaxArea, anOutcome.Dev);
    }
    aMaxBox = std::max (aMaxBox, BoxDeviation (anOutcome.Before.Box, anOutcome.After.Box));
    anInvalidAfter += anOutcome.Before.Valid && !anOutcome.After.Valid ? 1 : 0;
  }
  std::string anItemText = "{";
  for (const auto& aTally : aTallies) {
    char aBuffer[200];
    std::snprintf (aBuffer, sizeof (aBuffer), "{\"converted\":%d,\"exported\":%d,\"failed\":%d,\"reread\":%d}",
                   aTally.second.Converted, aTally.second.Exported, aTally.second.Failed, aTally.second.Reread);
    anItemText += (anItemText.size() > 1 ? "," : "") + IfcbenchJson (aTally.first) + ":" + aBuffer;
  }
  anItemText += "}";
  std::printf ("{\"items\":%s,\"written\":%s,\"messages\":%s,\"max_volume_dev\":%.3g,\"max_area_dev\":%.3g,"
               "\"max_bbox_dev_mm\":%.3g,\"invalid_after\":%d,\"faces\":%d,\"seconds_export\":%.6f,"
               "\"seconds_reread\":%.6f,\"threads\":%d}\n",
               anItemText.c_str(), CountText (aWritten).c_str(), CountText (aMessages).c_str(), aMaxVolume, aMaxArea,
               aMaxBox, anInvalidAfter, aFaces, IfcbenchMedian (aSeconds), aSecondsReread, theThreads);
  if (theItems) {
    for (std::size_t i = 0; i < anItems.size(); ++i) {
      const Outcome& anOutcome = anOutcomes[i];
      const bool isConverted = !anOutcome.Shape.IsNull();
      std::string aWrittenList = "[", aFailures = "[";
      for (const auto& anItem : anOutcome.Items) {
        aWrittenList += (aWrittenList.size() > 1 ? "," : "") + IfcbenchJson (IfcbenchClassName (*anItem));
      }
      for (const std::string& aText : anOutcome.Failures) {
        aFailures += (aFailures.size() > 1 ? "," : "") + IfcbenchJson (aText);
      }
      char aMeasures[400];
      std::snprintf (aMeasures, sizeof (aMeasures),
                     "\"valid_before\":%s,\"valid_after\":%s,\"volume_mm3_before\":%.9g,\"volume_mm3_after\":%.9g,"
                     "\"area_mm2_before\":%.9g,\"area_mm2_after\":%.9g",
                     anOutcome.Before.Valid ? "true" : "false", anOutcome.After.Valid ? "true" : "false",
                     anOutcome.Before.Volume, anOutcome.After.Volume, anOutcome.Before.Area, anOutcome.After.Area);
      std::printf ("{\"item\":%llu,\"type\":%s,\"body_type\":\"%s\",\"converted\":%s,\"exported\":%s,\"written\":%s],"
                   "\"failures\":%s],\"reread\":%s,%s,\"bbox_before\":%s,\"bbox_after\":%s,\"dev\":%.3g}\n",
                   static_cast<unsigned long long> (anItems[i].Entity->Rank()),
                   IfcbenchJson (IfcbenchClassName (*anItems[i].Entity)).c_str(),
                   THE_BODY_TYPES[isConverted ? ModelData_Body::TypeOf (anOutcome.Shape) : 0],
                   isConverted ? "true" : "false", anOutcome.Items.empty() ? "false" : "true", aWrittenList.c_str(),
                   aFailures.c_str(), anOutcome.Reread ? "true" : "false", aMeasures, BoxText (anOutcome.Before.Box).c_str(),
                   BoxText (anOutcome.After.Box).c_str(), anOutcome.Dev);
    }
  }
  return 0;
}
