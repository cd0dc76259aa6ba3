// ifcbench geom FILE [--threads N] [--repeat N] [--unit-coef K] [--angle-coef A] [--items]
//
// Converts the body items of FILE's products through geometry generators and prints one
// JSON line
//   {"items":{CLASS:{"converted":c,"failed":f},..},"opening_items":{..},"messages":{TEXT:n,..},
//    "invalid":{CLASS:n,..},"volume_mm3":v,"triangulated":t,"degenerate_skipped":d,"seconds":s,"threads":N}
// Items: every distinct item of the representations whose RepresentationIdentifier is
// "Body" or absent, of every product (opening_items: of IfcOpeningElement products), each
// converted by a generator of its own named after the product, with the precision of the
// representation's context as fuzzy value. invalid counts, per class of item, the results
// BRepCheck_Analyzer rejects (every class with a shape result is listed, also with 0);
// volume_mm3 sums the volumes of the solids of the results; triangulated and
// degenerate_skipped sum the polygons of face sets and faceted B-reps that were split into
// triangles or left out as degenerate (from the face sets' warnings); seconds is the median over the
// repeats of the conversions alone; with N > 1 the items are converted in a
// parallel loop on N threads. Lengths and angles are scaled by --unit-coef and
// --angle-coef (default: the factors of the project's own units).
//
// An entry of Items that holds no entity (the reader did not read its record) counts as a
// failed item of type "unread", once per representation and position. With --items, one
// JSON line per item follows the summary line:
//   {"item":RANK,"type":CLASS,"opening":b,"converted":b,"valid":b,"volume_mm3":v,
//    "bbox":[xmin,ymin,zmin,xmax,ymax,zmax],"triangulated":t,"degenerate_skipped":d,"failures":[TEXT,..]}
// item is the instance number (0 and type "" for an unread entry); converted: the paste
// answered true with a non-null shape; valid: BRepCheck_Analyzer accepts that shape;
// volume_mm3: of its solids; bbox: its tight Bnd_Box in mm ([] when void); failures: the
// failure texts of the item's generator.

#include "ifcbench_Common.hxx"
#include "ifcbench_Json.hxx"
#include "ifcbench_Precision.hxx"

#include <IFCBIM_Context.hxx>
#include <IFCBIM_Converter.hxx>
#include <IFCGTopo_FaceSets.hxx>
#include <IFCG_GeneratorHelper.hxx>
#include <IFCG_ParallelFor.hxx>
#include <IFCG_Paste.hxx>
#include <IFCRM_Drivers.hxx>
#include <IFCRM_Parser.hxx>
#include <IFCSchema_IfcGeometricRepresentationSubContext.hxx>
#include <IFCSchema_IfcOpeningElement.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcProductRepresentation.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <Base_GeneratorV2.hxx>
#include <Base_UTF16String.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <Bnd_Box.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_AsciiString.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_HShape.hxx>

#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

const char* IfcbenchClassName (const IFCSchema_BaseEntity& theEntity); // generated ifcbench_ClassNames.cxx

namespace {

struct Item
{
  boost::intrusive_ptr<IFCSchema_IfcRepresentationItem> Entity;
  Base_UTF16String ProductName;
  double Fuzzy;
  bool IsOpening;
};

struct Outcome
{
  bool Converted = false;
  bool Invalid = false;
  bool Checked = false; //!< the result is a shape that was checked
  double Volume = 0.0;
  std::vector<std::string> Messages;
  std::vector<std::string> Failures; //!< the texts of the failure messages
  std::size_t Triangulated = 0;      //!< polygons split into triangles
  std::size_t Degenerate = 0;        //!< degenerate polygons left out
  Bnd_Box Box;                       //!< of the shape result
};

//! The class of an item as the summary counts it; "unread" for an entry without entity.
const char* ItemClass (const Item& theItem)
{
  return theItem.Entity ? IfcbenchClassName (*theItem.Entity) : "unread";
}

std::vector<Item> CollectItems (const IFCBase_Model& theModel)
{
  std::vector<Item> anItems;
  std::unordered_set<const void*> aSeen[2];
  IfcbenchForEachBodyRepresentation (
    theModel, [&] (const IFCSchema_IfcProduct& theProduct, const IFCSchema_IfcRepresentation& theRepresentation) {
      const bool isOpening = dynamic_cast<const IFCSchema_IfcOpeningElement*> (&theProduct) != nullptr;
      const double aFuzzy = IfcbenchPrecision (theRepresentation.ContextOfItems);
      for (const auto& anItem : theRepresentation.Items) {
        if (!anItem || aSeen[isOpening].insert (anItem.get()).second) {
          anItems.push_back (Item { anItem, IfcbenchProductName (theProduct), aFuzzy, isOpening });
        }
      }
    });
  return anItems;
}

Outcome Convert (const Item& theItem, const std::shared_ptr<IFC_ReaderParametersImpl>& theParameters,
                 double theUnitCoef, double theAngleCoef)
{
  Outcome anOutcome;
  if (!theItem.Entity) {
    return anOutcome;
  }
  const boost::shared_ptr<Base_GeneratorV2> aGenerator = IFCG_GeneratorHelper::Create (
    theItem.ProductName, theParameters, nullptr, theItem.Fuzzy, theUnitCoef, theAngleCoef);
  Handle (Standard_Transient) aResult;
  anOutcome.Converted = PasteEntity (*aGenerator, theItem.Entity, aResult);
  for (const Base_GeneratorV2::Message& aMessage : aGenerator->Messages()) {
    anOutcome.Messages.push_back (Base_UTF16String (aMessage.Text).ToStdString());
    if (aMessage.Gravity == Message_Fail) {
      anOutcome.Failures.push_back (anOutcome.Messages.back());
    }
    std::size_t aTriangulated = 0;
    std::size_t aDegenerate = 0;
    if (IFCGTopo_ParseRepairedFacesText (anOutcome.Messages.back(), aTriangulated, aDegenerate)) {
      anOutcome.Triangulated += aTriangulated;
      anOutcome.Degenerate += aDegenerate;
    }
  }
  const Handle (TopoDS_HShape) aShape = Handle (TopoDS_HShape)::DownCast (aResult);
  if (anOutcome.Converted && !aShape.IsNull() && !aShape->Shape().IsNull()) {
    anOutcome.Checked = true;
    try {
      anOutcome.Invalid = !BRepCheck_Analyzer (aShape->Shape()).IsValid();
      BRepBndLib::AddOptimal (aShape->Shape(), anOutcome.Box, Standard_False, Standard_False);
      for (TopExp_Explorer anExp (aShape->Shape(), TopAbs_SOLID); anExp.More(); anExp.Next()) {
        GProp_GProps aProps;
        BRepGProp::VolumeProperties (anExp.Current(), aProps);
        anOutcome.Volume += aProps.Mass();
      }
    } catch (const Standard_Failure&) {
      anOutcome.Invalid = true;
    }
  }
  return anOutcome;
}

std::string Counts (const std::map<std::string, std::pair<int, int>>& theCounts)
{
  return IfcbenchJsonObject (theCounts, [] (const std::pair<int, int>& theCount) {
    return "{\"converted\":" + std::to_string (theCount.first) + ",\"failed\":" + std::to_string (theCount.second) + "}";
  });
}

//! One JSON line per item (see the head of this file).
void PrintItems (const std::vector<Item>& theItems, const std::vector<Outcome>& theOutcomes)
{
  for (std::size_t i = 0; i < theItems.size(); ++i) {
    const Item& anItem = theItems[i];
    const Outcome& anOutcome = theOutcomes[i];
    std::string aBox = "[";
    if (!anOutcome.Box.IsVoid()) {
      double aMin[3], aMax[3];
      anOutcome.Box.Get (aMin[0], aMin[1], aMin[2], aMax[0], aMax[1], aMax[2]);
      char aBuffer[160];
      std::snprintf (aBuffer, sizeof (aBuffer), "%.9g,%.9g,%.9g,%.9g,%.9g,%.9g", aMin[0], aMin[1], aMin[2], aMax[0],
                     aMax[1], aMax[2]);
      aBox += aBuffer;
    }
    aBox += "]";
    std::string aFailures = "[";
    for (const std::string& aText : anOutcome.Failures) {
      aFailures += (aFailures.size() > 1 ? "," : "") + IfcbenchJson (aText);
    }
    aFailures += "]";
    std::printf ("{\"item\":%llu,\"type\":%s,\"opening\":%s,\"converted\":%s,\"valid\":%s,\"volume_mm3\":%.9g,"
                 "\"bbox\":%s,\"triangulated\":%zu,\"degenerate_skipped\":%zu,\"failures\":%s}\n",
                 static_cast<unsigned long long> (anItem.Entity ? anItem.Entity->Rank() : 0),
                 IfcbenchJson (anItem.Entity ? IfcbenchClassName (*anItem.Entity) : "").c_str(),
                 anItem.IsOpening ? "true" : "false", anOutcome.Converted && anOutcome.Checked ? "true" : "false",
                 anOutcome.Checked && !anOutcome.Invalid ? "true" : "false", anOutcome.Volume, aBox.c_str(),
                 anOutcome.Triangulated, anOutcome.Degenerate, aFailures.c_str());
  }
}

}

int IfcbenchGeom (int theArgc, char** theArgv)
{
  std::string aFile;
  int aThreads = 1;
  int aRepeat = 1;
  double aUnitCoef = 0.0;   // 0: the file's own factor
  double anAngleCoef = 0.0;
  bool isValid = true;
  bool isItems = false;
  for (int i = 2; i < theArgc && isValid; ++i) {
    const std::string anArg = theArgv[i];
    const bool hasValue = i + 1 < theArgc;
    if (anArg == "--threads" && hasValue) {
      aThreads = std::atoi (theArgv[++i]);
      isValid = aThreads >= 1;
    } else if (anArg == "--repeat" && hasValue) {
      aRepeat = std::atoi (theArgv[++i]);
      isValid = aRepeat >= 1;
    } else if (anArg == "--unit-coef" && hasValue) {
      aUnitCoef = std::atof (theArgv[++i]);
      isValid = aUnitCoef > 0.0 && std::isfinite (aUnitCoef);
    } else if (anArg == "--angle-coef" && hasValue) {
      anAngleCoef = std::atof (theArgv[++i]);
      isValid = anAngleCoef > 0.0 && std::isfinite (anAngleCoef);
    } else if (anArg == "--items") {
      isItems = true;
    } else if (aFile.empty() && anArg.compare (0, 2, "--") != 0) {
      aFile = anArg;
    } else {
      isValid = false;
    }
  }
  if (!isValid || aFile.empty()) {
    std::fprintf (stderr, "usage: ifcbench geom FILE [--threads N] [--repeat N] [--unit-coef K] [--angle-coef A] [--items]\n");
    return 2;
  }

  IFCRM_Parser aParser;
  if (!IfcbenchParse (aParser, aFile)) {
    return 1;
  }
  const std::shared_ptr<IFCBase_Model> aModel = aParser.Model();
  if (aUnitCoef == 0.0 || anAngleCoef == 0.0) {
    // the project's units, as the BIM conversion records them
    IFCBIM_Context aContext;
    IFCBIM_Converter::ConvertContext (*aModel, aContext);
    aUnitCoef = aUnitCoef == 0.0 ? aContext.LengthCoef() : aUnitCoef;
    anAngleCoef = anAngleCoef == 0.0 ? aContext.AngleCoef() : anAngleCoef;
  }
  const std::vector<Item> anItems = CollectItems (*aModel);
  const auto aParameters = std::make_shared<IFC_ReaderParametersImpl>();
  aParameters->ParallelProcessing() = aThreads > 1;

  std::vector<Outcome> anOutcomes;
  std::vector<double> aSeconds;
  oneapi::tbb::task_arena anArena (aThreads);
  for (int r = 0; r < aRepeat; ++r) {
    std::vector<Outcome> aRun (anItems.size());
    const auto aStart = std::chrono::steady_clock::now();
    auto aBody = [&] (std::size_t i) { aRun[i] = Convert (anItems[i], aParameters, aUnitCoef, anAngleCoef); };
    if (aThreads > 1 && anItems.size() > 1) {
      anArena.execute ([&] { IFCG_ParallelFor (0, anItems.size(), aBody); });
    } else {
      for (std::size_t i = 0; i < anItems.size(); ++i) {
        aBody (i);
      }
    }
    aSeconds.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count());
    anOutcomes = std::move (aRun);
  }

  std::map<std::string, std::pair<int, int>> aCounts[2];
  std::map<std::string, int> aMessages;
  std::map<std::string, int> anInvalid;
  double aVolume = 0.0;
  std::size_t aTriangulated = 0;
  std::size_t aDegenerate = 0;
  for (std::size_t i = 0; i < anItems.size(); ++i) {
    const Outcome& anOutcome = anOutcomes[i];
    auto& aCount = aCounts[anItems[i].IsOpening][ItemClass (anItems[i])];
    (anOutcome.Converted ? aCount.first : aCount.second) += 1;
    if (anOutcome.Checked) {
      anInvalid[ItemClass (anItems[i])] += anOutcome.Invalid ? 1 : 0;
    }
    aVolume += anOutcome.Volume;
    aTriangulated += anOutcome.Triangulated;
    aDegenerate += anOutcome.Degenerate;
    for (const std::string& aText : anOutcome.Messages) {
      ++aMessages[aText];
    }
  }
  const double aMedian = IfcbenchMedian (aSeconds);

  std::printf ("{\"items\":%s,\"opening_items\":%s,\"messages\":%s,\"invalid\":%s,\"volume_mm3\":%.6g,"
               "\"triangulated\":%zu,\"degenerate_skipped\":%zu,\"seconds\":%.6f,\"threads\":%d}\n",
               Counts (aCounts[0]).c_str(), Counts (aCounts[1]).c_str(), IfcbenchJsonCounts (aMessages).c_str(),
               IfcbenchJsonCounts (anInvalid).c_str(),
               aVolume, aTriangulated, aDegenerate, aMedian, aThreads);
  if (isItems) {
    PrintItems (anItems, anOutcomes);
  }
  return 0;
}
