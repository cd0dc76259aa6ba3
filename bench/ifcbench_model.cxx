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
// Exits 0 once the read and Build succeeded; otherwise non-zero with the reason on stderr.

#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCBase_Model.hxx>
#include <IFCModelG_BodyExtractor.hxx>
#include <IFCModelG_PropertyTableProvider.hxx>
#include <IFCModelG_StructuredModel.hxx>
#include <IFCModelG_StructuredModelBuilder.hxx>
#include <IFCSchema_IfcObject.hxx>
#include <IFCSchema_IfcPropertySetDefinition.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>
#include <IFCSchema_IfcShapeRepresentation.hxx>
#include <IFC_Reader.hxx>

#include <Base_RWInfo.hxx>
#include <ModelData_PropertyTable.hxx>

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

double PeakRssMb()
{
  rusage aUsage {};
  getrusage (RUSAGE_SELF, &aUsage);
  return static_cast<double> (aUsage.ru_maxrss) / 1024.0;
}

double MedianOf (std::vector<double> theValues)
{
  std::sort (theValues.begin(), theValues.end());
  const std::size_t aCount = theValues.size();
  return aCount % 2 ? theValues[aCount / 2] : 0.5 * (theValues[aCount / 2 - 1] + theValues[aCount / 2]);
}

//! The schema that the file's FILE_SCHEMA names, as the reader takes it.
std::string SchemaName (const std::string& theFile)
{
  std::ifstream aStream (theFile, std::ios::binary);
  std::string aHead (65536, '\0');
  aStream.read (&aHead[0], static_cast<std::streamsize> (aHead.size()));
  aHead.resize (static_cast<std::size_t> (aStream.gcount()));
  const std::size_t aRecord = aHead.find ("FILE_SCHEMA");
  const std::size_t aQuote = aRecord == std::string::npos ? aRecord : aHead.find ('\'', aRecord);
  const std::size_t anEnd = aQuote == std::string::npos ? aQuote : aHead.find ('\'', aQuote + 1);
  std::string aName = anEnd == std::string::npos ? std::string() : aHead.substr (aQuote + 1, anEnd - aQuote - 1);
  std::transform (aName.begin(), aName.end(), aName.begin(), [] (unsigned char c) { return std::toupper (c); });
  if (aName == "IFC2X3") {
    return aName;
  }
  return aName.compare (0, 6, "IFC4X3") == 0 ? "IFC4X3" : "IFC4";
}

//! Counts the entries of a table.
class EntryCounter : public ModelData_PropertyTable::Visitor
{
public:
  void operator() (const Base_UTF16String&, const ModelData_Box&) override { ++Count; }
  void operator() (const Base_UTF16String&, const ModelData_Point&) override { ++Count; }
  void operator() (const Base_UTF16String&, const Base_UTF16String&) override { ++Count; }
  void operator() (const Base_UTF16String&, ModelData_PropertyTable::TimeType) override { ++Count; }
  void operator() (const Base_UTF16String&, double) override { ++Count; }
  void operator() (const Base_UTF16String&, float) override { ++Count; }
  void operator() (const Base_UTF16String&, long long) override { ++Count; }
  void operator() (const Base_UTF16String&, int) override { ++Count; }

  unsigned long long Count = 0;
};

template <class Map>
unsigned long long ListEntries (const Map& theMap)
{
  unsigned long long aSum = 0;
  for (const auto& anEntry : theMap) {
    aSum += anEntry.second ? anEntry.second->size() : 0;
  }
  return aSum;
}

int Run (const std::string& theFile, int theRepeat, bool theDelayed, bool theSerial, bool theGlobalIds)
{
  const Base_UTF16String aPath (theFile.c_str());
  std::vector<double> aReadSeconds;
  std::unique_ptr<IFC_Reader> aReader;
  for (int i = 0; i < theRepeat; ++i) {
    aReader.reset(); // the former reader and its model go before the next read, untimed
    std::unique_ptr<IFC_Reader> aNext (new IFC_Reader());
    aNext->Parameters().ReadGlobalIds() = theGlobalIds;
    aNext->Parameters().ParallelProcessing() = !theSerial;
    const auto aStart = std::chrono::steady_clock::now();
    const bool isRead = aNext->ReadFile (aPath);
    const auto aStop = std::chrono::steady_clock::now();
    if (!isRead) {
      std::fprintf (stderr, "ifcbench: reading %s failed\n", theFile.c_str());
      return 1;
    }
    aReadSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
    aReader = std::move (aNext);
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
    aModel = IFCModelG_StructuredModelBuilder::Build (anEntityModel, aSaver);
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
      EntryCounter aCounter;
      aTable.Accept (aCounter);
      anEntries += aCounter.Count;
    }
    const auto aStop = std::chrono::steady_clock::now();
    char aBuffer[128];
    std::snprintf (aBuffer, sizeof (aBuffer), "\"property_entries\":%llu,\"properties_seconds\":%.6f,", anEntries,
                   std::chrono::duration<double> (aStop - aStart).count());
    aPropertyFields = aBuffer;
  }

  std::printf (
    "{\"schema\":\"%s\",\"instances\":%zu,\"read_seconds\":%.6f,\"index_seconds\":%.6f,"
    "\"project_decomposition\":%s,\"root_products\":%zu,\"decomposed_products\":%zu,\"decompositions\":%llu,"
    "\"voided_elements\":%zu,\"openings\":%llu,\"voids_errors\":%zu,\"item_styles\":%zu,\"colour_maps\":%zu,"
    "\"material_styles\":%zu,\"layer_assignments\":%zu,\"layered_items\":%zu,\"layered_representations\":%zu,"
    "\"property_objects\":%zu,\"property_sets\":%llu,\"length_factor\":%.17g,\"angle_factor\":%.17g,"
    "\"extracted_items\":%llu,%s\"peak_rss_mb\":%.1f}\n",
    SchemaName (theFile).c_str(), anEntityModel.Entities().size(), MedianOf (aReadSeconds), MedianOf (anIndexSeconds),
    aModel->ProjectDecomposition() ? "true" : "false", aModel->RootProducts().size(), aModel->Decompositions().size(),
    ListEntries (aModel->Decompositions()), aModel->Openings().size(),
    static_cast<unsigned long long> (aModel->NumOfOpenings()), aVoidsErrors, aModel->ItemStyles().size(),
    aModel->ColourMaps().size(), aModel->MaterialStyles().size(), aModel->Layers().size(), aModel->ItemLayers().size(),
    aModel->RepresentationLayers().size(), aModel->PropertySets().size(),
    static_cast<unsigned long long> (aModel->NumOfProperties()), aModel->LengthFactor(), aModel->AngleFactor(),
    anExtracted, aPropertyFields.c_str(), PeakRssMb());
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
  for (int i = 2; i < theArgc; ++i) {
    const std::string anArg = theArgv[i];
    if (anArg == "--repeat" && i + 1 < theArgc) {
      aRepeat = std::atoi (theArgv[++i]);
      if (aRepeat < 1) {
        aFile.clear();
        break;
      }
    } else if (anArg == "--delayed") {
      isDelayed = true;
    } else if (anArg == "--serial") {
      isSerial = true;
    } else if (anArg == "--global-ids") {
      isGlobalIds = true;
    } else if (aFile.empty() && anArg.compare (0, 2, "--") != 0) {
      aFile = anArg;
    } else {
      aFile.clear();
      break;
    }
  }
  if (aFile.empty()) {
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
