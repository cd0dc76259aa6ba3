// The lazy property tables of the product-structure road: names, value kinds, units and
// the texts of lists, under the C locale and a decimal-comma locale.

#include "IFCModelG_TestFiles.hxx"

#include <IFCModelG_PropertyTableProvider.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_Box.hxx>
#include <ModelData_Point.hxx>
#include <ModelData_PropertyTable.hxx>
#include <ModelData_PropertyTableForwarder.hxx>

#include <clocale>
#include <cmath>
#include <locale>
#include <type_traits>
#include <variant>

namespace {

using namespace mirol;
using namespace mirol::internal;
using namespace ifcmodelgtest;

using Value = std::variant<int, double, std::string>;

// The variant's alternative stands for the value kind, so a comparison can tell the int 3 from the
// double 3.0 or a text.
struct Entry
{
  std::string Name;
  Value Data;
};

//! The entries of theTable, in order: boxes, points, times, floats and long integers as
//! the texts "box", "point", "time", "float" and "long".
std::vector<Entry> EntriesOf (const ModelData_PropertyTable& theTable)
{
  std::vector<Entry> anEntries;
  // The callback is generic and branches at compile time on the value's static type. A run-time
  // test would not compile, because each assignment would then have to be valid for every type,
  // including a box assigned to Value.
  ModelData_ForEachProperty (theTable, [&anEntries] (const Base_UTF16String& theName, const auto& theValue) {
    using T = std::decay_t<decltype (theValue)>;
    Value aValue;
    if constexpr (std::is_same_v<T, ModelData_Box>) {
      aValue = std::string ("box");
    } else if constexpr (std::is_same_v<T, ModelData_Point>) {
      aValue = std::string ("point");
    } else if constexpr (std::is_same_v<T, ModelData_PropertyTable::TimeType>) {
      aValue = std::string ("time");
    } else if constexpr (std::is_same_v<T, float>) {
      // Left to the last branch, a float would silently become a double and pass for one. The tag
      // makes such a change of kind show up in the comparison.
      aValue = std::string ("float");
    } else if constexpr (std::is_same_v<T, long long>) {
      aValue = std::string ("long");
    } else if constexpr (std::is_same_v<T, Base_UTF16String>) {
      // The std::string copies the characters before the temporary UTF-8 text is destroyed at the
      // end of the statement.
      aValue = std::string (theValue.ToUTF8().c_str());
    } else {
      aValue = theValue;
    }
    anEntries.push_back (Entry {theName.ToUTF8().c_str(), std::move (aValue)});
  });
  return anEntries;
}

// Compares position by position, so the order of the entries is part of what is checked.
void ExpectEntries (const std::vector<Entry>& theActual, const std::vector<Entry>& theExpected)
{
  // A fatal check, because the loop indexes theActual with positions of theExpected. It also
  // catches surplus entries.
  ASSERT_EQ (theActual.size(), theExpected.size());
  for (std::size_t i = 0; i < theExpected.size(); ++i) {
    SCOPED_TRACE (theExpected[i].Name);
    EXPECT_EQ (theActual[i].Name, theExpected[i].Name);
    // The kinds must agree before the values are read: std::get<double> below throws if the actual
    // entry holds another alternative.
    ASSERT_EQ (theActual[i].Data.index(), theExpected[i].Data.index());
    if (const double* aDouble = std::get_if<double> (&theExpected[i].Data)) {
      EXPECT_DOUBLE_EQ (std::get<double> (theActual[i].Data), *aDouble);
    } else {
      EXPECT_TRUE (theActual[i].Data == theExpected[i].Data);
    }
  }
}

// Units #1 to #6 (metre, gram, gram per metre, millimetre); the project #8 uses the
// assignment of the first three or none. Wall #10 with a set of every value kind, a set
// without name and a quantity set.
const char THE_PROPERTIES[] =
  "#1=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
  "#2=IFCSIUNIT(*,.MASSUNIT.,$,.GRAM.);\n"
  "#3=IFCDERIVEDUNITELEMENT(#2,1);\n"
  "#4=IFCDERIVEDUNITELEMENT(#1,-1);\n"
  "#5=IFCDERIVEDUNIT((#3,#4),.MASSPERLENGTHUNIT.,$);\n"
  "#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
  "#7=IFCUNITASSIGNMENT((#1,#2,#5));\n"
  "#10=IFCWALL('w',$,'Wall',$,$,$,$,$,$);\n"
  "#20=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.T.),$);\n"
  "#21=IFCPROPERTYSINGLEVALUE('Known',$,IFCLOGICAL(.U.),$);\n"
  "#22=IFCPROPERTYSINGLEVALUE('Length',$,IFCLENGTHMEASURE(2.5),$);\n"
  "#23=IFCPROPERTYSINGLEVALUE('OwnUnit',$,IFCLENGTHMEASURE(2.5),#6);\n"
  "#24=IFCPROPERTYSINGLEVALUE('Angle',$,IFCPLANEANGLEMEASURE(90.),$);\n"
  "#25=IFCPROPERTYSINGLEVALUE('Weight',$,IFCMASSPERLENGTHMEASURE(2.),$);\n"
  "#26=IFCPROPERTYLISTVALUE('Labels',$,(IFCLABEL('A'),IFCLABEL('B')),$);\n"
  "#27=IFCPROPERTYLISTVALUE('Half',$,(IFCREAL(0.5)),$);\n"
  "#28=IFCPROPERTYLISTVALUE('Tenth',$,(IFCREAL(0.1)),$);\n"
  "#29=IFCPROPERTYLISTVALUE('Empty',$,(),$);\n"
  "#30=IFCPROPERTYLISTVALUE('Unhandled',$,(IFCTIMESTAMP(5)),$);\n"
  "#31=IFCPROPERTYSINGLEVALUE('Count',$,IFCINTEGER(-7),$);\n"
  "#32=IFCPROPERTYENUMERATION('Kinds',(IFCLENGTHMEASURE(1.),IFCLENGTHMEASURE(2.)),#6);\n"
  "#33=IFCPROPERTYENUMERATEDVALUE('Kind',$,(IFCLENGTHMEASURE(1.5)),#32);\n"
  "#34=IFCPROPERTYENUMERATEDVALUE('Lengths',$,(IFCLENGTHMEASURE(1.5),IFCINTEGER(1234567)),$);\n"
  "#35=IFCPROPERTYSINGLEVALUE('Width',$,IFCPOSITIVELENGTHMEASURE(0.25),$);\n"
  "#36=IFCCOMPLEXPROPERTY('Inner',$,'U',(#35));\n"
  "#37=IFCCOMPLEXPROPERTY('Frame',$,'U',(#35,#36,#38));\n"
  "#38=IFCCOMPLEXPROPERTY('Loop',$,'U',(#38));\n"
  "#39=IFCPROPERTYSINGLEVALUE('Absent',$,$,$);\n"
  "#40=IFCPROPERTYSET('ps',$,'Pset',$,(#20,#21,#22,#23,#24,#25,#26,#27,#28,#29,#30,#31,#33,#34,#37,#39));\n"
  "#41=IFCPROPERTYSET('ps2',$,$,$,(#35));\n"
  "#42=IFCQUANTITYCOUNT('N',$,#6,3.,$);\n"
  "#43=IFCQUANTITYLENGTH('L',$,$,2.,$);\n"
  "#44=IFCELEMENTQUANTITY('q',$,'Qto',$,$,(#42,#43));\n"
  "#45=IFCRELDEFINESBYPROPERTIES('r1',$,$,$,(#10),#40);\n"
  "#46=IFCRELDEFINESBYPROPERTIES('r2',$,$,$,(#10),#41);\n"
  "#47=IFCRELDEFINESBYPROPERTIES('r3',$,$,$,(#10),#44);\n";

//! The entries that the provider gives for the wall, the project in metres or unit-less.
std::vector<Entry> Expected (bool theMetres)
{
  // Metres are expected as millimetres: 2.5 becomes 2500. Without assigned units the number stays
  // 2.5.
  const double aLength = theMetres ? 1000.0 : 1.0;
  // Empty, Unhandled, Absent and the self-containing Loop have no entry here, so each must yield
  // nothing. OwnUnit and Kind stay unscaled in both projects because they name millimetres
  // themselves, Kind through its enumeration. Weight is 2 g/m, which is 2 g per 1000 mm, or 0.002.
  // Lengths scales only its measure, 1.5 to 1500, and leaves the integer alone. Tenth shows 0.1
  // with 17 significant digits. Nested names join with dots, and the nameless set leaves a leading
  // dot.
  return {
    {"Pset.IsExternal", 1},
    {"Pset.Known", std::string ("Unknown")},
    {"Pset.Length", 2.5 * aLength},
    {"Pset.OwnUnit", 2.5},
    {"Pset.Angle", M_PI / 2.0},
    {"Pset.Weight", theMetres ? 0.002 : 2.0},
    {"Pset.Labels", std::string ("( A, B )")},
    {"Pset.Half", std::string ("( 0.5 )")},
    {"Pset.Tenth", std::string ("( 0.10000000000000001 )")},
    {"Pset.Count", -7},
    {"Pset.Kind", std::string ("( 1.5 )")},
    {"Pset.Lengths", std::string (theMetres ? "( 1500, 1234567 )" : "( 1.5, 1234567 )")},
    {"Pset.Frame.Width", 0.25 * aLength},
    {"Pset.Frame.Inner.Width", 0.25 * aLength},
    {".Width", 0.25 * aLength},
    {"Qto.N", 3.0},
    {"Qto.L", 2.0 * aLength},
  };
}

TEST (IFCModelG_PropertyTableProvider, ValueKindsNamesAndUnitsWhateverTheLocale)
{
  // A null argument only queries the locale. The name is copied because later setlocale calls may
  // overwrite the returned buffer.
  const std::string aFormer = std::setlocale (LC_ALL, nullptr);
  const char* aComma = nullptr;
  for (const char* aName : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    // A successful probe also switches the locale, hence the return to "C" after the loop before
    // any file is built.
    if (std::setlocale (LC_ALL, aName)) {
      aComma = aName;
      break;
    }
  }
  std::setlocale (LC_ALL, "C");
  if (!aComma) {
    std::printf ("no decimal-comma locale (de_DE.UTF-8, fr_FR.UTF-8) on this host: only the C locale is checked\n");
  }
  for (const bool isMetres : {true, false}) {
    // Both variants share the same property records and differ only in whether the project refers
    // to the unit assignment #7.
    const std::string aProject = isMetres ? "#8=IFCPROJECT('p',$,'P',$,$,$,$,$,#7);\n" : "#8=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n";
    Indexed aFile (isMetres ? "properties_metres.ifc" : "properties_plain.ifc", THE_PROPERTIES + aProject);
    aFile.Build();
    const auto aSets = aFile.Model->Properties (aFile.As<IFCSchema_IfcObject> (10));
    ASSERT_TRUE (aSets);
    // aComma is null when no such locale is installed, and that round is then skipped.
    for (const char* aLocale : {"C", aComma}) {
      if (!aLocale) {
        continue;
      }
      SCOPED_TRACE (std::string (isMetres ? "metres, " : "no units, ") + aLocale);
      std::setlocale (LC_ALL, aLocale);
      // Streams take the C++ global locale while the printf family follows the C one, so both are
      // set to expose either way of formatting numbers.
      std::locale::global (std::locale (aLocale));
      ModelData_PropertyTable aTable;
      aTable.AddProvider (std::make_shared<IFCModelG_PropertyTableProvider> (aSets, aFile.Model));
      // The table is lazy, so its entries are read while the tested locale is still active. Both
      // locales are reset before the comparison.
      const std::vector<Entry> anEntries = EntriesOf (aTable);
      std::setlocale (LC_ALL, "C");
      std::locale::global (std::locale::classic());
      // The expectation does not depend on the locale: a decimal comma, as in "( 0,5 )", would
      // fail here.
      ExpectEntries (anEntries, Expected (isMetres));
    }
  }
  std::setlocale (LC_ALL, aFormer.c_str());
}

// A list of empty handles, an empty list and no list give nothing.
TEST (IFCModelG_PropertyTableProvider, NothingToFeed)
{
  // The wall's property sets are in the file, but the provider is given only the lists below, so
  // nothing from them may appear.
  Indexed aFile ("properties_none.ifc", std::string (THE_PROPERTIES) + "#8=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n");
  aFile.Build();
  using List = IFCModelG_PropertyTableProvider::PropertySetList;
  // The three cases are a list of two null handles, a list without elements and a null list
  // pointer.
  for (const std::shared_ptr<List>& aList :
       {std::make_shared<List> (List {nullptr, nullptr}), std::make_shared<List>(), std::shared_ptr<List>()}) {
    ModelData_PropertyTable aTable;
    aTable.AddProvider (std::make_shared<IFCModelG_PropertyTableProvider> (aList, aFile.Model));
    // Adding a provider is enough to make the table non-null, even when that provider feeds no
    // property, so IsNull and a zero Size are different answers.
    EXPECT_FALSE (aTable.IsNull());
    EXPECT_EQ (aTable.Size(), 0u);
  }
}

}
