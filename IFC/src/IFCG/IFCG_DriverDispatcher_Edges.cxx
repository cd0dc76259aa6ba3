// Geometry handlers: points, vertices, edges and loops.
#include <IFCG_DriverDispatcher.hxx>

#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcEdgeCurve.hxx>
#include <IFCSchema_IfcEdgeLoop.hxx>
#include <IFCSchema_IfcOrientedEdge.hxx>
#include <IFCSchema_IfcPolyLoop.hxx>
#include <IFCSchema_IfcVertexPoint.hxx>

namespace mirol {
namespace internal {

// Handlers for the chain from points through vertices and edges to loops. They answer false and
// leave Result() untouched, pasting no children, so a loop entity does not lead to its edges or
// points being converted from here.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCartesianPoint& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcVertexPoint& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcEdgeCurve& /*theEntity*/)
{
  return false;
}

// Has its own overload although the schema derives it, like the edge curve, from the general edge.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcOrientedEdge& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcEdgeLoop& /*theEntity*/)
{
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcPolyLoop& /*theEntity*/)
{
  return false;
}

}
}
