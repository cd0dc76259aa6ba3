#ifndef IFCGTopo_SweepFace_HeaderFile
#define IFCGTopo_SweepFace_HeaderFile

#include <IFCBase_Export.hxx>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

namespace mirol {
namespace internal {

//! Splits theEdge of theFace at theVertex when the vertex lies on the edge within the
//! edge's tolerance, and replaces the edge in theFace by the longer of the two pieces
//! (the second one when both are equally long). Does nothing when the vertex is off the
//! edge, when the split cannot be made or when theEdge is not (or no longer) in theFace.
MIROLIFC_EXPORT void SplitEdgeAtVertex (TopoDS_Face& theFace, const TopoDS_Edge& theEdge,
                                        const TopoDS_Vertex& theVertex);

}
}

#endif
