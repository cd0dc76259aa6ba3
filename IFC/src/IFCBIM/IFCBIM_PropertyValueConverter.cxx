/*
 * Reads the values out of properties and quantities and adds them to a property table as named
 * entries. IFCBIM_PropertyValueConverter visits the properties and, for each single value,
 * quantity or list item, sends a fresh PropertyValueGetter, which scales measures by their unit
 * and hands back one value, or none when it met nothing it reads. AddEntry then puts the name
 * together and stores the value by its variant index. Complex properties add no entry themselves:
 * they set the prefix for the entries inside them, and myOpen holds the outer prefixes until they
 * are left.
 */
#include <IFCBIM_PropertyValueConverter.hxx>

#include <IFCBIM_Context.hxx>
#include <IFCBase_ValueTexts.hxx>
#include <IFCG_UnitConverter.hxx>

#include <IFCSchema_Classes.hxx>
#include <P21Base_VisitorHelper.hxx>

#include <ModelData_PropertyTable.hxx>
#include <ModelData_PropertyTableImpl.hxx>

#include <string>

namespace mirol {
namespace internal {

namespace {

//! The text of theString up to its first zero character.
Base_UTF16String TextUpToZero (const Base_String& theString)
{
  const std::size_t aLength = theString.find ('\0');
  return aLength == Base_String::npos ? Base_UTF16String (theString)
                                      : Base_UTF16String (theString.data(), aLength);
}

const Base_UTF16String THE_SEPARATOR (".");

}

// PropertyValueGetter

PropertyValueGetter::~PropertyValueGetter() = default;

PropertyValueGetter::PropertyValueGetter (const IFCBIM_Context& theContext) noexcept
  : myContext (&theContext)
{
}

// The code is fixed by the tag type at compile time and matters only when the value has no unit of
// its own.
template <class Typed, std::uint64_t Code>
bool PropertyValueGetter::Enter (const Typed& theValue, PropertyMeasureCode<Code>)
{
  AddMeasureValue (*this, static_cast<double> (theValue.Value()), Code);
  return false;
}

template <class Typed>
bool PropertyValueGetter::Enter (const Typed& theValue, PropertyTextValue)
{
  myValue = PropertyValue (TextUpToZero (theValue.Value()));
  return false;
}

template <class Typed>
bool PropertyValueGetter::Enter (const Typed& theValue, PropertyIntegerValue)
{
  myValue = PropertyValue (static_cast<std::int64_t> (theValue.Value()));
  return false;
}

bool PropertyValueGetter::Enter (const IFCSchema_IfcBooleanEntity& theValue)
{
  myValue = PropertyValue (static_cast<bool> (theValue.Value()));
  return false;
}

bool PropertyValueGetter::Enter (const IFCSchema_IfcLogicalEntity& theValue)
{
  const char* aText = "";
  // Unlike a boolean, a logical has a third state and is stored as text; a value outside the three
  // gives an empty text.
  switch (theValue.Value()) {
    case IFCSchema_IfcLogical::F: aText = "False"; break;
    case IFCSchema_IfcLogical::T: aText = "True"; break;
    case IFCSchema_IfcLogical::U: aText = "Unknown"; break;
    default: break;
  }
  myValue = PropertyValue (Base_UTF16String (aText));
  return false;
}

bool PropertyValueGetter::Enter (const IFCSchema_IfcPropertySingleValue& theProperty)
{
  // The unit must be known before the nominal value is reached, hence true to go on into the
  // property. With no unit the getter falls back to the project's.
  if (theProperty.Unit) {
    myUnit = theProperty.Unit->Entity();
  } else {
    myUnit = boost::none;
  }
  return true;
}

bool PropertyValueGetter::Quantity (const IFCSchema_IfcPhysicalSimpleQuantity& theQuantity, double theValue,
                                    std::uint64_t theCode)
{
  // Here the unit is set only when the quantity names one; the value is already at hand, so
  // nothing below is visited.
  if (theQuantity.Unit) {
    myUnit = P21Schema_EntityHandle (theQuantity.Unit->get());
  }
  AddMeasureValue (*this, theValue, theCode);
  return false;
}

bool PropertyValueGetter::Enter (const IFCSchema_IfcQuantityWeight& theQuantity)
{
  return Quantity (theQuantity, theQuantity.WeightValue, 276);
}

bool PropertyValueGetter::Enter (const IFCSchema_IfcQuantityVolume& theQuantity)
{
  return Quantity (theQuantity, theQuantity.VolumeValue, 284);
}

bool PropertyValueGetter::Enter (const IFCSchema_IfcQuantityLength& theQuantity)
{
  return Quantity (theQuantity, theQuantity.LengthValue, 271);
}

bool PropertyValueGetter::Enter (const IFCSchema_IfcQuantityCount& theQuantity)
{
  return Quantity (theQuantity, theQuantity.CountValue, 0);
}

bool PropertyValueGetter::Enter (const IFCSchema_IfcQuantityArea& theQuantity)
{
  return Quantity (theQuantity, theQuantity.AreaValue, 258);
}

// Free functions

void AddPropertyValue (ModelData_PropertyTable& theTable, const Base_UTF16String& theName, const PropertyValue& theValue)
{
  // The cases follow the order of the variant's alternatives: integer, real, text, boolean. The
  // switches in AppendListValue and AddEntry rely on the same order. A boolean is stored as the
  // number 1 or 0.
  switch (theValue.index()) {
    case 0: theTable.Add (theName, static_cast<long long> (std::get<0> (theValue))); break;
    case 1: theTable.Add (theName, std::get<1> (theValue)); break;
    case 2: theTable.Add (theName, std::get<2> (theValue)); break;
    case 3: theTable.Add (theName, std::get<3> (theValue) ? 1 : 0); break;
    default: break;
  }
}

void AddMeasureValue (PropertyValueGetter& theGetter, double theValue, std::uint64_t theCode)
{
  double aFactor = 1.0;
  // Three cases: a unit is given and its factor is used; a unit is given as a null handle and the
  // value stays unscaled; none is given and the context supplies the factor for the code. A value
  // of 2.5 with factor 0.001 is stored as 0.0025.
  if (const boost::optional<P21Schema_EntityHandle>& aUnit = theGetter.Unit()) {
    if (*aUnit) {
      UnitConverter aConverter;
      (*aUnit)->Accept (aConverter, true);
      aFactor = aConverter.Factor();
    }
  } else {
    aFactor = theGetter.Context().UnitCoef (theCode);
  }
  theGetter.SetValue (PropertyValue (theValue * aFactor));
}

void AppendListValue (Base_UTF16String& theText, const PropertyValue& theValue)
{
  switch (theValue.index()) {
    case 0: IFCBase_AppendListItem (theText, Base_UTF16String (IFCBase_IntegerText (std::get<0> (theValue)))); break;
    case 1: IFCBase_AppendListItem (theText, Base_UTF16String (IFCBase_FixedText (std::get<1> (theValue)))); break;
    case 2: IFCBase_AppendListItem (theText, std::get<2> (theValue)); break;
    case 3: IFCBase_AppendListItem (theText, Base_UTF16String (std::get<3> (theValue) ? "1" : "0")); break;
    default: break;
  }
}

// IFCBIM_PropertyValueConverter

IFCBIM_PropertyValueConverter::~IFCBIM_PropertyValueConverter() = default;

Base_UTF16String IFCBIM_PropertyValueConverter::MakePropertyName (const Base_UTF16String& theName) const
{
  // With prefix A and name B the result is A.B; an empty prefix adds no separator.
  if (myPrefix.IsEmpty()) {
    return theName;
  }
  return myPrefix + THE_SEPARATOR + theName;
}

void IFCBIM_PropertyValueConverter::AddEntry (const Base_String& theName, PropertyValue&& theValue)
{
  Base_UTF16String aName (theName);
  if (!myPrefix.IsEmpty()) {
    aName = myPrefix + THE_SEPARATOR + aName;
  }
  // Going to the table's object directly lets the name and text be moved in. The cast is
  // unchecked, so the table has to be backed by a ModelData_PropertyTableImpl.
  auto* aTable = static_cast<ModelData_PropertyTableImpl*> (myTable->SharedImpl().get());
  if (!aTable) {
    AddPropertyValue (*myTable, aName, theValue); // no table: fails as the table's Add does
    return;
  }
  switch (theValue.index()) {
    case 0: aTable->Add (std::move (aName), static_cast<long long> (std::get<0> (theValue))); break;
    case 1: aTable->Add (std::move (aName), std::get<1> (theValue)); break;
    case 2: aTable->Add (std::move (aName), std::move (std::get<2> (theValue))); break;
    case 3: aTable->Add (std::move (aName), std::get<3> (theValue) ? 1 : 0); break;
    default: break;
  }
}

bool IFCBIM_PropertyValueConverter::Quantity (const IFCSchema_BaseEntity& theQuantity, const Base_String& theName)
{
  // A new getter each time, so that neither unit nor value carries over from an earlier quantity.
  PropertyValueGetter aGetter (*myContext);
  theQuantity.Accept (aGetter, true);
  if (aGetter.Value()) {
    AddEntry (theName, std::move (*aGetter.Value()));
  }
  return false;
}

bool IFCBIM_PropertyValueConverter::VisitEnter (const IFCSchema_IfcQuantityWeight& theQuantity)
{
  return Quantity (theQuantity, theQuantity.Name);
}

bool IFCBIM_PropertyValueConverter::VisitEnter (const IFCSchema_IfcQuantityVolume& theQuantity)
{
  return Quantity (theQuantity, theQuantity.Name);
}

bool IFCBIM_PropertyValueConverter::VisitEnter (const IFCSchema_IfcQuantityLength& theQuantity)
{
  return Quantity (theQuantity, theQuantity.Name);
}

bool IFCBIM_PropertyValueConverter::VisitEnter (const IFCSchema_IfcQuantityCount& theQuantity)
{
  return Quantity (theQuantity, theQuantity.Name);
}

bool IFCBIM_PropertyValueConverter::VisitEnter (const IFCSchema_IfcQuantityArea& theQuantity)
{
  return Quantity (theQuantity, theQuantity.Name);
}

bool IFCBIM_PropertyValueConverter::VisitEnter (const IFCSchema_IfcPropertySingleValue& theProperty)
{
  if (!theProperty.NominalValue) {
    return false;
  }
  PropertyValueGetter aGetter (*myContext);
  // The property itself is visited, not just its value, so that the getter sees the unit first.
  theProperty.Accept (aGetter, true);
  if (aGetter.Value()) {
    AddEntry (theProperty.Name, std::move (*aGetter.Value()));
  }
  return false;
}

template <class Values>
void IFCBIM_PropertyValueConverter::ListValue (const Values& theValues, const Base_String& theName)
{
  Base_UTF16String aText;
  for (const auto& aValue : theValues) {
    PropertyValueGetter aGetter (*myContext);
    P21Base_VisitorHelper::Apply (aGetter, aValue);
    if (aGetter.Value()) {
      AppendListValue (aText, *aGetter.Value());
    }
  }
  // Without this test a list with no readable item would become an entry holding the end mark
  // alone.
  if (!aText.IsEmpty()) {
    aText.Append (IFCBase_ListEnd());
    AddEntry (theName, PropertyValue (std::move (aText)));
  }
}

bool IFCBIM_PropertyValueConverter::VisitEnter (const IFCSchema_IfcPropertyListValue& theProperty)
{
  // The list's own Unit is not used: each measure takes the project's unit of its kind.
  if (theProperty.ListValues) {
    ListValue (*theProperty.ListValues, theProperty.Name);
  }
  return false;
}

bool IFCBIM_PropertyValueConverter::VisitEnter (const IFCSchema_IfcPropertyEnumeratedValue& theProperty)
{
  if (theProperty.EnumerationValues) {
    ListValue (*theProperty.EnumerationValues, theProperty.Name);
  }
  return false;
}

bool IFCBIM_PropertyValueConverter::VisitEnter (const IFCSchema_IfcComplexProperty& theProperty)
{
  // A complex property inside itself (a reference cycle), or nested beyond the limit, is
  // not entered again.
  bool isOpen = myOpen.size() >= THE_NESTING_LIMIT;
  // Compared by address against the open properties, so the same one may appear again side by
  // side, just not inside itself.
  for (std::size_t i = 0; i < myOpen.size() && !isOpen; ++i) {
    isOpen = myOpen[i].Property == &theProperty;
  }
  // Pushed for a refused property too, because VisitLeave pops one entry without asking whether
  // the property was entered.
  myOpen.push_back (OpenProperty {&theProperty, myPrefix});
  if (isOpen) {
    return false;
  }
  // The prefix is replaced, not joined: x inside B inside A is named B.x, and a property y after B
  // in A is named A.y again.
  myPrefix = Base_UTF16String (theProperty.Name);
  return true;
}

void IFCBIM_PropertyValueConverter::VisitLeave (const IFCSchema_IfcComplexProperty&)
{
  // Back to the prefix in force when the complex property was entered, so that the
  // later properties of an outer complex property keep its name.
  if (myOpen.empty()) {
    myPrefix = Base_UTF16String();
    return;
  }
  // The prefix is moved out before the pop destroys the entry that holds it.
  myPrefix = std::move (myOpen.back().OuterPrefix);
  myOpen.pop_back();
}

}
}
