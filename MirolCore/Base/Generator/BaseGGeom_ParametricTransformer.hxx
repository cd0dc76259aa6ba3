#ifndef BaseGGeom_ParametricTransformer_HeaderFile
#define BaseGGeom_ParametricTransformer_HeaderFile

#include <Base_Export.hxx>

namespace mirol {
namespace internal {

//! A transformation of surface parameters; the stand-in only has the identity.
class MIROLCORE_EXPORT BaseGGeom_ParametricTransformer
{
public:
  BaseGGeom_ParametricTransformer() = default;

  bool IsIdentity() const noexcept { return true; }
  void Transform (double& /*theU*/, double& /*theV*/) const noexcept {}
};

}
}

#endif
