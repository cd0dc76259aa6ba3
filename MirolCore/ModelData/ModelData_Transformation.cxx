/*
 * Tests, composes and inverts placements on the wrapped gp_Trsf; Multiply and Invert change the
 * object and return it, so calls can be chained.
 */
#include <ModelData_Transformation.hxx>

#include <cmath>

namespace mirol {

bool ModelData_Transformation::IsIdentity() const noexcept
{
  const double aTolerance = 1e-12;
  for (int aRow = 1; aRow <= 3; ++aRow) {
    for (int aCol = 1; aCol <= 4; ++aCol) {
      const double anExpected = aRow == aCol ? 1.0 : 0.0;
      // The tolerance applies to each coefficient; column 4 is the translation, expected to be 0.
      if (std::abs (myTrsf.Value (aRow, aCol) - anExpected) > aTolerance) {
        return false;
      }
    }
  }
  return true;
}

}

namespace mirol {

ModelData_Transformation& ModelData_Transformation::Multiply (const ModelData_Transformation& theOther)
{
  myTrsf.PreMultiply (theOther.myTrsf);
  return *this;
}

ModelData_Transformation& ModelData_Transformation::Invert()
{
  myTrsf.Invert();
  return *this;
}

ModelData_Transformation ModelData_Transformation::Inverted() const
{
  return ModelData_Transformation (myTrsf.Inverted());
}

}
