#ifndef IFCBase_TestGraph_HeaderFile
#define IFCBase_TestGraph_HeaderFile

// Small entity graphs and a tracing visitor for the entity-model tests.

#include <IFCBase_EntityVisitor.hxx>
#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcLocalPlacement.hxx>
#include <IFCSchema_MakeEntity.hxx>

#include <string>
#include <vector>

namespace ifcbasetest {

using namespace mirol::internal;

using Placement = boost::intrusive_ptr<IFCSchema_IfcLocalPlacement>;

//! A local placement of the given rank, placed relative to theParent (none when null).
inline Placement MakePlacement (std::uint64_t theRank, const Placement& theParent = Placement())
{
  Placement aPlacement = MakeEntity<IFCSchema_IfcLocalPlacement>();
  aPlacement->SetRank (theRank);
  if (theParent) {
    aPlacement->PlacementRelTo = boost::intrusive_ptr<IFCSchema_IfcObjectPlacement> (theParent);
  }
  return aPlacement;
}

inline void SetParent (const Placement& thePlacement, const Placement& theParent)
{
  thePlacement->PlacementRelTo = boost::intrusive_ptr<IFCSchema_IfcObjectPlacement> (theParent);
}

//! The placement thePlacement is relative to, null when none.
inline const IFCSchema_IfcObjectPlacement* ParentOf (const IFCSchema_IfcLocalPlacement& thePlacement)
{
  return thePlacement.PlacementRelTo ? thePlacement.PlacementRelTo->get() : nullptr;
}

//! Records the calls it gets for the classes of the test graphs, as "+Class#rank" / "-Class#rank".
class TraceVisitor : public IFCBase_EntityVisitor
{
public:
  std::vector<std::string> Trace;

  bool VisitEnter (const IFCSchema_IfcLocalPlacement& e) override { return Enter ("LocalPlacement", e); }
  void VisitLeave (const IFCSchema_IfcLocalPlacement& e) override { Leave ("LocalPlacement", e); }
  bool VisitEnter (const IFCSchema_IfcObjectPlacement& e) override { return Enter ("ObjectPlacement", e); }
  void VisitLeave (const IFCSchema_IfcObjectPlacement& e) override { Leave ("ObjectPlacement", e); }
  bool VisitEnter (const IFCSchema_IfcAxis2Placement3D& e) override { return Enter ("Axis2Placement3D", e); }
  void VisitLeave (const IFCSchema_IfcAxis2Placement3D& e) override { Leave ("Axis2Placement3D", e); }
  bool VisitEnter (const IFCSchema_IfcCartesianPoint& e) override { return Enter ("CartesianPoint", e); }
  void VisitLeave (const IFCSchema_IfcCartesianPoint& e) override { Leave ("CartesianPoint", e); }
  bool VisitEnter (const IFCSchema_IfcBooleanResult& e) override { return Enter ("BooleanResult", e); }
  void VisitLeave (const IFCSchema_IfcBooleanResult& e) override { Leave ("BooleanResult", e); }

private:
  bool Enter (const char* theClass, const P21Schema_BaseEntity& theEntity)
  {
    Trace.push_back (std::string ("+") + theClass + "#" + std::to_string (theEntity.Rank()));
    return true;
  }
  void Leave (const char* theClass, const P21Schema_BaseEntity& theEntity)
  {
    Trace.push_back (std::string ("-") + theClass + "#" + std::to_string (theEntity.Rank()));
  }
};

}

#endif
