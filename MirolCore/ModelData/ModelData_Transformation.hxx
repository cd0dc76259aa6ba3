#ifndef ModelData_Transformation_HeaderFile
#define ModelData_Transformation_HeaderFile

#include <Base_Export.hxx>

#include <gp_Trsf.hxx>

namespace mirol {

//! A placement transformation (a value); the identity by default.
//!
//! Products are written in the order of application: a.Multiply (b) makes a the
//! transformation that applies a first and then b (the matrix product B * A, as
//! gp_Trsf::PreMultiply forms it). Applied to a point p, the result gives b (a (p)).
//! So "P multiplied by the inverse of K" is K^-1 * P, the placement of P relative to K.
class MIROLCORE_EXPORT ModelData_Transformation
{
public:
  ModelData_Transformation() = default;
  ModelData_Transformation (const gp_Trsf& theTrsf) : myTrsf (theTrsf) {}

  const gp_Trsf& Trsf() const noexcept { return myTrsf; }
  operator const gp_Trsf&() const noexcept { return myTrsf; }

  //! True when the transformation moves no point by more than 1e-12.
  bool IsIdentity() const noexcept;

  //! This transformation followed by theOther (pre-multiplication, see above).
  ModelData_Transformation& Multiply (const ModelData_Transformation& theOther);

  //! Inverts this transformation in place.
  ModelData_Transformation& Invert();
  //! The inverse; this transformation is unchanged.
  ModelData_Transformation Inverted() const;

private:
  gp_Trsf myTrsf;
};

}

#endif
