// Transfers into a product-structure model, and the property figures of the corpus.

#include "IFCBIM_TestFiles.hxx"
#include <Base_SharedTestData.hxx>

#include <IFCBIM_Context.hxx>
#include <IFCBIM_Converter.hxx>
#include <IFCBIM_Structure.hxx>

#include <Base_ProgressStatus.hxx>
#include <ModelData_Assembly.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMFromModelConverter.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMElementVisitor.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BIMBeam.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMColumn.hxx>
#include <ModelData_BIMDoor.hxx>
#include <ModelData_BIMFurniture.hxx>
#include <ModelData_BIMPlate.hxx>
#include <ModelData_BIMRailing.hxx>
#include <ModelData_BIMRoof.hxx>
#include <ModelData_BIMSlab.hxx>
#include <ModelData_BIMStair.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMWindow.hxx>
#include <ModelData_Color.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Model.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_PropertyTable.hxx>
#include <ModelData_PropertyTableForwarder.hxx>

#include <map>
#include <string>
#include <unordered_set>
#include <type_traits>
#include <vector>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

//! The counts of one walk of a product-structure model, and the instances met.
class ModelCounter : public ModelData_Model::VoidElementVisitor
{
public:
  void Visit (const ModelData_Part&) override { ++Parts; }
  // Returning true lets the walk go on into the element the instance refers to; with false,
  // nothing below it would be counted.
  bool VisitEnter (const ModelData_Instance& theInstance) override
  {
    ++Instances;
    // Instances with equal names overwrite each other and the last one met stays, so ByName can be
    // smaller than Instances. It suits small models with distinct names.
    ByName[theInstance.Name().ToUTF8().c_str()] = theInstance;
    return true;
  }
  // The comma operator counts first and then yields true, so that the walk enters the assembly.
  bool VisitEnter (const ModelData_Assembly&) override { return ++Assemblies, true; }

  std::size_t Assemblies = 0;
  std::size_t Instances = 0;
  std::size_t Parts = 0;
  std::map<std::string, ModelData_Instance> ByName;
};

//! The objects of a BIM walk and the distinct tables of their libraries and the model's.
class TableCounter : public ModelData_BIMElementVisitor<TableCounter>
{
public:
  // Receives the geometry elements, whatever their kind; the hosts below are counted on entry by
  // overrides of their own.
  void VisitElement (const ModelData_BIMGeometryElement& theElement, const char*) { Add (theElement); }
  // Returns true so that the contents of the storey are visited too, as do the overrides for the
  // other hosts.
  bool VisitEnter (const ModelData_BIMStorey& theObject) override { return Add (theObject), true; }
  bool VisitEnter (const ModelData_BIMSite& theObject) override { return Add (theObject), true; }
  bool VisitEnter (const ModelData_BIMBuilding& theObject) override { return Add (theObject), true; }
  bool VisitEnter (const ModelData_BIMCompositeElement& theObject) override { return Add (theObject), true; }

  // Public because the walk meets only the objects: the caller has to add the library of the model
  // itself.
  void AddLibrary (const ModelData_BIMPropertyLibrary& theLibrary)
  {
    for (ModelData_BIMPropertyLibrary::PropertyTableIterator anIt (theLibrary); anIt.HasNext();) {
      const ModelData_PropertyTable aTable = anIt.Next();
      // Tables are told apart by the address of their shared data, so one table used by several
      // objects counts once, and so do its entries. Tables without data are skipped.
      if (aTable.SharedImpl() && Tables.insert (aTable.SharedImpl().get()).second) {
        Entries += aTable.Size();
      }
    }
  }

  std::size_t Objects = 0;
  // Counts each use of a table by an object, shared or not, and leaves out the library of the
  // model; Tables and Entries count distinct tables and include it.
  std::size_t OnObjects = 0;
  std::size_t Entries = 0;
  // Addresses used only as identities, never dereferenced. They stay distinct as long as the
  // walked model keeps its tables alive.
  std::unordered_set<const void*> Tables;

private:
  void Add (const ModelData_BIMBaseObject& theObject)
  {
    ++Objects;
    OnObjects += theObject.Properties().NumberOfTables();
    AddLibrary (theObject.Properties());
  }
};

//! The first text entry of theTable.
std::pair<std::string, std::string> FirstText (const ModelData_PropertyTable& theTable)
{
  // Stays a pair of empty strings if the table has no text entry.
  std::pair<std::string, std::string> aFirst;
  ModelData_ForEachProperty (theTable, [&aFirst] (const Base_UTF16String& theName, const auto& theValue) {
    // The lambda is instantiated for each value type; the constexpr test drops the body for types
    // other than text, which need not have ToUTF8.
    if constexpr (std::is_same_v<std::decay_t<decltype (theValue)>, Base_UTF16String>) {
      // The pass goes on to the end of the table, so this test is what keeps the first text entry
      // from being replaced by later ones.
      if (aFirst.first.empty()) {
        aFirst = {theName.ToUTF8().c_str(), theValue.ToUTF8().c_str()};
      }
    }
  });
  return aFirst;
}

//! Entry names of theTable, in order.
std::vector<std::string> NamesOf (const ModelData_PropertyTable& theTable)
{
  std::vector<std::string> aNames;
  ModelData_ForEachProperty (theTable, [&aNames] (const Base_UTF16String& theName, const auto&) {
    aNames.push_back (theName.ToUTF8().c_str());
  });
  return aNames;
}

// One object on each level, down to a wall without a shape. The wall gets its colour only through
// its material: #21 links it to #20, and #27, #26, #25, #24 and #23 lead from there to the colour
// #22. Its property set holds a single width.
const char THE_BUILDING[] =
  "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
  "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
  "#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);\n"
  "#4=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
  "#5=IFCUNITASSIGNMENT((#4));\n"
  "#10=IFCPROJECT('p',$,'P',$,$,$,$,(#3),#5);\n"
  "#11=IFCSITE('s',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
  "#12=IFCBUILDING('b',$,'Building',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
  "#13=IFCBUILDINGSTOREY('st',$,'Storey',$,$,$,$,$,.ELEMENT.,0.);\n"
  "#14=IFCWALL('w',$,'Wall',$,$,$,$,$,$);\n"
  "#15=IFCRELAGGREGATES('a1',$,$,$,#10,(#11));\n"
  "#16=IFCRELAGGREGATES('a2',$,$,$,#11,(#12));\n"
  "#17=IFCRELAGGREGATES('a3',$,$,$,#12,(#13));\n"
  "#18=IFCRELCONTAINEDINSPATIALSTRUCTURE('c',$,$,$,(#14),#13);\n"
  "#20=IFCMATERIAL('Brick',$,$);\n"
  "#21=IFCRELASSOCIATESMATERIAL('m',$,$,$,(#14),#20);\n"
  "#22=IFCCOLOURRGB($,0.5,0.25,0.125);\n"
  "#23=IFCSURFACESTYLESHADING(#22,$);\n"
  "#24=IFCSURFACESTYLE($,.BOTH.,(#23));\n"
  "#25=IFCSTYLEDITEM($,(#24),$);\n"
  "#26=IFCSTYLEDREPRESENTATION(#3,'Style','Material',(#25));\n"
  "#27=IFCMATERIALDEFINITIONREPRESENTATION($,$,(#26),#20);\n"
  "#30=IFCPROPERTYSINGLEVALUE('Width',$,IFCLENGTHMEASURE(200.),$);\n"
  "#31=IFCPROPERTYSET('ps',$,'Pset_WallCommon',$,(#30));\n"
  "#32=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#14),#31);\n";

}

// A project without a site cannot be transferred. The target model is filled beforehand, so the
// test can tell that a failed transfer neither clears nor renames it.
TEST (IFCBIM_ProductModel, FailedBIMTransferLeavesTheModelAlone)
{
  const std::unique_ptr<IFC_Reader> aReader =
    Read (WriteIFC ("product_nosite.ifc", "IFC4", "#1=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n"));
  ModelData_Model aModel (Base_UTF16String ("kept"));
  const ModelData_Part aRoot (Base_UTF16String ("root"));
  aModel.AddRoot (aRoot);
  EXPECT_FALSE (aReader->Transfer (aModel));
  ASSERT_EQ (aModel.NumberOfRoots(), 1u);
  // The comparison is by identity: the root must be the same part, not an equal one.
  EXPECT_TRUE (ModelData_Model::ElementIterator (aModel).Next() == aRoot);
  EXPECT_EQ (aModel.Name(), Base_UTF16String ("kept"));
}

TEST (IFCBIM_ProductModel, TransferAndBack)
{
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("product_building.ifc", "IFC4", THE_BUILDING));
  ModelData_Model aModel;
  ASSERT_TRUE (aReader->Transfer (aModel));
  ASSERT_EQ (aModel.NumberOfRoots(), 1u);
  const ModelData_SceneGraphElement aRoot = ModelData_Model::ElementIterator (aModel).Next();
  EXPECT_EQ (aRoot.Name(), Base_UTF16String ("Site"));

  ModelCounter aCounter;
  aModel.Accept (aCounter);
  // Each object becomes an assembly even without a shape, which is why there are no parts below.
  EXPECT_EQ (aCounter.Assemblies, 4u); // site, building, storey, wall
  // One less than the assemblies: the site is the root, so nothing instantiates it.
  EXPECT_EQ (aCounter.Instances, 3u);
  EXPECT_EQ (aCounter.Parts, 0u);
  // ASSERT, because at() below throws if the name is not there.
  ASSERT_TRUE (aCounter.ByName.count ("Wall"));
  const ModelData_Instance aWall = aCounter.ByName.at ("Wall");
  // The transformation is set even though it is the identity, so the two checks are not the same.
  EXPECT_TRUE (aWall.HasTransformation());
  EXPECT_TRUE (aWall.Transformation().IsIdentity()); // the wall has no placement of its own yet
  ModelData_Color aColor;
  // The appearance sits on the instance of the wall and comes from its material; the storey has no
  // material and therefore shows none below.
  ASSERT_TRUE (aWall.Appearance().ToColor (aColor));
  EXPECT_EQ (aColor, ModelData_Color (0.5f, 0.25f, 0.125f, 1.f));
  // Tables are merged into one on this side: the entry name is made of the set name, a dot and the
  // property name.
  EXPECT_EQ (NamesOf (aWall.Properties()), std::vector<std::string> ({"Pset_WallCommon.Width"}));
  EXPECT_TRUE (aCounter.ByName.at ("Storey").Appearance().IsNull());

  // Back into a BIM model: one custom element holding the site's assembly.
  ModelData_BIMModel aBIM;
  Base_ProgressStatus aStatus;
  ASSERT_TRUE (ModelData_BIMFromModelConverter::Convert (aModel, aBIM, aStatus, true));
  const std::vector<ModelData_BIMBaseObject> anObjects =
    ItemsOf<ModelData_BIMBaseObject, ModelData_BIMHost::ObjectIterator> (aBIM.Root());
  ASSERT_EQ (anObjects.size(), 1u);
  ASSERT_TRUE (ModelData_BIMCustomGeometryElement::CompareType (anObjects[0]));
  EXPECT_EQ (anObjects[0].Name(), Base_UTF16String ("Site"));
  // The custom element takes over the same assembly, not a rebuilt one.
  EXPECT_TRUE (ModelData_Model::ElementIterator (ModelData_BIMCustomGeometryElement (anObjects[0]).Geometry()).Next() == aRoot);
}

TEST (IFCBIM_ProductModel, CorpusFigures)
{
  MIROL_REQUIRE_SHARED();
  const struct
  {
    const char* File;
    // Tables and Entries count distinct tables, OnObjects their uses: in duplex.ifc, 1452 tables
    // are used 2194 times because objects share them.
    std::size_t Tables, Entries, OnObjects, Objects, Assemblies, Instances;
  } aRows[] = {
    {"duplex.ifc", 1452, 6248, 2194, 234, 344, 558},
    {"example.ifc", 492, 843, 492, 120, 166, 280},
    {"sample-entities.ifc", 23, 83, 29, 4, 4, 3},
    {"composite-profile.ifc", 27, 80, 27, 4, 11, 17},
    {"open-house-ifc4.ifc", 0, 0, 0, 16, 67, 100},
    {"surface-curve-swept.ifc", 24, 59, 24, 34, 70, 109},
  };
  for (const auto& aRow : aRows) {
    SCOPED_TRACE (aRow.File);
    for (const bool isGlobalIds : {false, true}) {
      SCOPED_TRACE (isGlobalIds ? "with GlobalIds" : "without GlobalIds");
      const std::unique_ptr<IFC_Reader> aReader = Read (std::string (MIROL_CORPUS_DIR "/") + aRow.File, isGlobalIds);
      ModelData_BIMModel aBIM;
      ASSERT_TRUE (aReader->Transfer (aBIM));
      TableCounter aTables;
      aBIM.Accept (aTables);
      // The walk does not reach the library of the model, so it is added by hand; it adds to
      // Tables and Entries but not to OnObjects.
      aTables.AddLibrary (aBIM.Properties());
      // With GlobalIds every walked object has one table more, and so has the model.
      const std::size_t anExtra = isGlobalIds ? aRow.Objects : 0;
      EXPECT_EQ (aTables.Objects, aRow.Objects);
      EXPECT_EQ (aTables.Tables.size(), aRow.Tables + anExtra + (isGlobalIds ? 1 : 0));
      EXPECT_EQ (aTables.Entries, aRow.Entries + anExtra + (isGlobalIds ? 1 : 0));
      EXPECT_EQ (aTables.OnObjects, aRow.OnObjects + anExtra);
      if (isGlobalIds) {
        continue;
      }
      ModelData_Model aModel;
      // The same reader is transferred a second time, now into a product structure, so the first
      // transfer must leave it usable.
      ASSERT_TRUE (aReader->Transfer (aModel));
      ModelCounter aCounter;
      aModel.Accept (aCounter);
      EXPECT_EQ (aCounter.Assemblies, aRow.Assemblies);
      EXPECT_EQ (aCounter.Instances, aRow.Instances);
    }
  }

  // duplex.ifc's wall #3797 carries its GlobalId table first.
  const std::unique_ptr<IFC_Reader> aReader = Read (MIROL_CORPUS_DIR "/duplex.ifc", true);
  IFCBIM_Structure aStructure;
  IFCBIM_Context aContext;
  // The steps are run by hand to reach the wall by its rank. The context comes before the
  // properties, whose conversion takes it as an argument, and the structure before the links and
  // properties that attach to its objects.
  IFCBIM_Converter::ConvertContext (*aReader->EntityModel(), aContext);
  IFCBIM_Converter::ConvertStructure (*aReader->EntityModel(), aStructure, true);
  IFCBIM_Converter::ConvertLinks (*aReader->EntityModel(), aStructure);
  IFCBIM_Converter::ConvertProperties (*aReader->EntityModel(), aStructure, aContext);
  const ModelData_BIMBaseObject aWall = aStructure.Element (EntityOf (*aReader, 3797));
  ASSERT_TRUE (ModelData_BIMWall::CompareType (aWall));
  EXPECT_EQ (aWall.Name(), Base_UTF16String ("Basic Wall:Exterior - Brick on Block:138062"));
  // More than one table is needed for the check of the order below to mean anything.
  ASSERT_GT (aWall.Properties().NumberOfTables(), 1u);
  const ModelData_PropertyTable aFirst = ModelData_BIMPropertyLibrary::PropertyTableIterator (aWall.Properties()).Next();
  EXPECT_EQ (FirstText (aFirst), std::make_pair (std::string ("MIROL_IFC_GLOBAL_ID"), std::string ("2O2Fr$t4X7Zf8NOew3FNtn")));
}
