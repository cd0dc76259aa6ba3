/*
 * Checks how converted objects without a parent are gathered and placed in the tree of site,
 * building and storey. The first two tests drive the structure and ModelAssembler directly, while
 * the rest write small IFC files and run the reader's whole Transfer on them. Models are compared
 * by a text trace of their walk, and the import errors are counted to see which objects were
 * reported as having no parent.
 */
#include "IFCBIM_TestFiles.hxx"

#include <IFCBIM_Converter.hxx>
#include <IFCBIM_ModelAssembler.hxx>
#include <IFCBIM_Structure.hxx>

#include <Base_ImportErrorImpl.hxx>
#include <Base_RWInfo.hxx>
#include <IFCBase_ImportErrorSaver.hxx>
#include <ModelData_BIMBuilding.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMHostImpl.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMStorey.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_BIMWall.hxx>

#include <boost/make_shared.hpp>

#include <sstream>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

std::vector<ModelData_BIMBaseObject> Children (const ModelData_BIMHost& theHost)
{
  return ItemsOf<ModelData_BIMBaseObject, ModelData_BIMHost::ObjectIterator> (theHost);
}

//! The names of a model's objects in walk order, containers marked.
class NameTrace : public ModelData_BIMVoidVisitor
{
public:
  void Visit (const ModelData_BIMWall& theWall) override { Add ("wall", theWall); }
  // The comma runs Add first and then yields true, which lets the walk go down into the children.
  bool VisitEnter (const ModelData_BIMSite& theSite) override { return Add ("site", theSite), true; }
  bool VisitEnter (const ModelData_BIMBuilding& theBuilding) override { return Add ("building", theBuilding), true; }
  bool VisitEnter (const ModelData_BIMStorey& theStorey) override { return Add ("storey", theStorey), true; }
  bool VisitEnter (const ModelData_BIMCompositeElement& theComposite) override { return Add ("composite", theComposite), true; }
  // Closes the parenthesis that Add opened on entering, so the nesting of the trace mirrors that
  // of the model.
  void VisitLeave (const ModelData_BIMSite&) override { Trace += ") "; }
  void VisitLeave (const ModelData_BIMBuilding&) override { Trace += ") "; }
  void VisitLeave (const ModelData_BIMStorey&) override { Trace += ") "; }
  void VisitLeave (const ModelData_BIMCompositeElement&) override { Trace += ") "; }
  void Add (const char* theKind, const ModelData_BaseObject& theObject)
  {
    // An object with an empty name leaves two spaces in a row, as in the "building  (" expected
    // for a building made during assembly.
    Trace += std::string (theKind) + " " + theObject.Name().ToStdString() + " ( ";
  }
  std::string Trace;
};

std::string TraceOf (const ModelData_BIMModel& theModel)
{
  NameTrace aTrace;
  theModel.Accept (aTrace);
  return aTrace.Trace;
}

template <class T>
T Named (const char* theName)
{
  T anObject;
  anObject.SetName (Base_UTF16String (theName));
  return anObject;
}

const char* const THE_NO_PARENT = "Model element has no parent";

}

TEST (IFCBIM_Assembly, UnattachedObjectsByInstanceNumber)
{
  // The instances stand in the file as 30, 10, 20, 5, so the ascending order expected below cannot
  // come from the file order.
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("unattached.ifc", "IFC4",
    "#30=IFCWALL('0Wall30',$,'W30',$,$,$,$,$,$);\n"
    "#10=IFCWALL('0Wall10',$,'W10',$,$,$,$,$,$);\n"
    "#20=IFCWALL('0Wall20',$,'W20',$,$,$,$,$,$);\n"
    "#5=IFCPROJECT('0Project',$,'Proj',$,$,$,$,$,$);\n"));
  IFCBIM_Structure aStructure;
  IFCBIM_Converter::ConvertStructure (*aReader->EntityModel(), aStructure, false);
  // #20 is attached and then has its flag cleared by hand, so all four objects are unattached by
  // the time they are collected.
  aStructure.SetAttached (EntityOf (*aReader, 20));
  EXPECT_TRUE (aStructure.IsAttached (EntityOf (*aReader, 20)));
  aStructure.Elements.Find (&EntityOf (*aReader, 20))->Attached = false;

  const Base_Vector<ElementRecord> aRecords = CollectUnattachedElements (aStructure);
  // Four and not three: the project has an element record like the walls, and is left out only
  // when the others are filed.
  ASSERT_EQ (aRecords.size(), 4u);
  EXPECT_EQ (aRecords[0].Entity->Rank(), 5u);
  EXPECT_EQ (aRecords[1].Entity->Rank(), 10u);
  EXPECT_EQ (aRecords[2].Entity->Rank(), 20u);
  EXPECT_EQ (aRecords[3].Entity->Rank(), 30u);

  const std::shared_ptr<Base_RWInfo> anInfo = std::make_shared<Base_RWInfo>();
  const auto aSaver = boost::make_shared<IFCBase_ImportErrorSaver> (anInfo);
  ModelAssembler anAssembler;
  anAssembler.AttachElements (aStructure, aRecords, aSaver);
  const Base_Vector<ModelData_BIMBaseObject> anOthers = anAssembler.OtherElements();
  ASSERT_EQ (anOthers.size(), 3u) << "the project is not filed with the others";
  EXPECT_EQ (anOthers[0].Name(), Base_UTF16String ("W10"));
  EXPECT_EQ (anOthers[1].Name(), Base_UTF16String ("W20"));
  EXPECT_EQ (anOthers[2].Name(), Base_UTF16String ("W30"));
  // One error for each of the three walls and none for the project.
  ASSERT_EQ (anInfo->ImportErrors().size(), 3u);
  for (const Base_ImportError& anError : anInfo->ImportErrors()) {
    EXPECT_EQ (anError.Text (0), Base_UTF16String (THE_NO_PARENT));
    EXPECT_EQ (anError.Text (1), Base_UTF16String());
    EXPECT_EQ (anError.Text (2), Base_UTF16String (THE_NO_PARENT));
  }
  // Without a saver the objects are filed all the same.
  ModelAssembler aSilent;
  // The same structure and records go in a second time, so this also needs the first run to have
  // left them usable.
  aSilent.AttachElements (aStructure, aRecords, nullptr);
  EXPECT_EQ (aSilent.OtherElements().size(), 3u);
}

TEST (IFCBIM_Assembly, SitesMergeBuildingsAndStoreysHangUnderThem)
{
  // Two sites: the second one's tables and objects move to the first.
  ModelData_BIMSite aFirst = Named<ModelData_BIMSite> ("first");
  ModelData_BIMSite aSecond = Named<ModelData_BIMSite> ("second");
  ModelData_PropertyTable aTable;
  aTable.Add (Base_UTF16String ("p"), 1);
  // The first site has no table and no child of its own, so the one of each found after the merge
  // must come from the second.
  aSecond.Properties().Add (aTable);
  const ModelData_BIMCompositeElement aSpace = Named<ModelData_BIMCompositeElement> ("space");
  aSecond.Add (aSpace);
  ModelAssembler aTwoSites;
  aTwoSites.Add (aFirst);
  aTwoSites.Add (aSecond);
  const ModelData_BIMSite aMerged = aTwoSites.MakeSite();
  // The merged result is the first site itself and not a new one, so the order of the Add calls
  // decides which site survives.
  EXPECT_EQ (aMerged, aFirst);
  EXPECT_EQ (Children (aMerged), std::vector<ModelData_BIMBaseObject> {aSpace});
  EXPECT_EQ (aMerged.Properties().NumberOfTables(), 1u);

  // A storey without building, the site holding one: the storey goes to that building.
  ModelData_BIMSite aSite = Named<ModelData_BIMSite> ("site");
  const ModelData_BIMBuilding aBuilding = Named<ModelData_BIMBuilding> ("building");
  // The space stands before the building, so the search for a building has to pass over a child of
  // another kind.
  aSite.Add (aSpace);
  aSite.Add (aBuilding);
  const ModelData_BIMStorey aStorey = Named<ModelData_BIMStorey> ("storey");
  ModelAssembler aWithBuilding;
  aWithBuilding.Add (aSite);
  aWithBuilding.Add (aStorey);
  EXPECT_EQ (aWithBuilding.MakeSite(), aSite);
  // The storey shows up through the handle taken before the assembly, so the existing building was
  // filled and not replaced by a copy.
  EXPECT_EQ (Children (aBuilding), std::vector<ModelData_BIMBaseObject> {aStorey});

  // Without a building under the site, a new one is made for it, keeping its identity.
  ModelAssembler aWithoutBuilding;
  aWithoutBuilding.Add (Named<ModelData_BIMSite> ("bare"));
  aWithoutBuilding.Add (aStorey);
  const ModelData_BIMSite aBare = aWithoutBuilding.MakeSite();
  const std::vector<ModelData_BIMBaseObject> aBareChildren = Children (aBare);
  ASSERT_EQ (aBareChildren.size(), 1u);
  ASSERT_TRUE (ModelData_BIMBuilding::CompareType (aBareChildren[0]));
  EXPECT_EQ (Children (ModelData_BIMBuilding (aBareChildren[0])), std::vector<ModelData_BIMBaseObject> {aStorey});
  // Asking again returns the building made before, so repeated calls do not pile up buildings
  // under the site.
  EXPECT_EQ (ModelAssembler::FindOrAddBuilding (aBare), aBareChildren[0]);

  // Nothing at all: a new, null site.
  EXPECT_TRUE (ModelAssembler().MakeSite().IsNull());
}

TEST (IFCBIM_Assembly, TransferPlacesUnattachedObjectsUnderOneSite)
{
  // The file has no relations at all, so every object in it starts without a parent and its place
  // comes from the assembler alone.
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("transfer.ifc", "IFC4",
    "#1=IFCPROJECT('0Project',$,'Proj',$,$,$,$,$,$);\n"
    "#2=IFCSITE('0Site',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
    "#3=IFCBUILDINGSTOREY('0Storey',$,'Storey',$,$,$,$,$,.ELEMENT.,$);\n"
    "#4=IFCWALL('0Wall',$,'Wall',$,$,$,$,$,$);\n"
    "#5=IFCSPACE('0Space',$,'Room',$,$,$,$,$,.ELEMENT.,.INTERNAL.,$);\n"
    "#6=IFCSITE('0Site2',$,'Site2',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"));
  ModelData_BIMModel aModel;
  EXPECT_TRUE (aReader->Transfer (aModel));
  // The wall has no body and is dropped; the storey gets a new building; the space goes
  // under the site; the second site is merged into the first.
  EXPECT_EQ (TraceOf (aModel), "site Site ( building  ( storey Storey ( ) ) composite Room ( ) ) ");
  // The five are #2 to #6. The wall counts too, although it is dropped from the model.
  EXPECT_EQ (aReader->ImportErrors().size(), 5u) << "all but the project";

  // A second transfer gives an equal, independent model.
  ModelData_BIMModel anOther;
  EXPECT_TRUE (aReader->Transfer (anOther));
  EXPECT_EQ (TraceOf (anOther), TraceOf (aModel));
  // The traces match but the roots differ: each transfer builds its own objects.
  EXPECT_NE (anOther.Root(), aModel.Root());
  // Errors add up in the reader over its transfers: 5 from the first and 5 from the second.
  EXPECT_EQ (aReader->ImportErrors().size(), 10u);
}

TEST (IFCBIM_Assembly, EmptyModelGivesFalseAndAnEmptyModel)
{
  // Neither entity becomes an element: a point is not a handled level, and a material is filed
  // among the materials.
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("points.ifc", "IFC2X3",
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCMATERIAL('Only');\n"));
  ModelData_BIMModel aModel;
  // This copy keeps the model as it was before the call, which lets the test see that Transfer
  // assigned a new one even though it answered false.
  const ModelData_BIMModel aBefore = aModel;
  EXPECT_FALSE (aReader->Transfer (aModel));
  EXPECT_NE (aModel, aBefore) << "replaced by the new, empty model";
  EXPECT_TRUE (aModel.Root().IsNull());
  EXPECT_TRUE (aBefore.Root().IsNull());
  EXPECT_TRUE (aReader->ImportErrors().empty());
}

TEST (IFCBIM_Assembly, CyclicAndDeepPlacementsEnd)
{
  // A self-referencing placement and two chains of 100,000 placements, one numbered from
  // the root down, one from the leaf up, each under a wall.
  const int aDepth = 100000;
  std::ostringstream aData;
  // Placement #1 names itself as its parent, so following parents without a guard would never end.
  aData << "#1=IFCLOCALPLACEMENT(#1,$);\n#2=IFCWALL('0Wall2',$,'Cyclic',$,$,#1,$,$,$);\n";
  const int aDown = 10;
  for (int i = 0; i < aDepth; ++i) {
    // Here each placement refers to the next number: #10 to #11 and so on up to #100009, which has
    // no parent. The wall hangs on #10, so its parents all come later in the file.
    aData << "#" << aDown + i << "=IFCLOCALPLACEMENT(" << (i + 1 < aDepth ? "#" + std::to_string (aDown + i + 1) : "$")
          << ",$);\n";
  }
  aData << "#3=IFCWALL('0Wall3',$,'Down',$,$,#" << aDown << ",$,$,$);\n";
  // The second chain starts right after the first, at 10 + 100000 = #100010. The numbers below 10
  // are left to the walls, the site and the cyclic placement.
  const int anUp = aDown + aDepth;
  for (int i = 0; i < aDepth; ++i) {
    // Here each placement refers to the number before it, and #100010 has no parent.
    aData << "#" << anUp + i << "=IFCLOCALPLACEMENT(" << (i > 0 ? "#" + std::to_string (anUp + i - 1) : "$") << ",$);\n";
  }
  // The wall hangs on the last placement, 100010 + 100000 - 1 = #200009, and so has the whole
  // chain above it.
  aData << "#4=IFCWALL('0Wall4',$,'Up',$,$,#" << anUp + aDepth - 1 << ",$,$,$);\n";
  aData << "#5=IFCSITE('0Site',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n";
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("deep.ifc", "IFC4", aData.str()));
  ModelData_BIMModel aModel;
  // Returning at all is the main point, as recursion with one stack frame for each parent could
  // overflow the stack at this depth. The site is there to give the model some content.
  EXPECT_TRUE (aReader->Transfer (aModel));
  // The three walls and the site have no parent, which makes four. The cycle and the long chains
  // add no import error of their own.
  EXPECT_EQ (aReader->ImportErrors().size(), 4u);
}
