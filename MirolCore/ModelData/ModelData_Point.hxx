/*
 * Holds three double coordinates, fixed at construction apart from assignment of a whole point;
 * property tables store it as one kind of value.
 */
#ifndef ModelData_Point_HeaderFile
#define ModelData_Point_HeaderFile

#include <Base_Export.hxx>

namespace mirol {

//! A point of three coordinates.
class MIROLCORE_EXPORT ModelData_Point
{
public:
  ModelData_Point() noexcept : myX (0.), myY (0.), myZ (0.) {}
  ModelData_Point (double theX, double theY, double theZ) noexcept : myX (theX), myY (theY), myZ (theZ) {}

  double X() const noexcept { return myX; }
  double Y() const noexcept { return myY; }
  double Z() const noexcept { return myZ; }

  // Compares exactly, without tolerance: a point at x = 0.1 + 0.2 differs from one at x = 0.3, and
  // a NaN coordinate makes a point unequal to itself.
  bool operator== (const ModelData_Point& theOther) const noexcept
  {
    return myX == theOther.myX && myY == theOther.myY && myZ == theOther.myZ;
  }
  bool operator!= (const ModelData_Point& theOther) const noexcept { return !(*this == theOther); }

private:
  double myX;
  double myY;
  double myZ;
};

}

#endif
