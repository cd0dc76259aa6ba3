/*
 * Turns the property set definitions of one object into entries of a property table. Feed walks
 * the definitions with a single PropertyConverter, which keeps the path of enclosing names on a
 * stack and hands the values to one of two short-lived visitors: PropertyValueInserter for single
 * values and quantities, PropertyValueListFormatter for lists and enumerations. Both choose their
 * action by the concrete type of the value and scale measures through ValueUnit, which decides
 * between the property's own unit and the factor of the structured model. Name pushes and pops
 * must stay paired, because entry names are built from the top of the stack.
 */
#include <IFCModelG_PropertyTableProvider.hxx>

#include <IFCG_UnitConverter.hxx>

#include <Base_UTF16String.hxx>
#include <IFCBase_ValueTexts.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCBase_WalkGuard.hxx>
#include <IFCSchema_Classes.hxx>
#include <P21Base_VisitorHelper.hxx>

#include <deque>
#include <stack>

namespace mirol {
namespace internal {

namespace {

Base_UTF16String TextOf (const Base_String& theText)
{
  return Base_UTF16String (theText.c_str()); // up to the first zero character
}

//! The unit of a value: whether the property states one, and which (may be empty).
struct ValueUnit
{
  // A flag of its own, because an empty Unit alone could not tell "no unit stated" from "stated
  // but empty", and Factor treats the two differently.
  bool IsPresent = false;
  P21Schema_EntityHandle Unit;

  // Takes the entity out of the unit select, so that Factor deals with one handle type whichever
  // overload made the object.
  static ValueUnit Of (const boost::optional<IFCSchema_IfcUnit>& theUnit)
  {
    ValueUnit aUnit;
    if (theUnit) {
      aUnit.IsPresent = true;
      aUnit.Unit = theUnit->Entity();
    }
    return aUnit;
  }

  // The same for a unit that is already a handle. A null handle inside the optional still counts
  // as stated, which leads to the factor 1.0 and not to the project's.
  static ValueUnit Of (const boost::optional<IFCSchema_IfcNamedUnitHandle>& theUnit)
  {
    ValueUnit aUnit;
    if (theUnit) {
      aUnit.IsPresent = true;
      aUnit.Unit = *theUnit;
    }
    return aUnit;
  }

  //! The factor of a measure of theCode: that of the own unit when stated (1.0 for an
  //! empty one), else the project's.
  double Factor (const IFCModelG_StructuredModel& theModel, std::uint64_t theCode) const
  {
    // This test must come before the one of Unit: a default ValueUnit has an empty Unit too and
    // would otherwise end at 1.0, leaving project units unapplied.
    if (!IsPresent) {
      return theModel.UnitFactor (theCode);
    }
    if (!Unit) {
      return 1.0;
    }
    // From here on theCode plays no part, as the stated unit alone gives the factor. With a factor
    // of 1000, a value of 2 is stored as 2000.
    UnitConverter aConverter;
    aConverter.Apply (P21Schema_BaseSelect (Unit));
    return aConverter.Factor();
  }
};

//! Adds the one entry of a single value or a quantity.
class PropertyValueInserter : public IFCBase_VoidEntityVisitor<0>
{
public:
  // Keeps the address of theTable, which must therefore outlive the inserter. PropertyConverter
  // makes one inserter per property, as a local variable, with the full entry name already joined.
  PropertyValueInserter (const Base_UTF16String& theName, ModelData_PropertyTable& theTable, const ValueUnit& theUnit,
                         const std::shared_ptr<IFCModelG_StructuredModel>& theModel)
    : myName (theName),
      myTable (&theTable),
      myUnit (theUnit),
      myModel (theModel)
  {
  }

  using IFCBase_VoidEntityVisitor<0>::VisitEnter;

// The product is what gets stored, so the table holds the converted number and no trace of the
// unit. Code selects the project's factor and matters just when the property states no unit: a
// plane angle of 90 under code 277, with a project factor of pi / 180, is stored as about 1.5708.
#define IFCMODELG_SCALED(Entity, Code)                                              \
  bool VisitEnter (const Entity& theValue) override                                 \
  {                                                                                 \
    return AddDouble (static_cast<double> (theValue.Value()) * Factor (Code));      \
  }
// For kinds that are stored as they stand: a unit stated by the property has no effect on them.
#define IFCMODELG_UNSCALED(Entity)                                                  \
  bool VisitEnter (const Entity& theValue) override                                 \
  {                                                                                 \
    return AddDouble (static_cast<double> (theValue.Value()));                      \
  }
#define IFCMODELG_TEXT(Entity)                                                      \
  bool VisitEnter (const Entity& theValue) override                                 \
  {                                                                                 \
    myTable->Add (myName, TextOf (theValue.Value()));                               \
    return false;                                                                   \
  }
#define IFCMODELG_INTEGER(Entity)                                                   \
  bool VisitEnter (const Entity& theValue) override                                 \
  {                                                                                 \
    myTable->Add (myName, static_cast<int> (theValue.Value()));                     \
    return false;                                                                   \
  }

  IFCMODELG_SCALED (IFCSchema_IfcVolumetricFlowRateMeasureEntity, 561)
  IFCMODELG_SCALED (IFCSchema_IfcVolumeMeasureEntity, 284)
  IFCMODELG_SCALED (IFCSchema_IfcTimeMeasureEntity, 283)
  IFCMODELG_SCALED (IFCSchema_IfcThermodynamicTemperatureMeasureEntity, 282)
  IFCMODELG_SCALED (IFCSchema_IfcThermalTransmittanceMeasureEntity, 558)
  IFCMODELG_TEXT (IFCSchema_IfcTextEntity)
  IFCMODELG_SCALED (IFCSchema_IfcSectionModulusMeasureEntity, 545)
  IFCMODELG_UNSCALED (IFCSchema_IfcRealEntity)
  IFCMODELG_UNSCALED (IFCSchema_IfcRatioMeasureEntity)

  bool VisitEnter (const IFCSchema_IfcQuantityWeight& theQuantity) override
  {
    // The quantities use the codes of the matching measures (276 for mass, 284 for volume, 271 for
    // length, 258 for area), so a quantity and a property of the same kind get the same project
    // factor. Change them together.
    return AddDouble (theQuantity.WeightValue * Factor (276));
  }
  bool VisitEnter (const IFCSchema_IfcQuantityVolume& theQuantity) override
  {
    return AddDouble (theQuantity.VolumeValue * Factor (284));
  }
  bool VisitEnter (const IFCSchema_IfcQuantityLength& theQuantity) override
  {
    return AddDouble (theQuantity.LengthValue * Factor (271));
  }
  // A count has no dimension, so a unit stated with it is not applied; it still goes through
  // AddDouble like the other quantities.
  bool VisitEnter (const IFCSchema_IfcQuantityCount& theQuantity) override { return AddDouble (theQuantity.CountValue); }
  bool VisitEnter (const IFCSchema_IfcQuantityArea& theQuantity) override
  {
    return AddDouble (theQuantity.AreaValue * Factor (258));
  }

  IFCMODELG_SCALED (IFCSchema_IfcPressureMeasureEntity, 279)
  IFCMODELG_SCALED (IFCSchema_IfcPowerMeasureEntity, 278)
  IFCMODELG_UNSCALED (IFCSchema_IfcPositiveRatioMeasureEntity)
  IFCMODELG_SCALED (IFCSchema_IfcPositiveLengthMeasureEntity, 271)
  IFCMODELG_INTEGER (IFCSchema_IfcPositiveIntegerEntity)
  IFCMODELG_SCALED (IFCSchema_IfcPlaneAngleMeasureEntity, 277)
  IFCMODELG_UNSCALED (IFCSchema_IfcParameterValueEntity)
  IFCMODELG_UNSCALED (IFCSchema_IfcNumericMeasureEntity)
  IFCMODELG_UNSCALED (IFCSchema_IfcNormalisedRatioMeasureEntity)
  IFCMODELG_SCALED (IFCSchema_IfcNonNegativeLengthMeasureEntity, 271)
  IFCMODELG_SCALED (IFCSchema_IfcMomentOfInertiaMeasureEntity, 538)
  IFCMODELG_SCALED (IFCSchema_IfcModulusOfElasticityMeasureEntity, 532)
  IFCMODELG_SCALED (IFCSchema_IfcMassPerLengthMeasureEntity, 531)
  IFCMODELG_SCALED (IFCSchema_IfcMassMeasureEntity, 276)
  IFCMODELG_SCALED (IFCSchema_IfcMassDensityMeasureEntity, 529)

  bool VisitEnter (const IFCSchema_IfcLogicalEntity& theValue) override
  {
    // A logical has three states, so it is stored as a word, whereas a Boolean becomes the number
    // 1 or 0.
    myTable->Add (myName, LogicalText (theValue.Value()));
    return false;
  }

  // Plain, positive and non-negative lengths share code 271, so that one project factor serves
  // them all.
  IFCMODELG_SCALED (IFCSchema_IfcLengthMeasureEntity, 271)
  IFCMODELG_TEXT (IFCSchema_IfcLabelEntity)
  IFCMODELG_INTEGER (IFCSchema_IfcIntegerEntity)
  IFCMODELG_SCALED (IFCSchema_IfcIlluminanceMeasureEntity, 269)
  IFCMODELG_TEXT (IFCSchema_IfcIdentifierEntity)
  IFCMODELG_SCALED (IFCSchema_IfcFrequencyMeasureEntity, 268)
  IFCMODELG_SCALED (IFCSchema_IfcElectricVoltageMeasureEntity, 265)
  IFCMODELG_SCALED (IFCSchema_IfcElectricCurrentMeasureEntity, 263)
  IFCMODELG_TEXT (IFCSchema_IfcDescriptiveMeasureEntity)
  IFCMODELG_UNSCALED (IFCSchema_IfcCountMeasureEntity)

  bool VisitEnter (const IFCSchema_IfcBooleanEntity& theValue) override
  {
    myTable->Add (myName, theValue.Value() ? 1 : 0);
    return false;
  }

  IFCMODELG_SCALED (IFCSchema_IfcAreaMeasureEntity, 258)

#undef IFCMODELG_SCALED
#undef IFCMODELG_UNSCALED
#undef IFCMODELG_TEXT
#undef IFCMODELG_INTEGER

  static Base_UTF16String LogicalText (IFCSchema_IfcLogical theValue)
  {
    // Shared with PropertyValueListFormatter, so that a logical reads the same alone and in a
    // list. A value that is neither F nor T gives "Unknown".
    switch (theValue) {
      case IFCSchema_IfcLogical::F: return Base_UTF16String ("False");
      case IFCSchema_IfcLogical::T: return Base_UTF16String ("True");
      default: return Base_UTF16String ("Unknown");
    }
  }

private:
  // Dereferences myModel without a test; Feed has ruled out a null model before it makes the
  // converter that passes the model on.
  double Factor (std::uint64_t theCode) const { return myUnit.Factor (*myModel, theCode); }

  // Returns the false that the callers hand on as their own result: a value has nothing below it
  // to walk into.
  bool AddDouble (double theValue)
  {
    myTable->Add (myName, theValue);
    return false;
  }

  Base_UTF16String myName;
  // Not owned; the table belongs to the caller of Feed.
  ModelData_PropertyTable* myTable;
  ValueUnit myUnit;
  std::shared_ptr<IFCModelG_StructuredModel> myModel;
};

//! Builds the one text of a list or an enumeration: "( A, B )".
class PropertyValueListFormatter : public IFCBase_VoidEntityVisitor<0>
{
public:
  // One formatter gathers the values of one property over several Apply calls, so theUnit holds
  // for the whole list. AddTo comes last, once the values have been visited.
  PropertyValueListFormatter (const ValueUnit& theUnit, const std::shared_ptr<IFCModelG_StructuredModel>& theModel)
    : myUnit (theUnit),
      myModel (theModel)
  {
  }

  using IFCBase_VoidEntityVisitor<0>::VisitEnter;

  // Fewer kinds are handled here than in PropertyValueInserter. A ratio or a mass in a list, for
  // example, leaves no item, and a list made up of such values leaves no entry.
  bool VisitEnter (const IFCSchema_IfcVolumeMeasureEntity& theValue) override { return Number (theValue.Value(), 284); }
  bool VisitEnter (const IFCSchema_IfcTextEntity& theValue) override { return Item (TextOf (theValue.Value())); }
  bool VisitEnter (const IFCSchema_IfcRealEntity& theValue) override
  {
    // A plain real is written without a factor, as in the single-value case.
    return Item (Base_UTF16String (IFCBase_NumberText (theValue.Value())));
  }
  bool VisitEnter (const IFCSchema_IfcPositiveLengthMeasureEntity& theValue) override
  {
    return Number (theValue.Value(), 271);
  }
  bool VisitEnter (const IFCSchema_IfcPlaneAngleMeasureEntity& theValue) override { return Number (theValue.Value(), 277); }
  bool VisitEnter (const IFCSchema_IfcLogicalEntity& theValue) override
  {
    return Item (PropertyValueInserter::LogicalText (theValue.Value()));
  }
  bool VisitEnter (const IFCSchema_IfcLengthMeasureEntity& theValue) override { return Number (theValue.Value(), 271); }
  bool VisitEnter (const IFCSchema_IfcLabelEntity& theValue) override { return Item (TextOf (theValue.Value())); }
  bool VisitEnter (const IFCSchema_IfcIntegerEntity& theValue) override
  {
    return Item (Base_UTF16String (IFCBase_IntegerText (theValue.Value())));
  }
  bool VisitEnter (const IFCSchema_IfcIdentifierEntity& theValue) override { return Item (TextOf (theValue.Value())); }
  bool VisitEnter (const IFCSchema_IfcBooleanEntity& theValue) override
  {
    // Written as "1" or "0" to match the numbers that PropertyValueInserter stores for a Boolean.
    return Item (Base_UTF16String (theValue.Value() ? "1" : "0"));
  }
  bool VisitEnter (const IFCSchema_IfcAreaMeasureEntity& theValue) override { return Number (theValue.Value(), 258); }

  //! Adds the text under theName when at least one value was formatted.
  void AddTo (ModelData_PropertyTable& theTable, const Base_UTF16String& theName) const
  {
    // The closing part is added to a copy here and not in Item, since no item knows whether it is
    // the last. An empty text means that no value was formatted, and then no empty list may appear
    // in the table.
    if (!myText.IsEmpty()) {
      theTable.Add (theName, myText + IFCBase_ListEnd());
    }
  }

private:
  bool Number (double theValue, std::uint64_t theCode)
  {
    // Converts before formatting, as the finished text can no longer be scaled. Lengths 2 and 3
    // with a factor of 1000 end up as "( 2000, 3000 )".
    return Item (Base_UTF16String (IFCBase_NumberText (theValue * myUnit.Factor (*myModel, theCode))));
  }

  bool Item (const Base_UTF16String& theText)
  {
    IFCBase_AppendListItem (myText, theText);
    return false;
  }

  Base_UTF16String myText;
  ValueUnit myUnit;
  std::shared_ptr<IFCModelG_StructuredModel> myModel;
};

//! Walks one property set definition: names, single values, lists, enumerations and
//! quantities; sets and complex properties are entered with their name pushed.
class PropertyConverter : public IFCBase_VoidEntityVisitor<0>
{
public:
  // Starts with an empty name stack, so a property met outside any set would be entered under its
  // bare name.
  PropertyConverter (ModelData_PropertyTable& theTable, const std::shared_ptr<IFCModelG_StructuredModel>& theModel)
    : myTable (&theTable),
      myModel (theModel)
  {
  }

  using IFCBase_VoidEntityVisitor<0>::VisitEnter;
  using IFCBase_VoidEntityVisitor<0>::VisitLeave;

  // These overloads catch the concrete quantity types and pass them to the common handler for
  // IfcPhysicalSimpleQuantity, which needs just the name and unit of the base type.
  bool VisitEnter (const IFCSchema_IfcQuantityWeight& theQuantity) override { return Quantity (theQuantity); }
  bool VisitEnter (const IFCSchema_IfcQuantityVolume& theQuantity) override { return Quantity (theQuantity); }
  bool VisitEnter (const IFCSchema_IfcQuantityLength& theQuantity) override { return Quantity (theQuantity); }
  bool VisitEnter (const IFCSchema_IfcQuantityCount& theQuantity) override { return Quantity (theQuantity); }
  bool VisitEnter (const IFCSchema_IfcQuantityArea& theQuantity) override { return Quantity (theQuantity); }

  bool VisitEnter (const IFCSchema_IfcPropertySingleValue& theProperty) override
  {
    // A property without a nominal value gives no entry at all, not an empty one.
    if (theProperty.NominalValue) {
      // The name is joined but not pushed, because a single value has no members that would need
      // it as a prefix.
      PropertyValueInserter anInserter (FullName (theProperty.Name), *myTable, ValueUnit::Of (theProperty.Unit), myModel);
      P21Base_VisitorHelper::Apply (anInserter, *theProperty.NominalValue);
    }
    return false;
  }

  bool VisitEnter (const IFCSchema_IfcPropertySet& theSet) override { return Push (theSet.Name); }

  bool VisitEnter (const IFCSchema_IfcPropertyListValue& theProperty) override
  {
    AddList (theProperty.Name, ValueUnit::Of (theProperty.Unit), theProperty.ListValues);
    return false;
  }

  bool VisitEnter (const IFCSchema_IfcPropertyEnumeratedValue& theProperty) override
  {
    // Stays "not stated" when there is no enumeration reference, so measures in the values then
    // take the project's factors.
    ValueUnit aUnit;
    // Two tests, as the reference may be absent or be present with a null handle.
    if (theProperty.EnumerationReference && *theProperty.EnumerationReference) {
      // An enumerated property has its unit on the enumeration it refers to, not on itself.
      aUnit = ValueUnit::Of ((*theProperty.EnumerationReference)->Unit);
    }
    AddList (theProperty.Name, aUnit, theProperty.EnumerationValues);
    return false;
  }

  bool VisitEnter (const IFCSchema_IfcPhysicalSimpleQuantity& theQuantity) override
  {
    PropertyValueInserter anInserter (FullName (theQuantity.Name), *myTable, ValueUnit::Of (theQuantity.Unit), myModel);
    // Second dispatch: Accept brings the inserter to the overload of the concrete quantity, where
    // the value member and its code are known.
    theQuantity.Accept (anInserter, true);
    return false;
  }

  bool VisitEnter (const IFCSchema_IfcElementQuantity& theSet) override { return Push (theSet.Name); }
  bool VisitEnter (const IFCSchema_IfcComplexProperty& theProperty) override
  {
    // Pushes the joined path, not the bare name, so the top alone is enough for the members. For
    // "Pset.Frame.Width" the stack holds "Pset" and "Pset.Frame" while "Width" is added.
    myNames.push (FullName (theProperty.Name));
    return true;
  }

  // The three types that push a name on entering are the three that pop it on leaving. A new
  // container type needs both overloads, or the names of later entries get a wrong prefix.
  void VisitLeave (const IFCSchema_IfcPropertySet&) override { Pop(); }
  void VisitLeave (const IFCSchema_IfcElementQuantity&) override { Pop(); }
  void VisitLeave (const IFCSchema_IfcComplexProperty&) override { Pop(); }

private:
  //! Adds the entry theName of the values theValues (when there are any) in theUnit, as one
  //! list text.
  template <class Values>
  void AddList (const Base_String& theName, const ValueUnit& theUnit, const Values& theValues)
  {
    // Made afresh for each property, so no items carry over from the list before.
    PropertyValueListFormatter aFormatter (theUnit, myModel);
    if (theValues) {
      for (const IFCSchema_IfcValue& aValue : *theValues) {
        P21Base_VisitorHelper::Apply (aFormatter, aValue);
      }
    }
    // Called even when theValues is absent; AddTo then finds no text and adds nothing.
    aFormatter.AddTo (*myTable, FullName (theName));
  }

  Base_UTF16String FullName (const Base_String& theName) const
  {
    const Base_UTF16String aName = TextOf (theName);
    // The test is for an empty stack, not an empty name: inside an unnamed set the property
    // "Width" is entered as ".Width".
    return myNames.empty() ? aName : myNames.top() + Base_UTF16String (".") + aName;
  }

  bool Push (const boost::optional<Base_String>& theName)
  {
    // An unnamed set still pushes an entry, since its VisitLeave pops one regardless.
    myNames.push (FullName (theName ? *theName : Base_String()));
    // True lets the walk go on into the members of the set.
    return true;
  }

  void Pop()
  {
    // Popping an empty std::stack is undefined behaviour, hence the test.
    if (!myNames.empty()) {
      myNames.pop();
    }
  }

  bool Quantity (const IFCSchema_IfcPhysicalSimpleQuantity& theQuantity)
  {
    // The parameter has the base type, so overload resolution picks the handler for
    // IfcPhysicalSimpleQuantity and not the concrete overload that called this method, which would
    // recurse without end.
    return PropertyConverter::VisitEnter (theQuantity);
  }

  ModelData_PropertyTable* myTable;
  // Full paths of the sets and complex properties entered, the innermost on top.
  std::stack<Base_UTF16String, std::deque<Base_UTF16String, Base_Allocator<Base_UTF16String>>> myNames;
  std::shared_ptr<IFCModelG_StructuredModel> myModel;
};

}

// Just stores the two shared pointers, which keep the list and the model alive until the table is
// asked for; the conversion itself waits for Feed.
IFCModelG_PropertyTableProvider::IFCModelG_PropertyTableProvider (const std::shared_ptr<PropertySetList>& thePropertySets,
                                                                  const std::shared_ptr<IFCModelG_StructuredModel>& theModel)
  : myPropertySets (thePropertySets),
    myModel (theModel)
{
}

IFCModelG_PropertyTableProvider::~IFCModelG_PropertyTableProvider() = default;

void IFCModelG_PropertyTableProvider::Feed (ModelData_PropertyTable& theTable) const
{
  // Without a list there is nothing to add, and without a model the visitors could not look up
  // project factors; theTable is left untouched.
  if (!myPropertySets || !myModel) {
    return;
  }
  // One converter serves all the sets: with pushes and pops paired, its name stack is empty again
  // when the next set begins.
  PropertyConverter aConverter (theTable, myModel);
  // Complex properties that hold themselves, or nest deeper than the guard's limit, end.
  IFCBase_WalkGuard aGuard;
  for (const IFCSchema_IfcPropertySetDefinitionHandle& aSet : *myPropertySets) {
    // The list may hold null handles; they are skipped.
    if (aSet) {
      aGuard.Walk (*aSet, aConverter);
    }
  }
}

}
}
