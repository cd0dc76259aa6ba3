#ifndef IFCGGeom_SurfaceCurveSweep_HeaderFile
#define IFCGGeom_SurfaceCurveSweep_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_IfcCurveMeasureSelect.hxx>

#include <Standard_Transient.hxx>
#include <TopoDS_Wire.hxx>

#include <boost/optional.hpp>

namespace mirol {
namespace internal {

class BaseGGeom_Surface;
class IFCG_DriverDispatcher;
class IFCSchema_IfcSurfaceCurveSweptAreaSolid;

//! The surface-curve swept solid: the outline of a profile swept along a directrix that
//! lies in the parameter space of a reference surface, the binormal following the
//! surface's normal.
class MIROLIFC_EXPORT IFCGGeom_SurfaceCurveSweep
{
public:
  //! The handler: the solid in the dispatcher's result, or a failure about the solid.
  static void Convert (IFCG_DriverDispatcher& theDispatcher, const IFCSchema_IfcSurfaceCurveSweptAreaSolid& theSolid);

  //! The value of a trim parameter given as an IfcParameterValue, used as stored; absent
  //! for an absent parameter, a length measure or anything else.
  static boost::optional<double> ConvertTrimParameter (const boost::optional<IFCSchema_IfcCurveMeasureSelect>& theParameter);

  //! The directrix (a pasted 2D curve or chain of 2D curves, already in the surface's
  //! parameters) as a wire of edges on theSurface, each with its 3D curve, repaired with
  //! FixWire at theTolerance; empty on failure or for any other result.
  //! A single curve runs from theStart to theEnd (its own bounds where absent). A chain
  //! ignores theEnd; with theStart s0, the curves whose running sum of parameter ranges
  //! does not exceed s0 are left out and each later one runs from s0 to its last parameter.
  static TopoDS_Wire MakeEdgeOnSurface (const Handle (Standard_Transient)& theDirectrix,
                                        const boost::optional<double>& theStart, const boost::optional<double>& theEnd,
                                        const BaseGGeom_Surface& theSurface, double theTolerance);
};

}
}

#endif
