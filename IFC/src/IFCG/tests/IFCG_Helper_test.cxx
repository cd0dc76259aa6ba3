// Unit factors, colours, the material finder and the representation tests.

#include <IFCG_ColorConverter.hxx>
#include <IFCG_Helper.hxx>
#include <IFCG_MaterialFinder.hxx>
#include <IFCG_UnitConverter.hxx>

#include <IFCBase_Model.hxx>
#include <IFCSchema_IfcIndexedColourMap.hxx>
#include <IFCSchema_IfcMaterialSelect.hxx>
#include <IFCSchema_IfcProductRepresentation.hxx>
#include <IFCSchema_IfcRepresentation.hxx>
#include <IFCSchema_IfcStyledItem.hxx>
#include <IFCSchema_IfcUnit.hxx>
#include <IFC_Reader.hxx>
#include <ModelData_Color.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace mirol;
using namespace mirol::internal;

//! Reads theData (DATA section records) as an IFC4 file.
std::unique_ptr<IFC_Reader> ReadData (const std::string& theName, const std::string& theData)
{
  // The build tree is used so that test runs leave nothing in the sources. create_directories does
  // not fail when the directory is already there, so tests may run in any order.
  const std::filesystem::path aDir = std::filesystem::path (MIROL_BINARY_DIR) / "IFCG_tests";
  std::filesystem::create_directories (aDir);
  // The process id keeps test programs that run at the same time from writing over each other's
  // file; theName separates the calls within one process.
  const std::filesystem::path aPath = aDir / (theName + "-" + std::to_string (::getpid()) + ".ifc");
  {
    // The inner block closes and flushes the stream before ReadFile opens the path. Without it the
    // reader could meet a file that is cut short.
    std::ofstream aFile (aPath, std::ios::binary | std::ios::trunc);
    // theData goes in unchanged right before ENDSEC, so each record must bring its own semicolon
    // and line end.
    aFile << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
             "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n" << theData << "ENDSEC;\nEND-ISO-10303-21;\n";
  }
  std::unique_ptr<IFC_Reader> aReader (new IFC_Reader());
  // An ASSERT macro cannot stand in a function that returns a value, so a failed read is only
  // recorded here and the reader is still handed back.
  EXPECT_TRUE (aReader->ReadFile (Base_UTF16String (aPath.string())));
  // The file goes as soon as it has been read; from here on the tests work on the reader's entity
  // model alone.
  std::filesystem::remove (aPath);
  return aReader;
}

// Looks up a record by its number, the n of "#n". A number that is not in the model gives a null
// handle, which EntityAs turns into an exception; callers that dereference the result directly
// must ask for a record that exists.
P21Schema_EntityHandle Entity (const IFC_Reader& theReader, std::uint64_t theRank)
{
  const auto& anIndex = theReader.EntityModel()->Entities();
  const auto anIter = anIndex.find (theRank);
  return anIter == anIndex.end() ? P21Schema_EntityHandle() : anIter->Entity;
}

// Returns record theRank as a T. A dynamic_cast of a null pointer is null too, so a missing record
// and one of another class both end in the exception, which gtest reports as a failure of the
// running test. The reference does not keep the entity alive: use it only while theReader exists.
template <class T>
const T& EntityAs (const IFC_Reader& theReader, std::uint64_t theRank)
{
  const T* anEntity = dynamic_cast<const T*> (Entity (theReader, theRank).get());
  if (!anEntity) {
    throw std::runtime_error ("#" + std::to_string (theRank) + " is missing or of another class");
  }
  return *anEntity;
}

// The case table addresses these records by number, and they refer to each other by number, so
// renumbering one means changing both. Order within the section does not matter: #31 names #32
// before it is defined. The two also form the loop that the end of the test walks.
const char THE_UNITS[] =
  "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
  "#2=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
  "#3=IFCSIUNIT(*,.LENGTHUNIT.,.CENTI.,.METRE.);\n"
  "#4=IFCSIUNIT(*,.AREAUNIT.,.MILLI.,.SQUARE_METRE.);\n"
  "#5=IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.);\n"
  "#6=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
  "#7=IFCSIUNIT(*,.TIMEUNIT.,$,.SECOND.);\n"
  "#8=IFCSIUNIT(*,.MASSUNIT.,.KILO.,.GRAM.);\n"
  "#9=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
  "#10=IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(0.01745),#6);\n"
  "#11=IFCCONVERSIONBASEDUNIT(#9,.PLANEANGLEUNIT.,'DEGREE',#10);\n"
  "#12=IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(0.015707963267949),#6);\n"
  "#13=IFCCONVERSIONBASEDUNIT(#9,.PLANEANGLEUNIT.,'GRAD',#12);\n"
  "#14=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3),#2);\n"
  "#15=IFCCONVERSIONBASEDUNIT(#9,.LENGTHUNIT.,'FOOT',#14);\n"
  "#16=IFCDERIVEDUNITELEMENT(#2,1);\n"
  "#17=IFCDERIVEDUNITELEMENT(#7,-1);\n"
  "#18=IFCDERIVEDUNIT((#16,#17),.LINEARVELOCITYUNIT.,$);\n"
  "#19=IFCMEASUREWITHUNIT(IFCCOUNTMEASURE(2.),#2);\n"
  "#20=IFCCONVERSIONBASEDUNIT(#9,.LENGTHUNIT.,'PAIR',#19);\n"
  "#21=IFCMEASUREWITHUNIT(IFCLABEL('two'),#2);\n"
  "#22=IFCCONVERSIONBASEDUNIT(#9,.LENGTHUNIT.,'WORD',#21);\n"
  "#23=IFCMEASUREWITHUNIT(IFCINTEGER(3),#2);\n"
  "#24=IFCCONVERSIONBASEDUNIT(#9,.LENGTHUNIT.,'YARD',#23);\n"
  "#25=IFCCONVERSIONBASEDUNIT(#9,.LENGTHUNIT.,'BARE',$);\n"
  "#26=IFCMEASUREWITHUNIT(IFCRATIOMEASURE(0.0174533),#6);\n"
  "#27=IFCCONVERSIONBASEDUNIT(#9,.LENGTHUNIT.,'NEARDEGREE',#26);\n"
  "#28=IFCSIUNIT(*,.THERMODYNAMICTEMPERATUREUNIT.,$,.DEGREE_CELSIUS.);\n"
  "#29=IFCSIUNIT(*,.FORCEUNIT.,.KILO.,.NEWTON.);\n"
  "#30=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
  "#31=IFCMEASUREWITHUNIT(IFCREAL(2.),#32);\n"
  "#32=IFCCONVERSIONBASEDUNIT(#9,.LENGTHUNIT.,'LOOP',#31);\n"
  "#33=IFCDERIVEDUNITELEMENT(#8,1);\n"
  "#34=IFCDERIVEDUNITELEMENT(#5,-1);\n"
  "#35=IFCDERIVEDUNIT((#33,#34),.MASSDENSITYUNIT.,$);\n";

}

TEST (IFCG_Helper, UnitCodesAndFactors)
{
  const std::unique_ptr<IFC_Reader> aReader = ReadData ("units", THE_UNITS);
  // Lengths are expected in millimetres, so METRE gives 1000 and a cubic metre 1000 * 1000 * 1000
  // = 1e9. A conversion based unit multiplies its number by the factor of the unit it refers to:
  // #15 gives 0.3 * 1000 = 300. A derived unit combines its elements by exponent: #35 gives 1000 /
  // 1e9 = 1e-6. Snapping to the degree does not depend on the kind of unit, as #27 is declared a
  // length; GRAD is about 0.0017 away from a degree, outside that range, and still reads as one
  // because it is a plane angle.
  const struct
  {
    std::uint64_t Rank;
    std::uint64_t Code;
    double Factor;
  } aCases[] = {
    {1, 271, 1.0},                  // MILLI METRE
    {2, 271, 1000.0},               // METRE
    {3, 271, 10.0},                 // CENTI METRE
    {4, 258, 1.0},                  // MILLI SQUARE_METRE
    {5, 284, 1e9},                  // CUBIC_METRE
    {6, 277, 1.0},                  // RADIAN
    {7, 285, 1.0},                  // SECOND: not classified
    {8, 276, 1000.0},               // KILO GRAM
    {9, 285, 1.0},                  // not a unit
    {11, 277, 0.0174532925199432},  // DEGREE, whatever its factor
    {13, 277, 0.0174532925199432},  // GRAD reads as a degree
    {15, 271, 300.0},               // 0.3 of a METRE
    {18, 512 + 15, 1000.0},         // METRE / SECOND
    {20, 271, 2000.0},              // a count measure still holds a number
    {22, 271, 1.0},                 // a label holds none: as if there were no factor
    {24, 271, 3000.0},              // an integer
    {25, 271, 1.0},                 // no conversion factor
    {27, 271, 0.0174532925199432},  // within 0.001 of a degree: snapped
    {28, 282, 1.0},                 // DEGREE_CELSIUS
    {29, 285, 1.0},                 // KILO NEWTON: not classified, no prefix
    {35, 512 + 17, 1e-6},           // KILO GRAM / CUBIC_METRE
  };
  for (const auto& aCase : aCases) {
    // A new converter for each case, so that no code or factor is carried over from the unit
    // before.
    UnitConverter aConverter;
    Entity (*aReader, aCase.Rank)->Accept (aConverter, true);
    EXPECT_EQ (aConverter.Code(), aCase.Code) << "#" << aCase.Rank;
    EXPECT_DOUBLE_EQ (aConverter.Factor(), aCase.Factor) << "#" << aCase.Rank;

    // The helper has to give the same pair as the visitor used directly, for entities that are no
    // unit as well.
    const auto aPair = IFCG_Helper::ExtractUnitAndUnitCoef (IFCSchema_IfcUnit (Entity (*aReader, aCase.Rank)));
    EXPECT_EQ (aPair.first.Value, aCase.Code) << "#" << aCase.Rank;
    EXPECT_DOUBLE_EQ (aPair.second, aCase.Factor) << "#" << aCase.Rank;
  }
  // The degree is the constant as written, not the full-precision quotient.
  UnitConverter aDegree;
  Entity (*aReader, 11)->Accept (aDegree, true);
  // Compares for the very same double, where EXPECT_DOUBLE_EQ in the table allows a few units in
  // the last place. Pi / 180 differs from the constant by about 1e-16.
  EXPECT_EQ (aDegree.Factor(), 0.0174532925199432);

  // A select that holds no entity gives the same answer as an entity that is not a unit: code 285
  // and factor 1, so a caller can multiply by the factor without a check.
  const auto anEmpty = IFCG_Helper::ExtractUnitAndUnitCoef (IFCSchema_IfcUnit());
  EXPECT_EQ (anEmpty.first.Value, 285u);
  EXPECT_EQ (anEmpty.second, 1.0);

  // A conversion factor that refers back to its own unit ends.
  UnitConverter aLoop;
  // #32 takes its factor from #31, whose unit component is #32 again. The code still comes from
  // the unit's own type, LENGTHUNIT.
  Entity (*aReader, 32)->Accept (aLoop, true);
  EXPECT_EQ (aLoop.Code(), 271u);
  // Only a finite value is asked for, since the number depends on where the walk stops. Doubling
  // at every turn without an end would run to infinity or exhaust the stack.
  EXPECT_TRUE (std::isfinite (aLoop.Factor()));
}

namespace {

// Records #1 to #15 build styled items, #20 to #30 indexed colour maps over shared colour lists.
// Several attributes are left out on purpose: #10 has no colour, #5 no transparency and #22 no
// opacity. The case table depends on these gaps and on the order of the styles within each list.
const char THE_STYLES[] =
  "#1=IFCCOLOURRGB($,0.1,0.2,0.3);\n"
  "#2=IFCSURFACESTYLESHADING(#1,0.25);\n"
  "#3=IFCSURFACESTYLE('a',.BOTH.,(#2));\n"
  "#4=IFCCOLOURRGB($,0.7,0.8,0.9);\n"
  "#5=IFCSURFACESTYLERENDERING(#4,$,$,$,$,$,$,$,.NOTDEFINED.);\n"
  "#6=IFCSURFACESTYLE('b',.BOTH.,(#5));\n"
  "#7=IFCSTYLEDITEM($,(#3,#6),$);\n"
  "#8=IFCCURVESTYLE('c',$,$,#1,$);\n"
  "#9=IFCSTYLEDITEM($,(#8),$);\n"
  "#10=IFCSURFACESTYLESHADING($,$);\n"
  "#11=IFCSURFACESTYLE('d',.BOTH.,(#10,#5));\n"
  "#12=IFCSTYLEDITEM($,(#11),$);\n"
  "#13=IFCPRESENTATIONSTYLEASSIGNMENT((#6,#3));\n"
  "#14=IFCSTYLEDITEM($,(#13),$);\n"
  "#15=IFCSTYLEDITEM($,(),$);\n"
  "#20=IFCCOLOURRGBLIST(((1.,0.,0.),(0.,1.,0.),(0.,0.,1.)));\n"
  "#21=IFCINDEXEDCOLOURMAP($,0.5,#20,(2,2,2));\n"
  "#22=IFCINDEXEDCOLOURMAP($,$,#20,(1,2));\n"
  "#23=IFCINDEXEDCOLOURMAP($,$,#20,(0,0));\n"
  "#24=IFCINDEXEDCOLOURMAP($,$,#20,(4));\n"
  "#25=IFCINDEXEDCOLOURMAP($,$,#20,(-1));\n"
  "#26=IFCINDEXEDCOLOURMAP($,$,#20,());\n"
  "#27=IFCCOLOURRGBLIST(((1.,0.),(0.,1.,0.)));\n"
  "#28=IFCINDEXEDCOLOURMAP($,$,#27,(1,1));\n"
  "#29=IFCINDEXEDCOLOURMAP($,$,$,(1));\n"
  "#30=IFCINDEXEDCOLOURMAP($,$,#20,(3));\n";

}

TEST (IFCG_Helper, Colours)
{
  const std::unique_ptr<IFC_Reader> aReader = ReadData ("styles", THE_STYLES);
  // No colour value is negative, so the marker shows whether a search wrote to its output. The
  // cases that find nothing expect it back unchanged.
  const ModelData_Color aMarker (-1.f, -1.f, -1.f, -1.f);
  // The fourth value is opacity. A shading states transparency, so the 0.25 of #2 becomes 1 - 0.25
  // = 0.75, and where none is given, as in #5, the colour is opaque. Styles are taken in list
  // order: #7 lists #3 before #6 and gets the colour of #1, while #14 reaches them the other way
  // round and gets that of #4. A colour map yields a colour only if all its indices are equal;
  // they count from 1, so 2 picks (0, 1, 0) and 3 is the last valid index of #20.
  const struct
  {
    std::uint64_t Rank;
    bool Found;
    ModelData_Color Color;
  } aCases[] = {
    {7, true, ModelData_Color (0.1f, 0.2f, 0.3f, 0.75f)},  // two surface styles: the first one met
    {9, false, aMarker},                                   // a curve style only
    {12, true, ModelData_Color (0.7f, 0.8f, 0.9f, 1.f)},   // a shading without colour is passed over
    {14, true, ModelData_Color (0.7f, 0.8f, 0.9f, 1.f)},   // through a style assignment
    {15, false, aMarker},                                  // no styles
    {21, true, ModelData_Color (0.f, 1.f, 0.f, 0.5f)},     // (2, 2, 2): the second colour
    {22, false, aMarker},                                  // (1, 2)
    {23, false, aMarker},                                  // index 0
    {24, false, aMarker},                                  // beyond the list
    {25, false, aMarker},                                  // negative
    {26, false, aMarker},                                  // no indices
    {28, false, aMarker},                                  // an entry of two values
    {29, false, aMarker},                                  // no colour list
    {30, true, ModelData_Color (0.f, 0.f, 1.f, 1.f)},      // the last entry, opaque
  };
  for (const auto& aCase : aCases) {
    ModelData_Color aColor = aMarker;
    // This handle holds the entity while anItem points into it.
    const P21Schema_EntityHandle anEntity = Entity (*aReader, aCase.Rank);
    bool aFound;
    // The class of the record selects the overload under test. A record that is neither a styled
    // item nor a colour map, or is missing, makes EntityAs throw, so a wrong number in the table
    // cannot pass unnoticed.
    if (const auto* anItem = dynamic_cast<const IFCSchema_IfcStyledItem*> (anEntity.get())) {
      aFound = IFCG_Helper::FindAndConvertColor (*anItem, aColor);
    } else {
      aFound = IFCG_Helper::FindAndConvertColor (EntityAs<IFCSchema_IfcIndexedColourMap> (*aReader, aCase.Rank), aColor);
    }
    EXPECT_EQ (aFound, aCase.Found) << "#" << aCase.Rank;
    // All four values are compared even when nothing was found, which catches a search that fails
    // after it has written part of the colour.
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ (aColor.Value (i), aCase.Color.Value (i)) << "#" << aCase.Rank << " value " << i;
    }
  }
}

TEST (IFCG_Helper, ColourWalkEndsOnCycles)
{
  // A style assignment that lists itself among its styles, then a surface style.
  const std::unique_ptr<IFC_Reader> aReader = ReadData ("stylecycle",
    "#1=IFCPRESENTATIONSTYLEASSIGNMENT((#1,#3));\n"
    "#2=IFCCOLOURRGB($,0.5,0.5,0.5);\n"
    "#3=IFCSURFACESTYLE($,.BOTH.,(#4));\n"
    "#4=IFCSURFACESTYLESHADING(#2,$);\n"
    "#5=IFCSTYLEDITEM($,(#1),$);\n");
  ModelData_Color aColor;
  // Stopping at the repeated #1 is not enough: the walk has to pass over it and go on to #3, the
  // next style in the same list, to reach the grey of #2.
  EXPECT_TRUE (IFCG_Helper::FindAndConvertColor (EntityAs<IFCSchema_IfcStyledItem> (*aReader, 5), aColor));
  EXPECT_FLOAT_EQ (aColor.Value (0), 0.5f);
}

TEST (IFCG_Helper, MaterialFinder)
{
  // The layer set lists #4 (Brick) before #2 (Concrete) although #2 has the lower number, so the
  // result tells list order from record order.
  const std::unique_ptr<IFC_Reader> aReader = ReadData ("materials",
    "#1=IFCMATERIAL('Concrete',$,$);\n"
    "#2=IFCMATERIALLAYER(#1,200.,$,$,$,$,$);\n"
    "#3=IFCMATERIAL('Brick',$,$);\n"
    "#4=IFCMATERIALLAYER(#3,100.,$,$,$,$,$);\n"
    "#5=IFCMATERIALLAYERSET((#4,#2),'Wall',$);\n"
    "#6=IFCMATERIALLAYERSETUSAGE(#5,.AXIS2.,.POSITIVE.,0.,$);\n"
    "#7=IFCMATERIALLAYER($,100.,$,$,$,$,$);\n"
    "#8=IFCMATERIALLAYERSET((#7),'Empty',$);\n");
  {
    MaterialFinder aFinder;
    // The search goes from the usage #6 to its set #5, to the first layer #4 and on to that
    // layer's material #3.
    aFinder.Apply (IFCSchema_IfcMaterialSelect (Entity (*aReader, 6)));
    ASSERT_TRUE (aFinder.Found());
    EXPECT_EQ (aFinder.Material()->Rank(), 3u);
  }
  {
    MaterialFinder aFinder;
    // A material assigned directly is its own answer, with no layers in between.
    aFinder.Apply (IFCSchema_IfcMaterialSelect (Entity (*aReader, 1)));
    ASSERT_TRUE (aFinder.Found());
    EXPECT_EQ (aFinder.Material()->Rank(), 1u);
  }
  // A layer without a material and an empty select both end without a result. Found() is then
  // false and Material() is null, so callers must test one of them before they use the material.
  for (const P21Schema_EntityHandle& anEntity : {Entity (*aReader, 8), P21Schema_EntityHandle()}) {
    MaterialFinder aFinder;
    aFinder.Apply (IFCSchema_IfcMaterialSelect (anEntity));
    EXPECT_FALSE (aFinder.Found());
    EXPECT_FALSE (aFinder.Material());
  }
}

TEST (IFCG_Helper, MappedRepresentations)
{
  // Records #1 to #5 differ only in the representation type, and the product shapes #6 to #8
  // collect them.
  const std::unique_ptr<IFC_Reader> aReader = ReadData ("mapped",
    "#1=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',());\n"
    "#2=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',());\n"
    "#3=IFCSHAPEREPRESENTATION($,'Body','mappedrepresentation',());\n"
    "#4=IFCSHAPEREPRESENTATION($,'Body',$,());\n"
    "#5=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation ',());\n"
    "#6=IFCPRODUCTDEFINITIONSHAPE($,$,(#2,#1));\n"
    "#7=IFCPRODUCTDEFINITIONSHAPE($,$,(#2,#3,#4,#5));\n"
    "#8=IFCPRODUCTDEFINITIONSHAPE($,$,());\n");
  // The type has to match exactly: another case (#3), a missing type (#4) and a trailing blank
  // (#5) all count as not mapped.
  const std::pair<std::uint64_t, bool> aRepresentations[] = {{1, true}, {2, false}, {3, false}, {4, false}, {5, false}};
  for (const auto& aCase : aRepresentations) {
    EXPECT_EQ (IFCG_Helper::IsMappedRepresentation (EntityAs<IFCSchema_IfcRepresentation> (*aReader, aCase.first)),
               aCase.second) << "#" << aCase.first;
  }
  // One mapped representation is enough, wherever it stands: #6 lists it second, after a swept
  // solid. The near misses in #7 and the empty list in #8 give false.
  const std::pair<std::uint64_t, bool> aProducts[] = {{6, true}, {7, false}, {8, false}};
  for (const auto& aCase : aProducts) {
    EXPECT_EQ (IFCG_Helper::HasMappedRepresentation (EntityAs<IFCSchema_IfcProductRepresentation> (*aReader, aCase.first)),
               aCase.second) << "#" << aCase.first;
  }
}
