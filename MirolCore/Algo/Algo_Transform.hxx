#ifndef Algo_Transform_HeaderFile
#define Algo_Transform_HeaderFile

#include <Base_Export.hxx>

#include <gp_Trsf.hxx>

namespace mirol {
namespace internal {

//! Transformation helpers.
class MIROLCORE_EXPORT Algo_Transform
{
public:
  //! True when theTrsf is the identity: its form says so, or its matrix and translation
  //! lie within 1e-12 of those of the identity (the scale included).
  static bool IsIdentity (const gp_Trsf& theTrsf) noexcept;
};

}
}

#endif
