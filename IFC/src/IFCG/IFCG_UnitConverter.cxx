#include <IFCG_UnitConverter.hxx>

#include <IFCSchema_IfcAreaMeasureEntity.hxx>
#include <IFCSchema_IfcConversionBasedUnit.hxx>
#include <IFCSchema_IfcDerivedUnit.hxx>
#include <IFCSchema_IfcDerivedUnitElement.hxx>
#include <IFCSchema_IfcLengthMeasureEntity.hxx>
#include <IFCSchema_IfcMassMeasureEntity.hxx>
#include <IFCSchema_IfcMeasureWithUnit.hxx>
#include <IFCSchema_IfcNamedUnit.hxx>
#include <IFCSchema_IfcPlaneAngleMeasureEntity.hxx>
#include <IFCSchema_IfcPositiveLengthMeasureEntity.hxx>
#include <IFCSchema_IfcPressureMeasureEntity.hxx>
#include <IFCSchema_IfcRatioMeasureEntity.hxx>
#include <IFCSchema_IfcRealEntity.hxx>
#include <IFCSchema_IfcSIUnit.hxx>
#include <IFCSchema_IfcTimeMeasureEntity.hxx>
#include <IFCSchema_IfcVolumeMeasureEntity.hxx>
#include <P21Schema_BaseSelect.hxx>
#include <P21Schema_ValueEntity.hxx>

#include <cmath>
#include <cstdint>

namespace mirol {
namespace internal {

namespace {

//! One degree in radians, as the conversion has always taken it (15 significant digits).
constexpr double THE_DEGREE = 0.0174532925199432;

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
  return 1.0;
}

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
  if (myDepth > THE_DEPTH_LIMIT) {
    return false;
  }
  const double aPrefix = theUnit.Prefix ? PrefixFactor (*theUnit.Prefix) : 1.0;
  switch (theUnit.Name) {
    case IFCSchema_IfcSIUnitName::METRE:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::LENGTHUNIT);
      myFactor = aPrefix * 1000.0;
      break;
    case IFCSchema_IfcSIUnitName::SQUARE_METRE:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::AREAUNIT);
      myFactor = std::pow (aPrefix, 2) * 1e6;
      break;
    case IFCSchema_IfcSIUnitName::CUBIC_METRE:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::VOLUMEUNIT);
      myFactor = std::pow (aPrefix, 3) * 1e9;
      break;
    case IFCSchema_IfcSIUnitName::RADIAN:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::PLANEANGLEUNIT);
      myFactor = aPrefix;
      break;
    case IFCSchema_IfcSIUnitName::GRAM:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::MASSUNIT);
      myFactor = aPrefix;
      break;
    case IFCSchema_IfcSIUnitName::AMPERE:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::ELECTRICCURRENTUNIT);
      myFactor = aPrefix;
      break;
    case IFCSchema_IfcSIUnitName::DEGREE_CELSIUS:
    case IFCSchema_IfcSIUnitName::KELVIN:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::THERMODYNAMICTEMPERATUREUNIT);
      myFactor = aPrefix;
      break;
    case IFCSchema_IfcSIUnitName::HERTZ:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::FREQUENCYUNIT);
      myFactor = aPrefix;
      break;
    case IFCSchema_IfcSIUnitName::LUX:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::ILLUMINANCEUNIT);
      myFactor = aPrefix;
      break;
    case IFCSchema_IfcSIUnitName::PASCAL:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::PRESSUREUNIT);
      myFactor = aPrefix;
      break;
    case IFCSchema_IfcSIUnitName::VOLT:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::ELECTRICVOLTAGEUNIT);
      myFactor = aPrefix;
      break;
    case IFCSchema_IfcSIUnitName::WATT:
      myCode = UnitCode (IFCSchema_IfcUnitEnum::POWERUNIT);
      myFactor = aPrefix;
      break;
    default:
      // Not classified: the code stays, the prefix is not applied.
      myFactor = 1.0;
      break;
  }
  return false;
}

bool UnitConverter::VisitEnter (const IFCSchema_IfcConversionBasedUnit& theUnit)
{
  if (myDepth > THE_DEPTH_LIMIT) {
    return false;
  }
  double aFactor = 1.0;
  if (const IFCSchema_IfcMeasureWithUnit* aMeasure = theUnit.ConversionFactor.get()) {
    FactorExtractor anExtractor;
    if (anExtractor.Apply (aMeasure->ValueComponent)) {
      UnitConverter aConverter = Nested();
      aConverter.Apply (aMeasure->UnitComponent);
      aFactor = aConverter.Factor() * anExtractor.Value();
    }
    // A value that is no number counts as no conversion factor at all.
  }
  myCode = UnitCode (theUnit.UnitType);
  if (myCode == UnitCode (IFCSchema_IfcUnitEnum::PLANEANGLEUNIT) || std::abs (aFactor - THE_DEGREE) < 0.001) {
    aFactor = THE_DEGREE;
  }
  myFactor = aFactor;
  return false;
}

bool UnitConverter::VisitEnter (const IFCSchema_IfcDerivedUnit& theUnit)
{
  if (myDepth > THE_DEPTH_LIMIT) {
    return false;
  }
  double aFactor = myFactor;
  for (const auto& anElement : theUnit.Elements) {
    if (!anElement || !anElement->Unit) {
      continue;
    }
    UnitConverter aConverter = Nested();
    anElement->Unit->Accept (aConverter, true);
    aFactor *= std::pow (aConverter.Factor(), anElement->Exponent);
  }
  myFactor = aFactor;
  myCode = 512 + static_cast<std::uint64_t> (theUnit.UnitType);
  return false;
}

FactorExtractor::~FactorExtractor() = default;

bool FactorExtractor::VisitEnter (const IFCSchema_IfcLengthMeasureEntity& theValue) { return Store (theValue.Value()); }
bool FactorExtractor::VisitEnter (const IFCSchema_IfcPositiveLengthMeasureEntity& theValue) { return Store (theValue.Value()); }
bool FactorExtractor::VisitEnter (const IFCSchema_IfcAreaMeasureEntity& theValue) { return Store (theValue.Value()); }
bool FactorExtractor::VisitEnter (const IFCSchema_IfcVolumeMeasureEntity& theValue) { return Store (theValue.Value()); }
bool FactorExtractor::VisitEnter (const IFCSchema_IfcPlaneAngleMeasureEntity& theValue) { return Store (theValue.Value()); }
bool FactorExtractor::VisitEnter (const IFCSchema_IfcMassMeasureEntity& theValue) { return Store (theValue.Value()); }
bool FactorExtractor::VisitEnter (const IFCSchema_IfcTimeMeasureEntity& theValue) { return Store (theValue.Value()); }
bool FactorExtractor::VisitEnter (const IFCSchema_IfcPressureMeasureEntity& theValue) { return Store (theValue.Value()); }
bool FactorExtractor::VisitEnter (const IFCSchema_IfcRatioMeasureEntity& theValue) { return Store (theValue.Value()); }
bool FactorExtractor::VisitEnter (const IFCSchema_IfcRealEntity& theValue) { return Store (theValue.Value()); }

bool FactorExtractor::Apply (const P21Schema_BaseSelect& theSelect)
{
  const P21Schema_EntityHandle& anEntity = theSelect.Entity();
  if (!anEntity) {
    return false;
  }
  anEntity->Accept (*this, true);
  if (myFound) {
    return true;
  }
  // Another typed value: its number, when it holds one.
  if (const auto* aReal = dynamic_cast<const P21Schema_ValueEntity<double>*> (anEntity.get())) {
    Store (aReal->Value());
  } else if (const auto* anInteger = dynamic_cast<const P21Schema_ValueEntity<std::int32_t>*> (anEntity.get())) {
    Store (static_cast<double> (anInteger->Value()));
  }
  return myFound;
}

}
}
