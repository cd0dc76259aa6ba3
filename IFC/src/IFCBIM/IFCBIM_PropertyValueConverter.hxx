#ifndef IFCBIM_PropertyValueConverter_HeaderFile
#define IFCBIM_PropertyValueConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_Forward.hxx>

#include <Base_UTF16String.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <boost/optional.hpp>

#include <cstdint>
#include <variant>

namespace mirol {

class ModelData_PropertyTable;

namespace internal {

class IFCBIM_Context;

//! One value read from a property: kind 0 integer, 1 real, 2 text, 3 boolean.
using PropertyValue = std::variant<std::int64_t, double, Base_UTF16String, bool>;

//! Reads the value of one property, quantity or typed value. Measures are multiplied by
//! the factor of their unit: the property's or quantity's own unit when it has one, else
//! the project's unit of the measure's kind.
class MIROLIFC_EXPORT PropertyValueGetter : public IFCBase_VoidEntityVisitor<0>
{
public:
  explicit PropertyValueGetter (const IFCBIM_Context& theContext) noexcept : myContext (&theContext) {}
  ~PropertyValueGetter() override;

  bool VisitEnter (const IFCSchema_IfcVolumetricFlowRateMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcVolumeMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcTimeMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcThermodynamicTemperatureMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcThermalTransmittanceMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcTextEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcSectionModulusMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcRealEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcRatioMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcPressureMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcPowerMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcPositiveRatioMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcPositiveLengthMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcPositiveIntegerEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcPlaneAngleMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcParameterValueEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcNumericMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcNormalisedRatioMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcNonNegativeLengthMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcMomentOfInertiaMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcModulusOfElasticityMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcMassPerLengthMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcMassMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcMassDensityMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcLogicalEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcLengthMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcLabelEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcIntegerEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcIlluminanceMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcIdentifierEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcFrequencyMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcElectricVoltageMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcElectricCurrentMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcDescriptiveMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcCountMeasureEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcBooleanEntity& theValue) override;
  bool VisitEnter (const IFCSchema_IfcAreaMeasureEntity& theValue) override;

  //! Takes the property's unit (present or absent as in the file) and answers true, so
  //! that the walk reads its NominalValue.
  bool VisitEnter (const IFCSchema_IfcPropertySingleValue& theProperty) override;
  bool VisitEnter (const IFCSchema_IfcQuantityWeight& theQuantity) override;
  bool VisitEnter (const IFCSchema_IfcQuantityVolume& theQuantity) override;
  bool VisitEnter (const IFCSchema_IfcQuantityLength& theQuantity) override;
  bool VisitEnter (const IFCSchema_IfcQuantityCount& theQuantity) override;
  bool VisitEnter (const IFCSchema_IfcQuantityArea& theQuantity) override;

  //! The value read last; none when nothing readable was met.
  const boost::optional<PropertyValue>& Value() const noexcept { return myValue; }
  boost::optional<PropertyValue>& Value() noexcept { return myValue; }
  void SetValue (const PropertyValue& theValue) { myValue = theValue; }

  //! The explicit unit: none when the property or quantity states none; an empty handle
  //! when it states one that was not read.
  const boost::optional<P21Schema_EntityHandle>& Unit() const noexcept { return myUnit; }
  void SetUnit (const P21Schema_EntityHandle& theUnit) { myUnit = theUnit; }

  const IFCBIM_Context& Context() const noexcept { return *myContext; }

private:
  bool Quantity (const IFCSchema_IfcPhysicalSimpleQuantity& theQuantity, double theValue, std::uint64_t theCode);

  boost::optional<PropertyValue> myValue;
  boost::optional<P21Schema_EntityHandle> myUnit;
  const IFCBIM_Context* myContext;
};

//! Adds theValue to theTable under theName by its kind (booleans as the int 0 or 1).
MIROLIFC_EXPORT void AddPropertyValue (ModelData_PropertyTable& theTable, const Base_UTF16String& theName,
                                       const PropertyValue& theValue);

//! Sets the value of theGetter to theValue times the factor of its unit: the getter's
//! explicit unit when it has one (1.0 when that unit was not read), else the project's
//! factor for theCode (1.0 for code 0 and for codes the project does not declare).
MIROLIFC_EXPORT void AddMeasureValue (PropertyValueGetter& theGetter, double theValue, std::uint64_t theCode);

//! Appends theValue to the list text theText: "( " first, ", " between values; reals
//! with six decimals and a decimal point whatever the locale.
MIROLIFC_EXPORT void AppendListValue (Base_UTF16String& theText, const PropertyValue& theValue);

//! Converts the properties and quantities of one set into entries of one table, names
//! prefixed by the enclosing complex property ("Frame.Depth").
class MIROLIFC_EXPORT IFCBIM_PropertyValueConverter : public IFCBase_VoidEntityVisitor<0>
{
public:
  IFCBIM_PropertyValueConverter (ModelData_PropertyTable& theTable, const IFCBIM_Context& theContext) noexcept
    : myTable (&theTable), myContext (&theContext)
  {
  }
  ~IFCBIM_PropertyValueConverter() override;

  bool VisitEnter (const IFCSchema_IfcQuantityWeight& theQuantity) override;
  bool VisitEnter (const IFCSchema_IfcQuantityVolume& theQuantity) override;
  bool VisitEnter (const IFCSchema_IfcQuantityLength& theQuantity) override;
  bool VisitEnter (const IFCSchema_IfcQuantityCount& theQuantity) override;
  bool VisitEnter (const IFCSchema_IfcQuantityArea& theQuantity) override;
  bool VisitEnter (const IFCSchema_IfcPropertySingleValue& theProperty) override;
  bool VisitEnter (const IFCSchema_IfcPropertyListValue& theProperty) override;
  bool VisitEnter (const IFCSchema_IfcPropertyEnumeratedValue& theProperty) override;
  bool VisitEnter (const IFCSchema_IfcComplexProperty& theProperty) override;
  void VisitLeave (const IFCSchema_IfcComplexProperty& theProperty) override;

  const Base_UTF16String& Prefix() const noexcept { return myPrefix; }
  void SetPrefix (const Base_UTF16String& thePrefix) { myPrefix = thePrefix; }

  //! theName, or the prefix, "." and theName when a prefix is set.
  Base_UTF16String MakePropertyName (const Base_UTF16String& theName) const;

private:
  bool Quantity (const IFCSchema_BaseEntity& theQuantity, const Base_String& theName);
  //! Adds theValue under theName (prefixed as MakePropertyName does), moving the texts.
  void AddEntry (const Base_String& theName, PropertyValue&& theValue);
  template <class Values>
  void ListValue (const Values& theValues, const Base_String& theName);

  ModelData_PropertyTable* myTable;
  Base_UTF16String myPrefix;
  const IFCBIM_Context* myContext;
  //! A complex property being visited and the prefix in force when it was entered.
  struct OpenProperty
  {
    const IFCSchema_IfcComplexProperty* Property;
    Base_UTF16String OuterPrefix;
  };
  //! Complex properties nested deeper than this are not entered.
  static constexpr std::size_t THE_NESTING_LIMIT = 256;

  Base_Vector<OpenProperty> myOpen;
};

}
}

#endif
