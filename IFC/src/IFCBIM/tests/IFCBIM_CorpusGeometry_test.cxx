// Geometry of the corpus files: the parts, their uses and the items handed to their
// providers, and how the body items end once fed.

#include "IFCBIM_TestFiles.hxx"
#include <Base_SharedTestData.hxx>

#include <Base_GeneratorV2.hxx>
#include <Base_ProgressStatus.hxx>
#include <IFCBIM_BRepRepresentationProvider.hxx>
#include <IFCSchema_IfcRepresentationItem.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Body.hxx>
#include <ModelData_BodyList.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Part.hxx>

#include <TCollection_AsciiString.hxx>

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

//! The distinct parts of the geometry models of the walked elements, their visits (once
//! per path) and the instances of the "Body" assemblies.
class PartWalk : public ModelData_BIMElementVisitor<PartWalk>, private ModelData_Model::VoidElementVisitor
{
public:
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char*) { Walk (theElement); }

  std::vector<ModelData_Part> Parts;
  std::size_t Occurrences = 0;
  std::size_t MappedInstances = 0;

private:
  void Walk (const ModelData_BIMGeometryElement& theElement) { theElement.Geometry().Accept (*this); }

  void Visit (const ModelData_Part& thePart) override
  {
    ++Occurrences;
    if (mySeen.insert (thePart.SharedImpl().get()).second) {
      Parts.push_back (thePart);
    }
  }
  bool VisitEnter (const ModelData_Assembly& theAssembly) override
  {
    myIsBody.push_back (theAssembly.Name() == Base_UTF16String ("Body"));
    return true;
  }
  void VisitLeave (const ModelData_Assembly&) override { myIsBody.pop_back(); }
  bool VisitEnter (const ModelData_Instance&) override
  {
    MappedInstances += !myIsBody.empty() && myIsBody.back() ? 1 : 0;
    return true;
  }
  void VisitLeave (const ModelData_Instance&) override {}

  std::unordered_set<const void*> mySeen;
  std::vector<bool> myIsBody;
};

struct Figures
{
  std::size_t Parts, Occurrences, MappedInstances, BodyItems, OpeningItems;
  bool operator== (const Figures& theOther) const
  {
    return Parts == theOther.Parts && Occurrences == theOther.Occurrences && MappedInstances == theOther.MappedInstances
           && BodyItems == theOther.BodyItems && OpeningItems == theOther.OpeningItems;
  }
};

std::ostream& operator<< (std::ostream& theStream, const Figures& theFigures)
{
  return theStream << theFigures.Parts << "/" << theFigures.Occurrences << "/" << theFigures.MappedInstances << "/"
                   << theFigures.BodyItems << "/" << theFigures.OpeningItems;
}

//! theFile read and transferred to a BIM model, theSetup applied to the reader's parameters
//! first, and the model's parts walked. The reader stays for its import errors.
struct CorpusTransfer
{
  template <class Setup>
  CorpusTransfer (const std::string& theFile, Setup theSetup)
    : Reader (Read (std::string (MIROL_CORPUS_DIR "/") + theFile))
  {
    theSetup (Reader->Parameters());
    EXPECT_TRUE (Reader->Transfer (Model));
    Model.Accept (Walk);
  }

  std::unique_ptr<IFC_Reader> Reader;
  ModelData_BIMModel Model;
  PartWalk Walk;
};

//! A delayed transfer of theFile: the figures of its parts, read off the pending providers.
Figures DelayedFigures (const std::string& theFile)
{
  const CorpusTransfer aTransfer (theFile, [] (IFC_ReaderParameters& theParameters) {
    theParameters.DelayedConversion() = true;
  });
  const PartWalk& aWalk = aTransfer.Walk;
  Figures aFigures {aWalk.Parts.size(), aWalk.Occurrences, aWalk.MappedInstances, 0, 0};
  for (const ModelData_Part& aPart : aWalk.Parts) {
    const auto aProviders = aPart.BRepRepresentation().Impl<ModelData_BRepRepresentationImpl>()->PendingProviders();
    EXPECT_EQ (aProviders.size(), 1u);
    for (const auto& aProvider : aProviders) {
      const auto* anIfc = dynamic_cast<const IFCBIM_BRepRepresentationProvider*> (aProvider.get());
      EXPECT_NE (anIfc, nullptr);
      aFigures.BodyItems += anIfc ? anIfc->Bodies().size() : 0;
      aFigures.OpeningItems += anIfc ? anIfc->Openings().size() : 0;
    }
  }
  return aFigures;
}

//! A full transfer of theFile: every body item ends as a body, an empty-body warning or a
//! failure (the corpus has no mapped representation without items).
void CheckBodies (const std::string& theFile, bool theParallel, std::size_t theBodyItems)
{
  const CorpusTransfer aTransfer (theFile, [theParallel] (IFC_ReaderParameters& theParameters) {
    theParameters.ParallelProcessing() = theParallel;
  });
  const PartWalk& aWalk = aTransfer.Walk;
  std::size_t aBodies = 0;
  for (const ModelData_Part& aPart : aWalk.Parts) {
    EXPECT_FALSE (aPart.BRepRepresentation().Impl<ModelData_BRepRepresentationImpl>()->HasPendingProviders());
    aBodies += aPart.BRepRepresentation().Get().Size();
  }
  std::size_t aFailed = 0, anEmpty = 0;
  for (const auto& anError : aTransfer.Reader->ImportErrors()) {
    const std::string aText = anError.Text (0).ToStdString();
    aFailed += aText == "Failed to convert representation item";
    anEmpty += aText == "Failed to make a BRep body. The source shape is empty";
  }
  EXPECT_LE (aBodies + anEmpty, theBodyItems);
  EXPECT_LE (theBodyItems, aBodies + anEmpty + aFailed);
}

const struct
{
  const char* File;
  Figures Expected;
} THE_FILES[] = {
  {"duplex.ifc", {153, 215, 99, 251, 50}},
  {"example.ifc", {94, 115, 46, 98, 0}},
  {"sample-entities.ifc", {0, 0, 0, 0, 0}},
  {"composite-profile.ifc", {7, 7, 0, 7, 0}},
  {"open-house-ifc4.ifc", {15, 34, 24, 18, 4}}, // the East and West walls each get their part
  {"surface-curve-swept.ifc", {26, 40, 16, 30, 16}},
};

}

TEST (IFCBIM_CorpusGeometry, PartsAndItems)
{
  MIROL_REQUIRE_SHARED();
  for (const auto& aCase : THE_FILES) {
    SCOPED_TRACE (aCase.File);
    EXPECT_EQ (DelayedFigures (aCase.File), aCase.Expected);
    CheckBodies (aCase.File, false, aCase.Expected.BodyItems);
  }
}

// Not in a "Parallel" suite: under the thread sanitizer, generators made and dropped on
// different threads reuse the nodes of their result maps through the TBB allocator, which
// the sanitizer cannot follow (it reports the reuse as a race).
TEST (IFCBIM_CorpusGeometry, DuplexTransferInParallel)
{
  MIROL_REQUIRE_SHARED();
  CheckBodies ("duplex.ifc", true, 251);
}

// Every body of the corpus cut by several openings: cut all at once and one at a time, the
// same solids (validity, solids, faces, volume) and the same messages about the items.
TEST (IFCBIM_CorpusGeometry, OpeningsCutAtOnceAsOneAtATime)
{
  MIROL_REQUIRE_SHARED();
  std::size_t aCompared = 0;
  for (const auto& aCase : THE_FILES) {
    SCOPED_TRACE (aCase.File);
    const CorpusTransfer aTransfer (aCase.File, [] (IFC_ReaderParameters& theParameters) {
      theParameters.DelayedConversion() = true;
    });
    const PartWalk& aWalk = aTransfer.Walk;
    for (const ModelData_Part& aPart : aWalk.Parts) {
      for (const auto& aProvider :
           aPart.BRepRepresentation().Impl<ModelData_BRepRepresentationImpl>()->PendingProviders()) {
        const auto* anIfc = dynamic_cast<const IFCBIM_BRepRepresentationProvider*> (aProvider.get());
        if (!anIfc || anIfc->Openings().size() < 2) {
          continue;
        }
        ModelData_BodyList aBodies[2];
        std::vector<std::string> aMessages[2];
        for (int aCutAll = 0; aCutAll < 2; ++aCutAll) {
          IFCBIM_BRepRepresentationProvider aCopy (anIfc->Builder());
          aCopy.SetBodies (std::vector<IFCBIM_BRepRepresentationProvider::BodyItem> (anIfc->Bodies().begin(),
                                                                                       anIfc->Bodies().end()));
          aCopy.SetOpenings (std::vector<IFCBIM_BRepRepresentationProvider::OpeningItem> (anIfc->Openings().begin(),
                                                                                           anIfc->Openings().end()));
          aCopy.SetCutAllForTest (aCutAll == 1);
          std::mutex aMutex;
          aCopy.SetObserverForTest ([&] (const IFCBIM_BRepRepresentationProvider::Unit& theUnit) {
            std::lock_guard<std::mutex> aLock (aMutex);
            if (theUnit.Generator) {
              for (const Base_GeneratorV2::Message& aMessage : theUnit.Generator->Messages()) {
                aMessages[aCutAll].push_back (TCollection_AsciiString (aMessage.Text).ToCString());
              }
            }
          });
          ModelData_BRepRepresentation aRepresentation;
          Base_ProgressStatus aStatus;
          aCopy.Feed (aRepresentation, aStatus);
          aBodies[aCutAll] = aRepresentation.Get();
          std::sort (aMessages[aCutAll].begin(), aMessages[aCutAll].end());
        }
        ExpectSameBodies (aBodies[0], aBodies[1]);
        EXPECT_EQ (aMessages[1], aMessages[0]);
        aCompared += aBodies[0].Size();
      }
    }
  }
  EXPECT_GT (aCompared, 0u);
}
