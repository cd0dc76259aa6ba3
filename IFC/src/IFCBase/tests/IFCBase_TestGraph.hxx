#ifndef IFCBase_TestGraph_HeaderFile
#define IFCBase_TestGraph_HeaderFile

// Small entity graphs and a tracing visitor for the entity-model tests.

#include <IFCSchema_IfcAxis2Placement3D.hxx>
#include <IFCSchema_IfcBooleanResult.hxx>
#include <IFCSchema_IfcCartesianPoint.hxx>
#include <IFCSchema_IfcLocalPlacement.hxx>
#include <IFCSchema_MakeEntity.hxx>
#include <tests/IFCSchema_TracingVisitor.hxx>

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

//! Records every call it gets, as "+Class#rank" / "-Class#rank".
class TraceVisitor : public IFCSchema_TracingVisitor
{
public:
  std::vector<std::string> Trace;

  bool OnEnter (const char* theClass, const IFCSchema_BaseEntity& theEntity) override
  {
    Trace.push_back (std::string ("+") + theClass + "#" + std::to_string (theEntity.Rank()));
    return true;
  }
  void OnLeave (const char* theClass, const IFCSchema_BaseEntity& theEntity) override
  {
    Trace.push_back (std::string ("-") + theClass + "#" + std::to_string (theEntity.Rank()));
  }
};

}

#endif
