#ifndef ModelData_PolyShapeList_HeaderFile
#define ModelData_PolyShapeList_HeaderFile

#include <Base_Export.hxx>
#include <ModelData_PolyVertexSet.hxx>

#include <cstddef>
#include <vector>

namespace mirol {

//! The poly shapes of a polygonal representation, in the order they were added (a copy
//! of the list; the sets are shared).
class MIROLCORE_EXPORT ModelData_PolyShapeList
{
public:
  ModelData_PolyShapeList() = default;
  explicit ModelData_PolyShapeList (std::vector<ModelData_PolyVertexSet> theShapes) : myShapes (std::move (theShapes)) {}

  std::size_t Size() const noexcept { return myShapes.size(); }
  bool IsEmpty() const noexcept { return myShapes.empty(); }

  //! Shape theIndex (0-based); std::out_of_range beyond Size().
  const ModelData_PolyVertexSet& Element (std::size_t theIndex) const { return myShapes.at (theIndex); }

private:
  std::vector<ModelData_PolyVertexSet> myShapes;
};

}

#endif
