#ifndef IFCG_UnitConverter_HeaderFile
#define IFCG_UnitConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_ForwardingVisitor.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>
#include <IFCSchema_IfcAreaMeasureEntity.hxx>
#include <IFCSchema_IfcLengthMeasureEntity.hxx>
#include <IFCSchema_IfcMassMeasureEntity.hxx>
#include <IFCSchema_IfcPlaneAngleMeasureEntity.hxx>
#include <IFCSchema_IfcPositiveLengthMeasureEntity.hxx>
#include <IFCSchema_IfcPressureMeasureEntity.hxx>
#include <IFCSchema_IfcRatioMeasureEntity.hxx>
#include <IFCSchema_IfcRealEntity.hxx>
#include <IFCSchema_IfcTimeMeasureEntity.hxx>
#include <IFCSchema_IfcVolumeMeasureEntity.hxx>

#include <cstdint>

namespace mirol {
namespace internal {

class P21Schema_BaseSelect;

//! Turns a unit entity (an IfcSIUnit, an IfcConversionBasedUnit or an IfcDerivedUnit)
//! into a unit code (256 + IfcUnitEnum ordinal, 512 + IfcDerivedUnitEnum ordinal) and a
//! factor to the units of the BIM model: millimetres, square and cubic millimetres,
//! radians, and the unprefixed SI unit for the other recognised kinds. Any other entity
//! keeps the starting values, factor 1.0 and code 285 (user-defined).
class MIROLIFC_EXPORT UnitConverter : public IFCBase_VoidEntityVisitor<0>
{
public:
  //! The code given to a unit that is not classified.
  static constexpr std::uint64_t THE_DEFAULT_CODE = 285;
  //! Units nested deeper than this inside conversion factors and derived units (a
  //! cycle among them, say) are not converted: they keep the starting values.
  static constexpr int THE_DEPTH_LIMIT = 32;

  UnitConverter() noexcept : myFactor (1.0), myCode (THE_DEFAULT_CODE), myDepth (0) {}
  ~UnitConverter() override;

  bool VisitEnter (const IFCSchema_IfcSIUnit& theUnit) override;
  bool VisitEnter (const IFCSchema_IfcDerivedUnit& theUnit) override;
  bool VisitEnter (const IFCSchema_IfcConversionBasedUnit& theUnit) override;

  //! Lets the entity of theSelect accept this converter; nothing for an empty select.
  void Apply (const P21Schema_BaseSelect& theSelect);

  double Factor() const noexcept { return myFactor; }
  std::uint64_t Code() const noexcept { return myCode; }

private:
  //! A fresh converter for a unit nested in the one being converted.
  UnitConverter Nested() const noexcept
  {
    UnitConverter aConverter;
    aConverter.myDepth = myDepth + 1;
    return aConverter;
  }

  double myFactor;
  std::uint64_t myCode;
  int myDepth;
};

//! Reads the number of a measure value: the real of IfcLengthMeasure,
//! IfcPositiveLengthMeasure, IfcAreaMeasure, IfcVolumeMeasure, IfcPlaneAngleMeasure,
//! IfcMassMeasure, IfcTimeMeasure, IfcPressureMeasure, IfcRatioMeasure and IfcReal.
class MIROLIFC_EXPORT FactorExtractor
  : public IFCBase_ForwardingVisitor<FactorExtractor, IFCBase_VoidEntityVisitor<0>,
                                     IFCSchema_IfcLengthMeasureEntity,
                                     IFCSchema_IfcPositiveLengthMeasureEntity,
                                     IFCSchema_IfcAreaMeasureEntity,
                                     IFCSchema_IfcVolumeMeasureEntity,
                                     IFCSchema_IfcPlaneAngleMeasureEntity,
                                     IFCSchema_IfcMassMeasureEntity,
                                     IFCSchema_IfcTimeMeasureEntity,
                                     IFCSchema_IfcPressureMeasureEntity,
                                     IFCSchema_IfcRatioMeasureEntity,
                                     IFCSchema_IfcRealEntity>
{
public:
  FactorExtractor() noexcept : myValue (0.0), myFound (false) {}
  ~FactorExtractor() override;

  //! The visit of a value of the classes read: keeps its real.
  template <typename Value>
  bool Enter (const Value& theValue) noexcept
  {
    return Store (theValue.Value());
  }

  //! Reads the value held by theSelect. A typed value of another kind that holds a
  //! number (a real or an integer) gives that number too. False, and the value
  //! unchanged, when the select holds no number.
  bool Apply (const P21Schema_BaseSelect& theSelect);

  double Value() const noexcept { return myValue; }
  bool Found() const noexcept { return myFound; }

private:
  bool Store (double theValue) noexcept
  {
    myValue = theValue;
    myFound = true;
    return false;
  }

  double myValue;
  bool myFound;
};

}
}

#endif
