// What the readers leave in the model for values that do not read, and the summary
// line that each adds to the log: short and long records, unknown literals, malformed
// numbers, in mandatory and optional slots of real drivers.

#include <IFCRM_TestFiles.hxx>
#include <IFCSchema_Classes.hxx>

#include <Base_LoggerCapture.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace mirol;
using namespace mirol::internal;

namespace {

//! The lines of the value summaries, without the file name in front.
std::vector<std::string> SummaryLines (const Base_LoggerCapture& theCapture)
{
  // Keeps the part of a log line behind ".ifc: ", so "x.ifc: 1 value(s) of ..." gives "1 value(s)
  // of ...". A line without that marker is left out, and so is one that says "skipped". The order
  // of the log is kept, because the tests compare whole vectors.
  std::vector<std::string> aLines;
  for (const auto& aLine : theCapture.Lines()) {
    const std::size_t aCut = aLine.Text.find (".ifc: ");
    if (aCut == std::string::npos || aLine.Text.find ("skipped") != std::string::npos) {
      continue;
    }
    // The 6 is the length of the marker ".ifc: ", so the two have to change together.
    aLines.push_back (aLine.Text.substr (aCut + 6));
  }
  return aLines;
}

using Model = std::shared_ptr<IFCBase_Model>;

// One record, read as the only instance of a model, with the two things it must lead to: the
// entity that Check looks at and the exact summary lines in the log.
struct Case
{
  const char* Schema;
  const char* Record; // instance #10
  std::function<void (const Model&)> Check;
  // Compared in order and in full. An empty list therefore asserts that the record is read without
  // a summary line.
  std::vector<std::string> Lines;
};

// Throws where a test would normally assert, because ASSERT macros need a function that returns
// void and this one returns a reference. The reference points into the model, so the model has to
// outlive it.
template <typename T>
const T& Get (const Model& theModel)
{
  const T* anEntity = IFCRM_Instance<T> (theModel, 10);
  if (!anEntity) {
    throw std::runtime_error ("instance #10 missing or of another class");
  }
  return *anEntity;
}

// Builds the line for an attribute that the record is too short to hold, such as "1 record(s) of
// IFCWALL end before attribute 4 (Description), shorter than the attribute list: left absent".
// Attributes count from 1, and the number of records is fixed at 1 because each case reads a
// single record.
std::string Missing (const char* theKeyword, int theIndex, const char* theName, const char* theKept)
{
  return std::string ("1 record(s) of ") + theKeyword + " end before attribute " + std::to_string (theIndex) + " ("
         + theName + "), shorter than the attribute list: " + theKept;
}

// Builds the line for a value that is there but does not read. It differs from Missing in counting
// values instead of records.
std::string Unread (const char* theKeyword, int theIndex, const char* theName, const char* theKept)
{
  return std::string ("1 value(s) of ") + theKeyword + " attribute " + std::to_string (theIndex) + " (" + theName
         + ") do not read: " + theKept;
}

// What the entity keeps after a loss: an optional attribute stays unset, while a required one,
// which has no unset state, stays at its initial value.
const char* const ABSENT = "left absent";
const char* const DEFAULT = "left at the default";

}

TEST (IFCRM_Fidelity, WhatValuesThatDoNotReadLeave)
{
  const Case aCases[] = {
    // IfcWall: an unknown literal in the optional PredefinedType, a record that ends early,
    // a number where the required GlobalId belongs, an IFC2X3 record with an IFC4 value
    {"IFC4", "IFCWALL('g',$,'W',$,$,$,$,$,.FOO.)",
     [] (const Model& theModel) {
       const auto& aWall = Get<IFCSchema_IfcWall> (theModel);
       EXPECT_EQ (*aWall.Name, "W");
       EXPECT_FALSE (aWall.PredefinedType.has_value());
     },
     {Unread ("IFCWALL", 9, "PredefinedType", ABSENT)}},
    {"IFC4", "IFCWALL('g',$,'W')",
     [] (const Model& theModel) {
       // Three values for nine attributes: the first three are kept, and attributes 4 to 9 add one
       // line each, six in all.
       const auto& aWall = Get<IFCSchema_IfcWall> (theModel);
       EXPECT_EQ (*aWall.Name, "W");
       EXPECT_FALSE (aWall.Description.has_value());
       EXPECT_FALSE (aWall.Tag.has_value());
       EXPECT_FALSE (aWall.PredefinedType.has_value());
     },
     {Missing ("IFCWALL", 4, "Description", ABSENT), Missing ("IFCWALL", 5, "ObjectType", ABSENT),
      Missing ("IFCWALL", 6, "ObjectPlacement", ABSENT), Missing ("IFCWALL", 7, "Representation", ABSENT),
      Missing ("IFCWALL", 8, "Tag", ABSENT), Missing ("IFCWALL", 9, "PredefinedType", ABSENT)}},
    {"IFC4", "IFCWALL(12,$,$,$,$,$,$,$,.NOTDEFINED.)",
     [] (const Model& theModel) {
       const auto& aWall = Get<IFCSchema_IfcWall> (theModel);
       // The number is passed over without disturbing the values behind it: GlobalId stays the
       // empty string, and the ninth value still reads.
       EXPECT_EQ (aWall.GlobalId, "");
       EXPECT_TRUE (aWall.PredefinedType.has_value());
     },
     {Unread ("IFCWALL", 1, "GlobalId", DEFAULT)}},
    {"IFC2X3", "IFCWALL('g',$,$,$,$,$,$,'T',.NOTDEFINED.)",
     [] (const Model& theModel) {
       // The IFC2X3 wall list ends with Tag, the eighth value. The ninth is dropped by its
       // position, although .NOTDEFINED. is a literal that reads in the IFC4 record above.
       const auto& aWall = Get<IFCSchema_IfcWall> (theModel);
       EXPECT_EQ (*aWall.Tag, "T");
       EXPECT_FALSE (aWall.PredefinedType.has_value());
     },
     {"1 record(s) of IFCWALL longer than the attribute list: the values from attribute 9 on dropped"}},
    // IfcBuildingStorey: malformed and overflowing reals, an unknown literal
    {"IFC4", "IFCBUILDINGSTOREY('g',$,$,$,$,$,$,$,.ELEMENT.,abc)",
     [] (const Model& theModel) {
       const auto& aStorey = Get<IFCSchema_IfcBuildingStorey> (theModel);
       EXPECT_TRUE (aStorey.CompositionType.has_value());
       EXPECT_FALSE (aStorey.Elevation.has_value());
     },
     {Unread ("IFCBUILDINGSTOREY", 10, "Elevation", ABSENT)}},
    {"IFC2X3", "IFCBUILDINGSTOREY('g',$,$,$,$,$,$,$,.BOGUS.,1.E400)",
     [] (const Model& theModel) {
       // 1.E400 is well formed but beyond the range of a double, which ends near 1.8E308. It
       // counts as a value that does not read and does not become infinity.
       const auto& aStorey = Get<IFCSchema_IfcBuildingStorey> (theModel);
       EXPECT_FALSE (aStorey.CompositionType.has_value());
       EXPECT_FALSE (aStorey.Elevation.has_value());
     },
     {Unread ("IFCBUILDINGSTOREY", 9, "CompositionType", ABSENT),
      Unread ("IFCBUILDINGSTOREY", 10, "Elevation", ABSENT)}},
    {"IFC2X3", "IFCBUILDINGSTOREY('g',$,$,$,$,$,$,$,.ELEMENT.,2.5)",
     [] (const Model& theModel) {
       // The counterpart of the two cases before: with both values sound there is nothing to
       // report.
       const auto& aStorey = Get<IFCSchema_IfcBuildingStorey> (theModel);
       EXPECT_TRUE (aStorey.CompositionType.has_value());
       EXPECT_EQ (*aStorey.Elevation, 2.5);
     },
     {}},
    // IfcSIUnit: an unknown literal in the optional Prefix and in the required Name
    {"IFC4", "IFCSIUNIT(*,.LENGTHUNIT.,.MICRO_.,.METRE.)",
     [] (const Model& theModel) {
       const auto& aUnit = Get<IFCSchema_IfcSIUnit> (theModel);
       EXPECT_EQ (aUnit.UnitType, IFCSchema_IfcUnitEnum::LENGTHUNIT);
       EXPECT_TRUE (aUnit.Prefix.has_value()); // MICRO, the longest literal the text begins with
       EXPECT_EQ (aUnit.Name, IFCSchema_IfcSIUnitName::METRE);
     },
     {}},
    {"IFC4", "IFCSIUNIT(*,.LENGTHUNIT.,.FOO.,.FOOT.)",
     [] (const Model& theModel) {
       const auto& aUnit = Get<IFCSchema_IfcSIUnit> (theModel);
       // The same kind of loss ends in two ways within one record: the optional Prefix is unset,
       // the required Name holds enumerator 0.
       EXPECT_FALSE (aUnit.Prefix.has_value());
       EXPECT_EQ (static_cast<int> (aUnit.Name), 0);
     },
     {Unread ("IFCSIUNIT", 3, "Prefix", ABSENT), Unread ("IFCSIUNIT", 4, "Name", DEFAULT)}},
    {"IFC2X3", "IFCSIUNIT(*,.LENGTHUNIT.,$)",
     [] (const Model& theModel) {
       // A required attribute missing at the end gives the same result as one with an unknown
       // literal, but is reported as a short record.
       const auto& aUnit = Get<IFCSchema_IfcSIUnit> (theModel);
       EXPECT_EQ (static_cast<int> (aUnit.Name), 0);
     },
     {Missing ("IFCSIUNIT", 4, "Name", DEFAULT)}},
    // IfcPropertySingleValue: typed values that do not read are no value
    {"IFC4", "IFCPROPERTYSINGLEVALUE('p',$,IFCREAL(abc),$)",
     [] (const Model& theModel) {
       const auto& aProperty = Get<IFCSchema_IfcPropertySingleValue> (theModel);
       EXPECT_EQ (aProperty.Name, "p");
       // The type name IFCREAL is known, yet no entity is made for it when its argument fails: the
       // whole value stays unset.
       EXPECT_FALSE (aProperty.NominalValue.has_value());
     },
     {Unread ("IFCPROPERTYSINGLEVALUE", 3, "NominalValue", ABSENT)}},
    {"IFC2X3", "IFCPROPERTYSINGLEVALUE('p',$,IFCINTEGER(99999999999),$,$)",
     [] (const Model& theModel) {
       // Two separate losses in one record. 99999999999 is above 2147483647, the largest 32-bit
       // integer, and does not read; the fifth value is one more than the four attributes of the
       // list.
       const auto& aProperty = Get<IFCSchema_IfcPropertySingleValue> (theModel);
       EXPECT_FALSE (aProperty.NominalValue.has_value());
       EXPECT_FALSE (aProperty.Unit.has_value());
     },
     {Unread ("IFCPROPERTYSINGLEVALUE", 3, "NominalValue", ABSENT),
      "1 record(s) of IFCPROPERTYSINGLEVALUE longer than the attribute list: the values from attribute 5 on dropped"}},
    {"IFC4", "IFCPROPERTYSINGLEVALUE('p',$,IFCINTEGER(7),$)",
     [] (const Model& theModel) {
       const auto& aProperty = Get<IFCSchema_IfcPropertySingleValue> (theModel);
       // Inside a lambda ASSERT_TRUE leaves only the lambda, so the summary lines are still
       // compared afterwards. It has to come before the next line, which dereferences the value.
       ASSERT_TRUE (aProperty.NominalValue.has_value());
       EXPECT_EQ (dynamic_cast<const IFCSchema_IfcIntegerEntity&> (*aProperty.NominalValue->Entity()).Value(), 7);
     },
     {}},
    // IfcSpace: the IFC2X3 record of eight values (one authoring tool writes it)
    {"IFC2X3", "IFCSPACE('g',$,'S',$,$,$,$,'L')",
     [] (const Model& theModel) {
       const auto& aSpace = Get<IFCSchema_IfcSpace> (theModel);
       EXPECT_EQ (*aSpace.LongName, "L");
       // The last three of eleven attributes are missing. The tenth is reported under its IFC2X3
       // name, InteriorOrExteriorSpace, although the entity keeps it in PredefinedType.
       EXPECT_FALSE (aSpace.CompositionType.has_value());
       EXPECT_FALSE (aSpace.PredefinedType.has_value());
       EXPECT_FALSE (aSpace.ElevationWithFlooring.has_value());
     },
     {Missing ("IFCSPACE", 9, "CompositionType", ABSENT), Missing ("IFCSPACE", 10, "InteriorOrExteriorSpace", ABSENT),
      Missing ("IFCSPACE", 11, "ElevationWithFlooring", ABSENT)}},
    {"IFC2X3", "IFCSPACE('g',$,'S',$,$,$,$,'L',.ELEMENT.,.OUTSIDE.,0.5)",
     [] (const Model& theModel) {
       const auto& aSpace = Get<IFCSchema_IfcSpace> (theModel);
       EXPECT_TRUE (aSpace.CompositionType.has_value());
       EXPECT_FALSE (aSpace.PredefinedType.has_value());
       // The unknown literal before it costs only its own attribute, and the reader is in place
       // again for 0.5.
       EXPECT_EQ (*aSpace.ElevationWithFlooring, 0.5);
     },
     {Unread ("IFCSPACE", 10, "InteriorOrExteriorSpace", ABSENT)}},
    {"IFC4", "IFCSPACE('g',$,'S',$,$,$,$,'L',.ELEMENT.,.WARD.,1.5.)",
     [] (const Model& theModel) {
       const auto& aSpace = Get<IFCSchema_IfcSpace> (theModel);
       EXPECT_TRUE (aSpace.CompositionType.has_value());
       EXPECT_FALSE (aSpace.PredefinedType.has_value());
       EXPECT_EQ (*aSpace.ElevationWithFlooring, 1.5); // the number, the rest skipped
     },
     {Unread ("IFCSPACE", 10, "PredefinedType", ABSENT)}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (std::string (aCase.Schema) + " " + aCase.Record);
    // Made before the read so that it sees the summary, and anew for each case so that no lines
    // carry over from the previous one.
    Base_LoggerCapture aCapture;
    const Model aModel = IFCRM_ReadData (aCase.Schema, std::string ("#10=") + aCase.Record + ";\n");
    // Ends the whole test on a null model, because Check dereferences it.
    ASSERT_NE (aModel, nullptr);
    aCase.Check (aModel);
    EXPECT_EQ (SummaryLines (aCapture), aCase.Lines);
  }
}

// Many losses of one attribute give one line with their number.
TEST (IFCRM_Fidelity, OneLinePerKeywordAndAttribute)
{
  // Two walls with unknown literals share a line, and #3, whose literal reads, is not counted. In
  // the polyline only #7, a direction, is of the wrong class: #4 and #5 remain valid points
  // although each lost a coordinate.
  Base_LoggerCapture aCapture;
  const Model aModel = IFCRM_ReadData ("IFC4",
    "#1=IFCWALL('a',$,$,$,$,$,$,$,.FOO.);\n"
    "#2=IFCWALL('b',$,$,$,$,$,$,$,.BAR.);\n"
    "#3=IFCWALL('c',$,$,$,$,$,$,$,.NOTDEFINED.);\n"
    "#4=IFCCARTESIANPOINT((0.,x,1.));\n"
    "#5=IFCCARTESIANPOINT((0.,y,1.));\n"
    "#6=IFCPOLYLINE((#4,#7,#5));\n"
    "#7=IFCDIRECTION((1.,0.,0.));\n");
  ASSERT_NE (aModel, nullptr);
  // The walls come first in the data but last here: the expected lines follow the keywords
  // alphabetically, not the order of the records.
  const std::vector<std::string> anExpected = {
    "2 list element(s) of IFCCARTESIANPOINT attribute 1 (Coordinates) do not read: left at the default",
    "1 list element(s) of IFCPOLYLINE attribute 1 (Points) refer to an instance of the wrong class: stored as null",
    "2 value(s) of IFCWALL attribute 9 (PredefinedType) do not read: left absent",
  };
  EXPECT_EQ (SummaryLines (aCapture), anExpected);
}
