// ifcbench bim FILE [--repeat N] [--global-ids] [--delayed] [--model] [--serial]
//
// Through the public reader: reads FILE N times (default 1) keeping the last entity
// model, transfers that model N times, each into a fresh BIM model, and prints one line
//   {"schema":..,"instances":..,"bytes":..,"read_seconds":..,"transfer_seconds":..,
//    "transfer":true|false,"objects":{"Site":..,..},"import_errors":..,
//    "read_peak_rss_mb":..,"peak_rss_mb":..}
// read_seconds and transfer_seconds are medians of ReadFile alone and Transfer alone
// (earlier models are released outside the timed spans); objects counts the objects of
// the last result by class over a walk of it; import_errors counts what the last
// transfer added. --global-ids sets ReadGlobalIds, --delayed DelayedConversion.
// property_tables and property_entries count the distinct tables in the libraries of the
// walked objects and of the model's properties, and their entries; tables_on_objects sums
// the walked objects' library sizes. --model also transfers N times into a product-structure
// model and adds model_seconds (median) and, over one walk of the last one,
// model_assemblies, model_instances, model_part_visits and model_body_visits (bodies
// summed over the part visits).
// Geometry: parts (distinct parts in the geometry models of the walked elements),
// part_occurrences (their visits, once per path), mapped_instances (instances of the "Body"
// assemblies), body_items and opening_items (those of the providers of the distinct parts,
// counted on a delayed transfer, whose providers are still pending); without --delayed also
// bodies and bodies_by_type (over the distinct parts), failed_items, failed_cuts and
// empty_bodies (import errors of the last transfer) and flush_seconds (median transfer time
// minus that of N transfers with DelayedConversion set). --serial switches parallel work off.
// Exits 0 once the read succeeded; a failed read or an exception exits non-zero.

#include "ifcbench_Common.hxx"

#include <IFCBase_Model.hxx>
#include <IFC_Reader.hxx>
#include <IFCBIM_BRepRepresentationProvider.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Body.hxx>
#include <ModelData_BodyList.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Part.hxx>
#include <unordered_set>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMVisitor.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

using namespace mirol;

namespace {

//! Counts the elements of one walk of a product-structure model.
class ModelCounter : public ModelData_Model::VoidElementVisitor
{
public:
  void Visit (const ModelData_Part& thePart) override
  {
    ++PartVisits;
    BodyVisits += thePart.BRepRepresentation().Get().Size();
  }
  bool VisitEnter (const ModelData_Instance&) override { return ++Instances, true; }
  bool VisitEnter (const ModelData_Assembly&) override { return ++Assemblies, true; }

  unsigned long Assemblies = 0;
  unsigned long Instances = 0;
  unsigned long PartVisits = 0;
  unsigned long BodyVisits = 0;
};

//! Counts the objects of a BIM model by class.
class Counter : public ModelData_BIMElementVisitor<Counter, ModelData_BIMVisitor>
{
public:
  // In the order printed.
  enum Kind { Site, Building, Storey, CompositeElement, Wall, Slab, Door, Window, Beam, Column, Stair, Railing,
              Roof, Plate, Furniture, CustomGeometryElement, KindCount };
  static const char* Name (int theKind)
  {
    static const char* const THE_NAMES[KindCount] = {
      "Site", "Building", "Storey", "CompositeElement", "Wall", "Slab", "Door", "Window", "Beam", "Column",
      "Stair", "Railing", "Roof", "Plate", "Furniture", "CustomGeometryElement"};
    return THE_NAMES[theKind];
  }

  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char* theKind)
  {
    for (int aKind = 0; aKind < KindCount; ++aKind) {
      Counts[aKind] += std::strcmp (Name (aKind), theKind) == 0 ? 1 : 0;
    }
    CountLinks (theElement);
  }

  bool VisitEnter (const ModelData_BIMStorey& theObject) override { return ++Counts[Storey], AddTables (theObject.Properties()), true; }
  bool VisitEnter (const ModelData_BIMSite& theObject) override { return ++Counts[Site], AddTables (theObject.Properties()), true; }
  bool VisitEnter (const ModelData_BIMBuilding& theObject) override { return ++Counts[Building], AddTables (theObject.Properties()), true; }
  bool VisitEnter (const ModelData_BIMCompositeElement& theObject) override { return ++Counts[CompositeElement], AddTables (theObject.Properties()), true; }
  void VisitLeave (const ModelData_BIMStorey&) override {}
  void VisitLeave (const ModelData_BIMSite&) override {}
  void VisitLeave (const ModelData_BIMBuilding&) override {}
  void VisitLeave (const ModelData_BIMCompositeElement&) override {}

  unsigned long Counts[KindCount] = {};
  unsigned long WithMaterial = 0;  //!< geometry elements whose material is not null
  unsigned long WithPrototype = 0; //!< geometry elements whose prototype is not null
  unsigned long TablesOnObjects = 0; //!< library sizes of the walked objects
  std::unordered_set<const void*> Tables; //!< distinct tables met
  unsigned long Entries = 0; //!< entries of the distinct tables

  //! Counts the tables of theLibrary (of a walked object unless theOfModel).
  void AddTables (const ModelData_BIMPropertyLibrary& theLibrary, bool theOfModel = false)
  {
    TablesOnObjects += theOfModel ? 0 : theLibrary.NumberOfTables();
    for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (theLibrary); anIt.HasNext();) {
      const ModelData_PropertyTable aTable = anIt.Next();
      if (aTable.SharedImpl() && Tables.insert (aTable.SharedImpl().get()).second) {
        Entries += aTable.Size();
      }
    }
  }

private:
  void CountLinks (const ModelData_BIMGeometryElement& theElement)
  {
    AddTables (theElement.Properties());
    WithMaterial += theElement.Material().IsNull() ? 0 : 1;
    const auto* anImpl = theElement.Impl<internal::ModelData_BIMGeometryElementImpl>();
    WithPrototype += anImpl && !anImpl->Prototype().IsNull() ? 1 : 0;
  }
};

}

// ---- Geometry figures ----

namespace {

//! Walks the geometry models of the geometry elements of a BIM model: the distinct parts,
//! the part visits (once per path) and the instances of "Body" assemblies.
class GeometryCounter : public ModelData_BIMElementVisitor<GeometryCounter>
{
public:
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char*) { Walk (theElement); }

  std::vector<ModelData_Part> Parts; //!< distinct, in the order first met
  unsigned long Occurrences = 0;
  unsigned long MappedInstances = 0;

private:
  class PartWalker : public ModelData_Model::VoidElementVisitor
  {
  public:
    explicit PartWalker (GeometryCounter& theOwner) : myOwner (theOwner) {}
    void Visit (const ModelData_Part& thePart) override
    {
      ++myOwner.Occurrences;
      if (myOwner.mySeen.insert (thePart.SharedImpl().get()).second) {
        myOwner.Parts.push_back (thePart);
      }
    }
    bool VisitEnter (const ModelData_Assembly& theAssembly) override
    {
      myNames.push_back (theAssembly.Name() == Base_UTF16String ("Body"));
      return true;
    }
    void VisitLeave (const ModelData_Assembly&) override { myNames.pop_back(); }
    bool VisitEnter (const ModelData_Instance&) override
    {
      myOwner.MappedInstances += !myNames.empty() && myNames.back() ? 1 : 0;
      return true;
    }

  private:
    GeometryCounter& myOwner;
    std::vector<bool> myNames;
  };

  void Walk (const ModelData_BIMGeometryElement& theElement)
  {
    PartWalker aWalker (*this);
    theElement.Geometry().Accept (aWalker);
  }

  std::unordered_set<const void*> mySeen;
};

//! The geometry fields of the line (each preceded by a comma).
std::string GeometryFields (IFC_Reader& theReader, int theRepeat, bool theIsDelayed, double theTransferSeconds,
                            const ModelData_BIMModel& theLast, std::size_t theErrorsBegin, std::size_t theErrorsEnd)
{
  // Delayed transfers: the time without the flush, and the pending providers' items.
  const bool wasDelayed = theReader.Parameters().DelayedConversion();
  theReader.Parameters().DelayedConversion() = true;
  std::vector<double> aDelayedSeconds;
  ModelData_BIMModel aDelayed;
  for (int i = 0; i < (theIsDelayed ? 1 : theRepeat); ++i) {
    aDelayed = ModelData_BIMModel();
    ModelData_BIMModel aModel;
    const auto aStart = std::chrono::steady_clock::now();
    theReader.Transfer (aModel);
    const auto aStop = std::chrono::steady_clock::now();
    aDelayedSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
    aDelayed = aModel;
  }
  theReader.Parameters().DelayedConversion() = wasDelayed;

  GeometryCounter aPending;
  aDelayed.Accept (aPending);
  unsigned long aBodyItems = 0, anOpeningItems = 0;
  for (const ModelData_Part& aPart : aPending.Parts) {
    const ModelData_BRepRepresentation aRep = aPart.BRepRepresentation();
    const auto* anImpl = aRep.IsNull() ? nullptr : aRep.Impl<internal::ModelData_BRepRepresentationImpl>();
    if (!anImpl) {
      continue;
    }
    for (const auto& aProvider : anImpl->PendingProviders()) {
      if (const auto* anIfc = dynamic_cast<const internal::IFCBIM_BRepRepresentationProvider*> (aProvider.get())) {
        aBodyItems += anIfc->Bodies().size();
        anOpeningItems += anIfc->Openings().size();
      }
    }
  }

  GeometryCounter aCounter;
  theLast.Accept (aCounter);
  char aBuffer[512];
  std::snprintf (aBuffer, sizeof (aBuffer),
                 ",\"parts\":%zu,\"part_occurrences\":%lu,\"mapped_instances\":%lu,\"body_items\":%lu,\"opening_items\":%lu",
                 aCounter.Parts.size(), aCounter.Occurrences, aCounter.MappedInstances, aBodyItems, anOpeningItems);
  std::string aFields = aBuffer;
  if (theIsDelayed) {
    return aFields;
  }
  unsigned long aBodies = 0;
  unsigned long aByType[5] = {};
  for (const ModelData_Part& aPart : aCounter.Parts) {
    for (const ModelData_Body& aBody : aPart.BRepRepresentation().Get()) {
      ++aBodies;
      ++aByType[std::min<int> (std::max<int> (static_cast<int> (aBody.BodyType()), 0), 4)];
    }
  }
  unsigned long aFailed = 0, aCuts = 0, anEmpty = 0;
  const auto& anErrors = theReader.ImportErrors();
  const Base_UTF16String aFailedText ("Failed to convert representation item");
  const Base_UTF16String aCutText ("Failed to cut an opening in body");
  const Base_UTF16String anEmptyText ("Failed to make a BRep body. The source shape is empty");
  for (std::size_t i = theErrorsBegin; i < theErrorsEnd && i < anErrors.size(); ++i) {
    const Base_UTF16String& aText = anErrors[i].Text (0);
    aFailed += aText == aFailedText ? 1 : 0;
    aCuts += aText == aCutText ? 1 : 0;
    anEmpty += aText == anEmptyText ? 1 : 0;
  }
  std::snprintf (aBuffer, sizeof (aBuffer),
                 ",\"bodies\":%lu,\"bodies_by_type\":{\"solid\":%lu,\"sheet\":%lu,\"wireframe\":%lu,\"acorn\":%lu,"
                 "\"undefined\":%lu},\"failed_items\":%lu,\"failed_cuts\":%lu,\"empty_bodies\":%lu,\"flush_seconds\":%.6f",
                 aBodies, aByType[4], aByType[3], aByType[2], aByType[1], aByType[0], aFailed, aCuts, anEmpty,
                 theTransferSeconds - IfcbenchMedian (aDelayedSeconds));
  return aFields + aBuffer;
}

}

int IfcbenchBim (int theArgc, char** theArgv)
{
  std::string aFile;
  int aRepeat = 1;
  bool isGlobalIds = false;
  bool isDelayed = false;
  bool isModel = false;
  bool isSerial = false;
  if (!IfcbenchParseOptions (theArgc, theArgv, aFile, aRepeat,
                             {{"--global-ids", &isGlobalIds},
                              {"--delayed", &isDelayed},
                              {"--model", &isModel},
                              {"--serial", &isSerial}})) {
    std::fprintf (stderr, "usage: ifcbench bim FILE [--repeat N] [--global-ids] [--delayed] [--model] [--serial]\n");
    return 2;
  }

  std::vector<double> aReadSeconds;
  const std::unique_ptr<IFC_Reader> aReader = IfcbenchReadFile (
    aFile, aRepeat,
    [&] (IFC_Reader& theReader) {
      theReader.Parameters().ReadGlobalIds() = isGlobalIds;
      theReader.Parameters().DelayedConversion() = isDelayed;
      theReader.Parameters().ParallelProcessing() = !isSerial;
    },
    aReadSeconds);
  if (!aReader) {
    return 1;
  }
  const double aReadPeak = IfcbenchPeakRssMb();

  std::vector<double> aTransferSeconds;
  ModelData_BIMModel aLast;
  bool isTransferred = false;
  std::size_t anErrors = 0;
  std::size_t aLastErrorsBegin = 0;
  std::size_t aLastErrorsEnd = 0;
  for (int i = 0; i < aRepeat; ++i) {
    aLast = ModelData_BIMModel(); // the former result goes before the next transfer, untimed
    ModelData_BIMModel aModel;
    const std::size_t aBefore = aReader->ImportErrors().size();
    const auto aStart = std::chrono::steady_clock::now();
    isTransferred = aReader->Transfer (aModel);
    const auto aStop = std::chrono::steady_clock::now();
    anErrors = aReader->ImportErrors().size() - aBefore;
    aLastErrorsBegin = aBefore;
    aLastErrorsEnd = aReader->ImportErrors().size();
    aTransferSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
    aLast = aModel;
  }

  Counter aCounter;
  aLast.Accept (aCounter);
  aCounter.AddTables (aLast.Properties(), true);

  std::string aModelFields;
  if (isModel) {
    std::vector<double> aModelSeconds;
    ModelData_Model aLastModel;
    bool isModelTransferred = false;
    for (int i = 0; i < aRepeat; ++i) {
      aLastModel = ModelData_Model(); // the former result goes before the next transfer, untimed
      ModelData_Model aModel;
      const auto aStart = std::chrono::steady_clock::now();
      isModelTransferred = aReader->Transfer (aModel);
      const auto aStop = std::chrono::steady_clock::now();
      aModelSeconds.push_back (std::chrono::duration<double> (aStop - aStart).count());
      aLastModel = aModel;
    }
    ModelCounter aModelCounter;
    aLastModel.Accept (aModelCounter);
    char aBuffer[256];
    std::snprintf (aBuffer, sizeof (aBuffer),
                   ",\"model\":%s,\"model_seconds\":%.6f,\"model_assemblies\":%lu,\"model_instances\":%lu,\"model_part_visits\":%lu,\"model_body_visits\":%lu",
                   isModelTransferred ? "true" : "false", IfcbenchMedian (aModelSeconds), aModelCounter.Assemblies,
                   aModelCounter.Instances, aModelCounter.PartVisits, aModelCounter.BodyVisits);
    aModelFields = aBuffer;
  }
  const std::string aGeometryFields =
    GeometryFields (*aReader, aRepeat, isDelayed, IfcbenchMedian (aTransferSeconds), aLast, aLastErrorsBegin, aLastErrorsEnd);
  std::string anObjects;
  for (int k = 0; k < Counter::KindCount; ++k) {
    anObjects += (k ? ",\"" : "\"") + std::string (Counter::Name (k)) + "\":" + std::to_string (aCounter.Counts[k]);
  }
  std::printf ("{\"schema\":\"%s\",\"instances\":%zu,\"bytes\":%ju,\"read_seconds\":%.6f,\"transfer_seconds\":%.6f,"
               "\"transfer\":%s,\"objects\":{%s},\"with_material\":%lu,\"with_prototype\":%lu,\"property_tables\":%zu,\"property_entries\":%lu,\"tables_on_objects\":%lu,\"import_errors\":%zu%s%s,\"read_peak_rss_mb\":%.1f,\"peak_rss_mb\":%.1f}\n",
               IfcbenchSchemaName (aFile).c_str(), aReader->EntityModel()->Entities().size(),
               static_cast<std::uintmax_t> (std::filesystem::file_size (aFile)), IfcbenchMedian (aReadSeconds),
               IfcbenchMedian (aTransferSeconds), isTransferred ? "true" : "false", anObjects.c_str(), aCounter.WithMaterial,
               aCounter.WithPrototype, aCounter.Tables.size(), aCounter.Entries, aCounter.TablesOnObjects, anErrors,
               aModelFields.c_str(), aGeometryFields.c_str(), aReadPeak,
               IfcbenchPeakRssMb());
  return 0;
}
