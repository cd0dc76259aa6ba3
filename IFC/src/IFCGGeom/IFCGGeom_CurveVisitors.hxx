#ifndef IFCGGeom_CurveVisitors_HeaderFile
#define IFCGGeom_CurveVisitors_HeaderFile

#include <IFCBase_Export.hxx>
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

//! The factor from the IFC parameter values of a curve to the parameters of its Open
//! CASCADE curve: 1 for a B-spline curve, the angle coefficient for a conic, the vector's
//! Magnitude for a line (times the unit coefficient when the line is 3D; 2D curves stay
//! in the file's unit); a trimmed or 3D offset curve's is its basis curve's. Run it with
//! Walk (guarded as CurveDimensionGetter); without an answer HasFactor() is false.
//! The export writes 2D and 3D lengths alike, so in Mode::Export a 2D line's factor is its
//! Magnitude times the unit coefficient too.
class MIROLIFC_EXPORT CurveScaleGetter : public IFCBase_VoidEntityVisitor<1>
{
public:
  using IFCBase_VoidEntityVisitor<1>::VisitEnter;

  enum class Mode
  {
    Read,
    Export
  };

  CurveScaleGetter (double theUnitCoef, double theAngleCoef, Mode theMode = Mode::Read)
  : myUnitCoef (theUnitCoef), myAngleCoef (theAngleCoef), myMode (theMode)
  {
  }

  //! Walks theCurve with supertypes through a walk guard; answers HasFactor().
  bool Walk (const P21Schema_BaseEntity& theCurve);

  bool HasFactor() const noexcept { return myHasFactor; }
  double Factor() const noexcept { return myFactor; }

  bool VisitEnter (const IFCSchema_IfcCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcTrimmedCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcBSplineCurve& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcConic& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcLine& theEntity) override;
  bool VisitEnter (const IFCSchema_IfcOffsetCurve3D& theEntity) override;

private:
  void SetFactor (double theFactor)
  {
    myFactor = theFactor;
    myHasFactor = true;
  }

  double myUnitCoef;
  double myAngleCoef;
  Mode myMode;
  double myFactor = 1.0;
  bool myHasFactor = false;
};

}
}

#endif
