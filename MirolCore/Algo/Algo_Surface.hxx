#ifndef Algo_Surface_HeaderFile
#define Algo_Surface_HeaderFile

#include <Base_Export.hxx>

#include <Geom_Surface.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Trsf2d.hxx>

namespace mirol {
namespace internal {

//! Surface helpers of the geometry export.
class MIROLCORE_EXPORT Algo_Surface
{
public:
  //! Makes theSurface, the surface of theFace, one that the export writes:
  //! - a Bezier surface becomes a B-spline (exact);
  //! - an offset surface becomes its equivalent surface when it has one, else a B-spline
  //!   approximation over the face's UV box (1e-7 mm);
  //! - a swept or rectangular trimmed surface over a curve or surface that the export
  //!   does not write becomes the B-spline of the surface trimmed to the face's UV box;
  //! - a left-handed cylinder, cone, sphere or torus becomes a copy reversed in V (then
  //!   right-handed, with the opposite normal): theReversed is set and theUVTrsf maps the
  //!   face's parameters to the copy's, v to VReversedParameter (v).
  //! True when theSurface was replaced; the given surface is never modified. theFlag is
  //! not used. A surface that cannot be converted is left as it is (false).
  static bool PreprocessSurface (Handle (Geom_Surface)& theSurface, const TopoDS_Face& theFace, bool& theReversed,
                                 gp_Trsf2d& theUVTrsf, bool theFlag);

  //! True when the export writes theSurface's class (B-spline, elementary, and swept and
  //! rectangular trimmed surfaces over what it writes).
  static bool IsExportable (const Handle (Geom_Surface)& theSurface);
};

}
}

#endif
