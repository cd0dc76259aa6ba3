#ifndef IFCGTopo_TopologyDeps_HeaderFile
#define IFCGTopo_TopologyDeps_HeaderFile

#include <IFCBase_Export.hxx>

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <memory>
#include <vector>

namespace mirol {
namespace internal {

class Base_GeneratorV2;

//! The planar-face, wire and curve helpers the topology handlers build on, in one place.
namespace IFCGTopo_Deps {

//! The planar face bounded by theWire (normal following its winding), null on failure.
MIROLIFC_EXPORT TopoDS_Face PlanarFace (const TopoDS_Wire& theWire, double theTolerance, Base_GeneratorV2& theGenerator);

//! The wire of the whole curves, in order, repaired for connection; null on failure.
MIROLIFC_EXPORT TopoDS_Wire WireFromCurveList (const std::vector<Handle (Geom_Curve)>& theCurves);

//! A copy of the 2D curve scaled by theFactor about the origin, in the plane z = 0.
MIROLIFC_EXPORT Handle (Geom_Curve) CurveTo3D (const Handle (Geom2d_Curve)& theCurve, double theFactor);

//! Holds, while it lives, the lock under which shared vertices and edges of theGenerator's
//! results are written (tolerance raises, curves on surfaces).
class MIROLIFC_EXPORT SharedShapeLock
{
public:
  explicit SharedShapeLock (Base_GeneratorV2& theGenerator);
  ~SharedShapeLock();
  SharedShapeLock (const SharedShapeLock&) = delete;
  SharedShapeLock& operator= (const SharedShapeLock&) = delete;

private:
  struct Impl;
  std::unique_ptr<Impl> myImpl;
};

}

}
}

#endif
