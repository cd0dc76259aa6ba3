#ifndef ModelData_Provider_HeaderFile
#define ModelData_Provider_HeaderFile

#include <Base_Export.hxx>

namespace mirol {
namespace internal {

//! Supplies the content of a Target when it is first needed: the bodies of a B-rep
//! representation (ModelData_BRepRepresentation::Provider), the entries of a property
//! table (ModelData_PropertyTable::Provider).
template <class Target>
class MIROLCORE_EXPORT ModelData_Provider
{
public:
  virtual ~ModelData_Provider() = default;
  //! Adds the provided content to theTarget (a table's entries with Add).
  virtual void Feed (Target& theTarget) const = 0;
};

}
}

#endif
