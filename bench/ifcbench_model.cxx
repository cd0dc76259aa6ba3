// ifcbench model FILE [--delayed] [--repeat N] [--serial] [--global-ids]
//
// The index of the product-structure road, through the public reader and the exported
// classes of IFCModelG: reads FILE N times (default 1) keeping the last entity model,
// builds its structured model N times (each with an error saver over a fresh read/write
// record) and prints one line
//   {"schema":..,"instances":..,"read_seconds":..,"index_seconds":..,
//    "project_decomposition":true|false,"root_products":..,"decomposed_products":..,
//    "decompositions":..,"voided_elements":..,"openings":..,"voids_errors":..,
//    "item_styles":..,"colour_maps":..,"material_styles":..,"layer_assignments":..,
//    "layered_items":..,"layered_representations":..,"property_objects":..,
//    "property_sets":..,"length_factor":..,"angle_factor":..,"extracted_items":..,
//    "property_entries":..,"properties_seconds":..,"peak_rss_mb":..}
// read_seconds and index_seconds are medians of ReadFile alone and Build alone. Map
// figures count keys, decompositions, openings and property_sets the entries of all
// lists; voids_errors the import errors of the last Build. extracted_items sums the body
// items over every IfcShapeRepresentation of the model. Unless --delayed, one property
// table per object with property sets is fed by its provider: property_entries counts
// the entries (through the table's visitor), properties_seconds times that loop.
// --serial switches parallel work off, --global-ids sets ReadGlobalIds.
// The conversion: IFCModelG_ModelWalker::Convert N times, each into a fresh model
// (convert_seconds, the median, includes its Build); over one element walk of the last
// model: assemblies, model_instances, parts (part visits), coloured_elements (with an
// appearance), layered_elements, property_tables (non-null); body_items and
// opening_items (the records of the providers handed to its parts); transfer_import_errors
// (of the last conversion). Unless --delayed: feed_seconds (every part's B-rep asked once,
// the parts in a parallel loop, in order with --serial), bodies and bodies_by_type (over
// the part visits), coloured_bodies (a body or a sub-shape with an appearance),
// layered_shapes (bodies and sub-shapes on a layer), failed_items and failed_cuts
// (import errors of the feed), conversion_property_entries (every table read).
// Exits 0 once the read and Build succeeded; otherwise non-zero with the reason on stderr.

#include "ifcbench_Common.hxx"

#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCBase_Model.hxx>
#include <IFCModelG_BRepRepresentationProvider.hxx>
#include <IFCModelG_BodyExtractor.hxx>
#include <IFCModelG_ModelWalker.hxx>
#include <IFCModelG_PropertyTableProvider.hxx>
#include <IFCModelG_StructuredModel.hxx>
#include <IFCModelG_StructuredModelBuilder.hxx>
#include <IFCSchema_IfcObject.hxx>
#include <IFCSchema_IfcPropertySetDefinition.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFCSchema_IfcShapeRepresentation.hxx>
#include <IFC_Reader.hxx>
#include <IFC_ReaderParametersImpl.hxx>
#include <IFCG_ParallelFor.hxx>

#include <Base_ProgressStatus.hxx>
#include <Base_RWInfo.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>

#include <Standard_Failure.hxx>

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

template <class Map>
unsigned long long ListEntries (const Map& theMap)
{
  unsigned long long aSum = 0;
  for (const auto& anEntry : theMap) {
    aSum += anEntry.second ? anEntry.second->size() : 0;
  }
  return aSum;
}

//! Counts the elements of one walk of a product-structure model and keeps its parts.
class ElementCounter : public ModelData_Model::VoidElementVisitor
{
public:
  void Visit (const ModelData_Part& thePart) override
  {
    ++Parts;
    Count (thePart);
    PartVisits.push_back (thePart);
  }
  bool VisitEnter (const ModelData_Instance& theInstance) override
  {
    ++Instances;
    Count (theInstance);
    return true;
  }
  bool VisitEnter (const ModelData_Assembly& theAssembly) override
  {
    ++Assemblies;
    Count (theAssembly);
    return true;
  }

  unsigned long Assemblies = 0, Instances = 0, Parts = 0, Coloured = 0, Layered = 0;
  std::vector<ModelData_PropertyTable> Tables;
  std::vector<ModelData_Part> PartVisits;

private:
  void Count (const ModelData_SceneGraphElement& theElement)
  {
    Coloured += theElement.Appearance().IsNull() ? 0 : 1;
    Layered += theElement.Layers().empty() ? 0 : 1;
    const ModelData_PropertyTable aTable = theElement.Properties();
    if (!aTable.IsNull()) {
      Tables.push_back (aTable);
    }
  }
};

//! The conversion's fields (see the head of this file).
std::string ConversionFields (IFC_Reader& theReader, int theRepeat, bool theDelayed, bool theSerial)
{
  const auto aParameters = std::dynamic_pointer_cast<IFC_ReaderParametersImpl> (theReader.Parameters().Impl());
  std::vector<double> aSeconds;
  ModelData_Model aModel;
  std::shared_ptr<Base_RWInfo> anInfo;
  bool isConverted = false;
  for (int i = 0; i < theRepeat; ++i) {
    aModel = ModelData_Model(); // the former result goes before the next conversion, untimed
    anInfo = std::make_shared<Base_RWInfo>();
    Base_ProgressStatus aStatus;
    const auto aStart = std::chrono::steady_clock::now();
    isConverted = IFCModelG_ModelWalker::Convert (theReader.EntityModel(), aParameters, aModel, aStatus, anInfo);
    const auto aStop = std::chrono::steady_clock::now();
    aSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
  }
  const std::size_t aTransferErrors = anInfo->ImportErrors().size();
  ElementCounter aCounter;
  aModel.Accept (aCounter);
  unsigned long long aBodyItems = 0, anOpeningItems = 0;
  for (const ModelData_Part& aPart : aCounter.PartVisits) {
    const ModelData_BRepRepresentation aRep = aPart.BRepRepresentation();
    if (aRep.IsNull()) {
      continue;
    }
    for (const auto& aProvider : aRep.Impl<ModelData_BRepRepresentationImpl>()->PendingProviders()) {
      if (const auto* aPartProvider = dynamic_cast<const IFCModelG_BRepRepresentationProvider*> (aProvider.get())) {
        aBodyItems += aPartProvider->Bodies().size();
        anOpeningItems += aPartProvider->OpeningItems().size();
      }
    }
  }
  char aBuffer[512];
  std::snprintf (aBuffer, sizeof (aBuffer),
                 ",\"converted\":%s,\"convert_seconds\":%.6f,\"assemblies\":%lu,\"model_instances\":%lu,\"parts\":%lu,"
                 "\"coloured_elements\":%lu,\"layered_elements\":%lu,\"property_tables\":%zu,\"body_items\":%llu,"
                 "\"opening_items\":%llu,\"transfer_import_errors\":%zu",
                 isConverted ? "true" : "false", IfcbenchMedian (aSeconds), aCounter.Assemblies, aCounter.Instances,
                 aCounter.Parts, aCounter.Coloured, aCounter.Layered, aCounter.Tables.size(), aBodyItems,
                 anOpeningItems, aTransferErrors);
  std::string aFields = aBuffer;
  if (theDelayed) {
    return aFields;
  }

  const auto& aParts = aCounter.PartVisits;
  const auto aFeed = [&aParts] (std::size_t i) {
    const ModelData_BRepRepresentation aRep = aParts[i].BRepRepresentation();
    if (!aRep.IsNull()) {
      Base_ProgressStatus aStatus;
      aRep.Impl<ModelData_BRepRepresentationImpl>()->FeedProviders (aStatus);
    }
  };
  const auto aFeedStart = std::chrono::steady_clock::now();
  if (theSerial) {
    for (std::size_t i = 0; i < aParts.size(); ++i) {
      aFeed (i);
    }
  } else {
    IFCG_ParallelFor (0, aParts.size(), aFeed);
  }
  const auto aFeedStop = std::chrono::steady_clock::now();

  unsigned long aBodies = 0, aColoured = 0, aLayered = 0;
  unsigned long aByType[5] = {};
  for (const ModelData_Part& aPart : aParts) {
    const ModelData_BRepRepresentation aRep = aPart.BRepRepresentation();
    for (const ModelData_Body& aBody : aRep.Get()) {
      ++aBodies;
      ++aByType[std::min<int> (std::max<int> (static_cast<int> (aBody.BodyType()), 0), 4)];
      const TopoDS_Shape aShape = aBody.Shape();
      bool isColoured = !aRep.Appearance (aShape).IsNull();
      aLayered += aRep.Layers (aShape).empty() ? 0 : 1;
      TopTools_MapOfShape aMet;
      for (const TopAbs_ShapeEnum aType : {TopAbs_SOLID, TopAbs_SHELL, TopAbs_FACE}) {
        for (TopExp_Explorer anExp (aShape, aType); anExp.More(); anExp.Next()) {
          if (anExp.Current().IsSame (aShape) || !aMet.Add (anExp.Current())) {
            continue;
          }
          isColoured = isColoured || !aRep.Appearance (anExp.Current()).IsNull();
          aLayered += aRep.Layers (anExp.Current()).empty() ? 0 : 1;
        }
      }
      aColoured += isColoured ? 1 : 0;
    }
  }
  unsigned long aFailed = 0, aCuts = 0;
  const Base_UTF16String aFailedText ("Failed to convert representation item");
  const Base_UTF16String aCutText ("Failed to cut an opening in body");
  for (const auto& anError : anInfo->ImportErrors()) {
    aFailed += anError.Text (0) == aFailedText ? 1 : 0;
    aCuts += anError.Text (0) == aCutText ? 1 : 0;
  }
  unsigned long long anEntries = 0;
  for (const ModelData_PropertyTable& aTable : aCounter.Tables) {
    anEntries += aTable.Size();
  }
  std::snprintf (aBuffer, sizeof (aBuffer),
                 ",\"bodies\":%lu,\"bodies_by_type\":{\"solid\":%lu,\"sheet\":%lu,\"wireframe\":%lu,\"acorn\":%lu,"
                 "\"undefined\":%lu},\"coloured_bodies\":%lu,\"layered_shapes\":%lu,\"failed_items\":%lu,"
                 "\"failed_cuts\":%lu,\"feed_seconds\":%.6f,\"conversion_property_entries\":%llu",
                 aBodies, aByType[4], aByType[3], aByType[2], aByType[1], aByType[0], aColoured, aLayered, aFailed,
                 aCuts, std::chrono::duration<double> (aFeedStop - aFeedStart).count(), anEntries);
  return aFields + aBuffer;
}

int Run (const std::string& theFile, int theRepeat, bool theDelayed, bool theSerial, bool theGlobalIds)
{
  std::vector<double> aReadSeconds;
  const std::unique_ptr<IFC_Reader> aReader = IfcbenchReadFile (
    theFile, theRepeat,
    [&] (IFC_Reader& theReader) {
      theReader.Parameters().ReadGlobalIds() = theGlobalIds;
      theReader.Parameters().ParallelProcessing() = !theSerial;
    },
    aReadSeconds);
  if (!aReader) {
    return 1;
  }
  const IFCBase_Model& anEntityModel = *aReader->EntityModel();

  std::vector<double> anIndexSeconds;
  std::shared_ptr<IFCModelG_StructuredModel> aModel;
  std::size_t aVoidsErrors = 0;
  for (int i = 0; i < theRepeat; ++i) {
    aModel.reset(); // untimed
    const auto anInfo = std::make_shared<Base_RWInfo>();
    const auto aSaver = std::make_shared<IFCBase_ImportErrorSaver> (anInfo);
    const auto aStart = std::chrono::steady_clock::now();
    aModel = IFCModelG_StructuredModelBuilder::Build (anEntityModel, aSaver, !theSerial);
    const auto aStop = std::chrono::steady_clock::now();
    anIndexSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
    aVoidsErrors = anInfo->ImportErrors().size();
  }

  unsigned long long anExtracted = 0;
  IFCModelG_BodyExtractor anExtractor;
  for (const IFCBase_ModelEntry& anEntry : anEntityModel.Entities()) {
    if (const auto* aRepresentation = dynamic_cast<const IFCSchema_IfcShapeRepresentation*> (anEntry.Entity.get())) {
      anExtractor.Extract (*aRepresentation);
      anExtracted += anExtractor.Items().size();
    }
  }

  std::string aPropertyFields;
  if (!theDelayed) {
    unsigned long long anEntries = 0;
    const auto aStart = std::chrono::steady_clock::now();
    for (const auto& anObject : aModel->PropertySets()) {
      ModelData_PropertyTable aTable;
      aTable.AddProvider (std::make_shared<IFCModelG_PropertyTableProvider> (anObject.second, aModel));
      anEntries += aTable.Size();
    }
    const auto aStop = std::chrono::steady_clock::now();
    char aBuffer[128];
    std::snprintf (aBuffer, sizeof (aBuffer), "\"property_entries\":%llu,\"properties_seconds\":%.6f,", anEntries,
                   std::chrono::duration<double> (aStop - aStart).count());
    aPropertyFields = aBuffer;
  }

  const std::string aConversionFields = ConversionFields (*aReader, theRepeat, theDelayed, theSerial);

  std::printf (
    "{\"schema\":\"%s\",\"instances\":%zu,\"read_seconds\":%.6f,\"index_seconds\":%.6f,"
    "\"project_decomposition\":%s,\"root_products\":%zu,\"decomposed_products\":%zu,\"decompositions\":%llu,"
    "\"voided_elements\":%zu,\"openings\":%llu,\"voids_errors\":%zu,\"item_styles\":%zu,\"colour_maps\":%zu,"
    "\"material_styles\":%zu,\"layer_assignments\":%zu,\"layered_items\":%zu,\"layered_representations\":%zu,"
    "\"property_objects\":%zu,\"property_sets\":%llu,\"length_factor\":%.17g,\"angle_factor\":%.17g,"
    "\"extracted_items\":%llu,%s\"peak_rss_mb\":%.1f%s}\n",
    IfcbenchSchemaName (theFile).c_str(), anEntityModel.Entities().size(), IfcbenchMedian (aReadSeconds), IfcbenchMedian (anIndexSeconds),
    aModel->ProjectDecomposition() ? "true" : "false", aModel->RootProducts().size(), aModel->Decompositions().size(),
    ListEntries (aModel->Decompositions()), aModel->Openings().size(),
    static_cast<unsigned long long> (aModel->NumOfOpenings()), aVoidsErrors, aModel->ItemStyles().size(),
    aModel->ColourMaps().size(), aModel->MaterialStyles().size(), aModel->Layers().size(), aModel->ItemLayers().size(),
    aModel->RepresentationLayers().size(), aModel->PropertySets().size(),
    static_cast<unsigned long long> (aModel->NumOfProperties()), aModel->LengthFactor(), aModel->AngleFactor(),
    anExtracted, aPropertyFields.c_str(), IfcbenchPeakRssMb(), aConversionFields.c_str());
  return 0;
}

}

int IfcbenchModel (int theArgc, char** theArgv)
{
  std::string aFile;
  int aRepeat = 1;
  bool isDelayed = false;
  bool isSerial = false;
  bool isGlobalIds = false;
  if (!IfcbenchParseOptions (theArgc, theArgv, aFile, aRepeat,
                             {{"--delayed", &isDelayed}, {"--serial", &isSerial}, {"--global-ids", &isGlobalIds}})) {
    std::fprintf (stderr, "usage: ifcbench model FILE [--delayed] [--repeat N] [--serial] [--global-ids]\n");
    return 2;
  }
  try {
    return Run (aFile, aRepeat, isDelayed, isSerial, isGlobalIds);
  } catch (const Standard_Failure& theFailure) {
    std::fprintf (stderr, "ifcbench: %s\n", theFailure.GetMessageString());
    return 1;
  }
}
