/*
 * Checks the readers that turn the text of one attribute into a member value. Each reader gets a
 * text view by reference, fills the member and moves the view past the value and its delimiter, so
 * that the next reader can start there; the tests therefore compare both the member and the
 * remaining text. Scalars, strings, lists and enumerations are read directly through ReadText with
 * one shared context. References and selects depend on other instances, so the last test parses
 * whole records and inspects the resulting model.
 */
#include <IFCRM_EnumReaders.hxx>
#include <IFCRM_ParserContext.hxx>
#include <IFCRM_Readers.hxx>
#include <IFCRM_TestFiles.hxx>
#include <IFCSchema_Classes.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace mirol;
using namespace mirol::internal;

namespace {

// The context is built on the first call and lives until the program ends, so the returned
// reference stays valid for every reader call.
const IFCRM_ParserContext& Context()
{
  static const IFCRM_ParserContext aContext (nullptr, nullptr, 1);
  return aContext;
}

//! Runs theRead on theText with the member at theStart; returns what is left of the text.
template <typename T, typename Reader>
std::string ReadText (const char* theText, T& theMember, Reader theRead)
{
  // The reader advances this view, not theText itself; whatever the view still covers afterwards
  // is the rest.
  boost::string_view aSource (theText);
  theRead (aSource, theMember, Context());
  return std::string (aSource.data(), aSource.size());
}

// No case text spells this number, so a member that still holds it proves that nothing was stored.
// 0.0 would not do, because '$' stores exactly that.
const double THE_UNSET = -99.0;

}

TEST (IFCRM_Readers, RealGrammar)
{
  struct Case
  {
    const char* Text;
    double Value;       //!< THE_UNSET: the member keeps its value
    const char* Rest;
  };
  // There are three outcomes: a number is stored, '$' or '*' stores 0.0, and text without a finite
  // number leaves the member alone. -1E309 lies beyond the largest double, about 1.8E308, so it
  // belongs to the last kind, while 1E-400 is stored as 0.0. A closing parenthesis is consumed as
  // a delimiter just like a comma, and a value that is not stored is still skipped: "'x',1."
  // leaves "1.".
  const Case aCases[] = {
    {"1.,#2", 1.0, "#2"},
    {"0.,x", 0.0, "x"},
    {".5)", 0.5, ""},
    {"5,", 5.0, ""},
    {"-1.5E-3,", -1.5e-3, ""},
    {"1E5,", 1e5, ""},
    {"1.E3,", 1000.0, ""},
    {"-2.5e-1,", -0.25, ""},
    {"+2,", 2.0, ""},
    {"-0.,", -0.0, ""},
    {"1.5E,", 1.5, ""},            // 'E' without digits is skipped to the delimiter
    {"1.E400,", THE_UNSET, ""},    // overflow
    {"-1E309,", THE_UNSET, ""},
    {"1E-400,", 0.0, ""},          // too small for a double
    {"NaN,", THE_UNSET, ""},
    {"nan(0),", THE_UNSET, ""},
    {"-INF,", THE_UNSET, ""},
    {"Infinity,", THE_UNSET, ""},
    {"$,3.", 0.0, "3."},
    {"*,3.", 0.0, "3."},
    {".,", THE_UNSET, ""},
    {"'x',1.", THE_UNSET, "1."},
    {"", THE_UNSET, ""},
    {"12.5", 12.5, ""},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Text);
    double aValue = THE_UNSET;
    EXPECT_EQ (ReadText (aCase.Text, aValue, &ReadReal), aCase.Rest);
    EXPECT_EQ (aValue, aCase.Value);
    // -0.0 == 0.0 holds, so the comparison above cannot see a lost minus sign; the sign bit can.
    EXPECT_EQ (std::signbit (aValue), std::signbit (aCase.Value));
  }
}

TEST (IFCRM_Readers, IntegerGrammar)
{
  struct Case
  {
    const char* Text;
    std::int32_t Value;
    const char* Rest;
  };
  const std::int32_t anUnset = -99;
  // The limits are those of a 32-bit signed integer: 2147483647 and -2147483648 are stored, one
  // step beyond either leaves the member alone. "1.5,x" stores 1 and skips ".5" up to the comma.
  // One sign is accepted, so "+-3" stores nothing.
  const Case aCases[] = {
    {"-0,x", 0, "x"},
    {"+7)", 7, ""},
    {"007,", 7, ""},
    {"2147483647,", 2147483647, ""},
    {"-2147483648,", std::numeric_limits<std::int32_t>::min(), ""},
    {"2147483648,#1", anUnset, "#1"},   // out of range: not stored truncated
    {"-2147483649,#1", anUnset, "#1"},
    {"99999999999999999999,#1", anUnset, "#1"},
    {"1.5,x", 1, "x"},
    {"$,x", 0, "x"},
    {"+-3,x", anUnset, "x"},
    {"abc,x", anUnset, "x"},
    {"", anUnset, ""},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Text);
    std::int32_t aValue = anUnset;
    EXPECT_EQ (ReadText (aCase.Text, aValue, &ReadInteger), aCase.Rest);
    EXPECT_EQ (aValue, aCase.Value);
  }
}

TEST (IFCRM_Readers, Strings)
{
  struct Case
  {
    const char* Text;
    const char* Value;
    const char* Rest;
  };
  const Case aCases[] = {
    {"'abc',x", "abc", "x"},
    {"'',x", "", "x"},
    {"'it''s',x", "it's", "x"},
    {"'a\\\\b',x", "a\\b", "x"},
    {"'\\S\\D',x", "\xC3\x84", "x"},                     // \S\ shifts to the upper half of Latin-1
    {"'\\X\\E4',x", "\xC3\xA4", "x"},                     // ä
    {"'\\X2\\00E400FC\\X0\\',x", "\xC3\xA4\xC3\xBC", "x"}, // äü
    {"'\\X4\\0001F600\\X0\\',x", "\xF0\x9F\x98\x80", "x"},
    {"'Gr\xC3\xBC\xC3\x9F" "e',x", "Gr\xC3\xBC\xC3\x9F" "e", "x"},
    {"'a,b)c')", "a,b)c", ""},
    {"$,x", "old", "x"},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Text);
    // The '$' row relies on this start value: "old" must survive the read.
    Base_String aValue ("old");
    // Quoted rows start from an empty string, so they say nothing about reading into a filled one.
    // front() needs a character, so no row may have an empty Text.
    if (std::string (aCase.Text).front() == '\'') {
      aValue.clear();
    }
    EXPECT_EQ (ReadText (aCase.Text, aValue, &ReadString), aCase.Rest);
    EXPECT_EQ (std::string (aValue.c_str()), aCase.Value);
  }
}

TEST (IFCRM_Readers, BooleanAndAbsentValues)
{
  bool aFlag = false;
  EXPECT_EQ (ReadText (".T.,x", aFlag, &ReadBoolean), "x");
  EXPECT_TRUE (aFlag);
  // The flag is still true from the read before, so false here shows that '$' stores a value
  // rather than leaving the member alone.
  EXPECT_EQ (ReadText ("$,x", aFlag, &ReadBoolean), "x");
  EXPECT_FALSE (aFlag);

  boost::optional<bool> anOptional;
  EXPECT_EQ (ReadText ("$,x", anOptional, &ReadOptionalBoolean), "x");
  EXPECT_FALSE (anOptional.has_value());
  EXPECT_EQ (ReadText (".F.)", anOptional, &ReadOptionalBoolean), "");
  ASSERT_TRUE (anOptional.has_value());
  // Present but false differs from absent, which is what '$' gave two reads earlier.
  EXPECT_FALSE (*anOptional);

  // '$' and '*' in optional slots leave them absent; so does a value that does not parse
  boost::optional<double> aReal;
  EXPECT_EQ (ReadText ("*,x", aReal, &ReadOptionalReal), "x");
  EXPECT_FALSE (aReal.has_value());
  EXPECT_EQ (ReadText ("'a',x", aReal, &ReadOptionalReal), "x");
  EXPECT_FALSE (aReal.has_value());

  boost::optional<Base_String> aText;
  EXPECT_EQ (ReadText ("$)", aText, &ReadOptionalString), "");
  EXPECT_FALSE (aText.has_value());
  // '' is a value of its own: the optional becomes present and holds an empty string, unlike '$'.
  EXPECT_EQ (ReadText ("'',x", aText, &ReadOptionalString), "x");
  ASSERT_TRUE (aText.has_value());
  EXPECT_TRUE (aText->empty());
}

TEST (IFCRM_Readers, NumberLists)
{
  Base_Vector<double> aReals;
  EXPECT_EQ (ReadText ("(1.,2.5,-3.),x", aReals, &ReadRealList<Base_Allocator<double>>), "x");
  EXPECT_EQ (aReals, (Base_Vector<double> {1.0, 2.5, -3.0}));

  Base_Vector<double> anEmpty;
  EXPECT_EQ (ReadText ("(),x", anEmpty, &ReadRealList<Base_Allocator<double>>), "x");
  EXPECT_TRUE (anEmpty.empty());
  // The first parenthesis closes the list, the second ends the record, and both are consumed.
  EXPECT_EQ (ReadText ("())", anEmpty, &ReadRealList<Base_Allocator<double>>), "");

  Base_Vector<std::int32_t> anInts;
  // Elements without a usable number become 0 instead of being dropped, so 4 keeps index 3. A
  // single member differs: ReadInteger leaves it unchanged when the number is out of range.
  EXPECT_EQ (ReadText ("(1,$,2147483648,4)", anInts, &ReadIntegerList<Base_Allocator<std::int32_t>>), "");
  EXPECT_EQ (anInts, (Base_Vector<std::int32_t> {1, 0, 0, 4}));

  Base_Vector<Base_Vector<double>> aRows;
  EXPECT_EQ (ReadText ("((1.,2.),(3.,4.)),x", aRows, &ReadRealListList<Base_Vector<double>, Base_Allocator<Base_Vector<double>>>),
             "x");
  ASSERT_EQ (aRows.size(), 2u);
  EXPECT_EQ (aRows[1], (Base_Vector<double> {3.0, 4.0}));

  Base_Vector<Base_Vector<std::int32_t>> anIndices;
  // The three closing parentheses end the last row, the outer list and the record. The empty row
  // in the middle is kept, so the row (4) stays at index 2.
  EXPECT_EQ (ReadText ("((1,2,3),(),(4)))", anIndices,
                  &ReadIntegerListList<Base_Vector<std::int32_t>, Base_Allocator<Base_Vector<std::int32_t>>>),
             "");
  ASSERT_EQ (anIndices.size(), 3u);
  EXPECT_TRUE (anIndices[1].empty());
  EXPECT_EQ (anIndices[2], (Base_Vector<std::int32_t> {4}));

  boost::optional<Base_Vector<std::int32_t>> anOptional;
  EXPECT_EQ (ReadText ("(),x", anOptional, &ReadOptionalIntegerList<Base_Allocator<std::int32_t>>), "x");
  // An empty list counts as present; callers must not take has_value() to mean that there are
  // elements.
  ASSERT_TRUE (anOptional.has_value());
  EXPECT_TRUE (anOptional->empty());

  boost::optional<Base_Vector<Base_String>> aStrings;
  EXPECT_EQ (ReadText ("('a','b''c'),x", aStrings, &ReadOptionalStringList<Base_Allocator<Base_String>>), "x");
  ASSERT_TRUE (aStrings.has_value());
  ASSERT_EQ (aStrings->size(), 2u);
  EXPECT_EQ ((*aStrings)[1], "b'c");
}

TEST (IFCRM_Readers, MalformedListsEndAndConsume)
{
  // a list whose text ends early keeps the elements read so far
  Base_Vector<double> aReals;
  EXPECT_EQ (ReadText ("(1.,2.", aReals, &ReadRealList<Base_Allocator<double>>), "");
  EXPECT_EQ (aReals, (Base_Vector<double> {1.0, 2.0}));

  // a reference (or any value) where a list belongs: skipped to its delimiter
  Base_Vector<double> aKept {9.0};
  EXPECT_EQ (ReadText ("#12,x", aKept, &ReadRealList<Base_Allocator<double>>), "x");
  EXPECT_EQ (aKept, (Base_Vector<double> {9.0}));
  Base_Vector<Base_Vector<double>> aRows;
  // #1 stands where a row belongs: it yields an empty row, so (2.) stays at index 1.
  EXPECT_EQ (ReadText ("(#1,(2.)),x", aRows,
                  &ReadRealListList<Base_Vector<double>, Base_Allocator<Base_Vector<double>>>),
             "x");
  ASSERT_EQ (aRows.size(), 2u);
  EXPECT_TRUE (aRows[0].empty());
  EXPECT_EQ (aRows[1], (Base_Vector<double> {2.0}));

  // garbage elements make progress and never loop
  Base_Vector<std::int32_t> anInts;
  // The nested (c,d) is skipped as one element, its inner comma included. That gives four
  // elements, a, b, (c,d) and 3, and the three unusable ones become 0.
  EXPECT_EQ (ReadText ("(a,b,(c,d),3),x", anInts, &ReadIntegerList<Base_Allocator<std::int32_t>>), "x");
  EXPECT_EQ (anInts, (Base_Vector<std::int32_t> {0, 0, 0, 3}));
}

TEST (IFCRM_Readers, LogicalAndEnumerations)
{
  IFCSchema_IfcLogical aLogical = IFCSchema_IfcLogical::F;
  // Taking the address fixes the template argument, so ReadText can deduce the type of its reader.
  const auto ReadLogical = &ParseEnumValue<IFCSchema_IfcLogical>;
  EXPECT_EQ (ReadText (".T.,x", aLogical, ReadLogical), "x");
  EXPECT_EQ (aLogical, IFCSchema_IfcLogical::T);
  EXPECT_EQ (ReadText (".U.)", aLogical, ReadLogical), "");
  EXPECT_EQ (aLogical, IFCSchema_IfcLogical::U);
  EXPECT_EQ (ReadText (".F.,", aLogical, ReadLogical), "");
  EXPECT_EQ (aLogical, IFCSchema_IfcLogical::F);
  // Set to T first, so that F after '$' is visibly stored and not left over from the read before.
  aLogical = IFCSchema_IfcLogical::T;
  EXPECT_EQ (ReadText ("$,x", aLogical, ReadLogical), "x");
  EXPECT_EQ (aLogical, IFCSchema_IfcLogical::F);

  using Sprinkler = IFCSchema_IfcFireSuppressionTerminalTypeEnum;
  struct Case
  {
    const char* Text;
    Sprinkler Value;
  };
  // SPRINKLER is also the beginning of SPRINKLERDEFLECTOR, so a match must not stop at the shorter
  // literal when the longer one fits. The dots may be missing or doubled, but case counts:
  // .notdefined. matches nothing and keeps the start value, as .BOGUS. does.
  const Case aCases[] = {
    {".SPRINKLERDEFLECTOR.,x", Sprinkler::SPRINKLERDEFLECTOR},
    {".SPRINKLER.,x", Sprinkler::SPRINKLER},
    {".SPRINKLERDEF.,x", Sprinkler::SPRINKLER},   // the longest literal; the rest is skipped
    {"..NOTDEFINED..,x", Sprinkler::NOTDEFINED},
    {"NOTDEFINED,x", Sprinkler::NOTDEFINED},
    {".notdefined.,x", Sprinkler::BREECHINGINLET},
    {".BOGUS.,x", Sprinkler::BREECHINGINLET},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE (aCase.Text);
    // No row names this literal, so finding it afterwards means that the reader stored nothing.
    Sprinkler aValue = Sprinkler::BREECHINGINLET;
    EXPECT_EQ (ReadText (aCase.Text, aValue, &ParseEnumValue<Sprinkler>), "x");
    EXPECT_EQ (aValue, aCase.Value);
  }

  using Fitting = IFCSchema_IfcCableCarrierFittingTypeEnum;
  Fitting aFitting = Fitting::TEE;
  ReadText (".REDUCER.,", aFitting, &ParseEnumValue<Fitting>);
  // The stored number itself is compared, here and for .BEND. below, so a change in the numbering
  // shows up in this test.
  EXPECT_EQ (static_cast<std::uint32_t> (aFitting), 0u);
  ReadText (".BEND.,", aFitting, &ParseEnumValue<Fitting>);
  EXPECT_EQ (static_cast<std::uint32_t> (aFitting), 1u);

  boost::optional<Sprinkler> anOptional;
  EXPECT_EQ (ReadText ("$,x", anOptional, &ParseOptionalEnumValue<Sprinkler>), "x");
  EXPECT_FALSE (anOptional.has_value());
  // An unknown literal does not make the optional present, so callers cannot tell it from '$'.
  EXPECT_EQ (ReadText (".BOGUS.,x", anOptional, &ParseOptionalEnumValue<Sprinkler>), "x");
  EXPECT_FALSE (anOptional.has_value());
}

// References, selects and typed values need the instances of a parse: read whole records.
TEST (IFCRM_Readers, ReferencesAndSelects)
{
  // #4 names #5 and #6, and #8 names #9, before those records appear, so references must resolve
  // whatever the order of the records.
  const auto aModel = IFCRM_ReadData ("IFC4",
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#2=IFCDIRECTION((0.,0.,1.));\n"
    "#3=IFCAXIS2PLACEMENT3D(#1,#2,#1);\n"                      // RefDirection names a point: absent
    "#4=IFCCONNECTEDFACESET((#5,$,#1,#6));\n"                   // $ and a point stay as null elements
    "#5=IFCFACE(());\n"
    "#6=IFCFACE(());\n"
    "#7=IFCPROPERTYSINGLEVALUE('a',$,IFCLABEL('x'),$);\n"
    "#8=IFCPROPERTYSINGLEVALUE('b',$,IFCLENGTHMEASURE(2.5),#9);\n"
    "#9=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
    "#10=IFCPROPERTYSINGLEVALUE('c',$,IFCMEASUREVALUE(IFCLENGTHMEASURE(1.5)),$);\n"
    "#11=IFCPROPERTYLISTVALUE('d',$,(IFCINTEGER(3),IFCBOOLEAN(.T.),IFCLOGICAL(.U.),IFCREAL($)),$);\n"
    "#12=IFCPOLYLINE(#1);\n");                                   // a reference where a list belongs
  ASSERT_NE (aModel, nullptr);

  const auto* aPlacement = IFCRM_Instance<IFCSchema_IfcAxis2Placement3D> (aModel, 3);
  ASSERT_NE (aPlacement, nullptr);
  EXPECT_NE (aPlacement->Location, nullptr);
  ASSERT_TRUE (aPlacement->Axis.has_value());
  EXPECT_NE (*aPlacement->Axis, nullptr);
  EXPECT_FALSE (aPlacement->RefDirection.has_value()); // of the wrong class

  const auto* aSet = IFCRM_Instance<IFCSchema_IfcConnectedFaceSet> (aModel, 4);
  ASSERT_NE (aSet, nullptr);
  // A list keeps a null element where a single optional reference would become absent. Positions
  // are preserved that way, but code that walks the faces has to check each pointer.
  ASSERT_EQ (aSet->CfsFaces.size(), 4u);
  EXPECT_NE (aSet->CfsFaces[0], nullptr);
  EXPECT_EQ (aSet->CfsFaces[1], nullptr);
  EXPECT_EQ (aSet->CfsFaces[2], nullptr);
  EXPECT_NE (aSet->CfsFaces[3], nullptr);

  const auto* aLabel = IFCRM_Instance<IFCSchema_IfcPropertySingleValue> (aModel, 7);
  ASSERT_NE (aLabel, nullptr);
  EXPECT_EQ (aLabel->Name, "a");
  ASSERT_TRUE (aLabel->NominalValue.has_value());
  // A select hands out its content as an entity. For a typed value such as IFCLABEL('x') that is a
  // wrapper object, and the cast tells which type the file named.
  const auto* aLabelValue = dynamic_cast<const IFCSchema_IfcLabelEntity*> (aLabel->NominalValue->Entity().get());
  ASSERT_NE (aLabelValue, nullptr);
  EXPECT_EQ (aLabelValue->Value(), "x");
  EXPECT_FALSE (aLabel->Unit.has_value());

  const auto* aLength = IFCRM_Instance<IFCSchema_IfcPropertySingleValue> (aModel, 8);
  ASSERT_NE (aLength, nullptr);
  const auto* aLengthValue = dynamic_cast<const IFCSchema_IfcLengthMeasureEntity*> (aLength->NominalValue->Entity().get());
  ASSERT_NE (aLengthValue, nullptr);
  EXPECT_EQ (aLengthValue->Value(), 2.5);
  ASSERT_TRUE (aLength->Unit.has_value());
  // The same kind of access yields a referenced instance here, #9, rather than a wrapper built
  // from inline text.
  EXPECT_NE (dynamic_cast<const IFCSchema_IfcSIUnit*> (aLength->Unit->Entity().get()), nullptr);

  const auto* aNested = IFCRM_Instance<IFCSchema_IfcPropertySingleValue> (aModel, 10);
  ASSERT_NE (aNested, nullptr);
  // Each typed value in the text adds one layer: the outer wrapper's Value() is again a select,
  // and its entity holds the 1.5.
  const auto* aWrapper = dynamic_cast<const IFCSchema_IfcMeasureValueEntity*> (aNested->NominalValue->Entity().get());
  ASSERT_NE (aWrapper, nullptr);
  const auto* anInner = dynamic_cast<const IFCSchema_IfcLengthMeasureEntity*> (aWrapper->Value().Entity().get());
  ASSERT_NE (anInner, nullptr);
  EXPECT_EQ (anInner->Value(), 1.5);

  const auto* aList = IFCRM_Instance<IFCSchema_IfcPropertyListValue> (aModel, 11);
  ASSERT_NE (aList, nullptr);
  ASSERT_TRUE (aList->ListValues.has_value());
  ASSERT_EQ (aList->ListValues->size(), 4u);
  const auto& aValues = *aList->ListValues;
  // Casting to a reference throws std::bad_cast on a wrong type, which gtest reports as a failure,
  // so these lines need no null checks.
  EXPECT_EQ (dynamic_cast<const IFCSchema_IfcIntegerEntity&> (*aValues[0].Entity()).Value(), 3);
  EXPECT_TRUE (dynamic_cast<const IFCSchema_IfcBooleanEntity&> (*aValues[1].Entity()).Value());
  EXPECT_EQ (dynamic_cast<const IFCSchema_IfcLogicalEntity&> (*aValues[2].Entity()).Value(), IFCSchema_IfcLogical::U);
  // IFCREAL($) still creates its wrapper, with 0.0 inside, matching what ReadReal stores for '$'.
  EXPECT_EQ (dynamic_cast<const IFCSchema_IfcRealEntity&> (*aValues[3].Entity()).Value(), 0.0);

  const auto* aPolyline = IFCRM_Instance<IFCSchema_IfcPolyline> (aModel, 12);
  ASSERT_NE (aPolyline, nullptr);
  // The misplaced reference costs only the list: the polyline itself is still created, with no
  // points.
  EXPECT_TRUE (aPolyline->Points.empty());
}
