#ifndef IFCGGeom_BSplines_HeaderFile
#define IFCGGeom_BSplines_HeaderFile

#include <BaseGGeom_Surface.hxx>
#include <Base_HandledObject.hxx>
#include <IFCBase_Export.hxx>
#include <IFCSchema_Forward.hxx>

#include <Standard_Transient.hxx>

#include <boost/intrusive_ptr.hpp>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! The B-spline curve of theCurve (IfcBSplineCurve or one of its subtypes; only the knot
//! levels give a curve): a BaseGGeom_Curve holding a Geom_BSplineCurve with the poles in
//! millimetres when the first control point has three coordinates, a BaseGGeom_PCurve
//! holding a Geom2d_BSplineCurve with the poles as stored when it has two. Knots and
//! weights are used as stored. Failures are reported on theEntity and answer null; a
//! claimed closedness (ClosedCurve T or F) that the result does not have gives a warning,
//! and the curve is still answered.
MIROLIFC_EXPORT Handle (Standard_Transient) ConvertBSplineCurve (
    Base_GeneratorV2& theGenerator, const IFCSchema_IfcBSplineCurve& theCurve,
    const boost::intrusive_ptr<Base_HandledObject>& theEntity);

//! The B-spline surface of theSurface (rows of ControlPointsList along U), poles in
//! millimetres, parameter scales 1 and 1; messages as for the curve, the closure checked
//! in U and then in V.
MIROLIFC_EXPORT Handle (BaseGGeom_Surface) ConvertBSplineSurface (
    Base_GeneratorV2& theGenerator, const IFCSchema_IfcBSplineSurface& theSurface,
    const boost::intrusive_ptr<Base_HandledObject>& theEntity);

}
}

#endif
