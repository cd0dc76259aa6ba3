// The BIM to product-structure converter and back.

#include <Base_ProgressStatus.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMFromModelConverter.hxx>
#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMToModelConverter.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_ModelImpl.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>
#include <ModelData_Transformation.hxx>

#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirol {
namespace {

// Collects the instances directly below an element, not those deeper down; the tests chain calls
// through Reference to descend level by level.
std::vector<ModelData_Instance> InstancesOf (const ModelData_SceneGraphElement& theElement)
{
  std::vector<ModelData_Instance> anInstances;
  // The braces matter: with parentheses the compiler would read this as the declaration of a
  // function anIt with a parameter theElement.
  for (ModelData_Assembly::InstanceIterator anIt {ModelData_Assembly (theElement)}; anIt.HasNext();) {
    anInstances.push_back (anIt.Next());
  }
  return anInstances;
}

//! The names of the entries of theTable, in order.
std::vector<std::string> NamesOf (const ModelData_PropertyTable& theTable)
{
  // The visitor has one overload per value type, and each drops the value and keeps the name. The
  // list therefore shows the order of the entries whatever their types.
  struct Names : ModelData_PropertyTable::Visitor
  {
    void operator() (const Base_UTF16String& theName, const ModelData_Box&) override { Add (theName); }
    void operator() (const Base_UTF16String& theName, const ModelData_Point&) override { Add (theName); }
    void operator() (const Base_UTF16String& theName, const Base_UTF16String&) override { Add (theName); }
    void operator() (const Base_UTF16String& theName, ModelData_PropertyTable::TimeType) override { Add (theName); }
    void operator() (const Base_UTF16String& theName, double) override { Add (theName); }
    void operator() (const Base_UTF16String& theName, float) override { Add (theName); }
    void operator() (const Base_UTF16String& theName, long long) override { Add (theName); }
    void operator() (const Base_UTF16String& theName, int) override { Add (theName); }
    // The text is copied into a std::string here, so the temporary UTF-8 string may go at the end
    // of the statement.
    void Add (const Base_UTF16String& theName) { List.push_back (theName.ToUTF8().c_str()); }
    std::vector<std::string> List;
  } aNames;
  theTable.Accept (aNames);
  return aNames.List;
}

//! Site "S" > building "B" > storey "St" > wall "W" and composite "C" > slab "Sl".
struct BIMFixture
{
  // The tree is put together first and the wall, slab and site are filled in afterwards. This
  // works because the hosts hold handles to the same objects, so later changes are seen through
  // the tree. Body, Sub and Red have initialisers at their declarations and are ready before this
  // body runs.
  BIMFixture()
  {
    Site.SetName (Base_UTF16String ("S"));
    Building.SetName (Base_UTF16String ("B"));
    Storey.SetName (Base_UTF16String ("St"));
    Wall.SetName (Base_UTF16String ("W"));
    Composite.SetName (Base_UTF16String ("C"));
    Slab.SetName (Base_UTF16String ("Sl"));
    Site.Add (Building);
    Building.Add (Storey);
    Storey.Impl<internal::ModelData_BIMHostImpl>()->Add (Wall);
    Storey.Impl<internal::ModelData_BIMHostImpl>()->Add (Composite);
    Composite.Add (Slab);

    gp_Trsf aTrsf;
    // Three different components, so a mixed-up axis would show; the test reads back Z, which is
    // 3.
    aTrsf.SetTranslation (gp_Vec (1., 2., 3.));
    Wall.SetTransformation (ModelData_Transformation (aTrsf));
    ModelData_BIMMaterial aMaterial;
    aMaterial.SetAppearance (Red);
    Wall.SetMaterial (aMaterial);
    ModelData_Model aGeometry;
    // One part and one assembly as roots, so that both kinds are seen to become instances below
    // the wall.
    aGeometry.AddRoot (Body);
    aGeometry.AddRoot (Sub);
    Wall.SetGeometry (aGeometry);

    Pset.SetName (Base_UTF16String ("Pset"));
    Pset.Add (Base_UTF16String ("Width"), 250.0);
    Pset.Add (Base_UTF16String ("IsExternal"), 1);
    // This table gets no name. Its entry must come out as plain "Id", while those of the named
    // table get the prefix "Pset.".
    Unnamed.Add (Base_UTF16String ("Id"), Base_UTF16String ("x"));
    Wall.Properties().Add (Pset);
    Wall.Properties().Add (Unnamed);
    // The same table hangs on the wall and on the slab. A converter that merged the wall's entries
    // into it in place would change the slab's properties as well.
    Slab.Properties().Add (Pset);
    Site.Properties().Add (Unnamed);
    Model.SetRoot (Site);
    ModelData_PropertyTable aModelTable;
    // A table of the model itself, not of an object in it. The root's expected names contain "Id"
    // alone, so "Phase" must not end up there.
    aModelTable.Add (Base_UTF16String ("Phase"), 1);
    ModelData_BIMPropertyLibrary aLibrary;
    aLibrary.Add (aModelTable);
    Model.AddProperties (aLibrary);
  }

  ModelData_BIMModel Model;
  ModelData_BIMSite Site;
  ModelData_BIMBuilding Building;
  ModelData_BIMStorey Storey;
  ModelData_BIMWall Wall;
  ModelData_BIMCompositeElement Composite;
  ModelData_BIMSlab Slab;
  ModelData_PropertyTable Pset;
  ModelData_PropertyTable Unnamed;
  ModelData_Part Body {Base_UTF16String ("body")};
  ModelData_Assembly Sub {Base_UTF16String ("sub")};
  ModelData_Appearance Red {ModelData_Color (1.f, 0.f, 0.f, 1.f)};
};

TEST (ModelData_BIMToModelConverter, AssembliesInstancesAndFlatTables)
{
  const BIMFixture aBIM;
  ModelData_Model aModel;
  Base_ProgressStatus aStatus;
  ModelData_BIMToModelConverter::Convert (aBIM.Model, aModel, aStatus, true);

  ASSERT_EQ (aModel.NumberOfRoots(), 1u);
  // Next is called without HasNext, which the assertion of one root just above makes valid.
  const ModelData_SceneGraphElement aRoot = ModelData_Model::ElementIterator (aModel).Next();
  ASSERT_TRUE (ModelData_Assembly::CompareType (aRoot));
  EXPECT_EQ (aRoot.Name(), Base_UTF16String ("S"));
  EXPECT_EQ (NamesOf (aRoot.Properties()), std::vector<std::string> ({"Id"}));

  const std::vector<ModelData_Instance> aSiteChildren = InstancesOf (aRoot);
  ASSERT_EQ (aSiteChildren.size(), 1u);
  EXPECT_EQ (aSiteChildren[0].Name(), Base_UTF16String ("B"));
  EXPECT_TRUE (aSiteChildren[0].Transformation().IsIdentity());
  // An instance carries name and placement; its Reference is the assembly that holds the next
  // level. The descent goes site, building, storey, and then to the wall and the composite.
  const std::vector<ModelData_Instance> aStoreys = InstancesOf (aSiteChildren[0].Reference());
  ASSERT_EQ (aStoreys.size(), 1u);
  const std::vector<ModelData_Instance> aStoreyChildren = InstancesOf (aStoreys[0].Reference());
  ASSERT_EQ (aStoreyChildren.size(), 2u);

  // The wall: placed, coloured, its two tables flattened into one new table.
  const ModelData_Instance& aWall = aStoreyChildren[0];
  EXPECT_EQ (aWall.Name(), Base_UTF16String ("W"));
  // The name is given both to the instance and to the assembly it refers to.
  EXPECT_EQ (aWall.Reference().Name(), Base_UTF16String ("W"));
  const gp_Trsf aTrsf = aWall.Transformation().Trsf();
  EXPECT_DOUBLE_EQ (aTrsf.TranslationPart().Z(), 3.0);
  EXPECT_TRUE (aWall.Appearance() == aBIM.Red);
  // The tables follow in the order they were added: Width and IsExternal from Pset with its name
  // and a dot in front, then Id from the unnamed table as it is.
  EXPECT_EQ (NamesOf (aWall.Properties()), std::vector<std::string> ({"Pset.Width", "Pset.IsExternal", "Id"}));
  EXPECT_FALSE (aWall.Properties() == aBIM.Pset);
  // The source table keeps its two entries; had Id been added to it, there would be three.
  EXPECT_EQ (aBIM.Pset.Size(), 2u);
  const std::vector<ModelData_Instance> aRoots = InstancesOf (aWall.Reference());
  ASSERT_EQ (aRoots.size(), 2u);
  // The geometry roots are referred to as they are, so they compare equal to the fixture's own
  // part and assembly.
  EXPECT_TRUE (aRoots[0].Reference() == aBIM.Body);
  EXPECT_EQ (aRoots[0].Name(), Base_UTF16String ("body"));
  EXPECT_TRUE (aRoots[1].Reference() == aBIM.Sub);
  // The wall's translation sits on the wall's instance; repeating it on a geometry root would move
  // the geometry twice.
  EXPECT_TRUE (aRoots[1].Transformation().IsIdentity());

  // The composite and its slab (no geometry, no material).
  const ModelData_Instance& aComposite = aStoreyChildren[1];
  EXPECT_EQ (aComposite.Name(), Base_UTF16String ("C"));
  // Without tables the result is a null table, not an empty one.
  EXPECT_TRUE (aComposite.Properties().IsNull());
  const std::vector<ModelData_Instance> aSlabs = InstancesOf (aComposite.Reference());
  ASSERT_EQ (aSlabs.size(), 1u);
  EXPECT_TRUE (aSlabs[0].Appearance().IsNull());
  EXPECT_EQ (NamesOf (aSlabs[0].Properties()), std::vector<std::string> ({"Pset.Width", "Pset.IsExternal"}));
  // The slab still becomes an assembly, but one without instances, as its geometry model has no
  // roots.
  EXPECT_EQ (InstancesOf (aSlabs[0].Reference()).size(), 0u);

  // Without the flag no table is carried.
  ModelData_Model aBare;
  ModelData_BIMToModelConverter::Convert (aBIM.Model, aBare, aStatus, false);
  const ModelData_SceneGraphElement aBareRoot = ModelData_Model::ElementIterator (aBare).Next();
  EXPECT_TRUE (aBareRoot.Properties().IsNull());
  // Index 0 three times leads from the site to the building, the storey and the wall. The wall had
  // two tables in the first conversion, so the null here comes from the flag.
  EXPECT_TRUE (InstancesOf (InstancesOf (InstancesOf (aBareRoot)[0].Reference())[0].Reference())[0].Properties().IsNull());
}

TEST (ModelData_BIMToModelConverter, CancelledAndEmpty)
{
  const BIMFixture aBIM;
  Base_ProgressStatus aStatus;
  // Cancelled before the conversion starts: the target must be left without a root, not with a
  // partial tree.
  aStatus.Cancel();
  ModelData_Model aModel;
  ModelData_BIMToModelConverter::Convert (aBIM.Model, aModel, aStatus, true);
  EXPECT_EQ (aModel.NumberOfRoots(), 0u);

  Base_ProgressStatus aFresh;
  // Needs a status of its own, since a cancelled one would give the same empty result and hide
  // what a model without root does.
  ModelData_BIMToModelConverter::Convert (ModelData_BIMModel(), aModel, aFresh, true);
  EXPECT_EQ (aModel.NumberOfRoots(), 0u);
}

TEST (ModelData_BIMFromModelConverter, OneCustomElementPerRoot)
{
  ModelData_Model aModel (Base_UTF16String ("M"));
  ModelData_Assembly aFirst (Base_UTF16String ("first"));
  ModelData_Part aSecond (Base_UTF16String ("second"));
  ModelData_PropertyTable aTable;
  aTable.Add (Base_UTF16String ("a"), 1);
  // The second root alone gets a table, so the counts of 0 and 1 below show that properties stay
  // with their own root.
  aSecond.AddProperties (aTable);
  aModel.AddRoot (aFirst);
  aModel.AddRoot (aSecond);

  ModelData_BIMModel aBIM;
  Base_ProgressStatus aStatus;
  ASSERT_TRUE (ModelData_BIMFromModelConverter::Convert (aModel, aBIM, aStatus, false));
  // The root is a base handle and is downcast to a site here; if it were of another class, the
  // name check below would fail on a handle without object.
  const ModelData_BIMSite aSite = aBIM.Root();
  EXPECT_EQ (aSite.Name(), Base_UTF16String ("M"));
  std::vector<ModelData_BIMBaseObject> anObjects;
  for (ModelData_BIMHost::ObjectIterator anIt (aSite); anIt.HasNext();) {
    anObjects.push_back (anIt.Next());
  }
  ASSERT_EQ (anObjects.size(), 2u);
  const std::vector<ModelData_SceneGraphElement> aRoots = {aFirst, aSecond};
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE (ModelData_BIMCustomGeometryElement::CompareType (anObjects[i]));
    const ModelData_BIMCustomGeometryElement anElement (anObjects[i]);
    EXPECT_EQ (anElement.Name(), aRoots[i].Name());
    // An element wraps one root in a geometry model of its own, and that root is the source's
    // element itself, not a renamed or rebuilt one.
    ASSERT_EQ (anElement.Geometry().NumberOfRoots(), 1u);
    EXPECT_TRUE (ModelData_Model::ElementIterator (anElement.Geometry()).Next() == aRoots[i]);
  }
  EXPECT_EQ (anObjects[0].Properties().NumberOfTables(), 0u);
  ASSERT_EQ (anObjects[1].Properties().NumberOfTables(), 1u);
  EXPECT_TRUE (ModelData_BIMPropertyLibrary::PropertyTableIterator (anObjects[1].Properties()).Next() == aTable);

  // An unnamed, empty model gives a site named with the empty text; a cancelled status false.
  ModelData_BIMModel anEmpty;
  EXPECT_TRUE (ModelData_BIMFromModelConverter::Convert (ModelData_Model(), anEmpty, aStatus, false));
  // Not null although its name is empty: setting an empty name already counts as setting
  // something.
  EXPECT_FALSE (anEmpty.Root().IsNull());
  EXPECT_TRUE (anEmpty.Root().Name().IsEmpty());
  aStatus.Cancel();
  // The source has two roots and converted well above, so the false answer is due to the cancelled
  // status.
  EXPECT_FALSE (ModelData_BIMFromModelConverter::Convert (aModel, anEmpty, aStatus, false));
}

}
}
