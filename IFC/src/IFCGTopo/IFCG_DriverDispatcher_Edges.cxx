// Geometry handlers: points, vertices, edges and loops.
#include <IFCG_DriverDispatcher.hxx>
#include <IFCGTopo_Edges.hxx>

#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcEdgeCurve.hxx>
#include <IFCSchema_IfcEdgeLoop.hxx>
#include <IFCSchema_IfcOrientedEdge.hxx>
#include <IFCSchema_IfcPolyLoop.hxx>
#include <IFCSchema_IfcVertexPoint.hxx>

namespace mirol {
namespace internal {

// The handler scope bundles the current entity, the result slot and the driver context. It is a
// temporary that ends with the call statement, so the topology function must not keep a reference
// to it.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcCartesianPoint& theEntity)
{
  IFCGTopo_Edges::CartesianPoint (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

// The handler sees no return value; the vertex can reach the dispatcher only through the scope.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcVertexPoint& theEntity)
{
  IFCGTopo_Edges::VertexPoint (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

// Nothing is checked after the call, so reporting a failed edge is left to EdgeCurve.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcEdgeCurve& theEntity)
{
  IFCGTopo_Edges::EdgeCurve (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcOrientedEdge& theEntity)
{
  IFCGTopo_Edges::OrientedEdge (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

// Each handler builds a fresh scope, so Entity() and Result() are read at the time of the visit.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcEdgeLoop& theEntity)
{
  IFCGTopo_Edges::EdgeLoop (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

// Shares the scope pattern with the edge loop but has its own conversion function.
bool IFCG_DriverDispatcher::VisitEnter (const IFCSchema_IfcPolyLoop& theEntity)
{
  IFCGTopo_Edges::PolyLoop (theEntity, IFCGTopo_HandlerScope (Entity(), Result(), DriverContext()));
  return false;
}

}
}
