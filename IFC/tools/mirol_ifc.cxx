// mirol-ifc [options] FILE [OUT]: reads one IFC file, converts it into a BIM model and
// prints what it got: the tree of the root site's containers with the geometry elements each
// holds, the counts of all elements and containers, the property tables and the import
// errors (grouped by message), and a line for the warnings of the read. With OUT, the BIM
// model is written back as IFC4 (IFC2X3 when OUT's name ends in .ifc2x3.ifc) with its shapes,
// read again, and the written file's counts are printed. --help tells the options and the
// exit statuses.
#include <Base_Logger.hxx>
#include <Base_LoggerCapture.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <IFCBase_Model.hxx>
#include <IFCBase_Version.hxx>
#include <IFCRM_FileHeaderExtractor.hxx>
#include <IFCSchema_IfcMappedItem.hxx>
#include <IFCSchema_IfcShapeRepresentation.hxx>
#include <IFC_Reader.hxx>
#include <IFC_Writer.hxx>
#include <IFC_WriterParameters.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_BIMVisitor.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_BIMWindow.hxx>
#include <ModelData_Body.hxx>
#include <ModelData_BodyList.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace mirol;

namespace {

//! The schema named by the header of thePath ("IFC2X3", "IFC4", "IFC4X3").
const char* SchemaOf (const char* thePath)
{
  mirol::internal::IFCRM_FileHeaderExtractor anExtractor;
  anExtractor.ReadHeaderOf (thePath);
  return mirol::internal::IFCRM_FileHeaderExtractor::SchemaName (anExtractor.Version());
}

using Counts = std::map<std::string, unsigned long>;

//! "Class count" pairs in class-name order, each preceded by theLead.
std::string PairsOf (const Counts& theCounts, const char* theFirstLead, const char* theLead)
{
  std::string aText;
  for (const auto& aPair : theCounts) {
    aText += aText.empty() ? theFirstLead : theLead;
    aText += aPair.first + " " + std::to_string (aPair.second);
  }
  return aText;
}

//! Walks a BIM model: one tree line per container, the counts of elements and
//! containers, and the distinct property tables of the objects met.
class Walker : public ModelData_BIMElementVisitor<Walker, ModelData_BIMVisitor>
{
public:
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char* theKind) { Element (theKind, theElement); }
  bool VisitEnter (const ModelData_BIMStorey& theStorey) override { return Enter ("Storey", theStorey); }
  bool VisitEnter (const ModelData_BIMSite& theSite) override { return Enter ("Site", theSite); }
  bool VisitEnter (const ModelData_BIMBuilding& theBuilding) override { return Enter ("Building", theBuilding); }
  bool VisitEnter (const ModelData_BIMCompositeElement& theComposite) override { return Enter ("CompositeElement", theComposite); }
  void VisitLeave (const ModelData_BIMStorey&) override { myOpen.pop_back(); }
  void VisitLeave (const ModelData_BIMSite&) override { myOpen.pop_back(); }
  void VisitLeave (const ModelData_BIMBuilding&) override { myOpen.pop_back(); }
  void VisitLeave (const ModelData_BIMCompositeElement&) override { myOpen.pop_back(); }

  //! Counts the tables of theLibrary among the distinct ones.
  void AddTables (const ModelData_BIMPropertyLibrary& theLibrary)
  {
    for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (theLibrary); anIt.HasNext();) {
      const ModelData_PropertyTable aTable = anIt.Next();
      if (aTable.SharedImpl()) {
        myTables.insert (aTable.SharedImpl().get());
      }
    }
  }

  void Print() const
  {
    for (const Line& aLine : myLines) {
      std::printf ("%s%s \"%s\"%s\n", std::string (2 * aLine.Level, ' ').c_str(), aLine.Class, aLine.Name.c_str(),
                   PairsOf (aLine.Elements, ": ", ", ").c_str());
    }
    std::printf ("elements:%s\n", PairsOf (myElements, " ", ", ").c_str());
    std::printf ("containers:%s\n", PairsOf (myContainers, " ", ", ").c_str());
  }

  std::size_t NumberOfTables() const noexcept { return myTables.size(); }

private:
  struct Line
  {
    std::size_t Level;
    const char* Class;
    std::string Name;
    Counts Elements;
  };

  void Element (const char* theClass, const ModelData_BIMBaseObject& theElement)
  {
    ++myElements[theClass];
    if (!myOpen.empty()) {
      ++myLines[myOpen.back()].Elements[theClass];
    }
    AddTables (theElement.Properties());
  }

  bool Enter (const char* theClass, const ModelData_BIMBaseObject& theContainer)
  {
    ++myContainers[theClass];
    myLines.push_back (Line {myOpen.size(), theClass, theContainer.Name().ToUTF8().c_str(), {}});
    myOpen.push_back (myLines.size() - 1);
    AddTables (theContainer.Properties());
    return true;
  }

  std::vector<Line> myLines;
  std::vector<std::size_t> myOpen;
  Counts myElements;
  Counts myContainers;
  std::unordered_set<const void*> myTables;
};

//! The distinct parts in the geometry models of the walked elements and their bodies by
//! type: "parts: N, bodies: N (solid N, sheet N, wireframe N, acorn N)".
class PartCounter : public ModelData_BIMElementVisitor<PartCounter>
{
public:
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char*) { Walk (theElement); }

  void Print() const
  {
    unsigned long aBodies = 0, aByType[5] = {};
    for (const ModelData_Part& aPart : myParts) {
      for (const ModelData_Body& aBody : aPart.BRepRepresentation().Get()) {
        ++aBodies;
        const int aType = static_cast<int> (aBody.BodyType());
        ++aByType[aType < 0 || aType > 4 ? 0 : aType];
      }
    }
    std::printf ("parts: %zu, bodies: %lu (solid %lu, sheet %lu, wireframe %lu, acorn %lu)\n", myParts.size(), aBodies,
                 aByType[4], aByType[3], aByType[2], aByType[1]);
  }

private:
  struct Parts : ModelData_Model::VoidElementVisitor
  {
    explicit Parts (PartCounter& theOwner) : Owner (theOwner) {}
    void Visit (const ModelData_Part& thePart) override
    {
      if (Owner.mySeen.insert (thePart.SharedImpl().get()).second) {
        Owner.myParts.push_back (thePart);
      }
    }
    PartCounter& Owner;
  };

  void Walk (const ModelData_BIMGeometryElement& theElement)
  {
    Parts aParts (*this);
    theElement.Geometry().Accept (aParts);
  }

  std::vector<ModelData_Part> myParts;
  std::unordered_set<const void*> mySeen;
};

const char* const THE_USAGE = "usage: mirol-ifc [--errors all] [--verbose] FILE [OUT]\n"
                              "       mirol-ifc --help | --version\n";

const char* const THE_HELP =
  "Reads FILE (an IFC2X3, IFC4 or IFC4X3 file), converts it into a BIM model whose elements\n"
  "carry B-rep bodies and prints what it got: the version line, the file's schema and number\n"
  "of instances, the root site's tree of containers with the elements each holds, the counts\n"
  "of elements, containers, parts and bodies, and the number of property tables and import\n"
  "errors. The import errors follow, grouped by message with their count and the first\n"
  "instance numbers; the warnings of the read (keywords without a driver that were skipped,\n"
  "values that did not read) are counted in one line.\n"
  "With OUT, the model is written back as IFC4 (as IFC2X3 when OUT ends in .ifc2x3.ifc), read\n"
  "again, and the written file's counts are printed.\n"
  "\n"
  "Options:\n"
  "  --errors all   list every import error with its instance number\n"
  "  -v, --verbose  list the warnings of the read\n"
  "  -h, --help     print this text\n"
  "  --version      print the version\n"
  "\n"
  "On a file of more than 4 MB a progress line is shown on stderr while reading, converting\n"
  "and writing, when stderr is a terminal.\n"
  "\n"
  "Exit status: 0 the file was converted (and written); 1 it could not be read, converted\n"
  "or written; 2 bad usage.\n";

//! A line on stderr that shows the progress of the current step ("reading 42%"), redrawn a
//! few times a second by its own thread; off when stderr is not a terminal or the file is
//! small.
class ProgressLine
{
public:
  static bool IsWanted (const char* thePath)
  {
    std::error_code anError;
    const auto aSize = std::filesystem::file_size (thePath, anError);
    return !anError && aSize > 4u * 1024u * 1024u && ::isatty (STDERR_FILENO) == 1;
  }

  ProgressLine() : myThread ([this] { Run(); }) {}
  ~ProgressLine()
  {
    {
      std::lock_guard<std::mutex> aLock (myMutex);
      myStop = true;
    }
    myWake.notify_one();
    myThread.join();
  }

  //! Shows theStep with the value of theStatus until the next step or Clear.
  void Start (const char* theStep, const Base_ProgressStatus& theStatus)
  {
    std::lock_guard<std::mutex> aLock (myMutex);
    myStep = theStep;
    myStatus = theStatus;
  }

  //! Takes the line off the terminal.
  void Clear()
  {
    std::lock_guard<std::mutex> aLock (myMutex);
    myStep = nullptr;
    std::fprintf (stderr, "\r\033[K");
    std::fflush (stderr);
  }

private:
  void Run()
  {
    std::unique_lock<std::mutex> aLock (myMutex);
    while (!myWake.wait_for (aLock, std::chrono::milliseconds (250), [this] { return myStop; })) {
      if (myStep != nullptr) {
        std::fprintf (stderr, "\rmirol-ifc: %s %3.0f%%\033[K", myStep, static_cast<double> (myStatus.Value()));
        std::fflush (stderr);
      }
    }
  }

  std::mutex myMutex;
  std::condition_variable myWake;
  bool myStop = false;
  const char* myStep = nullptr;
  Base_ProgressStatus myStatus;
  std::thread myThread;
};

//! Runs theWork with a fresh progress status assigned to theStatus, shown as theStep on
//! theProgress when there is one; answers what theWork answers.
template <class Work>
bool Follow (ProgressLine* theProgress, const char* theStep, Base_ProgressStatus& theStatus, Work theWork)
{
  theStatus = Base_ProgressStatus();
  if (theProgress == nullptr) {
    return theWork();
  }
  theProgress->Start (theStep, theStatus);
  const bool isDone = theWork();
  theProgress->Clear();
  return isDone;
}

//! The import errors from theFirst on: every one with its instance number, in the order of
//! the numbers (theAll), or one line per message with the count and the smallest few
//! instance numbers, the most frequent message first. The conversion runs in parallel: the
//! order of the list itself means nothing.
void PrintErrors (const IFC_Reader& theReader, std::size_t theFirst, bool theAll)
{
  const auto& anErrors = theReader.ImportErrors();
  if (anErrors.size() <= theFirst) {
    return;
  }
  std::vector<std::pair<std::uint64_t, std::string>> aList; // instance number (0: none), message
  for (std::size_t i = theFirst; i < anErrors.size(); ++i) {
    const Base_ImportError& anError = anErrors[i];
    std::string aText = anError.Text (0).ToUTF8().c_str();
    const std::string aDetail = anError.Text (2).ToUTF8().c_str();
    if (!aDetail.empty() && aDetail != aText) {
      aText += ": " + aDetail;
    }
    std::uint64_t aNumber = 0;
    if (const auto* anEntityError = dynamic_cast<const internal::IFCBase_EntityImportError*> (anError.Impl().get())) {
      aNumber = anEntityError->Number();
    }
    aList.emplace_back (aNumber, std::move (aText));
  }
  std::sort (aList.begin(), aList.end());
  if (theAll) {
    for (const auto& [aNumber, aText] : aList) {
      std::printf ("  %s%s\n", aNumber ? ("#" + std::to_string (aNumber) + " ").c_str() : "", aText.c_str());
    }
    return;
  }
  std::map<std::string, std::vector<std::uint64_t>> aGroups; // message -> its instance numbers, in order
  for (const auto& [aNumber, aText] : aList) {
    aGroups[aText].push_back (aNumber);
  }
  std::vector<const std::pair<const std::string, std::vector<std::uint64_t>>*> anOrder;
  for (const auto& aGroup : aGroups) {
    anOrder.push_back (&aGroup);
  }
  std::stable_sort (anOrder.begin(), anOrder.end(),
                    [] (const auto* theLeft, const auto* theRight) { return theLeft->second.size() > theRight->second.size(); });
  constexpr std::size_t THE_NUMBERS_SHOWN = 5;
  for (const auto* aGroup : anOrder) {
    std::string aNumbersText;
    std::size_t aShown = 0;
    for (const std::uint64_t aNumber : aGroup->second) {
      if (aNumber != 0 && aShown < THE_NUMBERS_SHOWN) {
        aNumbersText += (aNumbersText.empty() ? " (#" : ", #") + std::to_string (aNumber);
        ++aShown;
      }
    }
    if (!aNumbersText.empty()) {
      aNumbersText += aGroup->second.size() > aShown ? ", ...)" : ")";
    }
    std::printf ("  %zu x %s%s\n", aGroup->second.size(), aGroup->first.c_str(), aNumbersText.c_str());
  }
}

//! Writes theModel to theOut and prints what the file read back holds; false on failure.
bool WriteBack (const ModelData_BIMModel& theModel, const std::string& theOut, class ProgressLine* theProgress)
{
  const std::string aSuffix = ".ifc2x3.ifc";
  const bool isIfc2x3 = theOut.size() >= aSuffix.size()
                        && theOut.compare (theOut.size() - aSuffix.size(), aSuffix.size(), aSuffix) == 0;
  IFC_Writer aWriter;
  aWriter.Parameters().Version() = isIfc2x3 ? IFC_WriterParameters::IFC2X3 : IFC_WriterParameters::IFC4;
  const bool isWritten = Follow (theProgress, "writing", aWriter.ProgressStatus(), [&] {
    return aWriter.Transfer (theModel) && aWriter.WriteFile (Base_UTF16String (theOut.c_str()));
  });
  if (!isWritten) {
    std::fprintf (stderr, "mirol-ifc: cannot write %s\n", theOut.c_str());
    return false;
  }
  IFC_Reader aBack;
  if (!aBack.ReadFile (Base_UTF16String (theOut.c_str()))) {
    std::fprintf (stderr, "mirol-ifc: the written file %s does not read back\n", theOut.c_str());
    return false;
  }
  std::size_t aShapes = 0, aMapped = 0, aBodies = 0;
  for (const auto& anEntry : aBack.EntityModel()->Entities()) {
    if (const auto* aShape = dynamic_cast<const mirol::internal::IFCSchema_IfcShapeRepresentation*> (anEntry.Entity.get())) {
      ++aShapes;
      aBodies += aShape->RepresentationIdentifier && *aShape->RepresentationIdentifier == "Body" ? 1 : 0;
    } else if (dynamic_cast<const mirol::internal::IFCSchema_IfcMappedItem*> (anEntry.Entity.get())) {
      ++aMapped;
    }
  }
  std::printf ("written: %s (%s), instances: %zu, shape representations: %zu (Body %zu), mapped items: %zu\n",
               theOut.c_str(), isIfc2x3 ? "IFC2X3" : "IFC4", aBack.EntityModel()->Entities().size(), aShapes,
               aBodies, aMapped);
  return true;
}

}

int main (int argc, char** argv)
{
  bool isVerbose = false;
  bool isAllErrors = false;
  std::vector<const char*> aFiles;
  bool isOptionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const char* anArg = argv[i];
    if (isOptionsEnd || anArg[0] != '-' || anArg[1] == '\0') {
      aFiles.push_back (anArg);
    } else if (std::strcmp (anArg, "--") == 0) {
      isOptionsEnd = true;
    } else if (std::strcmp (anArg, "-h") == 0 || std::strcmp (anArg, "--help") == 0) {
      std::printf ("%s\n%s", THE_USAGE, THE_HELP);
      return 0;
    } else if (std::strcmp (anArg, "--version") == 0) {
      std::printf ("MirolIFC %s\n", mirol::IFCBase_Version());
      return 0;
    } else if (std::strcmp (anArg, "-v") == 0 || std::strcmp (anArg, "--verbose") == 0) {
      isVerbose = true;
    } else if (std::strcmp (anArg, "--errors=all") == 0 || (std::strcmp (anArg, "--errors") == 0 && i + 1 < argc
                                                            && std::strcmp (argv[i + 1], "all") == 0)) {
      isAllErrors = true;
      i += anArg[8] == '\0' ? 1 : 0;
    } else {
      std::fprintf (stderr, "mirol-ifc: unknown option %s\n%s(mirol-ifc --help tells more)\n", anArg, THE_USAGE);
      return 2;
    }
  }
  std::printf ("MirolIFC %s\n", mirol::IFCBase_Version());
  if (aFiles.size() != 1 && aFiles.size() != 2) {
    std::fprintf (stderr, "%s(mirol-ifc --help tells more)\n", THE_USAGE);
    return 2;
  }
  const char* aPath = aFiles[0];
  std::unique_ptr<ProgressLine> aProgress (ProgressLine::IsWanted (aPath) ? new ProgressLine() : nullptr);
  try {
    IFC_Reader aReader;
    ModelData_BIMModel aModel;
    std::vector<std::string> aWarnings;
    bool isRead = false;
    bool isConverted = false;
    std::size_t anErrorsBefore = 0; // those of the read itself are not the conversion's
    {
      internal::Base_LoggerCapture aCapture; // keeps the read's lines off the console
      isRead = Follow (aProgress.get(), "reading", aReader.ProgressStatus(),
                       [&] { return aReader.ReadFile (Base_UTF16String (aPath)); });
      if (isRead) {
        anErrorsBefore = aReader.ImportErrors().size();
        isConverted = Follow (aProgress.get(), "converting", aReader.ProgressStatus(),
                              [&] { return aReader.Transfer (aModel); });
      }
      for (const internal::Base_LoggerCapture::Line& aLine : aCapture.Lines()) {
        if (aLine.Level >= Base_Logger::Warning) {
          aWarnings.push_back (aLine.Text);
        }
      }
    }
    if (!isRead) {
      for (const std::string& aLine : aWarnings) {
        std::fprintf (stderr, "mirol-ifc: %s\n", aLine.c_str());
      }
      std::fprintf (stderr, "mirol-ifc: cannot read %s: not a readable IFC file\n", aPath);
      return 1;
    }
    std::printf ("file: %s\n", aPath);
    std::printf ("schema: %s\n", SchemaOf (aPath));
    std::printf ("instances: %zu\n", aReader.EntityModel()->Entities().size());
    if (!isConverted) {
      std::fprintf (stderr, "mirol-ifc: cannot convert %s: it holds no site, building, storey or other element\n", aPath);
      return 1;
    }
    Walker aWalker;
    aModel.Accept (aWalker);
    aWalker.AddTables (aModel.Properties());
    aWalker.Print();
    PartCounter aParts;
    aModel.Accept (aParts);
    aParts.Print();
    std::printf ("property tables: %zu, import errors: %zu\n", aWalker.NumberOfTables(),
                 aReader.ImportErrors().size() - anErrorsBefore);
    PrintErrors (aReader, anErrorsBefore, isAllErrors);
    if (!aWarnings.empty()) {
      std::printf ("warnings of the read: %zu%s\n", aWarnings.size(), isVerbose ? "" : " (--verbose lists them)");
      if (isVerbose) {
        for (const std::string& aLine : aWarnings) {
          std::printf ("  %s\n", aLine.c_str());
        }
      }
    }
    if (aFiles.size() == 2 && !WriteBack (aModel, aFiles[1], aProgress.get())) {
      return 1;
    }
  } catch (const std::exception& anError) {
    std::fprintf (stderr, "mirol-ifc: cannot read %s: %s\n", aPath, anError.what());
    return 1;
  }
  return 0;
}
