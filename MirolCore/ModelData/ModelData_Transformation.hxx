#ifndef ModelData_Transformation_HeaderFile
#define ModelData_Transformation_HeaderFile

#include <Base_Export.hxx>

#include <gp_Trsf.hxx>

namespace mirol {

//! A placement transformation (a value); the identity by default.
class MIROLCORE_EXPORT ModelData_Transformation
{
public:
  ModelData_Transformation() = default;
  ModelData_Transformation (const gp_Trsf& theTrsf) : myTrsf (theTrsf) {}

  const gp_Trsf& Trsf() const noexcept { return myTrsf; }
  operator const gp_Trsf&() const noexcept { return myTrsf; }

  //! True when the transformation moves no point by more than 1e-12.
  bool IsIdentity() const noexcept;

private:
  gp_Trsf myTrsf;
};

}

#endif
