// Geometry handlers: B-spline curves and surfaces.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCGGeom_BSplines.hxx>

#include <IFCSchema_IfcBSplineCurve.hxx>
#include <IFCSchema_IfcBSplineCurveWithKnots.hxx>
#include <IFCSchema_IfcBSplineSurface.hxx>
#include <IFCSchema_IfcBSplineSurfaceWithKnots.hxx>
#include <IFCSchema_IfcRationalBSplineCurveWithKnots.hxx>
#include <IFCSchema_IfcRationalBSplineSurfaceWithKnots.hxx>

namespace mirol {
namespace internal {

// The converter's return value goes into Result() unchecked, so a null one replaces whatever was
// there.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBSplineCurve& theEntity)
{
  // aHold is not read again, but it lives until the handler returns and so spans the conversion.
  const auto aHold = Hold (theEntity);
  Result() = ConvertBSplineCurve (Generator(), theEntity, Entity());
  return false;
}

// Shares ConvertBSplineCurve with the plain B-spline curve; a change to that converter's contract
// affects all three curve handlers.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBSplineCurveWithKnots& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertBSplineCurve (Generator(), theEntity, Entity());
  return false;
}

// Weights get no treatment here; the rational curve is passed on under its own type.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRationalBSplineCurveWithKnots& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertBSplineCurve (Generator(), theEntity, Entity());
  return false;
}

// Surfaces follow the curve pattern with ConvertBSplineSurface: the return is false whether or not
// a surface came back.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBSplineSurface& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertBSplineSurface (Generator(), theEntity, Entity());
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcBSplineSurfaceWithKnots& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertBSplineSurface (Generator(), theEntity, Entity());
  return false;
}

// As with the other surface handlers, a null conversion result also overwrites Result().
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcRationalBSplineSurfaceWithKnots& theEntity)
{
  const auto aHold = Hold (theEntity);
  Result() = ConvertBSplineSurface (Generator(), theEntity, Entity());
  return false;
}

}
}
