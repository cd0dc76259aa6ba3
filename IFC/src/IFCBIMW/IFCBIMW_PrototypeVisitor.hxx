#ifndef IFCBIMW_PrototypeVisitor_HeaderFile
#define IFCBIMW_PrototypeVisitor_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

#include <ModelData_BIMElementVisitor.hxx>

namespace mirol {
namespace internal {

//! Makes the IFC type object of one BIM prototype, of the class that the prototype's kind
//! gives, named after it, with PredefinedType NOTDEFINED and the other enumerations at
//! their first literal. Apply it to the prototype alone (ModelData_BIMBaseObject::Accept).
class MIROLIFC_EXPORT PrototypeVisitor : public ModelData_BIMElementVisitor<PrototypeVisitor>
{
public:
  PrototypeVisitor();
  ~PrototypeVisitor() override;

  //! Makes the type object of thePrototype, of the class its own class gives.
  template <class Element>
  void VisitElement (const Element& thePrototype, const char* theKind);

  //! The type object of the last Visit; null before.
  const IFCSchema_IfcTypeObjectHandle& Result() const noexcept { return myResult; }

private:
  IFCSchema_IfcTypeObjectHandle myResult;
};

}
}

#endif
