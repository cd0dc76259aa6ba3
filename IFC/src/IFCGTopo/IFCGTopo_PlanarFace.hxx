#ifndef IFCGTopo_PlanarFace_HeaderFile
#define IFCGTopo_PlanarFace_HeaderFile

#include <Base_String.hxx>
#include <IFCBase_Export.hxx>

#include <Geom_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace mirol {
namespace internal {

class Base_GeneratorContext;
class Base_GeneratorV2;

//! Wires and planar faces from Open CASCADE curves and wires. The functions keep no state,
//! report nothing (callers report) and touch no generator, except that the raises of shared
//! tolerances take the generator context's shared-shape lock (IFCGTopo_SharedShapeLock).

//! The lock under which code that converts the faces of one generator writes to vertices
//! and edges that several faces share (the vertex pool, the edge map): tolerance raises,
//! curves on surfaces. It belongs to the generator context: one mutex of a fixed striped
//! set, chosen by the context's address, so that two generators rarely wait for each other.
//! A null context (a face made outside a generator) has a mutex of its own.
//! The mutex is not recursive: while it is held, take no other shared-shape lock and call
//! no function that takes one (MakePlanarFace).
class MIROLIFC_EXPORT IFCGTopo_SharedShapeLock
{
public:
  //! Takes the lock of theGenerator's context.
  explicit IFCGTopo_SharedShapeLock (const Base_GeneratorV2& theGenerator);
  //! Takes the lock of theContext (null: the lock of faces made outside a generator).
  explicit IFCGTopo_SharedShapeLock (const Base_GeneratorContext* theContext);

  IFCGTopo_SharedShapeLock (const IFCGTopo_SharedShapeLock&) = delete;
  IFCGTopo_SharedShapeLock& operator= (const IFCGTopo_SharedShapeLock&) = delete;

  //! The mutex of theContext.
  static std::mutex& Mutex (const Base_GeneratorContext* theContext);

private:
  std::lock_guard<std::mutex> myGuard;
};

//! Raises the tolerance of theVertex to theTolerance when it is lower; never lowers it.
//! Call under the shared-shape lock when the vertex may be shared.
MIROLIFC_EXPORT void RaiseTolerance (const TopoDS_Vertex& theVertex, double theTolerance);

//! The same for theEdge (its own tolerance; its vertices are left alone).
MIROLIFC_EXPORT void RaiseTolerance (const TopoDS_Edge& theEdge, double theTolerance);

//! The planar face bounded by theWire, null on failure. The plane is fitted to points
//! sampled on the edges (start, middle and end of each 3D curve); every sample must lie
//! within theTolerance of it. The tolerances of the wire's vertices and edges are raised
//! in place to at least their distance from the plane + 1e-7, under the shared-shape lock of
//! theContext (null: the lock of faces made outside a generator). The face's normal
//! follows the winding of theWire (counter-clockwise seen from the normal's side).
MIROLIFC_EXPORT TopoDS_Face MakePlanarFace (const TopoDS_Wire& theWire, double theTolerance,
                                            const Base_GeneratorContext* theContext = nullptr);

//! The same under the lock of theGenerator's context.
MIROLIFC_EXPORT TopoDS_Face MakePlanarFace (const TopoDS_Wire& theWire, double theTolerance,
                                            const Base_GeneratorV2& theGenerator);

//! Whether theWire is a closed polygon (straight edges, each starting where the one before
//! ends in the order the wire holds them, the last closing on the first) whose doubled area
//! seen from theNormal exceeds 1e-9 of the squared distance of its farthest corner from its
//! first (and 1e-10): then theIsCounterClockwise tells which way it winds round theNormal.
//! For such a wire the face builder's inside check (the sign of the same polygon's area in
//! the plane's parameters) is known to keep the wire on the plane it winds round
//! counter-clockwise, so a face there can be made without the check.
MIROLIFC_EXPORT bool IsClearPolygon (const TopoDS_Wire& theWire, const gp_Dir& theNormal, bool& theIsCounterClockwise);

//! What became of a polygon that MakePlanarFace refused (MakePolygonFaces).
enum class IFCGTopo_PolygonOutcome
{
  Triangulated, //!< split into planar triangles (at least one)
  Degenerate,   //!< fewer than three distinct corners, or no area: no face
  NotPolygon    //!< not a closed chain of straight edges: no face
};

//! The faces of a closed polygon theWire (straight edges, as poly loops and face-set
//! polygons make them) that is not planar within theTolerance: the polygon, projected on
//! the plane of its area vector, is cut into triangles by ear clipping, each triangle a
//! planar face (MakePlanarFace) over the polygon's own edges and new diagonal edges, wound
//! as the polygon. A polygon with fewer than three distinct vertices or an area of (next
//! to) nothing is Degenerate and gives no face, as is one whose triangles all degenerate.
//! theFaces receives the triangles. Meant for wires that MakePlanarFace gave no face for.
MIROLIFC_EXPORT IFCGTopo_PolygonOutcome MakePolygonFaces (const TopoDS_Wire& theWire, double theTolerance,
                                                         const Base_GeneratorContext* theContext,
                                                         std::vector<TopoDS_Face>& theFaces);

//! The same for a polygon with holes (theHoles, closed chains of straight edges inside the
//! outer wire): every hole, projected on the outer wire's plane and run clockwise there, is
//! joined to the outer chain (or to a hole joined before) by a bridge edge between two
//! corners that see each other, and the one chain round the face is cut into triangles as
//! above. A hole of no area is left out; NotPolygon when a hole is no chain of straight
//! edges or no bridge is found.
MIROLIFC_EXPORT IFCGTopo_PolygonOutcome MakePolygonFaces (const TopoDS_Wire& theWire,
                                                         const std::vector<TopoDS_Wire>& theHoles,
                                                         double theTolerance,
                                                         const Base_GeneratorContext* theContext,
                                                         std::vector<TopoDS_Face>& theFaces);

//! A wire of the whole curves, in the given order, made connected (ShapeFix_Wire,
//! FixConnected with precision 1e-7, no reordering). Null when a curve gives no edge.
MIROLIFC_EXPORT TopoDS_Wire MakeWireFromCurveList (const std::vector<Handle (Geom_Curve)>& theCurves);

//! A wire of a chain of curves, each from its first to its last parameter, joined through
//! shared vertices; for a closed chain the last curve ends on the first vertex. A vertex
//! between two curves gets the gap between them as tolerance. A curve that gives no edge
//! is left out and counts as a gap as long as the distance between its end points. Null
//! when the largest gap (or the closing gap) is not below 1 % of the chain's extent (the
//! diagonal of the box of its end points).
MIROLIFC_EXPORT TopoDS_Wire MakeWireFromCurves (const std::vector<Handle (Geom_Curve)>& theCurves, bool theClosed);

//! The same over curves held in the core's allocator (a profile's curves).
MIROLIFC_EXPORT TopoDS_Wire MakeWireFromCurves (const Base_Vector<Handle (Geom_Curve)>& theCurves, bool theClosed);

//! The same over theCount curves from theCurves.
MIROLIFC_EXPORT TopoDS_Wire MakeWireFromCurves (const Handle (Geom_Curve)* theCurves, std::size_t theCount,
                                                bool theClosed);

//! theWire with its edges reordered and connected (ShapeFix_Wire in closed-wire mode,
//! maximum tolerance 0.1 and thePrecision).
MIROLIFC_EXPORT TopoDS_Wire FixWire (const TopoDS_Wire& theWire, double thePrecision);

}
}

#endif
