#ifndef ModelData_SceneGraphElementFilter_HeaderFile
#define ModelData_SceneGraphElementFilter_HeaderFile

#include <Base_Export.hxx>

namespace mirol {

//! Selects the scene-graph elements of a model that an operation takes.
//! The default filter takes every element.
class MIROLCORE_EXPORT ModelData_SceneGraphElementFilter
{
public:
  ModelData_SceneGraphElementFilter() = default;
};

}

#endif
