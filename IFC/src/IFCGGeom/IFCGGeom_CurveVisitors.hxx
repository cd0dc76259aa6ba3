#ifndef IFCGGeom_CurveVisitors_HeaderFile
#define IFCGGeom_CurveVisitors_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_CurveScale.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

#include <cstdint>

namespace mirol {
namespace internal {

class P21Schema_BaseEntity;

//! The dimension (2 or 3) of an IFC curve before it is converted: a line by its point, a
//! polyline by its first point, a B-spline curve by its first control point (each only
//! when that point has 2 or 3 coordinates), a conic by its placement, an indexed poly
//! curve by its point list; a trimmed curve by its basis, other curves by the curves they
//! refer to. Run it with Walk: the walk is guarded, so that a cycle of curves is cut and
//! leaves the dimension unknown (0).
class MIROLIFC_EXPORT CurveDimensionGetter : public IFCBase_VoidEntityVisitor<1>
{
public:
  using IFCBase_VoidEntityVisitor<1>::VisitEnter;

  //! Walks theCurve with supertypes through a walk guard; answers Dimension().
  std::int32_t Walk (const P21Schema_BaseEntity& theCurve);

  //! 2, 3, or 0 while unknown.
  std::int32_t Dimension() const noexcept { return myDimension; }

  bool VisitEnter (const IFCSchema_IfcCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcTrimmedCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBSplineCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcLine& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcPolyline& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcConic& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcIndexedPolyCurve& theEntity) override;

private:
  void SetFromCount (std::size_t theCount);

  std::int32_t myDimension = 0;
};

}
}

#endif
