#ifndef IFCGGeom_CurveProfile_HeaderFile
#define IFCGGeom_CurveProfile_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>

#include <Geom_Curve.hxx>
#include <Standard_Transient.hxx>

namespace mirol {
namespace internal {

class IFCG_DriverDispatcher;
class IFCSchema_IfcArbitraryClosedProfileDef;
class IFCSchema_IfcArbitraryProfileDefWithVoids;

//! The 3D profile curves of a curve result: 2D curves (BaseGGeom_PCurve or a
//! TColGeom2d_HArray1OfCurve chain) become new 3D curves in the plane z = 0 scaled about
//! the origin by theFactor; 3D curves (BaseGGeom_Curve or a TColGeom_HArray1OfCurve chain)
//! are answered as they are, shared with the result that holds them: never change them.
//! Anything else gives an empty vector.
MIROLIFC_EXPORT Base_Vector<Handle (Geom_Curve)> MakeProfileFromCurves (const Handle (Standard_Transient)& theResult,
                                                                        double theFactor);

//! The handlers of the arbitrary closed profile without and with voids: pastes the outer
//! curve and the inner curves and stores an IFCGGeom_Profile in the dispatcher's result.
class IFCGGeom_CurveProfile
{
public:
  static void Convert (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcArbitraryClosedProfileDef& theProfile);
  static void Convert (IFCG_DriverDispatcher& theDispatcher,
                       const IFCSchema_IfcArbitraryProfileDefWithVoids& theProfile);
};

}
}

#endif
