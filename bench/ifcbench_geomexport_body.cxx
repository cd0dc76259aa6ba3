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
#include "ifcbench_GeomExport.hxx"
#include "ifcbench_Json.hxx"
#include "ifcbench_Precision.hxx"

#include <Base_GeneratorV2.hxx>
#include <Base_Helper.hxx>
#include <Base_UTF16String.hxx>
#include <IFCBIM_Context.hxx>
#include <IFCBIM_Converter.hxx>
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

namespace {

//! What the round trip works with: the items, the threads and their arena, the settings.
struct BodyTrip
{
  std::vector<Item> Items;
  std::vector<Outcome> Outcomes;
  std::vector<std::size_t> Converted; //!< the items whose read gave a shape
  int Threads = 1;
  oneapi::tbb::task_arena* Arena = nullptr;
  std::shared_ptr<IFC_ReaderParametersImpl> ReadParameters;
  std::shared_ptr<IFC_WriterParametersImpl> WriterParameters;
  IFCSchema_IfcGeometricRepresentationContextHandle Context;
};

template <class Body>
void RunLoop (const BodyTrip& theTrip, std::size_t theCount, const Body& theBody)
{
  RunLoop (*theTrip.Arena, theTrip.Threads, theCount, theBody);
}

//! The export's settings: IFC4, theLengthUnit, theAngleCoef, parallel when theThreads > 1;
//! the export's registries are made here, before any timing.
std::shared_ptr<IFC_WriterParametersImpl> ExportParameters (Base_LengthUnit theLengthUnit, double theAngleCoef,
                                                             int theThreads)
{
  const auto aWriterParameters = std::make_shared<IFC_WriterParametersImpl>();
  aWriterParameters->Version() = IFC_WriterParameters::IFC4;
  aWriterParameters->SetLengthUnit (theLengthUnit);
  aWriterParameters->SetAngleCoef (theAngleCoef);
  aWriterParameters->SetParallelProcessing (theThreads > 1);
  IFCWGTopo_GeneratorHelper::GetTransientDrivers();
  IFCWGTopo_GeneratorHelper::GetTransientBinderFactories();
  IFCWGTopo_GeneratorHelper::GetShapeDrivers();
  IFCWGTopo_GeneratorHelper::GetShapeBinderFactories();
  return aWriterParameters;
}

//! The read side's shape of every item (in the file's units); the items that have one and
//! their B-rep representations.
std::vector<ModelData_BRepRepresentation> ReadShapes (BodyTrip& theTrip, double theReadUnit, double theReadAngle)
{
  theTrip.Outcomes.assign (theTrip.Items.size(), Outcome());
  RunLoop (theTrip, theTrip.Items.size(), [&] (std::size_t i) {
    const Item& anItem = theTrip.Items[i];
    theTrip.Outcomes[i].Shape = ReadShape (anItem.Entity, anItem.ProductName, theTrip.ReadParameters, anItem.Fuzzy,
                                           theReadUnit, theReadAngle);
  });
  std::vector<ModelData_BRepRepresentation> aRepresentations (theTrip.Items.size());
  for (std::size_t i = 0; i < theTrip.Items.size(); ++i) {
    if (!theTrip.Outcomes[i].Shape.IsNull()) {
      theTrip.Converted.push_back (i);
      aRepresentations[i].Add (theTrip.Outcomes[i].Shape);
    }
  }
  return aRepresentations;
}

//! The body converter's items, messages and styled items of theRepresentation into theOutcome.
void ExportBody (const BodyTrip& theTrip, const Item& theItem, const ModelData_BRepRepresentation& theRepresentation,
                 Outcome& theOutcome)
{
  const auto aPart = std::make_shared<IFCModelWG_PartConverterContext> (theTrip.Context, theItem.ProductName,
                                                                        theTrip.WriterParameters, nullptr);
  const ModelData_BodyList aBodies = theRepresentation.Get();
  IFCWGTopo_BodyConverter aConverter (Base_ProgressStatus(), aBodies.Element (0), theRepresentation, aPart);
  aConverter.Convert();
  theOutcome.Items = aConverter.Items();
  theOutcome.BodyType = aBodies.Element (0).BodyType();
  for (const auto& aGenerator : aConverter.Generators()) {
    for (const Base_GeneratorV2::Message& aMessage : aGenerator->Messages()) {
      theOutcome.Messages.push_back (Base_UTF16String (aMessage.Text).ToStdString());
      if (aMessage.Gravity == Message_Fail) {
        theOutcome.Failures.push_back (theOutcome.Messages.back());
      }
    }
  }
  IFCWG_StyledItemsCreator aCreator (aPart->myItemStyles);
  for (const auto& anItem : theOutcome.Items) {
    anItem->Accept (aCreator, true);
  }
  theOutcome.Styled = aCreator.StyledItems();
}

//! The export of the converted items, theRepeat times; the seconds of each run. The
//! outcomes are those of the last run.
std::vector<double> ExportBodies (BodyTrip& theTrip, const std::vector<ModelData_BRepRepresentation>& theRepresentations,
                                  int theRepeat)
{
  std::vector<double> aSeconds;
  for (int r = 0; r < theRepeat; ++r) {
    std::vector<Outcome> aRun (theTrip.Items.size());
    const auto aStart = std::chrono::steady_clock::now();
    RunLoop (theTrip, theTrip.Converted.size(), [&] (std::size_t k) {
      const std::size_t i = theTrip.Converted[k];
      ExportBody (theTrip, theTrip.Items[i], theRepresentations[i], aRun[i]);
    });
    aSeconds.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count());
    for (std::size_t i = 0; i < theTrip.Items.size(); ++i) {
      aRun[i].Shape = theTrip.Outcomes[i].Shape;
    }
    theTrip.Outcomes = std::move (aRun);
  }
  return aSeconds;
}

//! The length unit and, in radians or as a conversion-based unit of theAngleCoef radians,
//! the plane-angle unit of the written file.
IFCSchema_IfcUnitAssignmentHandle UnitAssignment (Base_LengthUnit theLengthUnit, double theAngleCoef)
{
  IFCSchema_IfcUnitAssignmentHandle aUnitAssignment = MakeEntity<IFCSchema_IfcUnitAssignment>();
  aUnitAssignment->Units.emplace_back (CreateLengthUnit (theLengthUnit));
  IFCSchema_IfcSIUnitHandle anAngle = MakeEntity<IFCSchema_IfcSIUnit>();
  anAngle->UnitType = IFCSchema_IfcUnitEnum::PLANEANGLEUNIT;
  anAngle->Name = IFCSchema_IfcSIUnitName::RADIAN;
  if (std::abs (theAngleCoef - 1.0) > 1e-12) {
    // Angles in the export's angle unit: a conversion-based unit of theAngleCoef radians.
    IFCSchema_IfcConversionBasedUnitHandle aDegree = MakeEntity<IFCSchema_IfcConversionBasedUnit>();
    aDegree->UnitType = IFCSchema_IfcUnitEnum::PLANEANGLEUNIT;
    aDegree->Name = Base_String (std::abs (theAngleCoef - M_PI / 180.0) < 1e-12 ? "DEGREE" : "ANGLE");
    IFCSchema_IfcDimensionalExponentsHandle aDimensions = MakeEntity<IFCSchema_IfcDimensionalExponents>();
    aDegree->Dimensions = aDimensions;
    IFCSchema_IfcMeasureWithUnitHandle aFactor = MakeEntity<IFCSchema_IfcMeasureWithUnit>();
    IFCSchema_IfcPlaneAngleMeasureEntityHandle aValue = MakeEntity<IFCSchema_IfcPlaneAngleMeasureEntity>();
    aValue->Value() = theAngleCoef;
    aFactor->ValueComponent.SetEntity (aValue);
    aFactor->UnitComponent.SetEntity (anAngle);
    aDegree->ConversionFactor = aFactor;
    aUnitAssignment->Units.emplace_back();
    aUnitAssignment->Units.back().SetEntity (aDegree);
  } else {
    aUnitAssignment->Units.emplace_back();
    aUnitAssignment->Units.back().SetEntity (anAngle);
  }
  return aUnitAssignment;
}

//! The proxy of one exported item: one "Body" shape representation per kind of item, at
//! the identity placement; counts the written items by class into theWritten.
IFCSchema_IfcBuildingElementProxyHandle ProxyOf (const BodyTrip& theTrip, const Item& theItem, const Outcome& theOutcome,
                                                 std::map<std::string, int>& theWritten)
{
  Base_Vector<IFCSchema_IfcRepresentationItemHandle> aGroups[5];
  for (const auto& anItem : theOutcome.Items) {
    const int aKind = KindOf (anItem);
    if (aKind >= 0) {
      aGroups[aKind].push_back (anItem);
      ++theWritten[IfcbenchClassName (*anItem)];
    }
  }
  Base_Vector<IFCSchema_IfcRepresentationHandle> aShapes;
  for (int k = 0; k < 5; ++k) {
    if (!aGroups[k].empty()) {
      aShapes.push_back (CreateShapeRepresentation (theTrip.Context, Base_String ("Body"), Base_String (THE_KINDS[k]), aGroups[k]));
    }
  }
  IFCSchema_IfcLocalPlacementHandle aPlacement = MakeEntity<IFCSchema_IfcLocalPlacement>();
  aPlacement->RelativePlacement.SetEntity (DefaultAxis2Placement3D());
  IFCSchema_IfcBuildingElementProxyHandle aProxy = MakeEntity<IFCSchema_IfcBuildingElementProxy>();
  aProxy->GlobalId = IFCWG_ModelBuilder::GenerateGlobalId();
  aProxy->Name = Base_String ("#" + std::to_string (theItem.Entity->Rank()));
  aProxy->ObjectPlacement = IFCSchema_IfcObjectPlacementHandle (aPlacement);
  aProxy->Representation = IFCSchema_IfcProductRepresentationHandle (CreateProductDefinitionShape (aShapes));
  return aProxy;
}

//! Writes the project and the proxies with their styled items as IFC4 to theOut; the
//! written items by class into theWritten, the faces of each exported shape into its outcome.
bool WriteBodies (BodyTrip& theTrip, Base_LengthUnit theLengthUnit, double theAngleCoef, const std::string& theOut,
                  std::map<std::string, int>& theWritten)
{
  IFCWG_ModelBuilder aBuilder;
  aBuilder.AddEntity (CreateProject (Base_Vector<IFCSchema_IfcRepresentationContextHandle> { theTrip.Context },
                                     UnitAssignment (theLengthUnit, theAngleCoef), IFCSchema_IfcOwnerHistoryHandle()));
  for (const std::size_t i : theTrip.Converted) {
    Outcome& anOutcome = theTrip.Outcomes[i];
    if (anOutcome.Items.empty()) {
      continue;
    }
    aBuilder.AddEntity (ProxyOf (theTrip, theTrip.Items[i], anOutcome, theWritten));
    for (const auto& aStyled : anOutcome.Styled) {
      aBuilder.AddEntity (aStyled);
    }
    for (TopExp_Explorer aFaces (anOutcome.Shape, TopAbs_FACE); aFaces.More(); aFaces.Next()) {
      ++anOutcome.Faces;
    }
  }
  return IfcbenchWriteIfc4 (aBuilder, theOut);
}

//! The items of the "Body" representations of each proxy of theModel, by the proxy's name.
std::map<std::string, std::vector<boost::intrusive_ptr<Base_HandledObject>>> BodyItemsByProxy (const IFCBase_Model& theModel)
{
  std::map<std::string, std::vector<boost::intrusive_ptr<Base_HandledObject>>> aBackItems;
  IfcbenchForEachProxy (theModel, [&aBackItems] (const std::string& theName, const auto& theRepresentations) {
    auto& aList = aBackItems[theName];
    for (const auto& aRepresentation : theRepresentations) {
      if (aRepresentation && aRepresentation->RepresentationIdentifier && *aRepresentation->RepresentationIdentifier == "Body") {
        for (const auto& anItem : aRepresentation->Items) {
          aList.emplace_back (anItem);
        }
      }
    }
  });
  return aBackItems;
}

//! Converts the written items of every exported item again (with the export's factors);
//! the seconds it takes.
double RereadBodies (BodyTrip& theTrip,
                     const std::map<std::string, std::vector<boost::intrusive_ptr<Base_HandledObject>>>& theBackItems,
                     double theUnitCoef, double theAngleCoef)
{
  const auto aBackStart = std::chrono::steady_clock::now();
  RunLoop (theTrip, theTrip.Converted.size(), [&] (std::size_t k) {
    Outcome& anOutcome = theTrip.Outcomes[theTrip.Converted[k]];
    const auto aFound = theBackItems.find ("#" + std::to_string (theTrip.Items[theTrip.Converted[k]].Entity->Rank()));
    if (anOutcome.Items.empty() || aFound == theBackItems.end()) {
      return;
    }
    anOutcome.Reread = aFound->second.size() == anOutcome.Items.size();
    for (const auto& anEntity : aFound->second) {
      const TopoDS_Shape aShape =
        ReadShape (anEntity, Base_UTF16String(), theTrip.ReadParameters, 1e-7, theUnitCoef, theAngleCoef);
      anOutcome.Reread = anOutcome.Reread && !aShape.IsNull();
      if (!aShape.IsNull()) {
        anOutcome.Back.push_back (aShape);
      }
    }
  });
  return std::chrono::duration<double> (std::chrono::steady_clock::now() - aBackStart).count();
}

//! The measures of theOutcome's shape before and after, and its deviation by body type.
void MeasureOutcome (Outcome& theOutcome)
{
  theOutcome.Before = Measure (theOutcome.Shape);
  if (theOutcome.Back.empty()) {
    return;
  }
  TopoDS_Shape aBack = theOutcome.Back.front();
  if (theOutcome.Back.size() > 1) {
    BRep_Builder aBuilder;
    TopoDS_Compound aCompound;
    aBuilder.MakeCompound (aCompound);
    for (const TopoDS_Shape& aShape : theOutcome.Back) {
      aBuilder.Add (aCompound, aShape);
    }
    aBack = aCompound;
  }
  theOutcome.After = Measure (aBack);
  switch (theOutcome.BodyType) {
    case ModelData_Body::Solid:
      theOutcome.Dev = Relative (theOutcome.Before.Volume, theOutcome.After.Volume);
      break;
    case ModelData_Body::Sheet:
      theOutcome.Dev = Relative (theOutcome.Before.Area, theOutcome.After.Area);
      break;
    case ModelData_Body::Wireframe:
      theOutcome.Dev = Relative (theOutcome.Before.Length, theOutcome.After.Length);
      break;
    case ModelData_Body::Acorn:
      theOutcome.Dev = theOutcome.Before.Point.Distance (theOutcome.After.Point)
                       / (1.0 + theOutcome.Before.Point.Distance (gp_Pnt (0, 0, 0)));
      break;
    default:
      break;
  }
}

//! The summary line.
void PrintBodySummary (const BodyTrip& theTrip, const std::map<std::string, int>& theWritten, double theSecondsExport,
                       double theSecondsReread)
{
  struct Tally
  {
    int Converted = 0, Exported = 0, Failed = 0, Reread = 0;
  };
  std::map<std::string, Tally> aTallies;
  std::map<std::string, int> aMessages;
  double aMaxVolume = 0.0, aMaxArea = 0.0, aMaxBox = 0.0;
  int anInvalidAfter = 0, aFaces = 0;
  for (const std::size_t i : theTrip.Converted) {
    const Outcome& anOutcome = theTrip.Outcomes[i];
    Tally& aTally = aTallies[IfcbenchClassName (*theTrip.Items[i].Entity)];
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
  const std::string anItemText = IfcbenchJsonObject (aTallies, [] (const auto& theTally) {
    char aBuffer[200];
    std::snprintf (aBuffer, sizeof (aBuffer), "{\"converted\":%d,\"exported\":%d,\"failed\":%d,\"reread\":%d}",
                   theTally.Converted, theTally.Exported, theTally.Failed, theTally.Reread);
    return std::string (aBuffer);
  });
  std::printf ("{\"items\":%s,\"written\":%s,\"messages\":%s,\"max_volume_dev\":%.3g,\"max_area_dev\":%.3g,"
               "\"max_bbox_dev_mm\":%.3g,\"invalid_after\":%d,\"faces\":%d,\"seconds_export\":%.6f,"
               "\"seconds_reread\":%.6f,\"threads\":%d}\n",
               anItemText.c_str(), IfcbenchJsonCounts (theWritten).c_str(), IfcbenchJsonCounts (aMessages).c_str(), aMaxVolume, aMaxArea,
               aMaxBox, anInvalidAfter, aFaces, theSecondsExport, theSecondsReread, theTrip.Threads);
}

//! One line per body item.
void PrintBodyItems (const BodyTrip& theTrip)
{
  for (std::size_t i = 0; i < theTrip.Items.size(); ++i) {
    const Outcome& anOutcome = theTrip.Outcomes[i];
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
                 static_cast<unsigned long long> (theTrip.Items[i].Entity->Rank()),
                 IfcbenchJson (IfcbenchClassName (*theTrip.Items[i].Entity)).c_str(),
                 THE_BODY_TYPES[isConverted ? ModelData_Body::TypeOf (anOutcome.Shape) : 0],
                 isConverted ? "true" : "false", anOutcome.Items.empty() ? "false" : "true", aWrittenList.c_str(),
                 aFailures.c_str(), anOutcome.Reread ? "true" : "false", aMeasures, BoxText (anOutcome.Before.Box).c_str(),
                 BoxText (anOutcome.After.Box).c_str(), anOutcome.Dev);
  }
}

}

int IfcbenchGeomExportBodies (const std::string& theFile, const std::string& theOut, bool theItems, double theUnitCoef,
                              double theAngleCoef, int theThreads, int theRepeat)
{
  IFCRM_Parser aParser;
  if (!IfcbenchParse (aParser, theFile)) {
    return 1;
  }
  const std::shared_ptr<IFCBase_Model> aModel = aParser.Model();
  // The project's units, as "ifcbench geom" takes them.
  IFCBIM_Context aUnits;
  IFCBIM_Converter::ConvertContext (*aModel, aUnits);
  const double aReadUnit = aUnits.LengthCoef();
  const double aReadAngle = aUnits.AngleCoef();
  const double aUnitCoef = theUnitCoef > 0.0 ? theUnitCoef : aReadUnit;
  const double anAngleCoef = theAngleCoef > 0.0 ? theAngleCoef : aReadAngle;
  Base_LengthUnit aLengthUnit = Base_LU_Millimeter;
  if (!IfcbenchLengthUnitOf (aUnitCoef, aLengthUnit)) {
    std::fprintf (stderr, "ifcbench: no length unit of %g mm\n", aUnitCoef);
    return 2;
  }
  BodyTrip aTrip;
  aTrip.WriterParameters = ExportParameters (aLengthUnit, anAngleCoef, theThreads);
  aTrip.Items = IfcbenchCollectBodyItems (*aModel);
  aTrip.ReadParameters = std::make_shared<IFC_ReaderParametersImpl>();
  aTrip.ReadParameters->ParallelProcessing() = theThreads > 1;
  aTrip.Threads = theThreads;
  oneapi::tbb::task_arena anArena (theThreads);
  aTrip.Arena = &anArena;

  const std::vector<ModelData_BRepRepresentation> aRepresentations = ReadShapes (aTrip, aReadUnit, aReadAngle);
  aTrip.Context = CreateModelContext();
  const std::vector<double> aSeconds = ExportBodies (aTrip, aRepresentations, theRepeat);

  bool isTemporary = false;
  const std::string anOut = IfcbenchExportPath (theOut, isTemporary);
  std::map<std::string, int> aWritten;
  if (!WriteBodies (aTrip, aLengthUnit, anAngleCoef, anOut, aWritten)) {
    return 1;
  }

  // Read back.
  IFCRM_Parser aBackParser;
  if (!IfcbenchReadBack (aBackParser, anOut, isTemporary)) {
    return 1;
  }
  const double aSecondsReread = RereadBodies (aTrip, BodyItemsByProxy (*aBackParser.Model()), aUnitCoef, anAngleCoef);
  RunLoop (aTrip, aTrip.Converted.size(), [&] (std::size_t k) { MeasureOutcome (aTrip.Outcomes[aTrip.Converted[k]]); });

  PrintBodySummary (aTrip, aWritten, IfcbenchMedian (aSeconds), aSecondsReread);
  if (theItems) {
    PrintBodyItems (aTrip);
  }
  return 0;
}
