#ifndef Algo_Edge_HeaderFile
#define Algo_Edge_HeaderFile

#include <Base_Export.hxx>

#include <Geom_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>

#include <utility>

namespace mirol {
namespace internal {

//! Edge helpers. None of them changes the vertices it is given, so edges may be made
//! on shared vertices from several threads at once. (Adding a vertex to an edge marks
//! its TShape as no longer free, as every use of a shape inside another does; vertices
//! that are already used, like those of a generator's vertex pool, stay untouched.)
class MIROLCORE_EXPORT Algo_Edge
{
public:
  //! The edge on theCurve from theVertices.first to theVertices.second, null on failure.
  //! theParams holds the parameters of the two vertices on the curve; -DBL_MAX as the
  //! first or +DBL_MAX as the second asks for that vertex's parameter to be found by
  //! projection, which fails when the vertex lies farther from the curve than its
  //! tolerance. On a periodic curve the end parameter is moved by whole periods above
  //! the start; otherwise an end not above the start fails.
  //! theReversed: the edge is built on the curve from the second vertex to the first and
  //! then reversed, so that it still runs from the first vertex to the second.
  static TopoDS_Edge MakeEdge (const Handle (Geom_Curve)& theCurve,
                               const std::pair<TopoDS_Vertex, TopoDS_Vertex>& theVertices,
                               const std::pair<double, double>& theParams,
                               bool theReversed);

  //! The edge on theCurve between the two vertices, parameters by projection.
  static TopoDS_Edge MakeEdge (const Handle (Geom_Curve)& theCurve,
                               const TopoDS_Vertex& theVertex1, const TopoDS_Vertex& theVertex2);

  //! The parameter on theCurve of the point nearest to theVertex; false when the vertex
  //! lies farther from the curve than its tolerance.
  static bool VertexParameter (const Handle (Geom_Curve)& theCurve, const TopoDS_Vertex& theVertex, double& theParam);

  //! True when theEdge has a 3D curve.
  static bool HasCurve (const TopoDS_Edge& theEdge);
};

}
}

#endif
