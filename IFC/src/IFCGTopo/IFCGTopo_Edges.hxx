#ifndef IFCGTopo_Edges_HeaderFile
#define IFCGTopo_Edges_HeaderFile

#include <IFCGTopo_HandlerScope.hxx>
#include <IFCG_GeneratorContext.hxx>
#include <IFCSchema_Forward.hxx>

#include <BRep_Builder.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <vector>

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

//! Adds to theWire the edges of the closed polygon through theVertices, in their order (a
//! vertex that is the same as the next one adds no edge). The edge between two vertices is
//! the one theEdgeMap holds for them, reversed to run from the first to the second, or a new
//! one, stored there for the loops of neighbouring faces. False when an edge cannot be made.
MIROLIFC_EXPORT bool IFCGTopo_AddPolygonEdges (const std::vector<TopoDS_Vertex>& theVertices, IFCG_EdgeMap& theEdgeMap,
                                               const BRep_Builder& theBuilder, TopoDS_Wire& theWire);

}
}

#endif
