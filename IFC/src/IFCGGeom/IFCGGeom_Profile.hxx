#ifndef IFCGGeom_Profile_HeaderFile
#define IFCGGeom_Profile_HeaderFile

#include <Base_HandledObject.hxx>
#include <Base_String.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <Geom_Curve.hxx>
#include <Standard_Transient.hxx>
#include <Standard_Type.hxx>
#include <gp_Trsf.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! The result of a profile definition: the outline as a closed chain of 3D curves in the
//! plane z = 0 of the profile's own axes, in millimetres and in the order in which it is
//! walked, and the holes as further closed chains. The profile's position is already
//! applied. The object holds handles: curves may be shared with other results, and it
//! never copies a curve.
class MIROLIFC_EXPORT IFCGGeom_Profile : public Standard_Transient
{
public:
  using CurveList = Base_Vector<Handle (Geom_Curve)>;
  using LoopList = Base_Vector<CurveList>;

  IFCGGeom_Profile (const CurveList& theOuterCurves, const LoopList& theInnerLoops);
  ~IFCGGeom_Profile() override;

  const CurveList& OuterCurves() const noexcept { return myOuterCurves; }
  const LoopList& InnerLoops() const noexcept { return myInnerLoops; }

  //! Transforms every outer curve and every curve of every inner loop in place. Only for
  //! curves that the caller has just made and shares with no other result.
  void Transform (const gp_Trsf& theTrsf);

  DEFINE_STANDARD_RTTIEXT (IFCGGeom_Profile, Standard_Transient)

private:
  CurveList myOuterCurves;
  LoopList myInnerLoops;
};

DEFINE_STANDARD_HANDLE (IFCGGeom_Profile, Standard_Transient)

//! The transformation that carries points given in the axes of theProfile's Position
//! (an IfcAxis2Placement2D, location times theCoef) to the profile's own coordinates; the
//! identity when Position is absent or null.
MIROLIFC_EXPORT void ConvertProfilePosition (gp_Trsf& theTrsf, const IFCSchema_IfcParameterizedProfileDef& theProfile,
                                             double theCoef);

//! A segment from (x1, y1, 0) to (x2, y2, 0): a Geom_TrimmedCurve on a Geom_Line, parameter
//! range [0, length]. Coinciding end points throw (Geom_TrimmedCurve::U1 == U2); a coordinate
//! that is not finite or not below IFCGGeom_Helper::THE_LENGTH_LIMIT throws "Length out of range".
MIROLIFC_EXPORT Handle (Geom_Curve) MakeProfileSegment (double theX1, double theY1, double theX2, double theY2);

//! An arc of radius theRadius around (theCX, theCY, 0) (a circle about +Z, whose parameter is
//! the polar angle from +X) from the angle theStart to theStart + theSweep (radians):
//! counter-clockwise for a positive sweep, clockwise for a negative one. The centre and the
//! radius are checked as the coordinates of MakeProfileSegment.
MIROLIFC_EXPORT Handle (Geom_Curve) MakeProfileArc (double theCX, double theCY, double theRadius, double theStart,
                                                    double theSweep);

//! The outline of the axis-parallel rectangle from the lower left corner (theX1, theY1) to
//! the upper right corner (theX2, theY2) with corners rounded by theRadius: clockwise,
//! starting on the top edge; a side of exactly 2 theRadius (within 1e-7) has no straight
//! part, and theRadius 0 gives the four edges.
MIROLIFC_EXPORT IFCGGeom_Profile::CurveList MakeRectangleCurves (double theX1, double theY1, double theX2,
                                                                 double theY2, double theRadius);

//! Reports "Failed to convert profile for surface of revolution" as a failure of theSurface.
MIROLIFC_EXPORT void AddSurfaceOfRevolutionProfileFailure (Base_GeneratorV2& theGenerator,
                                                           const boost::intrusive_ptr<Base_HandledObject>& theSurface);

}
}

#endif
