#ifndef IFCGTopo_FaceSurfaceContext_HeaderFile
#define IFCGTopo_FaceSurfaceContext_HeaderFile

#include <BaseGGeom_Surface.hxx>
#include <Base_GDriverContext.hxx>
#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

//! The driver context with which a face on a surface pastes its bounds: it carries the
//! face's surface result while the bounds are pasted.
class MIROLIFC_EXPORT IFCGTopo_FaceSurfaceContext : public Base_GDriverContext
{
public:
  explicit IFCGTopo_FaceSurfaceContext (const Handle(BaseGGeom_Surface)& theSurface) : mySurface (theSurface) {}
  ~IFCGTopo_FaceSurfaceContext() override;

  const Handle(BaseGGeom_Surface)& Surface() const { return mySurface; }

private:
  Handle(BaseGGeom_Surface) mySurface;
};

}
}

#endif
