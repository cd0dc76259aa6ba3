#ifndef IFCBIM_Context_HeaderFile
#define IFCBIM_Context_HeaderFile

#include <IFCBIM_EntityMap.hxx>
#include <IFCBase_Export.hxx>

#include <cstdint>
#include <unordered_map>

namespace mirol {
namespace internal {

//! The units and precisions of one conversion: the factor of every unit the project
//! declares (by unit code, see IFCG_Helper::UnitMarker) and the precision of every
//! geometric representation context. Filled by IFCBIM_ContextConverter, then only read.
class MIROLIFC_EXPORT IFCBIM_Context
{
public:
  //! The precision given to a context without one, and the smallest one recorded.
  static constexpr double THE_MIN_PRECISION = 1e-7;
  static constexpr std::uint64_t THE_LENGTH_CODE = 271;
  static constexpr std::uint64_t THE_ANGLE_CODE = 277;

  IFCBIM_Context() = default;
  IFCBIM_Context (const IFCBIM_Context&) = delete;
  IFCBIM_Context& operator= (const IFCBIM_Context&) = delete;

  //! The factor of lengths to millimetres (code 271); 1.0 when none is recorded.
  double LengthCoef() const noexcept { return UnitCoef (THE_LENGTH_CODE); }
  //! The factor of plane angles to radians (code 277); 1.0 when none is recorded.
  double AngleCoef() const noexcept { return UnitCoef (THE_ANGLE_CODE); }
  //! The factor of theCode; 1.0 when none is recorded (also for 0, a value without unit).
  double UnitCoef (std::uint64_t theCode) const noexcept;
  //! The precision recorded for theContext (in the file's length unit); 1e-7 when none.
  double Precision (const IFCSchema_BaseEntity& theContext) const noexcept;

  //! Records theFactor for theCode, replacing a factor recorded before.
  void SetUnitCoef (std::uint64_t theCode, double theFactor) { myFactors[theCode] = theFactor; }
  //! Records theFactor for theCode unless it has one.
  void AddUnitCoef (std::uint64_t theCode, double theFactor) { myFactors.emplace (theCode, theFactor); }
  //! Records theContext's precision unless it has one.
  void AddPrecision (const IFCSchema_BaseEntity& theContext, double thePrecision)
  {
    myPrecisions.Insert (theContext, thePrecision);
  }

  const std::unordered_map<std::uint64_t, double>& UnitCoefs() const noexcept { return myFactors; }
  const IFCBIM_EntityMap<double>& Precisions() const noexcept { return myPrecisions; }

private:
  std::unordered_map<std::uint64_t, double> myFactors;
  IFCBIM_EntityMap<double> myPrecisions;
};

}
}

#endif
