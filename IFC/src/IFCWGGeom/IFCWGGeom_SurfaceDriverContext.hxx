#ifndef IFCWGGeom_SurfaceDriverContext_HeaderFile
#define IFCWGGeom_SurfaceDriverContext_HeaderFile

#include <Base_GDriverContext.hxx>
#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

//! The driver context of a face's surface: the face's parameter range on it, which the
//! swept-surface drivers need to cut their profiles. A surface pasted with it depends on
//! the range, so its result is neither taken from nor kept in the generator's cache.
class MIROLIFC_EXPORT IFCWGGeom_SurfaceDriverContext : public Base_GDriverContext
{
public:
  IFCWGGeom_SurfaceDriverContext (Base_GeneratorV2& theGenerator, double theUMin, double theUMax, double theVMin,
                                  double theVMax) noexcept
  : Base_GDriverContext (theGenerator), Umin (theUMin), Umax (theUMax), Vmin (theVMin), Vmax (theVMax)
  {
  }
  ~IFCWGGeom_SurfaceDriverContext() override {}

  bool ShapesResult() const override { return true; }

  double Umin;
  double Umax;
  double Vmin;
  double Vmax;
};

}
}

#endif
