#include "IFCModelG_ConversionFixtures.hxx"

#include <IFCModelG_BRepRepresentationProvider.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Layer.hxx>
#include <ModelData_PropertyTable.hxx>

#include <Base_SharedTestData.hxx>
#include <IFCG_ParallelFor.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <Bnd_Box.hxx>
#include <TopLoc_Location.hxx>

#include <algorithm>
#include <map>
#include <cmath>

namespace ifcmodelgconv {
namespace {

using namespace mirol;
using namespace mirol::internal;

// A metre project: a site, a storey turned 90 degrees about Z at (10, 0, 0) with a slab of
// its own, two walls at (1, 0, 0) in it (the first voided by an opening, both red and on
// layer L1), a wall voided by an opening without bodies, a wall of nested mapped items
// (translated by 0.1 m, then turned 90 degrees), a wall of an identity mapped item, a
// voided wall aggregating a proxy (cut by its parent's opening), a space hosting a proxy
// of two representations on layers LA and LB, the proxy's first item on LC and LD.
const char* const THE_PROJECT = R"(
#1=IFCPROJECT('0Proj',$,'Proj',$,$,$,$,(#20),#30);
#30=IFCUNITASSIGNMENT((#31,#32));
#31=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);
#32=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-9,#21,$);
#21=IFCAXIS2PLACEMENT3D(#22,$,$);
#22=IFCCARTESIANPOINT((0.,0.,0.));
#23=IFCDIRECTION((0.,0.,1.));
#24=IFCDIRECTION((1.,0.,0.));
#25=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#20,$,.MODEL_VIEW.,$);
#26=IFCDIRECTION((0.,1.,0.));
#27=IFCDIRECTION((-1.,0.,0.));
#40=IFCSITE('0Site',$,'Site',$,$,#41,$,$,.ELEMENT.,$,$,$,$,$);
#41=IFCLOCALPLACEMENT($,#21);
#42=IFCRELAGGREGATES('0Agg1',$,$,$,#1,(#40));
#50=IFCBUILDINGSTOREY('0Storey',$,'Storey',$,$,#51,#52,$,.ELEMENT.,0.);
#51=IFCLOCALPLACEMENT(#41,#53);
#53=IFCAXIS2PLACEMENT3D(#54,#23,#26);
#54=IFCCARTESIANPOINT((10.,0.,0.));
#43=IFCRELAGGREGATES('0Agg2',$,$,$,#40,(#50));
#52=IFCPRODUCTDEFINITIONSHAPE($,$,(#56));
#56=IFCSHAPEREPRESENTATION(#25,'Body','SweptSolid',(#57));
#57=IFCEXTRUDEDAREASOLID(#58,#21,#23,0.1);
#58=IFCRECTANGLEPROFILEDEF(.AREA.,$,#59,1.,1.);
#59=IFCAXIS2PLACEMENT2D(#200,$);
#200=IFCCARTESIANPOINT((0.5,0.5));
#60=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Cont1',$,$,$,(#70,#80,#85,#90,#140,#150,#160),#50);
#70=IFCWALL('0W1',$,'W1',$,$,#71,#72,$,$);
#71=IFCLOCALPLACEMENT(#51,#73);
#73=IFCAXIS2PLACEMENT3D(#74,$,$);
#74=IFCCARTESIANPOINT((1.,0.,0.));
#72=IFCPRODUCTDEFINITIONSHAPE($,$,(#76));
#76=IFCSHAPEREPRESENTATION(#25,'Body','SweptSolid',(#77));
#77=IFCEXTRUDEDAREASOLID(#78,#21,#23,3.);
#78=IFCRECTANGLEPROFILEDEF(.AREA.,$,#79,2.,0.2);
#79=IFCAXIS2PLACEMENT2D(#201,$);
#201=IFCCARTESIANPOINT((1.,0.1));
#300=IFCSTYLEDITEM(#77,(#301),$);
#301=IFCSURFACESTYLE('red',.BOTH.,(#302));
#302=IFCSURFACESTYLESHADING(#303,$);
#303=IFCCOLOURRGB($,1.,0.,0.);
#310=IFCPRESENTATIONLAYERASSIGNMENT('L1',$,(#76),$);
#100=IFCOPENINGELEMENT('0O1',$,'O1',$,$,#101,#102,$,$);
#101=IFCLOCALPLACEMENT(#71,#103);
#103=IFCAXIS2PLACEMENT3D(#104,$,$);
#104=IFCCARTESIANPOINT((0.5,-0.1,1.));
#102=IFCPRODUCTDEFINITIONSHAPE($,$,(#105));
#105=IFCSHAPEREPRESENTATION(#25,'Body','SweptSolid',(#106));
#106=IFCEXTRUDEDAREASOLID(#107,#21,#23,1.);
#107=IFCRECTANGLEPROFILEDEF(.AREA.,$,#108,0.5,0.4);
#108=IFCAXIS2PLACEMENT2D(#202,$);
#202=IFCCARTESIANPOINT((0.25,0.2));
#109=IFCRELVOIDSELEMENT('0V1',$,$,$,#70,#100);
#80=IFCWALL('0W2',$,'W2',$,$,#71,#72,$,$);
#85=IFCWALL('0W3',$,'W3',$,$,#71,#72,$,$);
#86=IFCOPENINGELEMENT('0O2',$,'O2',$,$,#101,#87,$,$);
#87=IFCPRODUCTDEFINITIONSHAPE($,$,(#88));
#88=IFCSHAPEREPRESENTATION(#25,'Axis','Curve2D',(#89));
#89=IFCPOLYLINE((#203,#204));
#203=IFCCARTESIANPOINT((0.,0.));
#204=IFCCARTESIANPOINT((1.,0.));
#84=IFCRELVOIDSELEMENT('0V2',$,$,$,#85,#86);
#90=IFCWALL('0W4',$,'W4',$,$,#91,#92,$,$);
#91=IFCLOCALPLACEMENT(#51,#21);
#92=IFCPRODUCTDEFINITIONSHAPE($,$,(#93));
#93=IFCSHAPEREPRESENTATION(#25,'Body','MappedRepresentation',(#94));
#94=IFCMAPPEDITEM(#95,#96);
#95=IFCREPRESENTATIONMAP(#21,#97);
#96=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#205,$,$);
#205=IFCCARTESIANPOINT((0.1,0.,0.));
#97=IFCSHAPEREPRESENTATION(#25,'Body','MappedRepresentation',(#98));
#98=IFCMAPPEDITEM(#99,#110);
#99=IFCREPRESENTATIONMAP(#21,#111);
#110=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#26,#27,#22,$,#23);
#111=IFCSHAPEREPRESENTATION(#25,'Body','SweptSolid',(#112));
#112=IFCEXTRUDEDAREASOLID(#58,#21,#23,0.5);
#120=IFCSPACE('0Space',$,'Space',$,$,#91,#121,$,.ELEMENT.,$,$);
#121=IFCPRODUCTDEFINITIONSHAPE($,$,(#56));
#122=IFCRELAGGREGATES('0Agg3',$,$,$,#50,(#120));
#130=IFCBUILDINGELEMENTPROXY('0P1',$,'P1',$,$,#91,#131,$,$);
#131=IFCPRODUCTDEFINITIONSHAPE('Shape',$,(#132,#133));
#132=IFCSHAPEREPRESENTATION(#25,'Body','SweptSolid',(#134));
#133=IFCSHAPEREPRESENTATION(#25,'Box','SweptSolid',(#135));
#134=IFCEXTRUDEDAREASOLID(#58,#21,#23,0.2);
#135=IFCEXTRUDEDAREASOLID(#58,#21,#23,0.3);
#136=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Cont2',$,$,$,(#130),#120);
#320=IFCPRESENTATIONLAYERASSIGNMENT('LA',$,(#132),$);
#321=IFCPRESENTATIONLAYERASSIGNMENT('LB',$,(#133),$);
#322=IFCPRESENTATIONLAYERASSIGNMENT('LC',$,(#134),$);
#323=IFCPRESENTATIONLAYERASSIGNMENT('LD',$,(#134),$);
#324=IFCPRESENTATIONLAYERASSIGNMENT('L1',$,(#56,#93),$);
#140=IFCWALL('0W5',$,'W5',$,$,#91,#141,$,$);
#141=IFCPRODUCTDEFINITIONSHAPE($,$,(#142));
#142=IFCSHAPEREPRESENTATION(#25,'Body','MappedRepresentation',(#143));
#143=IFCMAPPEDITEM(#99,#144);
#144=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#22,$,$);
#150=IFCWALL('0W6',$,'W6',$,$,#71,$,$,$);
#151=IFCRELAGGREGATES('0Agg4',$,$,$,#150,(#152));
#152=IFCBUILDINGELEMENTPROXY('0C',$,'C',$,$,#71,#72,$,$);
#153=IFCRELVOIDSELEMENT('0V3',$,$,$,#150,#100);
#160=IFCWALL('0W7',$,'W7',$,$,#71,#161,$,$);
#161=IFCPRODUCTDEFINITIONSHAPE($,$,(#162));
#162=IFCSHAPEREPRESENTATION(#25,'Body','MappedRepresentation',(#163));
#163=IFCMAPPEDITEM(#99,#110);
#164=IFCRELVOIDSELEMENT('0V4',$,$,$,#160,#100);
)";

std::vector<std::string> LayerNames (const std::vector<ModelData_Layer>& theLayers)
{
  std::vector<std::string> aNames;
  for (const ModelData_Layer& aLayer : theLayers) {
    aNames.push_back (Utf8 (aLayer.Name()));
  }
  return aNames;
}

ModelData_BRepRepresentation RepOf (const Met& theMet)
{
  return ModelData_Part (theMet.Element).BRepRepresentation();
}

const IFCModelG_BRepRepresentationProvider* ProviderOf (const Met& theMet)
{
  const auto aProviders = RepOf (theMet).Impl<ModelData_BRepRepresentationImpl>()->PendingProviders();
  return aProviders.size() == 1 ? dynamic_cast<const IFCModelG_BRepRepresentationProvider*> (aProviders[0].get())
                                : nullptr;
}

class GlobalIdReader : public ModelData_PropertyTable::Visitor
{
public:
  std::string Id;
  void operator() (const Base_UTF16String& theName, const Base_UTF16String& theValue) override
  {
    if (theName == IFC_Reader::GlobalIdPropertyName()) {
      Id = Utf8 (theValue);
    }
  }
  void operator() (const Base_UTF16String&, const ModelData_Box&) override {}
  void operator() (const Base_UTF16String&, const ModelData_Point&) override {}
  void operator() (const Base_UTF16String&, ModelData_PropertyTable::TimeType) override {}
  void operator() (const Base_UTF16String&, double) override {}
  void operator() (const Base_UTF16String&, float) override {}
  void operator() (const Base_UTF16String&, long long) override {}
  void operator() (const Base_UTF16String&, int) override {}
};

std::string GlobalIdOf (const ModelData_SceneGraphElement& theElement)
{
  const ModelData_PropertyTable aTable = theElement.Properties();
  if (aTable.IsNull()) {
    return "";
  }
  GlobalIdReader aReader;
  aTable.Accept (aReader);
  return aReader.Id;
}

TEST (IFCModelG_ModelWalker, Structure)
{
  const auto aConverted = Convert (WriteIFC ("walker_project.ifc", THE_PROJECT), true);
  ASSERT_TRUE (aConverted->Result);
  const ModelData_Model& aModel = aConverted->Model;
  ASSERT_EQ (aModel.NumberOfRoots(), 1u);
  const PathRecorder aWalk = Walk (aModel);

  // The project host: an assembly, no part, no properties.
  const Met& aProject = aWalk.At ("Proj");
  EXPECT_EQ (aProject.Kind, "assembly");
  EXPECT_TRUE (aProject.Element.Properties().IsNull());
  // An identity placement gives no transformation.
  EXPECT_FALSE (ModelData_Instance (aWalk.At ("Proj/Site").Element).HasTransformation());
  // A storey with its own part: an instance of it, named like the storey.
  EXPECT_EQ (aWalk.At ("Proj/Site/Site/Storey/Storey/Storey").Kind, "instance");
  const Met& aSlab = aWalk.At ("Proj/Site/Site/Storey/Storey/Storey/");
  EXPECT_EQ (aSlab.Kind, "part");
  EXPECT_EQ (LayerNames (aSlab.Element.Layers()), std::vector<std::string> ({"L1"}));
  // A space host holds no part of its own.
  const Met& aSpace = aWalk.At ("Proj/Site/Site/Storey/Storey/Space/Space");
  EXPECT_EQ (ModelData_Assembly (aSpace.Element).NumberOfInstances(), 1u);

  // Placements in millimetres relative to the parent: the storey turned, the wall at 1 m.
  const gp_Trsf aStorey = ModelData_Instance (aWalk.At ("Proj/Site/Site/Storey").Element).Transformation();
  EXPECT_NEAR (aStorey.TranslationPart().X(), 10000., 1e-9);
  const ModelData_Instance aWall (aWalk.At ("Proj/Site/Site/Storey/Storey/W1").Element);
  const gp_XYZ aWallShift = aWall.Transformation().Trsf().TranslationPart();
  EXPECT_NEAR (aWallShift.X(), 1000., 1e-9);
  EXPECT_NEAR (aWallShift.Y(), 0., 1e-9);

  // Nested mapped items: translated by 100 mm around one turned 90 degrees; both carry a
  // transformation, and (1, 0, 0) of the inner part lands at (100, 1, 0) in the wall.
  const std::string aMapped = "Proj/Site/Site/Storey/Storey/W4/W4/Body/Body/";
  const Met& anOuter = aWalk.At (aMapped);
  const Met& anInner = aWalk.At (aMapped + "/Body/");
  EXPECT_TRUE (ModelData_Instance (anOuter.Element).HasTransformation());
  EXPECT_TRUE (ModelData_Instance (anInner.Element).HasTransformation());
  // A mapped representation: an assembly named by its identifier, with its layers.
  const Met& aMappedRep = aWalk.At ("Proj/Site/Site/Storey/Storey/W4/W4/Body/Body");
  EXPECT_EQ (aMappedRep.Kind, "assembly");
  EXPECT_EQ (LayerNames (aMappedRep.Element.Layers()), std::vector<std::string> ({"L1"}));
  // An identity mapping is set all the same.
  EXPECT_TRUE (ModelData_Instance (aWalk.At ("Proj/Site/Site/Storey/Storey/W5/W5/Body/Body/").Element).HasTransformation());
  const Met& aMappedPart = aWalk.At (aMapped + "/Body//Body");
  const gp_Trsf aToWall = aWalk.At ("Proj/Site/Site/Storey/Storey/W4").Placement.Inverted().Multiplied (aMappedPart.Placement);
  const gp_Pnt aPoint = gp_Pnt (1., 0., 0.).Transformed (aToWall);
  EXPECT_NEAR (aPoint.X(), 100., 1e-9);
  EXPECT_NEAR (aPoint.Y(), 1., 1e-9);
  EXPECT_NEAR (aPoint.Z(), 0., 1e-9);

  // One representation: its layers on the part; two: on each body, the item's after.
  const Met& aProxyPart = aWalk.At ("Proj/Site/Site/Storey/Storey/Space/Space/P1/Shape");
  EXPECT_TRUE (aProxyPart.Element.Layers().empty());
  const Met& aWallPart = aWalk.At ("Proj/Site/Site/Storey/Storey/W1/");
  EXPECT_EQ (LayerNames (aWallPart.Element.Layers()), std::vector<std::string> ({"L1"}));
  // A precision of 1e-9 counts as 1e-7.
  const IFCModelG_BRepRepresentationProvider* aProvider = ProviderOf (aWallPart);
  ASSERT_NE (aProvider, nullptr);
  ASSERT_EQ (aProvider->Bodies().size(), 1u);
  EXPECT_EQ (aProvider->Bodies()[0].Precision, 1e-7);
  EXPECT_EQ (aProvider->OpeningItems().size(), 1u);

  const ModelData_BodyList aProxyBodies = RepOf (aProxyPart).Get();
  ASSERT_EQ (aProxyBodies.Size(), 2u);
  EXPECT_EQ (LayerNames (RepOf (aProxyPart).Layers (aProxyBodies.Element (0).Shape())),
             std::vector<std::string> ({"LA", "LC", "LD"}));
  EXPECT_EQ (LayerNames (RepOf (aProxyPart).Layers (aProxyBodies.Element (1).Shape())), std::vector<std::string> ({"LB"}));

  // The opening is cut from its wall only; the sibling sharing its placement stays whole.
  const ModelData_BodyList aWallBodies = RepOf (aWallPart).Get();
  ASSERT_EQ (aWallBodies.Size(), 1u);
  EXPECT_TRUE (BRepCheck_Analyzer (aWallBodies.Element (0).Shape()).IsValid());
  EXPECT_NEAR (Volume (aWallBodies.Element (0).Shape()), 1.1e9, 1.);
  const ModelData_BodyList aSiblingBodies = RepOf (aWalk.At ("Proj/Site/Site/Storey/Storey/W2/")).Get();
  ASSERT_EQ (aSiblingBodies.Size(), 1u);
  EXPECT_NEAR (Volume (aSiblingBodies.Element (0).Shape()), 1.2e9, 1.);
  // The parent's opening is cut from its child's part.
  const ModelData_BodyList aChildBodies = RepOf (aWalk.At ("Proj/Site/Site/Storey/Storey/W6/W6/C/")).Get();
  ASSERT_EQ (aChildBodies.Size(), 1u);
  EXPECT_NEAR (Volume (aChildBodies.Element (0).Shape()), 1.1e9, 1.);
  // An opening of a wall drawn by a turned mapped item, in the frame of the mapped part:
  // the item's inverse after the opening's own placement.
  const IFCModelG_BRepRepresentationProvider* aMappedProvider =
    ProviderOf (aWalk.At ("Proj/Site/Site/Storey/Storey/W7/W7/Body/Body//Body"));
  ASSERT_NE (aMappedProvider, nullptr);
  ASSERT_EQ (aMappedProvider->OpeningItems().size(), 1u);
  const gp_Pnt anOrigin = gp_Pnt().Transformed (aMappedProvider->OpeningItems()[0].Transformation);
  EXPECT_NEAR (anOrigin.X(), -100., 1e-9);
  EXPECT_NEAR (anOrigin.Y(), -500., 1e-9);
  EXPECT_NEAR (anOrigin.Z(), 1000., 1e-9);
  // The cut body keeps the colour of its item.
  ModelData_Color aColor;
  ASSERT_TRUE (RepOf (aWallPart).Appearance (aWallBodies.Element (0).Shape()).ToColor (aColor));
  EXPECT_EQ (aColor.Value (0), 1.f);
  EXPECT_EQ (aColor.Value (1), 0.f);

  // GlobalIds on host assemblies and parts, none on instances.
  EXPECT_EQ (GlobalIdOf (aWalk.At ("Proj/Site/Site").Element), "0Site");
  EXPECT_EQ (GlobalIdOf (aWalk.At ("Proj/Site/Site/Storey/Storey").Element), "0Storey");
  EXPECT_EQ (GlobalIdOf (aSlab.Element), "0Storey");
  EXPECT_EQ (GlobalIdOf (aWallPart.Element), "0W1");
  EXPECT_EQ (GlobalIdOf (aWall), "");
  EXPECT_EQ (GlobalIdOf (aWalk.At ("Proj/Site").Element), "");

  // The opening without bodies: one import error, its wall uncut.
  EXPECT_EQ (aConverted->Errors(),
             std::vector<std::string> ({"Opening in product not converted|Proj/Site/Storey/W3|"
                                        "Opening doesn't contain convertable bodies"}));
  EXPECT_NEAR (Volume (RepOf (aWalk.At ("Proj/Site/Site/Storey/Storey/W3/")).Get().Element (0).Shape()), 1.2e9, 1.);
}

TEST (IFCModelG_ModelWalker, FailuresCostTheirProductOnly)
{
  // A cyclic placement chain and parallel axes: those products are dropped, each with one
  // import error; the others convert, a column on a grid placement too (with an error).
  const std::string aData = R"(
#1=IFCPROJECT('0Proj',$,'Proj',$,$,$,$,(#20),$);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-5,#21,$);
#21=IFCAXIS2PLACEMENT3D(#22,$,$);
#22=IFCCARTESIANPOINT((0.,0.,0.));
#23=IFCDIRECTION((0.,0.,1.));
#40=IFCBUILDINGSTOREY('0Storey',$,'Storey',$,$,$,$,$,.ELEMENT.,0.);
#42=IFCRELAGGREGATES('0Agg',$,$,$,#1,(#40));
#60=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Cont',$,$,$,(#65,#70,#80,#90),#40);
#65=IFCCOLUMN('0G',$,'OnGrid',$,$,#66,#75,$,$);
#66=IFCGRIDPLACEMENT($,$);
#70=IFCBUILDINGELEMENTPROXY('0A',$,'Cyclic',$,$,#71,#75,$,$);
#71=IFCLOCALPLACEMENT(#72,#21);
#72=IFCLOCALPLACEMENT(#71,#21);
#80=IFCBUILDINGELEMENTPROXY('0B',$,'Parallel',$,$,#81,#75,$,$);
#81=IFCLOCALPLACEMENT($,#82);
#82=IFCAXIS2PLACEMENT3D(#22,#23,#23);
#90=IFCBUILDINGELEMENTPROXY('0C',$,'Good',$,$,$,#75,$,$);
#75=IFCPRODUCTDEFINITIONSHAPE($,$,(#76));
#76=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#77));
#77=IFCEXTRUDEDAREASOLID(#78,#21,#23,10.);
#78=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,10.,10.);
)";
  const auto aConverted = Convert (WriteIFC ("walker_failures.ifc", aData));
  EXPECT_TRUE (aConverted->Result);
  const PathRecorder aWalk = Walk (aConverted->Model);
  EXPECT_EQ (aWalk.Elements.count ("Proj/Storey/Storey/Cyclic"), 0u);
  EXPECT_EQ (aWalk.Elements.count ("Proj/Storey/Storey/Parallel"), 0u);
  const ModelData_BodyList aBodies = RepOf (aWalk.At ("Proj/Storey/Storey/Good/")).Get();
  ASSERT_EQ (aBodies.Size(), 1u);
  EXPECT_NEAR (Volume (aBodies.Element (0).Shape()), 1000., 1e-6);
  // On a grid placement, which is not read: kept, at its own origin, with an import error.
  const Met& aGrid = aWalk.At ("Proj/Storey/Storey/OnGrid/");
  EXPECT_NEAR (Volume (RepOf (aGrid).Get().Element (0).Shape()), 1000., 1e-6);
  EXPECT_LT (gp_Pnt (0, 0, 0).Transformed (aGrid.Placement).Distance (gp_Pnt (0, 0, 0)), 1e-9);
  EXPECT_EQ (aConverted->Errors(),
             std::vector<std::string> ({"Object placement of type IFCGRIDPLACEMENT is not supported|Proj/Storey|"
                                        "Object placement of type IFCGRIDPLACEMENT is not supported",
                                        "The object placement chain is cyclic|Proj/Storey|The object placement chain is cyclic",
                                        "The Axis and RefDir vectors are parallel|Proj/Storey|"
                                        "The Axis and RefDir vectors are parallel"}));
}

TEST (IFCModelG_ModelWalker, NonUniformMappings)
{
  // A 1 m cube mapped with scales (1, 1, 2), directly (Tall) and below a translation by
  // 3 m along X (Moved): each part's body is 2 m tall, the instances stay rigid.
  const std::string aData = R"(
#1=IFCPROJECT('0Proj',$,'Proj',$,$,$,$,(#20),#30);
#30=IFCUNITASSIGNMENT((#31));
#31=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-5,#21,$);
#21=IFCAXIS2PLACEMENT3D(#22,$,$);
#22=IFCCARTESIANPOINT((0.,0.,0.));
#23=IFCDIRECTION((0.,0.,1.));
#24=IFCCARTESIANPOINT((3.,0.,0.));
#40=IFCBUILDINGSTOREY('0Storey',$,'Storey',$,$,$,$,$,.ELEMENT.,0.);
#42=IFCRELAGGREGATES('0Agg',$,$,$,#1,(#40));
#60=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Cont',$,$,$,(#70,#80),#40);
#76=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#77));
#77=IFCEXTRUDEDAREASOLID(#78,#21,#23,1.);
#78=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,1.);
#90=IFCREPRESENTATIONMAP(#21,#76);
#91=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#22,$,$,$,2.);
#92=IFCMAPPEDITEM(#90,#91);
#93=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(#92));
#94=IFCPRODUCTDEFINITIONSHAPE($,$,(#93));
#70=IFCBUILDINGELEMENTPROXY('0A',$,'Tall',$,$,$,#94,$,$);
#95=IFCREPRESENTATIONMAP(#21,#93);
#96=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#24,$,$);
#97=IFCMAPPEDITEM(#95,#96);
#98=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(#97));
#99=IFCPRODUCTDEFINITIONSHAPE($,$,(#98));
#80=IFCBUILDINGELEMENTPROXY('0B',$,'Moved',$,$,$,#99,$,$);
)";
  const auto aConverted = Convert (WriteIFC ("walker_nonuniform.ifc", aData));
  EXPECT_TRUE (aConverted->Result);
  EXPECT_TRUE (aConverted->Errors().empty());
  const PathRecorder aWalk = Walk (aConverted->Model);
  std::map<std::string, Bnd_Box> aBoxes; // world boxes of the parts, by product
  for (const auto& anEntry : aWalk.Elements) {
    if (anEntry.second.Kind != "part") {
      continue;
    }
    const std::string aProduct = anEntry.first.find ("/Tall/") != std::string::npos ? "Tall" : "Moved";
    const ModelData_BodyList aBodies = RepOf (anEntry.second).Get();
    ASSERT_EQ (aBodies.Size(), 1u) << anEntry.first;
    const TopoDS_Shape aShape = aBodies.Element (0).Shape();
    EXPECT_TRUE (BRepCheck_Analyzer (aShape).IsValid()) << anEntry.first;
    EXPECT_NEAR (Volume (aShape), 2e9, 1e-6 * 2e9) << anEntry.first;
    EXPECT_FALSE (anEntry.second.Placement.IsNegative());
    BRepBndLib::AddOptimal (aShape.Moved (TopLoc_Location (anEntry.second.Placement)), aBoxes[aProduct], Standard_False,
                            Standard_False);
  }
  ASSERT_EQ (aBoxes.size(), 2u);
  for (const auto& aCase : {std::make_pair ("Tall", 0.0), std::make_pair ("Moved", 3000.0)}) {
    const Bnd_Box& aBox = aBoxes[aCase.first];
    EXPECT_NEAR (aBox.CornerMin().X(), aCase.second - 500., 1e-6) << aCase.first;
    EXPECT_NEAR (aBox.CornerMax().X(), aCase.second + 500., 1e-6) << aCase.first;
    EXPECT_NEAR (aBox.CornerMin().Z(), 0., 1e-6) << aCase.first;
    EXPECT_NEAR (aBox.CornerMax().Z(), 2000., 1e-6) << aCase.first;
  }
}

TEST (IFCModelG_ModelWalker, IndexFails)
{
  // A world coordinate system with parallel axes: no index, false and one import error.
  const auto aConverted = Convert (WriteIFC ("walker_index_fails.ifc", R"(
#1=IFCPROJECT('0Proj',$,'Proj',$,$,$,$,(#20),$);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-5,#21,$);
#21=IFCAXIS2PLACEMENT3D(#22,#23,#23);
#22=IFCCARTESIANPOINT((0.,0.,0.));
#23=IFCDIRECTION((0.,0.,1.));
)"));
  EXPECT_FALSE (aConverted->Result);
  EXPECT_TRUE (aConverted->Model.IsEmpty());
  EXPECT_EQ (aConverted->Errors(), std::vector<std::string> ({"The Axis and RefDir vectors are parallel||"
                                                              "The Axis and RefDir vectors are parallel"}));
}

TEST (IFCModelG_ModelWalker, PartOutlivesItsModel)
{
  // A part kept after its model and its reader went gets its bodies, without attributes.
  ModelData_Part aPart;
  {
    const auto aConverted = Convert (WriteIFC ("walker_outlived.ifc", THE_PROJECT));
    aPart = ModelData_Part (Walk (aConverted->Model).At ("Proj/Site/Site/Storey/Storey/W1/").Element);
  }
  const ModelData_BodyList aBodies = aPart.BRepRepresentation().Get();
  ASSERT_EQ (aBodies.Size(), 1u);
  EXPECT_NEAR (Volume (aBodies.Element (0).Shape()), 1.1e9, 1.);
  EXPECT_TRUE (aPart.BRepRepresentation().Appearance (aBodies.Element (0).Shape()).IsNull());
}

TEST (IFCModelG_ModelWalker, NullModel)
{
  ModelData_Model aModel;
  Base_ProgressStatus aStatus;
  EXPECT_FALSE (IFCModelG_ModelWalker::Convert (nullptr, nullptr, aModel, aStatus,
                                                          std::make_shared<Base_RWInfo>()));
  EXPECT_TRUE (aModel.IsEmpty());

  // A cancelled status walks nothing below the project and answers false.
  std::unique_ptr<IFC_Reader> aReader (new IFC_Reader());
  ASSERT_TRUE (aReader->ReadFile (Base_UTF16String (WriteIFC ("walker_cancelled.ifc", THE_PROJECT))));
  aStatus.Cancel();
  EXPECT_FALSE (IFCModelG_ModelWalker::Convert (aReader->EntityModel(), RecordOf (*aReader), aModel, aStatus,
                                                std::make_shared<Base_RWInfo>()));
  const PathRecorder aWalk = Walk (aModel);
  EXPECT_EQ (aWalk.Elements.size(), 1u);
}

}
}

namespace ifcmodelgconv {
namespace {

using namespace mirol;
using namespace mirol::internal;

// duplex.ifc converted, every part fed from a parallel loop: the same bodies as fed one
// after the other, every body valid, no failure.
TEST (IFCModelG_ModelWalkerParallel, DuplexFed)
{
  MIROL_REQUIRE_SHARED();
  const std::string aPath = std::string (MIROL_CORPUS_DIR) + "/duplex.ifc";
  std::size_t aCounts[2] = {};
  double aVolumes[2] = {};
  for (int aRun = 0; aRun < 2; ++aRun) {
    const bool isParallel = aRun == 0;
    const auto aConverted = Convert (aPath, false, isParallel);
    ASSERT_TRUE (aConverted->Result);
    PathRecorder aWalk = Walk (aConverted->Model);
    std::vector<ModelData_Part> aParts;
    for (const auto& anEntry : aWalk.Elements) {
      if (anEntry.second.Kind == "part") {
        aParts.push_back (ModelData_Part (anEntry.second.Element));
      }
    }
    const auto aFeed = [&aParts] (std::size_t i) { aParts[i].BRepRepresentation().Get(); };
    if (isParallel) {
      IFCG_ParallelFor (0, aParts.size(), aFeed);
    } else {
      for (std::size_t i = 0; i < aParts.size(); ++i) {
        aFeed (i);
      }
    }
    for (const ModelData_Part& aPart : aParts) {
      for (const ModelData_Body& aBody : aPart.BRepRepresentation().Get()) {
        ++aCounts[aRun];
        if (aBody.BodyType() == ModelData_Body::Solid) {
          aVolumes[aRun] += Volume (aBody.Shape());
        }
      }
    }
    EXPECT_TRUE (aConverted->Errors().empty());
  }
  EXPECT_EQ (aCounts[0], 495u);
  EXPECT_EQ (aCounts[0], aCounts[1]);
  EXPECT_NEAR (aVolumes[0], aVolumes[1], 1e-6 * aVolumes[1]);
}

}
}
