#ifndef ModelData_BIMHost_HeaderFile
#define ModelData_BIMHost_HeaderFile

#include <ModelData_BIMBaseObject.hxx>
#include <ModelData_ContentIterator.hxx>

#include <cstddef>

namespace mirol {

namespace internal {
class ModelData_BIMHostImpl;
}

//! Base of the spatial containers of a BIM model: site, building and storey. Objects are
//! added through the subclasses or the implementation (ModelData_BIMHostImpl).
class MIROLCORE_EXPORT ModelData_BIMHost : public ModelData_BIMBaseObject
{
  MODELDATA_OBJECT_CLASS (ModelData_BIMHost, ModelData_BIMBaseObject)

  //! A handle without object.
  ModelData_BIMHost() = default;

  //! The objects that a host holds, in the order added.
  class MIROLCORE_EXPORT ObjectIterator : public internal::ModelData_ContentIterator<internal::ModelData_BIMHostImpl>
  {
  public:
    explicit ObjectIterator (const ModelData_BIMHost& theHost);
    bool HasNext() const noexcept;
    ModelData_BIMBaseObject Next();
  };
};

}

#endif
