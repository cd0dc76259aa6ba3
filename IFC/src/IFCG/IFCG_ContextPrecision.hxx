#ifndef IFCG_ContextPrecision_HeaderFile
#define IFCG_ContextPrecision_HeaderFile

#include <IFCBase_Export.hxx>

namespace mirol {
namespace internal {

class IFCSchema_IfcRepresentationContext;

//! The fuzzy value below which the geometry of a representation is not generated.
constexpr double IFCG_MIN_PRECISION = 1e-7;

//! The precision of the geometry of a representation in theContext (the file's length
//! unit): the precision of a geometric context, else for a sub-context its parent's, else
//! IFCG_MIN_PRECISION; never below IFCG_MIN_PRECISION (a NaN counts as none). Both read
//! roads and the benchmarks take this rule.
MIROLIFC_EXPORT double IFCG_ContextPrecision (const IFCSchema_IfcRepresentationContext* theContext) noexcept;

}
}

#endif
