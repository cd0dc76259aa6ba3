#ifndef ModelData_BodyList_HeaderFile
#define ModelData_BodyList_HeaderFile

#include <Base_Export.hxx>
#include <ModelData_Body.hxx>
#include <ModelData_ListOf.hxx>

namespace mirol {

//! The bodies of a B-rep representation, in the order they were added (a copy).
class MIROLCORE_EXPORT ModelData_BodyList : public internal::ModelData_ListOf<ModelData_Body>
{
public:
  using ModelData_ListOf::ModelData_ListOf;
};

}

#endif
