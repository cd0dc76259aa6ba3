#ifndef ModelAlgo_BRepMesherParameters_HeaderFile
#define ModelAlgo_BRepMesherParameters_HeaderFile

#include <Base_Export.hxx>

namespace mirol {

//! How finely a B-rep is meshed. The linear deflection is a fraction of the diagonal of
//! the bounding box of each body, so a body gets the same number of triangles whatever
//! its size:
//! | granularity | linear deflection | angular deflection |
//! |---|---|---|
//! | Coarse (1) | 0.5 % of the diagonal | 0.8 rad |
//! | Medium (2) | 0.1 % of the diagonal | 0.5 rad |
//! | Fine (3) | 0.02 % of the diagonal | 0.25 rad |
class MIROLCORE_EXPORT ModelAlgo_BRepMesherParameters
{
public:
  enum Granularity { Coarse = 1, Medium = 2, Fine = 3 };

  //! theIsParallel lets the faces of one body be meshed on several threads.
  explicit ModelAlgo_BRepMesherParameters (Granularity theGranularity = Medium, bool theIsParallel = false) noexcept;

  Granularity GetGranularity() const noexcept { return myGranularity; }
  bool IsParallel() const noexcept { return myIsParallel; }

  //! The linear deflection as a fraction of a body's bounding-box diagonal.
  double RelativeDeflection() const noexcept;
  //! The angular deflection, radians.
  double AngularDeflection() const noexcept;

private:
  Granularity myGranularity;
  bool myIsParallel;
};

}

#endif
