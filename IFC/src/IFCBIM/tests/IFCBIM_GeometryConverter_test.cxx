// The geometry converter: body items, representation tests, placements, mapped items,
// parts and their openings, host children, failures, delayed and parallel feeding.

#include "IFCBIM_TestFiles.hxx"

#include <IFCBIM_Context.hxx>
#include <IFCBIM_Converter.hxx>
#include <IFCBIM_GeometryConverter.hxx>
#include <IFCBIM_LinkConverter.hxx>
#include <IFCBIM_Structure.hxx>
#include <IFCG_BodyCollector.hxx>
#include <IFC_ReaderParametersImpl.hxx>

#include <IFCSchema_IfcMappedItem.hxx>
#include <IFCSchema_IfcProduct.hxx>
#include <IFCSchema_IfcRepresentation.hxx>

#include <ModelData_Assembly.hxx>
#include <ModelData_BIMCompositeElement.hxx>
#include <ModelData_BIMCustomGeometryElement.hxx>
#include <ModelData_BIMHost.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMVoidVisitor.hxx>
#include <ModelData_BIMWall.hxx>
#include <ModelData_BRepRepresentation.hxx>
#include <ModelData_BRepRepresentationImpl.hxx>
#include <ModelData_Body.hxx>
#include <ModelData_BodyList.hxx>
#include <ModelData_Instance.hxx>
#include <ModelData_Part.hxx>
#include <ModelData_Transformation.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_XYZ.hxx>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

// A metre file: lengths become millimetres. #13 is a 4 x 0.2 x 3 box (x from -2 to 2,
// y from -0.1 to 0.1, z from 0 to 3), #15 a 1 x 1 x 1 tool; #19 is turned a quarter turn
// about Z at (10, 0, 0).
const char THE_HEAD[] =
  "#1=IFCPROJECT('p',$,'P',$,$,$,$,(#3),#2);\n"
  "#2=IFCUNITASSIGNMENT((#4));\n"
  "#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#7,$);\n"
  "#4=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
  "#5=IFCCARTESIANPOINT((0.,0.,0.));\n"
  "#6=IFCDIRECTION((0.,0.,1.));\n"
  "#7=IFCAXIS2PLACEMENT3D(#5,$,$);\n"
  "#8=IFCDIRECTION((1.,0.,0.));\n"
  "#9=IFCDIRECTION((0.,1.,0.));\n"
  "#10=IFCCARTESIANPOINT((0.,0.));\n"
  "#11=IFCAXIS2PLACEMENT2D(#10,$);\n"
  "#12=IFCRECTANGLEPROFILEDEF(.AREA.,$,#11,4.,0.2);\n"
  "#13=IFCEXTRUDEDAREASOLID(#12,#7,#6,3.);\n"
  "#14=IFCRECTANGLEPROFILEDEF(.AREA.,$,#11,1.,1.);\n"
  "#15=IFCEXTRUDEDAREASOLID(#14,#7,#6,1.);\n"
  "#16=IFCLOCALPLACEMENT($,#7);\n"
  "#17=IFCCARTESIANPOINT((10.,0.,0.));\n"
  "#18=IFCAXIS2PLACEMENT3D(#17,#6,#9);\n"
  "#19=IFCLOCALPLACEMENT($,#18);\n"
  "#20=IFCCARTESIANPOINT((1.,0.,0.));\n"
  "#21=IFCAXIS2PLACEMENT3D(#20,$,$);\n"
  "#22=IFCCARTESIANPOINT((0.,0.,1.));\n"
  "#23=IFCAXIS2PLACEMENT3D(#22,$,$);\n"
  "#24=IFCSHAPEREPRESENTATION(#3,'Body','SweptSolid',(#13));\n"
  "#25=IFCPRODUCTDEFINITIONSHAPE($,$,(#24));\n"
  "#26=IFCSHAPEREPRESENTATION(#3,'Body','SweptSolid',(#15));\n"
  "#27=IFCPRODUCTDEFINITIONSHAPE($,$,(#26));\n"
  // mapping operators: a translation by 100 mm, a quarter turn about Z
  "#28=IFCCARTESIANPOINT((0.1,0.,0.));\n"
  "#29=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#28,$,$);\n"
  "#30=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#9,#31,#5,$,$);\n"
  "#31=IFCDIRECTION((-1.,0.,0.));\n";

// Placements, mapped items and body items, looked at one by one.
const char THE_PIECES[] =
  "#100=IFCLOCALPLACEMENT(#19,#21);\n"
  "#101=IFCWALL('w1',$,'Turned',$,$,#100,$,$,$);\n"
  "#102=IFCAXIS2PLACEMENT3D(#5,#8,#8);\n"
  "#103=IFCLOCALPLACEMENT($,#102);\n"
  "#104=IFCLOCALPLACEMENT(#105,#7);\n"
  "#105=IFCLOCALPLACEMENT(#104,#21);\n"
  "#106=IFCWALL('w2',$,'Cyclic',$,$,#104,$,$,$);\n"
  "#107=IFCCARTESIANPOINT((2.,3.));\n"
  "#108=IFCAXIS2PLACEMENT2D(#107,#9);\n"
  "#109=IFCLOCALPLACEMENT(#16,#108);\n"
  "#110=IFCWALL('w3',$,'Plan',$,$,#109,$,$,$);\n"
  "#111=IFCWALL('w4',$,'Degenerate',$,$,#103,$,$,$);\n"
  "#112=IFCWALL('w5',$,'Nowhere',$,$,$,$,$,$);\n"
  // nested mapped items: outer translation, inner quarter turn
  "#200=IFCREPRESENTATIONMAP(#7,#24);\n"
  "#201=IFCMAPPEDITEM(#200,#30);\n"
  "#202=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#201));\n"
  "#203=IFCREPRESENTATIONMAP(#7,#202);\n"
  "#204=IFCMAPPEDITEM(#203,#29);\n"
  // a mapped representation whose mapped item maps it again
  "#210=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#212));\n"
  "#211=IFCREPRESENTATIONMAP(#7,#210);\n"
  "#212=IFCMAPPEDITEM(#211,#29);\n"
  // the unit box scaled (1, 1, 2) by a non-uniform operator, directly and below a translation
  "#220=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#5,$,$,$,2.);\n"
  "#221=IFCREPRESENTATIONMAP(#7,#26);\n"
  "#222=IFCMAPPEDITEM(#221,#220);\n"
  "#223=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#222));\n"
  "#224=IFCPRODUCTDEFINITIONSHAPE($,$,(#223));\n"
  "#225=IFCWALL('w6',$,'Tall',$,$,#16,#224,$,$);\n"
  "#226=IFCREPRESENTATIONMAP(#7,#223);\n"
  "#227=IFCMAPPEDITEM(#226,#29);\n"
  // body items
  "#300=IFCPLANE(#7);\n"
  "#301=IFCHALFSPACESOLID(#300,.F.);\n"
  "#302=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#13,#301);\n"
  "#303=IFCSHAPEREPRESENTATION(#3,'Body','Clipping',(#302,#302));\n"
  "#304=IFCPOLYLINE((#5,#17));\n"
  "#305=IFCSHAPEREPRESENTATION(#3,'Axis','Curve3D',(#304));\n"
  "#306=IFCSHAPEREPRESENTATION(#3,$,'SweptSolid',(#13));\n"
  "#307=IFCSHAPEREPRESENTATION(#3,'body','SweptSolid',(#13));\n";

// Elements converted together: shared parts, mapped bodies with an opening, hosts,
// an aggregated flight, failing placements.
const char THE_ELEMENTS[] =
  // two walls of one direct body without openings
  "#400=IFCWALL('a',$,'A',$,$,#16,#25,$,$);\n"
  "#401=IFCWALL('b',$,'B',$,$,#19,#25,$,$);\n"
  // a turned wall whose body maps #24 twice (turned, translated), voided by one opening
  "#410=IFCREPRESENTATIONMAP(#7,#24);\n"
  "#411=IFCMAPPEDITEM(#410,#30);\n"
  "#412=IFCMAPPEDITEM(#410,#29);\n"
  "#413=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#411,#412));\n"
  "#414=IFCPRODUCTDEFINITIONSHAPE($,$,(#413));\n"
  "#415=IFCWALL('m',$,'Mapped',$,$,#19,#414,$,$);\n"
  "#416=IFCCARTESIANPOINT((1.5,0.,1.));\n"
  "#417=IFCAXIS2PLACEMENT3D(#416,#6,#9);\n"
  "#418=IFCLOCALPLACEMENT(#19,#417);\n"
  "#419=IFCOPENINGELEMENT('o',$,'Hole',$,$,#418,#27,$,$);\n"
  "#420=IFCRELVOIDSELEMENT('v',$,$,$,#415,#419);\n"
  // hosts with bodies, a space with a body
  "#430=IFCSITE('s',$,'Site',$,$,#16,#432,$,$,$,$,$,$,$);\n"
  "#431=IFCELEMENTASSEMBLY('e',$,'Assembly',$,$,#16,#432,$,$,$);\n"
  "#432=IFCPRODUCTDEFINITIONSHAPE($,$,(#24,#26));\n"
  "#433=IFCSPACE('sp',$,'Space',$,$,#16,#25,$,$,$,$);\n"
  // a turned stair aggregating a flight placed relative to it
  "#440=IFCSTAIR('st',$,'Stair',$,$,#19,#25,$,$);\n"
  "#441=IFCLOCALPLACEMENT(#19,#21);\n"
  "#442=IFCSTAIRFLIGHT('sf',$,'Flight',$,$,#441,#27,$,$,$,$,$,$);\n"
  "#443=IFCRELAGGREGATES('ag',$,$,$,#440,(#442));\n"
  // placements that cannot be converted, a mapped body that maps back to itself
  "#450=IFCAXIS2PLACEMENT3D(#5,#8,#8);\n"
  "#451=IFCLOCALPLACEMENT($,#450);\n"
  "#452=IFCWALL('d',$,'Degenerate',$,$,#451,#25,$,$);\n"
  "#453=IFCLOCALPLACEMENT(#454,#7);\n"
  "#454=IFCLOCALPLACEMENT(#453,#21);\n"
  "#455=IFCWALL('c',$,'Cyclic',$,$,#453,#25,$,$);\n"
  "#460=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#462));\n"
  "#461=IFCREPRESENTATIONMAP(#7,#460);\n"
  "#462=IFCMAPPEDITEM(#461,#29);\n"
  "#463=IFCPRODUCTDEFINITIONSHAPE($,$,(#460));\n"
  "#464=IFCWALL('l',$,'Loop',$,$,#16,#463,$,$);\n";

// Two walls whose body holds two boxes (the second above the first), each voided by one
// opening through the lower box.
const char THE_FLUSH[] =
  "#500=IFCCARTESIANPOINT((0.,0.,5.));\n"
  "#501=IFCAXIS2PLACEMENT3D(#500,$,$);\n"
  "#502=IFCEXTRUDEDAREASOLID(#12,#501,#6,3.);\n"
  "#503=IFCSHAPEREPRESENTATION(#3,'Body','SweptSolid',(#13,#502));\n"
  "#504=IFCPRODUCTDEFINITIONSHAPE($,$,(#503));\n"
  "#505=IFCWALL('f1',$,'First',$,$,#16,#504,$,$);\n"
  "#506=IFCWALL('f2',$,'Second',$,$,#19,#504,$,$);\n"
  "#507=IFCLOCALPLACEMENT(#16,#23);\n"
  "#508=IFCLOCALPLACEMENT(#19,#23);\n"
  "#509=IFCOPENINGELEMENT('o1',$,'Hole1',$,$,#507,#27,$,$);\n"
  "#510=IFCOPENINGELEMENT('o2',$,'Hole2',$,$,#508,#27,$,$);\n"
  "#511=IFCRELVOIDSELEMENT('v1',$,$,$,#505,#509);\n"
  "#512=IFCRELVOIDSELEMENT('v2',$,$,$,#506,#510);\n";

// Added to THE_FLUSH: a third wall of the same body with two openings (the heaviest part,
// made last) and a fourth wall of a body of its own without any.
const char THE_UNEVEN_FLUSH[] =
  "#520=IFCWALL('f3',$,'Third',$,$,#16,#504,$,$);\n"
  "#521=IFCLOCALPLACEMENT(#16,#23);\n"
  "#522=IFCOPENINGELEMENT('o3',$,'Hole3',$,$,#521,#27,$,$);\n"
  "#523=IFCCARTESIANPOINT((1.5,0.,1.));\n"
  "#524=IFCAXIS2PLACEMENT3D(#523,$,$);\n"
  "#525=IFCLOCALPLACEMENT(#16,#524);\n"
  "#526=IFCOPENINGELEMENT('o4',$,'Hole4',$,$,#525,#27,$,$);\n"
  "#527=IFCRELVOIDSELEMENT('v3',$,$,$,#520,#522);\n"
  "#528=IFCRELVOIDSELEMENT('v4',$,$,$,#520,#526);\n"
  "#529=IFCWALL('f4',$,'Plain',$,$,#19,#25,$,$);\n";

//! Steps 1 to 5 of a transfer over a file, and a geometry converter over their result.
struct Stages
{
  explicit Stages (const std::string& theName, const std::string& theData, bool theParallel = true)
    : Reader (Read (WriteIFC (theName, "IFC4", std::string (THE_HEAD) + theData))),
      Parameters (std::make_shared<IFC_ReaderParametersImpl>()),
      Info (std::make_shared<Base_RWInfo>())
  {
    Parameters->ParallelProcessing() = theParallel;
    const IFCBase_Model& aModel = *Reader->EntityModel();
    IFCBIM_Converter::ConvertContext (aModel, Context);
    IFCBIM_Converter::ConvertStructure (aModel, Structure, false);
    IFCBIM_Converter::ConvertLinks (aModel, Structure);
    IFCBIM_Converter::HandDownOpenings (Structure);
    Converter.reset (new IFCBIM_GeometryConverter (Structure, Context, Parameters, Info, Base_ProgressStatus()));
    Converter->SetEntityModel (&aModel);
  }

  const IFCSchema_BaseEntity& Entity (std::uint64_t theRank) const { return EntityOf (*Reader, theRank); }
  template <class T>
  const T& As (std::uint64_t theRank) const { return dynamic_cast<const T&> (Entity (theRank)); }
  ModelData_BIMGeometryElement Element (std::uint64_t theRank) const { return Structure.GeometryElement (Entity (theRank)); }

  //! The first texts of the import errors saved so far.
  std::vector<std::string> Errors() const
  {
    std::vector<std::string> aTexts;
    for (const auto& anError : Info->ImportErrors()) {
      aTexts.push_back (anError.Text (0).ToStdString());
    }
    return aTexts;
  }

  std::unique_ptr<IFC_Reader> Reader;
  std::shared_ptr<IFC_ReaderParametersImpl> Parameters;
  std::shared_ptr<Base_RWInfo> Info;
  IFCBIM_Context Context;
  IFCBIM_Structure Structure;
  std::unique_ptr<IFCBIM_GeometryConverter> Converter;
};

std::vector<ModelData_SceneGraphElement> Roots (const ModelData_Model& theModel)
{
  return ItemsOf<ModelData_SceneGraphElement, ModelData_Model::ElementIterator> (theModel);
}

std::vector<ModelData_Instance> Instances (const ModelData_Assembly& theAssembly)
{
  return ItemsOf<ModelData_Instance, ModelData_Assembly::InstanceIterator> (theAssembly);
}

//! The provider still pending on thePart, or null.
const IFCBIM_BRepRepresentationProvider* ProviderOf (const ModelData_Part& thePart)
{
  const ModelData_BRepRepresentation aRep = thePart.BRepRepresentation();
  if (aRep.IsNull()) {
    return nullptr;
  }
  const auto aProviders = aRep.Impl<ModelData_BRepRepresentationImpl>()->PendingProviders();
  return aProviders.size() == 1 ? dynamic_cast<const IFCBIM_BRepRepresentationProvider*> (aProviders[0].get()) : nullptr;
}

double Volume (const ModelData_Part& thePart)
{
  double aVolume = 0.;
  for (const ModelData_Body& aBody : thePart.BRepRepresentation().Get()) {
    GProp_GProps aProps;
    BRepGProp::VolumeProperties (aBody.Shape(), aProps);
    aVolume += aProps.Mass();
  }
  return aVolume;
}

void ExpectSamePlacement (const gp_Trsf& theActual, const gp_Trsf& theExpected)
{
  for (const gp_Pnt& aPoint : {gp_Pnt (0, 0, 0), gp_Pnt (1000, 0, 0), gp_Pnt (0, 1000, 0), gp_Pnt (0, 0, 1000)}) {
    EXPECT_LT (aPoint.Transformed (theActual).Distance (aPoint.Transformed (theExpected)), 1e-6);
  }
}

}

TEST (IFCBIM_GeometryConverter, BodyItemsAndRepresentationKinds)
{
  const Stages aFile ("geometry_pieces.ifc", THE_PIECES);
  const struct
  {
    std::uint64_t Rep;
    std::vector<std::uint64_t> Items;
  } THE_CASES[] = {
    {303, {302, 302}}, // a clipping result, operands not collected, listed twice
    {305, {}},         // curves only
    {202, {201}},      // the mapped item, not what it maps
    {24, {13}},
  };
  for (const auto& aCase : THE_CASES) {
    SCOPED_TRACE (aCase.Rep);
    const IFCModelG_BodyItems anItems = BodyCollector::Collect (aFile.As<IFCSchema_IfcRepresentation> (aCase.Rep));
    ASSERT_EQ (anItems.size(), aCase.Items.size());
    for (std::size_t i = 0; i < anItems.size(); ++i) {
      EXPECT_EQ (static_cast<const IFCSchema_BaseEntity*> (anItems[i].get()), &aFile.Entity (aCase.Items[i]));
    }
  }
  using C = IFCBIM_GeometryConverter;
  const auto& aRep = [&] (std::uint64_t theRank) -> const IFCSchema_IfcRepresentation& {
    return aFile.As<IFCSchema_IfcRepresentation> (theRank);
  };
  EXPECT_TRUE (C::IsBodyRepresentation (aRep (306)));   // no identifier counts as "Body"
  EXPECT_FALSE (C::IsBodyRepresentation (aRep (307)));  // "body"
  EXPECT_FALSE (C::IsBodyRepresentation (aRep (305)));
  EXPECT_TRUE (C::IsDirectBodyRepresentation (aRep (24)));
  EXPECT_FALSE (C::IsMappedBodyRepresentation (aRep (24)));
  EXPECT_TRUE (C::IsMappedBodyRepresentation (aRep (202)));
  EXPECT_FALSE (C::IsDirectBodyRepresentation (aRep (202)));
}

TEST (IFCBIM_GeometryConverter, Placements)
{
  const Stages aFile ("geometry_pieces.ifc", THE_PIECES);
  const double aCoef = aFile.Context.LengthCoef();
  ASSERT_DOUBLE_EQ (aCoef, 1000.);
  const auto& aProduct = [&] (std::uint64_t theRank) -> const IFCSchema_IfcProduct& {
    return aFile.As<IFCSchema_IfcProduct> (theRank);
  };

  // At (1, 0, 0) relative to a parent turned a quarter turn about Z at (10, 0, 0).
  const gp_Trsf aTurned = IFCBIM_GeometryConverter::ComputePlacement (aProduct (101), aCoef);
  EXPECT_LT (gp_Pnt (0, 0, 0).Transformed (aTurned).Distance (gp_Pnt (10000, 1000, 0)), 1e-9);
  EXPECT_LT (gp_Pnt (1, 0, 0).Transformed (aTurned).Distance (gp_Pnt (10000, 1001, 0)), 1e-9);

  // A 2D placement stands at (x, y, 0) with its X direction.
  const gp_Trsf aPlan = IFCBIM_GeometryConverter::ComputePlacement (aProduct (110), aCoef);
  EXPECT_LT (gp_Pnt (1, 0, 0).Transformed (aPlan).Distance (gp_Pnt (2000, 3001, 0)), 1e-9);

  EXPECT_LT (gp_Pnt (1, 2, 3).Transformed (IFCBIM_GeometryConverter::ComputePlacement (aProduct (112), aCoef))
               .Distance (gp_Pnt (1, 2, 3)), 1e-12);

  for (const auto& aCase : {std::make_pair (106, "The object placement chain is cyclic"),
                            std::make_pair (111, "The Axis and RefDir vectors are parallel")}) {
    try {
      IFCBIM_GeometryConverter::ComputePlacement (aProduct (aCase.first), aCoef);
      ADD_FAILURE() << aCase.first;
    } catch (const Standard_Failure& aFailure) {
      EXPECT_STREQ (aFailure.GetMessageString(), aCase.second);
    }
  }
}

TEST (IFCBIM_GeometryConverter, MappedItems)
{
  const Stages aFile ("geometry_pieces.ifc", THE_PIECES);
  // Outer translation by 100 mm after the inner quarter turn.
  const auto aNested = aFile.Converter->ResolveMappedItem (aFile.As<IFCSchema_IfcMappedItem> (204));
  ASSERT_TRUE (aNested.Representation);
  EXPECT_EQ (static_cast<const IFCSchema_BaseEntity*> (aNested.Representation.get()), &aFile.Entity (24));
  EXPECT_LT (gp_Pnt (1, 0, 0).Transformed (aNested.Transformation).Distance (gp_Pnt (100, 1, 0)), 1e-9);

  // A non-uniform scale is no placement: the part's geometry takes the whole mapping.
  const auto aScaled = aFile.Converter->ResolveMappedItem (aFile.As<IFCSchema_IfcMappedItem> (227));
  ASSERT_TRUE (aScaled.Representation);
  ASSERT_TRUE (aScaled.Deformation);
  EXPECT_TRUE (ModelData_Transformation (aScaled.Transformation).IsIdentity());
  gp_XYZ aCorner (1000., 0., 1000.);
  aScaled.Deformation->Transforms (aCorner);
  EXPECT_LT ((aCorner - gp_XYZ (1100., 0., 2000.)).Modulus(), 1e-9);
  EXPECT_FALSE (aFile.Converter->ResolveMappedItem (aFile.As<IFCSchema_IfcMappedItem> (204)).Deformation);

  // The element: a body 2 m tall, on a part of its own.
  const auto aRoots = Roots (aFile.Converter->ConvertElement (aFile.As<IFCSchema_IfcProduct> (225)));
  ASSERT_EQ (aRoots.size(), 1u);
  ASSERT_TRUE (ModelData_Assembly::CompareType (aRoots[0]));
  const auto anInstances = Instances (ModelData_Assembly (aRoots[0]));
  ASSERT_EQ (anInstances.size(), 1u);
  EXPECT_TRUE (anInstances[0].Transformation().IsIdentity());
  const ModelData_Part aPart (anInstances[0].Reference());
  EXPECT_NEAR (Volume (aPart), 2e9, 1e-6 * 2e9);
  for (const ModelData_Body& aBody : aPart.BRepRepresentation().Get()) {
    Bnd_Box aBox;
    BRepBndLib::AddOptimal (aBody.Shape(), aBox, Standard_False, Standard_False);
    EXPECT_NEAR (aBox.CornerMax().Z() - aBox.CornerMin().Z(), 2000., 1e-6);
    EXPECT_NEAR (aBox.CornerMax().X() - aBox.CornerMin().X(), 1000., 1e-6);
    EXPECT_TRUE (BRepCheck_Analyzer (aBody.Shape()).IsValid());
  }

  // A chain that maps back to itself is a cycle: the item fails with the generator's text.
  try {
    aFile.Converter->ResolveMappedItem (aFile.As<IFCSchema_IfcMappedItem> (212));
    ADD_FAILURE() << "no failure";
  } catch (const Standard_Failure& theFailure) {
    EXPECT_STREQ (theFailure.GetMessageString(), "Cyclic reference in geometry");
  }
}

// A mapped item whose map comes back to itself, and one scaled by 1E308, fail on the item
// with the texts of the generator's road; the element keeps the instances of its other items.
TEST (IFCBIM_GeometryConverter, CyclicAndHugeMapsFailOnTheItem)
{
  const Stages aFile ("geometry_bad_maps.ifc",
                      "#600=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#602));\n"
                      "#601=IFCREPRESENTATIONMAP(#7,#600);\n"
                      "#602=IFCMAPPEDITEM(#601,#29);\n"
                      "#603=IFCREPRESENTATIONMAP(#7,#24);\n"
                      "#604=IFCMAPPEDITEM(#603,#29);\n"
                      "#605=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#602,#604));\n"
                      "#606=IFCPRODUCTDEFINITIONSHAPE($,$,(#605));\n"
                      "#607=IFCBUILDINGELEMENTPROXY('x1',$,'Cycle',$,$,#16,#606,$,$);\n"
                      "#608=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#5,1.E308,$);\n"
                      "#609=IFCMAPPEDITEM(#603,#608);\n"
                      "#610=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#609));\n"
                      "#611=IFCPRODUCTDEFINITIONSHAPE($,$,(#610));\n"
                      "#612=IFCBUILDINGELEMENTPROXY('x2',$,'Huge',$,$,#16,#611,$,$);\n"
                      // the cycle beside an extrusion held by the mapped representation itself
                      "#613=IFCSHAPEREPRESENTATION(#3,'Body','MappedRepresentation',(#602,#13));\n"
                      "#614=IFCPRODUCTDEFINITIONSHAPE($,$,(#613));\n"
                      "#615=IFCBUILDINGELEMENTPROXY('x3',$,'Loose',$,$,#19,#614,$,$);\n");
  aFile.Converter->ConvertElements();
  const std::vector<ModelData_SceneGraphElement> aCycle = Roots (aFile.Element (607).Geometry());
  ASSERT_EQ (aCycle.size(), 1u);
  const std::vector<ModelData_Instance> anInstances = Instances (ModelData_Assembly (aCycle[0]));
  ASSERT_EQ (anInstances.size(), 1u);
  EXPECT_NEAR (Volume (ModelData_Part (anInstances[0].Reference())), 4000. * 200. * 3000., 1.);
  const std::vector<ModelData_SceneGraphElement> aHuge = Roots (aFile.Element (612).Geometry());
  ASSERT_EQ (aHuge.size(), 1u);
  EXPECT_TRUE (Instances (ModelData_Assembly (aHuge[0])).empty());
  const std::vector<ModelData_SceneGraphElement> aLoose = Roots (aFile.Element (615).Geometry());
  ASSERT_EQ (aLoose.size(), 1u);
  const std::vector<ModelData_Instance> aLooseInstances = Instances (ModelData_Assembly (aLoose[0]));
  ASSERT_EQ (aLooseInstances.size(), 1u);
  EXPECT_TRUE (aLooseInstances[0].Transformation().IsIdentity());
  EXPECT_NEAR (Volume (ModelData_Part (aLooseInstances[0].Reference())), 4000. * 200. * 3000., 1.);
  // Each failing item is reported once.
  EXPECT_EQ (aFile.Errors(), (std::vector<std::string> {"Cyclic reference in geometry", "Invalid transformation operator"}));
}

TEST (IFCBIM_GeometryConverter, PartsOpeningsHostsAndFailures)
{
  Stages aFile ("geometry_elements.ifc", THE_ELEMENTS);
  aFile.Converter->InsertHostGeometryPart();
  aFile.Converter->ConvertElements();

  // Two walls with one direct body and no openings share one part, named after the first.
  const auto aA = Roots (aFile.Element (400).Geometry());
  const auto aB = Roots (aFile.Element (401).Geometry());
  ASSERT_EQ (aA.size(), 1u);
  ASSERT_EQ (aB.size(), 1u);
  EXPECT_EQ (aA[0].SharedImpl(), aB[0].SharedImpl());
  EXPECT_EQ (aA[0].Name().ToStdString(), "A");
  EXPECT_EQ (aFile.Element (401).Geometry().Name().ToStdString(), "B");

  // The mapped wall: two instances, a part of its own each, whose opening item placed by
  // the wall's transformation and the instance's lands on the opening's world placement.
  const ModelData_BIMGeometryElement aMapped = aFile.Element (415);
  const auto aRoots = Roots (aMapped.Geometry());
  ASSERT_EQ (aRoots.size(), 1u);
  ASSERT_TRUE (ModelData_Assembly::CompareType (aRoots[0]));
  EXPECT_EQ (aRoots[0].Name().ToStdString(), "Body");
  const auto anInstances = Instances (ModelData_Assembly (aRoots[0]));
  ASSERT_EQ (anInstances.size(), 2u);
  EXPECT_NE (anInstances[0].Reference().SharedImpl(), anInstances[1].Reference().SharedImpl());
  EXPECT_NE (anInstances[0].Reference().SharedImpl(), aA[0].SharedImpl());
  const gp_Trsf anOpeningWorld =
    IFCBIM_GeometryConverter::ComputePlacement (aFile.As<IFCSchema_IfcProduct> (419), aFile.Context.LengthCoef());
  for (const ModelData_Instance& anInstance : anInstances) {
    EXPECT_EQ (anInstance.Name().ToStdString(), "Body");
    const auto* aProvider = ProviderOf (ModelData_Part (anInstance.Reference()));
    ASSERT_NE (aProvider, nullptr);
    ASSERT_EQ (aProvider->Bodies().size(), 1u);
    ASSERT_EQ (aProvider->Openings().size(), 1u);
    EXPECT_EQ (static_cast<const IFCSchema_BaseEntity*> (aProvider->Openings()[0].Item.get()), &aFile.Entity (15));
    const gp_Trsf aPlaced = aMapped.Transformation().Trsf().Multiplied (anInstance.Transformation().Trsf())
                              .Multiplied (aProvider->Openings()[0].Transformation);
    ExpectSamePlacement (aPlaced, anOpeningWorld);
  }

  // Hosts and composites with a body get exactly one child carrying it; a space none.
  std::size_t aSiteChildren = 0;
  for (ModelData_BIMHost::ObjectIterator anIter (aFile.Structure.HostElement (aFile.Entity (430))); anIter.HasNext();) {
    const ModelData_BIMBaseObject aChild = anIter.Next();
    ++aSiteChildren;
    ASSERT_TRUE (ModelData_BIMCustomGeometryElement::CompareType (aChild));
    EXPECT_EQ (aChild.Name().ToStdString(), "Site");
    EXPECT_EQ (Roots (ModelData_BIMGeometryElement (aChild).Geometry()).size(), 1u);
  }
  EXPECT_EQ (aSiteChildren, 1u);
  for (std::uint64_t aRank : {431u, 433u}) {
    std::size_t aChildren = 0;
    for (ModelData_BIMCompositeElement::ElementIterator anIter (*aFile.Structure.CompositeElement (aFile.Entity (aRank)));
         anIter.HasNext(); anIter.Next()) {
      ++aChildren;
    }
    EXPECT_EQ (aChildren, aRank == 431u ? 1u : 0u) << aRank;
  }

  // Failing placements: no geometry, no transformation, one import error each; the loop
  // of mapped items gives an empty "Body" assembly and fails as a cycle.
  for (std::uint64_t aRank : {452u, 455u}) {
    EXPECT_TRUE (aFile.Element (aRank).Geometry().IsEmpty()) << aRank;
    EXPECT_TRUE (aFile.Element (aRank).Transformation().IsIdentity()) << aRank;
  }
  EXPECT_EQ (aFile.Errors(), (std::vector<std::string> {"The Axis and RefDir vectors are parallel",
                                                       "The object placement chain is cyclic",
                                                       "Cyclic reference in geometry"}));
  const auto aLoop = Roots (aFile.Element (464).Geometry());
  ASSERT_EQ (aLoop.size(), 1u);
  EXPECT_EQ (ModelData_Assembly (aLoop[0]).NumberOfInstances(), 0u);

  // The flight, merged into the stair, keeps its placement relative to the stair.
  for (std::size_t i = 0; i < aFile.Structure.Parts.Size(); ++i) {
    MergePartGeometry (aFile.Structure.Parts.Items()[i].first, aFile.Structure);
  }
  bool isFlightMet = false;
  for (const ModelData_SceneGraphElement& aRoot : Roots (aFile.Element (440).Geometry())) {
    if (aRoot.Name().ToStdString() != "Flight") {
      continue;
    }
    isFlightMet = true;
    const auto aFlight = Instances (ModelData_Assembly (aRoot));
    ASSERT_EQ (aFlight.size(), 1u);
    gp_Trsf aShift;
    aShift.SetTranslation (gp_Vec (1000, 0, 0));
    ExpectSamePlacement (aFlight[0].Transformation().Trsf(), aShift);
  }
  EXPECT_TRUE (isFlightMet);
}

TEST (IFCBIM_GeometryConverter, PlacementsThatAreNotRead)
{
  // No driver reads IfcGridPlacement: a column placed by one, and a column placed relative
  // to one, each get an import error and keep their bodies at their own origins.
  const char aData[] =
    "#600=IFCGRIDPLACEMENT($,$);\n"
    "#601=IFCCOLUMN('g1',$,'OnGrid',$,$,#600,#25,$,$);\n"
    "#602=IFCLOCALPLACEMENT(#600,#21);\n"
    "#603=IFCCOLUMN('g2',$,'BelowGrid',$,$,#602,#25,$,$);\n"
    "#604=IFCCOLUMN('g3',$,'Placed',$,$,#19,#25,$,$);\n";
  Stages aFile ("geometry_grid.ifc", aData);
  aFile.Converter->ConvertElements();
  EXPECT_EQ (aFile.Errors(), std::vector<std::string> ({"Object placement of type IFCGRIDPLACEMENT is not supported",
                                                        "Object placement of type IFCGRIDPLACEMENT is not supported"}));
  const struct
  {
    std::uint64_t Column;
    gp_Pnt Origin; // where the body's origin lands, mm
  } THE_CASES[] = {{601, gp_Pnt (0, 0, 0)}, {603, gp_Pnt (1000, 0, 0)}, {604, gp_Pnt (10000, 0, 0)}};
  for (const auto& aCase : THE_CASES) {
    SCOPED_TRACE (aCase.Column);
    const ModelData_BIMGeometryElement anElement = aFile.Element (aCase.Column);
    const auto aRoots = Roots (anElement.Geometry());
    ASSERT_EQ (aRoots.size(), 1u);
    EXPECT_NEAR (Volume (ModelData_Part (aRoots[0])), 2.4e9, 1.);
    EXPECT_LT (gp_Pnt (0, 0, 0).Transformed (anElement.Transformation().Trsf()).Distance (aCase.Origin), 1e-9);
  }
}

TEST (IFCBIM_GeometryConverter, TransferWithFailuresAndDelayedConversion)
{
  const std::string aPath = WriteIFC ("geometry_transfer.ifc", "IFC4",
                                      std::string (THE_HEAD) + THE_ELEMENTS);
  for (bool isDelayed : {false, true}) {
    SCOPED_TRACE (isDelayed);
    std::unique_ptr<IFC_Reader> aReader = Read (aPath);
    aReader->Parameters().DelayedConversion() = isDelayed;
    ModelData_BIMModel aModel;
    ASSERT_TRUE (aReader->Transfer (aModel));
    std::size_t aPlacementErrors = 0;
    for (const auto& anError : aReader->ImportErrors()) {
      const std::string aText = anError.Text (0).ToStdString();
      aPlacementErrors += aText == "The Axis and RefDir vectors are parallel" || aText == "The object placement chain is cyclic";
      EXPECT_NE (aText, "Failed to convert representation item");
    }
    EXPECT_EQ (aPlacementErrors, 2u);

    struct Walls : ModelData_BIMVoidVisitor
    {
      void Visit (const ModelData_BIMWall& theWall) override { Found.push_back (theWall); }
      std::vector<ModelData_BIMWall> Found;
    } aWalls;
    aModel.Accept (aWalls);
    ModelData_Part aPart;
    for (const ModelData_BIMWall& aWall : aWalls.Found) {
      if (aWall.Name().ToStdString() == "A") {
        aPart = ModelData_Part (Roots (aWall.Geometry())[0]);
      }
    }
    ASSERT_FALSE (aPart.IsNull());
    const bool isPending = aPart.BRepRepresentation().Impl<ModelData_BRepRepresentationImpl>()->HasPendingProviders();
    EXPECT_EQ (isPending, isDelayed);
    // Built on first use, also once the reader and its entity model are gone.
    aReader.reset();
    EXPECT_NEAR (Volume (aPart), 4000. * 200. * 3000., 1.);
  }
}

// Parts of uneven weight fed on all cores (the heaviest first) end as the feed in the order
// made on one thread leaves them: the same bodies and volumes per part, the same messages.
TEST (IFCBIM_GeometryConverterParallel, UnevenPartsAlikeOnAllCores)
{
  std::vector<std::pair<std::size_t, double>> aParts[2];
  std::vector<std::string> anErrors[2];
  for (const bool isParallel : {false, true}) {
    Stages aFile ("geometry_uneven_flush.ifc", std::string (THE_FLUSH) + THE_UNEVEN_FLUSH, isParallel);
    aFile.Converter->ConvertElements();
    aFile.Converter->FlushParts();
    for (const ModelData_Part& aPart : aFile.Converter->Parts()) {
      aParts[isParallel].emplace_back (aPart.BRepRepresentation().Get().Size(), Volume (aPart));
    }
    anErrors[isParallel] = aFile.Errors();
    std::sort (anErrors[isParallel].begin(), anErrors[isParallel].end());
  }
  ASSERT_EQ (aParts[0].size(), 4u);
  ASSERT_EQ (aParts[1].size(), aParts[0].size());
  // The wall with two openings loses more than the ones with one.
  EXPECT_LT (aParts[0][2].second, aParts[0][0].second - 1.);
  for (std::size_t i = 0; i < aParts[0].size(); ++i) {
    SCOPED_TRACE (i);
    EXPECT_GT (aParts[0][i].first, 0u);
    EXPECT_EQ (aParts[1][i].first, aParts[0][i].first);
    EXPECT_NEAR (aParts[1][i].second, aParts[0][i].second, 1e-9 * aParts[0][i].second);
  }
  EXPECT_EQ (anErrors[1], anErrors[0]);
}

TEST (IFCBIM_GeometryConverterParallel, FlushPartsWithOpenings)
{
  for (bool isParallel : {true, false}) {
    SCOPED_TRACE (isParallel);
    Stages aFile ("geometry_flush.ifc", THE_FLUSH, isParallel);
    aFile.Converter->ConvertElements();
    ASSERT_EQ (aFile.Converter->Parts().size(), 2u);
    for (const ModelData_Part& aPart : aFile.Converter->Parts()) {
      const auto* aProvider = ProviderOf (aPart);
      ASSERT_NE (aProvider, nullptr);
      EXPECT_EQ (aProvider->Bodies().size(), 2u);
      EXPECT_EQ (aProvider->Openings().size(), 1u);
    }
    aFile.Converter->FlushParts();
    for (const ModelData_Part& aPart : aFile.Converter->Parts()) {
      EXPECT_FALSE (aPart.BRepRepresentation().Impl<ModelData_BRepRepresentationImpl>()->HasPendingProviders());
      EXPECT_EQ (aPart.BRepRepresentation().Get().Size(), 2u);
      // The lower box loses 1 x 0.2 x 1 m to its opening, the upper one nothing.
      EXPECT_NEAR (Volume (aPart), 2. * 2.4e9 - 0.2e9, 1.);
    }
    EXPECT_TRUE (aFile.Errors().empty());
  }
}
