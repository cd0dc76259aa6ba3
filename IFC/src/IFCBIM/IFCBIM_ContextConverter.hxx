#ifndef IFCBIM_ContextConverter_HeaderFile
#define IFCBIM_ContextConverter_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCBase_VoidEntityVisitor.hxx>

namespace mirol {
namespace internal {

class IFCBIM_Context;

//! The visitor of the first walk: records the project's units and the precision of every
//! geometric representation context in the context. It never climbs nor descends.
class MIROLIFC_EXPORT IFCBIM_ContextConverter : public IFCBase_VoidEntityVisitor<0>
{
public:
  //! Binds theContext and records the defaults: lengths in millimetres (1.0) and plane
  //! angles in degrees (pi / 180), each unless a factor is recorded already.
  explicit IFCBIM_ContextConverter (IFCBIM_Context& theContext);
  ~IFCBIM_ContextConverter() override;

  bool VisitEnter (const IFCSchema_IfcProject& theProject) override;
  bool VisitEnter (const IFCSchema_IfcGeometricRepresentationSubContext& theContext) override;
  bool VisitEnter (const IFCSchema_IfcGeometricRepresentationContext& theContext) override;

private:
  IFCBIM_Context& myContext;
};

}
}

#endif
