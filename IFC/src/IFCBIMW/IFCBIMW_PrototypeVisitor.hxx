#ifndef IFCBIMW_PrototypeVisitor_HeaderFile
#define IFCBIMW_PrototypeVisitor_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_BIMVisitor.hxx>

namespace mirol {
namespace internal {

//! Makes the IFC type object of one BIM prototype, of the class that the prototype's kind
//! gives, named after it, with PredefinedType NOTDEFINED and the other enumerations at
//! their first literal. Apply it to the prototype alone (ModelData_BIMBaseObject::Accept).
class MIROLIFC_EXPORT PrototypeVisitor : public ModelData_BIMVisitor
{
public:
  PrototypeVisitor() = default;
  ~PrototypeVisitor() override;

  void Visit (const ModelData_BIMCustomGeometryElement& thePrototype) override;
  void Visit (const ModelData_BIMWindow& thePrototype) override;
  void Visit (const ModelData_BIMWall& thePrototype) override;
  void Visit (const ModelData_BIMStair& thePrototype) override;
  void Visit (const ModelData_BIMSlab& thePrototype) override;
  void Visit (const ModelData_BIMRoof& thePrototype) override;
  void Visit (const ModelData_BIMRailing& thePrototype) override;
  void Visit (const ModelData_BIMPlate& thePrototype) override;
  void Visit (const ModelData_BIMFurniture& thePrototype) override;
  void Visit (const ModelData_BIMDoor& thePrototype) override;
  void Visit (const ModelData_BIMColumn& thePrototype) override;
  void Visit (const ModelData_BIMBeam& thePrototype) override;

  bool VisitEnter (const ModelData_BIMStorey&) override { return false; }
  bool VisitEnter (const ModelData_BIMSite&) override { return false; }
  bool VisitEnter (const ModelData_BIMBuilding&) override { return false; }
  bool VisitEnter (const ModelData_BIMCompositeElement&) override { return false; }
  void VisitLeave (const ModelData_BIMStorey&) override {}
  void VisitLeave (const ModelData_BIMSite&) override {}
  void VisitLeave (const ModelData_BIMBuilding&) override {}
  void VisitLeave (const ModelData_BIMCompositeElement&) override {}

  //! The type object of the last Visit; null before.
  const IFCSchema_IfcTypeObjectHandle& Result() const noexcept { return myResult; }

private:
  IFCSchema_IfcTypeObjectHandle myResult;
};

}
}

#endif
