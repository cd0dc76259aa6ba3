// The real files exported in both versions: valid files, each property set in one
// relation, no IFC2X3 material properties, the same classes (placements aside) when exported again, and
// the sets and material of one duplex wall kept by name.

#include "IFCBIMW_TestTools.hxx"
#include <Base_SharedTestData.hxx>

#include <ModelData_BIMGeometryElement.hxx>
#include <ModelData_BIMHost.hxx>
#include <ModelData_BIMModel.hxx>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace ifcbimwtest {

namespace {

// Exports real IFC files in both versions and checks the results by reading them back. Reexport
// takes a file through the reader, a BIM model and the writer; the test runs it on the input and
// then on its own output, and ClassCounts compares the two written files. SetsAndMaterialOf looks
// up what is related to one object by name, since entities of different files can't be compared by
// identity.
const char* const THE_FILES[] = {"composite-profile.ifc", "duplex.ifc", "example.ifc", "open-house-ifc4.ifc",
                                 "sample-entities.ifc", "surface-curve-swept.ifc"};

//! The records of thePath by class; the placement's points, directions and axes are left
//! out (placements read back from a written file are not this test's subject).
std::map<std::string, int> ClassCounts (const std::string& thePath)
{
  std::ifstream aFile (thePath);
  std::stringstream aText;
  aText << aFile.rdbuf();
  const std::string aContent = aText.str();
  std::map<std::string, int> aCounts;
  // The leading line break ties a match to the start of a line, so references inside a record are
  // not counted. A line "#12=IFCWALL(" counts once under IFCWALL; a blank after the equals sign
  // would prevent the match. Static, so the pattern is compiled once.
  static const std::regex aRecord ("\n#[0-9]+=([A-Z0-9]+)\\(");
  for (std::sregex_iterator anIt (aContent.begin(), aContent.end(), aRecord), anEnd; anIt != anEnd; ++anIt) {
    const std::string aClass = (*anIt)[1];
    if (aClass != "IFCAXIS2PLACEMENT3D" && aClass != "IFCCARTESIANPOINT" && aClass != "IFCDIRECTION") {
      ++aCounts[aClass];
    }
  }
  return aCounts;
}

//! Reads thePath into a BIM model (without B-reps) and exports it in theVersion.
ReadBack Reexport (const std::string& thePath, int theVersion, const std::string& theName)
{
  IFC_Reader aReader;
  // EXPECT and not ASSERT, because ASSERT macros can't be used in a function that returns a value.
  EXPECT_TRUE (aReader.ReadFile (Base_UTF16String (thePath.c_str()))) << thePath;
  // Must be set before Transfer, which does the conversion; the file has only been parsed so far.
  aReader.Parameters().DelayedConversion() = true;
  ModelData_BIMModel aModel;
  EXPECT_TRUE (aReader.Transfer (aModel)) << thePath;
  return Export (aModel, theVersion, theName);
}

//! The names of the property sets and of the material related to the object named theName.
std::pair<std::set<std::string>, std::set<std::string>> SetsAndMaterialOf (const ReadBack& theFile,
                                                                           const std::string& theName)
{
  std::pair<std::set<std::string>, std::set<std::string>> aResult;
  // Objects that are not an IfcRoot or have no name never match. Several objects with the same
  // name would be merged into one result.
  const auto IsIt = [&] (const P21Schema_EntityHandle& theObject) {
    const auto* aRoot = dynamic_cast<const IFCSchema_IfcRoot*> (theObject.get());
    return aRoot && aRoot->Name && *aRoot->Name == theName.c_str();
  };
  for (const auto& aRelation : theFile.All<IFCSchema_IfcRelDefinesByProperties>()) {
    for (const auto& anObject : aRelation->RelatedObjects) {
      // Other kinds of property definition, such as quantities, cast to null and are skipped. Sets
      // held by a type object are not seen, as they need no such relation.
      const auto* aSet = dynamic_cast<const IFCSchema_IfcPropertySet*> (aRelation->RelatingPropertyDefinition.Entity().get());
      if (IsIt (anObject) && aSet && aSet->Name) {
        aResult.first.insert (aSet->Name->c_str());
      }
    }
  }
  for (const auto& aRelation : theFile.All<IFCSchema_IfcRelAssociatesMaterial>()) {
    for (const auto& anObject : aRelation->RelatedObjects) {
      // Counts only a material related directly; a layer set or another material select casts to
      // null.
      const auto* aMaterial = dynamic_cast<const IFCSchema_IfcMaterial*> (aRelation->RelatingMaterial.Entity().get());
      if (IsIt (anObject.Entity()) && aMaterial) {
        aResult.second.insert (aMaterial->Name.c_str());
      }
    }
  }
  return aResult;
}

}

TEST (IFCBIMW_CorpusProperties, ExportedInBothVersions)
{
  MIROL_REQUIRE_SHARED();
  for (const char* aName : THE_FILES) {
    const std::string anInput = std::string (MIROL_CORPUS_DIR "/") + aName;
    for (int aVersion : {0, 1}) {
      SCOPED_TRACE (std::string (aName) + " version " + std::to_string (aVersion));
      const std::string aStem = std::string ("corpus_") + std::to_string (aVersion) + "_";
      // Version and file name are both in the output name, as in "corpus_0_duplex.ifc", so the
      // runs do not overwrite each other.
      const ReadBack anOut = Reexport (anInput, aVersion, aStem + aName);
      ExpectValid (anOut.Path);

      std::map<const IFCSchema_IfcPropertySet*, int> aRelations;
      for (const auto& aRelation : anOut.All<IFCSchema_IfcRelDefinesByProperties>()) {
        // Definitions that are not property sets are counted under the null key, which the check
        // below does not look up.
        ++aRelations[dynamic_cast<const IFCSchema_IfcPropertySet*> (aRelation->RelatingPropertyDefinition.Entity().get())];
      }
      for (const auto& aSet : anOut.All<IFCSchema_IfcPropertySet>()) {
        // At most one and not exactly one: a set held only by a type object has no relation, and
        // operator[] then gives 0.
        EXPECT_LE (aRelations[aSet.get()], 1);
        EXPECT_FALSE (aSet->HasProperties.empty());
      }
      const std::map<std::string, int> aClasses = ClassCounts (anOut.Path);
      if (aVersion == 0) {
        EXPECT_EQ (aClasses.count ("IFCMATERIALPROPERTIES"), 0u);
      }
      const ReadBack anAgain = Reexport (anOut.Path, aVersion, "again_" + aStem + aName);
      // The second pass starts from the written file, so a class that is lost or multiplied on the
      // way through shows up as a changed count.
      EXPECT_EQ (ClassCounts (anAgain.Path), aClasses);

      if (std::string (aName) == "duplex.ifc") {
        const std::string aWall = "Basic Wall:Exterior - Brick on Block:138062";
        const auto anInputSide = SetsAndMaterialOf (ReadFile (anInput), aWall);
        const auto anOutSide = SetsAndMaterialOf (anOut, aWall);
        // Keeps the comparison below from passing with two empty sets.
        EXPECT_FALSE (anInputSide.first.empty());
        EXPECT_EQ (anOutSide.first, anInputSide.first);
        // ASSERT, because the check below dereferences the first name. The input side's own
        // material set is not compared; the exported name must only be that of some material in
        // the input file.
        ASSERT_EQ (anOutSide.second.size(), 1u);
        std::set<std::string> aMaterialNames;
        for (const auto& aMaterial : ReadFile (anInput).All<IFCSchema_IfcMaterial>()) {
          aMaterialNames.insert (aMaterial->Name.c_str());
        }
        EXPECT_EQ (aMaterialNames.count (*anOutSide.second.begin()), 1u) << *anOutSide.second.begin();
      }
    }
  }
}

}
