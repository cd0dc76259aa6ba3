/*
 * Keeps two corner points as a plain value; nothing here orders or checks them, so a minimum
 * beyond the maximum stays as given.
 */
#ifndef ModelData_Box_HeaderFile
#define ModelData_Box_HeaderFile

#include <Base_Export.hxx>
#include <ModelData_Point.hxx>

namespace mirol {

//! An axis-aligned box given by its minimum and maximum corners.
class MIROLCORE_EXPORT ModelData_Box
{
public:
  ModelData_Box() noexcept = default;
  ModelData_Box (const ModelData_Point& theMin, const ModelData_Point& theMax) noexcept : myMin (theMin), myMax (theMax) {}

  const ModelData_Point& MinCorner() const noexcept { return myMin; }
  const ModelData_Point& MaxCorner() const noexcept { return myMax; }

  bool operator== (const ModelData_Box& theOther) const noexcept
  {
    // Corners are compared role by role: two different points passed in swapped order give an
    // unequal box.
    return myMin == theOther.myMin && myMax == theOther.myMax;
  }

private:
  ModelData_Point myMin;
  ModelData_Point myMax;
};

}

#endif
