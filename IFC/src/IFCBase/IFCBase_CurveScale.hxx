#ifndef IFCBase_CurveScale_HeaderFile
#define IFCBase_CurveScale_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

namespace mirol {
namespace internal {

class P21Schema_BaseEntity;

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
