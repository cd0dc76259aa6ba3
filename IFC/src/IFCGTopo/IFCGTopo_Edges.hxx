#ifndef IFCGTopo_Edges_HeaderFile
#define IFCGTopo_Edges_HeaderFile

#include <IFCGTopo_HandlerScope.hxx>
#include <IFCSchema_Forward.hxx>

namespace mirol {
namespace internal {

//! Vertices, edges and loops of IFC topology: the bodies of the dispatcher's handlers for
//! IfcCartesianPoint, IfcVertexPoint, IfcEdgeCurve, IfcOrientedEdge, IfcEdgeLoop and IfcPolyLoop.
class MIROLIFC_EXPORT IFCGTopo_Edges
{
public:
  //! The pooled vertex at the point (missing coordinates are 0); no result for an empty
  //! coordinate list or a point the pool refuses.
  static void CartesianPoint (const IFCSchema_IfcCartesianPoint& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The very result object of the vertex's point.
  static void VertexPoint (const IFCSchema_IfcVertexPoint& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The edge on the edge's curve between its two vertex points.
  static void EdgeCurve (const IFCSchema_IfcEdgeCurve& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The edge of EdgeElement, reversed once more when Orientation is false.
  static void OrientedEdge (const IFCSchema_IfcOrientedEdge& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The wire of the loop's edges in list order; nothing when one edge fails.
  static void EdgeLoop (const IFCSchema_IfcEdgeLoop& theEntity, const IFCGTopo_HandlerScope& theScope);

  //! The closed polygon wire; its edges are shared with other loops of the generator
  //! through the context's edge map.
  static void PolyLoop (const IFCSchema_IfcPolyLoop& theEntity, const IFCGTopo_HandlerScope& theScope);
};

}
}

#endif
