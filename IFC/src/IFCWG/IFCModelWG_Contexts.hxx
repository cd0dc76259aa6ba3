#ifndef IFCModelWG_Contexts_HeaderFile
#define IFCModelWG_Contexts_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Classes.hxx>

namespace mirol {
namespace internal {

class IFC_WriterParametersImpl;

//! The "Model" representation context of an export and, when made from writer
//! parameters, the project's unit assignment (length, plane angle, solid angle).
class MIROLIFC_EXPORT IFCModelWG_Contexts
{
public:
  explicit IFCModelWG_Contexts (const IFC_WriterParametersImpl& theParameters);
  //! The context only; no unit assignment.
  IFCModelWG_Contexts();

  IFCSchema_IfcGeometricRepresentationContextHandle myContext;
  IFCSchema_IfcUnitAssignmentHandle myUnits;
};

}
}

#endif
