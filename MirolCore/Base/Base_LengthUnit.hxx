/*
 * Numbers the length units from 0 to 10 in an enum with fixed 32-bit storage; new parameter
 * records start with millimeters.
 */
#ifndef Base_LengthUnit_HeaderFile
#define Base_LengthUnit_HeaderFile

#include <cstdint>

namespace mirol {

//! Length units of written files.
enum Base_LengthUnit : std::int32_t
{
  Base_LU_Millimeter = 0,
  Base_LU_Centimeter = 1,
  Base_LU_Meter = 2,
  Base_LU_Inch = 3,
  Base_LU_Foot = 4,
  Base_LU_Yard = 5,
  Base_LU_Micron = 6,
  Base_LU_Decimeter = 7,
  Base_LU_Kilometer = 8,
  Base_LU_Mil = 9,
  Base_LU_Mile = 10
};

}

#endif
