/*
 * Implements the run-time type information of the geometry result classes. BaseGGeom_TBaseSurface
 * has no entry because it defines its type functions by hand in its header.
 */
#include <BaseGGeom_Curve.hxx>
#include <BaseGGeom_PCurve.hxx>
#include <BaseGGeom_Surface.hxx>

namespace mirol {
namespace internal {

IMPLEMENT_STANDARD_RTTIEXT (BaseGGeom_UseCounter, Standard_Transient)
IMPLEMENT_STANDARD_RTTIEXT (BaseGGeom_Curve, BaseGGeom_UseCounter)
IMPLEMENT_STANDARD_RTTIEXT (BaseGGeom_PCurve, Standard_Transient)
IMPLEMENT_STANDARD_RTTIEXT (BaseGGeom_BaseSurface, BaseGGeom_UseCounter)
IMPLEMENT_STANDARD_RTTIEXT (BaseGGeom_Surface, BaseGGeom_TBaseSurface<Geom_Surface>)

}
}
