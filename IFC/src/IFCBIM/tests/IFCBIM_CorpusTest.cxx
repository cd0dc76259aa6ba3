// The structure walk over every file of the shared corpus, and the transfer of copies of
// them without aggregation and containment records.

#include "IFCBIM_TestFiles.hxx"
#include <Base_SharedTestData.hxx>

#include <IFCBIM_Converter.hxx>
#include <IFCBIM_Structure.hxx>
#include <IFCBIM_StructureConverter.hxx>

#include <IFCBase_WalkGuard.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

#include <unistd.h>

#include <array>
#include <cctype>
#include <map>
#include <set>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

//! Objects by class (in the order of Expected::Objects), then prototypes and materials.
constexpr std::size_t THE_CLASSES = 15;

// One row of the table below. Objects, Prototypes and Materials are compared with the walk over
// the file as it stands, the other three with the transfer of its reduced copy. The rows are
// filled by position, so a member moved or inserted here shifts the meaning of every number in the
// table.
struct Expected
{
  // Compared as a whole array, so a slot has meaning only through its index, which must be the
  // index of the same class in aTests of CountObjects.
  std::array<std::size_t, THE_CLASSES> Objects; // Wall Slab Door Window Beam Column Stair Railing Roof Plate
                                                // Custom Composite Site Building Storey
  std::size_t Prototypes;
  std::size_t Materials;
  // Transfer of the copy without aggregation and containment records:
  std::size_t ImportErrors;
  // Equal to the last slot of Objects in every row: no storey may be lost when the records that
  // place it are gone.
  std::size_t Storeys;
  // One less than the Composite slot of Objects in every row, for example 21 against 22 for
  // duplex.ifc, because the project is a composite element too and is not counted here.
  std::size_t Spaces;
};

const std::map<std::string, Expected>& Table()
{
  // Built on the first call and kept until the program ends, so references to its rows stay valid.
  // In the row of duplex.ifc the 15 counts end with 4 storeys, then come 25 prototypes, 18
  // materials, 245 import errors, 4 storeys and 21 spaces.
  static const std::map<std::string, Expected> THE_TABLE = {
    {"duplex.ifc", {{57, 21, 14, 24, 12, 0, 4, 4, 1, 0, 81, 22, 1, 1, 4}, 25, 18, 245, 4, 21}},
    {"example.ifc", {{17, 9, 0, 0, 43, 42, 0, 0, 0, 0, 4, 2, 1, 1, 2}, 39, 3, 120, 2, 1}},
    {"sample-entities.ifc", {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2}, 1, 4, 4, 2, 0}},
    {"composite-profile.ifc", {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 1, 1, 1, 1}, 1, 5, 11, 1, 0}},
    {"open-house-ifc4.ifc", {{4, 2, 1, 5, 20, 0, 1, 0, 1, 5, 1, 1, 1, 1, 1}, 0, 1, 43, 1, 0}},
    {"surface-curve-swept.ifc", {{19, 3, 0, 16, 0, 0, 0, 0, 7, 0, 2, 2, 1, 1, 4}, 9, 9, 54, 4, 1}},
  };
  return THE_TABLE;
}

// Tries the class tests on each element in turn and adds one to the slot of the first that accepts
// it.
std::array<std::size_t, THE_CLASSES> CountObjects (const IFCBIM_Structure& theStructure)
{
  using Test = bool (*) (const Base_PublicObject&) noexcept;
  // A class added here needs THE_CLASSES raised and a new slot in every row. With fewer entries
  // than THE_CLASSES the rest would be null pointers, which the loop below would call.
  const Test aTests[THE_CLASSES] = {
    ModelData_BIMWall::CompareType, ModelData_BIMSlab::CompareType, ModelData_BIMDoor::CompareType,
    ModelData_BIMWindow::CompareType, ModelData_BIMBeam::CompareType, ModelData_BIMColumn::CompareType,
    ModelData_BIMStair::CompareType, ModelData_BIMRailing::CompareType, ModelData_BIMRoof::CompareType,
    ModelData_BIMPlate::CompareType, ModelData_BIMCustomGeometryElement::CompareType,
    ModelData_BIMCompositeElement::CompareType, ModelData_BIMSite::CompareType, ModelData_BIMBuilding::CompareType,
    ModelData_BIMStorey::CompareType};
  // The empty braces set the counts to zero; without them the increments would start from
  // indeterminate values.
  std::array<std::size_t, THE_CLASSES> aCounts {};
  for (const auto& anEntry : theStructure.Elements.Items()) {
    bool isCounted = false;
    for (std::size_t k = 0; k < THE_CLASSES && !isCounted; ++k) {
      if (aTests[k] (anEntry.second.Object)) {
        ++aCounts[k];
        isCounted = true;
      }
    }
    // Reported without stopping, so one run names every element that no test accepts.
    EXPECT_TRUE (isCounted) << "#" << anEntry.first->Rank() << " of a class outside the table";
  }
  return aCounts;
}

//! theText without the DATA records of the keywords in theDropped.
std::string WithoutRecords (const std::string& theText, const std::set<std::string>& theDropped)
{
  // The text must contain "DATA;". Everything up to and including these 5 characters is copied
  // unchanged, so the header is not searched for records.
  const std::size_t aData = theText.find ("DATA;");
  std::string aResult = theText.substr (0, aData + 5);
  std::size_t aStart = aData + 5;
  // A semicolon ends a record only outside quotes; a name such as 'a;b' must not cut its record in
  // two.
  bool isInString = false;
  for (std::size_t i = aStart; i < theText.size(); ++i) {
    const char aChar = theText[i];
    if (aChar == '\'') {
      isInString = !isInString; // '' inside a string toggles twice
    } else if (aChar == ';' && !isInString) {
      // Runs from just after the previous semicolon to this one, so the line break before a record
      // is kept or dropped along with it.
      const std::string aRecord = theText.substr (aStart, i + 1 - aStart);
      const std::size_t anEqual = aRecord.find ('=');
      std::string aKeyword;
      // Only a '#' before the '=' marks an entity record. ENDSEC has neither, keeps an empty
      // keyword and is therefore copied.
      if (anEqual != std::string::npos && aRecord.find ('#') < anEqual) {
        // Collects letters and digits, skipping blanks, up to the first other character, normally
        // the opening bracket: "#5= IfcRelAggregates(" gives IFCRELAGGREGATES. The casts matter
        // because the character functions are undefined for negative values.
        for (std::size_t k = anEqual + 1; k < aRecord.size() && (std::isalnum (static_cast<unsigned char> (aRecord[k]))
                                                                 || std::isspace (static_cast<unsigned char> (aRecord[k])));
             ++k) {
          if (!std::isspace (static_cast<unsigned char> (aRecord[k]))) {
            aKeyword += static_cast<char> (std::toupper (static_cast<unsigned char> (aRecord[k])));
          }
        }
      }
      // The whole keyword has to match, so a longer keyword that merely begins with a dropped one
      // stays.
      if (!theDropped.count (aKeyword)) {
        aResult += aRecord;
      }
      aStart = i + 1;
    }
  }
  return aResult + theText.substr (aStart);
}

std::vector<std::string> CorpusFiles()
{
  std::vector<std::string> aFiles;
  // Looks at the directory itself, not at subdirectories, and takes the extension in lower case
  // only.
  for (const auto& anEntry : std::filesystem::directory_iterator (MIROL_CORPUS_DIR)) {
    if (anEntry.path().extension() == ".ifc") {
      aFiles.push_back (anEntry.path().filename().string());
    }
  }
  // Directory order is unspecified; sorting makes runs visit the files in the same order.
  std::sort (aFiles.begin(), aFiles.end());
  return aFiles;
}

}

TEST (IFCBIM_Corpus, StructureWalkFindsTheObjects)
{
  MIROL_REQUIRE_SHARED();
  const std::vector<std::string> aFiles = CorpusFiles();
  // Together with the look-up of each file below, this proves that the directory and the table
  // hold the same names: a table row without a file would show only here.
  EXPECT_EQ (aFiles.size(), Table().size());
  for (const std::string& aFile : aFiles) {
    SCOPED_TRACE (aFile);
    // Must stop the test, since at() below throws for a missing name.
    ASSERT_TRUE (Table().count (aFile)) << "a corpus file outside the table";
    const Expected& anExpected = Table().at (aFile);
    const std::unique_ptr<IFC_Reader> aReader = Read (std::string (MIROL_CORPUS_DIR "/") + aFile);
    IFCBIM_Structure aStructure;
    IFCBIM_Converter::ConvertStructure (*aReader->EntityModel(), aStructure, false);
    EXPECT_EQ (CountObjects (aStructure), anExpected.Objects);
    EXPECT_EQ (aStructure.Prototypes.Size(), anExpected.Prototypes);
    EXPECT_EQ (aStructure.Materials.Size(), anExpected.Materials);
    EXPECT_FALSE (aStructure.Project.IsNull());

    // Entering every shared entity once per path instead gives the same objects in the same order.
    IFCBIM_Structure aPerPath;
    // One converter and one guard serve all entities of the model, so objects gather in aPerPath
    // across the separate walks.
    IFCBIM_StructureConverter aConverter (aPerPath);
    IFCBase_WalkGuard aGuard;
    for (const IFCBase_ModelEntry& anEntry : aReader->EntityModel()->Entities()) {
      aGuard.Walk (*anEntry.Entity, aConverter);
    }
    // Stops the test on a mismatch because the loop indexes both lists by the same position.
    ASSERT_EQ (aPerPath.Elements.Size(), aStructure.Elements.Size());
    for (std::size_t i = 0; i < aPerPath.Elements.Size(); ++i) {
      const auto& aLeft = aStructure.Elements.Items()[i];
      const auto& aRight = aPerPath.Elements.Items()[i];
      // The keys are pointers to entities of the one reader, so they can be compared directly.
      // After the first difference all later positions may be shifted, hence the stop.
      ASSERT_EQ (aLeft.first, aRight.first) << i;
      EXPECT_EQ (aLeft.second.Object.TypeId(), aRight.second.Object.TypeId());
    }
    EXPECT_EQ (aPerPath.Prototypes.Size(), aStructure.Prototypes.Size());
    EXPECT_EQ (aPerPath.Materials.Size(), aStructure.Materials.Size());
  }
}

TEST (IFCBIM_Corpus, CopiesWithoutSpatialRelationships)
{
  MIROL_REQUIRE_SHARED();
  // The process id keeps test runs that go on at the same time out of each other's files.
  const std::filesystem::path aDir =
    std::filesystem::temp_directory_path() / ("ifcbim-corpus-" + std::to_string (::getpid()));
  std::filesystem::create_directories (aDir);
  for (const auto& anEntry : Table()) {
    SCOPED_TRACE (anEntry.first);
    std::ifstream anInput (std::string (MIROL_CORPUS_DIR "/") + anEntry.first, std::ios::binary);
    // The extra brackets round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string aText ((std::istreambuf_iterator<char> (anInput)), std::istreambuf_iterator<char>());
    const std::string aCopy = WithoutRecords (aText, {"IFCRELAGGREGATES", "IFCRELCONTAINEDINSPATIALSTRUCTURE"});
    // Shows that at least one record was dropped; otherwise the counts below would describe the
    // intact file.
    EXPECT_LT (aCopy.size(), aText.size());
    const std::filesystem::path aPath = aDir / anEntry.first;
    // The temporary stream is flushed and closed at the end of this statement, before Read opens
    // the file.
    std::ofstream (aPath, std::ios::binary) << aCopy;

    const std::unique_ptr<IFC_Reader> aReader = Read (aPath.string());
    aReader->Parameters().DelayedConversion() = true; // no B-reps: the geometry's own messages stay out
    ModelData_BIMModel aModel;
    EXPECT_TRUE (aReader->Transfer (aModel));
    EXPECT_EQ (aReader->ImportErrors().size(), anEntry.second.ImportErrors);

    // The root site holds one building with the storeys, and the spaces.
    std::size_t aBuildings = 0, aStoreys = 0, aSpaces = 0, anOthers = 0;
    // The header has no step because Next() in the body both returns the object and moves on.
    for (ModelData_BIMHost::ObjectIterator anIter (aModel.Root()); anIter.HasNext();) {
      const ModelData_BIMBaseObject anObject = anIter.Next();
      if (ModelData_BIMBuilding::CompareType (anObject)) {
        ++aBuildings;
        // Counts every child of the building without testing its class. The braces are needed:
        // with round brackets the line would declare a function.
        for (ModelData_BIMHost::ObjectIterator aStorey {ModelData_BIMHost (anObject)}; aStorey.HasNext(); aStorey.Next()) {
          ++aStoreys;
        }
      } else if (ModelData_BIMCompositeElement::CompareType (anObject)) {
        ++aSpaces;
      } else if (!ModelData_BIMGeometryElement::CompareType (anObject)) {
        ++anOthers; // elements with geometry of their own go under the site too
      }
    }
    EXPECT_EQ (aBuildings, 1u);
    EXPECT_EQ (aStoreys, anEntry.second.Storeys);
    EXPECT_EQ (aSpaces, anEntry.second.Spaces);
    EXPECT_EQ (anOthers, 0u);
  }
  // The loop uses only checks that do not stop the test, so a wrong count still leads to this
  // removal.
  std::filesystem::remove_all (aDir);
}
