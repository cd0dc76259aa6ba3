#ifndef IFCBIM_PropertyValueConverter_HeaderFile
#define IFCBIM_PropertyValueConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_ForwardingVisitor.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_Forward.hxx>

#include <Base_UTF16String.hxx>
#include <P21Schema_BaseEntity.hxx>

#include <boost/optional.hpp>

#include <cstdint>
#include <type_traits>
#include <variant>

namespace mirol {

class ModelData_PropertyTable;

namespace internal {

class IFCBIM_Context;

//! One value read from a property: kind 0 integer, 1 real, 2 text, 3 boolean.
using PropertyValue = std::variant<std::int64_t, double, Base_UTF16String, bool>;

//! The groups of the typed values that PropertyValueGetter reads: a measure whose number
//! is scaled by the factor of the unit code Code, a text, an integer.
template <std::uint64_t Code>
using PropertyMeasureCode = std::integral_constant<std::uint64_t, Code>;
struct PropertyTextValue
{
};
struct PropertyIntegerValue
{
};

//! Reads the value of one property, quantity or typed value. Measures are multiplied by
//! the factor of their unit: the property's or quantity's own unit when it has one, else
//! the project's unit of the measure's kind.
class MIROLIFC_EXPORT PropertyValueGetter
  : public IFCBase_ForwardingVisitor<
      PropertyValueGetter, IFCBase_VoidEntityVisitor<0>,
      IFCBase_ForwardAs<PropertyMeasureCode<0>,
        IFCSchema_IfcRealEntity,
        IFCSchema_IfcRatioMeasureEntity,
        IFCSchema_IfcPositiveRatioMeasureEntity,
        IFCSchema_IfcParameterValueEntity,
        IFCSchema_IfcNumericMeasureEntity,
        IFCSchema_IfcNormalisedRatioMeasureEntity,
        IFCSchema_IfcCountMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<258>, IFCSchema_IfcAreaMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<263>, IFCSchema_IfcElectricCurrentMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<265>, IFCSchema_IfcElectricVoltageMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<268>, IFCSchema_IfcFrequencyMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<269>, IFCSchema_IfcIlluminanceMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<271>,
        IFCSchema_IfcPositiveLengthMeasureEntity,
        IFCSchema_IfcNonNegativeLengthMeasureEntity,
        IFCSchema_IfcLengthMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<276>, IFCSchema_IfcMassMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<277>, IFCSchema_IfcPlaneAngleMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<278>, IFCSchema_IfcPowerMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<279>, IFCSchema_IfcPressureMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<282>, IFCSchema_IfcThermodynamicTemperatureMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<283>, IFCSchema_IfcTimeMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<284>, IFCSchema_IfcVolumeMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<529>, IFCSchema_IfcMassDensityMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<531>, IFCSchema_IfcMassPerLengthMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<532>, IFCSchema_IfcModulusOfElasticityMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<538>, IFCSchema_IfcMomentOfInertiaMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<545>, IFCSchema_IfcSectionModulusMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<558>, IFCSchema_IfcThermalTransmittanceMeasureEntity>,
      IFCBase_ForwardAs<PropertyMeasureCode<561>, IFCSchema_IfcVolumetricFlowRateMeasureEntity>,
      IFCBase_ForwardAs<PropertyTextValue,
        IFCSchema_IfcTextEntity,
        IFCSchema_IfcLabelEntity,
        IFCSchema_IfcIdentifierEntity,
        IFCSchema_IfcDescriptiveMeasureEntity>,
      IFCBase_ForwardAs<PropertyIntegerValue, IFCSchema_IfcPositiveIntegerEntity, IFCSchema_IfcIntegerEntity>,
      IFCSchema_IfcBooleanEntity,
      IFCSchema_IfcLogicalEntity,
      IFCSchema_IfcPropertySingleValue,
      IFCSchema_IfcQuantityWeight,
      IFCSchema_IfcQuantityVolume,
      IFCSchema_IfcQuantityLength,
      IFCSchema_IfcQuantityCount,
      IFCSchema_IfcQuantityArea>
{
public:
  explicit PropertyValueGetter (const IFCBIM_Context& theContext) noexcept;
  ~PropertyValueGetter() override;

  //! The visits of the typed values; each answers false.
  template <class Typed, std::uint64_t Code>
  bool Enter (const Typed& theValue, PropertyMeasureCode<Code>);
  template <class Typed>
  bool Enter (const Typed& theValue, PropertyTextValue);
  template <class Typed>
  bool Enter (const Typed& theValue, PropertyIntegerValue);
  bool Enter (const IFCSchema_IfcBooleanEntity& theValue);
  bool Enter (const IFCSchema_IfcLogicalEntity& theValue);

  //! Takes the property's unit (present or absent as in the file) and answers true, so
  //! that the walk reads its NominalValue.
  bool Enter (const IFCSchema_IfcPropertySingleValue& theProperty);
  //! A quantity: its own unit when it has one, and its value as a measure.
  bool Enter (const IFCSchema_IfcQuantityWeight& theQuantity);
  bool Enter (const IFCSchema_IfcQuantityVolume& theQuantity);
  bool Enter (const IFCSchema_IfcQuantityLength& theQuantity);
  bool Enter (const IFCSchema_IfcQuantityCount& theQuantity);
  bool Enter (const IFCSchema_IfcQuantityArea& theQuantity);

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
