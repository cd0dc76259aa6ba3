#ifndef ModelData_PolyShapeList_HeaderFile
#define ModelData_PolyShapeList_HeaderFile

#include <Base_Export.hxx>
#include <ModelData_ListOf.hxx>
#include <ModelData_PolyVertexSet.hxx>

namespace mirol {

//! The poly shapes of a polygonal representation, in the order they were added (a copy
//! of the list; the sets are shared).
class MIROLCORE_EXPORT ModelData_PolyShapeList : public internal::ModelData_ListOf<ModelData_PolyVertexSet>
{
public:
  using ModelData_ListOf::ModelData_ListOf;
};

}

#endif
