/*
 * Turns the surface of a face into one that the export writes, replacing the caller's handle only
 * when something had to change. PreprocessSurface takes at most one branch per call: Bezier and
 * offset surfaces first, then swept or trimmed ones that IsExportable turns down, then left-handed
 * elementary ones. Where a conversion needs finite bounds, TrimmedBSpline takes them from the
 * face's UV box, so a null face rules that conversion out. Open CASCADE exceptions answer false,
 * just as a surface that needed no change does.
 */
#include <Algo_Surface.hxx>

#include <Algo_Curve.hxx>

#include <BRepTools.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SweptSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax2d.hxx>

namespace mirol {
namespace internal {

namespace {

// The classes that PreprocessSurface may reverse in V. They all derive from
// Geom_ElementarySurface, so its downcast there cannot give null; a class added here must derive
// from it too.
bool IsMirrorable (const Handle (Geom_Surface)& theSurface)
{
  return theSurface->IsKind (STANDARD_TYPE (Geom_CylindricalSurface)) || theSurface->IsKind (STANDARD_TYPE (Geom_ConicalSurface))
         || theSurface->IsKind (STANDARD_TYPE (Geom_SphericalSurface))
         || theSurface->IsKind (STANDARD_TYPE (Geom_ToroidalSurface));
}

//! The B-spline of theSurface over the face's UV box; null when it cannot be made.
Handle (Geom_BSplineSurface) TrimmedBSpline (const Handle (Geom_Surface)& theSurface, const TopoDS_Face& theFace,
                                             bool theApproximate)
{
  double aU1 = 0.0, aU2 = 0.0, aV1 = 0.0, aV2 = 0.0;
  BRepTools::UVBounds (theFace, aU1, aU2, aV1, aV2);
  // Trimming gives an unbounded surface, such as an extrusion, the finite range that a B-spline
  // needs. The constructor throws on an empty range, so this function must be called inside a try.
  const Handle (Geom_RectangularTrimmedSurface) aPart = new Geom_RectangularTrimmedSurface (theSurface, aU1, aU2, aV1, aV2);
  if (!theApproximate) {
    return GeomConvert::SurfaceToBSplineSurface (aPart);
  }
  GeomConvert_ApproxSurface anApprox (aPart, 1e-7, GeomAbs_C2, GeomAbs_C2, 14, 14, 100, 0);
  return anApprox.HasResult() ? anApprox.Surface() : Handle (Geom_BSplineSurface)();
}

}

bool Algo_Surface::IsExportable (const Handle (Geom_Surface)& theSurface)
{
  if (theSurface.IsNull()) {
    return false;
  }
  if (theSurface->IsKind (STANDARD_TYPE (Geom_BSplineSurface)) || theSurface->IsKind (STANDARD_TYPE (Geom_Plane))
      || IsMirrorable (theSurface)) {
    return true;
  }
  if (const Handle (Geom_SweptSurface) aSwept = Handle (Geom_SweptSurface)::DownCast (theSurface)) {
    return Algo_Curve::IsExportable (aSwept->BasisCurve());
  }
  if (const Handle (Geom_RectangularTrimmedSurface) aTrimmed = Handle (Geom_RectangularTrimmedSurface)::DownCast (theSurface)) {
    return IsExportable (aTrimmed->BasisSurface());
  }
  return false;
}

bool Algo_Surface::PreprocessSurface (Handle (Geom_Surface)& theSurface, const TopoDS_Face& theFace, bool& theReversed,
                                      gp_Trsf2d& theUVTrsf, bool)
{
  if (theSurface.IsNull()) {
    return false;
  }
  try {
    Handle (Geom_Surface) aResult;
    if (const Handle (Geom_BezierSurface) aBezier = Handle (Geom_BezierSurface)::DownCast (theSurface)) {
      aResult = GeomConvert::SurfaceToBSplineSurface (aBezier);
    } else if (const Handle (Geom_OffsetSurface) anOffset = Handle (Geom_OffsetSurface)::DownCast (theSurface)) {
      aResult = anOffset->Surface();
      if (aResult.IsNull() && !theFace.IsNull()) {
        aResult = TrimmedBSpline (theSurface, theFace, true);
      }
    } else if ((theSurface->IsKind (STANDARD_TYPE (Geom_SweptSurface))
                || theSurface->IsKind (STANDARD_TYPE (Geom_RectangularTrimmedSurface)))
               && !IsExportable (theSurface)) {
      if (!theFace.IsNull()) {
        aResult = TrimmedBSpline (theSurface, theFace, false);
      }
    } else if (IsMirrorable (theSurface)
               && !Handle (Geom_ElementarySurface)::DownCast (theSurface)->Position().Direct()) {
      // Written with a right-handed placement, the surface's normal would turn: reverse it
      // in V first, which makes its placement right-handed with the same points.
      const Handle (Geom_Surface) aCopy = Handle (Geom_Surface)::DownCast (theSurface->Copy());
      // The mirror line lies at half the parameter that v = 0 goes to, which maps v to aCentre -
      // v. A torus gives aCentre = 2 pi, so pi / 2 goes to 3 pi / 2; a cylinder gives 0, so v
      // becomes -v.
      const double aCentre = theSurface->VReversedParameter (0.0);
      aCopy->VReverse();
      theReversed = true;
      theUVTrsf.SetMirror (gp_Ax2d (gp_Pnt2d (0.0, aCentre / 2.0), gp_Dir2d (1.0, 0.0)));
      aResult = aCopy;
    }
    if (aResult.IsNull()) {
      return false;
    }
    // Assigned last, so a conversion that fails or throws leaves the caller's handle as it was.
    theSurface = aResult;
    return true;
  } catch (const Standard_Failure&) {
    return false;
  }
}

}
}
