#ifndef ModelData_BodyList_HeaderFile
#define ModelData_BodyList_HeaderFile

#include <Base_Export.hxx>
#include <ModelData_Body.hxx>

#include <cstddef>
#include <vector>

namespace mirol {

//! The bodies of a B-rep representation, in the order they were added (a copy).
class MIROLCORE_EXPORT ModelData_BodyList
{
public:
  ModelData_BodyList() = default;
  explicit ModelData_BodyList (std::vector<ModelData_Body> theBodies) : myBodies (std::move (theBodies)) {}

  std::size_t Size() const noexcept { return myBodies.size(); }
  bool IsEmpty() const noexcept { return myBodies.empty(); }

  //! Body theIndex (0-based); std::out_of_range beyond Size().
  const ModelData_Body& Element (std::size_t theIndex) const { return myBodies.at (theIndex); }

  std::vector<ModelData_Body>::const_iterator begin() const noexcept { return myBodies.begin(); }
  std::vector<ModelData_Body>::const_iterator end() const noexcept { return myBodies.end(); }

private:
  std::vector<ModelData_Body> myBodies;
};

}

#endif
