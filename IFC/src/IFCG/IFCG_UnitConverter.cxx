/*
 * Turns unit entities into a code and a multiplying factor by double dispatch: Apply passes the
 * visitor to the entity held in a select, and the matching VisitEnter leaves its results in the
 * object, to be read afterwards. Conversion based and derived units refer to further units, so
 * their visits run a nested converter one level deeper and fold its factor into their own. The
 * number that goes with a conversion factor's unit is read by a second visitor, which falls back
 * on plain real and integer values.
 */
#include <IFCG_UnitConverter.hxx>

#include <IFCSchema_IfcConversionBasedUnit.hxx>
#include <IFCSchema_IfcDerivedUnit.hxx>
#include <IFCSchema_IfcDerivedUnitElement.hxx>
#include <IFCSchema_IfcMeasureWithUnit.hxx>
#include <IFCSchema_IfcNamedUnit.hxx>
#include <IFCSchema_IfcSIUnit.hxx>
#include <P21Schema_BaseSelect.hxx>
#include <P21Schema_ValueEntity.hxx>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace mirol {
namespace internal {

namespace {

//! One degree in radians, as the conversion has always taken it (15 significant digits).
constexpr double THE_DEGREE = 0.0174532925199432;

// Named units start at 256 and derived units at 512, so the two ranges stay apart as long as this
// enum has fewer than 256 values.
std::uint64_t UnitCode (IFCSchema_IfcUnitEnum theType) noexcept
{
  return 256 + static_cast<std::uint64_t> (theType);
}

double PrefixFactor (IFCSchema_IfcSIPrefix thePrefix) noexcept
{
  switch (thePrefix) {
    case IFCSchema_IfcSIPrefix::ATTO: return 1e-18;
    case IFCSchema_IfcSIPrefix::CENTI: return 1e-2;
    case IFCSchema_IfcSIPrefix::DECA: return 1e1;
    case IFCSchema_IfcSIPrefix::DECI: return 1e-1;
    case IFCSchema_IfcSIPrefix::EXA: return 1e18;
    case IFCSchema_IfcSIPrefix::FEMTO: return 1e-15;
    case IFCSchema_IfcSIPrefix::GIGA: return 1e9;
    case IFCSchema_IfcSIPrefix::HECTO: return 1e2;
    case IFCSchema_IfcSIPrefix::KILO: return 1e3;
    case IFCSchema_IfcSIPrefix::MEGA: return 1e6;
    case IFCSchema_IfcSIPrefix::MICRO: return 1e-6;
    case IFCSchema_IfcSIPrefix::MILLI: return 1e-3;
    case IFCSchema_IfcSIPrefix::NANO: return 1e-9;
    case IFCSchema_IfcSIPrefix::PETA: return 1e15;
    case IFCSchema_IfcSIPrefix::PICO: return 1e-12;
    case IFCSchema_IfcSIPrefix::TERA: return 1e12;
  }
  // Reached for a value outside the cases above, which then scales nothing.
  return 1.0;
}

//! The SI units the converter classifies: the kind of unit, the power its prefix is
//! raised to and the factor to the module's units (lengths in millimetres).
struct SIUnitRow
{
  IFCSchema_IfcSIUnitName Name;
  IFCSchema_IfcUnitEnum Kind;
  // The prefix belongs to the metre and not to its square or cube, hence 2 for SQUARE_METRE and 3
  // for CUBIC_METRE.
  int Power;
  double Scale;
};

// Searched from the top by Name, and the first match wins, so a second row for the same name would
// have no effect. Several names may share one Kind, as DEGREE_CELSIUS and KELVIN do.
const SIUnitRow THE_SI_UNITS[] = {
  {IFCSchema_IfcSIUnitName::METRE, IFCSchema_IfcUnitEnum::LENGTHUNIT, 1, 1000.0},
  {IFCSchema_IfcSIUnitName::SQUARE_METRE, IFCSchema_IfcUnitEnum::AREAUNIT, 2, 1e6},
  {IFCSchema_IfcSIUnitName::CUBIC_METRE, IFCSchema_IfcUnitEnum::VOLUMEUNIT, 3, 1e9},
  {IFCSchema_IfcSIUnitName::RADIAN, IFCSchema_IfcUnitEnum::PLANEANGLEUNIT, 1, 1.0},
  {IFCSchema_IfcSIUnitName::GRAM, IFCSchema_IfcUnitEnum::MASSUNIT, 1, 1.0},
  {IFCSchema_IfcSIUnitName::AMPERE, IFCSchema_IfcUnitEnum::ELECTRICCURRENTUNIT, 1, 1.0},
  {IFCSchema_IfcSIUnitName::DEGREE_CELSIUS, IFCSchema_IfcUnitEnum::THERMODYNAMICTEMPERATUREUNIT, 1, 1.0},
  {IFCSchema_IfcSIUnitName::KELVIN, IFCSchema_IfcUnitEnum::THERMODYNAMICTEMPERATUREUNIT, 1, 1.0},
  {IFCSchema_IfcSIUnitName::HERTZ, IFCSchema_IfcUnitEnum::FREQUENCYUNIT, 1, 1.0},
  {IFCSchema_IfcSIUnitName::LUX, IFCSchema_IfcUnitEnum::ILLUMINANCEUNIT, 1, 1.0},
  {IFCSchema_IfcSIUnitName::PASCAL, IFCSchema_IfcUnitEnum::PRESSUREUNIT, 1, 1.0},
  {IFCSchema_IfcSIUnitName::VOLT, IFCSchema_IfcUnitEnum::ELECTRICVOLTAGEUNIT, 1, 1.0},
  {IFCSchema_IfcSIUnitName::WATT, IFCSchema_IfcUnitEnum::POWERUNIT, 1, 1.0}};

}

UnitConverter::~UnitConverter() = default;

void UnitConverter::Apply (const P21Schema_BaseSelect& theSelect)
{
  if (const P21Schema_EntityHandle& anEntity = theSelect.Entity()) {
    anEntity->Accept (*this, true);
  }
}

bool UnitConverter::VisitEnter (const IFCSchema_IfcSIUnit& theUnit)
{
  // The outermost converter has depth 0, so depths 0 to 32 convert and depth 33 returns here with
  // factor 1.0 and the default code. This is what ends a cycle of units.
  if (myDepth > THE_DEPTH_LIMIT) {
    return false;
  }
  const double aPrefix = theUnit.Prefix ? PrefixFactor (*theUnit.Prefix) : 1.0;
  const auto aRow = std::find_if (std::begin (THE_SI_UNITS), std::end (THE_SI_UNITS),
                                  [&theUnit] (const SIUnitRow& theRow) { return theRow.Name == theUnit.Name; });
  if (aRow == std::end (THE_SI_UNITS)) {
    // Not classified: the code stays, the prefix is not applied.
    myFactor = 1.0;
  } else {
    myCode = UnitCode (aRow->Kind);
    // CENTI with CUBIC_METRE gives (1e-2)^3 * 1e9 = 1000, the cubic millimetres in a cubic
    // centimetre.
    myFactor = std::pow (aPrefix, aRow->Power) * aRow->Scale;
  }
  return false;
}

// The factor is the measure's number times the factor of the unit it is given in; without a
// measure it starts from 1.0.
bool UnitConverter::VisitEnter (const IFCSchema_IfcConversionBasedUnit& theUnit)
{
  if (myDepth > THE_DEPTH_LIMIT) {
    return false;
  }
  double aFactor = 1.0;
  if (const IFCSchema_IfcMeasureWithUnit* aMeasure = theUnit.ConversionFactor.get()) {
    FactorExtractor anExtractor;
    if (anExtractor.Apply (aMeasure->ValueComponent)) {
      // The nested converter keeps this object's code and factor untouched and carries the depth
      // on, which a plain new converter would restart at 0.
      UnitConverter aConverter = Nested();
      aConverter.Apply (aMeasure->UnitComponent);
      // An inch given as 0.0254 METRE becomes 1000 * 0.0254 = 25.4 mm.
      aFactor = aConverter.Factor() * anExtractor.Value();
    }
    // A value that is no number counts as no conversion factor at all.
  }
  // Set before the test below, which reads myCode.
  myCode = UnitCode (theUnit.UnitType);
  if (myCode == UnitCode (IFCSchema_IfcUnitEnum::PLANEANGLEUNIT) || std::abs (aFactor - THE_DEGREE) < 0.001) {
    aFactor = THE_DEGREE;
  }
  myFactor = aFactor;
  return false;
}

// Multiplies the factors of the elements, each raised to its exponent, starting from this
// converter's own factor, 1.0 when it is fresh.
bool UnitConverter::VisitEnter (const IFCSchema_IfcDerivedUnit& theUnit)
{
  if (myDepth > THE_DEPTH_LIMIT) {
    return false;
  }
  double aFactor = myFactor;
  for (const auto& anElement : theUnit.Elements) {
    // An element that is null or has no unit leaves the product as it is.
    if (!anElement || !anElement->Unit) {
      continue;
    }
    UnitConverter aConverter = Nested();
    anElement->Unit->Accept (aConverter, true);
    // For KILO GRAM with exponent 1 and METRE with exponent -3 the product is 1000 * 1000^-3 =
    // 1e-6, grams per cubic millimetre.
    aFactor *= std::pow (aConverter.Factor(), anElement->Exponent);
  }
  myFactor = aFactor;
  myCode = 512 + static_cast<std::uint64_t> (theUnit.UnitType);
  return false;
}

FactorExtractor::~FactorExtractor() = default;

// Nothing here clears myFound, so use a fresh extractor for each value: after one success it stays
// set.
bool FactorExtractor::Apply (const P21Schema_BaseSelect& theSelect)
{
  const P21Schema_EntityHandle& anEntity = theSelect.Entity();
  if (!anEntity) {
    return false;
  }
  // The visit comes first and covers the measure classes listed in the base class; the casts below
  // are tried only when it stored nothing.
  anEntity->Accept (*this, true);
  if (myFound) {
    return true;
  }
  // Another typed value: its number, when it holds one.
  if (const auto* aReal = dynamic_cast<const P21Schema_ValueEntity<double>*> (anEntity.get())) {
    Store (aReal->Value());
  } else if (const auto* anInteger = dynamic_cast<const P21Schema_ValueEntity<std::int32_t>*> (anEntity.get())) {
    // Each 32-bit integer has an exact double, so no digits are lost.
    Store (static_cast<double> (anInteger->Value()));
  }
  return myFound;
}

}
}
