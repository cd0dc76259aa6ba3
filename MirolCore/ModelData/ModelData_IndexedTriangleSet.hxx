#ifndef ModelData_IndexedTriangleSet_HeaderFile
#define ModelData_IndexedTriangleSet_HeaderFile

#include <ModelData_PolyVertexSet.hxx>

#include <array>
#include <cstdint>
#include <vector>

namespace mirol {

//! A mesh: vertices and triangles given by three vertex indices each. Indices are kept
//! as given; a reader must check them against NumberOfVertices().
class MIROLCORE_EXPORT ModelData_IndexedTriangleSet : public ModelData_PolyVertexSet
{
  MODELDATA_OBJECT_CLASS (ModelData_IndexedTriangleSet, ModelData_PolyVertexSet)

  using Triangle = std::array<std::int32_t, 3>;

  //! A set of theCoordinates and theTriangles (corner indices into theCoordinates).
  ModelData_IndexedTriangleSet (std::vector<gp_XYZ> theCoordinates = {}, std::vector<Triangle> theTriangles = {});

  std::size_t NumberOfFaces() const noexcept;
  //! Corner theCorner (0 to 2) of triangle theFace: a vertex index as given at
  //! construction; std::out_of_range for a face or corner outside the set.
  std::int32_t CoordinateIndex (std::size_t theFace, std::size_t theCorner) const;
};

}

#endif
