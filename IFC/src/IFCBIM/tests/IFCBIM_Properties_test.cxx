// Property sets, quantities, type and material properties; property values and measures.

#include "IFCBIM_TestFiles.hxx"

#include <IFCBIM_Context.hxx>
#include <IFCBIM_Converter.hxx>
#include <IFCBIM_PropertyValueConverter.hxx>
#include <IFCBIM_Structure.hxx>

#include <ModelData_BIMGeometryElementImpl.hxx>
#include <ModelData_BIMMaterial.hxx>
#include <ModelData_BIMModel.hxx>
#include <ModelData_BIMSite.hxx>
#include <ModelData_BIMPropertyLibrary.hxx>
#include <ModelData_Box.hxx>
#include <ModelData_Color.hxx>
#include <ModelData_Point.hxx>
#include <ModelData_PropertyTable.hxx>
#include <ModelData_PropertyTableForwarder.hxx>

#include <clocale>
#include <locale>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcbimtest;

//! One entry of a table: its name and its value by kind.
struct Entry
{
  std::string Name;
  // The four alternatives keep the kind of a property apart from its value: the int 1, the long
  // long 1 and the double 1.0 are three different entries.
  std::variant<int, long long, double, std::string> Value;
};

//! The entries of theTable, in order: boxes, points and times as the texts "box", "point"
//! and "time", floats as doubles.
std::vector<Entry> EntriesOf (const ModelData_PropertyTable& theTable)
{
  // The caller's order checks rest on this vector: entries are appended as the walk gives them,
  // without sorting and without merging equal names.
  std::vector<Entry> anEntries;
  ModelData_ForEachProperty (theTable, [&anEntries] (const Base_UTF16String& theName, const auto& theValue) {
    using T = std::decay_t<decltype (theValue)>;
    // The 0 only gives the variant a start value, the int alternative; one of the branches below
    // replaces it for each property.
    Entry anEntry {theName.ToUTF8().c_str(), 0};
    // The branches must be chosen at compile time: the lambda is instantiated for each value type,
    // and the plain assignment in the last branch would not compile for a box or a point, which
    // the variant cannot hold.
    if constexpr (std::is_same_v<T, ModelData_Box>) {
      anEntry.Value = std::string ("box");
    } else if constexpr (std::is_same_v<T, ModelData_Point>) {
      anEntry.Value = std::string ("point");
    } else if constexpr (std::is_same_v<T, ModelData_PropertyTable::TimeType>) {
      anEntry.Value = std::string ("time");
    } else if constexpr (std::is_same_v<T, Base_UTF16String>) {
      anEntry.Value = std::string (theValue.ToUTF8().c_str());
    } else if constexpr (std::is_same_v<T, float>) {
      anEntry.Value = static_cast<double> (theValue);
    } else {
      // Only int, long long and double are left here. Each matches an alternative exactly, so the
      // value enters the variant without conversion and its index tells the original kind.
      anEntry.Value = theValue;
    }
    anEntries.push_back (std::move (anEntry));
  });
  return anEntries;
}

std::vector<ModelData_PropertyTable> TablesOf (const ModelData_BIMPropertyLibrary& theLibrary)
{
  // The iterator type has to be named, since ItemsOf can deduce only the library type from its
  // argument.
  return ItemsOf<ModelData_PropertyTable, ModelData_BIMPropertyLibrary::PropertyTableIterator> (theLibrary);
}

// Compares by position, so a missing, extra or reordered entry fails. Values are compared exactly,
// doubles included: expected numbers must be the very result of the unit conversion, with no
// tolerance.
void ExpectEntries (const std::vector<Entry>& theActual, const std::vector<Entry>& theExpected)
{
  // A difference in size leaves this function at once, which keeps the indexing below within both
  // vectors. It does not stop the calling test, which goes on with its next statement.
  ASSERT_EQ (theActual.size(), theExpected.size());
  for (std::size_t i = 0; i < theExpected.size(); ++i) {
    SCOPED_TRACE (theExpected[i].Name);
    EXPECT_EQ (theActual[i].Name, theExpected[i].Name);
    // The comparison of the variants below is already false when the kinds differ. Checking the
    // index on its own shows whether a failure comes from the kind, such as int against double, or
    // from the value.
    EXPECT_EQ (theActual[i].Value.index(), theExpected[i].Value.index());
    EXPECT_TRUE (theActual[i].Value == theExpected[i].Value);
  }
}

//! The conversion up to and including the property walk.
struct Converted
{
  // Runs the steps in the order their arguments need: the context and the structure are filled
  // first, the links then work on that structure, and the property walk takes both. theParallel
  // reaches the property walk alone, so two conversions that differ in it have the earlier steps
  // in common.
  explicit Converted (const std::string& thePath, bool theParallel = false) : Reader (Read (thePath))
  {
    const IFCBase_Model& aModel = *Reader->EntityModel();
    IFCBIM_Converter::ConvertContext (aModel, Context);
    IFCBIM_Converter::ConvertStructure (aModel, Structure, false);
    IFCBIM_Converter::ConvertLinks (aModel, Structure);
    IFCBIM_Converter::ConvertProperties (aModel, Structure, Context, theParallel);
  }

  std::vector<ModelData_PropertyTable> Tables (std::uint64_t theRank) const
  {
    // EntityOf throws when the file has no entity of that number, so a wrong number in a test
    // shows as an exception rather than as an empty list.
    return TablesOf (Structure.Element (EntityOf (*Reader, theRank)).Properties());
  }

  // Declared first, so it is built before and destroyed after the other two. The maps in Structure
  // are keyed by entities of this reader's model, which therefore has to outlive them.
  std::unique_ptr<IFC_Reader> Reader;
  IFCBIM_Context Context;
  IFCBIM_Structure Structure;
};

// A project in metres and square metres, no plane-angle unit; walls #30 to #33.
const char THE_PROJECT[] =
  "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
  "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
  "#3=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,$);\n"
  "#10=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
  "#11=IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.);\n"
  "#12=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
  "#13=IFCMONETARYUNIT('EUR');\n"
  "#14=IFCUNITASSIGNMENT((#10,#11));\n"
  "#20=IFCPROJECT('p',$,'P',$,$,$,$,(#3),#14);\n"
  "#30=IFCWALL('w1',$,'W1',$,$,$,$,$,$);\n"
  "#31=IFCWALL('w2',$,'W2',$,$,$,$,$,$);\n"
  "#32=IFCWALL('w3',$,'W3',$,$,$,$,$,$);\n"
  "#33=IFCWALL('w4',$,'W4',$,$,$,$,$,$);\n";

// Set #61 is reached through two relationships, #80 for walls #30 to #32 and #81 for #33. Wall #30
// also gets #63 and the quantities #75. Property #60 lists itself among its parts, and #53, #55,
// #56 and #57 are also held by complex properties, which tests the name prefixes.
const char THE_VALUES[] =
  "#40=IFCPROPERTYSINGLEVALUE('Width',$,IFCPOSITIVELENGTHMEASURE(0.25),$);\n"
  "#41=IFCPROPERTYSINGLEVALUE('WidthMm',$,IFCPOSITIVELENGTHMEASURE(0.25),#12);\n"
  "#42=IFCPROPERTYSINGLEVALUE('Angle',$,IFCPLANEANGLEMEASURE(90.),$);\n"
  "#43=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.T.),$);\n"
  "#44=IFCPROPERTYSINGLEVALUE('Loadbearing',$,IFCLOGICAL(.U.),$);\n"
  "#45=IFCPROPERTYSINGLEVALUE('Count',$,IFCINTEGER(-3),$);\n"
  "#46=IFCPROPERTYENUMERATEDVALUE('Kind',$,(IFCLABEL('A'),IFCLABEL('B')),$);\n"
  "#47=IFCPROPERTYLISTVALUE('Lengths',$,(IFCLENGTHMEASURE(0.001),IFCLENGTHMEASURE(0.002)),#12);\n"
  "#48=IFCPROPERTYSINGLEVALUE('Cost',$,IFCMONETARYMEASURE(5.),$);\n"
  "#49=IFCPROPERTYSINGLEVALUE('Priced',$,IFCLENGTHMEASURE(3.),#13);\n"
  "#50=IFCPROPERTYSINGLEVALUE('Stamp',$,IFCTIMESTAMP(1700000000),$);\n"
  "#51=IFCPROPERTYSINGLEVALUE('Empty',$,$,$);\n"
  "#52=IFCPROPERTYSINGLEVALUE('Mass',$,IFCMASSPERLENGTHMEASURE(7.5),$);\n"
  "#53=IFCPROPERTYSINGLEVALUE('Depth',$,IFCLENGTHMEASURE(0.1),$);\n"
  "#54=IFCCOMPLEXPROPERTY('Frame',$,'Usage',(#53));\n"
  "#55=IFCPROPERTYSINGLEVALUE('InnerValue',$,IFCLABEL('x'),$);\n"
  "#56=IFCCOMPLEXPROPERTY('Inner',$,'Usage',(#55));\n"
  "#57=IFCPROPERTYSINGLEVALUE('Tail',$,IFCTEXT('t'),$);\n"
  "#58=IFCCOMPLEXPROPERTY('Outer',$,'Usage',(#56,#57));\n"
  "#59=IFCPROPERTYSINGLEVALUE('Last',$,IFCIDENTIFIER('id'),$);\n"
  "#60=IFCCOMPLEXPROPERTY('Loop',$,'Usage',(#60,#59));\n"
  "#61=IFCPROPERTYSET('s1',$,'Pset_Values',$,(#40,#41,#42,#43,#44,#45,#46,#47,#48,#49,#50,#51,#52,#54,#58,#59,#60,#57));\n"
  "#62=IFCPROPERTYBOUNDEDVALUE('Range',$,IFCREAL(2.),IFCREAL(1.),$,$);\n"
  "#63=IFCPROPERTYSET('s2',$,'OnlyBounded',$,(#62));\n"
  "#70=IFCQUANTITYCOUNT('Count',$,$,4.,$);\n"
  "#71=IFCQUANTITYAREA('Area',$,$,2.,$);\n"
  "#72=IFCQUANTITYLENGTH('Length',$,#12,5.,$);\n"
  "#73=IFCQUANTITYVOLUME('Volume',$,$,1.5,$);\n"
  "#74=IFCQUANTITYWEIGHT('Weight',$,$,3.,$);\n"
  "#75=IFCELEMENTQUANTITY('q',$,'Qto',$,$,(#70,#71,#72,#73,#74));\n"
  "#80=IFCRELDEFINESBYPROPERTIES('r1',$,$,$,(#30,#31,#32),#61);\n"
  "#81=IFCRELDEFINESBYPROPERTIES('r2',$,$,$,(#33),#61);\n"
  "#82=IFCRELDEFINESBYPROPERTIES('r3',$,$,$,(#30),#63);\n"
  "#83=IFCRELDEFINESBYPROPERTIES('r4',$,$,$,(#30),#75);\n";

// Set #91 reaches type #90 through the type's own list and type #93 through relationship #94.
// Material #100 has two styled representations, grey #107 before red #112, while #114 has only the
// red one. The only property given to #114 is #51, which has no value.
const char THE_TYPES_AND_MATERIALS[] =
  "#90=IFCWALLTYPE('t1',$,'Listing',$,$,(#91),$,$,$,.STANDARD.);\n"
  "#91=IFCPROPERTYSET('s4',$,'Pset_Type',$,(#92));\n"
  "#92=IFCPROPERTYSINGLEVALUE('Fire',$,IFCLABEL('F90'),$);\n"
  "#93=IFCWALLTYPE('t2',$,'Related',$,$,$,$,$,$,.STANDARD.);\n"
  "#94=IFCRELDEFINESBYPROPERTIES('r5',$,$,$,(#93),#91);\n"
  "#100=IFCMATERIAL('Brick',$,$);\n"
  "#101=IFCMATERIALPROPERTIES($,$,(#102),#100);\n"
  "#102=IFCPROPERTYSINGLEVALUE('Density',$,IFCMASSDENSITYMEASURE(1800.),$);\n"
  "#103=IFCCOLOURRGB($,0.5,0.5,0.5);\n"
  "#104=IFCSURFACESTYLESHADING(#103,$);\n"
  "#105=IFCSURFACESTYLE($,.BOTH.,(#104));\n"
  "#106=IFCSTYLEDITEM($,(#105),$);\n"
  "#107=IFCSTYLEDREPRESENTATION(#3,'Style','Material',(#106));\n"
  "#108=IFCCOLOURRGB($,1.,0.,0.);\n"
  "#109=IFCSURFACESTYLESHADING(#108,$);\n"
  "#110=IFCSURFACESTYLE($,.BOTH.,(#109));\n"
  "#111=IFCSTYLEDITEM($,(#110),$);\n"
  "#112=IFCSTYLEDREPRESENTATION(#3,'Style','Material',(#111));\n"
  "#113=IFCMATERIALDEFINITIONREPRESENTATION($,$,(#107,#112),#100);\n"
  "#114=IFCMATERIAL('Plain',$,$);\n"
  "#115=IFCMATERIALDEFINITIONREPRESENTATION($,$,(#112),#114);\n"
  "#116=IFCMATERIALPROPERTIES('Named',$,(#51),#114);\n";

}

TEST (IFCBIM_Properties, ValuesAndMeasures)
{
  // The strings are one DATA section cut in two: THE_VALUES refers to the walls and units of
  // THE_PROJECT, and its numbers start above those used there, so the two can simply be joined.
  const Converted aConverted (WriteIFC ("properties_values.ifc", "IFC4", std::string (THE_PROJECT) + THE_VALUES));
  const std::vector<ModelData_PropertyTable> aTables = aConverted.Tables (30);
  // The set with only a bounded value (not read) gives no table.
  ASSERT_EQ (aTables.size(), 2u);
  EXPECT_EQ (aTables[0].Name(), Base_UTF16String ("Pset_Values"));
  // The set lists 18 properties and 16 entries are expected: Cost, Stamp and Empty give none, and
  // Outer gives two. Lengths without a unit of their own follow the project's metre and come out
  // in millimetres, as in 0.25 * 1000 = 250 for Width and 0.1 * 1000 = 100 for Frame.Depth.
  ExpectEntries (EntriesOf (aTables[0]),
                 {
                   {"Width", 250.0},                        // 0.25 m
                   {"WidthMm", 0.25},                       // its own unit, MILLI METRE
                   {"Angle", 1.5707963267948966},           // 90 degrees, no plane-angle unit
                   {"IsExternal", 1},                       // a boolean as the int 1
                   {"Loadbearing", std::string ("Unknown")},
                   {"Count", -3LL},
                   {"Kind", std::string ("( A, B )")},
                   {"Lengths", std::string ("( 1.000000, 2.000000 )")}, // the list's unit is not used
                   {"Priced", 3.0},                         // a unit that was not read: factor 1
                   {"Mass", 7.5},                           // no mass-per-length unit
                   {"Frame.Depth", 100.0},
                   {"Inner.InnerValue", std::string ("x")}, // the nested property's name alone
                   {"Outer.Tail", std::string ("t")},       // the outer prefix restored after it
                   {"Last", std::string ("id")},            // no prefix after the complex property
                   {"Loop.Last", std::string ("id")},       // the property holding itself ends there
                   {"Tail", std::string ("t")},
                 });
  EXPECT_EQ (aTables[1].Name(), Base_UTF16String ("Qto"));
  // The area follows the project unit, 2 * 1000 * 1000 = 2.0e6. The length has the unit #12,
  // millimetres, and stays 5. The project assigns no unit for volume or weight, so these numbers
  // are unchanged. The count is a double here, unlike the long long of an IFCINTEGER.
  ExpectEntries (EntriesOf (aTables[1]),
                 {{"Count", 4.0}, {"Area", 2.0e6}, {"Length", 5.0}, {"Volume", 1.5}, {"Weight", 3.0}});
}

TEST (IFCBIM_Properties, SharedTablesTypesAndMaterials)
{
  // Both ways of making the tables must meet the same expectations. The file is written and
  // converted anew for each, so no table is carried over from one pass to the next.
  for (const bool isParallel : {false, true}) {
    SCOPED_TRACE (isParallel ? "tables made first on all cores" : "tables made on first use");
    const Converted aConverted (
      WriteIFC ("properties_shared.ifc", "IFC4", std::string (THE_PROJECT) + THE_VALUES + THE_TYPES_AND_MATERIALS),
      isParallel);
    // One table for the set, in the four walls of two relationships.
    const ModelData_PropertyTable aShared = aConverted.Tables (30).at (0);
    for (std::uint64_t aWall : {31, 32, 33}) {
      const std::vector<ModelData_PropertyTable> aTables = aConverted.Tables (aWall);
      // Walls #31 to #33 are each in one relationship, to #61, and so have one table. Wall #30 has
      // more, and its first is compared, the one that comes from #80.
      ASSERT_EQ (aTables.size(), 1u) << aWall;
      EXPECT_TRUE (aTables[0] == aShared) << aWall;
    }
    // The listing type's HasPropertySets and the related type share the set's table.
    const ModelData_BIMGeometryElement aListing = aConverted.Structure.Prototype (EntityOf (*aConverted.Reader, 90));
    const ModelData_BIMGeometryElement aRelated = aConverted.Structure.Prototype (EntityOf (*aConverted.Reader, 93));
    const std::vector<ModelData_PropertyTable> aListingTables = TablesOf (aListing.Properties());
    const std::vector<ModelData_PropertyTable> aRelatedTables = TablesOf (aRelated.Properties());
    ASSERT_EQ (aListingTables.size(), 1u);
    ASSERT_EQ (aRelatedTables.size(), 1u);
    // Comparing the tables themselves checks the sharing. Equal names and entries alone would also
    // be found in two separate copies.
    EXPECT_TRUE (aListingTables[0] == aRelatedTables[0]);
    EXPECT_EQ (aListingTables[0].Name(), Base_UTF16String ("Pset_Type"));
    ExpectEntries (EntriesOf (aListingTables[0]), {{"Fire", std::string ("F90")}});

    // Material properties (unnamed: the empty name) and the colour of the first representation.
    const ModelData_BIMMaterial aBrick = aConverted.Structure.Material (EntityOf (*aConverted.Reader, 100));
    const std::vector<ModelData_PropertyTable> aBrickTables = TablesOf (aBrick.Properties());
    ASSERT_EQ (aBrickTables.size(), 1u);
    EXPECT_TRUE (aBrickTables[0].Name().IsEmpty());
    // An empty name must not be taken for a missing table, so both are checked: the name is empty
    // and the table is still a real one.
    EXPECT_FALSE (aBrickTables[0].IsNull());
    // The project assigns no unit for mass density, so 1800 is kept as written.
    ExpectEntries (EntriesOf (aBrickTables[0]), {{"Density", 1800.0}});
    ModelData_Color aColor;
    ASSERT_TRUE (aBrick.Appearance().ToColor (aColor));
    // Grey comes from #107, the first of the two representations in #113; red would mean that the
    // second had won. The alpha of 1 belongs to a shading without a transparency value.
    EXPECT_EQ (aColor, ModelData_Color (0.5f, 0.5f, 0.5f, 1.f));
    // A material whose properties give no entry has no table; equal colours share one appearance.
    const ModelData_BIMMaterial aPlain = aConverted.Structure.Material (EntityOf (*aConverted.Reader, 114));
    // The material does have a properties entity, #116, but its single property #51 has no value,
    // so no table may be left behind for it.
    EXPECT_EQ (aPlain.Properties().NumberOfTables(), 0u);
    // aColor still holds the grey of the first material, so the conversion has to succeed before
    // the next comparison means anything.
    ASSERT_TRUE (aPlain.Appearance().ToColor (aColor));
    EXPECT_EQ (aColor, ModelData_Color (1.f, 0.f, 0.f, 1.f));
  }
}

TEST (IFCBIM_Properties, CorpusTablesAreTheSameMadeOnAllCores)
{
  // The duplex file: hundreds of sets, many shared; the tables of every object and
  // prototype, their order, entries and sharing are those of the tables made on first use.
  const std::string aPath = std::string (MIROL_CORPUS_DIR "/") + "duplex.ifc";
  // Each conversion reads the file with its own reader, so the two have no entity or table in
  // common. Across them tables are compared by name and entries; identity is compared only within
  // one conversion.
  const Converted aSerial (aPath, false);
  const Converted aParallel (aPath, true);
  // Counterpart tables, serial first, gathered over elements and prototypes alike, so the check at
  // the end also covers a table shared between the two groups.
  std::vector<std::pair<ModelData_PropertyTable, ModelData_PropertyTable>> aPairs;
  const auto aCompare = [&aPairs] (const ModelData_BIMPropertyLibrary& theSerial,
                                   const ModelData_BIMPropertyLibrary& theParallel, std::size_t theIndex) {
    const std::vector<ModelData_PropertyTable> aSerialTables = TablesOf (theSerial);
    const std::vector<ModelData_PropertyTable> aParallelTables = TablesOf (theParallel);
    // Leaves only the lambda when it fails: the object given by theIndex then adds no pairs, and
    // the loops go on with the next one.
    ASSERT_EQ (aSerialTables.size(), aParallelTables.size()) << theIndex;
    for (std::size_t i = 0; i < aSerialTables.size(); ++i) {
      EXPECT_EQ (aSerialTables[i].Name(), aParallelTables[i].Name()) << theIndex;
      ExpectEntries (EntriesOf (aParallelTables[i]), EntriesOf (aSerialTables[i]));
      aPairs.emplace_back (aSerialTables[i], aParallelTables[i]);
    }
  };
  // The loop below uses one index for both conversions, so a difference in size has to end the
  // test here. Elements are matched by position, which makes their order part of the check.
  ASSERT_EQ (aSerial.Structure.Elements.Size(), aParallel.Structure.Elements.Size());
  for (std::size_t i = 0; i < aSerial.Structure.Elements.Size(); ++i) {
    aCompare (aSerial.Structure.Elements.Items()[i].second.Object.Properties(),
              aParallel.Structure.Elements.Items()[i].second.Object.Properties(), i);
  }
  ASSERT_EQ (aSerial.Structure.Prototypes.Size(), aParallel.Structure.Prototypes.Size());
  for (std::size_t i = 0; i < aSerial.Structure.Prototypes.Size(); ++i) {
    aCompare (aSerial.Structure.Prototypes.Items()[i].second.Properties(),
              aParallel.Structure.Prototypes.Items()[i].second.Properties(), i);
  }
  // Keeps the test from passing on nothing: with no tables found, each loop here would succeed
  // without comparing anything.
  EXPECT_GT (aPairs.size(), 500u);
  // Shared alike: two tables are one object in one conversion exactly when they are in the other.
  for (std::size_t i = 0; i < aPairs.size(); i += 7) {
    // The outer index moves in steps of 7 to limit the quadratic cost, while this one takes every
    // later pair. For 500 pairs that is about 18,000 comparisons instead of 124,750.
    for (std::size_t j = i + 1; j < aPairs.size(); ++j) {
      EXPECT_EQ (aPairs[i].first == aPairs[j].first, aPairs[i].second == aPairs[j].second) << i << " " << j;
    }
  }
}

TEST (IFCBIM_Properties, ListTextWhateverTheLocale)
{
  // Mixes the kinds a list may hold: the doubles are written with six decimals, the integer
  // without any, and true as 1.
  const PropertyValue aValues[] = {PropertyValue (1.0), PropertyValue (2.0), PropertyValue (-0.5),
                                   PropertyValue (std::int64_t (-7)), PropertyValue (true)};
  const std::string anExpected = "( 1.000000, 2.000000, -0.500000, -7, 1 )";
  // Builds the text from an empty list at each call, so the same lambda can be run again under
  // another locale. AppendListValue writes the opening bracket and the separators itself; the
  // closing bracket is left to the caller.
  auto aText = [&]() {
    Base_UTF16String aList;
    for (const PropertyValue& aValue : aValues) {
      AppendListValue (aList, aValue);
    }
    aList.Append (Base_UTF16String (" )"));
    return std::string (aList.ToUTF8().c_str());
  };
  EXPECT_EQ (aText(), anExpected);

  // With a null pointer setlocale only reports the current locale. The result is copied into a
  // string because later calls of setlocale may overwrite the buffer it points to.
  const std::string aFormer = std::setlocale (LC_ALL, nullptr);
  const char* aComma = nullptr;
  for (const char* aName : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"}) {
    // setlocale returns null and changes nothing when the host lacks the locale. The first name
    // that succeeds stays in force, and the checks below depend on that.
    if (std::setlocale (LC_ALL, aName)) {
      aComma = aName;
      break;
    }
  }
  if (aComma) {
    char aBuffer[32];
    std::snprintf (aBuffer, sizeof (aBuffer), "%f", 1.0);
    // Makes sure that the locale really changes number formatting. Without the comma here, the
    // comparison that follows would prove nothing.
    EXPECT_STREQ (aBuffer, "1,000000") << aComma << " writes a decimal comma";
    // Sets the C++ global locale as well, which streams created from now on take over. The text is
    // thus checked against both printf-style and stream formatting.
    std::locale::global (std::locale (aComma));
    EXPECT_EQ (aText(), anExpected) << aComma;
    // Setting the classic locale globally also resets the C locale to "C", so the former C locale
    // can only be put back after this.
    std::locale::global (std::locale::classic());
  } else {
    std::printf ("no decimal-comma locale (de_DE.UTF-8, fr_FR.UTF-8) on this host: only the C locales are checked\n");
    std::setlocale (LC_ALL, "C");
    std::locale::global (std::locale::classic());
    EXPECT_EQ (aText(), anExpected);
  }
  // Only EXPECT checks stand before this line, so a failed comparison still gets here and later
  // tests find the C locale they had.
  std::setlocale (LC_ALL, aFormer.c_str());
}

TEST (IFCBIM_Properties, TransferPutsProjectSetsOnTheModel)
{
  // The site is aggregated under the project and contains the walls, which gives the transfer a
  // complete spatial tree. The set #25 is related to the project #20 itself and to no wall or
  // site.
  const std::string aData =
    std::string (THE_PROJECT)
    + "#21=IFCSITE('s',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
      "#22=IFCRELAGGREGATES('a',$,$,$,#20,(#21));\n"
      "#23=IFCRELCONTAINEDINSPATIALSTRUCTURE('c',$,$,$,(#30,#31,#32,#33),#21);\n"
      "#24=IFCPROPERTYSINGLEVALUE('Phase',$,IFCLABEL('New'),$);\n"
      "#25=IFCPROPERTYSET('ps',$,'Pset_Project',$,(#24));\n"
      "#26=IFCRELDEFINESBYPROPERTIES('rp',$,$,$,(#20),#25);\n";
  const std::unique_ptr<IFC_Reader> aReader = Read (WriteIFC ("properties_project.ifc", "IFC4", aData));
  ModelData_BIMModel aModel;
  // Runs the whole transfer through the reader, unlike the tests above, which call the converter's
  // steps one by one.
  ASSERT_TRUE (aReader->Transfer (aModel));
  const std::vector<ModelData_PropertyTable> aTables = TablesOf (aModel.Properties());
  // Exactly one table is expected, since #26 is the only relationship in this data that assigns
  // properties.
  ASSERT_EQ (aTables.size(), 1u);
  EXPECT_EQ (aTables[0].Name(), Base_UTF16String ("Pset_Project"));
}
