/*
 * Gives every callback of the BIM visitor a default, so that a concrete visitor can be written
 * with a few overrides. The defaults keep no state and let the walk descend into each container.
 */
#ifndef ModelData_BIMVoidVisitor_HeaderFile
#define ModelData_BIMVoidVisitor_HeaderFile

#include <ModelData_BIMVisitor.hxx>

namespace mirol {

//! A BIM visitor that does nothing: Visit and VisitLeave do nothing, VisitEnter answers
//! true, so a derived visitor overrides only what it needs and still walks everything.
class MIROLCORE_EXPORT ModelData_BIMVoidVisitor : public ModelData_BIMVisitor
{
public:
  // Overriding one Visit in a derived class hides the other overloads for calls made through that
  // class; calls through ModelData_BIMVisitor still reach them.
  void Visit (const ModelData_BIMCustomGeometryElement&) override {}
  void Visit (const ModelData_BIMWindow&) override {}
  void Visit (const ModelData_BIMWall&) override {}
  void Visit (const ModelData_BIMStair&) override {}
  void Visit (const ModelData_BIMSlab&) override {}
  void Visit (const ModelData_BIMRoof&) override {}
  void Visit (const ModelData_BIMRailing&) override {}
  void Visit (const ModelData_BIMPlate&) override {}
  void Visit (const ModelData_BIMFurniture&) override {}
  void Visit (const ModelData_BIMDoor&) override {}
  void Visit (const ModelData_BIMColumn&) override {}
  void Visit (const ModelData_BIMBeam&) override {}

  // An override that answers false keeps the walk out of that kind of container.
  bool VisitEnter (const ModelData_BIMStorey&) override { return true; }
  bool VisitEnter (const ModelData_BIMSite&) override { return true; }
  bool VisitEnter (const ModelData_BIMBuilding&) override { return true; }
  bool VisitEnter (const ModelData_BIMCompositeElement&) override { return true; }

  void VisitLeave (const ModelData_BIMStorey&) override {}
  void VisitLeave (const ModelData_BIMSite&) override {}
  void VisitLeave (const ModelData_BIMBuilding&) override {}
  void VisitLeave (const ModelData_BIMCompositeElement&) override {}
};

}

#endif
