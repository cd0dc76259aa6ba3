#ifndef IFCGGeom_Boolean_HeaderFile
#define IFCGGeom_Boolean_HeaderFile

#include <IFCBase_Export.hxx>
#include <IFCSchema_Enums.hxx>

#include <TopoDS_Shape.hxx>

namespace mirol {
namespace internal {

class IFCG_DriverDispatcher;
class IFCSchema_IfcBooleanResult;

//! The handler of IfcBooleanResult and IfcBooleanClippingResult: pastes the first operand
//! (with the dispatcher's own driver context), then the second with an
//! IFCGTopo_HalfSpaceCreationContext holding the first operand's bounding box, applies the
//! operator with the generator's fuzzy value times its unit coefficient and stores the
//! simplified result as a TopoDS_HShape. A failed DIFFERENCE with a half-space as second
//! operand keeps the first operand, with a warning.
MIROLIFC_EXPORT void IFCGGeom_ConvertBooleanResult (IFCG_DriverDispatcher& theDispatcher,
                                                    const IFCSchema_IfcBooleanResult& theEntity);

//! Applies an IFC boolean operator to two operand shapes through RunBOP: DIFFERENCE cuts
//! the second from the first once; INTERSECTION and UNION make up to four attempts and stop
//! at the first success. True means theResult holds the checked result.
MIROLIFC_EXPORT bool IFCGGeom_CombineBooleanOperands (IFCSchema_IfcBooleanOperator theOperator,
                                                      const TopoDS_Shape& theFirst, const TopoDS_Shape& theSecond,
                                                      double theFuzzyValue, TopoDS_Shape& theResult);

}
}

#endif
