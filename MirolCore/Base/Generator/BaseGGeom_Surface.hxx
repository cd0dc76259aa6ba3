#ifndef BaseGGeom_Surface_HeaderFile
#define BaseGGeom_Surface_HeaderFile

#include <BaseGGeom_BaseSurface.hxx>

#include <Geom_Surface.hxx>

namespace mirol {
namespace internal {

//! A surface result: the surface and its U and V parameter scales (1.0 unless given),
//! by which the parameters of the source's curves on it are multiplied.
class MIROLCORE_EXPORT BaseGGeom_Surface : public BaseGGeom_TBaseSurface<Geom_Surface>
{
  using SurfaceBase = BaseGGeom_TBaseSurface<Geom_Surface>;

public:
  explicit BaseGGeom_Surface (const Handle (Geom_Surface)& theSurface)
  : BaseGGeom_TBaseSurface<Geom_Surface> (theSurface, 1.0, 1.0)
  {
  }
  BaseGGeom_Surface (const Handle (Geom_Surface)& theSurface, double theUScale, double theVScale)
  : BaseGGeom_TBaseSurface<Geom_Surface> (theSurface, theUScale, theVScale)
  {
  }
  ~BaseGGeom_Surface() override {}

  DEFINE_STANDARD_RTTIEXT (BaseGGeom_Surface, SurfaceBase)
};

DEFINE_STANDARD_HANDLE (BaseGGeom_Surface, BaseGGeom_BaseSurface)

}
}

#endif
