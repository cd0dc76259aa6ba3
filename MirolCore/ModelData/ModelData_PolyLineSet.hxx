#ifndef ModelData_PolyLineSet_HeaderFile
#define ModelData_PolyLineSet_HeaderFile

#include <ModelData_PolyVertexSet.hxx>

#include <vector>

namespace mirol {

//! Polylines, each a run of the set's vertices (a vertex belongs to one polyline). The
//! vertex operations of the base see all vertices, polyline after polyline.
class MIROLCORE_EXPORT ModelData_PolyLineSet : public ModelData_PolyVertexSet
{
  MODELDATA_OBJECT_CLASS (ModelData_PolyLineSet, ModelData_PolyVertexSet)

  //! A set without polylines.
  ModelData_PolyLineSet();

  //! Appends a polyline through thePoints (in that order).
  void AddPolyLine (const std::vector<gp_XYZ>& thePoints);

  std::size_t NumberOfPolyLines() const noexcept;
  //! The vertices of polyline theLine; std::out_of_range for a line outside the set.
  std::size_t NumberOfVertices (std::size_t theLine) const;
  //! Vertex theVertex of polyline theLine; std::out_of_range outside the set.
  const gp_XYZ& Coordinate (std::size_t theLine, std::size_t theVertex) const;

  using ModelData_PolyVertexSet::Coordinate;
  using ModelData_PolyVertexSet::NumberOfVertices;
};

}

#endif
