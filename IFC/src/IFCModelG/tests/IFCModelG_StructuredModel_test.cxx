// The structured model: what one walk over an entity model records, units, base axes,
// the walk's end on cyclic and deep placement chains, and the walk on all cores.

#include "IFCModelG_TestFiles.hxx"

#include <Base_LoggerCapture.hxx>
#include <Base_SharedTestData.hxx>
#include <Base_UTF16String.hxx>
#include <IFCSchema_Classes.hxx>

#include <Standard_Failure.hxx>
#include <gp.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcmodelgtest;

using Ranks_t = std::vector<std::uint64_t>;

// A metre project: site, building and storey aggregated, walls contained or loose, openings
// voiding a wall (one voiding without opening), face sets with styles and colour maps,
// materials with styles, layers and property sets of objects and of a type.
const char THE_STRUCTURE[] =
  "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
  "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
  "#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);\n"
  "#4=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
  "#5=IFCUNITASSIGNMENT((#4));\n"
  "#6=IFCPROJECT('p',$,'P',$,$,$,$,(#3),#5);\n"
  "#10=IFCSITE('s',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
  "#11=IFCBUILDING('b',$,'Building',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
  "#12=IFCBUILDINGSTOREY('st',$,'Storey',$,$,$,$,$,.ELEMENT.,0.);\n"
  "#13=IFCRELAGGREGATES('a1',$,$,$,#6,(#10));\n"
  "#14=IFCRELAGGREGATES('a2',$,$,$,#10,(#11));\n"
  "#15=IFCRELAGGREGATES('a3',$,$,$,#11,(#12));\n"
  "#16=IFCRELAGGREGATES('a4',$,$,$,#11,(#12));\n"
  "#20=IFCWALL('w1',$,'Contained',$,$,$,$,$,$);\n"
  "#21=IFCWALL('w2',$,'Loose',$,$,$,$,$,$);\n"
  "#22=IFCRELCONTAINEDINSPATIALSTRUCTURE('c1',$,$,$,(#20,#23),#12);\n"
  "#23=IFCWALL('w3',$,'Voided',$,$,$,$,$,$);\n"
  "#24=IFCOPENINGELEMENT('o1',$,'Hole1',$,$,$,$,$,$);\n"
  "#25=IFCOPENINGELEMENT('o2',$,'Stray',$,$,$,$,$,$);\n"
  "#26=IFCRELVOIDSELEMENT('v1',$,$,$,#23,#24);\n"
  "#27=IFCRELVOIDSELEMENT('v2',$,$,$,#23,$);\n"
  "#28=IFCOPENINGELEMENT('o3',$,'Hole3',$,$,$,$,$,$);\n"
  "#29=IFCRELVOIDSELEMENT('v3',$,$,$,#23,#28);\n"
  "#30=IFCRELAGGREGATES('a5',$,$,$,#6,(#20));\n"
  "#31=IFCRELCONTAINEDINSPATIALSTRUCTURE('c2',$,$,$,(#21),$);\n"
  "#40=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(0.,1.,0.)));\n"
  "#41=IFCTRIANGULATEDFACESET(#40,$,$,((1,2,3)),$);\n"
  "#42=IFCTRIANGULATEDFACESET(#40,$,$,((1,2,3)),$);\n"
  "#43=IFCCOLOURRGBLIST(((1.,0.,0.)));\n"
  "#44=IFCINDEXEDCOLOURMAP(#41,$,#43,(1));\n"
  "#45=IFCINDEXEDCOLOURMAP(#41,$,#43,(1));\n"
  "#46=IFCINDEXEDCOLOURMAP($,$,#43,(1));\n"
  "#47=IFCSTYLEDITEM(#41,(#50),'first');\n"
  "#48=IFCSTYLEDITEM(#41,(#50),'second');\n"
  "#49=IFCSTYLEDITEM($,(#50),'none');\n"
  "#50=IFCSURFACESTYLE($,.BOTH.,());\n"
  "#60=IFCMATERIAL('Brick',$,$);\n"
  "#61=IFCSTYLEDREPRESENTATION(#3,'Style','Material',(#41));\n"
  "#62=IFCMATERIALDEFINITIONREPRESENTATION($,$,(#61),#60);\n"
  "#63=IFCSTYLEDREPRESENTATION(#3,'Style','Material',(#49));\n"
  "#64=IFCMATERIALDEFINITIONREPRESENTATION($,$,(#63),#60);\n"
  "#65=IFCMATERIAL('Glass',$,$);\n"
  "#66=IFCMATERIALDEFINITIONREPRESENTATION($,$,(#63),#65);\n"
  "#67=IFCRELASSOCIATESMATERIAL('m1',$,$,$,(#20,#21),#60);\n"
  "#68=IFCRELASSOCIATESMATERIAL('m2',$,$,$,(#21,#23),#65);\n"
  "#70=IFCSHAPEREPRESENTATION(#3,'Body','Tessellation',(#41));\n"
  "#71=IFCPRESENTATIONLAYERASSIGNMENT('',$,(#41,#70),$);\n"
  "#72=IFCPRESENTATIONLAYERASSIGNMENT('L1',$,(#41,#70,#3),$);\n"
  "#73=IFCPRESENTATIONLAYERASSIGNMENT('L2',$,(#70),$);\n"
  "#74=IFCPRESENTATIONLAYERASSIGNMENT('L3',$,(),$);\n"
  "#80=IFCPROPERTYSINGLEVALUE('A',$,IFCLABEL('x'),$);\n"
  "#81=IFCPROPERTYSET('ps1',$,'Own',$,(#80));\n"
  "#82=IFCPROPERTYSET('ps2',$,'TypeSet',$,(#80));\n"
  "#83=IFCWALLTYPE('t',$,'T',$,$,(#82),$,$,$,.STANDARD.);\n"
  "#84=IFCRELDEFINESBYTYPE('dt',$,$,$,(#20),#83);\n"
  "#85=IFCRELDEFINESBYPROPERTIES('dp',$,$,$,(#20,#83),#81);\n"
  "#86=IFCWALLTYPE('t2',$,'T2',$,$,$,$,$,$,.STANDARD.);\n"
  "#87=IFCRELDEFINESBYTYPE('dt2',$,$,$,(#21),#86);\n";

template <class List>
Ranks_t RanksOf (const List& theList)
{
  return Ranks (theList);
}

TEST (IFCModelG_StructuredModel, RecordsWhatTheRelationsName)
{
  Indexed aFile ("structure.ifc", THE_STRUCTURE);
  const IFCModelG_StructuredModel& aModel = aFile.Build();
  const auto Product = [&] (std::uint64_t theRank) -> const IFCSchema_IfcProduct& {
    return aFile.As<IFCSchema_IfcProduct> (theRank);
  };

  // Structure: the project's last aggregation; the decompositions of each product in walk order.
  EXPECT_EQ (aModel.Project().get(), &aFile.Entity (6));
  EXPECT_EQ (aModel.ProjectDecomposition().get(), &aFile.Entity (30));
  EXPECT_EQ (aModel.Decompositions().size(), 3u);
  EXPECT_EQ (Ranks (aModel.GetDecompositions (Product (10))), (Ranks_t {14}));
  EXPECT_EQ (Ranks (aModel.GetDecompositions (Product (11))), (Ranks_t {15, 16}));
  EXPECT_EQ (Ranks (aModel.GetDecompositions (Product (12))), (Ranks_t {22}));
  // Roots: the loose wall (its containment has no structure) and the opening that voids nothing.
  EXPECT_EQ (RanksOf (aModel.RootProductsInFileOrder()), (Ranks_t {21, 25}));
  EXPECT_EQ (aModel.RootProducts().size(), 2u);

  // Openings: the voiding without an opening is reported and leaves the list as it was.
  EXPECT_EQ (Ranks (aModel.GetOpeningsInElement (aFile.As<IFCSchema_IfcElement> (23))), (Ranks_t {24, 28}));
  EXPECT_EQ (aModel.NumOfOpenings(), 2u);
  ASSERT_EQ (aFile.Info->ImportErrors().size(), 1u);
  const Base_ImportError& anError = aFile.Info->ImportErrors()[0];
  EXPECT_EQ (anError.Text (0), Base_UTF16String ("Incorrect opening description"));
  EXPECT_EQ (anError.Text (1), Base_UTF16String ("Voided"));
  EXPECT_EQ (anError.Text (2), Base_UTF16String ("No opening in IfcRelVoidsElement"));

  // Styles and colour maps: the first of each item; none without Item or MappedTo.
  const auto& anItem = aFile.As<IFCSchema_IfcRepresentationItem> (41);
  EXPECT_EQ (aModel.ItemStyles().size(), 1u);
  EXPECT_EQ (aModel.GetItemStyle (anItem).get(), &aFile.Entity (47));
  EXPECT_EQ (aModel.ColourMaps().size(), 1u);
  EXPECT_EQ (aModel.GetColourMap (aFile.As<IFCSchema_IfcTessellatedFaceSet> (41)).get(), &aFile.Entity (44));
  EXPECT_FALSE (aModel.GetColourMap (aFile.As<IFCSchema_IfcTessellatedFaceSet> (42)));

  // Material styles: Brick's first representation holds no styled item, so its products get
  // an empty style that its later representation does not replace; the first material wins.
  EXPECT_EQ (aModel.MaterialStyles().size(), 3u);
  for (const std::uint64_t aRank : {20, 21}) {
    SCOPED_TRACE (aRank);
    const auto anEntry = aModel.MaterialStyles().find (IFCSchema_IfcProductHandle (const_cast<IFCSchema_IfcProduct*> (&Product (aRank))));
    ASSERT_NE (anEntry, aModel.MaterialStyles().end());
    EXPECT_FALSE (anEntry->second);
  }
  EXPECT_EQ (aModel.GetMaterialStyle (Product (23)).get(), &aFile.Entity (49));

  // Layers: the nameless and the empty assignments are left out entirely.
  EXPECT_EQ (RanksOf (aModel.Layers()), (Ranks_t {72, 73}));
  EXPECT_EQ (Ranks (aModel.GetItemLayers (anItem)), (Ranks_t {72}));
  EXPECT_EQ (Ranks (aModel.GetRepresentationLayers (aFile.As<IFCSchema_IfcRepresentation> (70))), (Ranks_t {72, 73}));

  // Property sets: the type's and the own set in the order of the relations; a type object
  // is no object; a type without sets adds nothing.
  EXPECT_EQ (Ranks (aModel.Properties (aFile.As<IFCSchema_IfcObject> (20))), (Ranks_t {82, 81}));
  EXPECT_EQ (aModel.PropertySets().size(), 1u);
  EXPECT_EQ (aModel.NumOfProperties(), 2u);

  // Nothing recorded: empty pointers and handles.
  EXPECT_FALSE (aModel.Properties (aFile.As<IFCSchema_IfcObject> (21)));
  EXPECT_FALSE (aModel.GetOpeningsInElement (aFile.As<IFCSchema_IfcElement> (20)));
  EXPECT_FALSE (aModel.GetDecompositions (Product (20)));
  EXPECT_FALSE (aModel.GetItemLayers (aFile.As<IFCSchema_IfcRepresentationItem> (42)));
  EXPECT_FALSE (aModel.GetItemStyle (aFile.As<IFCSchema_IfcRepresentationItem> (42)));
  EXPECT_FALSE (aModel.GetMaterialStyle (Product (10)));

  // A second build gives the same index; the lists handed out outlive the index.
  const auto aKept = aModel.GetOpeningsInElement (aFile.As<IFCSchema_IfcElement> (23));
  aFile.Build();
  aFile.Model.reset();
  EXPECT_EQ (Ranks (aKept), (Ranks_t {24, 28}));
}

TEST (IFCModelG_StructuredModel, EmptyModel)
{
  const auto anInfo = std::make_shared<Base_RWInfo>();
  const auto aModel =
    IFCModelG_StructuredModelBuilder::Build (*IFCBase_Model::MakeModel(), std::make_shared<IFCBase_ImportErrorSaver> (anInfo));
  ASSERT_TRUE (aModel);
  EXPECT_FALSE (aModel->Project());
  EXPECT_FALSE (aModel->ProjectDecomposition());
  EXPECT_TRUE (aModel->RootProducts().empty());
  EXPECT_TRUE (aModel->Decompositions().empty() && aModel->Openings().empty() && aModel->ItemStyles().empty());
  EXPECT_TRUE (aModel->ColourMaps().empty() && aModel->MaterialStyles().empty() && aModel->Layers().empty());
  EXPECT_TRUE (aModel->ItemLayers().empty() && aModel->RepresentationLayers().empty() && aModel->PropertySets().empty());
  EXPECT_TRUE (aModel->BaseAxes().IsCoplanar (gp_Ax3 (gp::XOY()), 0., 0.));
  EXPECT_TRUE (aModel->BaseAxes().Direct());
  EXPECT_EQ (aModel->UnitFactors().size(), 2u);
  EXPECT_EQ (aModel->LengthFactor(), 1.0);
  EXPECT_DOUBLE_EQ (aModel->AngleFactor(), M_PI / 180.0);
  EXPECT_EQ (aModel->UnitFactor (258), 1.0); // absent
  EXPECT_THROW (IFCModelG_StructuredModelBuilder::Build (*IFCBase_Model::MakeModel(), nullptr), std::invalid_argument);
}

// Units and the world coordinate system of the project.
TEST (IFCModelG_StructuredModel, UnitsAndBaseAxes)
{
  const std::string THE_POINTS =
    "#1=IFCCARTESIANPOINT((1.,2.,3.));\n"
    "#2=IFCDIRECTION((0.,0.,1.));\n"
    "#3=IFCDIRECTION((0.,1.,0.));\n"
    "#4=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
    "#5=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
    "#6=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n";
  const struct
  {
    const char* Name;
    std::string Data;
    std::vector<std::pair<std::uint64_t, double>> Factors; // all the codes recorded
    gp_Pnt Origin;
    gp_Dir XDirection;
  } THE_CASES[] = {
    {"no units", "#10=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n", {{271, 1.0}, {277, M_PI / 180.0}}, gp_Pnt(), gp::DX()},
    {"the later length unit wins",
     "#9=IFCUNITASSIGNMENT((#4,#6,#5));\n#10=IFCPROJECT('p',$,'P',$,$,$,$,$,#9);\n",
     {{271, 1.0}, {277, 1.0}}, gp_Pnt(), gp::DX()},
    {"metres, an empty unit handle",
     "#9=IFCUNITASSIGNMENT((#4,#1));\n#10=IFCPROJECT('p',$,'P',$,$,$,$,$,#9);\n",
     {{271, 1000.0}, {277, M_PI / 180.0}, {285, 1.0}}, gp_Pnt(), gp::DX()},
    {"a world system turned 90 degrees about Z, in metres",
     "#7=IFCAXIS2PLACEMENT3D(#1,#2,#3);\n#8=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#7,$);\n"
     "#9=IFCUNITASSIGNMENT((#4));\n#10=IFCPROJECT('p',$,'P',$,$,$,$,(#8),#9);\n",
     {{271, 1000.0}, {277, M_PI / 180.0}}, gp_Pnt (1000., 2000., 3000.), gp::DY()},
  };
  for (const auto& aCase : THE_CASES) {
    SCOPED_TRACE (aCase.Name);
    Indexed aFile ("units.ifc", THE_POINTS + aCase.Data);
    const IFCModelG_StructuredModel& aModel = aFile.Build();
    EXPECT_EQ (aModel.UnitFactors().size(), aCase.Factors.size());
    for (const auto& aFactor : aCase.Factors) {
      EXPECT_DOUBLE_EQ (aModel.UnitFactor (aFactor.first), aFactor.second) << aFactor.first;
    }
    EXPECT_LT (aModel.BaseAxes().Location().Distance (aCase.Origin), 1e-9);
    EXPECT_TRUE (aModel.BaseAxes().XDirection().IsEqual (aCase.XDirection, 1e-12));
    EXPECT_TRUE (aModel.BaseAxes().Direction().IsEqual (gp::DZ(), 1e-12));
  }

  // Parallel axes of the world system: the failure reaches the caller.
  Indexed aParallel ("units_parallel.ifc", THE_POINTS
                                             + "#7=IFCAXIS2PLACEMENT3D(#1,#2,#2);\n"
                                               "#8=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#7,$);\n"
                                               "#10=IFCPROJECT('p',$,'P',$,$,$,$,(#8),$);\n");
  EXPECT_THROW (aParallel.Build(), Standard_Failure);
}

//! A storey containing two walls placed at the end of a placement chain: theChain gives
//! the placement records from #100 on, the walls use #theTop.
std::string ChainFile (const std::string& theChain, std::uint64_t theTop)
{
  std::ostringstream aData;
  aData << "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
           "#3=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n"
           "#4=IFCBUILDINGSTOREY('st',$,'Storey',$,$,$,$,$,.ELEMENT.,0.);\n"
           "#5=IFCRELAGGREGATES('a',$,$,$,#3,(#4));\n"
           "#6=IFCWALL('w1',$,'W1',$,$,#" << theTop << ",$,$,$);\n"
           "#7=IFCWALL('w2',$,'W2',$,$,#" << theTop << ",$,$,$);\n"
           "#8=IFCRELCONTAINEDINSPATIALSTRUCTURE('c',$,$,$,(#6),#4);\n"
        << theChain;
  return aData.str();
}

// A placement chain 10,000 deep shared by two walls, and cyclic placements: the walk ends,
// in linear time, with the index of the structure alone.
TEST (IFCModelG_StructuredModel, DeepAndCyclicPlacementChainsEnd)
{
  constexpr std::uint64_t THE_DEPTH = 10000;
  std::ostringstream aDeep;
  aDeep << "#100=IFCLOCALPLACEMENT($,#2);\n";
  for (std::uint64_t i = 1; i < THE_DEPTH; ++i) {
    aDeep << "#" << 100 + i << "=IFCLOCALPLACEMENT(#" << 99 + i << ",#2);\n";
  }
  const struct
  {
    const char* Name;
    std::string Data;
  } THE_CASES[] = {
    {"deep", ChainFile (aDeep.str(), 100 + THE_DEPTH - 1)},
    {"cyclic", ChainFile ("#100=IFCLOCALPLACEMENT(#101,#2);\n#101=IFCLOCALPLACEMENT(#100,#2);\n"
                          "#102=IFCLOCALPLACEMENT(#102,#2);\n", 101)},
  };
  const Base_LoggerCapture aCapture; // the cut of the deep chain is logged
  for (const auto& aCase : THE_CASES) {
    SCOPED_TRACE (aCase.Name);
    Indexed aFile (std::string ("chain_") + aCase.Name + ".ifc", aCase.Data);
    const auto aStart = std::chrono::steady_clock::now();
    const IFCModelG_StructuredModel& aModel = aFile.Build();
    EXPECT_LT (std::chrono::duration<double> (std::chrono::steady_clock::now() - aStart).count(), 30.0);
    EXPECT_EQ (aModel.ProjectDecomposition().get(), &aFile.Entity (5));
    EXPECT_EQ (RanksOf (aModel.RootProductsInFileOrder()), (Ranks_t {7}));
    EXPECT_EQ (Ranks (aModel.GetDecompositions (aFile.As<IFCSchema_IfcProduct> (4))), (Ranks_t {8}));
    EXPECT_TRUE (aFile.Info->ImportErrors().empty());
  }
}

}

namespace {

template <class T>
std::uint64_t RankOf (const boost::intrusive_ptr<T>& theEntity)
{
  return theEntity ? theEntity->Rank() : 0;
}

template <class T>
void DumpValue (std::ostream& theOut, const boost::intrusive_ptr<T>& theValue)
{
  theOut << RankOf (theValue);
}

template <class T>
void DumpValue (std::ostream& theOut, const std::shared_ptr<T>& theList)
{
  theOut << '(';
  for (const auto& anEntity : *theList) {
    theOut << RankOf (anEntity) << ',';
  }
  theOut << ')';
}

//! A map in its own order: the same text means the same entries entered in the same order.
template <class Map>
void DumpMap (std::ostream& theOut, const char* theName, const Map& theMap)
{
  theOut << theName;
  for (const auto& anEntry : theMap) {
    theOut << ' ' << RankOf (anEntry.first) << ':';
    DumpValue (theOut, anEntry.second);
  }
  theOut << '\n';
}

std::string Dump (const IFCModelG_StructuredModel& theModel)
{
  std::ostringstream anOut;
  anOut.precision (17);
  anOut << "project " << RankOf (theModel.Project()) << " decomposition " << RankOf (theModel.ProjectDecomposition())
        << "\nroots";
  for (const auto& aRoot : theModel.RootProducts()) {
    anOut << ' ' << RankOf (aRoot);
  }
  anOut << "\nlayers";
  for (const auto& aLayer : theModel.Layers()) {
    anOut << ' ' << RankOf (aLayer);
  }
  anOut << '\n';
  DumpMap (anOut, "decompositions", theModel.Decompositions());
  DumpMap (anOut, "openings", theModel.Openings());
  DumpMap (anOut, "item styles", theModel.ItemStyles());
  DumpMap (anOut, "colour maps", theModel.ColourMaps());
  DumpMap (anOut, "material styles", theModel.MaterialStyles());
  DumpMap (anOut, "item layers", theModel.ItemLayers());
  DumpMap (anOut, "representation layers", theModel.RepresentationLayers());
  DumpMap (anOut, "properties", theModel.PropertySets());
  anOut << "units";
  for (const auto& aUnit : theModel.UnitFactors()) {
    anOut << ' ' << aUnit.first << ':' << aUnit.second;
  }
  const gp_Ax3& anAxes = theModel.BaseAxes();
  anOut << "\naxes " << anAxes.Location().X() << ' ' << anAxes.Location().Y() << ' ' << anAxes.Location().Z() << ' '
        << anAxes.Direction().X() << ' ' << anAxes.Direction().Y() << ' ' << anAxes.Direction().Z() << ' '
        << anAxes.XDirection().X() << ' ' << anAxes.XDirection().Y() << ' ' << anAxes.XDirection().Z() << '\n';
  return anOut.str();
}

//! What one Build gives: the index, its import errors and log lines, whether it threw.
struct Outcome
{
  std::string Index;
  std::vector<std::string> Errors;
  std::vector<std::string> Log;
  bool Threw = false;
};

Outcome BuildOnce (const IFCBase_Model& theModel, bool theParallel, std::size_t thePieceEntries)
{
  Outcome anOutcome;
  const auto anInfo = std::make_shared<Base_RWInfo>();
  const auto aSaver = std::make_shared<IFCBase_ImportErrorSaver> (anInfo);
  IFCModelG_StructuredModelBuilder::SetPieceEntriesForTest (thePieceEntries);
  {
    const Base_LoggerCapture aCapture;
    try {
      anOutcome.Index = Dump (*IFCModelG_StructuredModelBuilder::Build (theModel, aSaver, theParallel));
    } catch (const Standard_Failure&) {
      anOutcome.Threw = true;
    }
    for (const auto& aLine : aCapture.Lines()) {
      anOutcome.Log.push_back (aLine.Text);
    }
  }
  IFCModelG_StructuredModelBuilder::SetPieceEntriesForTest (0);
  for (const auto& anError : anInfo->ImportErrors()) {
    anOutcome.Errors.push_back (anError.Text (0).ToStdString() + "|" + anError.Text (1).ToStdString() + "|"
                                + anError.Text (2).ToStdString());
  }
  return anOutcome;
}

//! Builds the index of theModel on one thread, then on all cores in pieces of the default
//! size and of a few entries: the same index (maps in the same order), errors and log.
void ExpectAlike (const IFCBase_Model& theModel, bool theThrows = false)
{
  const Outcome aSerial = BuildOnce (theModel, false, 0);
  EXPECT_EQ (aSerial.Threw, theThrows);
  for (const std::size_t aPieceEntries : {std::size_t (0), std::size_t (7), std::size_t (97)}) {
    SCOPED_TRACE (aPieceEntries);
    const Outcome aParallel = BuildOnce (theModel, true, aPieceEntries);
    EXPECT_EQ (aParallel.Threw, aSerial.Threw);
    EXPECT_TRUE (aParallel.Index == aSerial.Index) << aParallel.Index.substr (0, 2000) << "\n----\n"
                                                   << aSerial.Index.substr (0, 2000);
    EXPECT_EQ (aParallel.Errors, aSerial.Errors);
    EXPECT_EQ (aParallel.Log, aSerial.Log);
  }
}

// Small files cut into many pieces: relations named before and after what they name, an
// over-deep chain of boolean results (cut at the depth limit, logged once) with a styled
// item below the cut and one above it, a project whose world system fails between two
// voidings without opening (the first is reported, then the failure leaves Build), and
// instance numbers far apart.
TEST (IFCModelG_StructuredModelParallel, SameIndexAsOneWalk)
{
  std::ostringstream aDeep;
  aDeep << "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
           "#3=IFCSPHERE(#2,1.);\n#4=IFCSTYLEDITEM(#3,(),'below');\n#5=IFCSTYLEDITEM(#6,(),'above');\n";
  for (int i = 0; i < 2500; ++i) {
    aDeep << "#" << 6 + i << "=IFCBOOLEANRESULT(.UNION.,#" << (i + 1 < 2500 ? 7 + i : 3) << ",#3);\n";
  }
  aDeep << "#9000=IFCSTYLEDITEM(#3000,(),'deep');\n";
  const std::string THE_FAILING =
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCDIRECTION((0.,0.,1.));\n"
    "#3=IFCAXIS2PLACEMENT3D(#1,#2,#2);\n#4=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#3,$);\n"
    "#5=IFCWALL('w1',$,'W1',$,$,$,$,$,$);\n#6=IFCRELVOIDSELEMENT('v1',$,$,$,#5,$);\n"
    "#7=IFCPROJECT('p',$,'P',$,$,$,$,(#4),$);\n#8=IFCRELVOIDSELEMENT('v2',$,$,$,#5,$);\n";
  const struct
  {
    const char* Name;
    std::string Data;
    bool Throws;
  } THE_CASES[] = {
    {"structure", THE_STRUCTURE, false},
    {"deep", aDeep.str(), false},
    {"failing", THE_FAILING, true},
    // Instance numbers far apart (a sparse index; numbers beyond the dense bit table).
    {"sparse", std::string (THE_STRUCTURE) + "#90000000=IFCWALL('w9',$,'Far',$,$,$,$,$,$);\n"
                                 "#90000001=IFCRELDEFINESBYPROPERTIES('dp9',$,$,$,(#90000000,#21),#81);\n"
                                 "#90000002=IFCRELVOIDSELEMENT('v9',$,$,$,#90000000,$);\n", false},
  };
  for (const auto& aCase : THE_CASES) {
    SCOPED_TRACE (aCase.Name);
    Indexed aFile (std::string ("parallel_") + aCase.Name + ".ifc", aCase.Data);
    ExpectAlike (*aFile.Reader->EntityModel(), aCase.Throws);
    if (std::string (aCase.Name) == "sparse") {
      EXPECT_FALSE (aFile.Reader->EntityModel()->Entities().IsDense());
    }
    if (std::string (aCase.Name) == "deep") {
      EXPECT_EQ (BuildOnce (*aFile.Reader->EntityModel(), true, 7).Log.size(), 1u);
    }
  }
}

// The corpus and duplex.ifc ten times over.
TEST (IFCModelG_StructuredModelParallel, CorpusAndDuplexTenfold)
{
  MIROL_REQUIRE_SHARED();
  std::vector<std::string> aFiles;
  for (const auto& anEntry : std::filesystem::directory_iterator (MIROL_CORPUS_DIR)) {
    if (anEntry.path().extension() == ".ifc") {
      aFiles.push_back (anEntry.path().string());
    }
  }
  std::sort (aFiles.begin(), aFiles.end());
  const std::string aBig = Base_BigDuplexFile (std::filesystem::path (MIROL_BINARY_DIR) / "test-output",
                                               "structured-model-duplex-x10.ifc", 10);
  ASSERT_FALSE (aBig.empty());
  aFiles.push_back (aBig);
  for (const std::string& aPath : aFiles) {
    SCOPED_TRACE (aPath);
    IFC_Reader aReader;
    ASSERT_TRUE (aReader.ReadFile (Base_UTF16String (aPath)));
    ExpectAlike (*aReader.EntityModel());
  }
}

}
