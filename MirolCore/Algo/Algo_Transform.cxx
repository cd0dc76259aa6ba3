#include <Algo_Transform.hxx>

#include <cmath>

namespace mirol {
namespace internal {

bool Algo_Transform::IsIdentity (const gp_Trsf& theTrsf) noexcept
{
  if (theTrsf.Form() == gp_Identity) {
    return true;
  }
  const double aTolerance = 1e-12;
  for (int aRow = 1; aRow <= 3; ++aRow) {
    for (int aCol = 1; aCol <= 4; ++aCol) {
      const double anExpected = aRow == aCol ? 1.0 : 0.0;
      // Value includes the scale factor, so a uniform scale is no identity.
      const double aValue = theTrsf.Value (aRow, aCol);
      if (!(std::abs (aValue - anExpected) <= aTolerance)) {
        return false;
      }
    }
  }
  return true;
}

}
}
