// The spatial structure, its relations and the hand-over order of an exported BIM model.

#include "IFCBIMW_TestTools.hxx"
#include <Base_SharedTestData.hxx>

#include <IFCBIMW_ProductStructureConverter.hxx>
#include <IFCWG_ModelBuilder.hxx>
#include <IFCWM_FileWriter.hxx>
#include <IFC_WriterParametersImpl.hxx>

#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMWindow.hxx>

namespace ifcbimwtest {

namespace {

using Names = std::vector<std::string>;

//! A site with an elevation; a building holding a beam outside any storey, an empty storey
//! and a storey with two walls, a door, a window and a nameless composite of two plates.
ModelData_BIMModel StructureModel()
{
  // Containers are added to their parent before they are filled. The expected relations therefore
  // hold only if the handles share their data, so that later additions reach the object already in
  // the tree.
  ModelData_BIMSite aSite = Named<ModelData_BIMSite> ("Site");
  aSite.SetElevation (12.5);
  ModelData_BIMBuilding aBuilding = Named<ModelData_BIMBuilding> ("House");
  aSite.Add (aBuilding);
  // The beam goes in ahead of both storeys, and the test expects the building's relation to keep
  // this order: Beam, Attic, Ground.
  AddTo (aBuilding, Named<ModelData_BIMBeam> ("Beam"));
  ModelData_BIMStorey anEmpty = Named<ModelData_BIMStorey> ("Attic");
  anEmpty.SetElevation (3000.);
  aBuilding.Add (anEmpty);
  ModelData_BIMStorey aGround = Named<ModelData_BIMStorey> ("Ground");
  aBuilding.Add (aGround);
  AddTo (aGround, Named<ModelData_BIMWall> ("Wall 1"));
  AddTo (aGround, Named<ModelData_BIMWall> ("Wall 2"));
  AddTo (aGround, Named<ModelData_BIMDoor> ("Door"));
  AddTo (aGround, Named<ModelData_BIMWindow> ("Window"));
  // The empty name is deliberate: the composite's relation is then called " Aggregates", with a
  // leading space, and is looked up under that name.
  ModelData_BIMCompositeElement aComposite = Named<ModelData_BIMCompositeElement> ("");
  aComposite.Add (Named<ModelData_BIMPlate> ("Plate 1"));
  aComposite.Add (Named<ModelData_BIMPlate> ("Plate 2"));
  AddTo (aGround, aComposite);
  ModelData_BIMModel aModel;
  aModel.SetRoot (aSite);
  return aModel;
}

//! Writes what theConverter collected (completed) to theName and reads it back.
ReadBack WriteConverted (IFCBIMW_ProductStructureConverter& theConverter, const std::string& theName)
{
  theConverter.Complete();
  const std::string aPath = TestPath (theName);
  IFC_WriterParameters aParameters;
  aParameters.Version() = IFC_WriterParameters::IFC4;
  // EXPECT rather than ASSERT, because an ASSERT can only leave a function that returns void.
  // After a failed write the read back still runs.
  EXPECT_TRUE (IFCWM_FileWriter::Write (*theConverter.myModelBuilder, aParameters, Base_UTF16String (aPath.c_str())));
  return ReadFile (aPath);
}

// Settings for a converter that a test drives directly, without IFC_Writer. The number is cast to
// the enumeration unchecked, so the caller must pass a valid version value.
std::shared_ptr<IFC_WriterParametersImpl> Parameters (int theVersion)
{
  auto aParameters = std::make_shared<IFC_WriterParametersImpl>();
  aParameters->Version() = static_cast<IFC_WriterParameters::VersionType> (theVersion);
  aParameters->NoTimestamp() = true;
  return aParameters;
}

}

// The parameter is the version number handed to Export. The plain TEST cases below share the suite
// name but not this fixture: they run once, while the TEST_P runs under the prefix "Versions/".
class IFCBIMW_Structure : public testing::TestWithParam<int>
{
};

// Exports StructureModel once per version and checks the tree that comes back: who relates to
// whom, under which names, in which order, and with which owner history. The version is part of
// the file name, so the two runs do not overwrite each other in one process.
TEST_P (IFCBIMW_Structure, RelationsNamesMembersAndOrder)
{
  MIROL_REQUIRE_SHARED();
  const ReadBack aFile = Export (StructureModel(), GetParam(), "structure_" + std::to_string (GetParam()) + ".ifc");
  ExpectValid (aFile.Path);

  // The project aggregation, unnamed, holds the site alone.
  const auto aProjects = aFile.All<IFCSchema_IfcProject>();
  ASSERT_EQ (aProjects.size(), 1u);
  IFCSchema_IfcRelAggregatesHandle aProjectAggregation;
  // This relation has no name, so Relation cannot find it. It is recognised by its relating object
  // instead; comparing handles works because both come from the same reader's model.
  for (const auto& aRelation : aFile.All<IFCSchema_IfcRelAggregates>()) {
    if (aRelation->RelatingObject == aProjects.front()) {
      aProjectAggregation = aRelation;
    }
  }
  ASSERT_TRUE (aProjectAggregation);
  EXPECT_FALSE (aProjectAggregation->Name);
  EXPECT_EQ (NamesOf (aProjectAggregation->RelatedObjects), Names {"Site"});

  // Relation answers null for several matches as well as for none, so the assertion after these
  // lookups also proves that each name occurs once.
  const auto aSite = aFile.Relation<IFCSchema_IfcRelAggregates> ("Site Aggregates");
  const auto aHouse = aFile.Relation<IFCSchema_IfcRelAggregates> ("House Aggregates");
  const auto aGround = aFile.Relation<IFCSchema_IfcRelContainedInSpatialStructure> ("Ground Contained");
  const auto aComposite = aFile.Relation<IFCSchema_IfcRelAggregates> (" Aggregates");
  ASSERT_TRUE (aSite && aHouse && aGround && aComposite);
  EXPECT_EQ (NamesOf (aSite->RelatedObjects), Names {"House"});
  // The building aggregates the loose beam together with its storeys, whereas the storey's
  // elements are tied to it by containment.
  EXPECT_EQ (NamesOf (aHouse->RelatedObjects), (Names {"Beam", "Attic", "Ground"}));
  // The last entry stands for the composite. NamesOf gives "?" for an absent name, so "" shows
  // that the name was written, though empty.
  EXPECT_EQ (NamesOf (aGround->RelatedElements), (Names {"Wall 1", "Wall 2", "Door", "Window", ""}));
  EXPECT_EQ (NamesOf (aComposite->RelatedObjects), (Names {"Plate 1", "Plate 2"}));
  EXPECT_TRUE (dynamic_cast<const IFCSchema_IfcElementAssembly*> (aComposite->RelatingObject.get()));
  // One aggregation each for the project, the site, the building and the composite. The single
  // containment is that of Ground, as Attic has nothing to contain.
  EXPECT_EQ (aFile.All<IFCSchema_IfcRelAggregates>().size(), 4u);
  EXPECT_EQ (aFile.All<IFCSchema_IfcRelContainedInSpatialStructure>().size(), 1u);

  // The empty storey is a root of its own: no containment, still aggregated by the building.
  IFCSchema_IfcBuildingStoreyHandle anAttic;
  for (const auto& aStorey : aFile.All<IFCSchema_IfcBuildingStorey>()) {
    if (aStorey->Name && *aStorey->Name == "Attic") {
      anAttic = aStorey;
    }
  }
  ASSERT_TRUE (anAttic);
  ASSERT_TRUE (anAttic->Elevation);
  // Export runs with its default unit, millimetres, and both elevations are expected back with the
  // numbers set in StructureModel.
  EXPECT_DOUBLE_EQ (*anAttic->Elevation, 3000.);
  const auto aSites = aFile.All<IFCSchema_IfcSite>();
  ASSERT_EQ (aSites.size(), 1u);
  ASSERT_TRUE (aSites.front()->RefElevation);
  EXPECT_DOUBLE_EQ (*aSites.front()->RefElevation, 12.5);

  // Roots in hand-over order: the project aggregation, the empty storey when left, the
  // composite's relation, the containment, the building's and the site's relations.
  const std::vector<std::uint64_t> aRanks = {aProjectAggregation->Rank(), anAttic->Rank(), aComposite->Rank(),
                                             aGround->Rank(), aHouse->Rank(), aSite->Rank()};
  // Only the relative order of these six is checked; other instances may have ranks in between.
  EXPECT_TRUE (std::is_sorted (aRanks.begin(), aRanks.end()));

  // One owner history, on every IfcRoot.
  const auto aHistories = aFile.All<IFCSchema_IfcOwnerHistory>();
  ASSERT_EQ (aHistories.size(), 1u);
  const auto aRoots = aFile.All<IFCSchema_IfcRoot>();
  // The five relations are four aggregations and one containment. The seven elements are the beam,
  // two walls, door, window and two plates, so the sum is 1 + 5 + 1 + 1 + 2 + 7 + 1 = 18.
  EXPECT_EQ (aRoots.size(), 18u); // project, 5 relations, site, building, 2 storeys, 7 elements, the assembly
  for (const auto& aRoot : aRoots) {
    ASSERT_TRUE (aRoot->OwnerHistory);
    // Compares handles, not contents: each root must refer to the very same instance.
    EXPECT_EQ (*aRoot->OwnerHistory, aHistories.front());
    // An IFC GlobalId packs 128 bits at 6 bits per character, which takes 22 characters.
    EXPECT_EQ (aRoot->GlobalId.size(), 22u);
  }
}

INSTANTIATE_TEST_SUITE_P (Versions, IFCBIMW_Structure, testing::Values (0, 1));

// Drives the converter by hand with two elements and no container around them. A dummy building
// and storey must then be supplied to hold the elements.
TEST (IFCBIMW_Structure, DummyStructureWhenNothingSpatialWasMet)
{
  MIROL_REQUIRE_SHARED();
  IFCBIMW_ProductStructureConverter aConverter (Parameters (1));
  aConverter.Visit (Named<ModelData_BIMWall> ("Wall"));
  aConverter.Visit (Named<ModelData_BIMBeam> ("Beam"));
  const ReadBack aFile = WriteConverted (aConverter, "dummy.ifc");
  ExpectValid (aFile.Path);

  const auto aStorey = aFile.Relation<IFCSchema_IfcRelAggregates> ("Dummy building storey Aggregates");
  const auto aBuilding = aFile.Relation<IFCSchema_IfcRelAggregates> ("Dummy building Aggregates");
  ASSERT_TRUE (aStorey && aBuilding);
  // The dummy storey aggregates its elements, unlike a storey of the model, which contains them.
  // They keep the order of the visits.
  EXPECT_EQ (NamesOf (aStorey->RelatedObjects), (Names {"Wall", "Beam"}));
  EXPECT_EQ (NamesOf (aBuilding->RelatedObjects), Names {"Dummy building storey"});
  EXPECT_TRUE (dynamic_cast<const IFCSchema_IfcBuilding*> (aBuilding->RelatingObject.get()));
  const auto aProject = aFile.All<IFCSchema_IfcProject>();
  ASSERT_EQ (aProject.size(), 1u);
  for (const auto& aRelation : aFile.All<IFCSchema_IfcRelAggregates>()) {
    if (aRelation->RelatingObject == aProject.front()) {
      EXPECT_EQ (NamesOf (aRelation->RelatedObjects), Names {"Dummy building"});
    }
  }
  // Project to building, building to storey, and storey to the two elements.
  EXPECT_EQ (aFile.All<IFCSchema_IfcRelAggregates>().size(), 3u);
}

// Visits a beam first and only then enters a building with a wall. Meeting a real container rules
// out the dummies, so the early beam has to hang from the project beside the building.
TEST (IFCBIMW_Structure, ElementBeforeAnyContainerStaysUnderTheProject)
{
  MIROL_REQUIRE_SHARED();
  IFCBIMW_ProductStructureConverter aConverter (Parameters (1));
  aConverter.Visit (Named<ModelData_BIMBeam> ("Early beam"));
  const ModelData_BIMBuilding aBuilding = Named<ModelData_BIMBuilding> ("House");
  // Enter and leave bracket the wall's visit, which is what makes the wall a child of the
  // building.
  EXPECT_TRUE (aConverter.VisitEnter (aBuilding));
  aConverter.Visit (Named<ModelData_BIMWall> ("Wall"));
  aConverter.VisitLeave (aBuilding);
  const ReadBack aFile = WriteConverted (aConverter, "early.ifc");
  ExpectValid (aFile.Path);

  // No dummy storey is put between the building and its wall.
  EXPECT_TRUE (aFile.All<IFCSchema_IfcBuildingStorey>().empty());
  ASSERT_EQ (aFile.All<IFCSchema_IfcBuilding>().size(), 1u);
  const auto aProject = aFile.All<IFCSchema_IfcProject>().front();
  for (const auto& aRelation : aFile.All<IFCSchema_IfcRelAggregates>()) {
    if (aRelation->RelatingObject == aProject) {
      // The project lists its children in the order they were visited. The relation in the other
      // branch is the building's and holds the wall alone.
      EXPECT_EQ (NamesOf (aRelation->RelatedObjects), (Names {"Early beam", "House"}));
    } else {
      EXPECT_EQ (NamesOf (aRelation->RelatedObjects), Names {"Wall"});
    }
  }
}

// Exports a model that was given no root. Export itself expects the transfer and the write to
// succeed, so an empty model must not count as a failure.
TEST (IFCBIMW_Structure, EmptyModelGetsTheDummyBuildingAndStoreyWithoutEmptyRelation)
{
  MIROL_REQUIRE_SHARED();
  for (int aVersion : {0, 1}) {
    const ReadBack aFile = Export (ModelData_BIMModel(), aVersion, "empty_" + std::to_string (aVersion) + ".ifc");
    ExpectValid (aFile.Path);
    EXPECT_EQ (aFile.All<IFCSchema_IfcProject>().size(), 1u);
    ASSERT_EQ (aFile.All<IFCSchema_IfcBuilding>().size(), 1u);
    ASSERT_EQ (aFile.All<IFCSchema_IfcBuildingStorey>().size(), 1u);
    EXPECT_EQ (*aFile.All<IFCSchema_IfcBuildingStorey>().front()->Name, "Dummy building storey");
    const auto aRelations = aFile.All<IFCSchema_IfcRelAggregates>();
    ASSERT_EQ (aRelations.size(), 2u); // project -> building, building -> storey
    // The IFC schema requires an aggregation to list at least one object, so the childless dummy
    // storey must have no relation. The count of two above rules out that null here means several
    // matches.
    EXPECT_FALSE (aFile.Relation<IFCSchema_IfcRelAggregates> ("Dummy building storey Aggregates"));
    EXPECT_EQ (NamesOf (aFile.Relation<IFCSchema_IfcRelAggregates> ("Dummy building Aggregates")->RelatedObjects),
               Names {"Dummy building storey"});
  }
}

}
