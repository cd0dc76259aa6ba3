#ifndef ModelData_ListOf_HeaderFile
#define ModelData_ListOf_HeaderFile

#include <cstddef>
#include <utility>
#include <vector>

namespace mirol {
namespace internal {

//! A copy of a list of T, in the order the items were added: what the lists of a
//! representation (ModelData_BodyList, ModelData_PolyShapeList) give.
template <typename T>
class ModelData_ListOf
{
public:
  ModelData_ListOf() = default;
  explicit ModelData_ListOf (std::vector<T> theItems) : myItems (std::move (theItems)) {}

  std::size_t Size() const noexcept { return myItems.size(); }
  bool IsEmpty() const noexcept { return myItems.empty(); }

  //! Item theIndex (0-based); std::out_of_range beyond Size().
  const T& Element (std::size_t theIndex) const { return myItems.at (theIndex); }

  typename std::vector<T>::const_iterator begin() const noexcept { return myItems.begin(); }
  typename std::vector<T>::const_iterator end() const noexcept { return myItems.end(); }

private:
  std::vector<T> myItems;
};

}
}

#endif
