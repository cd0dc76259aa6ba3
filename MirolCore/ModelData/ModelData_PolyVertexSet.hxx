#ifndef ModelData_PolyVertexSet_HeaderFile
#define ModelData_PolyVertexSet_HeaderFile

#include <ModelData_Appearance.hxx>
#include <ModelData_BaseObject.hxx>

#include <gp_XYZ.hxx>

#include <cstddef>

namespace mirol {

//! Base of the polygonal shapes of a part: a list of vertex coordinates (millimetres)
//! and an appearance of the set's own (null when none). Copies share one set; a set made
//! by a concrete class's constructor is never null, also when it holds no vertex.
class MIROLCORE_EXPORT ModelData_PolyVertexSet : public ModelData_BaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_PolyVertexSet, ModelData_BaseObject)

  //! A handle without set.
  ModelData_PolyVertexSet() = default;

  std::size_t NumberOfVertices() const noexcept;
  //! Vertex theVertex (0-based); std::out_of_range beyond NumberOfVertices().
  const gp_XYZ& Coordinate (std::size_t theVertex) const;

  ModelData_Appearance Appearance() const;
  void SetAppearance (const ModelData_Appearance& theAppearance);
};

}

#endif
