#ifndef ModelData_Color_HeaderFile
#define ModelData_Color_HeaderFile

#include <Base_Export.hxx>

namespace mirol {

//! A colour of four floats: red, green, blue and alpha, by index 0 to 3.
class MIROLCORE_EXPORT ModelData_Color
{
public:
  //! Opaque black: (0, 0, 0, 1).
  ModelData_Color() noexcept : myValues {0.f, 0.f, 0.f, 1.f} {}
  ModelData_Color (float theRed, float theGreen, float theBlue, float theAlpha) noexcept
    : myValues {theRed, theGreen, theBlue, theAlpha}
  {
  }

  //! The value of theIndex (0 to 3); 0 for another index.
  float Value (int theIndex) const noexcept { return theIndex >= 0 && theIndex < 4 ? myValues[theIndex] : 0.f; }
  //! Sets the value of theIndex (0 to 3); another index changes nothing.
  void SetValue (int theIndex, float theValue) noexcept
  {
    if (theIndex >= 0 && theIndex < 4) {
      myValues[theIndex] = theValue;
    }
  }

  //! Exact equality of the four values.
  bool operator== (const ModelData_Color& theOther) const noexcept
  {
    return myValues[0] == theOther.myValues[0] && myValues[1] == theOther.myValues[1]
           && myValues[2] == theOther.myValues[2] && myValues[3] == theOther.myValues[3];
  }
  bool operator!= (const ModelData_Color& theOther) const noexcept { return !(*this == theOther); }

private:
  float myValues[4];
};

}

#endif
