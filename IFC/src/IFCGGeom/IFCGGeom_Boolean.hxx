#ifndef IFCGGeom_Boolean_HeaderFile
#define IFCGGeom_Boolean_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Enums.hxx>

#include <TopoDS_Shape.hxx>

namespace mirol {
namespace internal {

//! Applies an IFC boolean operator to two operand shapes through RunBOP: DIFFERENCE cuts
//! the second from the first once; INTERSECTION and UNION make up to four attempts and stop
//! at the first success. True means theResult holds the checked result.
MIROLIFC_EXPORT bool IFCGGeom_CombineBooleanOperands (IFCSchema_IfcBooleanOperator theOperator,
                                                      const TopoDS_Shape& theFirst, const TopoDS_Shape& theSecond,
                                                      double theFuzzyValue, TopoDS_Shape& theResult);

}
}

#endif
