/*
 * Declares a vertex set with no structure beyond its list: the constructor takes the coordinates,
 * and the inherited operations read them by index.
 */
#ifndef ModelData_PolyPointSet_HeaderFile
#define ModelData_PolyPointSet_HeaderFile

#include <ModelData_PolyVertexSet.hxx>

#include <vector>

namespace mirol {

//! Loose points.
class MIROLCORE_EXPORT ModelData_PolyPointSet : public ModelData_PolyVertexSet
{
  MODELDATA_OBJECT_CLASS (ModelData_PolyPointSet, ModelData_PolyVertexSet)

  explicit ModelData_PolyPointSet (std::vector<gp_XYZ> theCoordinates = {});
};

}

#endif
